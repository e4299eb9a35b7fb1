// The main window's "Bakiyeler" tab: a fresh balances form, embedded and
// loaded, every time the tab is shown; freed when it is hidden.
#pragma once

#include <QObject>
#include <QPointer>

class IAnaPencere;
class QWidget;

namespace hesap {

class Tbakiyesiparisler;

class TBakiyeSekmesi : public QObject {
    Q_OBJECT
public:
    // `sekme` is the tab sheet (sTabbakiyeler).
    TBakiyeSekmesi(IAnaPencere &ana, QWidget *sekme);

    // The embedded form while the tab is shown (benimbakiyesiparisler).
    Tbakiyesiparisler *benimbakiyesiparisler() const { return form_; }

    void sTabbakiyelerShow();
    void sTabbakiyelerHide();

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    IAnaPencere &ana_;
    QWidget *sekme_;
    QPointer<Tbakiyesiparisler> form_;
};

}  // namespace hesap
