// The new-items and campaign tabs: each showing loads the list with its
// caption; a load that cannot reach the server keeps rows and caption; the
// campaign columns a user type may not see.
#include "izgara.h"
#include "sepetsayfasi.h"
#include "tanitimlistesi.h"
#include "testpencere.h"
#include "veriseti.h"

#include <QSignalSpy>
#include <QTcpServer>
#include <QtTest>

// Test fixture for the new-items and campaign lists. One server process serves every test and is
// started once in initTestCase, while each test builds a new window through kur.
class TstTanitim : public QObject {
    Q_OBJECT

    kt::SunucuSureci srv{300};
    // Reassigning this pointer in kur destroys the previous test's window before the new one is
    // made.
    std::unique_ptr<TestPencere> w;
    sepet::TSepetSayfasi *sepet = nullptr;
    // Both lists are the same class; only the TanitimTuru passed in kur tells them apart.
    katalog::TTanitimListesi *yeni = nullptr;
    katalog::TTanitimListesi *kamp = nullptr;

    // A failing QVERIFY here returns only from kur, not from the calling test, so the later checks
    // of that test still run against a half-built window.
    void kur(const QString &idsi)
    {
        w = std::make_unique<TestPencere>();
        QVERIFY(w->oturumAc(srv, idsi));
        // The basket page must exist first, because both lists take its satirGirisi().
        sepet = new sepet::TSepetSayfasi(*w, w->sepetSekme, w->uyari);
        yeni = new katalog::TTanitimListesi(katalog::TanitimTuru::Yeniler, *w, sepet->satirGirisi(), w->yeniSekme);
        kamp = new katalog::TTanitimListesi(katalog::TanitimTuru::Kampanyali, *w, sepet->satirGirisi(), w->kampSekme);
        w->show();
    }
    // Shows a tab and waits up to 30 s for the list's yuklendi signal. It returns false on
    // timeout. When hata is given, it receives the signal's first argument, which is true after a
    // load that failed (see sunucuYok).
    bool goster(katalog::TTanitimListesi *l, QWidget *sekme, bool *hata = nullptr)
    {
        // The spy is made before the tab changes, so a load that finishes during the switch is
        // still counted.
        QSignalSpy bitti(l, &katalog::TTanitimListesi::yuklendi);
        // Going to tab 0 first makes the next call a real change even when sekme is already
        // current; a repeated showing must load again.
        w->sekmeler->setCurrentIndex(0);
        w->sekmeler->setCurrentWidget(sekme);
        if (!bitti.wait(30000))
            return false;
        if (hata)
            *hata = bitti.at(0).at(0).toBool();
        return true;
    }
    // Asks the server directly, bypassing the list, for the row count the caption should show. The
    // campaign query also takes the customer type.
    int sunucudakiAdet(bool yeniler)
    {
        int n = 0;
        w->cagir([&](TServerMethods1Client &p) {
            const TSonucBilgisi &s = w->sbilgi();
            n = (yeniler ? p.YenilerVer2(s.CARINO()) : p.KampanyaliVer2(s.CARINO(), s.MusteriTipi())).satirSayisi();
        });
        return n;
    }

private slots:
    void initTestCase() { QVERIFY2(srv.baslat(), qPrintable(srv.hata())); }

    void yuklemeVeBaslik()
    {
        kur(QStringLiteral("DEMO-BAYI3"));
        QVERIFY(goster(yeni, w->yeniSekme));
        // No count greater than 0 is required for new items; a caption of "0=Yeni Stoklar" passes
        // too.
        QCOMPARE(w->baslik(w->yeniSekme), QString::number(sunucudakiAdet(true)) + QStringLiteral("=Yeni Stoklar"));
        QCOMPARE(yeni->izgara()->GorunenSatirSayisi(), yeni->veri().RecordCount());
        QVERIFY(goster(kamp, w->kampSekme));
        const int adet = sunucudakiAdet(false);
        QVERIFY(adet > 0);
        QCOMPARE(w->baslik(w->kampSekme), QString::number(adet) + QStringLiteral("=Kampanyalı"));
        QCOMPARE(kamp->veri().FieldByName(QStringLiteral("FIYAT")).DisplayFormat(), QStringLiteral("#,###,##0.00"));

        // Showing it again loads it again.
        QVERIFY(goster(kamp, w->kampSekme));
    }

    // A failing reload must leave the previous rows and caption in place.
    void sunucuYok()
    {
        kur(QStringLiteral("DEMO-BAYI3"));
        QVERIFY(goster(kamp, w->kampSekme));
        const QString baslik = w->baslik(w->kampSekme);
        const int satir = kamp->veri().RecordCount();
        // Listening on port 0 picks a free local port; closing it again leaves a port number that
        // nothing answers on.
        QTcpServer bos;
        QVERIFY(bos.listen(QHostAddress::LocalHost));
        const int kapali = bos.serverPort();
        bos.close();
        w->portAyarla(kapali);
        // Created after the first, successful load, so the message check covers the failing load.
        MesajKaydi kayit;
        bool hata = false;
        QVERIFY(goster(kamp, w->kampSekme, &hata));
        QVERIFY(hata);
        QCOMPARE(kayit.metinler(kt::MesajTipi::Hata), QStringList{QStringLiteral("Bağlantı Kurulamıyor Lütfen Tekrar Deneyin ...!")});
        QCOMPARE(w->baslik(w->kampSekme), baslik);
        QCOMPARE(kamp->veri().RecordCount(), satir);
        QVERIFY(kamp->izgara()->isEnabled());
    }

    void kullaniciTipineGoreKolonlar_data()
    {
        QTest::addColumn<int>("tip");
        QTest::addColumn<bool>("kampanya");
        QTest::addColumn<bool>("kalan");
        QTest::newRow("temsilci") << 1 << true << true;
        QTest::newRow("bayi 3") << 3 << true << false;
        QTest::newRow("bayi 4") << 4 << false << false;
    }
    void kullaniciTipineGoreKolonlar()
    {
        QFETCH(int, tip);
        QFETCH(bool, kampanya);
        QFETCH(bool, kalan);
        // Finds a column by field name. A missing field gives a default-constructed IzgaraKolonu,
        // so the checks then compare against its default flags.
        const auto kolon = [](const QVector<kt::IzgaraKolonu> &k, const char *alan) {
            for (const kt::IzgaraKolonu &c : k)
                if (c.alan == QLatin1String(alan))
                    return c;
            return kt::IzgaraKolonu();
        };
        const QVector<kt::IzgaraKolonu> y = katalog::tanitimKolonlari(katalog::TanitimTuru::Yeniler, tip);
        QCOMPARE(kolon(y, "KAMPFIYAT").gorunur, kampanya);
        QCOMPARE(kolon(y, "K").gorunur, kampanya);
        QCOMPARE(kolon(y, "KAMPFIYAT").secicide, kampanya);
        QCOMPARE(kolon(y, "KALAN").gorunur, kalan);
        const QVector<kt::IzgaraKolonu> k = katalog::tanitimKolonlari(katalog::TanitimTuru::Kampanyali, tip);
        QCOMPARE(kolon(k, "KALAN").gorunur, kalan);
        QCOMPARE(kolon(k, "ALINANSIPARIS").secicide, kalan);
        // The captions are the same for every user type.
        QCOMPARE(kolon(k, "ESKIFIYAT").baslik, QStringLiteral("Liste Fiyatı"));
        QCOMPARE(kolon(k, "FIYAT").baslik, QStringLiteral("Kampanyalı Fiyatı"));
    }
};

QTEST_MAIN(TstTanitim)
#include "tst_tanitim.moc"
