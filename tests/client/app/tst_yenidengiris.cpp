// The session ends under a logged-in main window (the administrator closes
// it): the next call shows the connection message, the login dialog comes
// back over the window, and after it the same window works again.
#include "Unit1.h"
#include "beklesinu.h"
#include "demosunucu.h"
#include "girisformu.h"
#include "mesajgoster.h"
#include "sekmecizici.h"
#include "utils.h"

#include "../catalogue/testpencere.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

class TstYenidenGiris : public QObject {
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

    void oturumBitinceGirisYenidenSorulur()
    {
        const auto gir = [](Tgirisform *g) {
            g->adi->setText(QStringLiteral("bayi3"));
            g->sifre->setText(QStringLiteral("1234"));
            g->Button1Click();
            QTRY_VERIFY_WITH_TIMEOUT(!g->isVisible(), 30000);
        };
        TForm1 f;
        diyalogda<Tgirisform>(gir);
        QVERIFY(f.FormCreate());
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        QTRY_COMPARE_WITH_TIMEOUT(CalisanGorevSayisi(), 0, 30000);

        auto ara = [&f] {
            f.PageControl1->setTabText(0, QString());
            f.araedit()->setText(QStringLiteral("FREN"));
            QTest::keyClick(f.araedit(), Qt::Key_Return);
        };
        // Before: a search fills the stock list ("N=Stok Listesi").
        ara();
        QTRY_VERIFY_WITH_TIMEOUT(f.PageControl1->tabText(0).contains(u'='), 15000);

        QCOMPARE(sunucu_.s.yonetim({QStringLiteral("oturum-kapat"), QStringLiteral("BAYI3")}), 0);
        QStringList mesajlar;
        kt::MesajKancasiKur([&mesajlar](const kt::MesajBilgisi &m) {
            mesajlar << m.metin;
            return kt::dugmeSonucu(m.varsayilan);
        });
        bool tekrarSoruldu = false;
        diyalogda<Tgirisform>([&](Tgirisform *g) {
            tekrarSoruldu = true;
            gir(g);
        });
        ara();
        QTRY_VERIFY_WITH_TIMEOUT(tekrarSoruldu, 20000);
        QTRY_VERIFY_WITH_TIMEOUT(!QApplication::activeModalWidget(), 20000);
        // The refused search said what a connection failure says.
        QVERIFY2(mesajlar.contains(BaglantiHatasiMetni()), qPrintable(mesajlar.join(u'|')));
        QVERIFY(f.isVisible());

        // The same window goes on with the new session.
        mesajlar.clear();
        QTRY_COMPARE_WITH_TIMEOUT(CalisanGorevSayisi(), 0, 30000);
        ara();
        QTRY_VERIFY_WITH_TIMEOUT(f.PageControl1->tabText(0).contains(u'='), 15000);
        QVERIFY2(mesajlar.isEmpty(), qPrintable(mesajlar.join(u'|')));
        kt::MesajKancasiKur({});
    }
};

QTEST_MAIN(TstYenidenGiris)
#include "tst_yenidengiris.moc"
