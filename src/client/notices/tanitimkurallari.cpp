// The promotions' small rules; see tanitimkurallari.h.
#include "tanitimkurallari.h"

#include <QLocale>

namespace bildirim {

// Reads the text two characters at a time, high digit first. For "0aF": i=0 gives 0*16+10 = 0x0A;
// at i=2 'F' has no partner, so it becomes the byte 0x0F and the loop ends. An empty text gives an
// empty array, not nothing.
std::optional<QByteArray> HexCevir(const QString &hex)
{
    const auto hane = [](QChar c) {
        if (c >= u'0' && c <= u'9')
            return c.unicode() - u'0';
        if (c >= u'a' && c <= u'f')
            return c.unicode() - u'a' + 10;
        if (c >= u'A' && c <= u'F')
            return c.unicode() - u'A' + 10;
        return -1;
    };
    QByteArray b;
    // Half the length plus one leaves room for a lone last digit.
    b.reserve(hex.size() / 2 + 1);
    for (qsizetype i = 0; i < hex.size(); i += 2) {
        const int ust = hane(hex[i]);
        if (ust < 0)
            return std::nullopt;
        if (i + 1 >= hex.size()) {
            b.append(char(ust));
            break;
        }
        const int alt = hane(hex[i + 1]);
        if (alt < 0)
            return std::nullopt;
        b.append(char(ust * 16 + alt));
    }
    return b;
}

BannerDurumu BannerDurumuBul(qint64 size, const QByteArray &veri)
{
    // A size of 0 is checked before any length, so even bytes sent with size 0 count as no banner;
    // 5 bytes against a size of 4 give Eksik.
    if (size == 0)
        return BannerDurumu::Yok;
    return veri.size() == size ? BannerDurumu::Tam : BannerDurumu::Eksik;
}

BaglantiTuru BaglantiCoz(const QString &arama)
{
    // Whitespace-only text is no link; the two markers must match exactly, so " #KAMPANYA#" with a
    // blank in front is searched as text.
    if (arama.trimmed().isEmpty())
        return BaglantiTuru::Yok;
    if (arama == QLatin1String("#KAMPANYA#"))
        return BaglantiTuru::Kampanya;
    if (arama == QStringLiteral("#YENİ#"))
        return BaglantiTuru::Yeni;
    return BaglantiTuru::Arama;
}

QString BakiyeSayisi(double deger)
{
    // Up to 15 significant digits in general form, then the dot becomes the current locale's
    // decimal point (2.5 gives "2,5" under a comma locale).
    QString s = QString::number(deger, 'g', 15);
    s.replace(u'.', QLocale().decimalPoint());
    return s;
}

BalonBasliklari BalonBasliklariYaz(const QVector<QVariant> &satir)
{
    // A missing column reads as an invalid value and so as 0 ("0=Sepet"); column 3 is never read.
    const auto tam = [&](int i) { return QString::number(satir.value(i).toInt()); };
    BalonBasliklari b;
    b.sepet = tam(0) + QStringLiteral("=Sepet");
    b.yeniler = tam(1) + QStringLiteral("=Yeni Stoklar");
    b.kampanyali = tam(2) + QStringLiteral("=Kampanyalı");
    b.bakiyeler = BakiyeSayisi(satir.value(4).toDouble()) + QStringLiteral("=Bakiyeler");
    return b;
}

QString DuyuruBasligi(int adet) { return QString::number(adet) + QStringLiteral("=Duyurular"); }

}  // namespace bildirim
