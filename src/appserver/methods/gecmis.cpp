// Earlier orders, their lines and footers, open order balances and the
// changes to them, and the two period reports.
//
// An order line is open while it is not cancelled, less than its quantity is
// delivered and its order is not closed. Deleting a balance cancels the open
// rest of the line (iptal = 1); what was delivered stays. Amounts of a line
// are computed on its effective quantity: the ordered quantity, or the
// delivered one once the rest is cancelled (0 for a line cancelled before any
// delivery, which the order detail still lists); in the balances list on the
// open (remaining) quantity, so that the list's totals are the open value.

#include "cari.h"
#include "fiyat.h"
#include "hesapgruplari.h"
#include "protocol/cagri.h"
#include "store/depo.h"
#include "tarih.h"

#include <QDateTime>
#include <QHash>
#include <algorithm>
#include <map>

namespace ks {

namespace {

using K = kw::KolonTipi;

// Only the first 10 characters are read as an ISO date, so "YYYY-MM-DD" and "YYYY-MM-DDThh:mm:ss"
// give the same day. Any other text gives an invalid date.
QDate gun(const QVariant &v) { return QDate::fromString(v.toString().left(10), Qt::ISODate); }
// An invalid day becomes a null QVariant, so a missing or malformed date reaches the dataset as an
// empty field rather than an invalid QDate.
QVariant gunDegeri(const QVariant &v)
{
    const QDate d = gun(v);
    return d.isValid() ? QVariant(d) : QVariant();
}

// Texts of declared length in the report datasets.
QString kes(const QString &s, int n) { return s.left(n); }

// Stock states of the balances list are the availability codes 0..5; the
// first warehouse's "critical level" (6) still means in stock.
int bakiyeDurumu(int durum1) { return durum1 == 6 ? 1 : qBound(0, durum1, 5); }

// The shared SELECT of order-line lists; callers append WHERE and ORDER BY after the trailing
// space. satirlariOku reads the columns by position: 0–19 line and order, 20–39 stock, 40 giver
// name, 41–42 dealer code and name, 43–44 delivery and cargo type names, 45 order state. The giver
// is the line's own veren_id, falling back to the order's.
const char *kSatirSql =
    "SELECT ss.id, ss.siparis_id, ss.stok_id, ss.miktar, ss.teslim, ss.birimfiyat, ss.ilkfiyat, "
    "ss.ind1, ss.ind2, ss.ind3, ss.ind4, ss.kdv, ss.sepet_sirano, COALESCE(ss.veren_id, s.veren_id, 0), "
    "ss.verilis, ss.iptal, s.tarih, s.cari_id, COALESCE(s.teslim_id, 0), COALESCE(s.kargo_cinsi_id, 0), "
    "st.barkod, st.adi, st.finishkod, st.oemno, st.oem1, st.oem2, st.oem3, st.oem4, st.digeradi, st.dpkod, "
    "st.marka, st.model, st.anagrup, st.ozelkod, st.pkod, st.ureticikodu, st.kalan, st.durum1, "
    "st.alinansiparis, st.verilensiparis, COALESCE(k.adi, ''), c.kod, c.adi, COALESCE(tc.adi, ''), "
    "COALESCE(kc.adi, ''), s.durum "
    "FROM siparis_satir ss JOIN siparis s ON s.id=ss.siparis_id JOIN stok st ON st.id=ss.stok_id "
    "JOIN cari c ON c.id=s.cari_id LEFT JOIN kullanici k ON k.id=COALESCE(ss.veren_id, s.veren_id) "
    "LEFT JOIN teslim_cinsi tc ON tc.id=s.teslim_id LEFT JOIN kargo_cinsi kc ON kc.id=s.kargo_cinsi_id ";

// The column order of both line datasets. satirlariOku passes its 59 values in exactly this order,
// so the two lists must change together.
const QVector<kw::Kolon> &satirKolonlari()
{
    static const QVector<kw::Kolon> k = {
        {"VERILISTARIHI", K::DateTime}, {"BARKOD", K::String}, {"FINISHKOD", K::String}, {"OEMNO", K::String},
        {"STOKADI", K::String}, {"MIKTAR", K::Double}, {"BIRIMFIYAT", K::Double}, {"TUTAR", K::Double},
        {"INDIRIMYAZI", K::String}, {"NETBIRIMFIYAT", K::Double}, {"KDV", K::Double}, {"VERGITUTARI", K::Double},
        {"NETTUTAR", K::Double}, {"VEREN", K::String}, {"TESLIMEDILEN", K::Double}, {"KALAN", K::Double},
        {"DURUM", K::Int32}, {"ILKFIYAT", K::Double}, {"ELDEKI", K::Double}, {"ALINANSIPARIS", K::Double},
        {"VERILENSIPARIS", K::Double}, {"SIPARISNO", K::Int32}, {"TARIH", K::Date},
        {"INDIRIMORANI1", K::Double}, {"INDIRIMORANI2", K::Double}, {"INDIRIMORANI3", K::Double},
        {"INDIRIMORANI4", K::Double}, {"KUR", K::String}, {"SAAT", K::String}, {"ACIKLAMA", K::String},
        {"OEM1", K::String}, {"OEM2", K::String}, {"OEM3", K::String}, {"OEM4", K::String},
        {"DIGERADI", K::String}, {"DPKOD", K::String}, {"MARKA", K::String}, {"MODEL", K::String},
        {"ANAGRUP", K::String}, {"OZELKOD", K::String}, {"PKOD", K::String}, {"SIRANO", K::Int32},
        {"CARINO", K::Int32}, {"AKTAR", K::Int32}, {"STOKNO", K::Int32}, {"TESLIM", K::String},
        {"KARGO", K::String}, {"INDIRIMTUTAR", K::Double}, {"KURTL", K::Double}, {"VERENIDNO", K::Int32},
        {"TESLIMID", K::Int32}, {"KARGOID", K::Int32}, {"IDNO", K::Int32}, {"VERENSIRANO", K::Int32},
        {"CARIKOD", K::String}, {"CARIADI", K::String}, {"STOK_STOKNO", K::Int32}, {"URETICIKODU", K::String},
        {"STOKHAR_NO", K::Int32}};
    return k;
}

// Chooses the quantity the money columns are computed on: Etkin for an order's detail, Kalan for
// the open-balance list.
enum class Miktar { Etkin, Kalan };

void satirlariOku(Sorgu &s, Miktar hangi, kw::Tablo &t)
{
    while (s.sonraki()) {
        auto v = [&s](int i) { return s.deger(i); };
        // Example: ordered 10, delivered 4. An open line gives etkin 10 and kalan 6. Once its rest
        // is cancelled it gives etkin 4 and kalan 0. A line cancelled before any delivery gives 0
        // and 0, and an over-delivered line (12 of 10) gives kalan 0.
        const double miktar = v(3).toDouble(), teslim = v(4).toDouble(), fiyat = v(5).toDouble();
        const bool iptal = v(15).toInt() != 0;
        const double etkin = iptal ? teslim : miktar;
        const double kalan = iptal ? 0.0 : qMax(0.0, miktar - teslim);
        const double hesap = hangi == Miktar::Kalan ? kalan : etkin;
        const Oranlar o{v(7).toDouble(), v(8).toDouble(), v(9).toDouble(), v(10).toDouble()};
        const double kdv = v(11).toDouble();
        const SatirTutari tt = satirTutari(hesap, fiyat, o, kdv);
        // The line's own time is used, or else its order's date. If neither parses, VERILISTARIHI
        // and the HH:mm text in SAAT stay empty.
        QDateTime verilis = QDateTime::fromString(v(14).toString(), Qt::ISODate);
        if (!verilis.isValid())
            verilis = QDateTime::fromString(v(16).toString(), Qt::ISODate);
        // When no first price was recorded (0 or below), ILKFIYAT shows the current unit price.
        const double ilk = v(6).toDouble() > 0 ? v(6).toDouble() : fiyat;
        const int verenId = v(13).toInt();
        // MIKTAR always carries the effective quantity and KALAN the open rest; only the money
        // columns follow `hangi`. Several columns repeat a value: ACIKLAMA the stock name,
        // SIPARISNO and IDNO the order id, VERENIDNO and VERENSIRANO the giver, STOKNO and
        // STOK_STOKNO the stock id. SIRANO carries the basket line number and STOKHAR_NO the line
        // id.
        t.satirEkle({verilis.isValid() ? QVariant(verilis) : QVariant(), v(20).toString(), v(22).toString(),
                     v(23).toString(), v(21).toString(), etkin, yuvarla(fiyat), tt.tutar, indirimYazisi(o),
                     yuvarla(indirimliTutar(fiyat, o)), kdv, tt.vergiTutari, tt.netTutar, v(40).toString(), teslim,
                     kalan, bakiyeDurumu(v(37).toInt()), yuvarla(ilk), v(36).toDouble(), v(38).toDouble(),
                     v(39).toDouble(), v(1).toInt(), gunDegeri(v(16)), o[0], o[1], o[2], o[3], QStringLiteral("TL"),
                     verilis.isValid() ? verilis.toString(QStringLiteral("HH:mm")) : QString(), v(21).toString(),
                     v(24).toString(), v(25).toString(), v(26).toString(), v(27).toString(), v(28).toString(),
                     v(29).toString(), v(30).toString(), v(31).toString(), v(32).toString(), v(33).toString(),
                     v(34).toString(), v(12).toInt(), v(17).toInt(), 0, v(2).toInt(), v(43).toString(),
                     v(44).toString(), tt.indirimTutar, 1.0, verenId, v(18).toInt(), v(19).toInt(), v(1).toInt(),
                     verenId, v(41).toString(), v(42).toString(), v(2).toInt(), v(35).toString(), v(0).toInt()});
    }
}

// Money of whole orders, from their lines' effective quantities.
struct SiparisTutari {
    double net = 0, vergi = 0;
};

// Reads kTutarSql rows (0 order id, 1 quantity, 2 delivered, 3 price, 4–7 rates, 8 VAT, 9
// cancelled). Each line's net amount and VAT, computed on its effective quantity, are added to its
// order and the sum is rounded to cents after every addition.
QHash<int, SiparisTutari> siparisTutarlari(Sorgu &s)
{
    QHash<int, SiparisTutari> r;
    while (s.sonraki()) {
        const double miktar = s.deger(1).toDouble(), teslim = s.deger(2).toDouble();
        const double etkin = s.deger(9).toInt() ? teslim : miktar;
        const Oranlar o{s.deger(4).toDouble(), s.deger(5).toDouble(), s.deger(6).toDouble(), s.deger(7).toDouble()};
        const SatirTutari t = satirTutari(etkin, s.deger(3).toDouble(), o, s.deger(8).toDouble());
        // operator[] starts an order at zero on its first line. An order with no line in the query
        // never gets an entry.
        SiparisTutari &x = r[s.deger(0).toInt()];
        x.net = yuvarla(x.net + t.netTutar);
        x.vergi = yuvarla(x.vergi + t.vergiTutari);
    }
    return r;
}

// Columns 0–9 are exactly what siparisTutarlari reads. Callers add the WHERE clause, and with it
// any join that their condition needs.
const char *kTutarSql =
    "SELECT ss.siparis_id, ss.miktar, ss.teslim, ss.birimfiyat, ss.ind1, ss.ind2, ss.ind3, ss.ind4, ss.kdv, "
    "ss.iptal FROM siparis_satir ss JOIN siparis s ON s.id=ss.siparis_id ";

// Order header columns shared by the dealer's list and the period report: 0 id, 1 dealer, 2 date,
// 3 giver id, 4 cargo type, 5 delivery type, 6 giver, 7–8 dealer code and name, 9 state, 10 cargo
// firm, 11–12 the two notes, 13 representative. The COALESCE calls turn names missing from a left
// join into empty texts.
const char *kSiparisSql =
    "SELECT s.id, s.cari_id, s.tarih, COALESCE(s.veren_id, 0), COALESCE(kc.adi, ''), COALESCE(tc.adi, ''), "
    "COALESCE(k.adi, ''), c.kod, c.adi, s.durum, COALESCE(kf.adi, ''), s.aciklama, s.bizim_mesaj, "
    "COALESCE(t.adi, '') "
    "FROM siparis s JOIN cari c ON c.id=s.cari_id LEFT JOIN kargo_cinsi kc ON kc.id=s.kargo_cinsi_id "
    "LEFT JOIN teslim_cinsi tc ON tc.id=s.teslim_id LEFT JOIN kullanici k ON k.id=s.veren_id "
    "LEFT JOIN kargo_firma kf ON kf.id=s.kargo_firma_id LEFT JOIN temsilci t ON t.id=c.temsilci_id ";

kw::Tablo oncekiSiparisler(const QSqlDatabase &db, int carino)
{
    Sorgu ts(db, QLatin1String(kTutarSql) + QStringLiteral("WHERE s.cari_id=?"));
    ts.bagla(carino).calistir();
    const QHash<int, SiparisTutari> tutarlar = siparisTutarlari(ts);

    kw::Tablo t;
    t.kolonlar = {{"CARINO", K::Int32},   {"IDNO", K::Int32},       {"TARIH", K::Date},      {"KUR", K::String},
                  {"KURTL", K::Double},   {"VERENIDNO", K::Int32},  {"KARGO", K::String},    {"TESLIM", K::String},
                  {"VEREN", K::String},   {"CARIKOD", K::String},   {"CARIADI", K::String},  {"VERGI", K::Double},
                  {"NETTUTAR", K::Double}, {"TUTAR", K::Double},    {"DURUM", K::String},    {"KARGOADI", K::String},
                  {"VERENINNOTU", K::String}, {"ALANNOTU", K::String}};
    // Newest first.
    Sorgu s(db, QLatin1String(kSiparisSql) + QStringLiteral("WHERE s.cari_id=? ORDER BY s.tarih DESC, s.id DESC"));
    // The id breaks ties between orders of the same date, newest id first.
    s.bagla(carino).calistir();
    while (s.sonraki()) {
        // An order without lines gets the zero totals that value() returns for a missing key.
        const SiparisTutari x = tutarlar.value(s.deger(0).toInt());
        t.satirEkle({s.deger(1).toInt(), s.deger(0).toInt(), gunDegeri(s.deger(2)), QStringLiteral("TL"), 1.0,
                     s.deger(3).toInt(), s.deger(4).toString(), s.deger(5).toString(), s.deger(6).toString(),
                     s.deger(7).toString(), s.deger(8).toString(), x.vergi, x.net, yuvarla(x.net + x.vergi),
                     siparisDurumAdi(s.deger(9).toInt()), s.deger(10).toString(), s.deger(11).toString(),
                     s.deger(12).toString()});
    }
    return t;
}

// Day range of two OLE dates, as the store's texts: [from, day after to).
QPair<QString, QString> gunAraligi(double tarih1, double tarih2)
{
    // Example: the same day as both from and to gives [that day, the next day), so a stored time
    // later in that day still falls inside. A "to" day before the "from" day gives an empty range.
    const QDate a = kw::oleGun(tarih1), b = kw::oleGun(tarih2);
    return {a.toString(Qt::ISODate), b.addDays(1).toString(Qt::ISODate)};
}

// Orders of every dealer in the caller's scope within the day range. The totals query and the
// header query carry the same condition and bind the same values in the same order, so every
// header finds its totals.
kw::Tablo alinanSiparisler(const QSqlDatabase &db, const Yetki &y, double tarih1, double tarih2)
{
    const auto [bas, son] = gunAraligi(tarih1, tarih2);
    // kTutarSql has no dealer join of its own. This join gives the appended scope condition the
    // same alias c that kSiparisSql has.
    Sorgu ts(db, QLatin1String(kTutarSql) + QStringLiteral("JOIN cari c ON c.id=s.cari_id "
                                                            "WHERE s.tarih >= ? AND s.tarih < ? AND ") + kapsamKosulu());
    // The two dates are bound first because their placeholders come before the appended scope
    // condition that kapsamBagla fills.
    ts.bagla({bas, son});
    kapsamBagla(ts, y);
    ts.calistir();
    const QHash<int, SiparisTutari> tutarlar = siparisTutarlari(ts);

    // Exactly the fields the report dataset declares, with their types.
    kw::Tablo t;
    // IDNO is declared Double in this dataset, so the order id is passed as a double below.
    t.kolonlar = {{"SATICIADI", K::String}, {"IDNO", K::Double},     {"CARINO", K::Int32},   {"TARIH", K::Date},
                  {"KUR", K::String},       {"KURTL", K::Double},    {"VERENIDNO", K::Int32}, {"KARGO", K::String},
                  {"TESLIM", K::String},    {"VEREN", K::String},    {"CARIKOD", K::String}, {"CARIADI", K::String},
                  {"DURUM", K::String},     {"KARGOADI", K::String}, {"VERGI", K::Double},   {"NETTUTAR", K::Double},
                  {"TUTAR", K::Double}};
    // Sorted by representative name, then by date and id, so the report's rows come grouped by
    // representative.
    Sorgu s(db, QLatin1String(kSiparisSql) + QStringLiteral("WHERE s.tarih >= ? AND s.tarih < ? AND ") +
                    kapsamKosulu() + QStringLiteral(" ORDER BY t.adi, s.tarih, s.id"));
    s.bagla({bas, son});
    kapsamBagla(s, y);
    s.calistir();
    while (s.sonraki()) {
        const SiparisTutari x = tutarlar.value(s.deger(0).toInt());
        // Texts are cut to the dataset's declared lengths: 25 for the dealer code, 100 for the
        // dealer name and the state, 50 for every other text.
        t.satirEkle({kes(s.deger(13).toString(), 50), double(s.deger(0).toInt()), s.deger(1).toInt(),
                     gunDegeri(s.deger(2)), QStringLiteral("TL"), 1.0, s.deger(3).toInt(),
                     kes(s.deger(4).toString(), 50), kes(s.deger(5).toString(), 50), kes(s.deger(6).toString(), 50),
                     kes(s.deger(7).toString(), 25), kes(s.deger(8).toString(), 100),
                     kes(siparisDurumAdi(s.deger(9).toInt()), 100), kes(s.deger(10).toString(), 50), x.vergi, x.net,
                     yuvarla(x.net + x.vergi)});
    }
    return t;
}

// The best-selling stock report: the effective quantity, net amount and VAT of every order line in
// the day range and the caller's scope, summed per stock item.
kw::Tablo satilanStoklar(const QSqlDatabase &db, const Yetki &y, double tarih1, double tarih2)
{
    const auto [bas, son] = gunAraligi(tarih1, tarih2);
    Sorgu s(db, QStringLiteral(
        "SELECT ss.stok_id, ss.miktar, ss.teslim, ss.birimfiyat, ss.ind1, ss.ind2, ss.ind3, ss.ind4, ss.kdv, "
        "ss.iptal, st.barkod, st.oemno, st.adi, st.anagrup "
        "FROM siparis_satir ss JOIN siparis s ON s.id=ss.siparis_id JOIN cari c ON c.id=s.cari_id "
        "JOIN stok st ON st.id=ss.stok_id WHERE s.tarih >= ? AND s.tarih < ? AND ") + kapsamKosulu());
    s.bagla({bas, son});
    kapsamBagla(s, y);
    s.calistir();
    struct Toplam {
        QString barkod, kod, adi, departman;
        double miktar = 0, net = 0, vergi = 0;
    };
    // Keyed by stock id, so the rows come in ascending id before sorting, and stable_sort keeps
    // that order among exact ties.
    std::map<int, Toplam> stoklar;
    while (s.sonraki()) {
        // A line with no effective quantity (cancelled before any delivery, or ordered as 0) adds
        // nothing, so a stock with only such lines gets no row at all.
        const double etkin = s.deger(9).toInt() ? s.deger(2).toDouble() : s.deger(1).toDouble();
        if (etkin <= 0)
            continue;
        const Oranlar o{s.deger(4).toDouble(), s.deger(5).toDouble(), s.deger(6).toDouble(), s.deger(7).toDouble()};
        const SatirTutari tt = satirTutari(etkin, s.deger(3).toDouble(), o, s.deger(8).toDouble());
        Toplam &x = stoklar[s.deger(0).toInt()];
        // The descriptive texts are copied from the first line seen for the stock.
        if (x.barkod.isEmpty() && x.adi.isEmpty()) {
            x.barkod = s.deger(10).toString();
            x.kod = s.deger(11).toString();
            x.adi = s.deger(12).toString();
            x.departman = s.deger(13).toString();
        }
        // The quantity is summed unrounded, while the money sums are rounded to cents at every
        // step.
        x.miktar += etkin;
        x.net = yuvarla(x.net + tt.netTutar);
        x.vergi = yuvarla(x.vergi + tt.vergiTutari);
    }
    // The pointers point into the map, which is not changed after this point, so they stay valid
    // through the sort and the output.
    std::vector<const Toplam *> sirali;
    for (const auto &[id, x] : stoklar)
        sirali.push_back(&x);
    // Best sellers first: by quantity, then by value.
    std::stable_sort(sirali.begin(), sirali.end(), [](const Toplam *a, const Toplam *b) {
        // Example: A sold 10 pieces worth 1,000.00 and B 10 pieces worth 1,500.00, so B comes
        // first. 12 pieces beat both whatever their value.
        return a->miktar != b->miktar ? a->miktar > b->miktar : a->net + a->vergi > b->net + b->vergi;
    });
    kw::Tablo t;
    t.kolonlar = {{"BARKOD", K::String}, {"KOD", K::String},      {"ADI", K::String},    {"DEPARTMAN", K::String},
                  {"MIKTAR", K::Double}, {"NETTUTAR", K::Double}, {"TLVERGI", K::Double}, {"TUTAR", K::Double}};
    for (const Toplam *x : sirali)
        t.satirEkle({kes(x->barkod, 50), kes(x->kod, 50), kes(x->adi, 100), kes(x->departman, 50), x->miktar, x->net,
                     x->vergi, yuvarla(x->net + x->vergi)});
    return t;
}

// The footer of one order. With carino 0 the dealer condition drops out, which is why that value
// is bound twice for "(?=0 OR s.cari_id=?)". A missing order, or one of another dealer, gives
// nullptr, which the handler returns as it is.
std::shared_ptr<TSiparisDipAyrinti> siparisDip(const QSqlDatabase &db, int carino, int siparis)
{
    Sorgu s(db, QStringLiteral(
        "SELECT s.aciklama, s.durum, COALESCE(k.adi, ''), COALESCE(kf.adi, ''), s.bizim_mesaj, COALESCE(tc.adi, ''), "
        "COALESCE(kc.adi, ''), s.satici_notu FROM siparis s LEFT JOIN kullanici k ON k.id=s.veren_id "
        "LEFT JOIN kargo_firma kf ON kf.id=s.kargo_firma_id LEFT JOIN teslim_cinsi tc ON tc.id=s.teslim_id "
        "LEFT JOIN kargo_cinsi kc ON kc.id=s.kargo_cinsi_id WHERE s.id=? AND (?=0 OR s.cari_id=?)"));
    s.bagla({siparis, carino, carino}).calistir();
    if (!s.sonraki())
        return nullptr;
    auto d = std::make_shared<TSiparisDipAyrinti>();
    d->setSizinMesaj(s.deger(0).toString());
    d->setDurumu(siparisDurumAdi(s.deger(1).toInt()));
    d->setVeren(s.deger(2).toString());
    d->setKargo(s.deger(3).toString());
    d->setBizimMesaj(s.deger(4).toString());
    d->setTeslimCinsi(s.deger(5).toString());
    d->setKargoCinsi(s.deger(6).toString());
    d->setSaticiNotu(s.deger(7).toString());
    return d;
}

// Sil cancels the open rest, Miktar sets a new open quantity, and Fiyat sets a new unit price and
// first discount rate.
enum class BakiyeIslemi { Sil, Miktar, Fiyat };

// One change of an open order line, in one transaction; refusals leave the
// line as it was.
void bakiyeDegistir(Depo &depo, Cagri &c, BakiyeIslemi islem)
{
    // k is the session record; its CARINO must equal the line's dealer below.
    const TSonucBilgisi &k = c.bilgiGerekli("k");
    const int stokno = c.tamsayi("stokno");
    // A stokno of 0 skips the check that the line holds that stock item.
    const int satir = c.tamsayi("siparissirano");
    const double yeniBakiye = c.ondalik("Bakiye");
    double fiyat = 0, oran = 0;
    // The bounds of a basket line (SepetEkle2): a quantity or price beyond
    // them would spoil the order's totals and the item's received orders.
    if (islem == BakiyeIslemi::Miktar && !(yeniBakiye >= 1 && yeniBakiye <= kEnCokMiktar))
        throw IslemHatasi(QStringLiteral("Geçersiz bakiye: %1 (en az 1, en çok 1.000.000 olmalı)").arg(yeniBakiye));
    if (islem == BakiyeIslemi::Fiyat) {
        fiyat = c.ondalik("fiyat");
        // Only one rate is taken: the update below sets ind1 and leaves ind2..ind4 as they are.
        oran = c.ondalik("ind");
        if (!(fiyat >= 0 && fiyat <= kEnCokFiyat))
            throw IslemHatasi(QStringLiteral("Geçersiz birim fiyat: %1").arg(fiyat));
        if (!(oran >= 0 && oran <= 100))
            throw IslemHatasi(QStringLiteral("İndirim oranı 0 ile 100 arasında olmalıdır."));
    }

    Islem t(depo);
    const Yetki y = yetkiAl(t.db(), k);
    // Repricing depends on the user type the store holds (Yetki), not on any field the caller
    // sent: only type 2 may do it.
    if (islem == BakiyeIslemi::Fiyat && y.tip != 2)
        throw IslemHatasi(QStringLiteral("Fiyat değiştirme yetkiniz yok."));
    Sorgu s(t.db(), QStringLiteral("SELECT ss.stok_id, ss.miktar, ss.teslim, ss.iptal, s.durum, s.cari_id, "
                                   "ss.birimfiyat, ss.ilkfiyat FROM siparis_satir ss "
                                   "JOIN siparis s ON s.id=ss.siparis_id WHERE ss.id=?"));
    s.bagla(satir).calistir();
    // Four cases give the same "not found" answer: no such line, a line of another dealer than
    // k's, a different stock item when stokno is given, or a dealer outside the caller's scope.
    if (!s.sonraki() || s.deger(5).toInt() != k.CARINO() || (stokno != 0 && s.deger(0).toInt() != stokno) ||
        !kapsamda(t.db(), y, s.deger(5).toInt()))
        throw IslemHatasi(QStringLiteral("Sipariş satırı bulunamadı."));
    const double miktar = s.deger(1).toDouble(), teslim = s.deger(2).toDouble();
    // A line is open only when it is not cancelled, delivered less than ordered, and its order's
    // state is below 7. BakiyelerVer2 lists lines with the same test.
    if (s.deger(3).toInt() != 0 || !(teslim < miktar) || s.deger(4).toInt() >= 7)
        throw IslemHatasi(QStringLiteral("Bu sipariş satırının açık bakiyesi yok."));
    const double eskiFiyat = s.deger(6).toDouble(), ilkFiyat = s.deger(7).toDouble();
    const int stokId = s.deger(0).toInt();

    // The stock's quantity in received orders follows the open rest.
    auto alinanSiparis = [&t, stokId](double fark) {
        // MAX keeps the stock's received-order quantity at 0 or above: 3 with a change of −5
        // stores 0.
        calistir(t.db(), QStringLiteral("UPDATE stok SET alinansiparis=MAX(0, alinansiparis + ?) WHERE id=?"),
                 {fark, stokId});
    };
    const double kalan = miktar - teslim;
    switch (islem) {
    case BakiyeIslemi::Sil:
        // Only the rest is cancelled; teslim stays, so the line's effective quantity becomes what
        // was delivered and received orders drop by the open rest.
        calistir(t.db(), QStringLiteral("UPDATE siparis_satir SET iptal=1 WHERE id=?"), {satir});
        alinanSiparis(-kalan);
        break;
    case BakiyeIslemi::Miktar:
        // The new quantity is what was delivered plus the new open rest. Ordered 10, delivered 4,
        // new balance 3 gives miktar 7 and changes received orders by 3 − 6 = −3.
        calistir(t.db(), QStringLiteral("UPDATE siparis_satir SET miktar=? WHERE id=?"), {teslim + yeniBakiye, satir});
        alinanSiparis(yeniBakiye - kalan);
        break;
    case BakiyeIslemi::Fiyat:
        // The first price is kept for the record when a line is repriced.
        calistir(t.db(), QStringLiteral("UPDATE siparis_satir SET birimfiyat=?, ind1=?, ilkfiyat=? WHERE id=?"),
                 {yuvarla(fiyat), oran, ilkFiyat > 0 ? ilkFiyat : eskiFiyat, satir});
        break;
    }
    t.onayla();
    // 1 is the success answer; every refusal above is an exception, so no other value is ever
    // returned.
    c.sonuc(qint32(1));
}

}  // namespace

// Registers the order-history, balance and report handlers. Each captures the store by reference
// and opens its queries on depo.db() for each call.
void gecmisMetotlariniKaydet(Dagitici &d, Ortam &o)
{
    Depo &depo = o.depo;

    d.kaydet("OncekiSiparisler", [&depo](Cagri &c) { c.sonuc(oncekiSiparisler(depo.db(), c.tamsayi("carino"))); });

    d.kaydet("SiparisAyrintisi2", [&depo](Cagri &c) {
        kw::Tablo t;
        t.kolonlar = satirKolonlari();
        // Filtering on both the order id and the dealer means an order of another dealer gives an
        // empty table rather than its lines.
        Sorgu s(depo.db(), QLatin1String(kSatirSql) + QStringLiteral("WHERE s.id=? AND s.cari_id=? ORDER BY ss.id"));
        s.bagla({c.tamsayi("idnosu"), c.tamsayi("carino")}).calistir();
        satirlariOku(s, Miktar::Etkin, t);
        c.sonuc(std::move(t));
    });

    // Binds the order number from siranosu and passes carino on to siparisDip, where a carino of 0
    // drops the dealer condition.
    d.kaydet("SiparisAytintisiDip", [&depo](Cagri &c) {
        c.sonuc(kw::Nesne(siparisDip(depo.db(), c.tamsayi("carino"), c.tamsayi("siranosu"))));
    });

    d.kaydet("BakiyelerVer2", [&depo](Cagri &c) {
        kw::Tablo t;
        t.kolonlar = satirKolonlari();
        // Oldest orders first, lines in id order, and only the lines that bakiyeDegistir would
        // also treat as open.
        Sorgu s(depo.db(), QLatin1String(kSatirSql) +
                               QStringLiteral("WHERE s.cari_id=? AND ss.iptal=0 AND ss.teslim < ss.miktar AND s.durum < 7 "
                                              "ORDER BY s.tarih, s.id, ss.id"));
        s.bagla(c.tamsayi("carino")).calistir();
        satirlariOku(s, Miktar::Kalan, t);
        c.sonuc(std::move(t));
    });

    d.kaydet("BakiyeDuzenle", [&depo](Cagri &c) { bakiyeDegistir(depo, c, BakiyeIslemi::Sil); });
    d.kaydet("BakiyeDegistir", [&depo](Cagri &c) { bakiyeDegistir(depo, c, BakiyeIslemi::Miktar); });
    d.kaydet("BakiyeFiyatDegistir", [&depo](Cagri &c) { bakiyeDegistir(depo, c, BakiyeIslemi::Fiyat); });

    // Both reports take their scope from the Yetki of the "bilgi" record's user, and their day
    // range from tarih1 and tarih2 read as OLE day numbers.
    d.kaydet("RaporAlinanSiparisler", [&depo](Cagri &c) {
        const QSqlDatabase db = depo.db();
        c.sonuc(alinanSiparisler(db, yetkiAl(db, c.bilgiGerekli("bilgi")), c.ondalik("tarih1"), c.ondalik("tarih2")));
    });

    d.kaydet("RaporEnCokSatilanStoklar", [&depo](Cagri &c) {
        const QSqlDatabase db = depo.db();
        c.sonuc(satilanStoklar(db, yetkiAl(db, c.bilgiGerekli("bilgi")), c.ondalik("tarih1"), c.ondalik("tarih2")));
    });
}

}  // namespace ks
