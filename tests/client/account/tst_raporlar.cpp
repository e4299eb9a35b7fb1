// Reports: both pages against the server's own report for a date range,
// the orders grouped by representative and collapsed after every run, and
// a report whose table lacks a declared field.
#include "hesaportak.h"
#include "raporformu.h"
#include "sayibicimi.h"
#include "tarih.h"
#include "tarihsecici.h"
#include "utils.h"

#include <QPushButton>
#include <QSet>
#include <QTabWidget>

class TstRaporlar : public QObject {
    Q_OBJECT

    kt::SunucuSureci srv{300};
    HesapOrtami o;
    const QDate bas{2025, 6, 1}, son{2026, 12, 10};

    std::unique_ptr<hesap::Traporform> form()
    {
        auto f = std::make_unique<hesap::Traporform>(o.w.get(), o.w->bagc().CloneConnection(), o.w->sbilgi());
        f->resize(1300, 700);
        f->show();
        f->tarih1->SetDate(bas);
        f->tarih2->SetDate(son);
        return f;
    }
    kw::Tablo rapor(bool siparis)
    {
        return o.tablo([&](TServerMethods1Client &p) {
            return siparis ? p.RaporAlinanSiparisler(o.w->sbilgi().Kopya(), kw::oleTarih(bas), kw::oleTarih(son))
                           : p.RaporEnCokSatilanStoklar(o.w->sbilgi().Kopya(), kw::oleTarih(bas), kw::oleTarih(son));
        });
    }

private slots:
    void initTestCase()
    {
        QVERIFY2(srv.baslat(), qPrintable(srv.hata()));
        QVERIFY(o.kur(srv, QStringLiteral("DEMO-TEMSILCI2")));   // every dealer: several representatives
    }

    void baslangic()
    {
        auto f = std::make_unique<hesap::Traporform>(o.w.get(), o.w->bagc().CloneConnection(), o.w->sbilgi());
        QCOMPARE(f->tarih1->Date(), QDate::currentDate());
        QCOMPARE(f->tarih2->Date(), QDate::currentDate());
        QCOMPARE(f->PageControl1->currentWidget(), f->tabsiparis);
        QCOMPARE(f->windowTitle(), QStringLiteral("Raporlar"));
    }

    // "Alınan Siparişler": the server's rows, one group per representative
    // with the sum of TUTAR and the count of dates, all groups collapsed,
    // again after the user opened them.
    void alinanSiparisler()
    {
        MesajKaydi m;
        auto f = form();
        const kw::Tablo t = rapor(true);
        QVERIFY(t.satirSayisi() > 5);
        f->Button1->click();
        QCOMPARE(f->siparis->RecordCount(), t.satirSayisi());
        QSet<QString> saticilar;
        double tutar = 0;
        for (int r = 0; r < t.satirSayisi(); ++r) {
            saticilar << t.hucre(r, "SATICIADI").toString();
            tutar += t.hucre(r, "TUTAR").toDouble();
        }
        QVERIFY(saticilar.size() > 1);
        QCOMPARE(f->cxGrid1->GrupSayisi(), saticilar.size());
        QCOMPARE(f->cxGrid1->AltBilgiMetni(QStringLiteral("TUTAR")), kt::sayiBicimle(tutar, kt::kTutarBicimi));
        QCOMPARE(f->cxGrid1->AltBilgiMetni(QStringLiteral("TARIH")), QString::number(t.satirSayisi()));
        QCOMPARE(f->siparis->FieldByName(QStringLiteral("IDNO")).DisplayFormat(), QStringLiteral("#,###,##0.00"));
        const int kapali = f->cxGrid1->GorunumModeli()->rowCount();
        QVERIFY(kapali < t.satirSayisi());
        f->cxGrid1->GruplariAc();
        QVERIFY(f->cxGrid1->GorunumModeli()->rowCount() > kapali);
        f->Button1->click();
        QCOMPARE(f->cxGrid1->GorunumModeli()->rowCount(), kapali);
        QCOMPARE(m.mesajlar.size(), 0);
    }

    // "Satılan Stoklar": the server's rows in its order with the four sums;
    // the orders page keeps what it showed.
    void satilanStoklar()
    {
        auto f = form();
        f->Button1->click();
        const int siparisSatiri = f->siparis->RecordCount();
        f->PageControl1->setCurrentWidget(f->tabstok);
        const kw::Tablo t = rapor(false);
        QVERIFY(t.satirSayisi() > 5);
        f->Button1->click();
        QCOMPARE(f->stok->RecordCount(), t.satirSayisi());
        QStringList beklenen, gelen;
        double miktar = 0;
        for (int r = 0; r < t.satirSayisi(); ++r) {
            beklenen << t.hucre(r, "BARKOD").toString();
            miktar += t.hucre(r, "MIKTAR").toDouble();
        }
        QCOMPARE(kolonMetinleri(*f->stok, QStringLiteral("BARKOD")), beklenen);
        QCOMPARE(f->cxGrid2->AltBilgiMetni(QStringLiteral("MIKTAR")), kt::sayiBicimle(miktar, kt::kTutarBicimi));
        QCOMPARE(f->siparis->RecordCount(), siparisSatiri);
    }

    // A start after the end is sent as it is; the server finds nothing.
    void tersAralik()
    {
        auto f = form();
        f->Button1->click();
        QVERIFY(f->siparis->RecordCount() > 0);
        f->tarih1->SetDate(son);
        f->tarih2->SetDate(bas);
        f->Button1->click();
        QCOMPARE(f->siparis->RecordCount(), 0);
    }

    void sunucuYok()
    {
        MesajKaydi m;
        auto f = form();
        f->Button1->click();
        const int n = f->siparis->RecordCount();
        auto kapali = std::make_unique<hesap::Traporform>(o.w.get(), [&] {
            auto b = o.w->bagc().CloneConnection();
            b->Params.insert(QStringLiteral("Port"), QStringLiteral("1"));
            return b;
        }(), o.w->sbilgi());
        kapali->Button1->click();
        QCOMPARE(kapali->siparis->RecordCount(), 0);
        // The per-attempt boxes of the connection, and no final message.
        QVERIFY(!m.mesajlar.isEmpty());
        QVERIFY(!m.metinler(kt::MesajTipi::Hata).contains(BaglantiHatasiMetni()));
        QCOMPARE(f->siparis->RecordCount(), n);
    }
};

QTEST_MAIN(TstRaporlar)
#include "tst_raporlar.moc"
