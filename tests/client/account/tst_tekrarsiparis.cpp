// Reorder ("Tekrar Sipariş"): an earlier order's lines resolved to their own
// items at today's prices, and a demo order reordered against a real server
// after the store changed under it (a price raised, an item out of stock, an
// item whose codes were withdrawn), from the list's menu and from the
// order detail.
#include "ayrinti_siparisu.h"
#include "hesaportak.h"
#include "hizlisiparis.h"
#include "oncekisiparisler.h"
#include "sepetsayfasi.h"
#include "siparisaltpaneli.h"
#include "sunucusureci.h"
#include "testdeposu.h"

#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlQuery>

using hesap::TOncekiSiparisler;

class TstTekrarSiparis : public QObject {
    Q_OBJECT

    kt::SunucuSureci srv{300};

    static QStringList kolon(const kt::Izgara *g, const QString &baslik)
    {
        QStringList l;
        const int k = g->BaslikKolonNo(baslik);
        for (int r = 0; r < g->GorunenSatirSayisi(); ++r)
            l << g->GorunumModeli()->index(r, k).data().toString();
        return l;
    }

private slots:
    void initTestCase() { QVERIFY2(srv.baslat(), qPrintable(srv.hata())); }

    // Each order line keeps only its own item among the items its code
    // matches; none of them means the item is no longer sold.
    void kendiStogu()
    {
        kw::Tablo cevap;
        cevap.kolonEkle(QStringLiteral("SATIR"), kw::KolonTipi::Int32);
        cevap.kolonEkle(QStringLiteral("STOK_STOKNO"), kw::KolonTipi::Int32);
        cevap.satirEkle({0, 7});
        cevap.satirEkle({0, 9});
        cevap.satirEkle({1, 7});
        cevap.satirEkle({2, 4});
        QVector<sepet::HizliSatir> l(4);
        l[0].kod = l[1].kod = l[2].kod = QStringLiteral("X");
        l[0].stokno = 9;    // several items carry the code: the line's own is kept
        l[1].stokno = 5;    // the code now leads to another item only
        l[2].stokno = 0;    // a typed line keeps what it matched
        l[3].stokno = 3;    // no code left (withdrawn)
        const QVector<sepet::CozulmusSatir> c = sepet::cozumuEsle(l, cevap);
        QCOMPARE(c[0].adaylar, QVector<int>{1});
        QVERIFY(c[1].adaylar.isEmpty());
        QCOMPARE(c[2].adaylar, QVector<int>{3});
        QVERIFY(c[3].adaylar.isEmpty());
    }

    void fiyatFarki_data()
    {
        QTest::addColumn<double>("siparis");
        QTest::addColumn<double>("bugun");
        QTest::addColumn<QString>("beklenen");
        QTest::newRow("same") << 12.5 << 12.5 << QString();
        QTest::newRow("below a kuruş") << 12.5 << 12.504 << QString();
        QTest::newRow("raised") << 80.0 << 100.0 << QStringLiteral("+%25,0");
        QTest::newRow("lowered") << 100.0 << 97.0 << QStringLiteral("-%3,0");
        QTest::newRow("was free") << 0.0 << 5.0 << QStringLiteral("Yeni fiyat");
    }
    void fiyatFarki()
    {
        QFETCH(double, siparis);
        QFETCH(double, bugun);
        QFETCH(QString, beklenen);
        const QLocale onceki;
        QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
        const QString fark = sepet::fiyatFarki(siparis, bugun);
        QLocale::setDefault(onceki);
        QCOMPARE(fark, beklenen);
    }

    // A demo order of three items or more; since it was placed the first
    // item's price went up, the second ran out of stock and the third's
    // codes were withdrawn. Reordering shows all three before anything is
    // added, adds the first two at today's dealer prices, never twice, and
    // the basket counter follows. The detail's button opens the same check.
    void demoSiparisi()
    {
        HesapOrtami o;
        QVERIFY(o.kur(srv));
        o.cagir([&](TServerMethods1Client &p) { p.SepetHepsiniSil(o.w->sbilgi().Kopya()); });
        auto *sepetSayfasi = new sepet::TSepetSayfasi(*o.w, o.w->sepetSekme, o.w->uyari);
        auto *sayfa = new QWidget;
        o.w->sekmeler->addTab(sayfa, QStringLiteral("Önceki Siparişler"));
        auto *onceki = new TOncekiSiparisler(*o.w, sayfa);
        QVERIFY(!onceki->TekrarSiparis1->isVisible());
        onceki->SepetBagla(sepetSayfasi);
        QVERIFY(onceki->TekrarSiparis1->isVisible());

        // The newest demo order of three different items or more.
        const kw::Tablo liste = o.tablo([&](TServerMethods1Client &p) { return p.OncekiSiparisler(o.w->sbilgi().CARINO()); });
        int idno = 0;
        kw::Tablo satirlar;
        QVector<int> stoklar;
        for (int r = 0; r < liste.satirSayisi() && !idno; ++r) {
            const int no = liste.hucre(r, QStringLiteral("IDNO")).toInt();
            const kw::Tablo s = o.tablo([&](TServerMethods1Client &p) { return p.SiparisAyrintisi2(o.w->sbilgi().CARINO(), no); });
            QVector<int> l;
            for (int j = 0; j < s.satirSayisi(); ++j) {
                const int st = s.hucre(j, QStringLiteral("STOKNO")).toInt();
                if (s.hucre(j, QStringLiteral("MIKTAR")).toDouble() > 0 && !l.contains(st))
                    l << st;
            }
            if (l.size() >= 3 && l.size() == s.satirSayisi()) {
                idno = no;
                satirlar = s;
                stoklar = l;
            }
        }
        QVERIFY2(idno, "no demo order of three different items");
        const int fiyatli = stoklar[0], stoksuz = stoklar[1], satilmayan = stoklar[2];
        {
            kt::DepoBaglantisi b(srv.dbYolu());
            QSqlQuery q(b.db());
            QVERIFY(q.exec(QStringLiteral("UPDATE stok SET listefiyat1 = listefiyat1 * 1.25 + 1, listefiyat2 = listefiyat2 * 1.25 + 1, "
                                          "kampfiyat = kampfiyat * 1.25 + 1 WHERE id = %1").arg(fiyatli)));
            QVERIFY(q.exec(QStringLiteral("UPDATE stok SET kalan = 0, durum1 = 0 WHERE id = %1").arg(stoksuz)));
            QVERIFY(q.exec(QStringLiteral("UPDATE stok SET barkod = '', oem1 = '', oem2 = '', oem3 = '', oem4 = '', oemno = '', "
                                          "finishkod = '', ureticikodu = '', dpkod = '', pkod = '', barkodno = '' WHERE id = %1")
                               .arg(satilmayan)));
        }
        // Today's prices of the order's items for this dealer, as the catalogue gives them.
        const auto satirOf = [&](int stokno) {
            for (int j = 0; j < satirlar.satirSayisi(); ++j)
                if (satirlar.hucre(j, QStringLiteral("STOKNO")).toInt() == stokno)
                    return j;
            return -1;
        };
        QStringList kodlar;
        for (int j = 0; j < satirlar.satirSayisi(); ++j)
            kodlar << satirlar.hucre(j, QStringLiteral("BARKOD")).toString();
        kw::Tablo bugun;
        o.cagir([&](TServerMethods1Client &p) { bugun = p.StokKodlariCoz(kodlar.join(u'\n'), o.w->sbilgi().Kopya()); });
        const auto bugunku = [&](int stokno) {
            for (int r = 0; r < bugun.satirSayisi(); ++r)
                if (bugun.hucre(r, QStringLiteral("STOK_STOKNO")).toInt() == stokno)
                    return r;
            return -1;
        };
        QVERIFY(bugunku(fiyatli) >= 0 && bugunku(stoksuz) >= 0);
        QCOMPARE(bugunku(satilmayan), -1);
        const double eskiNet = satirlar.hucre(satirOf(fiyatli), QStringLiteral("NETBIRIMFIYAT")).toDouble();
        const double yeniNet = bugun.hucre(bugunku(fiyatli), QStringLiteral("NETFIYAT")).toDouble();
        QVERIFY(yeniNet > eskiNet);
        QCOMPARE(bugun.hucre(bugunku(stoksuz), QStringLiteral("DURUM")).toInt(), 0);
        int stoktaYok = 0;   // the demo order may hold other items out of stock
        for (int st : stoklar)
            if (st != satilmayan)
                stoktaYok += bugun.hucre(bugunku(st), QStringLiteral("DURUM")).toInt() == 0 ? 1 : 0;

        QSignalSpy yuklendi(onceki, &TOncekiSiparisler::yuklendi);
        o.w->sekmeler->setCurrentWidget(sayfa);
        QVERIFY(yuklendi.wait(30000));
        onceki->cxGrid3->SatiraGit(int(kolonDegerleri(liste, QStringLiteral("IDNO")).indexOf(idno)));

        const int hazirSayisi = int(satirlar.satirSayisi()) - 1;
        bool acildi = false;
        diyalogda<sepet::THizliSiparis>([&](sepet::THizliSiparis *d) {
            acildi = true;
            QCOMPARE(d->windowTitle(), QStringLiteral("Tekrar Sipariş - %1").arg(idno));
            QVERIFY(!d->satirlar->isVisible());
            QCOMPARE(d->ust->text(), sepet::tekrarOzetMetni(idno, {1, stoktaYok, 1}));
            QCOMPARE(d->izgara->GorunenSatirSayisi(), hazirSayisi);
            const QStringList kodlarHazir = kolon(d->izgara, QStringLiteral("Kod"));
            const int f = int(kodlarHazir.indexOf(bugun.hucre(bugunku(fiyatli), QStringLiteral("BARKOD")).toString()));
            QVERIFY(f >= 0);
            QCOMPARE(kolon(d->izgara, QStringLiteral("Fiyat Farkı"))[f], sepet::fiyatFarki(eskiNet, yeniNet));
            QVERIFY(!kolon(d->izgara, QStringLiteral("Fiyat Farkı"))[f].isEmpty());
            QCOMPARE(d->hataIzgara->GorunenSatirSayisi(), 1);
            QCOMPARE(kolon(d->hataIzgara, QStringLiteral("Neden")), QStringList{QStringLiteral("Artık satılmıyor")});
            QCOMPARE(kolon(d->hataIzgara, QStringLiteral("Satır")),
                     QStringList{QString::number(satirOf(satilmayan) + 1)});

            QCOMPARE(d->SepeteEkle(), hazirSayisi);
            QCOMPARE(d->durum->text(), QStringLiteral("%1 satır sepete eklendi").arg(hazirSayisi));
            QCOMPARE(d->SepeteEkle(), 0);   // nothing twice
            QTest::keyClick(d, Qt::Key_Return, Qt::ControlModifier);
            QCOMPARE(d->hataIzgara->GorunenSatirSayisi(), 1);   // still listed apart
        });
        MesajKaydi mesajlar;
        onceki->TekrarSiparis1->trigger();
        QVERIFY(acildi);
        QCOMPARE(mesajlar.metinler(kt::MesajTipi::Uyari),
                 QStringList(2, QStringLiteral("Sepete eklenecek satır yok")));

        const kw::Tablo s = o.w->sunucuSepeti();
        QCOMPARE(s.satirSayisi(), hazirSayisi);
        for (int r = 0; r < s.satirSayisi(); ++r) {
            const int st = s.hucre(r, QStringLiteral("STOKNO")).toInt();
            QVERIFY(st != satilmayan);
            const int b = bugunku(st);
            QVERIFY(b >= 0);
            QCOMPARE(s.hucre(r, QStringLiteral("BIRIMFIYAT")).toDouble(), bugun.hucre(b, QStringLiteral("FIYAT")).toDouble());
            QCOMPARE(s.hucre(r, QStringLiteral("INDIRIMORANI1")).toDouble(), bugun.hucre(b, QStringLiteral("IND1")).toDouble());
            QCOMPARE(s.hucre(r, QStringLiteral("MIKTAR")).toDouble(),
                     satirlar.hucre(satirOf(st), QStringLiteral("MIKTAR")).toDouble());
        }
        QCOMPARE(o.w->baslik(o.w->sepetSekme), QStringLiteral("%1=Sepet").arg(hazirSayisi));

        // The detail's button: the same check over the lines the detail shows.
        bool ayrintida = false, tekrarda = false;
        diyalogda<hesap::Tayrinti_siparis>([&](hesap::Tayrinti_siparis *f) {
            ayrintida = true;
            QVERIFY(f->alt->Button3->isVisible());
            diyalogda<sepet::THizliSiparis>([&](sepet::THizliSiparis *d) {
                tekrarda = true;
                QCOMPARE(d->parentWidget(), f);
                QCOMPARE(d->izgara->GorunenSatirSayisi(), hazirSayisi);
                QCOMPARE(kolon(d->hataIzgara, QStringLiteral("Neden")), QStringList{QStringLiteral("Artık satılmıyor")});
            });
            f->alt->Button3->click();
        });
        onceki->S1->trigger();
        QVERIFY(ayrintida);
        QVERIFY(tekrarda);
        QCOMPARE(o.w->sunucuSepeti().satirSayisi(), hazirSayisi);
    }
};

QTEST_MAIN(TstTekrarSiparis)
#include "tst_tekrarsiparis.moc"
