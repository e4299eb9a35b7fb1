// The small rules behind the promotions: picture text, banner transfer,
// link targets and the counter captions the start-up writes.
#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <QVector>
#include <optional>

namespace bildirim {

// A picture sent as hexadecimal text (two digits per byte, either case, no
// separators) back to its bytes; a lone last digit is a byte of its own.
// Nothing when a character is not a hexadecimal digit.
std::optional<QByteArray> HexCevir(const QString &hex);

// A banner is used only when the server announced a size and sent exactly
// that many bytes; size 0 means "no banner".
enum class BannerDurumu { Yok, Tam, Eksik };
BannerDurumu BannerDurumuBul(qint64 size, const QByteArray &veri);

// Link targets of announcements and opening screens, compared exactly.
enum class BaglantiTuru { Yok, Kampanya, Yeni, Arama };
BaglantiTuru BaglantiCoz(const QString &arama);

// The tab counters of one BalonGetir row (read by position): basket, new
// items, campaign items, (announcements, not shown), open balances.
struct BalonBasliklari {
    QString sepet, yeniler, kampanyali, bakiyeler;
};
BalonBasliklari BalonBasliklariYaz(const QVector<QVariant> &satir);
// The balances value in its shortest general form: 3 → "3", 2.5 → "2,5".
QString BakiyeSayisi(double deger);
QString DuyuruBasligi(int adet);   // "3=Duyurular"

}  // namespace bildirim
