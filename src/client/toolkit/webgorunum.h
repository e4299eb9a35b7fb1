// An embedded web page (the contact page, the request form), drawn by Qt
// WebEngine:
//
//   auto *w = new kt::WebGorunum(ebeveyn);
//   w->Ac(QUrl(WebAdresi() + "iletisim"));
//
// Where WebEngine cannot run here (no display, the offscreen platform, its
// helper process missing or dead) or the page does not load, the widget
// shows the reason in Turkish with a button that opens the address in the
// desktop browser; nothing crashes. Linking this library is enough: before
// main() it switches the engine's sandbox off when the program runs as root
// or under CI (the sandbox cannot start there) and sets the shared OpenGL
// contexts the engine needs. A user's own QTWEBENGINE_DISABLE_SANDBOX is
// left as it is. UI thread only.
#pragma once

#include <QUrl>
#include <QWidget>

class QLabel;
class QPushButton;
class QStackedLayout;
class QWebEngineView;

namespace kt {

class WebGorunum : public QWidget {
    Q_OBJECT
public:
    explicit WebGorunum(QWidget *ebeveyn = nullptr);

    // Shows the page at `adres` (the notice instead when the engine cannot).
    void Ac(const QUrl &adres);
    QUrl adres() const { return adres_; }

    // The engine is in use; false while the notice shows.
    bool gomulu() const;
    // The notice's text; empty while the page shows.
    QString uyari() const;
    // The engine's view; null where it cannot run.
    QWebEngineView *gorunum() const { return gorunum_; }

    // Why WebEngine cannot run in this process; empty when it can.
    static QString baslatmaEngeli();

signals:
    // The page finished loading (false: it failed and the notice shows).
    void yuklendi(bool basarili);

public slots:
    void TarayicidaAc();   // the address in the desktop browser

private:
    void gorunumKur();
    void uyariGoster(const QString &metin, bool tekrarDenenebilir);

    QStackedLayout *yigin_;
    QWebEngineView *gorunum_ = nullptr;
    QWidget *uyariSayfasi_;
    QLabel *uyariYazisi_;
    QPushButton *tarayiciTusu_;
    QPushButton *tekrarTusu_;
    QUrl adres_;
};

}  // namespace kt
