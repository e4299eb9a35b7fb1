// Order and balance totals; see siparistoplam.h.
#include "siparistoplam.h"

#include "sayibicimi.h"
#include "veriseti.h"

namespace hesap {

// Each order line becomes a basket line with a count of 1. The basket's totalling, with its
// step-wise rounding, then applies unchanged, so orders and the basket round in the same way.
SiparisToplamlari SiparisToplamHesapla(const QVector<SiparisSatiri> &satirlar)
{
    // The basket's rule over lines that all count.
    QVector<sepet::SepetSatiri> s;
    s.reserve(satirlar.size());
    for (const SiparisSatiri &x : satirlar)
        s.push_back({1, x.tutar, x.indirimTutar, x.vergiTutari});
    return sepet::ToplamHesapla(s);
}

SiparisToplamlari SiparisToplamHesapla(const kt::VeriSeti &ds)
{
    // A closed dataset gives a default-built totals value without reading any row.
    if (!ds.Active())
        return {};
    const int tutar = ds.alanNo(QStringLiteral("TUTAR"));
    const int indirim = ds.alanNo(QStringLiteral("INDIRIMTUTAR"));
    const int vergi = ds.alanNo(QStringLiteral("VERGITUTARI"));
    // A field index below 0 means the dataset lacks that column, and it counts as 0.0 on every
    // row. Example: without INDIRIMTUTAR, the discount total is 0 and the subtotal equals Toplam.
    const auto sayi = [&](int satir, int alan) { return alan >= 0 ? ds.deger(satir, alan).toDouble() : 0.0; };
    QVector<SiparisSatiri> satirlar;
    satirlar.reserve(ds.satirSayisi());
    for (int r = 0; r < ds.satirSayisi(); ++r)
        satirlar.push_back({sayi(r, tutar), sayi(r, indirim), sayi(r, vergi)});
    return SiparisToplamHesapla(satirlar);
}

QString toplamMetni(double deger, const QLocale &yerel) { return sepet::toplamMetni(deger, yerel); }

QString genelToplamMetni(double deger, const QLocale &yerel)
{
    // The grand total's pattern asks for two integer digits, so 7.5 shows as 07.50, whereas the
    // other totals use the basket's formatter.
    return kt::sayiBicimle(deger, u"#,###,##00.00", yerel);
}

}  // namespace hesap
