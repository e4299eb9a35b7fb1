// The rules of the request dialogs; see istekkurallari.h.
#include "istekkurallari.h"

namespace istek {

QStringList MemoSatirlari(const QString &metin)
{
    // Empty text gives no lines rather than one empty line.
    if (metin.isEmpty())
        return {};
    QString m = metin;
    // CRLF is replaced before a lone CR; in the other order each "\r\n" would become two breaks
    // and add an empty line.
    m.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    m.replace(u'\r', u'\n');
    QStringList satirlar = m.split(u'\n');
    // For example, "a\nb\n" splits into a, b, "", and the last entry is dropped, giving a, b;
    // "a\n\n" keeps a, "".
    if (m.endsWith(u'\n'))
        satirlar.removeLast();
    return satirlar;
}

QString VirgulluMetin(const QStringList &satirlar)
{
    QStringList parcalar;
    parcalar.reserve(satirlar.size());
    for (const QString &s : satirlar) {
        bool tirnakli = false;
        for (const QChar c : s)
            if (c.unicode() <= u' ' || c == u',' || c == u'"') {
                tirnakli = true;
                break;
            }
        if (!tirnakli) {
            parcalar << s;
            continue;
        }
        QString q = s;
        q.replace(u'"', QStringLiteral("\"\""));
        parcalar << u'"' + q + u'"';
    }
    // An empty line adds nothing between its commas: the lines a, "", b give "a,,b".
    return parcalar.join(u',');
}

MailEksigi MailKontrolu(const QString &baslik, const QString &metin)
{
    // The subject is checked first, so when both are blank the result is Baslik.
    if (baslik.trimmed().isEmpty())
        return MailEksigi::Baslik;
    if (metin.trimmed().isEmpty())
        return MailEksigi::Konu;
    return MailEksigi::Yok;
}

QString MailEksigiMesaji(MailEksigi e)
{
    switch (e) {
    case MailEksigi::Baslik:
        return QStringLiteral("Lütfen Başlık Giriniz !");
    case MailEksigi::Konu:
        return QStringLiteral("Lütfen Konu Giriniz !");
    case MailEksigi::Yok:
        break;
    }
    // Yok gives an empty message.
    return {};
}

const QList<ZorunluAlan> &SifreIstegiZorunluAlanlari()
{
    // The static list is built once, on the first call, and the returned reference stays valid for
    // later calls.
    static const QList<ZorunluAlan> alanlar{
        {QStringLiteral("firmaadi"), QStringLiteral("Firma Adı boş olamaz !")},
        {QStringLiteral("adres1"), QStringLiteral("Adres boş olamaz !")},
        {QStringLiteral("ilce"), QStringLiteral("İlçe Adı boş olamaz !")},
        {QStringLiteral("sehir"), QStringLiteral("Şehir Adı boş olamaz !")},
        {QStringLiteral("telefon"), QStringLiteral("Telefon  boş olamaz !")},
        {QStringLiteral("yetkili"), QStringLiteral("Yetkili  boş olamaz !")},
        {QStringLiteral("kullaniciadi"), QStringLiteral("Kullanıcı  boş olamaz !")},
        {QStringLiteral("sifre"), QStringLiteral("Şifre  boş olamaz !")},
        {QStringLiteral("mail"), QStringLiteral("Mail  boş olamaz !")},
    };
    return alanlar;
}

}  // namespace istek
