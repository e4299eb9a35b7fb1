/*
 * Decodes an answer body straight from its bytes into the values a method returns, or gives up
 * with std::nullopt. Okuyucu is a forward-only cursor over the body; its methods skip whitespace,
 * check one JSON form and throw Vazgec on anything else. cevapDogrudanOku lists the expected
 * values (output parameters in order, then the result), walks the top object to its "result" array
 * and decodes each element with tekDeger. Tables are read cell by cell by tablo and hucre; every
 * other value is cut out as text and handed to degerOku. Vazgec, IstekHatasi and KodlamaHatasi are
 * all caught there and become std::nullopt.
 */
#include "dogrudanokuyucu.h"

#include "kodlayici.h"

#include <QDate>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QVarLengthArray>
#include <charconv>
#include <cmath>

namespace kw {

namespace {

// Thrown inside the reader for anything it does not take; never escapes.
struct Vazgec {};

// Deeper bodies go to the tree, which has its own nesting limit.
constexpr int kDerinlik = 200;

// Reads the range [p, son) without owning it, so the bytes must outlive the reader. After a throw,
// p_ is left wherever the failing check stopped.
class Okuyucu {
public:
    Okuyucu(const char *p, const char *son) : p_(p), son_(son) {}

    const char *konum() const { return p_; }
    // Skips trailing whitespace and is true only at the very end; cevapDogrudanOku uses it to
    // refuse bytes after the top object.
    bool bitti() { bosluk(); return p_ == son_; }

    void bosluk()
    {
        while (p_ < son_ && (*p_ == ' ' || *p_ == '\n' || *p_ == '\r' || *p_ == '\t'))
            ++p_;
    }
    // Peeks at the next non-whitespace byte without consuming it. Running out of input is a
    // refusal, so no caller reads at son_.
    char bak() { bosluk(); if (p_ == son_) throw Vazgec{}; return *p_; }
    void bekle(char c) { if (bak() != c) throw Vazgec{}; ++p_; }
    // The next ',' of a list, or its closing `kapanis`: true while items follow.
    bool siradaki(char kapanis)
    {
        // The byte is consumed either way. In "[1,2]", a ',' after 1 gives true, the ']' after 2
        // gives false, and any other byte there throws.
        const char c = bak();
        ++p_;
        if (c == ',') return true;
        if (c == kapanis) return false;
        throw Vazgec{};
    }
    // Lets the do-while loops of the callers, which need at least one item, handle "{}" and "[]"
    // first.
    bool bosMu(char kapanis) { if (bak() == kapanis) { ++p_; return true; } return false; }
    bool nullMu()
    {
        // Only a leading 'n' commits to "null"; then anything but the full word throws.
        if (bak() != 'n') return false;
        kelime("null");
        return true;
    }
    bool mantik()
    {
        // Anything not starting with 't' is matched against "false", so a number or text where a
        // boolean is due throws.
        if (bak() == 't') { kelime("true"); return true; }
        kelime("false");
        return false;
    }

    // A number as the tree gives it: integers that fit 64 bits are read as
    // such and then widened, anything else as a double; the tree keeps whole
    // doubles as integers too, so "-0" and "-0.0" are +0.0.
    double sayi()
    {
        // Follows the JSON number grammar: an optional minus, then a single "0" or digits not led
        // by zero. "01" therefore stops after the 0, and the '1' fails at the caller's next
        // separator check.
        bosluk();
        const char *bas = p_;
        if (p_ < son_ && *p_ == '-') ++p_;
        // A leading '+' or '.', or a lone '-', is refused.
        if (p_ == son_ || !rakam(*p_)) throw Vazgec{};
        if (*p_ == '0') ++p_;
        else while (p_ < son_ && rakam(*p_)) ++p_;
        bool tam = true;
        if (p_ < son_ && *p_ == '.') {
            tam = false;
            ++p_;
            if (p_ == son_ || !rakam(*p_)) throw Vazgec{};
            while (p_ < son_ && rakam(*p_)) ++p_;
        }
        if (p_ < son_ && (*p_ == 'e' || *p_ == 'E')) {
            tam = false;
            ++p_;
            if (p_ < son_ && (*p_ == '+' || *p_ == '-')) ++p_;
            if (p_ == son_ || !rakam(*p_)) throw Vazgec{};
            while (p_ < son_ && rakam(*p_)) ++p_;
        }
        // Integer text is parsed as qint64 first. "12" gives 12.0, while "9223372036854775808"
        // overflows, fails this parse and is read as a double below.
        if (tam) {
            qint64 n;
            const auto r = std::from_chars(bas, p_, n);
            if (r.ec == std::errc() && r.ptr == p_)
                return double(n);
        }
        double d;
        const auto r = std::from_chars(bas, p_, d);
        // Out-of-range exponents such as 1e400 fail here or give a non-finite value, and either
        // way the body goes to the tree.
        if (r.ec != std::errc() || r.ptr != p_ || !std::isfinite(d))
            throw Vazgec{};
        // -0.0 compares equal to 0, so this comparison is what turns the negative zero into +0.0.
        return d == 0 ? 0.0 : d;
    }

    // A text. Plain ASCII is taken as it is; escapes and UTF-8 are checked
    // strictly (a lone surrogate, \u0000, a control byte or a questionable
    // UTF-8 sequence sends the body to the tree).
    QString metin()
    {
        // Fast path: scan up to the first quote or backslash. A raw byte below 0x20 is refused,
        // and any byte from 0x80 up marks the text for UTF-8 checking.
        bekle('"');
        const char *bas = p_;
        bool ascii = true;
        while (p_ < son_ && *p_ != '"' && *p_ != '\\') {
            const unsigned char c = static_cast<unsigned char>(*p_);
            if (c < 0x20) throw Vazgec{};
            if (c >= 0x80) ascii = false;
            ++p_;
        }
        // An unterminated text throws.
        if (p_ == son_) throw Vazgec{};
        if (*p_ == '"') {
            const qsizetype n = p_ - bas;
            ++p_;
            // For pure ASCII, Latin-1 decoding gives the same characters as UTF-8 and skips the
            // validation pass.
            if (ascii) return QString::fromLatin1(bas, n);
            utf8Denetle(bas, p_ - 1);
            return QString::fromUtf8(bas, n);
        }
        // With escapes: collect UTF-8 bytes, then convert once.
        QByteArray b(bas, p_ - bas);
        // b already holds the plain prefix scanned above. Raw bytes are appended unchecked here
        // and validated together after the closing quote.
        while (true) {
            if (p_ == son_) throw Vazgec{};
            const unsigned char c = static_cast<unsigned char>(*p_);
            if (c == '"') { ++p_; break; }
            if (c < 0x20) throw Vazgec{};
            if (c != '\\') { b.append(char(c)); ++p_; continue; }
            // A backslash at the very end of the input throws.
            if (++p_ == son_) throw Vazgec{};
            switch (*p_++) {
            case '"': b.append('"'); break;
            case '\\': b.append('\\'); break;
            case '/': b.append('/'); break;
            case 'b': b.append('\b'); break;
            case 'f': b.append('\f'); break;
            case 'n': b.append('\n'); break;
            case 'r': b.append('\r'); break;
            case 't': b.append('\t'); break;
            case 'u': {
                char32_t u = hex4();
                if (u == 0 || (u >= 0xDC00 && u <= 0xDFFF)) throw Vazgec{};
                if (u >= 0xD800 && u <= 0xDBFF) {
                    if (son_ - p_ < 2 || p_[0] != '\\' || p_[1] != 'u') throw Vazgec{};
                    p_ += 2;
                    const char32_t alt = hex4();
                    if (alt < 0xDC00 || alt > 0xDFFF) throw Vazgec{};
                    u = 0x10000 + ((u - 0xD800) << 10) + (alt - 0xDC00);
                }
                utf8Ekle(b, u);
                break;
            }
            // Escapes that JSON lacks, such as \x or \', throw.
            default: throw Vazgec{};
            }
        }
        utf8Denetle(b.constData(), b.constData() + b.size());
        return QString::fromUtf8(b);
    }

    // Any value, checked and passed over; `derinlik` bounds the nesting.
    void atla(int derinlik = 0)
    {
        // derinlik counts the containers entered, so anything nested more than kDerinlik levels
        // deep throws.
        if (derinlik > kDerinlik) throw Vazgec{};
        switch (bak()) {
        case '{':
            ++p_;
            if (bosMu('}')) return;
            do {
                // Keys go through metin, so they meet the same escape and UTF-8 rules as values.
                metin();
                bekle(':');
                atla(derinlik + 1);
            } while (siradaki('}'));
            return;
        case '[':
            ++p_;
            if (bosMu(']')) return;
            do atla(derinlik + 1); while (siradaki(']'));
            return;
        case '"': metin(); return;
        case 't': case 'f': mantik(); return;
        case 'n': kelime("null"); return;
        // Every other leading byte must start a number; sayi throws on, for example, 'x' or a ']'
        // after a trailing comma.
        default: sayi(); return;
        }
    }

private:
    static bool rakam(char c) { return c >= '0' && c <= '9'; }

    // Compares byte by byte, so "tru" at the end or "trUe" throws. A byte after the word is left
    // to the caller's next check.
    void kelime(const char *k)
    {
        for (; *k; ++k, ++p_)
            if (p_ == son_ || *p_ != *k) throw Vazgec{};
    }

    // Needs four bytes left, each a hex digit of either case: "00e9" gives 0xE9.
    char32_t hex4()
    {
        if (son_ - p_ < 4) throw Vazgec{};
        char32_t u = 0;
        for (int i = 0; i < 4; ++i) {
            const char c = *p_++;
            u <<= 4;
            if (c >= '0' && c <= '9') u |= char32_t(c - '0');
            else if (c >= 'a' && c <= 'f') u |= char32_t(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F') u |= char32_t(c - 'A' + 10);
            else throw Vazgec{};
        }
        return u;
    }

    // Shortest UTF-8 form of the code point: 0xE9 gives 0xC3 0xA9. Combined surrogate pairs stay
    // at or below 0x10FFFF, so they fit the four-byte branch.
    static void utf8Ekle(QByteArray &b, char32_t u)
    {
        if (u < 0x80) {
            b.append(char(u));
        } else if (u < 0x800) {
            b.append(char(0xC0 | (u >> 6)));
            b.append(char(0x80 | (u & 0x3F)));
        } else if (u < 0x10000) {
            b.append(char(0xE0 | (u >> 12)));
            b.append(char(0x80 | ((u >> 6) & 0x3F)));
            b.append(char(0x80 | (u & 0x3F)));
        } else {
            b.append(char(0xF0 | (u >> 18)));
            b.append(char(0x80 | ((u >> 12) & 0x3F)));
            b.append(char(0x80 | ((u >> 6) & 0x3F)));
            b.append(char(0x80 | (u & 0x3F)));
        }
    }

    // Well-formed UTF-8 of scalar values that are no noncharacters.
    static void utf8Denetle(const char *p, const char *son)
    {
        // Continuation byte i must exist within the range and have the form 10xxxxxx; its six
        // payload bits are returned.
        auto dev = [&](int i) {
            if (son - p <= i || (static_cast<unsigned char>(p[i]) & 0xC0) != 0x80) throw Vazgec{};
            return char32_t(static_cast<unsigned char>(p[i]) & 0x3F);
        };
        while (p < son) {
            const unsigned char c = static_cast<unsigned char>(*p);
            char32_t u;
            int n;
            if (c < 0x80) { ++p; continue; }
            // Leads 0xC0 and 0xC1 are left out because they can only start overlong two-byte
            // forms.
            if (c >= 0xC2 && c <= 0xDF) { u = char32_t(c & 0x1F) << 6 | dev(1); n = 2; }
            else if (c >= 0xE0 && c <= 0xEF) {
                u = char32_t(c & 0x0F) << 12 | dev(1) << 6 | dev(2); n = 3;
                // Three-byte forms of values below 0x800 are overlong, and 0xD800 to 0xDFFF are
                // surrogates; both throw.
                if (u < 0x800 || (u >= 0xD800 && u <= 0xDFFF)) throw Vazgec{};
            } else if (c >= 0xF0 && c <= 0xF4) {
                u = char32_t(c & 0x07) << 18 | dev(1) << 12 | dev(2) << 6 | dev(3); n = 4;
                // Four-byte forms below 0x10000 are overlong, and leads from 0xF4 on can exceed
                // 0x10FFFF.
                if (u < 0x10000 || u > 0x10FFFF) throw Vazgec{};
            } else {
                // Stray continuation bytes (0x80 to 0xBF) and leads from 0xF5 up throw.
                throw Vazgec{};
            }
            // Noncharacters are U+FDD0 to U+FDEF and any value ending in FFFE or FFFF; for example
            // 0x1FFFF & 0xFFFE equals 0xFFFE.
            if ((u >= 0xFDD0 && u <= 0xFDEF) || (u & 0xFFFE) == 0xFFFE) throw Vazgec{};
            p += n;
        }
    }

    const char *p_;
    const char *son_;
};

// Two ASCII digits at i and i+1 give 0 to 99, so "07" gives 7; anything else gives -1. The caller
// guarantees both indexes exist.
int ikiHane(const QString &s, int i)
{
    const char16_t a = s[i].unicode(), b = s[i + 1].unicode();
    if (a < '0' || a > '9' || b < '0' || b > '9') return -1;
    return (a - '0') * 10 + (b - '0');
}

// "YYYY-MM-DD", the stores' form; anything else is Qt's to read.
QDate tarihOku(const QString &s)
{
    // Fast path for the exact ten-character form: two digit pairs make the year (y1 * 100 + y2),
    // then the month and day follow.
    if (s.size() >= 10 && s[4] == u'-' && s[7] == u'-') {
        const int y1 = ikiHane(s, 0), y2 = ikiHane(s, 2), a = ikiHane(s, 5), g = ikiHane(s, 8);
        if (y1 >= 0 && y2 >= 0 && a >= 0 && g >= 0) {
            const QDate d(y1 * 100 + y2, a, g);
            // A longer text, or one QDate rejects (such as month 13), falls through to Qt's own
            // ISO reading.
            if (s.size() == 10 && d.isValid())
                return d;
        }
    }
    return QDate::fromString(s, Qt::ISODate);
}

// null is accepted for every column type and gives an invalid QVariant.
QVariant hucre(Okuyucu &o, KolonTipi t)
{
    if (o.nullMu())
        return {};
    switch (t) {
    case KolonTipi::Int32: {
        const double d = o.sayi();
        // Int32 needs a whole number within range, so 3.5 or 2147483648 throws.
        if (d != std::floor(d) || d < -2147483648.0 || d > 2147483647.0) throw Vazgec{};
        return int(d);
    }
    case KolonTipi::Int64: {
        const double d = o.sayi();
        // The upper bound is exclusive because 2^63 is a double but no qint64.
        if (d != std::floor(d) || d < -9223372036854775808.0 || d >= 9223372036854775808.0) throw Vazgec{};
        return qlonglong(d);
    }
    case KolonTipi::Double:
    // Any finite number, whole or not, is taken for these two types.
    case KolonTipi::Currency: return o.sayi();
    case KolonTipi::Bool: return o.mantik();
    case KolonTipi::String: return o.metin();
    case KolonTipi::Date: {
        const QDate d = tarihOku(o.metin());
        if (!d.isValid()) throw Vazgec{};
        return d;
    }
    case KolonTipi::DateTime: {
        const QDateTime d = QDateTime::fromString(o.metin(), Qt::ISODateWithMs);
        if (!d.isValid()) throw Vazgec{};
        return d;
    }
    case KolonTipi::Blob: return QByteArray::fromBase64(o.metin().toLatin1());
    }
    throw Vazgec{};
}

// A key seen twice is the tree's question (which one wins).
void anahtarBir(bool &goruldu)
{
    if (goruldu) throw Vazgec{};
    goruldu = true;
}

// "columns" must come before "rows", and each must appear exactly once. Other keys are checked and
// skipped.
Tablo tablo(Okuyucu &o)
{
    Tablo t;
    bool kolonVar = false, satirVar = false;
    o.bekle('{');
    if (!o.bosMu('}')) do {
        const QString anahtar = o.metin();
        o.bekle(':');
        if (anahtar == u"columns") {
            anahtarBir(kolonVar);
            if (satirVar) throw Vazgec{};   // rows are read against their columns
            o.bekle('[');
            if (!o.bosMu(']')) do {
                QString ad, tipAdi;
                bool adVar = false, tipVar = false;
                o.bekle('{');
                if (!o.bosMu('}')) do {
                    const QString k = o.metin();
                    o.bekle(':');
                    if (k == u"name") { anahtarBir(adVar); ad = o.metin(); }
                    else if (k == u"type") { anahtarBir(tipVar); tipAdi = o.metin(); }
                    else o.atla();
                } while (o.siradaki('}'));
                KolonTipi tip;
                // A column object without name or type, or with a type kolonTipiBul does not know,
                // throws.
                if (!adVar || !tipVar || !kolonTipiBul(tipAdi, &tip)) throw Vazgec{};
                t.kolonEkle(ad, tip);
            } while (o.siradaki(']'));
        } else if (anahtar == u"rows") {
            anahtarBir(satirVar);
            if (!kolonVar) throw Vazgec{};
            const int n = int(t.kolonlar.size());
            o.bekle('[');
            if (!o.bosMu(']')) do {
                // Cells are assigned in place: appending one by one was a
                // large share of reading a big table.
                t.satirlar.emplace_back(n);
                // The row is created with n cells, and h points at its first cell; it is taken
                // again for each row, since the row list can reallocate.
                QVariant *h = t.satirlar.back().data();
                int c = 0;
                o.bekle('[');
                if (!o.bosMu(']')) do {
                    // A cell beyond the column count throws before h[n] would be written.
                    if (c == n) throw Vazgec{};
                    h[c] = hucre(o, t.kolonlar[c].tip);
                    ++c;
                } while (o.siradaki(']'));
                // A short row throws: with 3 columns, [1,2] leaves c at 2.
                if (c != n) throw Vazgec{};
            } while (o.siradaki(']'));
        } else {
            o.atla();
        }
    } while (o.siradaki('}'));
    // Both keys are required, so even an empty table needs "rows": [].
    if (!kolonVar || !satirVar) throw Vazgec{};
    return t;
}

// Values other than tables are few and small: their checked text goes
// through the tree's own decoding.
Deger tekDeger(Okuyucu &o, Tip tip, const char *sinif, const char *ad)
{
    // Tables are decoded directly; every other type goes through the tree.
    if (tip == Tip::Tablo || tip == Tip::VeriPaketi)
        return tablo(o);
    o.bosluk();
    const char *bas = o.konum();
    o.atla();
    // The exact text of the value, already checked by atla, is wrapped in brackets so the tree
    // parses it as a one-element array.
    const QByteArray dizi = '[' + QByteArray::fromRawData(bas, o.konum() - bas) + ']';
    const QJsonDocument doc = QJsonDocument::fromJson(dizi);
    if (!doc.isArray() || doc.array().size() != 1) throw Vazgec{};
    // degerOku applies the same type rules as the tree-based reader. Its IstekHatasi is caught in
    // cevapDogrudanOku.
    return degerOku(doc.array().at(0), tip, sinif, ad);
}

}  // namespace

// The expected order is the output parameters in declaration order, then the result; this is the
// order cevapYaz writes.
std::optional<QVector<Deger>> cevapDogrudanOku(const Metot &m, const QByteArray &govde)
{
    try {
        Okuyucu o(govde.constData(), govde.constData() + govde.size());
        QVector<Deger> sonuc;
        bool sonucVar = false;
        struct Beklenen { Tip tip; const char *sinif; const char *ad; };
        // Room for eight expected values without a heap allocation.
        QVarLengthArray<Beklenen, 8> beklenenler;
        for (const Parametre &p : m.parametreler)
            if (p.yon == Yon::Cikti)
                beklenenler.push_back({p.tip, p.sinif, p.ad});
        if (m.sonuc != Tip::Yok)
            beklenenler.push_back({m.sonuc, m.sonucSinifi, "result"});
        const qsizetype beklenen = beklenenler.size();
        o.bekle('{');
        if (!o.bosMu('}')) do {
            const QString anahtar = o.metin();
            o.bekle(':');
            // Other top-level keys are checked by atla and skipped.
            if (anahtar != u"result") {
                o.atla();
                continue;
            }
            anahtarBir(sonucVar);
            o.bekle('[');
            if (!o.bosMu(']')) do {
                // An extra value throws before beklenenler is indexed past its end.
                if (sonuc.size() == beklenen) throw Vazgec{};
                const Beklenen &b = beklenenler[sonuc.size()];
                sonuc.push_back(tekDeger(o, b.tip, b.sinif, b.ad));
            } while (o.siradaki(']'));
            // Too few values throw: one output parameter plus a result expects 2, so "result":[x]
            // fails.
            if (sonuc.size() != beklenen) throw Vazgec{};
        } while (o.siradaki('}'));
        // A body without a "result" key, or with bytes after the top object, is refused.
        if (!sonucVar || !o.bitti()) throw Vazgec{};
        return sonuc;
    } catch (const Vazgec &) {
    } catch (const IstekHatasi &) {
    } catch (const KodlamaHatasi &) {
    }
    return std::nullopt;
}

}  // namespace kw
