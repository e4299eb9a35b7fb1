// What the account tests share: a window logged in as a demo user of a real
// server, raw calls on a connection of their own, and the message recorder.
#pragma once

#include "../catalogue/testpencere.h"
#include "izgara.h"
#include "veriseti.h"

#include <QSignalSpy>
#include <QTableView>
#include <QtTest>

struct HesapOrtami {
    std::unique_ptr<TestPencere> w;

    // The window of the demo user whose workstation is `idsi`, acting for
    // `carino` when given (representatives choose a dealer at login).
    bool kur(const kt::SunucuSureci &srv, const QString &idsi = QStringLiteral("DEMO-BAYI3"), int carino = 0)
    {
        w = std::make_unique<TestPencere>();
        if (!w->oturumAc(srv, idsi))
            return false;
        if (carino)
            w->sbilgi().setCARINO(carino);
        w->show();
        return true;
    }
    void cagir(const std::function<void(TServerMethods1Client &)> &f) { w->cagir(f); }
    template <class F>
    kw::Tablo tablo(F f)
    {
        kw::Tablo t;
        cagir([&](TServerMethods1Client &p) {
            if (const kw::Tablo *x = f(p))
                t = *x;
        });
        return t;
    }
    // Sends one order of the stock rows `stoklar` (rows of a stock search,
    // `miktar` each) through the basket; gives its IDNO, 0 on failure.
    int siparisVer(const QVector<QVector<QVariant>> &stoklar, const kw::Tablo &arama, double miktar = 3)
    {
        int idno = 0;
        cagir([&](TServerMethods1Client &p) {
            const TSonucBilgisi &s = w->sbilgi();
            p.SepetHepsiniSil(s.Kopya());
            const auto h = [&](const QVector<QVariant> &satir, const char *alan) { return satir.value(arama.kolonNo(QLatin1String(alan))); };
            for (const QVector<QVariant> &st : stoklar)
                p.SepetEkle2(s.Kopya(), s.CARINO(), h(st, "STOK_STOKNO").toInt(), h(st, "BARKOD").toString(),
                             h(st, "ADI").toString(), miktar, h(st, "KDV").toDouble(), h(st, "FIYAT").toDouble(),
                             h(st, "IND1").toDouble(), s.Sirano(), 0, h(st, "IND2").toDouble(), h(st, "IND3").toDouble(),
                             h(st, "IND4").toDouble());
            const kw::Tablo sepet = p.SepetVer2(s.CARINO());
            for (int r = 0; r < sepet.satirSayisi(); ++r)
                p.SepetSecimGuncelle(sepet.hucre(r, QStringLiteral("SIRANO")).toInt(), 1);
            const int teslim = p.TeslimVer()->satirlar.value(0).value(0).toInt();
            const int kargo = p.KargoVer()->satirlar.value(0).value(0).toInt();
            const kw::Tablo *firmalar = p.KargolarVer(kargo);
            const int firma = firmalar->hucre(0, QStringLiteral("SIRANO")).toInt();
            if (!p.SiparisKaydet(s.Kopya(), s.CARINO(), teslim, kargo, QStringLiteral("test"), s.Sirano(), firma))
                return;
            const kw::Tablo *o = p.OncekiSiparisler(s.CARINO());
            for (int r = 0; r < o->satirSayisi(); ++r)
                idno = std::max(idno, o->hucre(r, QStringLiteral("IDNO")).toInt());
        });
        return idno;
    }
    // Rows of a stock search whose VAT rate `kdv` is or is not 20 %.
    QVector<QVector<QVariant>> stokBul(bool yirmi, int adet, kw::Tablo *arama)
    {
        QVector<QVector<QVariant>> bulunan;
        for (const char *kelime : {"FİLTRE", "FREN", "YAĞ", "BUJİ", "AMORTİSÖR", "RULMAN", "KAYIŞ", "LAMBA", "CONTA",
                                   "SİLECEK", "POMPA", "DİSK", "BALATA", "MOTOR", "KOLU"}) {
            cagir([&](TServerMethods1Client &p) { *arama = p.StokAraGetirTarvel(QString::fromUtf8(kelime), w->sbilgi().Kopya()); });
            bulunan.clear();
            const int kdv = arama->kolonNo(QStringLiteral("KDV"));
            for (const QVector<QVariant> &st : arama->satirlar)
                if ((st.value(kdv).toDouble() == 20) == yirmi && bulunan.size() < adet)
                    bulunan << st;
            if (bulunan.size() == adet)
                return bulunan;
        }
        return {};
    }
    // The connection pointed at a port where nothing listens.
    void sunucuyuKapat() { w->portAyarla(1); }
};

// The display texts of one column of a dataset, in row order.
inline QStringList kolonMetinleri(const kt::VeriSeti &ds, const QString &alan)
{
    QStringList l;
    const int a = ds.alanNo(alan);
    for (int r = 0; r < ds.satirSayisi(); ++r)
        l << ds.deger(r, a).toString();
    return l;
}

inline QVariantList kolonDegerleri(const kw::Tablo &t, const QString &alan)
{
    QVariantList l;
    for (int r = 0; r < t.satirSayisi(); ++r)
        l << t.hucre(r, alan);
    return l;
}
