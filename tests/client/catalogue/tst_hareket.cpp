// Stock movements and the order history of a product: what the server
// lists, for one item and for all, the user-type columns, and an
// unreachable server.
#include "hareket_stoku.h"
#include "izgara.h"
#include "testpencere.h"
#include "tumsiparislerU.h"
#include "sayibicimi.h"
#include "utils.h"
#include "veriseti.h"

#include <QPushButton>
#include <QtTest>

// Each test gets a fresh window logged in as DEMO-BAYI3 through init(); the server process is
// started once for the whole class in initTestCase().
class TstHareket : public QObject {
    Q_OBJECT

    kt::SunucuSureci srv{300};
    // Replaced on every kur(), so the previous window and its connection are destroyed before the
    // next one is built.
    std::unique_ptr<TestPencere> w;

    // A nonzero `carino` replaces the session's dealer number after login, so another user can act
    // on that dealer's data. A failing QVERIFY here returns only from kur, not from the calling
    // test.
    void kur(const QString &idsi, int carino = 0)
    {
        w = std::make_unique<TestPencere>();
        QVERIFY(w->oturumAc(srv, idsi));
        if (carino)
            w->sbilgi().setCARINO(carino);
        w->show();
    }
    template <class F>
    kw::Tablo tablo(F f)
    {
        kw::Tablo t;
        // Runs `f` on a cloned connection, so the window's own connection stays as the code under
        // test left it.
        w->cagir([&](TServerMethods1Client &p) { t = f(p); });
        return t;
    }
    kw::Tablo gecmis(int stokno)
    {
        // The tests pass 0 for every order line of the dealer and a stock number for the lines of
        // one item.
        return tablo([&](TServerMethods1Client &p) { return *p.TumSiparislerVer(w->sbilgi().CARINO(), stokno); });
    }
    // Runs `adim` on the order history dialog that `ac` opens.
    void gecmisteyken(int stokno, const std::function<void(katalog::Ttumsiparisler *)> &adim)
    {
        bool acildi = false;
        // Armed before TumSiparisleriGoster, because the dialog is found by polling the active
        // modal widget while that call is still running; `acildi` is read only after the call
        // returns.
        diyalogda<katalog::Ttumsiparisler>([&](katalog::Ttumsiparisler *d) {
            acildi = true;
            adim(d);
            // Still reached when a check inside `adim` failed, since a failed QCOMPARE returns
            // only from `adim`, so the dialog is always closed.
            d->accept();
        });
        katalog::TumSiparisleriGoster(*w, stokno);
        // False when no Ttumsiparisler became the active modal widget within diyalogda's time
        // limit (20 s by default).
        QVERIFY(acildi);
    }

private slots:
    void initTestCase() { QVERIFY2(srv.baslat(), qPrintable(srv.hata())); }
    void init() { kur(QStringLiteral("DEMO-BAYI3")); }

    // An item the dealer was invoiced for: its movements as the packet
    // holds them, the row count under "MIKTAR" and averages.
    void stokHareketleri()
    {
        // Find a stock number the dealer was invoiced for: walk the statement rows whose TURADI
        // contains "Fatura", fetch that invoice and take its first line's item. The loop stops at
        // the first nonzero stock number.
        const int carino = w->sbilgi().CARINO();
        const kw::Tablo ekstre = tablo([&](TServerMethods1Client &p) { return *p.CariEkstreVer(carino); });
        int stokno = 0;
        for (int r = 0; r < ekstre.satirSayisi() && !stokno; ++r)
            if (ekstre.hucre(r, "TURADI").toString().contains(QLatin1String("Fatura"))) {
                const kw::Tablo f = tablo([&](TServerMethods1Client &p) {
                    return *p.FaturaGetir(carino, ekstre.hucre(r, "IDNO").toInt());
                });
                if (f.satirSayisi())
                    stokno = f.hucre(0, "STOK_STOKNO").toInt();
            }
        QVERIFY(stokno > 0);
        // The server's own movement list is the expected content of the dialog.
        const kw::Tablo h = tablo([&](TServerMethods1Client &p) { return p.StokHareketVer(carino, stokno); });
        QVERIFY(h.satirSayisi() > 0);
        bool acildi = false;
        diyalogda<katalog::Thareket_stok>([&](katalog::Thareket_stok *d) {
            acildi = true;
            QCOMPARE(d->windowTitle(), QStringLiteral("Stok Hareketleri"));
            QCOMPARE(d->har->RecordCount(), h.satirSayisi());
            // The MIKTAR footer shows a row count, not a sum of quantities.
            QCOMPARE(d->cxGrid1->AltBilgiMetni(QStringLiteral("MIKTAR")), QString::number(h.satirSayisi()));
            double toplam = 0;
            for (int r = 0; r < h.satirSayisi(); ++r)
                toplam += h.hucre(r, "NETTLTUTAR").toDouble();
            // The NETTLTUTAR footer is the mean of the column: rows of 10 and 20 must show 15.
            QCOMPARE(d->cxGrid1->AltBilgiMetni(QStringLiteral("NETTLTUTAR")).toDouble(), toplam / h.satirSayisi());
            QVERIFY(d->cxGrid1->Stil().satirSecimi);
            QVERIFY(!d->cxGrid1->KolonGorunurMu(d->cxGrid1->KolonNo(QStringLiteral("BARKOD"))));
            QCOMPARE(d->har->FieldByName(QStringLiteral("NETTLTUTAR")).DisplayFormat(), QString());
            // Closing through Kapat; had the step failed before this line, diyalogda would reject
            // the dialog instead.
            d->Kapat->click();
        });
        katalog::StokHareketGoster(*w, stokno);
        QVERIFY(acildi);
    }

    // "Tüm Siparişler" lists every order line of the dealer; "Siparişleri
    // Göster" those of one item; the footer sums the quantities and the rest.
    void siparisGecmisi()
    {
        const kw::Tablo hepsi = gecmis(0);
        // More than three lines, so that one item's lines can be checked to be strictly fewer
        // below.
        QVERIFY(hepsi.satirSayisi() > 3);
        gecmisteyken(0, [&](katalog::Ttumsiparisler *d) {
            QCOMPARE(d->windowTitle(), QStringLiteral("Sipariş Hareketleri"));
            QCOMPARE(d->bakiyesepet->RecordCount(), hepsi.satirSayisi());
            double miktar = 0, kalan = 0;
            for (int r = 0; r < hepsi.satirSayisi(); ++r) {
                miktar += hepsi.hucre(r, "MIKTAR").toDouble();
                kalan += hepsi.hucre(r, "KALAN").toDouble();
            }
            // MIKTAR and KALAN footers are sums formatted with kTutarBicimi, while the
            // VERILISTARIHI footer counts the rows.
            QCOMPARE(d->cxGrid1->AltBilgiMetni(QStringLiteral("MIKTAR")), kt::sayiBicimle(miktar, kt::kTutarBicimi));
            QCOMPARE(d->cxGrid1->AltBilgiMetni(QStringLiteral("KALAN")), kt::sayiBicimle(kalan, kt::kTutarBicimi));
            QCOMPARE(d->cxGrid1->AltBilgiMetni(QStringLiteral("VERILISTARIHI")), QString::number(hepsi.satirSayisi()));
            // A dealer user of type 3: no "Durum", no "Eldeki".
            QVERIFY(!d->cxGrid1->KolonGorunurMu(d->cxGrid1->KolonNo(QStringLiteral("DURUM"))));
            QVERIFY(!d->cxGrid1->Kolon(d->cxGrid1->KolonNo(QStringLiteral("DURUM"))).secicide);
            QVERIFY(!d->cxGrid1->KolonGorunurMu(d->cxGrid1->KolonNo(QStringLiteral("ELDEKI"))));
        });
        const int stokno = hepsi.hucre(0, "STOK_STOKNO").toInt();
        const kw::Tablo bir = gecmis(stokno);
        // Strictly fewer lines than the full list shows the stock filter was applied.
        QVERIFY(bir.satirSayisi() >= 1 && bir.satirSayisi() < hepsi.satirSayisi());
        gecmisteyken(stokno, [&](katalog::Ttumsiparisler *d) {
            QCOMPARE(d->bakiyesepet->RecordCount(), bir.satirSayisi());
            for (int r = 0; r < d->bakiyesepet->RecordCount(); ++r)
                QCOMPARE(d->bakiyesepet->deger(r, d->bakiyesepet->alanNo(QStringLiteral("STOK_STOKNO"))).toInt(), stokno);
        });
    }

    // An item never ordered: an empty grid with sums of 0.
    void siparissizStok()
    {
        const kw::Tablo hepsi = gecmis(0);
        QSet<int> sipariste;
        for (int r = 0; r < hepsi.satirSayisi(); ++r)
            sipariste << hepsi.hucre(r, "STOK_STOKNO").toInt();
        // The smallest positive stock number found in no order line: order lines for 1, 2 and 4
        // give 3.
        int stokno = 1;
        while (sipariste.contains(stokno))
            ++stokno;
        gecmisteyken(stokno, [&](katalog::Ttumsiparisler *d) {
            QCOMPARE(d->bakiyesepet->RecordCount(), 0);
            QCOMPARE(d->cxGrid1->AltBilgiMetni(QStringLiteral("MIKTAR")), kt::sayiBicimle(0, kt::kTutarBicimi));
        });
    }

    // Representatives see "Eldeki" and "Durum".
    void temsilciKolonlari()
    {
        const int carino = w->sbilgi().CARINO();
        // The dealer number is read first because kur replaces `w` and its session.
        kur(QStringLiteral("DEMO-TEMSILCI1"), carino);
        gecmisteyken(0, [&](katalog::Ttumsiparisler *d) {
            QVERIFY(d->cxGrid1->KolonGorunurMu(d->cxGrid1->KolonNo(QStringLiteral("ELDEKI"))));
            QVERIFY(d->cxGrid1->KolonGorunurMu(d->cxGrid1->KolonNo(QStringLiteral("DURUM"))));
        });
    }

    void sunucuYok()
    {
        // Installs the message hook for this scope only; its destructor removes it.
        MesajKaydi m;
        // Port 1 makes the connection fail: no dialog may open, and exactly one error message with
        // the connection error text is expected.
        w->portAyarla(1);
        katalog::TumSiparisleriGoster(*w, 0);
        QVERIFY(!QApplication::activeModalWidget());
        QCOMPARE(m.metinler(kt::MesajTipi::Hata), QStringList{BaglantiHatasiMetni()});
    }
};

QTEST_MAIN(TstHareket)
#include "tst_hareket.moc"
