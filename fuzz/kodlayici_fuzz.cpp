// libFuzzer target: the JSON codec of calls and answers (records, tables,
// data packets, streams). What decodes must encode again, and its encoding
// must decode to the same encoding. An answer the straight reader takes must
// decode through the tree to the same values.
#include "girdi.h"
#include "dogrudanokuyucu.h"
#include "kodlayici.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *veri, size_t boy)
{
    const kf::Girdi g = kf::girdiOku(veri, boy);
    if (!g.metot)
        return 0;
    const kw::Metot &m = *g.metot;
    auto oku = [&](const QByteArray &b) { return g.cevap ? kw::cevapOku(m, b) : kw::istekOku(m, b); };
    auto yaz = [&](const QVector<kw::Deger> &d) { return g.cevap ? kw::cevapYaz(m, d) : kw::istekYaz(m, d); };
    if (g.cevap) {
        if (const auto dogrudan = kw::cevapDogrudanOku(m, g.govde)) {
            bool ayni = false;
            try {
                // Records are compared by what they hold: their encodings.
                ayni = kw::cevapYaz(m, kw::cevapAgacOku(m, g.govde)) == kw::cevapYaz(m, *dogrudan);
            } catch (const kw::IstekHatasi &) {
            }
            if (!ayni) {
                std::fprintf(stderr, "%s: the straight reader and the tree differ\n%s\n", m.ad, g.govde.constData());
                std::abort();
            }
        }
    }
    QVector<kw::Deger> d;
    try {
        d = oku(g.govde);
    } catch (const kw::IstekHatasi &) {
        return 0;   // refused: the server answers 400
    }
    const QByteArray bir = yaz(d);
    const QByteArray iki = yaz(oku(bir));
    if (bir != iki) {
        std::fprintf(stderr, "%s: the encoding changes on a second round trip\n%s\n%s\n", m.ad, bir.constData(),
                     iki.constData());
        std::abort();
    }
    return 0;
}
