// The money totals of an order's lines (order detail) and of the open
// balances: every running sum rounded to two decimals after each line, the
// VAT taken from the lines' own tax amounts (the catalogue has items at 1, 10
// and 20 % VAT), and the grand total's own format with two integer digits.
#pragma once

#include "sepettoplam.h"

#include <QLocale>
#include <QString>
#include <QVector>

namespace kt {
class VeriSeti;
}

namespace hesap {

using SiparisToplamlari = sepet::SepetToplamlari;

struct SiparisSatiri {
    double tutar = 0;         // TUTAR
    double indirimTutar = 0;  // INDIRIMTUTAR
    double vergiTutari = 0;   // VERGITUTARI
};

// Toplam, İndirim Toplam and Vergi are step-wise rounded sums; Ara Toplam is
// Toplam − İndirim, Genel Toplam Ara + Vergi, each rounded once more.
SiparisToplamlari SiparisToplamHesapla(const QVector<SiparisSatiri> &satirlar);
// The same over every row of a dataset with TUTAR, INDIRIMTUTAR and
// VERGITUTARI (a missing field counts 0); zeros when it is closed.
SiparisToplamlari SiparisToplamHesapla(const kt::VeriSeti &satirlar);

// "#,###,##0.00" for the four totals, "#,###,##00.00" for the grand total
// (7.5 shows as 07.50).
QString toplamMetni(double deger, const QLocale &yerel = QLocale());
QString genelToplamMetni(double deger, const QLocale &yerel = QLocale());

}  // namespace hesap
