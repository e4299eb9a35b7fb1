/*
 * Writes and reads the JSON bodies of method calls. Requests are {"_parameters":[inputs]}, answers
 * are {"result":[outputs, result]} and failures are {"error":text}. In each case the values follow
 * the method's parameters of one direction in order, with the result last. Writing goes through
 * JsonYazici and writes dates and local times by hand. Reading parses the body with QJsonDocument
 * and checks each value against its type in degerOku, tabloOku and hucreOku, throwing IstekHatasi.
 * Tables travel as {"columns":[{"name","type"}],"rows":[[cells]]}.
 */
#include "kodlayici.h"

#include <QDate>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <cmath>

namespace kw {

namespace {

// The message names the parameter and its expected type, for example "Parametre x: ...
// bekleniyordu".
QString tipHatasi(const char *ad, Tip tip)
{
    return QStringLiteral("Parametre %1: %2 bekleniyordu").arg(QLatin1String(ad), QLatin1String(tipAdi(tip)));
}

// A NaN fails because it never equals its floor; infinities fail the bounds.
bool tamsayiMi(double d, double alt, double ust) { return d == std::floor(d) && d >= alt && d <= ust; }

// 2^63 itself is a double but no Int64; converting it (or anything up to
// the former bound 9.3e18) was undefined.
bool int64Mu(double d) { return d == std::floor(d) && d >= -9223372036854775808.0 && d < 9223372036854775808.0; }

// Qt's ISO texts of dates go through QString::asprintf, a large share of
// writing a table with dates in every row. Four-digit years of valid dates
// (the ones stores hold) are written here to the same text; others are left
// to Qt.
bool isoTarihYaz(char *&p, const QDate &d)
{
    // Only years 1 to 9999 fit the four digits written here. For year 987, iki(9) and iki(87) give
    // "0987". Any other date returns false with p unmoved.
    if (!d.isValid() || d.year() < 1 || d.year() > 9999)
        return false;
    auto iki = [&p](int n) { *p++ = char('0' + n / 10); *p++ = char('0' + n % 10); };
    iki(d.year() / 100);
    iki(d.year() % 100);
    *p++ = '-';
    iki(d.month());
    *p++ = '-';
    iki(d.day());
    return true;
}

void tarihYaz(JsonYazici &y, const QDate &d)
{
    char buf[16];
    char *p = buf;
    // Invalid dates and out-of-range years get Qt's text, written through metin with escaping.
    if (!isoTarihYaz(p, d))
        return y.metin(d.toString(Qt::ISODate));
    *p = 0;
    // Digits and dashes need no escaping; buf holds the ten characters and the terminator.
    y.latin(buf);
}

// Local times only: they carry no zone suffix.
void zamanYaz(JsonYazici &y, const QDateTime &z)
{
    char buf[32];
    char *p = buf;
    // UTC and offset times take Qt's path, whose text carries the zone.
    if (!z.isValid() || z.timeSpec() != Qt::LocalTime || !isoTarihYaz(p, z.date()))
        return y.metin(z.toString(Qt::ISODateWithMs));
    const QTime t = z.time();
    auto iki = [&p](int n) { *p++ = char('0' + n / 10); *p++ = char('0' + n % 10); };
    *p++ = 'T';
    iki(t.hour());
    *p++ = ':';
    iki(t.minute());
    *p++ = ':';
    iki(t.second());
    *p++ = '.';
    // Milliseconds 0 to 999 are written as the hundreds digit plus two more, so 45 gives ".045".
    // The whole text is 23 bytes, within buf.
    const int ms = t.msec();
    *p++ = char('0' + ms / 100);
    iki(ms % 100);
    *p = 0;
    y.latin(buf);
}

void hucreYaz(JsonYazici &y, KolonTipi t, const QVariant &v)
{
    // An invalid or null cell is written as null whatever its column type.
    if (!v.isValid() || v.isNull()) {
        y.bos();
        return;
    }
    switch (t) {
    case KolonTipi::Int32:
    // Both integer kinds are written through the same 64-bit conversion.
    case KolonTipi::Int64: y.tamsayi(v.toLongLong()); break;
    case KolonTipi::Double:
    case KolonTipi::Currency: {
        const double d = v.toDouble();
        // NaN and infinities become null, since JSON has no such numbers; they read back as null
        // cells.
        if (std::isfinite(d)) y.ondalik(d); else y.bos();
        break;
    }
    case KolonTipi::Bool: y.mantik(v.toBool()); break;
    case KolonTipi::String: y.metin(v.toString()); break;
    case KolonTipi::Date: tarihYaz(y, v.toDate()); break;
    case KolonTipi::DateTime: zamanYaz(y, v.toDateTime()); break;
    // Base64 needs no escaping, so it goes through latin.
    case KolonTipi::Blob: y.latin(v.toByteArray().toBase64().constData()); break;
    }
}

// The reverse of hucreYaz; null gives an invalid QVariant for any type.
QVariant hucreOku(KolonTipi t, const QJsonValue &v)
{
    if (v.isNull())
        return {};
    auto hata = [&] { return IstekHatasi(QStringLiteral("Tablo hücresi %1 tipine uymuyor").arg(QLatin1String(kolonTipiAdi(t)))); };
    switch (t) {
    case KolonTipi::Int32:
        if (!v.isDouble() || !tamsayiMi(v.toDouble(), -2147483648.0, 2147483647.0)) throw hata();
        return int(v.toDouble());
    case KolonTipi::Int64:
        if (!v.isDouble() || !int64Mu(v.toDouble())) throw hata();
        return qlonglong(v.toDouble());
    case KolonTipi::Double:
    case KolonTipi::Currency:
        if (!v.isDouble()) throw hata();
        return v.toDouble();
    case KolonTipi::Bool:
        if (!v.isBool()) throw hata();
        return v.toBool();
    case KolonTipi::String:
        if (!v.isString()) throw hata();
        return v.toString();
    case KolonTipi::Date: {
        // A non-string value gives an empty text here, which QDate rejects, so it throws too.
        const QDate d = QDate::fromString(v.toString(), Qt::ISODate);
        if (!d.isValid()) throw hata();
        return d;
    }
    case KolonTipi::DateTime: {
        const QDateTime d = QDateTime::fromString(v.toString(), Qt::ISODateWithMs);
        if (!d.isValid()) throw hata();
        return d;
    }
    case KolonTipi::Blob:
        if (!v.isString()) throw hata();
        return QByteArray::fromBase64(v.toString().toLatin1());
    }
    return {};
}

// Throws IstekHatasi if the body is not JSON, not an object, or lacks anahtar as an array. Any
// other keys are ignored.
QJsonArray diziAl(const QByteArray &govde, const char *anahtar)
{
    QJsonParseError pe;
    const QJsonDocument doc = QJsonDocument::fromJson(govde, &pe);
    if (pe.error != QJsonParseError::NoError)
        throw IstekHatasi(QStringLiteral("Geçersiz JSON: %1").arg(pe.errorString()));
    if (!doc.isObject())
        throw IstekHatasi(QStringLiteral("Gövde bir JSON nesnesi olmalı"));
    const QJsonValue v = doc.object().value(QLatin1String(anahtar));
    if (!v.isArray())
        throw IstekHatasi(QStringLiteral("\"%1\" dizisi eksik").arg(QLatin1String(anahtar)));
    return v.toArray();
}

}  // namespace

// Each row gets exactly one cell per column: a short row is padded with nulls and cells past the
// column count are not written.
void tabloYaz(JsonYazici &y, const Tablo &t)
{
    y.nesneBasla();
    y.anahtar("columns");
    y.diziBasla();
    for (const Kolon &k : t.kolonlar) {
        y.nesneBasla();
        y.anahtar("name");
        y.metin(k.ad);
        y.anahtar("type");
        y.latin(kolonTipiAdi(k.tip));
        y.nesneBitir();
    }
    y.diziBitir();
    y.anahtar("rows");
    y.diziBasla();
    const int n = int(t.kolonlar.size());
    // A shared null cell used for padding short rows.
    static const QVariant bos;
    for (const auto &satir : t.satirlar) {
        y.diziBasla();
        for (int c = 0; c < n; ++c)
            hucreYaz(y, t.kolonlar[c].tip, c < satir.size() ? satir[c] : bos);
        y.diziBitir();
    }
    y.diziBitir();
    y.nesneBitir();
}

// A missing "columns" or "rows" reads as an empty array here. Every type name must still be known,
// and each row must match the column count.
Tablo tabloOku(const QJsonValue &v)
{
    if (!v.isObject())
        throw IstekHatasi(QStringLiteral("Tablo bir nesne olmalı"));
    const QJsonObject o = v.toObject();
    Tablo t;
    for (const QJsonValue &k : o.value(QLatin1String("columns")).toArray()) {
        const QJsonObject ko = k.toObject();
        KolonTipi tip;
        if (!kolonTipiBul(ko.value(QLatin1String("type")).toString(), &tip))
            throw IstekHatasi(QStringLiteral("Bilinmeyen kolon tipi: %1").arg(ko.value(QLatin1String("type")).toString()));
        t.kolonEkle(ko.value(QLatin1String("name")).toString(), tip);
    }
    const QJsonArray satirlar = o.value(QLatin1String("rows")).toArray();
    t.satirlar.reserve(satirlar.size());
    for (const QJsonValue &s : satirlar) {
        const QJsonArray a = s.toArray();
        if (a.size() != t.kolonlar.size())
            throw IstekHatasi(QStringLiteral("Tablo satırının hücre sayısı kolon sayısına uymuyor"));
        QVector<QVariant> satir;
        satir.reserve(a.size());
        for (int c = 0; c < a.size(); ++c)
            satir.push_back(hucreOku(t.kolonlar[c].tip, a[c]));
        t.satirlar.push_back(std::move(satir));
    }
    return t;
}

// A value missing for any type but Nesne throws. A Deger holding another alternative than tip
// makes std::get throw std::bad_variant_access.
void degerYaz(JsonYazici &y, Tip tip, const Deger &d)
{
    if (std::holds_alternative<std::monostate>(d) && tip != Tip::Nesne)
        throw IstekHatasi(QStringLiteral("%1 değeri eksik").arg(QLatin1String(tipAdi(tip))));
    switch (tip) {
    case Tip::Yok: break;
    case Tip::Metin: y.metin(std::get<QString>(d)); break;
    case Tip::Tamsayi: y.tamsayi(std::get<qint32>(d)); break;
    case Tip::Int64: y.tamsayi(std::get<qint64>(d)); break;
    case Tip::Ondalik: {
        const double v = std::get<double>(d);
        // Unlike a table cell, a non-finite parameter is an error instead of null.
        if (!std::isfinite(v))
            throw IstekHatasi(QStringLiteral("Sonlu olmayan sayı gönderilemez"));
        y.ondalik(v);
        break;
    }
    case Tip::Mantik: y.mantik(std::get<bool>(d)); break;
    case Tip::Nesne: {
        // A missing or empty object reaches kayitYaz as nullptr.
        const Kayit *k = std::holds_alternative<Nesne>(d) ? std::get<Nesne>(d).get() : nullptr;
        kayitYaz(y, k);
        break;
    }
    case Tip::Tablo:
    case Tip::VeriPaketi: tabloYaz(y, std::get<Tablo>(d)); break;
    case Tip::Akis: y.latin(std::get<QByteArray>(d).toBase64().constData()); break;
    }
}

Deger degerOku(const QJsonValue &v, Tip tip, const char *sinif, const char *ad)
{
    switch (tip) {
    case Tip::Yok: return {};
    case Tip::Metin:
        if (!v.isString()) throw IstekHatasi(tipHatasi(ad, tip));
        return v.toString();
    case Tip::Tamsayi:
        if (!v.isDouble() || !tamsayiMi(v.toDouble(), -2147483648.0, 2147483647.0))
            throw IstekHatasi(tipHatasi(ad, tip));
        return qint32(v.toDouble());
    case Tip::Int64:
        if (!v.isDouble() || !int64Mu(v.toDouble()))
            throw IstekHatasi(tipHatasi(ad, tip));
        return qint64(v.toDouble());
    case Tip::Ondalik:
        if (!v.isDouble()) throw IstekHatasi(tipHatasi(ad, tip));
        return v.toDouble();
    case Tip::Mantik:
        if (!v.isBool()) throw IstekHatasi(tipHatasi(ad, tip));
        return v.toBool();
    case Tip::Nesne:
        // kayitOku's KodlamaHatasi is turned into IstekHatasi naming the parameter, so callers see
        // a single exception type.
        try {
            return Nesne(kayitOku(v, sinif));
        } catch (const KodlamaHatasi &e) {
            throw IstekHatasi(QStringLiteral("Parametre %1: %2").arg(QLatin1String(ad), QString::fromStdString(e.what())));
        }
    case Tip::Tablo:
    case Tip::VeriPaketi: return tabloOku(v);
    case Tip::Akis:
        if (!v.isString()) throw IstekHatasi(tipHatasi(ad, tip));
        return QByteArray::fromBase64(v.toString().toLatin1());
    }
    return {};
}

QByteArray istekYaz(const Metot &m, const QVector<Deger> &girdiler)
{
    // The count must match the input parameters; values are taken in their order, skipping output
    // parameters.
    if (girdiler.size() != m.girdiSayisi())
        throw IstekHatasi(QStringLiteral("%1: %2 parametre bekleniyordu, %3 verildi")
                              .arg(QLatin1String(m.ad)).arg(m.girdiSayisi()).arg(girdiler.size()));
    JsonYazici y;
    y.nesneBasla();
    y.anahtar("_parameters");
    y.diziBasla();
    int n = 0;
    for (const Parametre &p : m.parametreler)
        if (p.yon == Yon::Girdi)
            degerYaz(y, p.tip, girdiler[n++]);
    y.diziBitir();
    y.nesneBitir();
    return y.al();
}

QVector<Deger> istekOku(const Metot &m, const QByteArray &govde)
{
    // The parameters are matched by count and decoded in the order of the input parameters.
    const QJsonArray a = diziAl(govde, "_parameters");
    if (a.size() != m.girdiSayisi())
        throw IstekHatasi(QStringLiteral("%1: %2 parametre bekleniyordu, %3 geldi")
                              .arg(QLatin1String(m.ad)).arg(m.girdiSayisi()).arg(a.size()));
    QVector<Deger> sonuc;
    int n = 0;
    for (const Parametre &p : m.parametreler)
        if (p.yon == Yon::Girdi)
            sonuc.push_back(degerOku(a[n++], p.tip, p.sinif, p.ad));
    return sonuc;
}

QByteArray cevapYaz(const Metot &m, const QVector<Deger> &ciktilar)
{
    // A count mismatch here is a programming error, so it throws std::logic_error rather than
    // IstekHatasi. For example, two outputs plus a result expect 3 values.
    const int beklenen = m.ciktiSayisi() + (m.sonuc == Tip::Yok ? 0 : 1);
    if (ciktilar.size() != beklenen)
        throw std::logic_error(std::string(m.ad) + ": cevap değer sayısı katalogla uyuşmuyor");
    JsonYazici y;
    y.nesneBasla();
    y.anahtar("result");
    y.diziBasla();
    int n = 0;
    for (const Parametre &p : m.parametreler)
        if (p.yon == Yon::Cikti)
            degerYaz(y, p.tip, ciktilar[n++]);
    if (m.sonuc != Tip::Yok)
        degerYaz(y, m.sonuc, ciktilar[n]);
    y.diziBitir();
    y.nesneBitir();
    return y.al();
}

QVector<Deger> cevapOku(const Metot &m, const QByteArray &govde)
{
    // The same layout cevapYaz writes. Its count and type checks throw IstekHatasi.
    const QJsonArray a = diziAl(govde, "result");
    const int beklenen = m.ciktiSayisi() + (m.sonuc == Tip::Yok ? 0 : 1);
    if (a.size() != beklenen)
        throw IstekHatasi(QStringLiteral("%1: cevapta %2 değer bekleniyordu, %3 geldi")
                              .arg(QLatin1String(m.ad)).arg(beklenen).arg(a.size()));
    QVector<Deger> sonuc;
    int n = 0;
    for (const Parametre &p : m.parametreler)
        if (p.yon == Yon::Cikti)
            sonuc.push_back(degerOku(a[n++], p.tip, p.sinif, p.ad));
    if (m.sonuc != Tip::Yok)
        sonuc.push_back(degerOku(a[n], m.sonuc, m.sonucSinifi, "result"));
    return sonuc;
}

QByteArray hataYaz(const QString &mesaj)
{
    JsonYazici y;
    y.nesneBasla();
    y.anahtar("error");
    y.metin(mesaj);
    y.nesneBitir();
    return y.al();
}

QString hataOku(const QByteArray &govde)
{
    const QJsonDocument doc = QJsonDocument::fromJson(govde);
    // Never throws: a body that is not an object, or has no text under "error", gives an empty
    // string.
    return doc.isObject() ? doc.object().value(QLatin1String("error")).toString() : QString();
}

}  // namespace kw
