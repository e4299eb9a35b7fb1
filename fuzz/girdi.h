// The input form of the fuzz targets: a method name, a line break, a body.
// A name that is not in the catalogue ends the input.
#pragma once

#include "metotlar.h"

#include <QByteArray>
#include <cstddef>
#include <cstdint>

namespace kf {

struct Girdi {
    const kw::Metot *metot = nullptr;
    bool cevap = false;   // "=Name": an answer body instead of a call body
    QByteArray govde;
};

inline Girdi girdiOku(const uint8_t *veri, size_t boy)
{
    Girdi g;
    const QByteArray tum = QByteArray::fromRawData(reinterpret_cast<const char *>(veri), qsizetype(boy));
    const qsizetype satir = tum.indexOf('\n');
    if (satir < 0)
        return g;
    QByteArray ad = tum.left(satir);
    g.cevap = ad.startsWith('=');
    if (g.cevap)
        ad.remove(0, 1);
    g.metot = kw::metotBul(QString::fromLatin1(ad));
    g.govde = tum.mid(satir + 1);   // a deep copy: the fuzzer's buffer is not ours
    return g;
}

}  // namespace kf
