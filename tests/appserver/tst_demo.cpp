// Demo data: the same size gives the same store; the data hold what the
// screens need (every order state, partial deliveries, invoices whose ledger
// amounts add up); the workstation admin commands against a real server.
#include "proxim.h"
#include "store/demo.h"
#include "store/depo.h"
#include "store/tasima.h"
#include "girisdestegi.h"
#include "guvenlik/sifre.h"
#include "sunucusureci.h"

#include "admin.h"

#include <QCryptographicHash>
#include <QRegularExpression>
#include <QSet>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QtTest>
#include <atomic>
#include <cmath>
#include <memory>
#include <thread>

namespace {

// Number of stock items every demo store in this file is built with, unless a test passes its own
// size. initTestCase checks that the store holds exactly this many, and the copy test expects the
// code index to hold more rows than this.
constexpr int kStok = 400;

// Every row of a table in key order, all columns, as one hash.
QByteArray ozet(const QSqlDatabase &db, const QString &tablo)
{
    // Reads every column with SELECT *, ordered by the first two columns, so the hash does not
    // depend on the order the rows were written in. The query needs at least two columns.
    QSqlQuery q(db);
    // A failed query, such as one on a table that does not exist, yields an empty array. Callers
    // check for that, because an empty table still hashes to a non-empty value.
    if (!q.exec(QStringLiteral("SELECT * FROM %1 ORDER BY 1, 2").arg(tablo)))
        return {};
    // MD5 is enough here: the hash is only compared between two stores built in the same run.
    QCryptographicHash h(QCryptographicHash::Md5);
    while (q.next()) {
        for (int i = 0; i < q.record().count(); ++i) {
            const QVariant v = q.value(i);
            // NULL gets its own marker so that it hashes differently from an empty string.
            h.addData(v.isNull() ? QByteArray("\x01NULL") : v.toString().toUtf8());
            // The unit separator after each field and the record separator after each row keep
            // ("ab","c") from hashing like ("a","bc"), and two rows from hashing like one.
            h.addData(QByteArray("\x1f"));
        }
        h.addData(QByteArray("\x1e"));
    }
    return h.result().toHex();
}

// Returns the first column of the first row, or an invalid QVariant if the query fails or finds no
// row. toInt() on that invalid value gives 0, so count checks still fail loudly. Values are bound
// by position, in list order.
QVariant tek(const QSqlDatabase &db, const QString &sql, const QVariantList &degerler = {})
{
    QSqlQuery q(db);
    q.prepare(sql);
    for (const QVariant &v : degerler)
        q.addBindValue(v);
    if (!q.exec() || !q.next())
        return {};
    return q.value(0);
}

// Two decimals, halves away from zero, written here on its own so that the
// check does not lean on the server's pricing code.
double r2(double x) { return std::round(x * 100.0 + std::copysign(1e-6, x)) / 100.0; }

}  // namespace

// The test slots run in the order they are declared. They share one demo store, depo_, which
// initTestCase builds and later tests only read, plus one server process, srv_. yalnizcaBosDepoya
// rebuilds depo_ on purpose and expects it to be unchanged.
class TstDemo : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void ayniBoyAyniVeri();
    void siparisDurumlariVeTeslimler();
    void faturaVeTahsilatDefteri();
    void demoKullanicilari();
    void yalnizcaBosDepoya();
    void ekstreVeFaturaToplami();
    void istasyonKomutlari();
    void sqliteDeposuTasinir();
    void ayniAndaIkiBaslangic();

private:
    std::unique_ptr<TBaglanti> baglanti();
    std::unique_ptr<ks::Depo> yeniDepo(const QString &ad);
    // Temporary folder holding every store file made by this test. It is removed together with the
    // test object.
    QTemporaryDir klasor_;
    // Owns each test store for the whole run. A Depo is given only the store's address, so the
    // store itself must outlive it.
    std::vector<std::unique_ptr<kt::TestDeposu>> depolar_;
    // The store built in initTestCase with kStok items, read by most of the data tests.
    std::unique_ptr<ks::Depo> depo_;
    kt::SunucuSureci srv_{300};
};

// The type 2 representative may act for every dealer.
std::unique_ptr<TBaglanti> TstDemo::baglanti() { return kt::oturumluBaglanti(srv_, QStringLiteral("DEMO-TEMSILCI2")); }

// Registers a new test store in depolar_ first, so back() refers to it, then opens a separate Depo
// on its address. Dropping the returned Depo leaves the store in place.
std::unique_ptr<ks::Depo> TstDemo::yeniDepo(const QString &ad)
{
    depolar_.push_back(std::make_unique<kt::TestDeposu>(klasor_.filePath(ad)));
    return std::make_unique<ks::Depo>(depolar_.back()->adres());
}

void TstDemo::initTestCase()
{
    // filePath on an invalid temporary folder would point nowhere, so this is checked before any
    // store is made.
    QVERIFY(klasor_.isValid());
    depo_ = yeniDepo(QStringLiteral("a.db"));
    // Fills the empty store, then checks the item count before the server starts. The later tests
    // rely on this data.
    ks::demoGerekirseOlustur(*depo_, kStok);
    QCOMPARE(tek(depo_->db(), QStringLiteral("SELECT count(*) FROM stok")).toInt(), kStok);
    QVERIFY2(srv_.baslat(), qPrintable(srv_.hata()));
}

// Builds a second store of the same size and compares every demo table with the first one, hash
// against hash.
void TstDemo::ayniBoyAyniVeri()
{
    auto b = yeniDepo(QStringLiteral("b.db"));
    ks::demoGerekirseOlustur(*b, kStok);
    // Besides the same hash, each table must be readable and hold at least one row. Otherwise two
    // empty or missing tables would count as equal.
    for (const char *t : {"stok", "cari", "cari_grup_indirim", "temsilci", "kullanici", "istasyon", "teslim_cinsi",
                          "kargo_cinsi", "kargo_firma", "sepet", "siparis", "siparis_satir", "fatura", "fatura_satir",
                          "tahsilat", "sanalpos", "cari_hareket", "ayar"}) {
        // Password hashes are salted afresh in every store.
        const QString tablo = qstrcmp(t, "kullanici") == 0
                                  ? QStringLiteral("(SELECT id, adi, aktif, tip, mail, cari_id, temsilci_id FROM kullanici) k")
                                  : QLatin1String(t);
        // For kullanici the name is a subquery with the alias k, so that both "SELECT * FROM %1"
        // and "SELECT count(*) FROM %1" accept it. The subquery leaves out the salted password
        // column.
        const QByteArray a = ozet(depo_->db(), tablo);
        QVERIFY2(!a.isEmpty(), t);
        QVERIFY2(tek(depo_->db(), QStringLiteral("SELECT count(*) FROM %1").arg(tablo)).toInt() > 0, t);
        QCOMPARE(ozet(b->db(), tablo), a);
    }
    // Another size is another store, though its first items are the same.
    auto c = yeniDepo(QStringLiteral("c.db"));
    // One item more is enough to change the stok table.
    ks::demoGerekirseOlustur(*c, kStok + 1);
    QVERIFY(ozet(c->db(), QStringLiteral("stok")) != ozet(depo_->db(), QStringLiteral("stok")));
    // Item 17 is generated the same way whatever the size. Joining four columns with || compares
    // them all in one query.
    QCOMPARE(tek(c->db(), QStringLiteral("SELECT barkod || adi || oem1 || listefiyat1 FROM stok WHERE id = 17")),
             tek(depo_->db(), QStringLiteral("SELECT barkod || adi || oem1 || listefiyat1 FROM stok WHERE id = 17")));
}

void TstDemo::siparisDurumlariVeTeslimler()
{
    const QSqlDatabase db = depo_->db();
    // Every state, also for the accounts of the dealer users.
    QSqlQuery durumlar(db);
    // Orders must cover exactly the states 1 to 7. ORDER BY on single-digit values gives the same
    // order whether durum is stored as text or as a number.
    QVERIFY(durumlar.exec(QStringLiteral("SELECT DISTINCT durum FROM siparis ORDER BY durum")));
    QStringList l;
    while (durumlar.next())
        l << durumlar.value(0).toString();
    QCOMPARE(l.join(u','), QStringLiteral("1,2,3,4,5,6,7"));
    // Each of the two dealer users' own accounts must also have orders in all seven states, so a
    // dealer logging in sees every state.
    for (const char *k : {"BAYI3", "BAYI4"})
        QVERIFY2(tek(db, QStringLiteral("SELECT count(DISTINCT s.durum) FROM siparis s "
                                        "JOIN kullanici k ON k.cari_id = s.cari_id WHERE k.adi = ?"),
                     {QString::fromLatin1(k)})
                         .toInt() == 7,
                 k);
    // tarih is compared as text: its first seven characters must equal the reference month, e.g.
    // "2024-03".
    const QString ay = ks::demo::referansTarihi().toString(QStringLiteral("yyyy-MM"));
    QVERIFY(tek(db, QStringLiteral("SELECT count(*) FROM siparis WHERE substr(tarih, 1, 7) = ?"), {ay}).toInt() > 0);
    // No order may fall after the end of the reference day. As text, "…T23:59:59" sorts after any
    // time stamp of that day.
    QCOMPARE(tek(db, QStringLiteral("SELECT count(*) FROM siparis WHERE tarih > ?"),
                 {ks::demo::referansTarihi().toString(Qt::ISODate) + QStringLiteral("T23:59:59")})
                 .toInt(),
             0);

    // Partial deliveries that stay open, cancelled lines, and states that
    // fit the deliveries: nothing delivered before preparing, nothing open
    // in a closed order, a partly prepared order delivered in part.
    QVERIFY(tek(db, QStringLiteral("SELECT count(*) FROM siparis_satir WHERE teslim > 0 AND teslim < miktar AND iptal = 0"))
                .toInt() > 0);
    // At least one order line must be cancelled.
    QVERIFY(tek(db, QStringLiteral("SELECT count(*) FROM siparis_satir WHERE iptal = 1")).toInt() > 0);
    // States 1 to 3 come before preparation, so their lines must not have delivered anything.
    QCOMPARE(tek(db, QStringLiteral("SELECT count(*) FROM siparis_satir l JOIN siparis s ON s.id = l.siparis_id "
                                    "WHERE s.durum <= 3 AND l.teslim > 0"))
                 .toInt(),
             0);
    // In a state 7 order, every line that is not cancelled must be fully delivered.
    QCOMPARE(tek(db, QStringLiteral("SELECT count(*) FROM siparis_satir l JOIN siparis s ON s.id = l.siparis_id "
                                    "WHERE s.durum = 7 AND l.iptal = 0 AND l.teslim < l.miktar"))
                 .toInt(),
             0);
    // Every state 4 order must have at least one line that is delivered in part: more than 0 but
    // less than ordered.
    QCOMPARE(tek(db, QStringLiteral("SELECT count(*) FROM siparis s WHERE s.durum = 4 AND NOT EXISTS "
                                    "(SELECT 1 FROM siparis_satir l WHERE l.siparis_id = s.id AND l.teslim > 0 "
                                    "AND l.teslim < l.miktar)"))
                 .toInt(),
             0);
    // No line may deliver more than was ordered.
    QCOMPARE(tek(db, QStringLiteral("SELECT count(*) FROM siparis_satir WHERE teslim > miktar")).toInt(), 0);
    // Stock quantities agree with the availability code and with the open
    // order lines.
    QCOMPARE(tek(db, QStringLiteral("SELECT count(*) FROM stok s WHERE s.alinansiparis < (SELECT COALESCE(SUM(l.miktar - l.teslim), 0) "
                                    "FROM siparis_satir l WHERE l.stok_id = s.id AND l.iptal = 0)"))
                 .toInt(),
             0);
    // A durum1 of 0 must go with a remaining quantity (kalan) of 0.
    QCOMPARE(tek(db, QStringLiteral("SELECT count(*) FROM stok WHERE durum1 = 0 AND kalan <> 0")).toInt(), 0);
    // The items must use seven different durum1 values.
    QCOMPARE(tek(db, QStringLiteral("SELECT count(DISTINCT durum1) FROM stok")).toInt(), 7);
    QVERIFY(tek(db, QStringLiteral("SELECT count(*) FROM stok WHERE kampanya = 1 AND kampfiyat > 0 AND kampfiyat < listefiyat1"))
                .toInt() > 0);
    QCOMPARE(tek(db, QStringLiteral("SELECT count(*) FROM stok WHERE kampanya = 1 AND NOT (kampfiyat > 0 AND kampfiyat < listefiyat1)"))
                 .toInt(),
             0);
}

void TstDemo::faturaVeTahsilatDefteri()
{
    const QSqlDatabase db = depo_->db();
    // Each invoice once in the statement, with the amount of its lines.
    QSqlQuery f(db);
    // Rebuilds each invoice's total from its lines the way the form would, then checks it against
    // the single statement row of that invoice.
    QVERIFY(f.exec(QStringLiteral("SELECT id, tur FROM fatura ORDER BY id")));
    int faturalar = 0, iadeler = 0;
    while (f.next()) {
        ++faturalar;
        const qint64 id = f.value(0).toLongLong();
        // The invoice type is matched on its Turkish text. A return invoice posts to the other
        // side of the ledger and skips the delivery check.
        const bool iade = f.value(1).toString() == QStringLiteral("İade Faturası");
        iadeler += iade;
        QSqlQuery l(db);
        l.prepare(QStringLiteral("SELECT miktar, birimfiyat, ind1, ind2, ind3, ind4, kdv, siparis_satir_id FROM fatura_satir "
                                 "WHERE fatura_id = ?"));
        l.addBindValue(id);
        QVERIFY(l.exec());
        double toplam = 0;
        int satirlar = 0;
        while (l.next()) {
            ++satirlar;
            // Worked example: 2 × 50 = 100. Discounts of 10 and 5 apply one after the other to the
            // running amount, giving 90 and then 85.50, not 85. Discount columns at 0 are skipped.
            double g = l.value(0).toDouble() * l.value(1).toDouble();
            for (int i = 2; i < 6; ++i)
                if (l.value(i).toDouble() > 0)
                    g -= g * l.value(i).toDouble() / 100;
            // The net amount is rounded on its own. VAT is then taken from that rounded net and
            // rounded again: with 20 % VAT, 85.50 gives 17.10, so the line adds 102.60.
            const double net = r2(g);
            toplam += net + r2(net * l.value(6).toDouble() / 100);
            // A sales invoice bills what the order line delivered.
            if (!iade)
                QCOMPARE(tek(db, QStringLiteral("SELECT teslim FROM siparis_satir WHERE id = ?"), {l.value(7)}).toDouble(),
                         l.value(0).toDouble());
        }
        // An invoice with no lines would pass the amount check without testing anything.
        QVERIFY(satirlar > 0);
        QSqlQuery h(db);
        h.prepare(QStringLiteral("SELECT turadi, borc, alacak FROM cari_hareket WHERE fatura_id = ?"));
        h.addBindValue(id);
        QVERIFY(h.exec() && h.next());
        // The statement row of the invoice carries a type name containing "Fatura"; the test below
        // relies on this to pick out invoices.
        QVERIFY(h.value(0).toString().contains(QStringLiteral("Fatura")));
        // Exact decimals and the server's binary arithmetic may part by a
        // cent on a half; the statement test below holds it to the cent.
        QVERIFY(std::abs(h.value(iade ? 2 : 1).toDouble() - r2(toplam)) <= 0.011 * satirlar);
        // A sales invoice is a debit (borc) and a return is a credit (alacak). The other column
        // must be exactly zero.
        QCOMPARE(h.value(iade ? 1 : 2).toDouble(), 0.0);
        // A second statement row for the same invoice would count it twice.
        QVERIFY2(!h.next(), "one statement row per invoice");
    }
    QVERIFY(faturalar > 100);
    QVERIFY(iadeler > 0);

    // Each collection and payment once, card payments with their receipt.
    QSqlQuery t(db);
    // Joins each collection to its statement row and, if it exists, its virtual POS receipt. The
    // subquery counts statement rows per collection, because the join alone would just repeat the
    // collection row.
    QVERIFY(t.exec(QStringLiteral(
        "SELECT t.tur, t.tutar, h.turadi, h.borc, h.alacak, t.odeme_sekli, p.tutar, p.kart_no, "
        "(SELECT count(*) FROM cari_hareket x WHERE x.tahsilat_id = t.id) "
        "FROM tahsilat t JOIN cari_hareket h ON h.tahsilat_id = t.id LEFT JOIN sanalpos p ON p.tahsilat_id = t.id")));
    QSet<QString> turler, sekiller;
    while (t.next()) {
        const QString tur = t.value(0).toString();
        turler << tur;
        sekiller << t.value(5).toString();
        // The statement type name must equal the collection type.
        QCOMPARE(t.value(2).toString(), tur);
        // A collection (Tahsilat) is credited to the dealer and a payment (Tediye) is debited, for
        // the collection's amount.
        QCOMPARE(t.value(tur == QStringLiteral("Tahsilat") ? 4 : 3).toDouble(), t.value(1).toDouble());
        QCOMPARE(t.value(8).toInt(), 1);
        const bool kart = t.value(5).toString() == QStringLiteral("Kredi Kartı");
        // There must be a POS receipt exactly when the payment method is credit card.
        QCOMPARE(!t.value(6).isNull(), kart);
        if (kart) {
            QCOMPARE(t.value(6).toDouble(), t.value(1).toDouble());
            // The card number must be masked: four digits, two digits followed by **, four stars,
            // then the last four digits.
            QVERIFY(QRegularExpression(QStringLiteral("^\\d{4} \\d{2}\\*\\* \\*{4} \\d{4}$")).match(t.value(7).toString()).hasMatch());
        }
    }
    // Both types must occur, and no other type.
    QCOMPARE(turler, (QSet<QString>{QStringLiteral("Tahsilat"), QStringLiteral("Tediye")}));
    // Four different payment methods must occur in total.
    QCOMPARE(sekiller.size(), 4);
    // Together with the per-row count of 1, equal totals mean no statement row points to a
    // collection outside this join.
    QCOMPARE(tek(db, QStringLiteral("SELECT count(*) FROM tahsilat")),
             tek(db, QStringLiteral("SELECT count(*) FROM cari_hareket WHERE tahsilat_id IS NOT NULL")));

    // One opening balance per dealer; some invoices overdue on the reference day.
    QCOMPARE(tek(db, QStringLiteral("SELECT count(*) FROM cari_hareket WHERE turadi = 'Devir'")),
             tek(db, QStringLiteral("SELECT count(*) FROM cari")));
    // vade and the reference day are compared as ISO text, which sorts the same way as dates.
    QVERIFY(tek(db, QStringLiteral("SELECT count(*) FROM fatura WHERE tur = 'Satış Faturası' AND vade < ?"),
                {ks::demo::referansTarihi().toString(Qt::ISODate)})
                .toInt() > 0);
}

void TstDemo::demoKullanicilari()
{
    const QSqlDatabase db = depo_->db();
    // Checks each listed demo user against its stored row and the workstation linked to it.
    for (const ks::demo::DemoKullanici &k : ks::demo::kullanicilar()) {
        QSqlQuery q(db);
        // The LEFT JOIN keeps users without a workstation. For them bilgisayar_id is NULL, and its
        // text form is compared with the listed workstation.
        q.prepare(QStringLiteral("SELECT k.sifre, k.tip, k.aktif, k.cari_id, k.temsilci_id, i.bilgisayar_id FROM kullanici k "
                                 "LEFT JOIN istasyon i ON i.kullanici_id = k.id WHERE k.adi = ?"));
        q.addBindValue(QString::fromUtf8(k.ad));
        QVERIFY(q.exec());
        QVERIFY2(q.next(), k.ad);
        // The stored value must be a password hash, and it must verify against the listed plain
        // password.
        QVERIFY(ks::sifreOzetiMi(q.value(0).toString()));
        QVERIFY(ks::sifreDogru(q.value(0).toString(), QString::fromUtf8(k.sifre)));
        QCOMPARE(q.value(1).toInt(), k.tip);
        QCOMPARE(q.value(2).toInt(), k.aktif ? 1 : 0);
        QVERIFY2(!q.value(3).isNull(), k.ad);                    // every user starts with a dealer
        QCOMPARE(!q.value(4).isNull(), k.tip <= 2);             // representatives have theirs
        QCOMPARE(q.value(5).toString(), QString::fromUtf8(k.istasyon));
    }
    for (int tip = 1; tip <= 4; ++tip)
        QVERIFY(tek(db, QStringLiteral("SELECT count(*) FROM kullanici WHERE tip = ? AND aktif = 1"), {tip}).toInt() > 0);
    QVERIFY(tek(db, QStringLiteral("SELECT count(*) FROM kullanici WHERE aktif = 0")).toInt() > 0);
}

void TstDemo::yalnizcaBosDepoya()
{
    // A second start leaves the demo as it is.
    const QByteArray once = ozet(depo_->db(), QStringLiteral("siparis"));
    // Running the builder again on the filled store must change neither the item count nor the
    // orders.
    ks::demoGerekirseOlustur(*depo_, kStok);
    QCOMPARE(tek(depo_->db(), QStringLiteral("SELECT count(*) FROM stok")).toInt(), kStok);
    QCOMPARE(ozet(depo_->db(), QStringLiteral("siparis")), once);

    // A store with accounts of its own but no stock yet gets nothing.
    auto d = yeniDepo(QStringLiteral("hesapli.db"));
    // A store that already has a user but no items.
    ks::calistir(d->db(), QStringLiteral("INSERT INTO kullanici(adi, sifre, tip) VALUES('mudur', 'x', 1)"));
    // The builder must add nothing here: no items, and no user besides the one inserted.
    ks::demoGerekirseOlustur(*d, kStok);
    QCOMPARE(tek(d->db(), QStringLiteral("SELECT count(*) FROM stok")).toInt(), 0);
    QCOMPARE(tek(d->db(), QStringLiteral("SELECT count(*) FROM kullanici")).toInt(), 1);

    auto bos = yeniDepo(QStringLiteral("sifir.db"));
    // With a size of 0 no demo data is written, not even users.
    ks::demoGerekirseOlustur(*bos, 0);
    QCOMPARE(tek(bos->db(), QStringLiteral("SELECT count(*) FROM kullanici")).toInt(), 0);
}

// What the user sees: each invoice's amount in the statement is the grand
// total of the invoice form, to the cent.
void TstDemo::ekstreVeFaturaToplami()
{
    // Logs in as the representative who may act for every dealer, so any dealer number can be
    // asked for.
    auto bag = baglanti();
    int faturalar = 0;
    for (int carino : {1, 2, 5}) {
        TServerMethods1Client p(bag.get());
        // Asks for the statements of dealers 1, 2 and 5. Each must start with its opening balance
        // row.
        const kw::Tablo ekstre = *p.CariEkstreVer(carino);
        QVERIFY(ekstre.satirSayisi() > 0);
        QCOMPARE(ekstre.hucre(0, QStringLiteral("TURADI")).toString(), QStringLiteral("Devir"));
        for (int i = 0; i < ekstre.satirSayisi(); ++i) {
            if (!ekstre.hucre(i, QStringLiteral("TURADI")).toString().contains(QStringLiteral("Fatura")))
                continue;
            ++faturalar;
            // A statement row uses only one of the two columns, so their sum is the invoice amount
            // whichever side it is on.
            const double tutar = ekstre.hucre(i, QStringLiteral("BORC")).toDouble() + ekstre.hucre(i, QStringLiteral("ALACAK")).toDouble();
            TServerMethods1Client q(bag.get());
            // Asks for the invoice's footer by the statement row's IDNO. The footer must be one
            // row, and its VAT-inclusive total must equal the statement amount exactly.
            const kw::Tablo *alt = q.FaturaAltGetir(ekstre.hucre(i, QStringLiteral("IDNO")).toInt());
            QVERIFY(alt && alt->satirSayisi() == 1);
            QCOMPARE(alt->hucre(0, QStringLiteral("KDVDAHIL")).toDouble(), tutar);
        }
    }
    // More than 20 invoices must be found across the three dealers.
    QVERIFY(faturalar > 20);
}

void TstDemo::istasyonKomutlari()
{
    kt::SunucuSureci &srv = srv_;
    // Simulates a login from a computer: returns the user name the server gives for that computer
    // id, or an empty string if it knows none.
    auto giris = [&](const QString &id) -> QString {
        auto bag = baglanti();
        TServerMethods1Client p(bag.get());
        const TSonucBilgisi *b = p.BuyukGetir(id);
        return b && b->Varmi() ? b->ADI() : QString();
    };
    // Runs the admin "workstations" command and keeps only the lines for TEST-PC-1.
    auto istasyonlar = [&]() {
        QByteArray c;
        // QCOMPARE returns from the enclosing function when it fails, so it is wrapped in a lambda
        // that returns void and called right away. istasyonlar itself returns a list, which the
        // macro cannot do.
        [&] { QCOMPARE(srv.yonetim({QStringLiteral("workstations")}, &c), 0); }();
        return QString::fromUtf8(c).split(u'\n', Qt::SkipEmptyParts).filter(QStringLiteral("TEST-PC-1"));
    };

    // The computer starts out unregistered.
    QCOMPARE(giris(QStringLiteral("TEST-PC-1")), QString());
    QByteArray cikti;
    // Names are found whatever their case, as they are typed at the login.
    QCOMPARE(srv.yonetim({QStringLiteral("register"), QStringLiteral("bayi3"), QStringLiteral("TEST-PC-1"),
                          QStringLiteral("ofis"), QStringLiteral("bilgisayarı")}),
             0);
    QCOMPARE(giris(QStringLiteral("TEST-PC-1")), QStringLiteral("BAYI3"));
    QStringList l = istasyonlar();
    QCOMPARE(l.size(), 1);
    // The tab-separated listing shows computer, user, user type, account code, …, and ends with
    // the description.
    QVERIFY2(l[0].startsWith(QStringLiteral("TEST-PC-1\tBAYI3\t3\t120.01.001\t")), qPrintable(l[0]));
    QVERIFY(l[0].endsWith(QStringLiteral("\tofis bilgisayarı")));

    // An unknown user is refused and changes nothing; a known one takes the
    // computer over.
    QCOMPARE(srv.yonetim({QStringLiteral("register"), QStringLiteral("kimse"), QStringLiteral("TEST-PC-1")}, &cikti), 1);
    QVERIFY(cikti.contains("unknown user: kimse"));
    QCOMPARE(giris(QStringLiteral("TEST-PC-1")), QStringLiteral("BAYI3"));
    // Registering a taken computer for another user replaces the entry: there is still one line.
    QCOMPARE(srv.yonetim({QStringLiteral("register"), QStringLiteral("TEMSILCI1"), QStringLiteral("TEST-PC-1")}), 0);
    l = istasyonlar();
    QCOMPARE(l.size(), 1);
    QVERIFY2(l[0].startsWith(QStringLiteral("TEST-PC-1\tTEMSILCI1\t1\t")), qPrintable(l[0]));
    QCOMPARE(giris(QStringLiteral("TEST-PC-1")), QStringLiteral("TEMSILCI1"));
    // A computer id that is only blank must be refused.
    QCOMPARE(srv.yonetim({QStringLiteral("register"), QStringLiteral("BAYI3"), QStringLiteral(" ")}), 1);

    // Unregistering removes the line and stops the login. A second unregister exits with 1.
    QCOMPARE(srv.yonetim({QStringLiteral("unregister"), QStringLiteral("TEST-PC-1")}), 0);
    QVERIFY(istasyonlar().isEmpty());
    QCOMPARE(giris(QStringLiteral("TEST-PC-1")), QString());
    QCOMPARE(srv.yonetim({QStringLiteral("unregister"), QStringLiteral("TEST-PC-1")}), 1);

    QCOMPARE(srv.yonetim({QStringLiteral("users")}, &cikti), 0);
    const QStringList kullanicilar = QString::fromUtf8(cikti).split(u'\n', Qt::SkipEmptyParts);
    // The users listing shows the inactive demo user with type 3, "inactive" and its account code.
    QVERIFY(!kullanicilar.filter(QRegularExpression(QStringLiteral("^PASIF\\t3\\tinactive\\t120\\.01\\.003\\t"))).isEmpty());
    // Every line must have the name, type and state format, and the number of such lines must
    // equal the number of demo users.
    QCOMPARE(kullanicilar.filter(QRegularExpression(QStringLiteral("^\\S+\\t[1-4]\\t(active|inactive)\\t"))).size(),
             int(ks::demo::kullanicilar().size()));
}

// An SQLite demo store copied by the admin command into a new store of the
// run's kind: every table the same row for row, the search index rebuilt,
// numbers going on after the copied ones, and a second copy into the now
// full store refused.
void TstDemo::sqliteDeposuTasinir()
{
    // The source is an SQLite file outside depolar_, built inside a block so the Depo is closed
    // before the copy.
    const QString kaynakYolu = klasor_.filePath(QStringLiteral("tasinacak.db"));
    {
        ks::Depo kaynak(kaynakYolu);
        ks::demoGerekirseOlustur(kaynak, kStok);
        // Adds a setting whose text has a line break, quotes, a backslash and a semicolon, so the
        // copy has to carry such text unchanged.
        ks::calistir(kaynak.db(), QStringLiteral("INSERT INTO ayar(anahtar, deger) VALUES('tasima', ?)"),
                     {QStringLiteral("Çok satırlı\n'metin' \\ ;")});
    }
    auto hedef = yeniDepo(QStringLiteral("hedef.db"));
    const QString hedefAdresi = depolar_.back()->adres();
    // Runs the server program's "admin copy-from" command against the target store and waits up to
    // 120 s. It returns the exit code, or -1 if the process did not end normally. Standard output
    // and standard error are collected together.
    auto kopyala = [&](QByteArray *cikti) {
        QProcess p;
        p.start(kt::SunucuSureci::sunucuProgrami(), {QStringLiteral("--db"), hedefAdresi, QStringLiteral("admin"),
                                                     QStringLiteral("copy-from"), kaynakYolu});
        p.waitForFinished(120000);
        *cikti = p.readAllStandardOutput() + p.readAllStandardError();
        return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    };
    QByteArray cikti;
    QCOMPARE(kopyala(&cikti), 0);
    // The data tables include stok and giden_posta, but not the stok_kod index. That index is
    // built again rather than copied.
    const QStringList tablolar = ks::veriTablolari();
    QVERIFY(tablolar.contains(QStringLiteral("stok")) && tablolar.contains(QStringLiteral("giden_posta")));
    QVERIFY(!tablolar.contains(QStringLiteral("stok_kod")));
    kt::DepoBaglantisi k(kaynakYolu);
    for (const QString &tablo : tablolar) {
        const int n = tek(k.db(), QStringLiteral("SELECT count(*) FROM %1").arg(tablo)).toInt();
        // For each table the output must show its name and the source row count twice,
        // tab-separated. The table's hash must also match the source.
        QVERIFY2(cikti.contains(QStringLiteral("%1\t%2\t%2\n").arg(tablo).arg(n).toUtf8()),
                 qPrintable(tablo + u'\n' + QString::fromUtf8(cikti)));
        QCOMPARE(ozet(hedef->db(), tablo), ozet(k.db(), tablo));
    }
    // The code index holds the same normal forms on both stores.
    QVERIFY(tek(hedef->db(), QStringLiteral("SELECT count(*) FROM stok_kod")).toInt() > kStok);
    QCOMPARE(ozet(hedef->db(), QStringLiteral("stok_kod")), ozet(k.db(), QStringLiteral("stok_kod")));
    {
        // A new row added through a transaction on the target.
        ks::Islem t(*hedef);
        ks::calistir(t.db(), QStringLiteral("INSERT INTO teslim_cinsi(adi) VALUES('Yeni')"));
        t.onayla();
    }
    // The new id must be one past the largest copied id, so new numbers continue after the copied
    // ones.
    QCOMPARE(tek(hedef->db(), QStringLiteral("SELECT id FROM teslim_cinsi WHERE adi = 'Yeni'")).toInt(),
             tek(k.db(), QStringLiteral("SELECT max(id) FROM teslim_cinsi")).toInt() + 1);

    // Copying again into the now non-empty target must exit with 1, give the "Hedef boş değil"
    // message, and leave the item count as it was.
    QCOMPARE(kopyala(&cikti), 1);
    QVERIFY2(cikti.contains("Hedef boş değil"), cikti.constData());
    QCOMPARE(tek(hedef->db(), QStringLiteral("SELECT count(*) FROM stok")).toInt(), kStok);
}

// Two servers starting at the same moment on one new store: the schema is
// made once, and the demo data written once.
void TstDemo::ayniAndaIkiBaslangic()
{
    // A fresh store shared by two threads, each of which opens its own Depo on the same address.
    depolar_.push_back(std::make_unique<kt::TestDeposu>(klasor_.filePath(QStringLiteral("ayni-anda.db"))));
    const QString adres = depolar_.back()->adres();
    // Each thread counts itself in and spins until both have arrived, so both start building at
    // nearly the same moment.
    std::atomic<int> hazir{0};
    // Each thread writes only its own slot, and the slots are read only after join, so no lock is
    // needed.
    QString hata[2];
    std::vector<std::thread> is;
    for (int i = 0; i < 2; ++i)
        is.emplace_back([&, i] {
            ++hazir;
            while (hazir < 2)
                std::this_thread::yield();
            try {
                ks::Depo d(adres);
                // Size 50, so the final item count shows whether the items were written once or
                // twice.
                ks::demoGerekirseOlustur(d, 50);
            } catch (const std::exception &e) {
                // An exception thrown in a thread would end the program, so its message is stored
                // and checked after the join.
                hata[i] = QString::fromUtf8(e.what());
            }
        });
    for (std::thread &t : is)
        t.join();
    QVERIFY2(hata[0].isEmpty() && hata[1].isEmpty(), qPrintable(hata[0] + u'\n' + hata[1]));
    ks::Depo d(adres);
    // Exactly 50 items and exactly the demo users: nothing was written twice.
    QCOMPARE(tek(d.db(), QStringLiteral("SELECT count(*) FROM stok")).toInt(), 50);
    QCOMPARE(tek(d.db(), QStringLiteral("SELECT count(*) FROM kullanici")).toInt(), int(ks::demo::kullanicilar().size()));
}

QTEST_MAIN(TstDemo)
#include "tst_demo.moc"
