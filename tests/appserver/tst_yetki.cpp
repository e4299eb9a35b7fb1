// Every remote method checks the objects it is given against the caller's
// session: a dealer user touches only its own account, a type 1
// representative only the dealers of its representative, type 2 every
// dealer. A refused call answers 403 and writes nothing.
#include "baglantiu.h"
#include "kodlayici.h"
#include "metotlar.h"
#include "sunucusureci.h"
#include "tabanadres.h"
#include "testdeposu.h"

#include <QSqlQuery>
#include <QtTest>
#include <functional>
#include <httplib.h>

namespace {

// durum stays at -1 when no HTTP response arrived. hata is filled only for a status other than
// 200, and sonuc only for 200.
struct Yanit {
    int durum = -1;
    QString hata;
    QVector<kw::Deger> sonuc;
};

// This sends one remote call without going through the client proxy, so the test can pass any
// session key and any inputs. The name has to be a method known to kw::metotBul, whose descriptor
// both encodes the request and decodes the answer.
Yanit cagir(int port, const QByteArray &anahtar, const QString &ad, const QVector<kw::Deger> &girdiler)
{
    const kw::Metot &m = *kw::metotBul(ad);
    const QByteArray govde = kw::istekYaz(m, girdiler);
    httplib::Client c(kt::taban(port));
    // A read timeout of 60 seconds covers the slower calls, such as report and order writes.
    c.set_read_timeout(60, 0);
    // The session key travels as a bearer token, and the server identifies the caller from it
    // rather than from the inputs.
    c.set_bearer_token_auth(anahtar.toStdString());
    auto r = c.Post((std::string(kw::kYolOneki) + ad.toStdString()).c_str(), govde.constData(), size_t(govde.size()),
                    "application/json");
    Yanit y;
    // A connection or transport failure returns a Yanit whose status is still -1.
    if (!r)
        return y;
    y.durum = r->status;
    const QByteArray g = QByteArray::fromStdString(r->body);
    // A 200 answer is decoded into the method's outputs. Any other status carries an error body,
    // which hataOku turns into text.
    if (y.durum == 200)
        y.sonuc = kw::cevapOku(m, g);
    else
        y.hata = kw::hataOku(g);
    return y;
}

// The objects of one dealer, as a table row of calls fills them in.
struct Nesneler {
    // These fields are filled from the database by TstYetki::nesneler. A value of 0 means no such
    // object was found.
    int kullanici = 0;       // the dealer's user
    int cari = 0;
    int sepetSatiri = 0;
    int siparis = 0;
    int siparisSatiri = 0;
    int fatura = 0;          // statement movement of an invoice
    int tahsilat = 0;        // statement movement of a collection
    int dekont = 0;          // card receipt
    int kargoCinsi = 0, kargoFirma = 0;   // for an order
    QString istasyon;

    // The result is a new type 3 session record naming the dealer's user as Sirano and the dealer
    // as CARINO. Many methods take it as their first input.
    kw::Nesne bilgi() const
    {
        auto b = std::make_shared<TSonucBilgisi>();
        b->setSirano(kullanici);
        b->setCARINO(cari);
        b->setMusteriTipi(3);
        return b;
    }
};

using Girdiler = std::function<QVector<kw::Deger>(const Nesneler &)>;

// Each row describes one remote method: its name, how its inputs are built from one dealer's
// objects, and which answers are expected.
struct Satir {
    const char *metot;
    Girdiler girdiler;
    bool nesneli;   // names something of a dealer: another dealer's is refused
    int kendi = 200;  // the answer with the dealer user's own objects
};

// This turns a UTF-8 literal into a QString for the method inputs.
QString m(const char *s) { return QString::fromUtf8(s); }

// The inputs are the station id followed by 15 placeholder strings. A 17th string is added for the
// variant that takes a message body, so the two mail methods get 16 and 17 inputs.
QVector<kw::Deger> mail(const Nesneler &n, bool konu)
{
    QVector<kw::Deger> v{n.istasyon};
    for (int i = 0; i < 15; ++i)
        v << QStringLiteral("x");
    if (konu)
        v << QStringLiteral("mesaj");
    return v;
}

// All 50 methods. The login needs no session and comes without one.
const std::vector<Satir> &satirlar()
{
    using I = qint32;
    // The table is built once and its order matters. Index 7 has to stay SepetEkle2, because the
    // other slots take it as satirlar()[7]. The own-objects loop also runs in this order, so the
    // removing writes at the end see the objects that the earlier rows left.
    static const std::vector<Satir> t = {
        {"StokAraGetirTarvel", [](const Nesneler &n) { return QVector<kw::Deger>{m("fren"), n.bilgi()}; }, true},
        {"ResimVer5", [](const Nesneler &) { return QVector<kw::Deger>{I(1)}; }, false},
        {"YenilerVer2", [](const Nesneler &n) { return QVector<kw::Deger>{I(n.cari)}; }, true},
        {"KampanyaliVer2", [](const Nesneler &n) { return QVector<kw::Deger>{I(n.cari), I(3)}; }, true},
        {"StokHareketVer", [](const Nesneler &n) { return QVector<kw::Deger>{I(n.cari), I(1)}; }, true},
        {"TumSiparislerVer", [](const Nesneler &n) { return QVector<kw::Deger>{I(n.cari), I(1)}; }, true},
        {"SepetVer2", [](const Nesneler &n) { return QVector<kw::Deger>{I(n.cari)}; }, true},
        {"SepetEkle2",
         [](const Nesneler &n) {
             // In the basket inputs, position 5 is the quantity, position 7 the unit price,
             // positions 8 and 11 the first two rates, and position 10 the line number.
             // bayiListeFiyatindanAlir reads these back. Here the call adds one unit of stock 2 at
             // price 10.
             return QVector<kw::Deger>{n.bilgi(), I(n.cari), I(2), m(""), m(""), 1.0, 20.0, 10.0, 0.0, I(n.kullanici),
                                       I(0), 0.0, 0.0, 0.0};
         },
         true},
        {"SepetGuncelle2",
         [](const Nesneler &n) {
             // Stock 0 paired with a line number updates the dealer's existing basket line, here
             // to quantity 2.
             return QVector<kw::Deger>{n.bilgi(), I(n.cari), I(0), m(""), m(""), 2.0, 20.0, 10.0, 0.0, I(n.kullanici),
                                       I(n.sepetSatiri), 0.0, 0.0, 0.0};
         },
         true},
        {"SepetSecimGuncelle", [](const Nesneler &n) { return QVector<kw::Deger>{I(n.sepetSatiri), I(1)}; }, true},
        {"TeslimVer", [](const Nesneler &) { return QVector<kw::Deger>{}; }, false},
        {"KargoVer", [](const Nesneler &) { return QVector<kw::Deger>{}; }, false},
        {"KargolarVer", [](const Nesneler &) { return QVector<kw::Deger>{I(1)}; }, false},
        {"CariEkstreVer", [](const Nesneler &n) { return QVector<kw::Deger>{I(n.cari)}; }, true},
        {"FaturaGetir", [](const Nesneler &n) { return QVector<kw::Deger>{I(n.cari), I(n.fatura)}; }, true},
        {"FaturaAltGetir", [](const Nesneler &n) { return QVector<kw::Deger>{I(n.fatura)}; }, true},
        {"Tahsilat", [](const Nesneler &n) { return QVector<kw::Deger>{I(n.tahsilat)}; }, true},
        {"SanalposSiranoVer", [](const Nesneler &n) { return QVector<kw::Deger>{I(n.tahsilat)}; }, true},
        {"SAnalPosPdfVer", [](const Nesneler &n) { return QVector<kw::Deger>{I(n.dekont)}; }, true},
        {"OncekiSiparisler", [](const Nesneler &n) { return QVector<kw::Deger>{I(n.cari)}; }, true},
        {"SiparisAyrintisi2", [](const Nesneler &n) { return QVector<kw::Deger>{I(n.cari), I(n.siparis)}; }, true},
        {"SiparisAytintisiDip", [](const Nesneler &n) { return QVector<kw::Deger>{I(0), I(n.siparis)}; }, true},
        {"BakiyelerVer2", [](const Nesneler &n) { return QVector<kw::Deger>{I(n.cari)}; }, true},
        {"BakiyeDegistir",
         [](const Nesneler &n) {
             // The fourth input is the order line found by nesneler, which is still open and
             // undelivered.
             return QVector<kw::Deger>{n.bilgi(), I(0), I(0), I(n.siparisSatiri), 1.0, 1.0, m("")};
         },
         true},
        {"RaporAlinanSiparisler", [](const Nesneler &n) { return QVector<kw::Deger>{n.bilgi(), 40000.0, 60000.0}; }, true},
        {"RaporEnCokSatilanStoklar", [](const Nesneler &n) { return QVector<kw::Deger>{n.bilgi(), 40000.0, 60000.0}; }, true},
        {"CariAra", [](const Nesneler &n) { return QVector<kw::Deger>{n.bilgi(), m("")}; }, true},
        {"SepetSayisi", [](const Nesneler &n) { return QVector<kw::Deger>{n.bilgi()}; }, true},
        {"TusSonuclariVer", [](const Nesneler &n) { return QVector<kw::Deger>{n.bilgi()}; }, true},
        {"CariSepetVer", [](const Nesneler &n) { return QVector<kw::Deger>{n.bilgi(), I(1)}; }, true},
        {"RaporGetir",
         [](const Nesneler &n) {
             // These are report 6 inputs, as in the representative tests, for the dealer's own
             // account.
             return QVector<kw::Deger>{I(6), I(0), I(n.kullanici), I(n.cari), m(""), 46000.0, 46000.0};
         },
         true},
        {"KayanYaziGetir", [](const Nesneler &) { return QVector<kw::Deger>{}; }, false},
        {"BannerResimVer", [](const Nesneler &) { return QVector<kw::Deger>{}; }, false},
        {"BannerResimVer2", [](const Nesneler &) { return QVector<kw::Deger>{}; }, false},
        {"BannerResimVer3", [](const Nesneler &) { return QVector<kw::Deger>{}; }, false},
        {"AcilisReklamAdet", [](const Nesneler &) { return QVector<kw::Deger>{}; }, false},
        {"AcilisREklamVer", [](const Nesneler &) { return QVector<kw::Deger>{I(0)}; }, false},
        {"AcilisEkranlarVer2", [](const Nesneler &) { return QVector<kw::Deger>{}; }, false},
        {"BalonGetir", [](const Nesneler &n) { return QVector<kw::Deger>{n.bilgi()}; }, true},
        {"CariDurumVer", [](const Nesneler &n) { return QVector<kw::Deger>{I(n.cari)}; }, true},
        {"CariVadeGunGecmismiBul", [](const Nesneler &n) { return QVector<kw::Deger>{I(n.cari)}; }, true},
        {"StokKodlariCoz", [](const Nesneler &n) { return QVector<kw::Deger>{m("1K0 615\t2"), n.bilgi()}; }, true},
        {"MobilCariBilgisiGetir", [](const Nesneler &n) { return QVector<kw::Deger>{I(0), n.istasyon}; }, true},
        {"MailGonserCari", [](const Nesneler &n) { return mail(n, false); }, true},
        {"MailGonserCariNormal", [](const Nesneler &n) { return mail(n, true); }, true},
        // Writes that take the objects away come last.
        {"BakiyeFiyatDegistir",
         [](const Nesneler &n) {
             return QVector<kw::Deger>{n.bilgi(), I(0), I(0), I(n.siparisSatiri), 1.0, 1.0, m(""), 10.0, 0.0};
         },
         true, 500},   // prices are changed by type 2 only
        {"BakiyeDuzenle",
         [](const Nesneler &n) {
             return QVector<kw::Deger>{n.bilgi(), I(0), I(0), I(n.siparisSatiri), 1.0, 1.0, m("")};
         },
         true},
        {"SiparisKaydet",
         [](const Nesneler &n) {
             // Ordering consumes the basket line that SepetSecimGuncelle selected earlier in the
             // table. That is why SepetSatirSil after it expects 500.
             return QVector<kw::Deger>{n.bilgi(), I(n.cari), I(1), I(n.kargoCinsi), m(""), I(n.kullanici), I(n.kargoFirma)};
         },
         true},
        {"SepetSatirSil", [](const Nesneler &n) { return QVector<kw::Deger>{n.bilgi(), I(n.sepetSatiri), m("")}; }, true,
         500},   // the order took the selected line
        {"SepetHepsiniSil", [](const Nesneler &n) { return QVector<kw::Deger>{n.bilgi()}; }, true},
    };
    return t;
}

}  // namespace

// All slots share one server and its database, in declaration order. Writes made by one slot, such
// as basket lines and orders, remain for the later ones.
class TstYetki : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void baskaCarininNesneleri();
    void temsilciKapsami();
    void bayiListeFiyatindanAlir();
    void satirNumarasiTekrarlanmaz();

private:
    // Each helper opens its own connection to the server's database file to read or snapshot its
    // state directly.
    int tekSayi(const QString &sql);
    Nesneler nesneler(const QString &istasyon);
    QString yazilanlar();

    kt::SunucuSureci srv_{100};
};

void TstYetki::initTestCase() { QVERIFY2(srv_.baslat(), qPrintable(srv_.hata())); }

// The result is the first column of the first row as an integer. It is 0 when the query fails,
// finds no row, or yields NULL, as MIN does over no rows.
int TstYetki::tekSayi(const QString &sql)
{
    kt::DepoBaglantisi b(srv_.dbYolu());
    QSqlQuery q(b.db());
    return q.exec(sql) && q.next() ? q.value(0).toInt() : 0;
}

// Counts and sums of everything a method could write.
QString TstYetki::yazilanlar()
{
    kt::DepoBaglantisi b(srv_.dbYolu());
    QSqlQuery q(b.db());
    // This builds one fingerprint string out of the basket's count and its sums of quantity, price
    // and selection, the order count, the order lines' count and their sums of quantity, price and
    // cancellation, and the outgoing mail count. An insert, a delete or a change to any of those
    // columns alters the string.
    q.exec(QStringLiteral(
        "SELECT (SELECT COUNT(*) || '/' || COALESCE(SUM(miktar), 0) || '/' || COALESCE(SUM(birimfiyat), 0) || '/' || "
        "COALESCE(SUM(sec), 0) FROM sepet) || ' ' || (SELECT COUNT(*) FROM siparis) || ' ' || "
        "(SELECT COUNT(*) || '/' || SUM(miktar) || '/' || SUM(birimfiyat) || '/' || SUM(iptal) FROM siparis_satir) || ' ' || "
        "(SELECT COUNT(*) FROM giden_posta)"));
    // A failed query gives an empty string, which still compares equal between two failed
    // snapshots.
    return q.next() ? q.value(0).toString() : QString();
}

// The dealer of the demo user of `istasyon`, with one object of each kind.
Nesneler TstYetki::nesneler(const QString &istasyon)
{
    Nesneler n;
    n.istasyon = istasyon;
    kt::DepoBaglantisi b(srv_.dbYolu());
    QSqlQuery q(b.db());
    // This does the same lookup as tekSayi, but over the one connection opened above.
    auto tek = [&q](const QString &sql) { return q.exec(sql) && q.next() ? q.value(0).toInt() : 0; };
    // The chain runs from station to user to dealer. The station id is written straight into the
    // SQL text.
    n.kullanici = tek(QStringLiteral("SELECT kullanici_id FROM istasyon WHERE bilgisayar_id = '%1'").arg(istasyon));
    n.cari = tek(QStringLiteral("SELECT cari_id FROM kullanici WHERE id = %1").arg(n.kullanici));
    const QString c = QString::number(n.cari);
    // This picks the dealer's lowest basket line, so it needs at least one line to have been
    // added.
    n.sepetSatiri = tek(QStringLiteral("SELECT MIN(id) FROM sepet WHERE cari_id = ") + c);
    // The first order line that is not cancelled, not fully delivered, and whose order status is
    // below 7. The balance methods still act on such a line.
    n.siparisSatiri = tek(QStringLiteral("SELECT MIN(ss.id) FROM siparis_satir ss JOIN siparis s ON s.id = ss.siparis_id "
                                         "WHERE s.cari_id = %1 AND ss.iptal = 0 AND ss.teslim < ss.miktar AND s.durum < 7").arg(c));
    // The order is derived from that line, so the two always belong together.
    n.siparis = tek(QStringLiteral("SELECT siparis_id FROM siparis_satir WHERE id = %1").arg(n.siparisSatiri));
    // This picks a statement movement of an invoice, one that has fatura_id set.
    n.fatura = tek(QStringLiteral("SELECT MIN(id) FROM cari_hareket WHERE fatura_id IS NOT NULL AND cari_id = ") + c);
    // This picks a collection movement that has a card payment record, so the virtual POS methods
    // have something to read.
    n.tahsilat = tek(QStringLiteral("SELECT MIN(h.id) FROM cari_hareket h JOIN sanalpos p ON p.tahsilat_id = h.tahsilat_id "
                                    "WHERE h.cari_id = ") + c);
    // The cargo firm and its kind are not tied to a dealer, so both dealers use the same ones.
    n.kargoFirma = tek(QStringLiteral("SELECT MIN(id) FROM kargo_firma"));
    n.kargoCinsi = tek(QStringLiteral("SELECT kargo_cinsi_id FROM kargo_firma WHERE id = %1").arg(n.kargoFirma));
    // This picks the card receipt of one of the dealer's collections. It is 0 when the dealer has
    // none, and the own-objects loop skips those checks in that case.
    n.dekont = tek(QStringLiteral("SELECT MIN(p.id) FROM sanalpos p JOIN tahsilat t ON t.id = p.tahsilat_id WHERE t.cari_id = ") + c);
    return n;
}

// BAYI3 with BAYI4's objects: every method that names a dealer's object
// refuses, nothing changes; the same calls with BAYI3's own objects work.
void TstYetki::baskaCarininNesneleri()
{
    const QByteArray bayi3 = kt::oturumAnahtari(srv_.port(), QStringLiteral("DEMO-BAYI3"));
    const QByteArray bayi4 = kt::oturumAnahtari(srv_.port(), QStringLiteral("DEMO-BAYI4"));
    QVERIFY(!bayi3.isEmpty() && !bayi4.isEmpty());
    // A basket line of each, added by its own user.
    for (const auto &[istasyon, anahtar] : {std::pair{QStringLiteral("DEMO-BAYI3"), bayi3}, std::pair{QStringLiteral("DEMO-BAYI4"), bayi4}}) {
        const Nesneler n = nesneler(istasyon);
        const Yanit y = cagir(srv_.port(), anahtar, QStringLiteral("SepetEkle2"), satirlar()[7].girdiler(n));
        QVERIFY2(y.durum == 200, qPrintable(y.hata));
    }
    const Nesneler kendi = nesneler(QStringLiteral("DEMO-BAYI3"));
    const Nesneler baska = nesneler(QStringLiteral("DEMO-BAYI4"));
    // Every foreign object has to exist, so that a 403 comes from the ownership check and not from
    // a missing row. BAYI3's receipt is not required.
    for (int v : {baska.cari, baska.sepetSatiri, baska.siparis, baska.siparisSatiri, baska.fatura, baska.tahsilat, baska.dekont,
                  kendi.sepetSatiri, kendi.siparisSatiri, kendi.fatura})
        QVERIFY(v > 0);
    // The table has to cover every registered method except the login.
    QCOMPARE(int(satirlar().size()), int(kw::metotlar().size()) - 1);

    const QString once = yazilanlar();
    for (const Satir &s : satirlar()) {
        // BAYI3's session is used with BAYI4's objects.
        const Yanit y = cagir(srv_.port(), bayi3, QString::fromLatin1(s.metot), s.girdiler(baska));
        if (s.nesneli) {
            QVERIFY2(y.durum == 403, qPrintable(QStringLiteral("%1: %2 %3").arg(QLatin1String(s.metot)).arg(y.durum).arg(y.hata)));
            // The refusal has to carry its error text and not just the status.
            QVERIFY2(y.hata.contains(QStringLiteral("yetkiniz yok")), qPrintable(y.hata));
        } else {
            QVERIFY2(y.durum == 200, qPrintable(QStringLiteral("%1: %2 %3").arg(QLatin1String(s.metot)).arg(y.durum).arg(y.hata)));
        }
        // The fingerprint is compared after each call, so a refused call that still wrote
        // something is caught at that method.
        QCOMPARE(yazilanlar(), once);
    }
    // Own objects. The receipt check needs a receipt of BAYI3's own.
    for (const Satir &s : satirlar()) {
        // Without a receipt of its own, BAYI3 would pass 0 to these three methods, so they are
        // left out.
        if (kendi.dekont == 0 && (qstrcmp(s.metot, "SAnalPosPdfVer") == 0 || qstrcmp(s.metot, "SanalposSiranoVer") == 0 ||
                                  qstrcmp(s.metot, "Tahsilat") == 0))
            continue;
        const Yanit y = cagir(srv_.port(), bayi3, QString::fromLatin1(s.metot), s.girdiler(kendi));
        // Each method has to answer its row's status with the dealer's own objects, including the
        // two rows that expect 500.
        QVERIFY2(y.durum == s.kendi, qPrintable(QStringLiteral("%1: %2 %3").arg(QLatin1String(s.metot)).arg(y.durum).arg(y.hata)));
    }
    // At least one of the own-object writes has to have changed the stored state.
    QVERIFY(yazilanlar() != once);
}

// A type 1 representative acts only for the dealers of its representative;
// type 2 for every dealer.
void TstYetki::temsilciKapsami()
{
    const QByteArray t1 = kt::oturumAnahtari(srv_.port(), QStringLiteral("DEMO-TEMSILCI1"));
    const QByteArray t2 = kt::oturumAnahtari(srv_.port(), QStringLiteral("DEMO-TEMSILCI2"));
    // This is the lowest dealer that shares TEMSILCI1's representative.
    const int kendi = tekSayi(QStringLiteral("SELECT MIN(c.id) FROM cari c JOIN kullanici k ON k.temsilci_id = c.temsilci_id "
                                             "WHERE k.adi = 'TEMSILCI1'"));
    // This is the lowest dealer that belongs to any other representative.
    const int baska = tekSayi(QStringLiteral("SELECT MIN(c.id) FROM cari c WHERE c.temsilci_id <> (SELECT temsilci_id "
                                             "FROM kullanici WHERE adi = 'TEMSILCI1')"));
    QVERIFY(kendi > 0 && baska > 0);
    for (const char *metot : {"CariEkstreVer", "OncekiSiparisler", "BakiyelerVer2"}) {
        // For each method, TEMSILCI1 gets its own dealer and is refused the other, while TEMSILCI2
        // gets the other.
        QCOMPARE(cagir(srv_.port(), t1, m(metot), {qint32(kendi)}).durum, 200);
        QCOMPARE(cagir(srv_.port(), t1, m(metot), {qint32(baska)}).durum, 403);
        QCOMPARE(cagir(srv_.port(), t2, m(metot), {qint32(baska)}).durum, 200);
    }
    // The record's user is the session's, whatever the caller wrote in it.
    auto b = std::make_shared<TSonucBilgisi>();
    // The record names TEMSILCI2's user as type 2, but that is ignored in favour of the caller's
    // session.
    b->setSirano(tekSayi(QStringLiteral("SELECT id FROM kullanici WHERE adi = 'TEMSILCI2'")));
    b->setMusteriTipi(2);
    b->setCARINO(kendi);
    const Yanit y1 = cagir(srv_.port(), t1, m("CariAra"), {kw::Nesne(b), m("")});
    // Each call gets a separate copy of the same record.
    const Yanit y2 = cagir(srv_.port(), t2, m("CariAra"), {kw::Nesne(std::make_shared<TSonucBilgisi>(*b)), m("")});
    QCOMPARE(y1.durum, 200);
    QCOMPARE(y2.durum, 200);
    // The last output is the dealer table. With TEMSILCI1's key it has fewer rows than with
    // TEMSILCI2's, even though both records are the same.
    QVERIFY(std::get<kw::Tablo>(y1.sonuc.last()).satirSayisi() < std::get<kw::Tablo>(y2.sonuc.last()).satirSayisi());
}

// A dealer's hand-made line at price 0 and rate 100 is stored at the price
// and rates its stock list shows; a representative's own values stand.
void TstYetki::bayiListeFiyatindanAlir()
{
    const QByteArray bayi = kt::oturumAnahtari(srv_.port(), QStringLiteral("DEMO-BAYI3"));
    const QByteArray temsilci = kt::oturumAnahtari(srv_.port(), QStringLiteral("DEMO-TEMSILCI2"));
    const Nesneler n = nesneler(QStringLiteral("DEMO-BAYI3"));
    // This picks a stock with a positive list price and no campaign, so the list shows an ordinary
    // price.
    const int stok = tekSayi(QStringLiteral("SELECT MIN(id) FROM stok WHERE listefiyat1 > 0 AND kampanya = 0"));
    const QString barkod = [&] {
        kt::DepoBaglantisi b(srv_.dbYolu());
        QSqlQuery q(b.db());
        return q.exec(QStringLiteral("SELECT barkod FROM stok WHERE id = %1").arg(stok)) && q.next() ? q.value(0).toString() : QString();
    }();
    // The search by barcode returns the price and rates exactly as this dealer's list shows them.
    const Yanit arama = cagir(srv_.port(), bayi, m("StokAraGetirTarvel"), {barkod, n.bilgi()});
    QCOMPARE(arama.durum, 200);
    const kw::Tablo &t = std::get<kw::Tablo>(arama.sonuc.last());
    int satir = -1;
    // If the stock appears more than once, the last matching row is used.
    for (int i = 0; i < t.satirSayisi(); ++i)
        if (t.hucre(i, QStringLiteral("STOK_STOKNO")).toInt() == stok)
            satir = i;
    QVERIFY(satir >= 0);
    const double fiyat = t.hucre(satir, QStringLiteral("FIYAT")).toDouble();
    const double ind1 = t.hucre(satir, QStringLiteral("IND1")).toDouble();
    QVERIFY(fiyat > 0);

    // The stored price and first two rates of the new line; -1 when refused.
    auto ekle = [&](const QByteArray &anahtar, double f, double oran) -> std::tuple<double, double, double> {
        const Yanit y = cagir(srv_.port(), anahtar, m("SepetEkle2"),
                              {n.bilgi(), qint32(n.cari), qint32(stok), m(""), m(""), 1.0, 20.0, f, oran, qint32(n.kullanici),
                               qint32(0), oran, 0.0, 0.0});
        if (y.durum != 200)
            return {-1, -1, -1};
        kt::DepoBaglantisi b(srv_.dbYolu());
        QSqlQuery q(b.db());
        q.exec(QStringLiteral("SELECT birimfiyat, ind1, ind2 FROM sepet WHERE id = (SELECT MAX(id) FROM sepet)"));
        q.next();
        return std::tuple{q.value(0).toDouble(), q.value(1).toDouble(), q.value(2).toDouble()};
    };
    // The dealer sends price 0 and rate 100, and the stored line has the list's FIYAT, IND1 and
    // IND2.
    QCOMPARE(ekle(bayi, 0, 100), std::tuple(fiyat, ind1, t.hucre(satir, QStringLiteral("IND2")).toDouble()));
    // The representative's 55.5 and 7 are stored as sent, with 7 as both rates.
    QCOMPARE(ekle(temsilci, 55.5, 7), std::tuple(55.5, 7.0, 7.0));
    // A change of the dealer's line goes back to the list as well.
    const int no = tekSayi(QStringLiteral("SELECT MAX(id) FROM sepet"));
    const Yanit y = cagir(srv_.port(), bayi, m("SepetGuncelle2"),
                          {n.bilgi(), qint32(n.cari), qint32(0), m(""), m(""), 3.0, 20.0, 0.01, 99.0, qint32(n.kullanici),
                           qint32(no), 0.0, 0.0, 0.0});
    QCOMPARE(y.durum, 200);
    // The price is compared within 0.001 because it is a stored floating value.
    QCOMPARE(tekSayi(QStringLiteral("SELECT COUNT(*) FROM sepet WHERE id = %1 AND miktar = 3 AND abs(birimfiyat - %2) < 0.001")
                         .arg(no).arg(fiyat)),
             1);
}

// A basket line number is never given again, after an order or a delete.
void TstYetki::satirNumarasiTekrarlanmaz()
{
    // BAYI4's basket is separate from the one that bayiListeFiyatindanAlir filled.
    const QByteArray bayi = kt::oturumAnahtari(srv_.port(), QStringLiteral("DEMO-BAYI4"));
    const Nesneler n = nesneler(QStringLiteral("DEMO-BAYI4"));
    // The basket is emptied first, so that the dealer's highest line is the one just added. The
    // answer is not checked.
    cagir(srv_.port(), bayi, m("SepetHepsiniSil"), {n.bilgi()});
    // This adds the basket row and returns the dealer's highest basket line number, or -1 when the
    // add is refused.
    auto ekle = [&] {
        const Yanit y = cagir(srv_.port(), bayi, m("SepetEkle2"), satirlar()[7].girdiler(n));
        return y.durum == 200 ? tekSayi(QStringLiteral("SELECT MAX(id) FROM sepet WHERE cari_id = %1").arg(n.cari)) : -1;
    };
    const int a = ekle();
    QVERIFY(a > 0);
    // The new line has to be the highest number in the whole basket table.
    QCOMPARE(tekSayi(QStringLiteral("SELECT MAX(id) FROM sepet")), a);
    // Selecting the line makes the order below take it.
    QCOMPARE(cagir(srv_.port(), bayi, m("SepetSecimGuncelle"), {qint32(a), qint32(1)}).durum, 200);
    const Yanit siparis = cagir(srv_.port(), bayi, m("SiparisKaydet"),
                                {n.bilgi(), qint32(n.cari), qint32(1), qint32(n.kargoCinsi), m(""), qint32(n.kullanici),
                                 qint32(n.kargoFirma)});
    // The order's last output is a bool that has to be true.
    QVERIFY2(siparis.durum == 200 && std::get<bool>(siparis.sonuc.last()), qPrintable(siparis.hata));
    QCOMPARE(tekSayi(QStringLiteral("SELECT COUNT(*) FROM sepet WHERE id = %1").arg(a)), 0);
    const int b = ekle();
    // The line a was removed by the order, yet the next line still gets a higher number.
    QVERIFY2(b > a, qPrintable(QStringLiteral("%1 after %2").arg(b).arg(a)));
    QCOMPARE(cagir(srv_.port(), bayi, m("SepetSatirSil"), {n.bilgi(), qint32(b), m("")}).durum, 200);
    // After b is deleted, the next line has to number above b, not reuse it.
    QVERIFY(ekle() > b);
}

QTEST_GUILESS_MAIN(TstYetki)
#include "tst_yetki.moc"
