// Product catalogue: search, new and campaign lists, pictures, stock
// movements and the order history of a product.

#include "docs/stokresmi.h"
#include "katalogkayit.h"
#include "satirlar.h"
#include "stokarama.h"
#include "store/depo.h"
#include "store/lehce.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <algorithm>

namespace ks {

namespace {

// Finds item ids with stokAra (capped at o.aramaSiniri), fetches every found row in one statement
// priced for the caller's account, and returns them in the order the search ranked them. No hit
// gives a table with columns and no rows.
kw::Tablo stokAramasi(const Ortam &o, const QString &kod, const TSonucBilgisi &bilgi)
{
    const QSqlDatabase db = o.depo.db();
    const CariFiyat cari = cariFiyatBul(db, bilgi.CARINO());
    kw::Tablo t;
    t.kolonlar = stokKolonlari();
    const QVector<int> idler = stokAra(db, kod, o.aramaSiniri);
    if (idler.isEmpty())
        return t;
    // One statement for all the rows; they come in storage order and are
    // put back in the order of the search (a sort in SQL costs more).
    QJsonArray dizi;
    // Maps each id to its rank in the search result, so the rows can be put back in that order
    // later.
    QHash<int, int> sira;
    for (int id : idler) {
        sira.insert(id, int(dizi.size()));
        dizi.append(id);
    }
    Sorgu s(db, QStringLiteral("SELECT %1 FROM stok s %2 WHERE s.id IN (%3)")
                    .arg(stokSecimi(), grupIndirimiBaglantisi(), sayiDizisi(db)));
    // The account id is bound before the id list, following the order of the join and list
    // fragments in the statement. The ids travel as one compact JSON array text, such as [12,5,9].
    s.bagla({cari.id, QString::fromUtf8(QJsonDocument(dizi).toJson(QJsonDocument::Compact))}).calistir();
    kw::Tablo gelen;
    QVector<int> yer;
    while (s.sonraki()) {
        // Records the search rank of each row in the order the database returns it.
        yer.push_back(sira.value(s.deger(0).toInt()));
        stokSatiriEkle(gelen, s, cari, bilgi.MusteriTipi() != 4);
    }
    // The ranks are turned into dense positions rather than used as indices. Search 12,5,9 gives
    // ranks {12:0, 5:1, 9:2}. Rows arriving as 5,9,12 give yer [1,2,0], so they land at 1, 2 and
    // 0. If an id has no row, say ranks [0,2], the rows still fill positions 0 and 1 with no gap.
    t.satirlar.resize(gelen.satirlar.size());
    QVector<int> sirali(yer);
    std::sort(sirali.begin(), sirali.end());
    for (int i = 0; i < yer.size(); ++i)
        t.satirlar[std::lower_bound(sirali.begin(), sirali.end(), yer[i]) - sirali.begin()] = std::move(gelen.satirlar[i]);
    return t;
}

// Lists the items flagged as new, with prices for the given account. They come latest eklenme
// first, and the higher id wins a tie, up to o.listeSiniri rows.
kw::Tablo yeniler(const Ortam &o, int carino)
{
    const QSqlDatabase db = o.depo.db();
    const CariFiyat cari = cariFiyatBul(db, carino);
    kw::Tablo t;
    t.kolonlar = stokKolonlari(StokEki::Yeni);
    Sorgu s(db, QStringLiteral("SELECT %1 FROM stok s %2 WHERE s.yeni = 1 ORDER BY s.eklenme DESC, s.id DESC LIMIT ?")
                    .arg(stokSecimi(), grupIndirimiBaglantisi()));
    s.bagla({cari.id, o.listeSiniri}).calistir();
    while (s.sonraki())
        stokSatiriEkle(t, s, cari, true, StokEki::Yeni);
    return t;
}

// A user type outside 1..4 is an error before any lookup. Otherwise returns campaign items with a
// positive campaign price, in id order, up to o.listeSiniri.
kw::Tablo kampanyalilar(const Ortam &o, int carino, int kullaniciTipi)
{
    if (kullaniciTipi < 1 || kullaniciTipi > 4)
        throw IslemHatasi(QStringLiteral("Geçersiz kullanıcı tipi (%1)").arg(kullaniciTipi));
    const QSqlDatabase db = o.depo.db();
    const CariFiyat cari = cariFiyatBul(db, carino);
    kw::Tablo t;
    t.kolonlar = stokKolonlari(StokEki::Kampanya);
    // Type 4 users and accounts without campaigns see none.
    if (kullaniciTipi == 4 || !cari.kampanyaGorur)
        return t;
    Sorgu s(db, QStringLiteral("SELECT %1 FROM stok s %2 WHERE s.kampanya = 1 AND s.kampfiyat > 0 "
                               "ORDER BY s.id LIMIT ?")
                    .arg(stokSecimi(), grupIndirimiBaglantisi()));
    s.bagla({cari.id, o.listeSiniri}).calistir();
    while (s.sonraki())
        stokSatiriEkle(t, s, cari, true, StokEki::Kampanya);
    return t;
}

// Makes an unknown item id an error rather than an empty result for the callers below.
void stokVarmi(const QSqlDatabase &db, int stokno)
{
    Sorgu s(db, QStringLiteral("SELECT 1 FROM stok WHERE id = ?"));
    s.bagla(stokno).calistir();
    if (!s.sonraki())
        throw IslemHatasi(QStringLiteral("Stok bulunamadı (%1)").arg(stokno));
}

// The dealer's invoice lines of one item, with their amounts.
kw::Tablo stokHareketleri(const Ortam &o, int carino, int stokno)
{
    using T = kw::KolonTipi;
    const QSqlDatabase db = o.depo.db();
    cariFiyatBul(db, carino);
    stokVarmi(db, stokno);
    kw::Tablo t;
    // The 14 columns here, INDIRIM1..8 and the 7 below make 29 columns. Each row built below must
    // supply exactly 29 values in this order.
    t.kolonlar = {{QStringLiteral("TARIH"), T::Date},          {QStringLiteral("TURU"), T::String},
                  {QStringLiteral("EVRAKSERI"), T::String},    {QStringLiteral("EVRAKSIRA"), T::Int32},
                  {QStringLiteral("MIKTAR"), T::Double},       {QStringLiteral("TLBIRIMFIYAT"), T::Double},
                  {QStringLiteral("TLVERGI"), T::Double},      {QStringLiteral("TLTUTAR"), T::Double},
                  {QStringLiteral("TOPLAMINDIRIM"), T::Double}, {QStringLiteral("NETBIRIMFIYAT"), T::Double},
                  {QStringLiteral("NETTLTUTAR"), T::Double},   {QStringLiteral("KDVDAHILBIRIMFIYAT"), T::Double},
                  {QStringLiteral("KDVDAHILTUTAR"), T::Double}, {QStringLiteral("BARKOD"), T::String}};
    for (int i = 1; i <= 8; ++i)
        t.kolonlar.push_back({QStringLiteral("INDIRIM%1").arg(i), T::Double});
    t.kolonlar += QVector<kw::Kolon>{{QStringLiteral("MASRAF1"), T::Double},      {QStringLiteral("MASRAF2"), T::Double},
                                     {QStringLiteral("TOPLAMMASRAF"), T::Double}, {QStringLiteral("VADE"), T::Date},
                                     {QStringLiteral("STOKCARIKOD"), T::String},  {QStringLiteral("SATICI"), T::String},
                                     {QStringLiteral("KDV"), T::Double}};
    // The result columns are read by index below. 4 is quantity, 5 unit price, 6–9 the four
    // discount rates, 10 VAT, 11–12 expenses, 13 due date, 14 barcode, 15 account code and 16 the
    // representative's name. An invoice without a representative gives an empty name.
    Sorgu s(db, QStringLiteral(
        "SELECT f.tarih, f.tur, f.seri, f.sira, fs.miktar, fs.birimfiyat, fs.ind1, fs.ind2, fs.ind3, fs.ind4, "
        "fs.kdv, fs.masraf1, fs.masraf2, f.vade, s.barkod, c.kod, COALESCE(t.adi, '') "
        "FROM fatura_satir fs JOIN fatura f ON f.id = fs.fatura_id JOIN stok s ON s.id = fs.stok_id "
        "JOIN cari c ON c.id = f.cari_id LEFT JOIN temsilci t ON t.id = f.satici_id "
        "WHERE fs.stok_id = ? AND f.cari_id = ? ORDER BY f.tarih, f.id, fs.id"));
    s.bagla({stokno, carino}).calistir();
    while (s.sonraki()) {
        const double miktar = s.deger(4).toDouble(), fiyat = s.deger(5).toDouble(), kdv = s.deger(10).toDouble();
        const Oranlar o{s.deger(6).toDouble(), s.deger(7).toDouble(), s.deger(8).toDouble(), s.deger(9).toDouble()};
        // The tax, amount, discount and net and VAT-inclusive figures all come from satirTutari,
        // using quantity, unit price, the four rates and the VAT rate.
        const SatirTutari st = satirTutari(miktar, fiyat, o, kdv);
        const double m1 = s.deger(11).toDouble(), m2 = s.deger(12).toDouble();
        // Dates are stored as text. Only the first ten characters, the YYYY-MM-DD part, are
        // parsed, so any time part is dropped.
        QVector<QVariant> r{QDate::fromString(s.deger(0).toString().left(10), Qt::ISODate),
                            s.deger(1).toString(),
                            s.deger(2).toString(),
                            s.deger(3).toInt(),
                            miktar,
                            fiyat,
                            st.vergiTutari,
                            st.tutar,
                            st.indirimTutar,
                            st.netBirimFiyat,
                            st.netTutar,
                            st.kdvDahilBirimFiyat,
                            st.kdvDahilTutar,
                            s.deger(14).toString()};
        // The invoice line's four rates fill INDIRIM1–4.
        for (double x : o)
            r.push_back(x);
        // INDIRIM5–8 are filled with zero, since the line has only four rates.
        for (int i = 4; i < 8; ++i)
            r.push_back(0.0);
        // TOPLAMMASRAF is the rounded sum of the two expenses.
        r += QVector<QVariant>{m1, m2, yuvarla(m1 + m2), QDate::fromString(s.deger(13).toString().left(10), Qt::ISODate),
                               s.deger(15).toString(), s.deger(16).toString(), kdv};
        t.satirEkle(std::move(r));
    }
    return t;
}

// The dealer's order lines of one item (0: of every item), newest first.
kw::Tablo tumSiparisler(const Ortam &o, int carino, int stokno)
{
    // Lists the account's order lines, latest order date first, and by line id within an order.
    const QSqlDatabase db = o.depo.db();
    cariFiyatBul(db, carino);
    // When stokno is 0 there is no item check. The query's (? = 0 OR …) test then lets every item
    // through, which is why stokno is bound twice below.
    if (stokno != 0)
        stokVarmi(db, stokno);
    kw::Tablo t;
    t.kolonlar = siparisGecmisiKolonlari();
    Sorgu s(db, siparisSatirSecimi()
                    + QStringLiteral("WHERE si.cari_id = ? AND (? = 0 OR ss.stok_id = ?) ORDER BY si.tarih DESC, ss.id"));
    s.bagla({carino, stokno, stokno}).calistir();
    while (s.sonraki())
        siparisGecmisiSatiriEkle(t, satirOku(s));
    return t;
}

}  // namespace

// Binds each remote method name to its handler. Every lambda holds o by reference, so o must
// outlive the dispatcher's use of them.
void katalogMetotlariniKaydet(Dagitici &d, Ortam &o)
{
    d.kaydet("StokAraGetirTarvel", [&o](Cagri &c) { c.sonuc(stokAramasi(o, c.metin("kod"), c.bilgiGerekli("bilgi"))); });
    // Sends the item's large picture as bytes, with its length in the output parameter boy.
    d.kaydet("ResimVer5", [&o](Cagri &c) {
        const QByteArray r = stokBuyukResmi(o.depo, c.tamsayi("stokno"));
        c.cikti("boy", qint64(r.size()));
        c.sonuc(r);
    });
    d.kaydet("YenilerVer2", [&o](Cagri &c) { c.sonuc(yeniler(o, c.tamsayi("carino"))); });
    // The account is read from the parameter cario and the user type from satici.
    d.kaydet("KampanyaliVer2", [&o](Cagri &c) { c.sonuc(kampanyalilar(o, c.tamsayi("cario"), c.tamsayi("satici"))); });
    d.kaydet("StokHareketVer", [&o](Cagri &c) { c.sonuc(stokHareketleri(o, c.tamsayi("carino"), c.tamsayi("stokno"))); });
    d.kaydet("TumSiparislerVer", [&o](Cagri &c) { c.sonuc(tumSiparisler(o, c.tamsayi("carino"), c.tamsayi("stokno"))); });
}

}  // namespace ks
