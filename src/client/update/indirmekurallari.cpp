// The rules of the installer download; see indirmekurallari.h.
#include "indirmekurallari.h"

#include "utils.h"

#include <QDir>
#include <QStandardPaths>

namespace guncelleme {

QString IlerlemeMetni(qint64 okunan, qint64 toplam, const QLocale &yerel)
{
    // The caller's locale is copied before OmitGroupSeparator is set, so it stays as it was and
    // large megabyte counts print without a group separator.
    QLocale l = yerel;
    l.setNumberOptions(QLocale::OmitGroupSeparator);
    constexpr double kMb = 1024.0 * 1024.0;
    // A total of 0 or less gives 0 percent instead of dividing by zero.
    const double yuzde = toplam > 0 ? double(okunan) / double(toplam) * 100.0 : 0.0;
    return QStringLiteral("Bilgi: %") + l.toString(yuzde, 'f', 2) + QStringLiteral("  İndirilen: ") +
           l.toString(double(okunan) / kMb, 'f', 2) + u'/' + l.toString(double(toplam) / kMb, 'f', 2) +
           QStringLiteral(" Mb");
}

QString BaslatmaEngeli(int durum, const QString &durumMetni, qint64 duyurulan, qint64 alinan)
{
    // The status is checked first, so a 404 with an empty body reports the status; a non-empty
    // reason text is appended in parentheses.
    if (durum != 200) {
        QString m = QStringLiteral("Sunucu kurulum dosyası yerine %1 cevabı verdi").arg(durum);
        if (!durumMetni.isEmpty())
            m += QStringLiteral(" (%1)").arg(durumMetni);
        return m;
    }
    if (alinan <= 0)
        return QStringLiteral("Sunucu boş bir kurulum dosyası gönderdi");
    // A negative duyurulan skips this check: 5000 bytes with -1 announced may start, 5000 against
    // 6000 announced gives "(5000 / 6000 bayt)".
    if (duyurulan >= 0 && alinan != duyurulan)
        return QStringLiteral("Kurulum dosyası eksik indirildi (%1 / %2 bayt)").arg(alinan).arg(duyurulan);
    return {};
}

// The reference begins with '/', so resolving keeps the scheme and host of WebAdresi() and
// replaces any path it carries.
QUrl KurulumAdresi() { return QUrl(WebAdresi()).resolved(QUrl(QStringLiteral("/exe/KorvelSetup.exe"))); }

QString KurulumDosyasi()
{
    const QString klasor = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return QDir(klasor).filePath(QStringLiteral("KorvelSetup.exe"));
}

}  // namespace guncelleme
