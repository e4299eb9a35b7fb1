// Quick order: a whole list of codes resolved against the catalogue in one
// call, each with the dealer's prices and availability.

#include "katalogkayit.h"
#include "satirlar.h"
#include "stokarama.h"
#include "store/depo.h"
#include "store/lehce.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>

namespace ks {

namespace {

// A pasted list longer than this is refused rather than tying up a worker.
constexpr int kEnCokSatir = 2000;
// Items listed for a code that several items carry.
constexpr int kEnCokAday = 20;

// One row per (line, item): SATIR is the line's index in `kodlar` (0 = first
// line), the other columns are the stock search's. A line without rows
// matched nothing; a line with several rows is ambiguous. A code matches as
// in the search, exactly in its normal form (blanks, dashes, dots and
// slashes ignored; OEM and manufacturer numbers count); when several items
// carry it and exactly one has it as its own code (BARKOD), that one is meant.
kw::Tablo kodlariCoz(const Ortam &o, const QString &kodlar, const TSonucBilgisi &bilgi)
{
    const QStringList satirlar = kodlar.split(u'\n');
    if (satirlar.size() > kEnCokSatir)
        throw IslemHatasi(QStringLiteral("Bir listede en çok %1 satır olabilir").arg(kEnCokSatir));
    const QSqlDatabase db = o.depo.db();
    const CariFiyat cari = cariFiyatBul(db, bilgi.CARINO());

    QVector<QVector<int>> adaylar(satirlar.size());
    QVector<QString> normaller(satirlar.size());
    QJsonArray idler;
    QHash<int, int> yer;   // item → its row in `gelen`
    for (int i = 0; i < satirlar.size(); ++i) {
        normaller[i] = kodNormal(satirlar[i].trimmed());
        if (normaller[i].isEmpty())
            continue;
        Sorgu s(db, QStringLiteral("SELECT stok_id FROM stok_kod WHERE kod = ? ORDER BY stok_id LIMIT ?"));
        s.bagla({normaller[i], kEnCokAday}).calistir();
        while (s.sonraki()) {
            const int id = s.deger(0).toInt();
            adaylar[i].push_back(id);
            if (!yer.contains(id)) {
                yer.insert(id, -1);
                idler.append(id);
            }
        }
    }

    kw::Tablo t;
    t.kolonlar = {{QStringLiteral("SATIR"), kw::KolonTipi::Int32}};
    t.kolonlar += stokKolonlari();
    if (idler.isEmpty())
        return t;
    kw::Tablo gelen;
    gelen.kolonlar = stokKolonlari();
    Sorgu s(db, QStringLiteral("SELECT %1 FROM stok s %2 WHERE s.id IN (%3)")
                    .arg(stokSecimi(), grupIndirimiBaglantisi(), sayiDizisi(db)));
    s.bagla({cari.id, QString::fromUtf8(QJsonDocument(idler).toJson(QJsonDocument::Compact))}).calistir();
    while (s.sonraki()) {
        yer[s.deger(0).toInt()] = int(gelen.satirlar.size());
        stokSatiriEkle(gelen, s, cari, bilgi.MusteriTipi() != 4);
    }
    int barkod = 0;
    while (barkod < gelen.kolonlar.size() && gelen.kolonlar[barkod].ad != QLatin1String("BARKOD"))
        ++barkod;
    const auto kendiKodu = [&](int id, const QString &kod) {
        const int r = yer.value(id, -1);
        return r >= 0 && barkod < gelen.kolonlar.size() && kodNormal(gelen.satirlar[r][barkod].toString()) == kod;
    };

    for (int i = 0; i < satirlar.size(); ++i) {
        QVector<int> l = adaylar[i];
        if (l.size() > 1) {
            QVector<int> kendi;
            for (int id : l)
                if (kendiKodu(id, normaller[i]))
                    kendi.push_back(id);
            if (kendi.size() == 1)
                l = kendi;
        }
        for (int id : l) {
            const int r = yer.value(id, -1);
            if (r < 0)
                continue;
            QVector<QVariant> satir{i};
            satir += gelen.satirlar[r];
            t.satirEkle(std::move(satir));
        }
    }
    return t;
}

}  // namespace

void kodListesiMetotlariniKaydet(Dagitici &d, Ortam &o)
{
    d.kaydet("StokKodlariCoz", [&o](Cagri &c) { c.sonuc(kodlariCoz(o, c.metin("kodlar"), c.bilgiGerekli("bilgi"))); });
}

}  // namespace ks
