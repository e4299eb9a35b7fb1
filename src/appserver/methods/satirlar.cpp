/*
 * Turns database rows into protocol tables: stock rows priced for one dealer, and basket or
 * order-history lines with their computed amounts. Each row kind is a static vector of Kolon
 * entries, each holding a wire name, a declared type and an accessor. kolonlar() builds the header
 * from that vector and satirEkle() builds the cells from it, so header order and cell order come
 * from the same list. Stock rows read a Sorgu standing on a row selected with stokSecimi() and
 * grupIndirimiBaglantisi(), whose column positions the StokSql enum mirrors. Line rows are first
 * read into a SatirVerisi by satirOku() from sepetSatirSecimi() or siparisSatirSecimi(), then
 * emitted through SatirHesabi.
 */
#include "satirlar.h"

#include "protocol/cagri.h"
#include "store/depo.h"

#include <QHash>
#include <vector>

namespace ks {

namespace {

using T = kw::KolonTipi;

// A cell in the type its column declares.
QVariant hucre(const QVariant &v, T tip)
{
    // A NULL or invalid value yields an invalid QVariant, so an empty column stays empty whatever
    // its declared type instead of turning into 0 or an empty text.
    if (v.isNull() || !v.isValid())
        return {};
    // Texts and REAL values come from the store as they travel.
    const int t = v.typeId();
    // When the stored value already has the declared type it is returned untouched, and no
    // conversion is done.
    if ((tip == T::String && t == QMetaType::QString) || (tip == T::Double && t == QMetaType::Double))
        return v;
    // Other values are converted to the declared type, and Currency travels as a double. For
    // example, a stored integer 5 in a Double column becomes 5.0. Date, DateTime and any other
    // type fall to the default branch and pass through unchanged.
    switch (tip) {
    case T::Int32: return v.toInt();
    case T::Int64: return v.toLongLong();
    case T::Double:
    case T::Currency: return v.toDouble();
    case T::Bool: return v.toBool();
    case T::String: return v.toString();
    default: return v;
    }
}

template <class V>
struct Kolon {
    const char *ad;
    T tip;
    QVariant (*deger)(const V &);
};

template <class V>
QVector<kw::Kolon> kolonlar(const std::vector<Kolon<V>> &tablo)
{
    QVector<kw::Kolon> k;
    k.reserve(int(tablo.size()));
    for (const Kolon<V> &c : tablo)
        k.push_back({QString::fromLatin1(c.ad), c.tip});
    return k;
}

template <class V>
void satirEkle(kw::Tablo &t, const std::vector<Kolon<V>> &tablo, const V &v)
{
    QVector<QVariant> satir;
    satir.reserve(int(tablo.size()));
    for (const Kolon<V> &c : tablo)
        satir.push_back(hucre(c.deger(v), c.tip));
    t.satirEkle(std::move(satir));
}

// --- stock rows ---

struct StokVerisi {
    // Refers to the query, so a StokVerisi is valid only while the query still stands on the row
    // it was built for.
    const Sorgu &s;
    // The price is computed once per row, so every HESAP column of that row reads the same result.
    StokFiyati f;
    QVariant d(int i) const { return s.deger(i); }
};

// Columns of stokSecimi() in order.
enum StokSql {
    // Each value is the position of a column in stokSecimi()'s list, which has 32 entries up to
    // g.ind1 at 31. The four group rates are read at sGInd1 + 0..3. Reordering either list without
    // the other shifts every read.
    sId, sBarkod, sAdi, sDigerAdi, sOem1, sOem2, sOem3, sOem4, sOemNo, sFinishKod, sUreticiKodu, sDpKod, sPKod,
    sBarkodNo, sBirim, sMarka, sModel, sAnaGrup, sOzelKod, sKalan, sAlinan, sVerilen, sKdv, sListe1, sListe2,
    sKampFiyat, sKampanya, sYeni, sDurum1, sDurum2, sResim, sGInd1
};

// SQLK copies query column i; HESAP evaluates an expression over the row value v. Neither lambda
// captures anything, because i is an enum constant.
#define SQLK(ad, tip, i) Kolon<StokVerisi>{ad, tip, [](const StokVerisi &v) { return v.d(i); }}
#define HESAP(ad, tip, ifade) Kolon<StokVerisi>{ad, tip, [](const StokVerisi &v) { return QVariant(ifade); }}

const std::vector<Kolon<StokVerisi>> &stokTablosu()
{
    // Built once, on the first call. Most price columns show the computed StokFiyati, not the raw
    // list prices. Y becomes 1 for any non-zero yeni value. RESIM becomes 1 only for a positive
    // image count, so NULL or 0 gives 0.
    static const std::vector<Kolon<StokVerisi>> k = {
        SQLK("STOK_STOKNO", T::Int32, sId),
        SQLK("BARKOD", T::String, sBarkod),
        SQLK("ADI", T::String, sAdi),
        SQLK("DIGERADI", T::String, sDigerAdi),
        SQLK("OEM1", T::String, sOem1),
        SQLK("OEM2", T::String, sOem2),
        SQLK("OEM3", T::String, sOem3),
        SQLK("OEM4", T::String, sOem4),
        SQLK("OEMNO", T::String, sOemNo),
        SQLK("FINISHKOD", T::String, sFinishKod),
        SQLK("URETICIKODU", T::String, sUreticiKodu),
        SQLK("DPKOD", T::String, sDpKod),
        SQLK("PKOD", T::String, sPKod),
        SQLK("BARKOD_BARKODNO", T::String, sBarkodNo),
        SQLK("BIRIM", T::String, sBirim),
        SQLK("MARKA", T::String, sMarka),
        SQLK("MODEL", T::String, sModel),
        SQLK("ANAGRUP", T::String, sAnaGrup),
        SQLK("OZELKOD", T::String, sOzelKod),
        SQLK("KALAN", T::Double, sKalan),
        SQLK("ALINANSIPARIS", T::Double, sAlinan),
        SQLK("VERILENSIPARIS", T::Double, sVerilen),
        SQLK("KDV", T::Double, sKdv),
        HESAP("LISTEFIYAT1", T::Double, v.f.listeFiyati),
        HESAP("KAMPFIYAT", T::Double, v.f.kampFiyati),
        HESAP("FIYAT", T::Double, v.f.fiyat),
        HESAP("IND1", T::Double, v.f.oranlar[0]),
        HESAP("IND2", T::Double, v.f.oranlar[1]),
        HESAP("IND3", T::Double, v.f.oranlar[2]),
        HESAP("IND4", T::Double, v.f.oranlar[3]),
        HESAP("INDIRIMYAZI", T::String, v.f.indirimYazi),
        HESAP("NETFIYAT", T::Double, v.f.netFiyat),
        HESAP("KDVDAHIL", T::Double, v.f.kdvDahil),
        HESAP("Y", T::Int32, v.d(sYeni).toInt() != 0 ? 1 : 0),
        HESAP("K", T::Int32, v.f.kampanyali ? 1 : 0),
        SQLK("DURUM", T::Int32, sDurum1),
        SQLK("DEPOIKIDURUM", T::Int32, sDurum2),
        HESAP("RESIM", T::Int32, v.d(sResim).toInt() > 0 ? 1 : 0),
    };
    return k;
}

const std::vector<Kolon<StokVerisi>> &yeniEkleri()
{
    static const std::vector<Kolon<StokVerisi>> k = {
        HESAP("INDIRIM", T::Double, v.f.indirim),
    };
    return k;
}

const std::vector<Kolon<StokVerisi>> &kampanyaEkleri()
{
    static const std::vector<Kolon<StokVerisi>> k = {
        HESAP("ESKIFIYAT", T::Double, v.f.listeFiyati),
        HESAP("INDIRIM", T::Double, v.f.indirim),
    };
    return k;
}

#undef SQLK
#undef HESAP

const std::vector<Kolon<StokVerisi>> &stokTablosu(StokEki ek)
{
    // Copies the 38 base columns and appends the extras. For example, Kampanya gives 38 + 2 = 40
    // columns.
    static const auto birlestir = [](const std::vector<Kolon<StokVerisi>> &ekler) {
        std::vector<Kolon<StokVerisi>> k = stokTablosu();
        k.insert(k.end(), ekler.begin(), ekler.end());
        return k;
    };
    // The extended tables are static, so the returned references stay valid for every caller.
    static const std::vector<Kolon<StokVerisi>> yeni = birlestir(yeniEkleri());
    static const std::vector<Kolon<StokVerisi>> kampanya = birlestir(kampanyaEkleri());
    switch (ek) {
    case StokEki::Yeni: return yeni;
    case StokEki::Kampanya: return kampanya;
    // Yok, and any other value, gives the base table.
    default: return stokTablosu();
    }
}

// --- basket and order lines ---

struct SatirHesabi {
    // Holds the line by reference; the constructor computes its amounts once, so every amount
    // column of a row reads the same result.
    const SatirVerisi &v;
    SatirTutari t;
    explicit SatirHesabi(const SatirVerisi &x) : v(x), t(satirTutari(x.miktar, x.birimFiyat, x.oranlar, x.kdv)) {}
    // The quantity still to deliver. A cancelled line gives 0, and over-delivery clamps to 0. For
    // example, miktar 10 with teslim 4 gives 6, and teslim 12 gives 0.
    double kalan() const { return v.iptal ? 0 : qMax(0.0, v.miktar - v.teslim); }
};

QString saatMetni(const QTime &t)
{
    // An invalid time gives an empty text. Otherwise the result is zero-padded HH:MM without
    // seconds: 9:05 becomes "09:05".
    if (!t.isValid())
        return QString();
    const int h = t.hour(), m = t.minute();
    const QChar c[5] = {QChar(u'0' + h / 10), QChar(u'0' + h % 10), QChar(u':'), QChar(u'0' + m / 10),
                        QChar(u'0' + m % 10)};
    return QString(c, 5);
}

// A stored local time. Building a local QDateTime asks the C library for the
// zone every time; the same texts come back with every basket read.
QDateTime yerelZaman(const QString &metin)
{
    // The cache is per thread, so it needs no lock. Once it reaches 4096 entries it is emptied
    // wholesale, which bounds its size. A text that fails to parse is cached too, as an invalid
    // QDateTime.
    thread_local QHash<QString, QDateTime> onbellek;
    const auto it = onbellek.constFind(metin);
    if (it != onbellek.constEnd())
        return *it;
    if (onbellek.size() >= 4096)
        onbellek.clear();
    const QDateTime z = QDateTime::fromString(metin, Qt::ISODate);
    onbellek.insert(metin, z);
    return z;
}

// Exposes v as h.v, so an expression can use the line fields or h.t and h.kalan(). The (void)v
// keeps constant columns such as AKTAR from warning about an unused variable.
#define K(ad, tip, ifade) Kolon<SatirHesabi>{ad, tip, [](const SatirHesabi &h) { const SatirVerisi &v = h.v; (void)v; return QVariant(ifade); }}

// Columns the basket and the order history have alike.
std::vector<Kolon<SatirHesabi>> ortakSatirKolonlari()
{
    // Returned by value, so each table can insert or append its own columns without changing the
    // other. Some fields go out twice under two names: sirano as SIRANO and IDNO, verenId as
    // VERENIDNO and VERENSIRANO, and stokNo as STOKNO and STOK_STOKNO.
    return {
        K("SIRANO", T::Int32, v.sirano),
        K("SIPARISNO", T::Int32, v.siparisNo),
        K("STOKNO", T::Int32, v.stokNo),
        K("BARKOD", T::String, v.barkod),
        K("STOKADI", T::String, v.stokAdi),
        K("MARKA", T::String, v.marka),
        K("FINISHKOD", T::String, v.finishKod),
        K("MODEL", T::String, v.model),
        K("MIKTAR", T::Double, v.miktar),
        K("BIRIMFIYAT", T::Double, v.birimFiyat),
        K("TUTAR", T::Double, h.t.tutar),
        K("INDIRIMORANI1", T::Double, v.oranlar[0]),
        K("INDIRIMORANI2", T::Double, v.oranlar[1]),
        K("INDIRIMORANI3", T::Double, v.oranlar[2]),
        K("INDIRIMORANI4", T::Double, v.oranlar[3]),
        K("INDIRIMYAZI", T::String, indirimYazisi(v.oranlar)),
        K("INDIRIMTUTAR", T::Double, h.t.indirimTutar),
        K("NETBIRIMFIYAT", T::Double, h.t.netBirimFiyat),
        K("KDV", T::Double, v.kdv),
        K("VERGITUTARI", T::Double, h.t.vergiTutari),
        K("NETTUTAR", T::Double, h.t.netTutar),
        K("VERILISTARIHI", T::DateTime, v.verilis),
        K("VEREN", T::String, v.veren),
        K("CARINO", T::Int32, v.cariNo),
        K("TARIH", T::Date, v.tarih),
        K("AKTAR", T::Int32, 0),
        K("KUR", T::String, QStringLiteral("TL")),
        K("KURTL", T::Double, 1.0),
        K("VERENIDNO", T::Int32, v.verenId),
        K("SAAT", T::String, saatMetni(v.verilis.time())),
        K("TESLIMID", T::Int32, v.teslimId),
        K("KARGOID", T::Int32, v.kargoId),
        K("ACIKLAMA", T::String, v.aciklama),
        K("IDNO", T::Int32, v.sirano),
        K("VERENSIRANO", T::Int32, v.verenId),
        K("CARIKOD", T::String, v.cariKod),
        K("CARIADI", T::String, v.cariAdi),
        K("OEM1", T::String, v.oem1),
        K("OEM2", T::String, v.oem2),
        K("OEM3", T::String, v.oem3),
        K("OEM4", T::String, v.oem4),
        K("OEMNO", T::String, v.oemNo),
        K("STOK_STOKNO", T::Int32, v.stokNo),
        K("URETICIKODU", T::String, v.ureticiKodu),
        K("DIGERADI", T::String, v.digerAdi),
        K("DPKOD", T::String, v.dpKod),
        K("ANAGRUP", T::String, v.anaGrup),
        K("OZELKOD", T::String, v.ozelKod),
        K("PKOD", T::String, v.pKod),
        K("DURUM", T::Int32, v.stokDurumu),
    };
}

const std::vector<Kolon<SatirHesabi>> &sepetTablosu()
{
    static const std::vector<Kolon<SatirHesabi>> k = [] {
        std::vector<Kolon<SatirHesabi>> l = ortakSatirKolonlari();
        // SEC goes at position 1, right after SIRANO. The basket's KALAN carries on-hand stock,
        // while the order history's KALAN is the quantity still to deliver.
        l.insert(l.begin() + 1, K("SEC", T::Int32, v.sec));
        l.push_back(K("KALAN", T::Double, v.eldeki));   // on hand, for representatives
        return l;
    }();
    return k;
}

const std::vector<Kolon<SatirHesabi>> &siparisGecmisiTablosu()
{
    static const std::vector<Kolon<SatirHesabi>> k = [] {
        std::vector<Kolon<SatirHesabi>> l = ortakSatirKolonlari();
        // Ten columns appended after the shared ones; STOKHAR_NO repeats the line id.
        for (const auto &c : {
                 K("TESLIMEDILEN", T::Double, v.teslim),
                 K("KALAN", T::Double, h.kalan()),   // still to deliver
                 K("ELDEKI", T::Double, v.eldeki),
                 K("ILKFIYAT", T::Double, v.ilkFiyat),
                 K("TESLIM", T::String, v.teslimAdi),
                 K("KARGO", T::String, v.kargoAdi),
                 K("STOKHAR_NO", T::Int32, v.sirano),
                 K("ALINANSIPARIS", T::Double, v.alinanSiparis),
                 K("VERILENSIPARIS", T::Double, v.verilenSiparis),
                 K("SIPARISDURUMU", T::Int32, v.siparisDurumu),
             })
            l.push_back(c);
        return l;
    }();
    return k;
}

#undef K

// The stock, dealer and giver part of every line SELECT.
constexpr const char *kSatirStokKolonlari =
    "c.kod, c.adi, s.barkod, s.adi, s.marka, s.model, s.finishkod, s.oem1, s.oem2, s.oem3, s.oem4, s.oemno, "
    "s.ureticikodu, s.digeradi, s.dpkod, s.anagrup, s.ozelkod, s.pkod, s.kalan, s.durum1, s.alinansiparis, "
    "s.verilensiparis, COALESCE(k.adi, '')";

}  // namespace

CariFiyat cariFiyatBul(const QSqlDatabase &db, int carino)
{
    // Column 8 is the campaign flag, worked out in SQL. It is 0 only when the account has a type-4
    // user and no type-3 user; an account with no users at all gives 1.
    Sorgu s(db, QStringLiteral(
        "SELECT c.id, c.kod, c.adi, c.ind1, c.ind2, c.ind3, c.ind4, c.fiyat_listesi, "
        // Campaigns are for dealers whose users see them: an account whose
        // dealer users are all of type 4 gets list prices only.
        "NOT (EXISTS(SELECT 1 FROM kullanici u WHERE u.cari_id = c.id AND u.tip = 4) "
        "     AND NOT EXISTS(SELECT 1 FROM kullanici u WHERE u.cari_id = c.id AND u.tip = 3)) "
        "FROM cari c WHERE c.id = ?"));
    s.bagla(carino).calistir();
    if (!s.sonraki())
        throw IslemHatasi(QStringLiteral("Cari bulunamadı (%1)").arg(carino));
    CariFiyat c;
    c.id = s.deger(0).toInt();
    c.kod = s.deger(1).toString();
    c.adi = s.deger(2).toString();
    // The four general rates sit at columns 3 to 6.
    for (int i = 0; i < 4; ++i)
        c.oranlar[size_t(i)] = s.deger(3 + i).toDouble();
    c.fiyatListesi = s.deger(7).toInt();
    c.kampanyaGorur = s.deger(8).toInt() != 0;
    return c;
}

QString stokSecimi()
{
    // The order must equal the StokSql enum. The g.ind columns are NULL when the join finds no
    // group row.
    return QStringLiteral(
        "s.id, s.barkod, s.adi, s.digeradi, s.oem1, s.oem2, s.oem3, s.oem4, s.oemno, s.finishkod, s.ureticikodu, "
        "s.dpkod, s.pkod, s.barkodno, s.birim, s.marka, s.model, s.anagrup, s.ozelkod, s.kalan, s.alinansiparis, "
        "s.verilensiparis, s.kdv, s.listefiyat1, s.listefiyat2, s.kampfiyat, s.kampanya, s.yeni, s.durum1, "
        "s.durum2, s.resim_sayisi, g.ind1, g.ind2, g.ind3, g.ind4");
}

QString grupIndirimiBaglantisi()
{
    // This ? comes before the WHERE clause's, so the dealer number must be bound first.
    return QStringLiteral(" LEFT JOIN cari_grup_indirim g ON g.cari_id = ? AND g.anagrup = s.anagrup ");
}

QVector<kw::Kolon> stokKolonlari(StokEki ek) { return kolonlar(stokTablosu(ek)); }

namespace {

StokFiyati satirFiyati(const Sorgu &s, const CariFiyat &c, bool kampanyaGorur)
{
    // Campaign pricing needs both the caller's flag and the dealer's own flag. Whether group rates
    // apply is decided only by g.ind1: when it is not NULL, all four group rates replace the
    // dealer's general rates.
    StokFiyatGirdisi g;
    g.listeFiyati1 = s.deger(sListe1).toDouble();
    g.listeFiyati2 = s.deger(sListe2).toDouble();
    g.fiyatListesi = c.fiyatListesi;
    g.kampFiyati = s.deger(sKampFiyat).toDouble();
    g.kampanyada = s.deger(sKampanya).toInt() != 0;
    g.kampanyaGorur = kampanyaGorur && c.kampanyaGorur;
    g.kdv = s.deger(sKdv).toDouble();
    if (s.deger(sGInd1).isNull()) {
        g.oranlar = c.oranlar;
    } else {
        for (int i = 0; i < 4; ++i)
            g.oranlar[size_t(i)] = s.deger(sGInd1 + i).toDouble();
    }
    return stokFiyati(g);
}

}  // namespace

void stokSatiriEkle(kw::Tablo &t, const Sorgu &s, const CariFiyat &c, bool kampanyaGorur, StokEki ek)
{
    // The query must already stand on a row; the price is computed once and kept in the
    // StokVerisi.
    satirEkle(t, stokTablosu(ek), StokVerisi{s, satirFiyati(s, c, kampanyaGorur)});
}

StokFiyati stokFiyatiBul(const QSqlDatabase &db, const CariFiyat &c, int stokno, bool kampanyaGorur)
{
    // Uses the same SELECT shape and pricing as the catalogue rows, so the result matches what the
    // dealer's list showed. c.id is bound to the join's ? and stokno to the WHERE.
    Sorgu s(db, QStringLiteral("SELECT %1 FROM stok s %2 WHERE s.id = ?").arg(stokSecimi(), grupIndirimiBaglantisi()));
    s.bagla({c.id, stokno}).calistir();
    if (!s.sonraki())
        throw IslemHatasi(QStringLiteral("Stok bulunamadı (%1)").arg(stokno));
    return satirFiyati(s, c, kampanyaGorur);
}

// Constants fill the order-only positions (order number, delivered, cancelled, delivery and cargo
// names, status). birimfiyat stands in again as the first price and verilis as the date, so
// satirOku reads basket and order lines in one column order.
QString sepetSatirSecimi()
{
    // Built once: statements are cached by their text, which is hashed and
    // compared on every call.
    static const QString s = QStringLiteral(
               "SELECT sp.id, 0, sp.sec, sp.stok_id, sp.cari_id, sp.miktar, sp.birimfiyat, sp.birimfiyat, 0, 0, "
               "sp.ind1, sp.ind2, sp.ind3, sp.ind4, sp.kdv, sp.verilis, sp.verilis, COALESCE(sp.veren_id, 0), 0, 0, "
               "sp.aciklama, '', '', 0, %1 "
               "FROM sepet sp JOIN stok s ON s.id = sp.stok_id JOIN cari c ON c.id = sp.cari_id "
               "LEFT JOIN kullanici k ON k.id = sp.veren_id ")
        .arg(QLatin1String(kSatirStokKolonlari));
    return s;
}

QString siparisSatirSecimi()
{
    // verilis falls back to the order date when empty. The giver comes from the line, else from
    // the order, else 0. The selection mark is always 0.
    return QStringLiteral(
               "SELECT ss.id, ss.siparis_id, 0, ss.stok_id, si.cari_id, ss.miktar, ss.birimfiyat, ss.ilkfiyat, "
               "ss.teslim, ss.iptal, ss.ind1, ss.ind2, ss.ind3, ss.ind4, ss.kdv, "
               "CASE WHEN ss.verilis <> '' THEN ss.verilis ELSE si.tarih END, si.tarih, "
               "COALESCE(ss.veren_id, si.veren_id, 0), COALESCE(si.teslim_id, 0), COALESCE(si.kargo_firma_id, 0), "
               "si.aciklama, COALESCE(tc.adi, ''), COALESCE(kf.adi, ''), si.durum, %1 "
               "FROM siparis_satir ss JOIN siparis si ON si.id = ss.siparis_id "
               "JOIN stok s ON s.id = ss.stok_id JOIN cari c ON c.id = si.cari_id "
               "LEFT JOIN kullanici k ON k.id = COALESCE(ss.veren_id, si.veren_id) "
               "LEFT JOIN teslim_cinsi tc ON tc.id = si.teslim_id LEFT JOIN kargo_firma kf ON kf.id = si.kargo_firma_id ")
        .arg(QLatin1String(kSatirStokKolonlari));
}

SatirVerisi satirOku(const Sorgu &s)
{
    SatirVerisi v;
    // Reads strictly in sequence; each statement below must match the SELECT column at the same
    // position. Adding a column means adding it at the same place in both SELECTs and here.
    int i = 0;
    auto d = [&] { return s.deger(i++); };
    v.sirano = d().toInt();
    v.siparisNo = d().toInt();
    v.sec = d().toInt();
    v.stokNo = d().toInt();
    v.cariNo = d().toInt();
    v.miktar = d().toDouble();
    v.birimFiyat = d().toDouble();
    v.ilkFiyat = d().toDouble();
    v.teslim = d().toDouble();
    v.iptal = d().toInt() != 0;
    // The four rates are read in order, ind1 to ind4.
    for (double &o : v.oranlar)
        o = d().toDouble();
    v.kdv = d().toDouble();
    v.verilis = yerelZaman(d().toString());
    // Only the first ten characters are parsed, so a full timestamp text still yields its date.
    v.tarih = QDate::fromString(d().toString().left(10), Qt::ISODate);
    v.verenId = d().toInt();
    v.teslimId = d().toInt();
    v.kargoId = d().toInt();
    v.aciklama = d().toString();
    v.teslimAdi = d().toString();
    v.kargoAdi = d().toString();
    v.siparisDurumu = d().toInt();
    v.cariKod = d().toString();
    v.cariAdi = d().toString();
    // Reads c.kod and c.adi, then the sixteen stock texts, in the order the shared stock column
    // list gives them.
    for (QString *m : {&v.barkod, &v.stokAdi, &v.marka, &v.model, &v.finishKod, &v.oem1, &v.oem2, &v.oem3, &v.oem4,
                       &v.oemNo, &v.ureticiKodu, &v.digerAdi, &v.dpKod, &v.anaGrup, &v.ozelKod, &v.pKod})
        *m = d().toString();
    v.eldeki = d().toDouble();
    v.stokDurumu = d().toInt();
    v.alinanSiparis = d().toDouble();
    v.verilenSiparis = d().toDouble();
    v.veren = d().toString();
    return v;
}

// Built once; every answer shares them.
QVector<kw::Kolon> sepetKolonlari()
{
    // Built once from the same table that sepetSatiriEkle uses, so header and cells stay aligned.
    static const QVector<kw::Kolon> k = kolonlar(sepetTablosu());
    return k;
}

QVector<kw::Kolon> siparisGecmisiKolonlari()
{
    static const QVector<kw::Kolon> k = kolonlar(siparisGecmisiTablosu());
    return k;
}

// A temporary SatirHesabi computes the line's amounts once for all of its columns.
void sepetSatiriEkle(kw::Tablo &t, const SatirVerisi &v) { satirEkle(t, sepetTablosu(), SatirHesabi(v)); }
void siparisGecmisiSatiriEkle(kw::Tablo &t, const SatirVerisi &v) { satirEkle(t, siparisGecmisiTablosu(), SatirHesabi(v)); }

}  // namespace ks
