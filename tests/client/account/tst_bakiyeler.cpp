// Open balances: the totals rule, what each user type and opener shows, the
// embedded tab, and the three changes with their questions, read back from
// the server.
#include "bakiyedegistiru.h"
#include "bakiyesekmesi.h"
#include "bakiyesiparisleru.h"
#include "fiyatdegistiru.h"
#include "hesaportak.h"
#include "paraedit.h"
#include "sayibicimi.h"
#include "sayiedit.h"
#include "siparisaltpaneli.h"
#include "siparistoplam.h"
#include "utils.h"

#include <QLabel>
#include <QMenu>
#include <QPushButton>

using hesap::BakiyeAcilisi;
using hesap::Tbakiyesiparisler;

// Every test runs against one real server process started once in initTestCase; init() logs a
// fresh window in before each test, so a test that logs in as another user leaves nothing behind
// for the next.
class TstBakiyeler : public QObject {
    Q_OBJECT

    kt::SunucuSureci srv{300};
    HesapOrtami o;
    // Account number of the demo dealer's session, read once in initTestCase; every server
    // read-back and the representative login in fiyatDegistir use it.
    int bayi3 = 0;

    // Reads the balance rows straight from the server over the window's own connection, so each
    // test checks the form against what the server holds rather than against the form's own data.
    kw::Tablo sunucuBakiyeleri(int carino)
    {
        return o.tablo([carino](TServerMethods1Client &p) { return p.BakiyelerVer2(carino); });
    }
    // The five footer labels in display order, which must match the order beklenen builds:
    // subtotal, discount, net, tax, grand total.
    static QStringList toplamlar(const hesap::TSiparisAltPaneli *a)
    {
        return {a->aratoplaml->text(), a->indiriml->text(), a->nettutarl->text(), a->vergil->text(),
                a->geneltoplaml->text()};
    }
    // Recomputes the footer from server rows with the same totals function and default-locale
    // formatting as the form; x.toplam pairs with aratoplaml and x.ara with nettutarl.
    static QStringList beklenen(const kw::Tablo &t)
    {
        QVector<hesap::SiparisSatiri> s;
        for (int r = 0; r < t.satirSayisi(); ++r)
            s.push_back({t.hucre(r, "TUTAR").toDouble(), t.hucre(r, "INDIRIMTUTAR").toDouble(),
                         t.hucre(r, "VERGITUTARI").toDouble()});
        const hesap::SiparisToplamlari x = hesap::SiparisToplamHesapla(s);
        return {hesap::toplamMetni(x.toplam), hesap::toplamMetni(x.indirim), hesap::toplamMetni(x.ara),
                hesap::toplamMetni(x.vergi), hesap::genelToplamMetni(x.genel)};
    }
    // A modal form loaded for the window's session, not yet shown.
    std::unique_ptr<Tbakiyesiparisler> form(BakiyeAcilisi a = BakiyeAcilisi::AnaPencere)
    {
        auto f = std::make_unique<Tbakiyesiparisler>(o.w.get(), o.w->bagc(), o.w->sbilgi(), a);
        f->resize(1300, 700);
        f->show();
        // QVERIFY returns from the function it sits in, so it is wrapped in a lambda returning
        // void; on failure the test is marked failed and form still returns the loaded window.
        [&] { QVERIFY(f->BakiyeAlalim()); }();
        return f;
    }
    // Linear scan; gives the first row with that STOKHAR_NO, or -1 when no row has it.
    static int satirBul(kt::VeriSeti &ds, int stokharNo)
    {
        const int a = ds.alanNo(QStringLiteral("STOKHAR_NO"));
        for (int r = 0; r < ds.satirSayisi(); ++r)
            if (ds.deger(r, a).toInt() == stokharNo)
                return r;
        return -1;
    }

private slots:
    void initTestCase()
    {
        QVERIFY2(srv.baslat(), qPrintable(srv.hata()));
        QVERIFY(o.kur(srv));
        bayi3 = o.w->sbilgi().CARINO();
        // At least three open balances are required, since sil removes one and the other tests
        // change the first line.
        QVERIFY(sunucuBakiyeleri(bayi3).satirSayisi() >= 3);
    }
    // A new window per test discards any form, message or login a previous test left.
    void init() { QVERIFY(o.kur(srv)); }

    // Toplam, İndirim and Vergi are sums rounded after every line; the VAT
    // is the lines' own, whatever their rate.
    void toplamKurali_data()
    {
        QTest::addColumn<QVector<double>>("satirlar");   // TUTAR, INDIRIMTUTAR, VERGITUTARI per line
        QTest::addColumn<QStringList>("beklenen");       // C locale
        // The grand total has its own format with two integer digits, so zero shows as 00.00.
        QTest::newRow("satırsız sipariş") << QVector<double>{} << QStringList{"0.00", "0.00", "0.00", "0.00", "00.00"};
        // Each 0.005 line is rounded to 0.01 as it is added, giving 0.03.
        QTest::newRow("adım adım yuvarlama")   // once rounded the sum would be 0.02
            << QVector<double>{0.005, 0, 0, 0.005, 0, 0, 0.005, 0, 0}
            << QStringList{"0.03", "0.00", "0.03", "0.00", "00.03"};
        // Net is total minus discount (12 - 2 = 10) and the grand total is net plus VAT (10 + 2 =
        // 12).
        QTest::newRow("%20: net 10,00") << QVector<double>{12, 2, 2} << QStringList{"12.00", "2.00", "10.00", "2.00", "12.00"};
        QTest::newRow("%20: net 5,00") << QVector<double>{5, 0, 1} << QStringList{"5.00", "0.00", "5.00", "1.00", "06.00"};
        QTest::newRow("07,50") << QVector<double>{6.25, 0, 1.25} << QStringList{"6.25", "0.00", "6.25", "1.25", "07.50"};
        // The VAT is the lines' own sum, 20 + 1 = 21, so the grand total is 110 + 21 = 131.
        QTest::newRow("%10 KDV'li satır")   // a fixed 20 % would give 132.00
            << QVector<double>{100, 0, 20, 10, 0, 1} << QStringList{"110.00", "0.00", "110.00", "21.00", "131.00"};
        // Traced: total 12,345.68, discount 0.01, net 12,345.68 - 0.01 = 12,345.67, grand total
        // 12,345.67 + 2,469.13 = 14,814.80.
        QTest::newRow("binlik") << QVector<double>{12345.675, 0.005, 2469.13}
                                << QStringList{"12,345.68", "0.01", "12,345.67", "2,469.13", "14,814.80"};
    }
    void toplamKurali()
    {
        QFETCH(QVector<double>, satirlar);
        QFETCH(QStringList, beklenen);
        QVector<hesap::SiparisSatiri> s;
        // Only whole triplets are read; one or two trailing values are dropped.
        for (int i = 0; i + 2 < satirlar.size(); i += 3)
            s.push_back({satirlar[i], satirlar[i + 1], satirlar[i + 2]});
        const hesap::SiparisToplamlari t = hesap::SiparisToplamHesapla(s);
        // The C locale fixes the separators to comma and point, so the expected strings hold on
        // any machine.
        const QLocale c = QLocale::c();
        QCOMPARE((QStringList{hesap::toplamMetni(t.toplam, c), hesap::toplamMetni(t.indirim, c),
                              hesap::toplamMetni(t.ara, c), hesap::toplamMetni(t.vergi, c),
                              hesap::genelToplamMetni(t.genel, c)}),
                 beklenen);
    }

    void netFiyat()
    {
        QCOMPARE(hesap::NetFiyatHesapla(100, 10, 20).net, 90.0);
        // 100 less 10 % is 90, and 90 with 20 % VAT is 108.
        QCOMPARE(hesap::NetFiyatHesapla(100, 10, 20).kdvDahil, 108.0);
        QCOMPARE(hesap::NetFiyatHesapla(100, 0, 20).net, 100.0);
        QCOMPARE(hesap::NetFiyatHesapla(100, 0, 20).kdvDahil, 120.0);
        // A negative discount is expected to count as none: 100 with 10 % VAT gives 110, not
        // 115.5.
        QCOMPARE(hesap::NetFiyatHesapla(100, -5, 10).kdvDahil, 110.0);
        // A note of only spaces leaves the text alone; any other note is appended unchanged,
        // spaces kept, after a rule line and a header.
        QCOMPARE(hesap::alanNotuMetni(QStringLiteral("Tamam"), QStringLiteral("   ")), QStringLiteral("Tamam"));
        QCOMPARE(hesap::alanNotuMetni(QStringLiteral("Tamam"), QStringLiteral(" acil ")),
                 QStringLiteral("Tamam\n----------------------\nSatıcı Notu:\n acil "));
    }

    void kolonlar_data()
    {
        QTest::addColumn<int>("tip");
        QTest::addColumn<int>("acilis");
        QTest::addColumn<QList<bool>>("beklenen");   // ilkFiyat, fiyatDegistir, eldeki, siparisKolonlari, durumGizli
        const int sekme = int(BakiyeAcilisi::Sekme), ana = int(BakiyeAcilisi::AnaPencere),
                  tem = int(BakiyeAcilisi::Temsilci);
        QTest::newRow("tip 1 sekme") << 1 << sekme << QList<bool>{false, false, true, true, false};
        QTest::newRow("tip 2 sekme") << 2 << sekme << QList<bool>{true, true, true, true, false};
        // Unlike the same type in the tab, the main window hides the order columns.
        QTest::newRow("tip 2 ana pencere") << 2 << ana << QList<bool>{true, true, true, false, false};
        QTest::newRow("tip 1 temsilci") << 1 << tem << QList<bool>{false, false, true, true, false};
        QTest::newRow("tip 3 sekme") << 3 << sekme << QList<bool>{false, false, false, false, true};
        QTest::newRow("tip 4 ana pencere") << 4 << ana << QList<bool>{false, false, false, false, false};
    }
    void kolonlar()
    {
        QFETCH(int, tip);
        QFETCH(int, acilis);
        QFETCH(QList<bool>, beklenen);
        // The data column holds the opener as an int, so it is cast back to the enum here.
        const hesap::BakiyeKolonlari k = hesap::bakiyeKolonlari(tip, BakiyeAcilisi(acilis));
        QCOMPARE((QList<bool>{k.ilkFiyat, k.fiyatDegistir, k.eldeki, k.siparisKolonlari, k.durumGizli}), beklenen);
    }

    // The embedded form: loaded on show with the server's rows and totals,
    // gone on leaving the tab, a fresh one on return; a dealer user of
    // type 3 has no "Durum" and no price change.
    void gomuluSekme()
    {
        auto *sayfa = new QWidget;
        o.w->sekmeler->addTab(sayfa, QStringLiteral("Bakiyeler"));
        // The tab object builds its form when its page becomes current and drops it when another
        // page does.
        auto *sekme = new hesap::TBakiyeSekmesi(*o.w, sayfa);
        o.w->sekmeler->setCurrentWidget(sayfa);
        // A QPointer becomes null when the form is deleted, which is how leaving the tab is
        // checked below.
        QPointer<Tbakiyesiparisler> ilk = sekme->benimbakiyesiparisler();
        QVERIFY(ilk);
        QVERIFY(ilk->isVisible());
        QVERIFY(!ilk->alt->Button1->isVisible());
        const kw::Tablo t = sunucuBakiyeleri(bayi3);
        QCOMPARE(ilk->bakiyesepet->RecordCount(), t.satirSayisi());
        QCOMPARE(toplamlar(ilk->alt), beklenen(t));
        QVERIFY(!ilk->cxGrid2->KolonGorunurMu(ilk->cxGrid2->KolonNo(QStringLiteral("DURUM"))));
        // Passes if DURUM is either absent from the column chooser or hidden.
        QVERIFY(!ilk->cxGrid2->Kolon(ilk->cxGrid2->KolonNo(QStringLiteral("DURUM"))).secicide ||
                !ilk->cxGrid2->KolonGorunurMu(ilk->cxGrid2->KolonNo(QStringLiteral("DURUM"))));
        QVERIFY(!ilk->F1->isVisible());
        // The VERILISTARIHI footer shows the row count.
        QCOMPARE(ilk->cxGrid2->AltBilgiMetni(QStringLiteral("VERILISTARIHI")), QString::number(t.satirSayisi()));
        // The footer follows the focused line's order.
        QVERIFY(ilk->cxGrid2->OdakVar());
        QVERIFY(!ilk->alt->_sipdurun->text().isEmpty());

        o.w->sekmeler->setCurrentWidget(o.w->stokSekme);
        QVERIFY(!ilk);
        QVERIFY(!sekme->benimbakiyesiparisler());
        // Coming back builds a new form that loads the server's rows again.
        o.w->sekmeler->setCurrentWidget(sayfa);
        QVERIFY(sekme->benimbakiyesiparisler());
        QCOMPARE(sekme->benimbakiyesiparisler()->bakiyesepet->RecordCount(), t.satirSayisi());
    }

    // Deleting asks with "Hayır" focused: the default keeps the balance;
    // "Evet" cancels it on the server and the list is read again.
    void sil()
    {
        // The recorder stores every message; with no queued answer the question takes its focused
        // button, so this first click tests the default.
        MesajKaydi m;
        auto f = form();
        const int n = f->bakiyesepet->RecordCount();
        // The last line's STOKHAR_NO is kept to prove it left the server.
        const int satir = f->bakiyesepet->deger(n - 1, f->bakiyesepet->alanNo(QStringLiteral("STOKHAR_NO"))).toInt();
        f->cxGrid2->SatiraGit(n - 1);
        f->B1Click();
        QCOMPARE(m.mesajlar.size(), 1);
        QCOMPARE(m.mesajlar[0].metin, QStringLiteral("Sipariş Bakiyesini Silmek İstiyor musunuz ?"));
        QCOMPARE(m.mesajlar[0].varsayilan, kt::Dugme::Hayir);
        QCOMPARE(sunucuBakiyeleri(bayi3).satirSayisi(), n);

        // Queues "Evet" for the next question only.
        m.cevaplar << kt::mrYes;
        f->cxGrid2->SatiraGit(n - 1);
        f->B1Click();
        const kw::Tablo t = sunucuBakiyeleri(bayi3);
        QCOMPARE(t.satirSayisi(), n - 1);
        QVERIFY(!kolonDegerleri(t, QStringLiteral("STOKHAR_NO")).contains(satir));
        QCOMPARE(f->bakiyesepet->RecordCount(), n - 1);
        QCOMPARE(toplamlar(f->alt), beklenen(t));
        QCOMPARE(m.metinler(kt::MesajTipi::Hata), QStringList());
    }

    // Changing the quantity asks with "Evet" focused; the dialog's new
    // quantity reaches the server as the line's open rest.
    void miktarDegistir()
    {
        MesajKaydi m;
        auto f = form();
        f->cxGrid2->SatiraGit(0);
        const int satir = f->cxGrid2->OdakDegeri(QStringLiteral("STOKHAR_NO")).toInt();
        const QString barkod = f->cxGrid2->OdakDegeri(QStringLiteral("BARKOD")).toString();
        bool acildi = false;
        // The handler is set up before B2Click, which opens the modal dialog; the flag proves it
        // actually ran.
        diyalogda<hesap::Tbakiyedegistir>([&](hesap::Tbakiyedegistir *d) {
            acildi = true;
            QCOMPARE(d->barkod->text(), barkod);
            QCOMPARE(d->adet->value(), 1);
            // The spin box or the line edit inside it may hold the focus, so any of these counts.
            QVERIFY(d->adet->hasFocus() || d->focusWidget() == d->adet || d->focusWidget() == d->adet->findChild<QLineEdit *>());
            d->adet->setValue(7);
            QTest::keyClick(d->adet, Qt::Key_Return);
        });
        f->B2Click();
        QVERIFY(acildi);
        // With no queued answer the recorder takes the focused "Evet", so the change goes through.
        QCOMPARE(m.mesajlar.first().varsayilan, kt::Dugme::Evet);
        QCOMPARE(m.metinler(kt::MesajTipi::Bilgi), QStringList{QStringLiteral("Bakiye Değiştirildi !")});
        const kw::Tablo t = sunucuBakiyeleri(bayi3);
        // The line is found by STOKHAR_NO because rows are matched across the server table and the
        // form, not by position.
        const int r = kolonDegerleri(t, QStringLiteral("STOKHAR_NO")).indexOf(satir);
        QVERIFY(r >= 0);
        QCOMPARE(t.hucre(r, "KALAN").toDouble(), 7.0);
        const int g = satirBul(*f->bakiyesepet, satir);
        QCOMPARE(f->bakiyesepet->deger(g, f->bakiyesepet->alanNo(QStringLiteral("KALAN"))).toDouble(), 7.0);
        QCOMPARE(toplamlar(f->alt), beklenen(t));

        // "Vazgeç" sends nothing.
        m.temizle();
        diyalogda<hesap::Tbakiyedegistir>([&](hesap::Tbakiyedegistir *d) {
            d->adet->setValue(3);
            d->Button2->click();
        });
        f->cxGrid2->SatiraGit(g);
        f->B2Click();
        // r is still the server row of the line changed above; its rest stays 7.
        QCOMPARE(sunucuBakiyeleri(bayi3).hucre(r, "KALAN").toDouble(), 7.0);
        QCOMPARE(m.metinler(kt::MesajTipi::Bilgi), QStringList());
    }

    // A representative of type 2 changes price and rate; the list shows the
    // first price and the server keeps both new values.
    void fiyatDegistir()
    {
        // Logs in as a type 2 representative acting for the dealer; the next test's init logs the
        // dealer in again.
        QVERIFY(o.kur(srv, QStringLiteral("DEMO-TEMSILCI2"), bayi3));
        MesajKaydi m;
        auto f = form();
        // These visibility checks match the "tip 2 ana pencere" row of kolonlar.
        QVERIFY(f->F1->isVisible());
        QVERIFY(f->cxGrid2->KolonGorunurMu(f->cxGrid2->KolonNo(QStringLiteral("ILKFIYAT"))));
        QVERIFY(f->cxGrid2->KolonGorunurMu(f->cxGrid2->KolonNo(QStringLiteral("ELDEKI"))));
        QVERIFY(!f->cxGrid2->KolonGorunurMu(f->cxGrid2->KolonNo(QStringLiteral("ALINANSIPARIS"))));
        f->cxGrid2->SatiraGit(0);
        const int satir = f->cxGrid2->OdakDegeri(QStringLiteral("STOKHAR_NO")).toInt();
        const double miktar = f->cxGrid2->OdakDegeri(QStringLiteral("MIKTAR")).toDouble();
        diyalogda<hesap::Tfiyatdegistir>([&](hesap::Tfiyatdegistir *d) {
            d->_fiyat->setValue(100);
            d->_iskonto->setValue(10);
            QTest::keyClick(d->_iskonto, Qt::Key_End);
            // 100 less 10 % gives a net of 90 in the dialog's own format.
            QCOMPARE(d->LBLNET->text(), kt::sayiBicimle(90, u"#,###,##00.00"));
            d->accept();
        });
        f->F1Click();
        QCOMPARE(m.metinler(kt::MesajTipi::Bilgi), QStringList{QStringLiteral("Fiyat Değiştirildi !")});
        const kw::Tablo t = sunucuBakiyeleri(bayi3);
        const int r = kolonDegerleri(t, QStringLiteral("STOKHAR_NO")).indexOf(satir);
        QCOMPARE(t.hucre(r, "BIRIMFIYAT").toDouble(), 100.0);
        QCOMPARE(t.hucre(r, "INDIRIMORANI1").toDouble(), 10.0);
        // Changing the price must leave the quantity as it was.
        QCOMPARE(t.hucre(r, "MIKTAR").toDouble(), miktar);
        QCOMPARE(toplamlar(f->alt), beklenen(t));
    }

    // Server gone: the connection message, the list keeps its rows; the
    // form stays usable.
    void sunucuYok()
    {
        MesajKaydi m;
        auto f = form();
        const int n = f->bakiyesepet->RecordCount();
        const QStringList once = toplamlar(f->alt);
        // Points the connection at port 1, where nothing listens.
        o.sunucuyuKapat();
        // The reload fails and reports one connection error, yet the rows and totals shown before
        // remain.
        QVERIFY(!f->BakiyeAlalim());
        QCOMPARE(m.metinler(kt::MesajTipi::Hata), QStringList{BaglantiHatasiMetni()});
        QCOMPARE(f->bakiyesepet->RecordCount(), n);
        QCOMPARE(toplamlar(f->alt), once);
    }
};

// QTEST_MAIN creates the application and runs the slots: initTestCase once, then init before each
// test.
QTEST_MAIN(TstBakiyeler)
#include "tst_bakiyeler.moc"
