// The "İletişim" tab: the web site's root page in the embedded view, loaded
// again on every showing; where the engine cannot run, the Turkish notice.
#include "iletisimsayfasi.h"
#include "sunucusureci.h"
#include "webgorunum.h"

#include <QGuiApplication>
#include <QSignalSpy>
#include <QTabWidget>
#include <QWebEngineView>
#include <QtTest>

// Tests for the contact page: a real load under an X display, and the fallback under the offscreen
// platform. Each test skips itself on the other platform.
class TstIletisim : public QObject {
    Q_OBJECT
private slots:
    void sayfaGosterilir()
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            QSKIP("needs an X display (run through xvfb-run)");
        // This server is local to the test, so its web port and the contact data live only for
        // this case.
        kt::SunucuSureci sunucu(0);
        QVERIFY2(sunucu.baslat(), qPrintable(sunucu.hata()));
        // yonetim returns 0 on success. The firm name set here makes the page title "Deneme Oto -
        // İletişim".
        QCOMPARE(sunucu.yonetim({QStringLiteral("iletisim"), QStringLiteral("firma"), QStringLiteral("Deneme Oto")}), 0);
        qputenv("KORVEL_WEB", QStringLiteral("http://127.0.0.1:%1/").arg(sunucu.webPort()).toUtf8());

        QTabWidget t;
        auto *ilk = new QWidget;
        auto *sekme = new QWidget;
        t.addTab(ilk, QStringLiteral("Stok Listesi"));
        t.addTab(sekme, QStringLiteral("İletişim"));
        auto *s = new bildirim::TIletisimSayfasi(sekme);
        t.resize(900, 600);
        t.show();
        QVERIFY(QTest::qWaitForWindowExposed(&t));
        // The view is created on the first showing of the tab, not in the constructor.
        QVERIFY(!s->WebBrowser1());   // no engine before the tab is shown

        t.setCurrentWidget(sekme);
        QVERIFY(s->WebBrowser1());
        // The spy is attached to the view that exists only now, so the first load is waited for
        // with a long timeout instead of being caught at once.
        QSignalSpy yuklendi(s->WebBrowser1(), &kt::WebGorunum::yuklendi);
        QTRY_COMPARE_WITH_TIMEOUT(yuklendi.size(), 1, 60000);
        QCOMPARE(yuklendi[0][0].toBool(), true);
        QCOMPARE(s->WebBrowser1()->adres(), QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(sunucu.webPort())));
        QCOMPARE(s->WebBrowser1()->gorunum()->title(), QStringLiteral("Deneme Oto - İletişim"));

        // Shown again: loaded again, the changed line with it.
        QCOMPARE(sunucu.yonetim({QStringLiteral("iletisim"), QStringLiteral("firma"), QStringLiteral("Yeni Oto")}), 0);
        // Leaving the tab and coming back is a new showing: a second load, which brings in the
        // firm name changed above.
        t.setCurrentWidget(ilk);
        t.setCurrentWidget(sekme);
        QTRY_COMPARE_WITH_TIMEOUT(yuklendi.size(), 2, 60000);
        // QTRY is used because the title may follow the load signal slightly later.
        QTRY_COMPARE(s->WebBrowser1()->gorunum()->title(), QStringLiteral("Yeni Oto - İletişim"));
    }

    // Under the offscreen platform the view exists but is not embedded: it carries a warning text
    // and still keeps the address from KORVEL_WEB, whose port 1 is never contacted.
    void ekransizOrtam()
    {
        if (QGuiApplication::platformName() != QLatin1String("offscreen"))
            QSKIP("the offscreen platform's case");
        qputenv("KORVEL_WEB", "http://127.0.0.1:1/");
        QTabWidget t;
        t.addTab(new QWidget, QStringLiteral("Stok Listesi"));
        auto *sekme = new QWidget;
        t.addTab(sekme, QStringLiteral("İletişim"));
        auto *s = new bildirim::TIletisimSayfasi(sekme);
        t.show();
        t.setCurrentWidget(sekme);
        QVERIFY(s->WebBrowser1());
        QVERIFY(!s->WebBrowser1()->gomulu());
        QVERIFY(!s->WebBrowser1()->uyari().isEmpty());
        QCOMPARE(s->WebBrowser1()->adres(), QUrl(QStringLiteral("http://127.0.0.1:1/")));
    }
};

QTEST_MAIN(TstIletisim)
#include "tst_iletisim.moc"
