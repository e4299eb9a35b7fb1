// The grid of order lines that the order detail and the open balances show:
// one column table with width weights, and the grid's look.
#pragma once

#include "izgarakolon.h"

#include <QVector>

namespace hesap {

enum class SatirListesi { SiparisAyrintisi, Bakiyeler };

// Shown by default: order date … "Kalan Bakiye" (weights add up to 22), and
// "Durum" in the balances (23). The balances' user-type columns ILKFIYAT,
// ELDEKI, ALINANSIPARIS, VERILENSIPARIS are hidden and not offered; their
// opener shows them. Footer: the count of order dates, the sums of MIKTAR
// and KALAN.
QVector<kt::IzgaraKolonu> siparisSatirKolonlari(SatirListesi liste);

// Read-only, rows and header 40 high, single cells take the focus.
kt::IzgaraStili siparisSatirStili();

}  // namespace hesap
