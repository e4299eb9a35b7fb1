// Security of the remote methods against a real server: stored passwords,
// the login, sessions and their end, slowed-down guessing.
#include "baglantiu.h"
#include "kodlayici.h"
#include "metotlar.h"
#include "sunucusureci.h"
#include "tabanadres.h"
#include "testdeposu.h"

#include <QSqlQuery>
#include <QThread>
#include <QtTest>
#include <httplib.h>

namespace {

// The reply of one HTTP call as the tests read it. durum stays -1 when no response arrived at all.
// oturum holds the session token the server sends back in a header. sonuc is filled only on status
// 200, and hata only on any other status.
struct Yanit {
    int durum = -1;
    QByteArray govde;
    QByteArray oturum;   // X-Korvel-Oturum
    QVector<kw::Deger> sonuc;
    QString hata;
};

// One call with the given Authorization header (none when empty).
Yanit cagir(int port, const char *ad, const QVector<kw::Deger> &girdiler, const QByteArray &yetki = {})
{
    // The method description is looked up by name. The request body is encoded with it, and the
    // answer is decoded with the same description.
    const kw::Metot &m = *kw::metotBul(QString::fromLatin1(ad));
    const QByteArray govde = kw::istekYaz(m, girdiler);
    httplib::Client c(kt::taban(port));
    // A 60 s read timeout. A slower answer counts as no answer, so durum stays -1.
    c.set_read_timeout(60, 0);
    httplib::Headers h;
    if (!yetki.isEmpty())
        h.emplace("Authorization", yetki.toStdString());
    // The URL path is the method prefix followed by the method name, so "KayanYaziGetir" is posted
    // to that prefix plus "KayanYaziGetir".
    auto r = c.Post((std::string(kw::kYolOneki) + ad).c_str(), h, govde.constData(), size_t(govde.size()), "application/json");
    Yanit y;
    // On a transport failure the reply keeps its defaults: durum -1 and empty fields.
    if (!r)
        return y;
    y.durum = r->status;
    y.govde = QByteArray::fromStdString(r->body);
    y.oturum = QByteArray::fromStdString(r->get_header_value("X-Korvel-Oturum"));
    // Only a 200 body is decoded as the method's outputs. Any other body is read as an error text,
    // which the tests search for words such as "Oturum".
    if (y.durum == 200)
        y.sonuc = kw::cevapOku(m, y.govde);
    else
        y.hata = kw::hataOku(y.govde);
    return y;
}

// Builds the header as "Basic " plus the Base64 of the UTF-8 text "name:password", for example
// "BAYI3:1234".
QByteArray basic(const QString &ad, const QString &sifre) { return "Basic " + (ad + u':' + sifre).toUtf8().toBase64(); }
QByteArray bearer(const QByteArray &t) { return "Bearer " + t; }

// A login's raw reply together with its info object. bilgi stays null unless the status was 200
// and the last output had the expected type.
struct Giris {
    Yanit y;
    std::shared_ptr<TSonucBilgisi> bilgi;
};

Giris giris(int port, const QString &istasyon, const QString &ad, const QString &sifre)
{
    Giris g;
    // A login is a BuyukGetir call with the workstation name as its only input and Basic
    // credentials. Any session token comes back in the header that cagir captures.
    g.y = cagir(port, "BuyukGetir", {istasyon}, basic(ad, sifre));
    if (g.y.durum == 200)
        g.bilgi = std::dynamic_pointer_cast<TSonucBilgisi>(std::get<kw::Nesne>(g.y.sonuc.last()));
    return g;
}

}  // namespace

class TstGuvenlik : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void sifreSaklanmaz();
    void girisSonuclari_data();
    void girisSonuclari();
    void oturumsuzCagriReddedilir();
    void tahminYavaslar();
    void oturumBiter();
    void yoneticiOturumKapatir();
    void oncekiDepoIlerler();

private:
    // One server shared by the test slots. Changes one slot makes to its store, such as a new
    // password, are seen by the slots that run after it.
    kt::SunucuSureci srv_{100};
};

void TstGuvenlik::initTestCase() { QVERIFY2(srv_.baslat(), qPrintable(srv_.hata())); }

// The store holds hashes only, also of a user loaded by hand in plain text
// before a restart, and no answer carries a stored password.
void TstGuvenlik::sifreSaklanmaz()
{
    {
        // The direct connection lives only in this block, so the plain-text row is written before
        // the second server starts.
        kt::DepoBaglantisi b(srv_.dbYolu());
        QSqlQuery q(b.db());
        // The user is written past the server with a plain password. The restart that follows must
        // hash it.
        QVERIFY(q.exec(QStringLiteral("INSERT INTO kullanici(adi, sifre, aktif, tip, cari_id) VALUES('ELLE', 'gizli99', 1, 3, 1)")));
        QVERIFY(q.exec(QStringLiteral("INSERT INTO istasyon(bilgisayar_id, kullanici_id, kayit_tarihi) "
                                      "SELECT 'ELLE-PC', id, '2026-01-01' FROM kullanici WHERE adi='ELLE'")));
    }
    // A second server over the same store, with no extra arguments. Its start is where ELLE's
    // plain password is expected to become a hash.
    kt::SunucuSureci ikinci(srv_, {});
    QVERIFY2(ikinci.baslat(), qPrintable(ikinci.hata()));
    {
        kt::DepoBaglantisi b(srv_.dbYolu());
        QSqlQuery q(b.db());
        QVERIFY(q.exec(QStringLiteral("SELECT adi, sifre FROM kullanici")));
        int n = 0;
        while (q.next()) {
            ++n;
            // Every stored password must carry the argon2id prefix. A failure names the user.
            QVERIFY2(q.value(1).toString().startsWith(QLatin1String("$argon2id$")), qPrintable(q.value(0).toString()));
        }
        // A lower bound on the row count, so an empty table cannot pass the loop above trivially.
        QVERIFY(n >= 8);
    }
    const Giris g = giris(ikinci.port(), QStringLiteral("ELLE-PC"), QStringLiteral("ELLE"), QStringLiteral("gizli99"));
    QVERIFY(g.bilgi);
    // After hashing, the plain password still logs in. SIFRE echoes the typed password on a match.
    QCOMPARE(g.bilgi->SIFRE(), QStringLiteral("gizli99"));
    QVERIFY(!g.y.oturum.isEmpty());

    // Nothing a caller can read holds a stored password: the login without
    // a password, the account data of request forms.
    for (const Yanit &y : {cagir(srv_.port(), "BuyukGetir", {QStringLiteral("DEMO-BAYI3")}),
                           cagir(srv_.port(), "MobilCariBilgisiGetir", {qint32(0), QStringLiteral("DEMO-BAYI3")},
                                 bearer(g.y.oturum))}) {
        QCOMPARE(y.durum, 200);
        // The password field must be present but literally empty, and no hash text may appear
        // anywhere in the body.
        QVERIFY2(y.govde.contains(R"("FSIFRE":"")") && !y.govde.contains("argon2"), y.govde.constData());
    }
}

// The Part's outcomes stay the client's own comparison: SIFRE is the typed
// password on a match, empty otherwise; only an active user's match opens a
// session.
void TstGuvenlik::girisSonuclari_data()
{
    QTest::addColumn<QString>("istasyon");
    QTest::addColumn<QString>("ad");
    QTest::addColumn<QString>("sifre");
    QTest::addColumn<bool>("varmi");
    QTest::addColumn<QString>("donenSifre");
    QTest::addColumn<int>("aktif");
    QTest::addColumn<bool>("oturum");
    QTest::newRow("right") << "DEMO-BAYI4" << "BAYI4" << "1234" << true << "1234" << 1 << true;
    QTest::newRow("wrong password") << "DEMO-BAYI4" << "BAYI4" << "1235" << true << "" << 1 << false;
    QTest::newRow("other user's name") << "DEMO-BAYI4" << "BAYI3" << "1234" << true << "" << 1 << false;
    QTest::newRow("empty password") << "DEMO-BAYI4" << "BAYI4" << "" << true << "" << 1 << false;
    // The name comparison is case-sensitive: "bayi4" does not match BAYI4.
    QTest::newRow("lower case") << "DEMO-BAYI4" << "bayi4" << "1234" << true << "" << 1 << false;
    // An inactive user's password still matches and is echoed, but AKTIF is 0 and no session
    // opens.
    QTest::newRow("inactive") << "DEMO-PASIF" << "PASIF" << "1234" << true << "1234" << 0 << false;
    // An unknown workstation reports Varmi false and nothing else.
    QTest::newRow("unregistered") << "YOK-PC" << "BAYI4" << "1234" << false << "" << 0 << false;
}

void TstGuvenlik::girisSonuclari()
{
    QFETCH(QString, istasyon);
    QFETCH(QString, ad);
    QFETCH(QString, sifre);
    QFETCH(bool, varmi);
    QFETCH(QString, donenSifre);
    QFETCH(int, aktif);
    QFETCH(bool, oturum);
    const Giris g = giris(srv_.port(), istasyon, ad, sifre);
    QVERIFY2(g.bilgi, g.y.govde.constData());
    QCOMPARE(g.bilgi->Varmi(), varmi);
    QCOMPARE(g.bilgi->SIFRE(), donenSifre);
    QCOMPARE(g.bilgi->AKTIF(), aktif);
    QCOMPARE(g.bilgi->Version(), 5);
    QCOMPARE(!g.y.oturum.isEmpty(), oturum);
    // The returned token must open a method that needs a session.
    if (oturum)
        QCOMPARE(cagir(srv_.port(), "SepetVer2", {qint32(g.bilgi->CARINO())}, bearer(g.y.oturum)).durum, 200);
}

void TstGuvenlik::oturumsuzCagriReddedilir()
{
    const Giris g = giris(srv_.port(), QStringLiteral("DEMO-BAYI3"), QStringLiteral("BAYI3"), QStringLiteral("1234"));
    QVERIFY(!g.y.oturum.isEmpty());
    // A forged token: the real one with its first character switched between 'A' and 'B', so it
    // keeps the same length but differs.
    const QByteArray sahte = QByteArray(g.y.oturum).replace(0, 1, g.y.oturum.startsWith('A') ? "B" : "A");
    // Five authorizations that must all fail: none, a forged bearer, an empty bearer, Basic
    // credentials, and the real token without the "Bearer " prefix.
    for (const QByteArray &yetki : {QByteArray(), bearer(sahte), bearer(""), basic(QStringLiteral("BAYI3"), QStringLiteral("1234")),
                                    QByteArray(g.y.oturum)}) {
        for (const char *m : {"SepetVer2", "KayanYaziGetir", "CariEkstreVer"}) {
            const kw::Metot &mt = *kw::metotBul(QString::fromLatin1(m));
            // Methods that take inputs get a single int 1, and the others get none. The call must
            // be refused before any input matters.
            const Yanit y = cagir(srv_.port(), m, mt.girdiSayisi() ? QVector<kw::Deger>{qint32(1)} : QVector<kw::Deger>{}, yetki);
            QCOMPARE(y.durum, 401);
            QVERIFY2(y.hata.contains(QStringLiteral("Oturum")), qPrintable(y.hata));
        }
    }
    // The refused calls did not end the real session.
    QCOMPARE(cagir(srv_.port(), "KayanYaziGetir", {}, bearer(g.y.oturum)).durum, 200);
}

// A guessing loop from one workstation gets nowhere: once a few guesses
// failed, even the right password is refused until the wait is over, and
// the wait doubles with every guess that is looked at.
void TstGuvenlik::tahminYavaslar()
{
    // Its own server, so the failure count built here cannot slow down logins in other slots.
    kt::SunucuSureci srv(20);
    QVERIFY2(srv.baslat(), qPrintable(srv.hata()));
    const QString ist = QStringLiteral("DEMO-TEMSILCI1"), ad = QStringLiteral("TEMSILCI1");
    // Five wrong guesses, 1000 to 1004, all refused.
    for (int i = 0; i < 5; ++i)
        QCOMPARE(giris(srv.port(), ist, ad, QStringLiteral("%1").arg(1000 + i)).bilgi->SIFRE(), QString());
    // The fifth failure set a wait of 1 s; the sixth, after it, one of 2 s.
    QThread::msleep(1100);
    QCOMPARE(giris(srv.port(), ist, ad, QStringLiteral("1005")).bilgi->SIFRE(), QString());
    QElapsedTimer t;
    t.start();
    int dogruBulundu = 0, deneme = 0;
    // For 1.2 s it alternates the right password (even i, for example i = 0 gives "1234") with
    // wrong ones (i = 1 gives "1007"). None may be accepted during the 2 s wait.
    for (int i = 0; t.elapsed() < 1200; ++i, ++deneme) {
        const QString tahmin = i % 2 ? QString::number(1006 + i) : QStringLiteral("1234");
        const Giris g = giris(srv.port(), ist, ad, tahmin);
        dogruBulundu += !g.bilgi->SIFRE().isEmpty() || !g.y.oturum.isEmpty();
    }
    // At least two attempts ensure the right password was tried at least once inside the wait.
    QVERIFY(deneme >= 2);
    QCOMPARE(dogruBulundu, 0);
    // Another workstation of the same address is not held up yet.
    QVERIFY(!giris(srv.port(), QStringLiteral("DEMO-BAYI3"), QStringLiteral("BAYI3"), QStringLiteral("1234")).y.oturum.isEmpty());
    // After the wait the right password works again and clears the count.
    QThread::msleep(quint64(qMax<qint64>(0, 2100 - t.elapsed())));
    const Giris g = giris(srv.port(), ist, ad, QStringLiteral("1234"));
    QCOMPARE(g.bilgi->SIFRE(), QStringLiteral("1234"));
    QVERIFY(!g.y.oturum.isEmpty());
    // Once the right password has worked, a single wrong guess no longer blocks the next right
    // one.
    QCOMPARE(giris(srv.port(), ist, ad, QStringLiteral("0")).bilgi->SIFRE(), QString());
    QCOMPARE(giris(srv.port(), ist, ad, QStringLiteral("1234")).bilgi->SIFRE(), QStringLiteral("1234"));
}

void TstGuvenlik::oturumBiter()
{
    // A server over the same store with an idle limit of 2 for sessions.
    kt::SunucuSureci srv(srv_, {QStringLiteral("--session-idle"), QStringLiteral("2")});
    QVERIFY2(srv.baslat(), qPrintable(srv.hata()));
    const Giris g = giris(srv.port(), QStringLiteral("DEMO-BAYI3"), QStringLiteral("BAYI3"), QStringLiteral("1234"));
    QCOMPARE(cagir(srv.port(), "KayanYaziGetir", {}, bearer(g.y.oturum)).durum, 200);
    // Sleeps longer than the idle limit, with no call in between.
    QThread::sleep(3);
    const Yanit y = cagir(srv.port(), "KayanYaziGetir", {}, bearer(g.y.oturum));
    QCOMPARE(y.durum, 401);
    QVERIFY(y.hata.contains(QStringLiteral("süresi doldu")));
}

void TstGuvenlik::yoneticiOturumKapatir()
{
    const Giris a = giris(srv_.port(), QStringLiteral("DEMO-TEMSILCI2"), QStringLiteral("TEMSILCI2"), QStringLiteral("1234"));
    const Giris b = giris(srv_.port(), QStringLiteral("DEMO-BAYI3"), QStringLiteral("BAYI3"), QStringLiteral("1234"));
    QByteArray cikti;
    // The admin command ends TEMSILCI2's sessions only. BAYI3's session must keep working.
    QCOMPARE(srv_.yonetim({QStringLiteral("oturum-kapat"), QStringLiteral("TEMSILCI2")}, &cikti), 0);
    QCOMPARE(cagir(srv_.port(), "KayanYaziGetir", {}, bearer(a.y.oturum)).durum, 401);
    QCOMPARE(cagir(srv_.port(), "KayanYaziGetir", {}, bearer(b.y.oturum)).durum, 200);
    // An unknown user makes the command exit with 1.
    QCOMPARE(srv_.yonetim({QStringLiteral("oturum-kapat"), QStringLiteral("KIMSE")}, &cikti), 1);

    // A new password: the old one and the sessions opened with it end.
    QCOMPARE(srv_.yonetim({QStringLiteral("sifre"), QStringLiteral("BAYI3"), QStringLiteral("YENİ-5678")}, &cikti), 0);
    QCOMPARE(cagir(srv_.port(), "KayanYaziGetir", {}, bearer(b.y.oturum)).durum, 401);
    QCOMPARE(giris(srv_.port(), QStringLiteral("DEMO-BAYI3"), QStringLiteral("BAYI3"), QStringLiteral("1234")).bilgi->SIFRE(), QString());
    const Giris c = giris(srv_.port(), QStringLiteral("DEMO-BAYI3"), QStringLiteral("BAYI3"), QStringLiteral("YENİ-5678"));
    QCOMPARE(c.bilgi->SIFRE(), QStringLiteral("YENİ-5678"));
    QCOMPARE(cagir(srv_.port(), "KayanYaziGetir", {}, bearer(c.y.oturum)).durum, 200);
    // Restores BAYI3's password to 1234 for the slots that run later on srv_. The command's output
    // must not echo the password.
    QCOMPARE(srv_.yonetim({QStringLiteral("sifre"), QStringLiteral("BAYI3"), QStringLiteral("1234")}, &cikti), 0);
    QVERIFY(!cikti.contains("1234"));
}

// A store of the server before sessions (schema step 4, passwords in plain
// text, a basket line) started by this server: the session table is added,
// the passwords are hashed, the line stays, and the login opens a session.
void TstGuvenlik::oncekiDepoIlerler()
{
    if (kt::TestDeposu::postgresql())
        QSKIP("the step numbers and PRAGMA user_version are SQLite's");
    kt::SunucuSureci srv(20);
    QVERIFY2(srv.baslat(), qPrintable(srv.hata()));
    // The server is stopped so its store can be turned back into the older layout before the
    // restart.
    srv.durdur();
    int satir = 0;
    {
        kt::DepoBaglantisi b(srv.dbYolu());
        QSqlQuery q(b.db());
        // Makes the store look older: no session table, plain passwords, one basket line, and
        // schema step 4.
        QVERIFY(q.exec(QStringLiteral("DROP TABLE oturum")));
        QVERIFY(q.exec(QStringLiteral("UPDATE kullanici SET sifre = '1234'")));
        QVERIFY(q.exec(QStringLiteral("INSERT INTO sepet(cari_id, stok_id, miktar, birimfiyat, verilis) "
                                      "SELECT cari_id, 1, 2, 10, '2026-12-01' FROM kullanici WHERE adi = 'BAYI3'")));
        // The basket row's id is kept to check that this exact row survives the upgrade.
        satir = q.lastInsertId().toInt();
        QVERIFY(q.exec(QStringLiteral("PRAGMA user_version = 4")));
    }
    QVERIFY2(srv.baslat(), qPrintable(srv.hata()));
    {
        kt::DepoBaglantisi b(srv.dbYolu());
        QSqlQuery q(b.db());
        QVERIFY(q.exec(QStringLiteral("PRAGMA user_version")) && q.next());
        // The restart must have advanced the schema to step 5.
        QCOMPARE(q.value(0).toInt(), 5);
        QVERIFY(q.exec(QStringLiteral("SELECT count(*) FROM kullanici WHERE sifre NOT LIKE '$argon2id$%'")) && q.next());
        QCOMPARE(q.value(0).toInt(), 0);
        QVERIFY(q.exec(QStringLiteral("SELECT count(*) FROM sepet WHERE id = %1").arg(satir)) && q.next());
        QCOMPARE(q.value(0).toInt(), 1);
    }
    const Giris g = giris(srv.port(), QStringLiteral("DEMO-BAYI3"), QStringLiteral("BAYI3"), QStringLiteral("1234"));
    QVERIFY(g.bilgi);
    QCOMPARE(g.bilgi->SIFRE(), QStringLiteral("1234"));
    QCOMPARE(cagir(srv.port(), "KayanYaziGetir", {}, bearer(g.y.oturum)).durum, 200);
}

QTEST_GUILESS_MAIN(TstGuvenlik)
#include "tst_guvenlik.moc"
