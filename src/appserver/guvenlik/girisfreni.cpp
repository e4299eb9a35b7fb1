/*
 * Throttles logins by counting failures separately per workstation ID and per address, each
 * against its own threshold. Each failure sets a time until which bekletiliyor reports that key as
 * waiting. A successful login forgets both keys, and one mutex guards both tables.
 */
#include "girisfreni.h"

#include <algorithm>

namespace ks {

// Gives the wait in seconds: none below the threshold, then doubling from 1 and capped at
// kEnUzunBekleme. For example, esik 5 and hata 7 give 4 s. The shift stops at 16, so it cannot
// overflow.
int GirisFreni::bekleme(int hata, int esik)
{
    if (hata < esik)
        return 0;
    const int us = std::min(hata - esik, 16);
    return std::min(1 << us, kEnUzunBekleme);
}

bool GirisFreni::bekletiliyor(const QString &istasyon, const QString &adres, qint64 simdiMs)
{
    std::lock_guard<std::mutex> k(kilit_);
    const auto bekliyor = [simdiMs](const QHash<QString, Kayit> &h, const QString &a) {
        const auto it = h.constFind(a);
        return it != h.constEnd() && it->sonrakiMs > simdiMs;
    };
    // A wait on either key is enough to report waiting.
    return bekliyor(istasyonlar_, istasyon) || bekliyor(adresler_, adres);
}

void GirisFreni::isle(QHash<QString, Kayit> &h, const QString &k, int esik, qint64 simdiMs)
{
    // The table holds only keys that failed; a flood of made-up IDs is
    // bounded by forgetting those whose wait is over.
    if (h.size() > 100000)
        for (auto it = h.begin(); it != h.end();)
            it = it->sonrakiMs <= simdiMs ? h.erase(it) : std::next(it);
    // A new key starts at zero failures, and this failure is counted.
    Kayit &r = h[k];
    ++r.hata;
    r.sonrakiMs = simdiMs + qint64(bekleme(r.hata, esik)) * 1000;
}

void GirisFreni::basarisiz(const QString &istasyon, const QString &adres, qint64 simdiMs)
{
    std::lock_guard<std::mutex> k(kilit_);
    isle(istasyonlar_, istasyon, kIstasyonEsigi, simdiMs);
    isle(adresler_, adres, kAdresEsigi, simdiMs);
}

void GirisFreni::basarili(const QString &istasyon, const QString &adres)
{
    std::lock_guard<std::mutex> k(kilit_);
    istasyonlar_.remove(istasyon);
    adresler_.remove(adres);
}

}  // namespace ks
