// Weighted column fitting; see kolonsigdirma.h.
#include "kolonsigdirma.h"

#include <QFontMetrics>
#include <algorithm>

namespace kt {

// Thirty pixels are held back from the grid width before sharing; for example a grid of 430 with
// weights summing to 8 gives (430 − 30) / 8 = 50 pixels per unit of weight.
int agirlikBirimi(int izgaraGenisligi, int agirlikToplami)
{
    if (agirlikToplami <= 0 || izgaraGenisligi <= 30)
        return 0;
    return (izgaraGenisligi - 30) / agirlikToplami;
}

QVector<int> agirlikliGenislikler(const QVector<int> &agirliklar, int izgaraGenisligi, int enAz,
                                  const QVector<int> &tabanlar)
{
    int toplam = 0;
    for (int a : agirliklar)
        toplam += std::max(0, a);
    const int birim = agirlikBirimi(izgaraGenisligi, toplam);
    if (birim <= 0)
        return {};
    const int n = int(agirliklar.size());
    // The floor list may be shorter than the weights or empty; a column without an entry gets a
    // floor of 0, which no width can fall below.
    const auto taban = [&](int j) { return j < tabanlar.size() ? tabanlar[j] : 0; };
    QVector<bool> sabit(n, false);
    int kalanBirim = birim;
    // Every round fixes at least one more column at its floor or ends.
    for (bool degisti = true; degisti;) {
        degisti = false;
        int sabitToplam = 0, serbestAgirlik = 0;
        for (int j = 0; j < n; ++j) {
            if (sabit[j])
                sabitToplam += taban(j);
            else
                serbestAgirlik += std::max(0, agirliklar[j]);
        }
        // The unit is worked out again from the width left after the fixed floors, over the free
        // columns' weights only. With weights 1, 1, 2 on a 430 grid and a floor of 150 on the
        // first column, the first round gives a unit of 100; column 0 (100 < 150) is fixed, and
        // the next round gives (400 − 150) / 3 = 83.
        kalanBirim = serbestAgirlik > 0 ? std::max(0, izgaraGenisligi - 30 - sabitToplam) / serbestAgirlik : 0;
        for (int j = 0; j < n; ++j)
            if (!sabit[j] && std::max(enAz, std::max(0, agirliklar[j]) * kalanBirim) < taban(j)) {
                sabit[j] = true;
                degisti = true;
            }
    }
    QVector<int> g;
    g.reserve(n);
    for (int j = 0; j < n; ++j)
        g.push_back(sabit[j] ? taban(j) : std::max(enAz, std::max(0, agirliklar[j]) * kalanBirim));
    return g;
}

QString sayiSigdir(const QString &metin, const QFontMetrics &fm, int genislik)
{
    if (fm.horizontalAdvance(metin) <= genislik)
        return metin;
    return fm.elidedText(metin, Qt::ElideRight, std::max(0, genislik));
}

}  // namespace kt
