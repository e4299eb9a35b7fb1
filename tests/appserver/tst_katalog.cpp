// Login record, stock search, new and campaign lists, pictures, stock
// movements, the quick order's list resolution: through the client's proxy
// against a real server.
#include "katalogverisi.h"
#include "methods/stokarama.h"
#include "store/depo.h"
#include "store/lehce.h"
#include "testdeposu.h"

#include <QImage>
#include <QtTest>

using namespace kv;

// Qt Test calls initTestCase first and then each test slot in the order declared here. Each
// `_data` slot feeds its rows to the slot of the same name without the suffix. Every slot uses the
// one server that srv_ starts, so rows written by one test stay visible to the tests after it.
class TstKatalog : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void oturum_data();
    void oturum();
    void oturumKaydininAlanlari();
    void arama_data();
    void arama();
    void buyukKucukVeTurkceHarfler();
    void kelimeAramasininYollari();
    void yazilanStokHemenBulunur();
    void stokSatiriKolonlari();
    void fiyatlar_data();
    void fiyatlar();
    void oturumsuzArama();
    void yeniVeKampanyaListeleri();
    void buyukResim();
    void resimServisi();
    void stokHareketleri();
    void kodListesi_data();
    void kodListesi();
    void kodListesiSiniri();

private:
    // Helper used by most search checks. It logs in as the given workstation and opens its own
    // connection. The login record is moved into the search call, so each call takes a fresh one.
    kw::Tablo ara(const QString &istasyon, const QString &metin);
    // The search result cap is set low so that the 30 fillers exceed it.
    kt::SunucuSureci srv_{0, {QStringLiteral("--search-limit"), QStringLiteral("25")}};
};

void TstKatalog::initTestCase()
{
    // If this check fails, Qt Test runs none of the test slots, because none of them can work
    // without the server.
    QVERIFY2(srv_.baslat(), qPrintable(srv_.hata()));
    yaz(srv_.dbYolu());
    // Two items that share an OEM number and nothing else (ORT-777), and one
    // that carries item 2's own code GDB1550 as its OEM number.
    {
        // The block limits the connection's lifetime to this insert, so it ends before the first
        // test runs.
        kt::DepoBaglantisi b(srv_.dbYolu());
        // Rows 150 and 151 differ only by a dash versus a blank in the OEM number. Both must
        // answer to ORT777 in kodListesi. All three share the name 'Liste Deneme' and the brand
        // 'KL', and kelimeAramasininYollari searches for both. Row 152 lets kodListesi check that
        // item 2's own code GDB1550 wins over another item's OEM number with the same text.
        calistir(b.db(), QStringLiteral("INSERT INTO stok(id, barkod, adi, oem1, marka, model, anagrup, listefiyat1, listefiyat2)"
                                    " VALUES (150, 'KL-150', 'Liste Deneme', 'ORT-777', 'KL', 'KL', 'KL', 60, 60),"
                                    " (151, 'KL-151', 'Liste Deneme', 'ORT 777', 'KL', 'KL', 'KL', 70, 70),"
                                    " (152, 'KL-152', 'Liste Deneme', 'GDB1550', 'KL', 'KL', 'KL', 50, 50)"));
    }
}

kw::Tablo TstKatalog::ara(const QString &istasyon, const QString &metin)
{
    std::unique_ptr<TSonucBilgisi> b = kv::oturum(srv_, istasyon);
    auto bag = baglanti(srv_);
    TServerMethods1Client p(bag.get());
    return p.StokAraGetirTarvel(metin, std::move(b));
}

// The expected login fields for each workstation id. The unregistered and empty rows expect zeros
// and customer type 1, not a missing record.
void TstKatalog::oturum_data()
{
    QTest::addColumn<QString>("istasyon");
    QTest::addColumn<bool>("varmi");
    QTest::addColumn<int>("aktif");
    QTest::addColumn<int>("tip");
    QTest::addColumn<int>("carino");
    QTest::addColumn<int>("saticiNo");
    QTest::newRow("dealer user") << "WS-BAYI3" << true << 1 << 3 << int(kAbc) << 1;
    QTest::newRow("type 4 user") << "WS-BAYI4" << true << 1 << 4 << int(kXyz) << 1;
    QTest::newRow("representative") << "WS-TEMS" << true << 1 << 1 << int(kAbc) << 1;
    // An inactive user and a user of a closed account are still found (Varmi true), but AKTIF is
    // 0. That field is what tells them apart from an active dealer.
    QTest::newRow("inactive user") << "WS-PASIF" << true << 0 << 3 << int(kAbc) << 1;
    QTest::newRow("user of a closed account") << "WS-KAPALI" << true << 0 << 3 << int(kKapali) << 1;
    // Not nil: the client sends an unregistered workstation to the
    // registration form only when it gets a record with Varmi false.
    QTest::newRow("unregistered") << "BILINMEYEN-PC" << false << 0 << 1 << 0 << 0;
    QTest::newRow("empty id") << "" << false << 0 << 1 << 0 << 0;
}

void TstKatalog::oturum()
{
    QFETCH(QString, istasyon);
    QFETCH(bool, varmi);
    QFETCH(int, aktif);
    QFETCH(int, tip);
    QFETCH(int, carino);
    QFETCH(int, saticiNo);
    std::unique_ptr<TSonucBilgisi> b = kv::oturum(srv_, istasyon);
    // Every row, unknown ones included, must get a record back. A null pointer here would fail
    // before any field is read.
    QVERIFY(b);
    QCOMPARE(b->Varmi(), varmi);
    QCOMPARE(b->AKTIF(), aktif);
    QCOMPARE(b->MusteriTipi(), tip);
    QCOMPARE(b->CARINO(), carino);
    QCOMPARE(b->SaticiNo(), saticiNo);
    // The id sent comes back unchanged, including the empty string in the "empty id" row.
    QCOMPARE(b->BILGISAYARID(), istasyon);
    // The published version also reaches unregistered workstations: the
    // client checks it before anything else.
    QCOMPARE(b->Version(), 7);
}

void TstKatalog::oturumKaydininAlanlari()
{
    std::unique_ptr<TSonucBilgisi> b = kv::oturum(srv_, QStringLiteral("WS-BAYI3"));
    QVERIFY(b);
    // The remaining login fields are checked on one dealer workstation only; oturum covers the
    // per-user flags.
    QCOMPARE(b->Sirano(), int(kBayi3));
    QCOMPARE(b->ADI(), QStringLiteral("BAYI3"));
    // The stored password never leaves the server; a login without one
    // gets an empty SIFRE.
    QCOMPARE(b->SIFRE(), QString());
    QCOMPARE(b->Kullanicimail(), QStringLiteral("bayi3@abc.com"));
    QCOMPARE(b->carikod(), QStringLiteral("C001"));
    QCOMPARE(b->CariAdi(), QStringLiteral("ABC OTO"));
    QCOMPARE(b->SaticiAdi(), QStringLiteral("Kemal Aksoy"));
    QCOMPARE(b->SaticiMail(), QStringLiteral("kemal@korvel.com.tr"));
    QCOMPARE(b->SaticiTelefon(), QStringLiteral("0532 000 00 01"));
}

void TstKatalog::arama_data()
{
    QTest::addColumn<QString>("metin");
    QTest::addColumn<QList<int>>("basta");      // the result starts with these, in order
    QTest::addColumn<QList<int>>("iceren");     // the result holds these
    QTest::addColumn<QList<int>>("icermeyen");  // and none of these
    QTest::addColumn<int>("adet");              // -1: any number

    using L = QList<int>;
    // The full code with its blanks must give item 1 first, and must not pull in item 2.
    QTest::newRow("code as written") << "1K0 615 301 AA" << L{1} << L{} << L{2} << -1;
    QTest::newRow("code without blanks") << "1K0615301AA" << L{1} << L{} << L{} << -1;
    QTest::newRow("code lower case with dashes") << "1k0-615-301-aa" << L{1} << L{} << L{} << -1;
    QTest::newRow("code with dots") << "1K0.615.301.AA" << L{1} << L{} << L{} << -1;
    QTest::newRow("code with slashes") << "1K0/615/301/AA" << L{1} << L{} << L{} << -1;
    // A code cut short by one character matches two items, and the full match, item 1, leads.
    // `adet` 2 rules out any further hits.
    QTest::newRow("code prefix") << "1K0615301A" << L{1, 5} << L{} << L{} << 2;
    // A plain word is matched as a word: "fren" must not pull in item 130 through a code that
    // starts with FREN. Row 143 shows that a prefix containing digits does reach it.
    QTest::newRow("a word is no code prefix") << "fren" << L{1, 2, 5} << L{} << L{130} << -1;
    QTest::newRow("but a code with digits is") << "FREN13" << L{130} << L{} << L{} << 1;
    QTest::newRow("OEM number run together") << "1K0698151" << L{2} << L{} << L{} << 1;
    QTest::newRow("OEM number as written") << "1K0.698.151" << L{2} << L{} << L{} << 1;
    QTest::newRow("manufacturer code without maker") << "HU 7008 Z" << L{3} << L{} << L{} << 1;
    QTest::newRow("manufacturer code run together") << "hu7008z" << L{3} << L{} << L{} << 1;
    QTest::newRow("manufacturer code with maker") << "MANN HU7008Z" << L{3} << L{} << L{} << 1;
    QTest::newRow("code with a slash") << "W712/95" << L{3} << L{} << L{} << 1;
    QTest::newRow("code with a Turkish letter") << "şt-100" << L{4} << L{} << L{} << 1;
    QTest::newRow("the same code folded") << "ST100" << L{4} << L{} << L{} << 1;
    // Empty `basta` means no order is required. Only membership and the count of 2 are checked, so
    // the word order in the text cannot matter.
    QTest::newRow("words in any order") << "diski fren" << L{} << L{1, 5} << L{2, 3} << 2;
    QTest::newRow("every word must match") << "fren diski passat" << L{1} << L{} << L{} << 1;
    QTest::newRow("Turkish word, lower") << "şanzıman" << L{4} << L{} << L{} << 1;
    QTest::newRow("Turkish word, folded") << "SANZIMAN TAKOZU" << L{4} << L{} << L{} << 1;
    QTest::newRow("dotted capital I") << "DİSK" << L{} << L{1, 5} << L{} << 2;
    QTest::newRow("make and model") << "vw golf" << L{} << L{2, 5} << L{1} << 2;
    QTest::newRow("word prefix") << "yağ filt" << L{3} << L{} << L{} << 1;
    // Item 20 carries XK2040 as its code and leads; item 10, which only mentions it, follows.
    QTest::newRow("exact code before a mention") << "XK2040" << L{20, 10} << L{} << L{} << 2;
    QTest::newRow("no such thing") << "yokboyleparca" << L{} << L{} << L{} << 0;
    QTest::newRow("one known word, one unknown") << "fren yokboyle" << L{} << L{} << L{} << 0;
    // Empty, blank-only and separator-only texts give zero rows rather than an error. arama still
    // checks that the columns arrive.
    QTest::newRow("empty") << "" << L{} << L{} << L{} << 0;
    QTest::newRow("blanks") << "   " << L{} << L{} << L{} << 0;
    QTest::newRow("separators only") << "- / ." << L{} << L{} << L{} << 0;
    // The same text as row 142, but here only the count is checked: it must stop at the server's
    // limit of 25.
    QTest::newRow("capped at the search limit") << "fren" << L{} << L{} << L{} << 25;
}

void TstKatalog::arama()
{
    QFETCH(QString, metin);
    QFETCH(QList<int>, basta);
    QFETCH(QList<int>, iceren);
    QFETCH(QList<int>, icermeyen);
    QFETCH(int, adet);
    const kw::Tablo t = ara(QStringLiteral("WS-BAYI3"), metin);
    // The stock numbers in the order the server returned them.
    const QList<int> idler = sutun(t, QStringLiteral("STOK_STOKNO"));
    QVERIFY2(t.kolonNo(QStringLiteral("IND1")) >= 0, "the columns come also with no rows");
    // Compares the leading part of the result. With an empty `basta` both sides are empty, so
    // nothing is checked. With fewer results than `basta`, mid gives a shorter list and the
    // comparison fails.
    QCOMPARE(idler.mid(0, basta.size()), basta);
    for (int id : iceren)
        QVERIFY2(idler.contains(id), qPrintable(QStringLiteral("%1 missing").arg(id)));
    for (int id : icermeyen)
        QVERIFY2(!idler.contains(id), qPrintable(QStringLiteral("%1 unexpected").arg(id)));
    // A row with `adet` -1 skips the count check.
    if (adet >= 0)
        QCOMPARE(idler.size(), adet);
    QCOMPARE(QSet<int>(idler.begin(), idler.end()).size(), idler.size());   // no item twice
}

void TstKatalog::buyukKucukVeTurkceHarfler()
{
    // What the search box sends (upper case, Turkish letters replaced) and
    // what a pasted text holds find the same items.
    const QList<int> balata = sutun(ara(QStringLiteral("WS-BAYI3"), QStringLiteral("BALATA")), QStringLiteral("STOK_STOKNO"));
    // The lists are later compared with QCOMPARE, so the other spellings must give the same items
    // in the same order, not just the same set.
    QVERIFY(balata.contains(2));
    QVERIFY(balata.contains(100));
    for (const char *m : {"balata", "Balata"})
        QCOMPARE(sutun(ara(QStringLiteral("WS-BAYI3"), QString::fromUtf8(m)), QStringLiteral("STOK_STOKNO")), balata);
    const QList<int> fren = sutun(ara(QStringLiteral("WS-BAYI3"), QStringLiteral("FREN BALATASI")), QStringLiteral("STOK_STOKNO"));
    QVERIFY(fren.contains(2));
    QVERIFY(fren.contains(100));
    QVERIFY(!fren.contains(20));   // "Balata Yayı" is no "balatası"
    // The trailing blank in the last spelling must not change the result.
    for (const char *m : {"fren balatası", "Fren Balatası", "FREN BALATASI "})
        QCOMPARE(sutun(ara(QStringLiteral("WS-BAYI3"), QString::fromUtf8(m)), QStringLiteral("STOK_STOKNO")), fren);
}

void TstKatalog::kelimeAramasininYollari()
{
    // On PostgreSQL a word search walks the first items in order and then
    // goes on in order or through the word index, as the words' frequency
    // there suggests. With a short walk every way is taken; all must give
    // the answer of the walk that sees every item.
    if (!kt::TestDeposu::postgresql())
        QSKIP("the SQLite store has one way");
    kt::DepoBaglantisi b(srv_.dbYolu());
    // Builds the store's search SQL directly. It passes the normalised code, the word query (an
    // empty string if kelimeSorgusu gives none), a cap of 25 (the same limit the server was
    // started with) and the walk length. It binds the returned values in order and collects the
    // first column as stock numbers.
    auto ara = [&](const QString &metin, int yuruyus) {
        const auto [sql, degerler] = ks::pg::aramaSorgusu(ks::kodNormal(metin), false,
                                                          ks::kelimeSorgusu(metin, nullptr).value_or(QString()), 25, yuruyus);
        ks::Sorgu s(b.db(), sql);
        for (const QVariant &v : degerler)
            s.bagla(v);
        s.calistir();
        QList<int> l;
        while (s.sonraki())
            l << s.deger(0).toInt();
        return l;
    };
    for (const char *m : {"fren", "diski fren", "vw golf", "yağ filt", "fren diski passat", "balata", "liste deneme", "kl"}) {
        const QString metin = QString::fromUtf8(m);
        // A walk of 100000 is taken as one that sees every item, and it serves as the reference
        // answer.
        const QList<int> hepsi = ara(metin, 100000);
        // A non-empty reference keeps the comparisons below from passing on two empty lists.
        QVERIFY2(!hepsi.isEmpty(), m);
        for (int yuruyus : {1, 2, 3, 5, 20})
            QVERIFY2(ara(metin, yuruyus) == hepsi, qPrintable(QStringLiteral("%1, walk %2").arg(metin).arg(yuruyus)));
    }
}

void TstKatalog::yazilanStokHemenBulunur()
{
    // Whoever writes stock items (an import, the demo generator) writes only
    // `stok`; the search follows at once, including words it had already
    // found nothing for.
    auto idler = [&](const char *m) { return sutun(ara(QStringLiteral("WS-BAYI3"), QString::fromUtf8(m)), QStringLiteral("STOK_STOKNO")); };
    // Searching before the row exists checks that an earlier empty answer does not carry over once
    // the row is written.
    QCOMPARE(idler("turbina"), QList<int>{});
    QCOMPARE(idler("TRB 77"), QList<int>{});
    {
        kt::DepoBaglantisi b(srv_.dbYolu());
        QSqlDatabase &db = b.db();
        // The row is written straight into `stok` while the server runs. It must then be found
        // both by a word of its name and by its code typed with a blank instead of the dash.
        calistir(db, QStringLiteral("INSERT INTO stok(id, barkod, adi) VALUES(140, 'TRB-77', 'Turbina Hortumu')"));
        QCOMPARE(idler("turbina"), QList<int>{140});
        QCOMPARE(idler("TRB 77"), QList<int>{140});
        // After the update, the old word and code must find nothing, and the new ones must find
        // the item.
        calistir(db, QStringLiteral("UPDATE stok SET adi = 'Egzoz Kelepçesi', barkod = 'EK-5' WHERE id = 140"));
        QCOMPARE(idler("turbina"), QList<int>{});
        QCOMPARE(idler("TRB77"), QList<int>{});
        QCOMPARE(idler("kelepçe"), QList<int>{140});
        QCOMPARE(idler("EK5"), QList<int>{140});
        calistir(db, QStringLiteral("DELETE FROM stok WHERE id = 140"));
        // After the delete, even the folded spelling "kelepce" and the code run together must find
        // nothing.
        QCOMPARE(idler("kelepce"), QList<int>{});
        QCOMPARE(idler("EK5"), QList<int>{});
    }
}

void TstKatalog::stokSatiriKolonlari()
{
    // A full code that matches exactly one item, so row 0 below is item 1.
    const kw::Tablo t = ara(QStringLiteral("WS-BAYI3"), QStringLiteral("1K0615301AA"));
    using T = kw::KolonTipi;
    // The 38 columns of a search row, by position, name and type. Adding, dropping or reordering a
    // column in the server's answer fails this loop.
    const QVector<kw::Kolon> beklenen = {
        {"STOK_STOKNO", T::Int32}, {"BARKOD", T::String},      {"ADI", T::String},         {"DIGERADI", T::String},
        {"OEM1", T::String},       {"OEM2", T::String},        {"OEM3", T::String},        {"OEM4", T::String},
        {"OEMNO", T::String},      {"FINISHKOD", T::String},   {"URETICIKODU", T::String}, {"DPKOD", T::String},
        {"PKOD", T::String},       {"BARKOD_BARKODNO", T::String}, {"BIRIM", T::String},   {"MARKA", T::String},
        {"MODEL", T::String},      {"ANAGRUP", T::String},     {"OZELKOD", T::String},     {"KALAN", T::Double},
        {"ALINANSIPARIS", T::Double}, {"VERILENSIPARIS", T::Double}, {"KDV", T::Double},  {"LISTEFIYAT1", T::Double},
        {"KAMPFIYAT", T::Double},  {"FIYAT", T::Double},       {"IND1", T::Double},        {"IND2", T::Double},
        {"IND3", T::Double},       {"IND4", T::Double},        {"INDIRIMYAZI", T::String}, {"NETFIYAT", T::Double},
        {"KDVDAHIL", T::Double},   {"Y", T::Int32},            {"K", T::Int32},            {"DURUM", T::Int32},
        {"DEPOIKIDURUM", T::Int32}, {"RESIM", T::Int32},
    };
    QCOMPARE(t.kolonlar.size(), beklenen.size());
    for (int i = 0; i < beklenen.size(); ++i) {
        QCOMPARE(t.kolonlar[i].ad, beklenen[i].ad);
        QVERIFY2(t.kolonlar[i].tip == beklenen[i].tip, qPrintable(beklenen[i].ad));
    }
    QCOMPARE(t.satirSayisi(), 1);
    auto h = [&](const char *k) { return t.hucre(0, QString::fromLatin1(k)); };
    // BARKOD comes back as stored, with its blanks, even though the search text had none.
    QCOMPARE(h("BARKOD").toString(), QStringLiteral("1K0 615 301 AA"));
    QCOMPARE(h("ADI").toString(), QStringLiteral("Ön Fren Diski"));
    QCOMPARE(h("URETICIKODU").toString(), QStringLiteral("BREMBO 09.9145.11"));
    QCOMPARE(h("KALAN").toDouble(), 12.0);
    QCOMPARE(h("Y").toInt(), 1);
    QCOMPARE(h("K").toInt(), 0);
    QCOMPARE(h("DURUM").toInt(), 1);
    QCOMPARE(h("DEPOIKIDURUM").toInt(), 3);
    QCOMPARE(h("RESIM").toInt(), 1);
}

void TstKatalog::fiyatlar_data()
{
    QTest::addColumn<QString>("istasyon");
    QTest::addColumn<QString>("metin");
    QTest::addColumn<QVariantMap>("beklenen");
    // Builds a map of the cells to check. Only the listed columns are compared, so each row names
    // just what it is about.
    auto m = [](std::initializer_list<std::pair<const char *, QVariant>> l) {
        QVariantMap x;
        for (const auto &p : l)
            x.insert(QString::fromLatin1(p.first), p.second);
        return x;
    };
    // The rates compound: 100 × 0.90 × 0.95 = 85.5, not 100 × 0.85 = 85. The price with tax is
    // 85.5 × 1.2 = 102.6.
    QTest::newRow("dealer rates 10+5") << "WS-BAYI3" << "1K0615301AA"
                                       << m({{"LISTEFIYAT1", 100.0}, {"FIYAT", 100.0}, {"IND1", 10.0}, {"IND2", 5.0},
                                             {"INDIRIMYAZI", "10+5"}, {"NETFIYAT", 85.5}, {"KDVDAHIL", 102.6}});
    // The type 4 user gets list price 2, 110, with no rates, so NETFIYAT stays 110 and 110 × 1.2 =
    // 132.
    QTest::newRow("price list 2, no rates") << "WS-BAYI4" << "1K0615301AA"
                                            << m({{"LISTEFIYAT1", 110.0}, {"FIYAT", 110.0}, {"IND1", 0.0},
                                                  {"INDIRIMYAZI", ""}, {"NETFIYAT", 110.0}, {"KDVDAHIL", 132.0}});
    // A single rate of 20 leaves NETFIYAT at 40, and 40 × 1.2 = 48. The 10 and 5 seen on item 1 do
    // not also apply.
    QTest::newRow("group rate replaces the general ones") << "WS-BAYI3" << "W712/95"
                                                          << m({{"IND1", 20.0}, {"IND2", 0.0}, {"INDIRIMYAZI", "20"},
                                                                {"NETFIYAT", 40.0}, {"KDVDAHIL", 48.0}});
    // The campaign price 80 becomes FIYAT, and no rate is taken off it, so NETFIYAT is 80 and 80 ×
    // 1.2 = 96. LISTEFIYAT1 still shows 120.
    QTest::newRow("campaign price") << "WS-BAYI3" << "GDB1550"
                                    << m({{"K", 1}, {"KAMPFIYAT", 80.0}, {"FIYAT", 80.0}, {"IND1", 0.0},
                                          {"LISTEFIYAT1", 120.0}, {"NETFIYAT", 80.0}, {"KDVDAHIL", 96.0}});
    // The same item for the type 4 user: no campaign flag, no campaign price, and FIYAT 130.
    QTest::newRow("type 4 sees no campaign") << "WS-BAYI4" << "GDB1550"
                                             << m({{"K", 0}, {"KAMPFIYAT", 0.0}, {"FIYAT", 130.0}, {"NETFIYAT", 130.0}});
    QTest::newRow("representative for dealer 1") << "WS-TEMS" << "GDB1550" << m({{"K", 1}, {"FIYAT", 80.0}});
    // 333.33 × 0.855 = 284.997, rounded to cents gives 285.0. Then 285 × 1.18 with this item's KDV
    // of 18 gives 336.3.
    QTest::newRow("rounding after compounding") << "WS-BAYI3" << "ST100"
                                                << m({{"FIYAT", 333.33}, {"NETFIYAT", 285.0}, {"KDVDAHIL", 336.3},
                                                      {"KDV", 18.0}});
}

void TstKatalog::fiyatlar()
{
    QFETCH(QString, istasyon);
    QFETCH(QString, metin);
    QFETCH(QVariantMap, beklenen);
    const kw::Tablo t = ara(istasyon, metin);
    // Only row 0 is checked, so each search text must put the priced item first.
    QVERIFY(t.satirSayisi() >= 1);
    for (auto it = beklenen.cbegin(); it != beklenen.cend(); ++it) {
        const QVariant v = t.hucre(0, it.key());
        // Doubles are compared with ==, so the server's rounding must land exactly on the literal.
        // Other values, such as K or INDIRIMYAZI, are compared as text.
        if (it.value().typeId() == QMetaType::Double)
            QVERIFY2(v.toDouble() == it.value().toDouble(), qPrintable(it.key() + QStringLiteral(" = ") + v.toString()));
        else
            QCOMPARE(v.toString(), it.value().toString());
    }
}

void TstKatalog::oturumsuzArama()
{
    auto bag = baglanti(srv_);
    TServerMethods1Client p(bag.get());
    // A null login record is refused with a remote error.
    QVERIFY_THROWS_EXCEPTION(EUzakHata, p.StokAraGetirTarvel(QStringLiteral("fren"), nullptr));
    // An unknown dealer in the record is refused too: no session may act
    // for it.
    auto b = std::make_unique<TSonucBilgisi>();
    b->setCARINO(999);
    try {
        p.StokAraGetirTarvel(QStringLiteral("fren"), std::move(b));
        QFAIL("no error");
    } catch (const EUzakHata &e) {
        QCOMPARE(e.durum(), 403);
        QVERIFY2(e.mesaj().contains(QStringLiteral("yetkiniz yok")), qPrintable(e.mesaj()));
    }
}

void TstKatalog::yeniVeKampanyaListeleri()
{
    auto bag = baglanti(srv_);
    TServerMethods1Client p(bag.get());

    // New items, newest first, with INDIRIM: 85.50 is 14.5 % below 100.
    const kw::Tablo yeni = p.YenilerVer2(kAbc);
    QCOMPARE(sutun(yeni, QStringLiteral("STOK_STOKNO")), (QList<int>{1, 3}));
    QCOMPARE(yeni.hucre(0, QStringLiteral("INDIRIM")).toDouble(), 14.5);
    QCOMPARE(yeni.hucre(0, QStringLiteral("NETFIYAT")).toDouble(), 85.5);
    // For kXyz the same list gives list price 2, 110, as in fiyatlar.
    QCOMPARE(p.YenilerVer2(kXyz).hucre(0, QStringLiteral("FIYAT")).toDouble(), 110.0);

    // Campaign items: FIYAT is the campaign price, ESKIFIYAT the list price.
    const kw::Tablo kamp = p.KampanyaliVer2(kAbc, 3);
    QCOMPARE(sutun(kamp, QStringLiteral("STOK_STOKNO")), (QList<int>{2}));
    QCOMPARE(kamp.hucre(0, QStringLiteral("FIYAT")).toDouble(), 80.0);
    QCOMPARE(kamp.hucre(0, QStringLiteral("ESKIFIYAT")).toDouble(), 120.0);
    // (120 − 80) / 120 = 33.333…, rounded to 33.33.
    QCOMPARE(kamp.hucre(0, QStringLiteral("INDIRIM")).toDouble(), 33.33);
    QCOMPARE(kamp.hucre(0, QStringLiteral("K")).toInt(), 1);
    QCOMPARE(p.KampanyaliVer2(kAbc, 1).satirSayisi(), 1);

    // Type 4, and a dealer whose users are all of type 4: none, columns kept.
    const kw::Tablo tip4 = p.KampanyaliVer2(kAbc, 4);
    QCOMPARE(tip4.satirSayisi(), 0);
    QVERIFY(tip4.kolonNo(QStringLiteral("ESKIFIYAT")) >= 0);
    QCOMPARE(p.KampanyaliVer2(kXyz, 3).satirSayisi(), 0);

    // An undefined customer type and an unknown customer id both raise a remote error, not an
    // empty list.
    QVERIFY_THROWS_EXCEPTION(EUzakHata, p.KampanyaliVer2(kAbc, 9));
    QVERIFY_THROWS_EXCEPTION(EUzakHata, p.YenilerVer2(999));
}

void TstKatalog::buyukResim()
{
    auto bag = baglanti(srv_);
    TServerMethods1Client p(bag.get());
    // boy starts at -1, so the checks below prove that ResimVer5 wrote the size through the
    // reference.
    qint64 boy = -1;
    const QByteArray r = p.ResimVer5(1, boy);
    QVERIFY(boy > 0);
    QCOMPARE(qint64(r.size()), boy);
    const QImage img = QImage::fromData(r, "JPEG");
    QVERIFY(!img.isNull());
    QCOMPARE(img.size(), QSize(1024, 768));

    // An item without pictures, an unknown item and a negative id all give empty data and a size
    // of 0, not an error.
    for (int yok : {3 /* no pictures */, 99999 /* no such item */, -1}) {
        boy = -1;
        QCOMPARE(p.ResimVer5(yok, boy).size(), 0);
        QCOMPARE(boy, qint64(0));
    }
}

void TstKatalog::resimServisi()
{
    // Both tables are indexed by picture number 1 to 4; slot 0 is left unused. Pictures 1 and 4
    // are JPEG, 2 is PNG, 3 is BMP.
    const char *tipler[] = {"", "image/jpeg", "image/png", "image/bmp", "image/jpeg"};
    const char *bicimler[] = {"", "JPEG", "PNG", "BMP", "JPEG"};
    QSet<QByteArray> farkli;
    for (int no = 1; no <= 4; ++no) {
        QByteArray govde;
        QString tip;
        const QString yol = QStringLiteral("/resimcoklu.ashx?id=1&resim=%1").arg(no);
        // webGet returns the HTTP status and fills the body and, if a pointer is given, the
        // content type.
        QCOMPARE(srv_.webGet(yol, &govde, &tip), 200);
        QCOMPARE(tip, QString::fromLatin1(tipler[no]));
        const QImage img = QImage::fromData(govde, bicimler[no]);
        QVERIFY2(!img.isNull(), bicimler[no]);
        QCOMPARE(img.size(), QSize(640, 480));
        QByteArray ikinci;
        // A second fetch must be byte for byte the same as the first.
        QCOMPARE(srv_.webGet(yol, &ikinci), 200);
        QCOMPARE(ikinci, govde);   // the same picture every time
        farkli.insert(govde);
    }
    QCOMPARE(farkli.size(), 4);   // four views, not one picture four times
    QByteArray baska;
    QCOMPARE(srv_.webGet(QStringLiteral("/resimcoklu.ashx?id=5&resim=1"), &baska), 404);   // item 5 has none
    // Item 4 has a picture of its own, which must differ from each of item 1's four.
    QCOMPARE(srv_.webGet(QStringLiteral("/resimcoklu.ashx?id=4&resim=1"), &baska), 200);
    QVERIFY(!farkli.contains(baska));

    // Each of these must give 404, not another status: a number past an item's count, numbers 0
    // and 5, an unknown, non-numeric or negative id, trailing junk, missing parameters, and an id
    // too large for a 64-bit integer.
    for (const char *yol : {"/resimcoklu.ashx?id=2&resim=3",   // item 2 has two
                            "/resimcoklu.ashx?id=1&resim=5", "/resimcoklu.ashx?id=1&resim=0",
                            "/resimcoklu.ashx?id=99999&resim=1", "/resimcoklu.ashx?id=abc&resim=1",
                            "/resimcoklu.ashx?id=-1&resim=1", "/resimcoklu.ashx?id=1&resim=1x",
                            "/resimcoklu.ashx?id=1", "/resimcoklu.ashx?resim=1", "/resimcoklu.ashx",
                            "/resimcoklu.ashx?id=99999999999999999999&resim=1"})
        QVERIFY2(srv_.webGet(QString::fromLatin1(yol), &baska) == 404, yol);
    // Item 2's second picture exists, so the 404 for its third one above comes from the count and
    // not from the item.
    QCOMPARE(srv_.webGet(QStringLiteral("/resimcoklu.ashx?id=2&resim=2"), &baska), 200);
}

void TstKatalog::kodListesi_data()
{
    // Each line must resolve to whole codes only, after blanks, dots, slashes and dashes are
    // dropped and case and Turkish letters are folded. A prefix resolves to nothing.
    QTest::addColumn<QString>("kod");
    QTest::addColumn<QList<int>>("stoklar");
    QTest::newRow("own code") << "GDB1550" << QList<int>{2};   // item 152's OEM GDB1550 gives way
    QTest::newRow("without separators, lower case") << "1k0615301aa" << QList<int>{1};
    QTest::newRow("with other separators") << " 1K0/615.301 AA " << QList<int>{1};
    QTest::newRow("OEM number") << "1K0.698.151" << QList<int>{2};
    QTest::newRow("manufacturer number") << "HU 7008 Z" << QList<int>{3};
    QTest::newRow("Turkish letters") << QStringLiteral("şt100") << QList<int>{4};
    QTest::newRow("unknown") << "XX-999" << QList<int>{};
    QTest::newRow("a prefix is not a code") << "1K0615301" << QList<int>{};
    // Both rows written in initTestCase answer to the same folded OEM number, in stock number
    // order.
    QTest::newRow("several items") << "ORT777" << QList<int>{150, 151};
}

void TstKatalog::kodListesi()
{
    QFETCH(QString, kod);
    QFETCH(QList<int>, stoklar);
    auto bag = baglanti(srv_);
    TServerMethods1Client p(bag.get());
    // The code sits on the second line of three, between a blank line and
    // an item of its own: rows carry the line they belong to.
    const kw::Tablo t = p.StokKodlariCoz(QStringLiteral("\n") + kod + QStringLiteral("\nW 712/95"), kv::oturum(srv_, "WS-BAYI3"));
    const int satir = t.kolonNo("SATIR"), stok = t.kolonNo("STOK_STOKNO");
    // SATIR must be the first column, ahead of the stock number.
    QVERIFY(satir == 0 && stok > 0);
    QList<int> bulunan;
    for (const auto &r : t.satirlar)
        if (r[satir].toInt() == 1)
            bulunan << r[stok].toInt();
    QCOMPARE(bulunan, stoklar);
    QCOMPARE(t.satirlar.last()[satir].toInt(), 2);
    QCOMPARE(t.satirlar.last()[stok].toInt(), 3);
}

void TstKatalog::kodListesiSiniri()
{
    auto bag = baglanti(srv_);
    TServerMethods1Client p(bag.get());
    // The dealer's own prices, as the search gives them: ABC's 10 + 5 on
    // item 1 (85.50), the campaign price of item 2 (80.00); XYZ sees list 2.
    kw::Tablo t = p.StokKodlariCoz(QStringLiteral("1K0615301AA\nGDB1550"), kv::oturum(srv_, "WS-BAYI3"));
    QCOMPARE(t.satirSayisi(), 2);
    const int net = t.kolonNo("NETFIYAT");
    QCOMPARE(t.satirlar[0][net].toDouble(), 85.5);
    QCOMPARE(t.satirlar[1][net].toDouble(), 80.0);
    const kw::Tablo arama = p.StokAraGetirTarvel("GDB1550", kv::oturum(srv_, "WS-BAYI3"));
    // The resolution table is the search table with SATIR in front: the same column names in the
    // same order, and row 1, minus its first cell, equal to the search row.
    QCOMPARE(t.kolonlar.size(), arama.kolonlar.size() + 1);
    for (int i = 0; i < arama.kolonlar.size(); ++i)
        QCOMPARE(t.kolonlar[i + 1].ad, arama.kolonlar[i].ad);
    QCOMPARE(t.satirlar[1].mid(1), arama.satirlar[0]);
    t = p.StokKodlariCoz(QStringLiteral("GDB1550"), kv::oturum(srv_, "WS-BAYI4"));
    QCOMPARE(t.satirlar[0][net].toDouble(), 130.0);
    // An empty list is no error; a list past the limit is refused in words.
    QCOMPARE(p.StokKodlariCoz(QString(), kv::oturum(srv_, "WS-BAYI3")).satirSayisi(), 0);
    try {
        // 2001 repetitions of "A\n" give 2001 lines plus an empty one after the last newline, 2002
        // in all. The error message must name the limit 2000.
        p.StokKodlariCoz(QStringLiteral("A\n").repeated(2001), kv::oturum(srv_, "WS-BAYI3"));
        QFAIL("a list of 2002 lines was taken");
    } catch (const EUzakHata &e) {
        QVERIFY2(e.mesaj().contains(QStringLiteral("2000")), qPrintable(e.mesaj()));
    }
}

void TstKatalog::stokHareketleri()
{
    auto bag = baglanti(srv_);
    TServerMethods1Client p(bag.get());
    // Movements of item 1 for customer kAbc. Another customer's invoice for the same item must not
    // appear.
    const kw::Tablo t = p.StokHareketVer(kAbc, 1);
    QCOMPARE(t.satirSayisi(), 1);   // XYZ's invoice of the same item stays out
    auto h = [&](const char *k) { return t.hucre(0, QString::fromLatin1(k)); };
    QCOMPARE(h("TARIH").toDate(), QDate(2026, 11, 1));
    QCOMPARE(h("TURU").toString(), QStringLiteral("Satış Faturası"));
    QCOMPARE(h("EVRAKSERI").toString(), QStringLiteral("A"));
    QCOMPARE(h("EVRAKSIRA").toInt(), 123);
    QCOMPARE(h("MIKTAR").toDouble(), 3.0);
    QCOMPARE(h("TLBIRIMFIYAT").toDouble(), 100.0);
    // 3 × 100 = 300 before discounts. The net amount, 256.5, is 3 × 85.5 after the compounded 10
    // and 5, so the total discount is 300 − 256.5 = 43.5.
    QCOMPARE(h("TLTUTAR").toDouble(), 300.0);
    QCOMPARE(h("TOPLAMINDIRIM").toDouble(), 43.5);
    QCOMPARE(h("NETTLTUTAR").toDouble(), 256.5);
    QCOMPARE(h("NETBIRIMFIYAT").toDouble(), 85.5);
    // Tax is 256.5 × 0.2 = 51.3, so the total with tax is 256.5 + 51.3 = 307.8, and the unit price
    // with tax is 85.5 × 1.2 = 102.6.
    QCOMPARE(h("TLVERGI").toDouble(), 51.3);
    QCOMPARE(h("KDVDAHILBIRIMFIYAT").toDouble(), 102.6);
    QCOMPARE(h("KDVDAHILTUTAR").toDouble(), 307.8);
    QCOMPARE(h("INDIRIM1").toDouble(), 10.0);
    QCOMPARE(h("INDIRIM2").toDouble(), 5.0);
    QCOMPARE(h("INDIRIM8").toDouble(), 0.0);
    QCOMPARE(h("MASRAF1").toDouble(), 2.5);
    QCOMPARE(h("TOPLAMMASRAF").toDouble(), 2.5);
    QCOMPARE(h("VADE").toDate(), QDate(2026, 12, 31));
    QCOMPARE(h("BARKOD").toString(), QStringLiteral("1K0 615 301 AA"));

    // An item with no movements gives an empty table, but an unknown item or customer raises a
    // remote error.
    QCOMPARE(p.StokHareketVer(kAbc, 2).satirSayisi(), 0);
    QVERIFY_THROWS_EXCEPTION(EUzakHata, p.StokHareketVer(kAbc, 99999));
    QVERIFY_THROWS_EXCEPTION(EUzakHata, p.StokHareketVer(999, 1));
}

// QTEST_MAIN provides main(). The moc include is needed because the Q_OBJECT class is declared in
// this .cpp file.
QTEST_MAIN(TstKatalog)
#include "tst_katalog.moc"
