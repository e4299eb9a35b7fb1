// The embedded web view: a page of the real web site shows inside the
// program; a page that cannot load, and a platform the engine cannot run on,
// show the Turkish notice whose button opens the address in the browser.
#include "sunucusureci.h"
#include "tarayicikaydi.h"
#include "webgorunum.h"

#include <QDesktopServices>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTcpServer>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <QtTest>

namespace {

// Only the xcb platform runs the page tests; ekransizOrtam skips on it and covers every other
// platform instead.
bool xcb() { return QGuiApplication::platformName() == QLatin1String("xcb"); }

// A loopback port on which nothing listens.
int bosPort()
{
    // The system picks a free loopback port to listen on; the server is destroyed on return, so
    // connecting to that port is refused.
    QTcpServer s;
    s.listen(QHostAddress::LocalHost);
    return s.serverPort();
}

}  // namespace

class TstWebGorunum : public QObject {
    Q_OBJECT

private slots:
    // Starts a server, sets the firm name through its management command, and expects the root
    // page to load, embedded and without a notice, with that firm name in the page title.
    void sayfaGosterilir()
    {
        if (!xcb())
            QSKIP("needs an X display (run through xvfb-run)");
        kt::SunucuSureci sunucu(0);
        QVERIFY2(sunucu.baslat(), qPrintable(sunucu.hata()));
        QVERIFY(sunucu.yonetim({QStringLiteral("iletisim"), QStringLiteral("firma"), QStringLiteral("Deneme Oto")}) == 0);

        kt::WebGorunum w;
        w.resize(800, 600);
        w.show();
        // On xcb the engine has nothing stopping it, so gorunum must give a view for the checks
        // below.
        QVERIFY(kt::WebGorunum::baslatmaEngeli().isEmpty());
        QVERIFY(w.gorunum());
        // The spy is made before Ac so a quick result is not missed.
        QSignalSpy yuklendi(&w, &kt::WebGorunum::yuklendi);
        w.Ac(QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(sunucu.webPort())));
        QVERIFY(yuklendi.wait(60000));
        QCOMPARE(yuklendi.first().first().toBool(), true);
        QVERIFY(w.gomulu());
        QVERIFY(w.uyari().isEmpty());
        QCOMPARE(w.gorunum()->title(), QStringLiteral("Deneme Oto - İletişim"));

        // The page is really drawn by the engine: its text is in the page.
        QString metin;
        // toPlainText answers through the callback later, so the text is polled for up to 20 s
        // rather than read at once.
        w.gorunum()->page()->toPlainText([&metin](const QString &m) { metin = m; });
        QTRY_VERIFY_WITH_TIMEOUT(!metin.isEmpty(), 20000);
        QVERIFY2(metin.contains(QStringLiteral("İletişim")), qPrintable(metin));
    }

    // A refused connection must end the load with false, hide the embedded view and show a notice
    // naming the address, with the retry button visible.
    void acilamayanSayfa()
    {
        if (!xcb())
            QSKIP("needs an X display (run through xvfb-run)");
        // Its acilanlar list receives the addresses handed on when the browser button is clicked.
        TarayiciKaydi tarayici;
        kt::WebGorunum w;
        w.resize(800, 600);
        w.show();
        QSignalSpy yuklendi(&w, &kt::WebGorunum::yuklendi);
        const QUrl adres(QStringLiteral("http://127.0.0.1:%1/formmailgonder.aspx").arg(bosPort()));
        w.Ac(adres);
        QVERIFY(yuklendi.wait(60000));
        QCOMPARE(yuklendi.first().first().toBool(), false);
        QVERIFY(!w.gomulu());
        QVERIFY2(w.uyari().startsWith(QStringLiteral("Sayfa açılamadı:")), qPrintable(w.uyari()));
        QVERIFY(w.uyari().contains(adres.toString()));
        auto *tekrar = w.findChild<QPushButton *>(QStringLiteral("tekrarTusu"));
        QVERIFY(tekrar && tekrar->isVisible());

        // The browser button must pass on exactly the address that failed to load.
        w.findChild<QPushButton *>(QStringLiteral("tarayiciTusu"))->click();
        QCOMPARE(tarayici.acilanlar, QList<QUrl>{adres});
    }

    // Without xcb, gorunum gives no view, and Ac answers at once with false and the notice that
    // the page cannot be shown in the program.
    void ekransizOrtam()
    {
        if (xcb())
            QSKIP("runs on the offscreen platform");
        TarayiciKaydi tarayici;
        kt::WebGorunum w;
        w.resize(600, 400);
        w.show();
        QVERIFY(!w.gorunum());
        QSignalSpy yuklendi(&w, &kt::WebGorunum::yuklendi);
        const QUrl adres(QStringLiteral("http://localhost:8080/"));
        w.Ac(adres);
        // No wait is needed here: the signal is counted right after Ac returns, so it was sent
        // during the call.
        QCOMPARE(yuklendi.size(), 1);
        QCOMPARE(yuklendi.first().first().toBool(), false);
        QVERIFY(!w.gomulu());
        QVERIFY2(w.uyari().contains(QStringLiteral("program içinde gösterilemiyor")), qPrintable(w.uyari()));
        QVERIFY(w.findChild<QLabel *>(QStringLiteral("webUyariYazisi"))->isVisible());
        // The retry button stays hidden here, since loading again on this platform cannot help.
        QVERIFY(!w.findChild<QPushButton *>(QStringLiteral("tekrarTusu"))->isVisible());

        w.findChild<QPushButton *>(QStringLiteral("tarayiciTusu"))->click();
        QCOMPARE(tarayici.acilanlar, QList<QUrl>{adres});
    }
};

QTEST_MAIN(TstWebGorunum)
#include "tst_webgorunum.moc"
