// A whole order without a mouse: the real main window against a demo
// server, driven by key events only (each sent to the widget that has the
// focus), from the login to the order stored on the server.
#include "ONAYSIPU.h"
#include "Unit1.h"
#include "beklesinu.h"
#include "demosunucu.h"
#include "girisformu.h"
#include "hizlisiparis.h"
#include "izgara.h"
#include "proxim.h"
#include "radyogrubu.h"
#include "sekmecizici.h"
#include "stokayarintiU.h"
#include "utils.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

namespace {

// The widget the keyboard talks to now.
QWidget *odak()
{
    QWidget *w = QApplication::focusWidget();
    if (!w)
        w = QApplication::activeModalWidget() ? QApplication::activeModalWidget() : QApplication::activeWindow();
    return w;
}

void tus(int key, Qt::KeyboardModifiers m = Qt::NoModifier)
{
    QWidget *w = odak();
    QVERIFY(w);
    QTest::keyClick(w, Qt::Key(key), m);
}

void yaz(const QString &metin)
{
    QWidget *w = odak();
    QVERIFY(w);
    QTest::keyClicks(w, metin);
}

// Calls `eylem` once with the first shown modal dialog for which `uygun`
// holds (also while another exec() runs); the timer ends with it.
void modaldaCalistir(std::function<bool(QWidget *)> uygun, std::function<void(QWidget *)> eylem)
{
    auto *zaman = new QTimer;
    zaman->setInterval(20);
    QObject::connect(zaman, &QTimer::timeout, [zaman, uygun, eylem]() {
        QWidget *m = QApplication::activeModalWidget();
        if (m && m->isVisible() && QApplication::activeWindow() == m && uygun(m)) {
            zaman->stop();
            zaman->deleteLater();
            eylem(m);
        }
    });
    zaman->start();
}

// Tab until the focus is on a widget for which `hedef` holds (at most 30 presses).
bool tablaGit(std::function<bool(QWidget *)> hedef)
{
    for (int i = 0; i < 30; ++i) {
        if (QWidget *w = QApplication::focusWidget(); w && hedef(w))
            return true;
        QTest::keyClick(odak(), Qt::Key_Tab);
    }
    return false;
}

}  // namespace

class TstKlavye : public QObject {
    Q_OBJECT
    QTemporaryDir ayar_;
    DemoSunucu sunucu_;

private slots:
    void initTestCase()
    {
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(ayar_.path()));
        QString hata;
        QVERIFY2(sunucu_.pencereIcinBaslat(QStringLiteral("BAYI3"), &hata), qPrintable(hata));
    }

    void siparisKlavyeIle()
    {
        // The item to order, as the dealer would read it off a list.
        TBaglanti bag;
        bag.Params[QStringLiteral("HostName")] = QStringLiteral("127.0.0.1");
        bag.Params[QStringLiteral("Port")] = QString::number(sunucu_.s.port());
        bag.GirisBilgisi(QStringLiteral("BAYI3"), QStringLiteral("1234"));
        bag.Open();
        std::unique_ptr<TSonucBilgisi> b(TServerMethods1Client(&bag).BuyukGetir(BilgisayarIdAl())->Kopya());
        kw::Tablo liste;
        for (const char *kelime : {"FİLTRE", "FREN", "MOTOR", "A"})
            if (liste.satirSayisi() == 0)
                liste = TServerMethods1Client(&bag).StokAraGetirTarvel(QString::fromUtf8(kelime), b->Kopya());
        QVERIFY(liste.satirSayisi() > 0);
        const QString kod = liste.hucre(0, QStringLiteral("BARKOD")).toString();
        const int stokno = liste.hucre(0, QStringLiteral("STOK_STOKNO")).toInt();
        TServerMethods1Client(&bag).SepetHepsiniSil(b->Kopya());
        const int onceki = TServerMethods1Client(&bag).OncekiSiparisler(b->CARINO())->satirSayisi();

        TForm1 f;
        modaldaCalistir([](QWidget *w) { return qobject_cast<Tgirisform *>(w); }, [](QWidget *) {
            yaz(QStringLiteral("bayi3"));
            tus(Qt::Key_Tab);
            yaz(QStringLiteral("1234"));
            tus(Qt::Key_Return);
        });
        QVERIFY(f.FormCreate());
        f.show();
        QVERIFY(QTest::qWaitForWindowActive(&f));
        QTRY_COMPARE_WITH_TIMEOUT(CalisanGorevSayisi(), 0, 30000);
        // Opening screens, if the store has any, are closed with Escape.
        for (int i = 0; i < 5 && QApplication::activeModalWidget(); ++i) {
            tus(Qt::Key_Escape);
            QTest::qWait(100);
        }

        // F6 opens the quick order pad; Escape closes it.
        QTRY_COMPARE(QApplication::focusWidget(), f.araedit());
        bool pedGoruldu = false;
        modaldaCalistir([](QWidget *w) { return qobject_cast<sepet::THizliSiparis *>(w); }, [&](QWidget *w) {
            pedGoruldu = w->windowTitle() == QStringLiteral("Hızlı Sipariş");
            tus(Qt::Key_Escape);
        });
        tus(Qt::Key_F6);
        QVERIFY(pedGoruldu);
        if (!QApplication::activeWindow()) {
            f.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&f));
        }

        // Search: the box has the focus after the login.
        QTRY_COMPARE(QApplication::focusWidget(), f.araedit());
        yaz(kod);
        tus(Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(f.araedit()->isEnabled() && f.PageControl1->tabText(0).contains(u'='), 15000);

        // Into the list, open the line (Enter), type a quantity, store (Enter).
        tus(Qt::Key_Down);
        QVERIFY(qobject_cast<QAbstractItemView *>(QApplication::focusWidget()));
        bool girisGoruldu = false;
        modaldaCalistir([](QWidget *w) { return qobject_cast<katalog::Tstokayarinti *>(w); }, [&](QWidget *) {
            girisGoruldu = true;
            yaz(QStringLiteral("3"));
            tus(Qt::Key_Return);
        });
        tus(Qt::Key_Return);
        QTRY_VERIFY(girisGoruldu);
        kw::Tablo sepet;
        QTRY_VERIFY_WITH_TIMEOUT((sepet = TServerMethods1Client(&bag).SepetVer2(b->CARINO())).satirSayisi() == 1, 10000);
        QCOMPARE(sepet.hucre(0, QStringLiteral("STOKNO")).toInt(), stokno);
        QCOMPARE(sepet.hucre(0, QStringLiteral("MIKTAR")).toDouble(), 3.0);

        // The window manager gives the window back its activation once the
        // dialog is gone (the offscreen platform has none to do it).
        if (!QApplication::activeWindow()) {
            f.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&f));
        }

        // Ctrl+2: the basket; Space ticks the line.
        tus(Qt::Key_2, Qt::ControlModifier);
        QCOMPARE(f.PageControl1->currentWidget(), f.ssepet);
        // The basket loads; then its list has the focus.
        QTRY_VERIFY_WITH_TIMEOUT(f.PageControl1->tabText(1).startsWith(QStringLiteral("1=")) &&
                                     qobject_cast<QAbstractItemView *>(QApplication::focusWidget()),
                                 10000);
        tus(Qt::Key_Space);
        QTRY_COMPARE(TServerMethods1Client(&bag).SepetVer2(b->CARINO()).hucre(0, QStringLiteral("SEC")).toInt(), 1);

        // F9 sends: delivery kind as preselected, the first cargo kind and
        // company chosen with the keys, "Evet".
        bool onayGoruldu = false;
        modaldaCalistir([](QWidget *w) { return qobject_cast<sepet::TONAYSIP *>(w); }, [&](QWidget *w) {
            auto *d = static_cast<sepet::TONAYSIP *>(w);
            onayGoruldu = true;
            QVERIFY(tablaGit([d](QWidget *x) { return qobject_cast<QRadioButton *>(x) && x->parent() == static_cast<QObject *>(d->boxkargo); }));
            tus(Qt::Key_Space);
            QTRY_VERIFY(d->kargocombo->count() > 1);
            QVERIFY(tablaGit([d](QWidget *x) { return x == d->kargocombo; }));
            if (d->kargocombo->currentIndex() < 1)
                tus(Qt::Key_Down);
            QVERIFY(d->kargocombo->currentIndex() >= 1);
            QVERIFY(tablaGit([d](QWidget *x) { return x == d->aciklamagir; }));
            yaz(QStringLiteral("Klavyeyle verildi"));
            // The answer "Siparişiniz Gönderildi !" is closed with Enter too.
            modaldaCalistir([d](QWidget *x) { return x != d; }, [](QWidget *) { tus(Qt::Key_Return); });
            QVERIFY(tablaGit([d](QWidget *x) { return x == d->Button1; }));
            tus(Qt::Key_Space);
        });
        tus(Qt::Key_F9);
        QVERIFY(onayGoruldu);
        QTRY_COMPARE_WITH_TIMEOUT(TServerMethods1Client(&bag).OncekiSiparisler(b->CARINO())->satirSayisi(), onceki + 1, 10000);
        QTRY_COMPARE_WITH_TIMEOUT(TServerMethods1Client(&bag).SepetVer2(b->CARINO()).satirSayisi(), 0, 10000);
        QTRY_COMPARE_WITH_TIMEOUT(CalisanGorevSayisi(), 0, 30000);
    }
};

QTEST_MAIN(TstKlavye)
#include "tst_klavye.moc"
