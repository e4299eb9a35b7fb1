// Records the addresses a test's code hands to the desktop browser
// (QDesktopServices::openUrl) instead of opening them.
#pragma once

#include <QDesktopServices>
#include <QList>
#include <QObject>
#include <QUrl>

class TarayiciKaydi : public QObject {
    Q_OBJECT
public:
    TarayiciKaydi() { QDesktopServices::setUrlHandler(QStringLiteral("http"), this, "ac"); }
    ~TarayiciKaydi() override { QDesktopServices::unsetUrlHandler(QStringLiteral("http")); }
    QList<QUrl> acilanlar;
public slots:
    void ac(const QUrl &u) { acilanlar << u; }
};
