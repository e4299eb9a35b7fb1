// The customer selection's rules; see seccarikurallari.h.
#include "seccarikurallari.h"

#include "baglantiu.h"
#include "sayibicimi.h"

#include <QIODevice>
#include <QLocale>

namespace temsilci {

// Only the lower-case dotless letter is replaced; "I" stays as it is. "kırmızı" becomes "kirmizi".
QString IHarfDuzelt(const QString &metin)
{
    QString s = metin;
    s.replace(QChar(u'ı'), QChar(u'i'));
    return s;
}

// The letter is replaced before trimming, so leading and trailing blanks are removed from the
// replaced text.
QString aramaMetni(const QString &edit) { return IHarfDuzelt(edit).trimmed(); }

const QVector<DurumTusu> &durumTuslari()
{
    // The order here is the order of the buttons; the dialog stores each button at index kod-1, so
    // the codes must stay 1 to 7 without gaps.
    static const QVector<DurumTusu> t{
        {1, "sepettus", QStringLiteral("Sipariş sepetinde \r\nstok olan carileri listeler.")},
        {2, "alinditus", QStringLiteral("Yeni Alınan \r\nSiparişleri Listeler")},
        {3, "onaylanditus", QStringLiteral("Onaylanan Siparişler")},
        {4, "goruldutus", QStringLiteral("Görülen Siparişler")},
        {5, "parcalihazirlandi", QStringLiteral("Eksik Hazırlanan siparişler")},
        {6, "hazirlanditus", QStringLiteral("Hazırlanan Siparişler")},
        {7, "sevktus", QStringLiteral("Sevk Edilen Siparişler")},
    };
    return t;
}

// 0 and negative counts both give an empty caption.
QString sepetSayisiMetni(int adet) { return adet < 1 ? QString() : QString::number(adet); }

QString degerMetni(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return {};
    // Doubles go through general form with 15 digits: 3.0 gives "3", 12.5 gives "12.5"; other
    // types use the variant's own text.
    if (v.typeId() == QMetaType::Double)
        return QString::number(v.toDouble(), 'g', 15);
    return v.toString();
}

QString bakiyeMetni(const QVariant &tlbakiye, const QVariant &durum)
{
    // A missing or null balance is shown as 0 formatted, still followed by the DURUM text.
    const double d = tlbakiye.isValid() && !tlbakiye.isNull() ? tlbakiye.toDouble() : 0.0;
    return kt::sayiBicimle(d, kt::kTutarBicimi) + QStringLiteral(" ") + degerMetni(durum);
}

QVector<QPair<QString, QString>> cariBilgileri(const std::function<QVariant(const QString &)> &alan)
{
    // Each field is asked for once; ilce and vergi join two fields with "/", so two empty fields
    // give "/".
    const auto m = [&](const char *a) { return degerMetni(alan(QLatin1String(a))); };
    return {
        {QStringLiteral("carikod"), m("CARIKOD")},
        {QStringLiteral("cariadi"), m("CARIADI")},
        {QStringLiteral("yetkili"), m("YETKILI")},
        {QStringLiteral("ozelkod"), m("OZELKOD")},
        {QStringLiteral("anagrup"), m("ANAGRUP")},
        {QStringLiteral("altgrup"), m("ALTGRUP")},
        {QStringLiteral("adres1"), m("ADRES1")},
        {QStringLiteral("adres2"), m("ADRES2")},
        {QStringLiteral("ilce"), m("ILCE") + QStringLiteral("/") + m("IL")},
        {QStringLiteral("vergi"), m("VERGIDAIRESI") + QStringLiteral("/") + m("VERGINO")},
        {QStringLiteral("telefon1"), m("TEL1")},
        {QStringLiteral("telefon2"), m("TEL2")},
        {QStringLiteral("fax1"), m("FAX1")},
        {QStringLiteral("fax2"), m("FAX2")},
        {QStringLiteral("gsm"), m("GSM")},
        {QStringLiteral("email"), m("EMAIL")},
        {QStringLiteral("indirim"), m("INDIRIM")},
        {QStringLiteral("vade"), m("VADE")},
        {QStringLiteral("bakiye"), bakiyeMetni(alan(QStringLiteral("TLBAKIYE")), alan(QStringLiteral("DURUM")))},
    };
}

// The purchase/sales table checks the focused row but sends the session's CARINO. The bulk
// receivables report needs no row: carino 0, and the seller name is the session's ADI for customer
// type 1, "." otherwise. Report number 6 serves both the summary and the bulk report.
std::optional<RaporIstegi> raporIstegi(Rapor rapor, bool satirVar, int satirCarino, const QString &satirSaticisi,
                                       const TSonucBilgisi &bilgi)
{
    switch (rapor) {
    case Rapor::CariOzeti:
        if (!satirVar || satirCarino <= 0)
            return std::nullopt;
        return RaporIstegi{6, satirCarino, satirSaticisi, false};
    case Rapor::AlisSatisTablosu:
        if (!satirVar || satirCarino <= 0)
            return std::nullopt;
        return RaporIstegi{7, bilgi.CARINO(), satirSaticisi, true};
    case Rapor::TopluAlacakVadeleri:
        return RaporIstegi{6, 0, bilgi.MusteriTipi() == 1 ? bilgi.ADI() : QStringLiteral("."), false};
    }
    // Reached only for a value outside the three enumerators.
    return std::nullopt;
}

QString raporDosyaYolu(const QString &belgeler, int raporno, int carino)
{
    // The sum is taken in 64 bits so a large carino does not wrap: report 6 for dealer 15 gives
    // ".../rapor21.pdf".
    return belgeler + QStringLiteral("/rapor") + QString::number(qint64(raporno) + carino) + QStringLiteral(".pdf");
}

std::optional<QByteArray> raporAkisiniOku(QIODevice &akis, qint64 boy)
{
    // A size of 0 returns before anything is read.
    if (boy == 0)
        return std::nullopt;
    QByteArray tampon;
    char blok[1024];
    for (;;) {
        const qint64 n = akis.read(blok, sizeof blok);
        if (n > 0)
            tampon.append(blok, n);
        // A full block of 1024 keeps reading; a short read, 0 or -1 ends the loop.
        if (n < qint64(sizeof blok))
            break;
    }
    // A 2500-byte stream reads 1024, 1024 and 452, then stops; 2500 must equal boy.
    if (tampon.size() != boy)
        return std::nullopt;
    return tampon;
}

}  // namespace temsilci
