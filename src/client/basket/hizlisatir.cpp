// Quick order lines; see hizlisatir.h.
#include "hizlisatir.h"

#include <QRegularExpression>
#include <cmath>

namespace sepet {

namespace {

// True when at least one character is a letter or digit. "", "  " and "---" all count as nothing
// to read, both for whole lines and for codes.
bool okunacakVar(const QString &s)
{
    for (const QChar c : s)
        if (c.isLetterOrNumber())
            return true;
    return false;
}

// Code and quantity text of one line, in the order of the separators' strength.
HizliSatir satirKur(int no, const QString &metin, const QString &kod, const QString &miktarMetni, bool boslukla)
{
    HizliSatir h;
    h.satirNo = no;
    h.metin = metin;
    h.kod = kod.trimmed();
    const QString m = miktarMetni.trimmed();
    if (h.kod.isEmpty() || !okunacakVar(h.kod)) {
        h.hata = QStringLiteral("Kod yok");
        return h;
    }
    if (m.isEmpty())
        return h;
    if (const auto d = miktarOku(m)) {
        h.miktar = *d;
        if (boslukla)
            h.tekKod = metin;
    } else if (boslukla) {
        h.kod = metin;   // "1K0 615 301 AA": the last part is no quantity, the line is a code
    } else {
        h.hata = QStringLiteral("Miktar okunamadı: %1").arg(m);
    }
    return h;
}

}  // namespace

// The thousands form is tried first, so dots are removed only when each group after a dot has
// exactly three digits. "1.000,50" becomes "1000,50" and then 1000.5; "1.000" becomes 1000; "2.5"
// fails the thousands pattern, matches the plain one and gives 2.5.
std::optional<double> miktarOku(const QString &metin)
{
    QString s = metin.trimmed();
    static const QRegularExpression binler(QStringLiteral("^\\d{1,3}(\\.\\d{3})+(,\\d+)?$"));
    static const QRegularExpression sayi(QStringLiteral("^\\d+([.,]\\d+)?$"));
    if (binler.match(s).hasMatch())
        s.remove(u'.');
    else if (!sayi.match(s).hasMatch())
        return std::nullopt;
    s.replace(u',', u'.');
    bool tamam = false;
    const double d = s.toDouble(&tamam);
    if (!tamam || !std::isfinite(d) || d <= 0 || d > kEnCokMiktar)
        return std::nullopt;
    return d;
}

// satirNo counts every line of the text, skipped ones included, so the number points back at the
// line as written. A tab wins over a semicolon. A comma separates only on lines without a blank,
// so "FRN.000019,4" splits at the comma and "1K0 615,5" splits at its last blank.
QVector<HizliSatir> satirlariAyir(const QString &metin)
{
    QVector<HizliSatir> l;
    const QStringList satirlar = metin.split(QRegularExpression(QStringLiteral("\\r\\n|\\r|\\n")));
    for (int i = 0; i < satirlar.size(); ++i) {
        const QString s = satirlar[i].trimmed();
        if (!okunacakVar(s))
            continue;
        const int no = i + 1;
        QChar ayrac;
        for (const QChar c : {u'\t', u';'})
            if (s.contains(c)) {
                ayrac = c;
                break;
            }
        if (ayrac.isNull() && s.contains(u',') && !s.contains(u' '))
            ayrac = u',';
        if (!ayrac.isNull()) {
            const QStringList p = s.split(ayrac);
            l.push_back(satirKur(no, s, p.value(0), p.value(1), false));
            continue;
        }
        // The line is already trimmed, so any blank found here lies between the code and what
        // follows it.
        const int bosluk = s.lastIndexOf(QRegularExpression(QStringLiteral("\\s")));
        if (bosluk < 0)
            l.push_back(satirKur(no, s, s, {}, false));
        else
            l.push_back(satirKur(no, s, s.left(bosluk), s.mid(bosluk + 1), true));
    }
    return l;
}

// metin is rebuilt with a tab between code and quantity so that, when DosyaAl puts these lines
// into the pad, satirlariAyir splits them back the same way. Row numbers count the skipped rows as
// well.
QVector<HizliSatir> hucrelerdenSatirlar(const QVector<QStringList> &satirlar)
{
    QVector<HizliSatir> l;
    for (int i = 0; i < satirlar.size(); ++i) {
        const QString kod = satirlar[i].value(0).trimmed();
        if (!okunacakVar(kod))
            continue;
        const QString miktar = satirlar[i].value(1).trimmed();
        l.push_back(satirKur(i + 1, miktar.isEmpty() ? kod : kod + u'\t' + miktar, kod, miktar, false));
    }
    return l;
}

}  // namespace sepet
