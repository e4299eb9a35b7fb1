// The server is killed (SIGKILL) at random moments while dealers add basket
// lines, select them and send orders; after every restart the store must be
// whole: each acknowledged line in its basket or in exactly one order, each
// order exactly the lines selected for it, no order empty.
#include "hamcagri.h"
#include "sunucusureci.h"
#include "testdeposu.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtTest>
#include <atomic>
#include <map>
#include <mutex>
#include <random>
#include <set>
#include <thread>

namespace {

constexpr int kEkleyenPerBayi = 3;

struct Gonderim {
    int cari = 0;
    std::set<int> satirlar;   // basket line numbers selected for the order
    bool onaylandi = false;    // the server answered true
};

struct Kayitlar {
    std::mutex m;
    // (dealer, quantity) → acknowledged; every add has a quantity of its own.
    std::map<std::pair<int, int>, bool> eklemeler;
    std::vector<Gonderim> gonderimler;
    int cevapsiz = 0;          // calls that got no answer
};

}  // namespace

class TstCokme : public QObject {
    Q_OBJECT

private slots:
    void oldurulenSunucuVeriKaybetmez();
};

void TstCokme::oldurulenSunucuVeriKaybetmez()
{
    kt::SunucuSureci srv(300);
    QVERIFY2(srv.baslat(), qPrintable(srv.hata()));
    std::atomic<int> port{srv.port()};
    std::vector<std::shared_ptr<TSonucBilgisi>> bayiler;
    // Each dealer calls with its own session; sessions live in the store, so
    // they outlast the kills.
    std::vector<QByteArray> anahtarlar;
    for (const char *ist : {"DEMO-BAYI3", "DEMO-BAYI4"}) {
        bayiler.push_back(kd::oturum(port, QString::fromLatin1(ist)));
        anahtarlar.push_back(kd::anahtar(port));
        kd::cagir(port, "SepetHepsiniSil", {kd::kopya(bayiler.back())});
    }
    const int kargoFirma = std::get<kw::Tablo>(kd::cagir(port, "KargolarVer", {qint32(1)}).last())
                               .hucre(0, QStringLiteral("SIRANO")).toInt();

    Kayitlar k;
    std::atomic<bool> dur{false};
    std::vector<std::thread> isler;
    // Calls run against whichever server is up; a call without an answer
    // waits a moment and the client goes on, as a dealer would.
    auto cevapsiz = [&] {
        {
            std::lock_guard<std::mutex> l(k.m);
            ++k.cevapsiz;
        }
        QThread::msleep(30);
    };
    for (size_t b = 0; b < bayiler.size(); ++b) {
        const auto bilgi = bayiler[b];
        const QByteArray anahtar = anahtarlar[b];
        const int cari = bilgi->CARINO();
        for (int e = 0; e < kEkleyenPerBayi; ++e)
            isler.emplace_back([&, bilgi, anahtar, cari, e] {
                for (int n = 1; !dur && n < 100000; ++n) {
                    const int miktar = e * 100000 + n;
                    try {
                        const bool ok = std::get<qint32>(kd::cagirOturumla(anahtar, port, "SepetEkle2",
                            {kd::kopya(bilgi), qint32(cari), qint32(1 + n % 250), QString(), QString(), double(miktar),
                             20.0, 10.0, 0.0, qint32(bilgi->Sirano()), qint32(0), 0.0, 0.0, 0.0}, 10).last()) == 1;
                        std::lock_guard<std::mutex> l(k.m);
                        k.eklemeler[{cari, miktar}] = ok;
                    } catch (const std::exception &) {
                        {
                            std::lock_guard<std::mutex> l(k.m);
                            k.eklemeler.try_emplace({cari, miktar}, false);
                        }
                        cevapsiz();
                    }
                }
            });
        // One sender per dealer: reloads the basket, keeps what is still
        // selected, selects a few more lines and sends them.
        isler.emplace_back([&, bilgi, anahtar, cari, b] {
            std::mt19937 r(unsigned(b) + 7);
            while (!dur) {
                try {
                    const kw::Tablo t = std::get<kw::Tablo>(kd::cagirOturumla(anahtar, port, "SepetVer2", {qint32(cari)}, 10).last());
                    Gonderim g;
                    g.cari = cari;
                    for (int i = 0; i < t.satirSayisi(); ++i) {
                        const int sirano = t.hucre(i, QStringLiteral("SIRANO")).toInt();
                        if (t.hucre(i, QStringLiteral("SEC")).toInt() == 1)
                            g.satirlar.insert(sirano);
                        else if (r() % 3 == 0 && g.satirlar.size() < 8) {
                            kd::cagirOturumla(anahtar, port, "SepetSecimGuncelle", {qint32(sirano), qint32(1)}, 10);
                            g.satirlar.insert(sirano);
                        }
                    }
                    if (g.satirlar.empty()) {
                        QThread::msleep(20);
                        continue;
                    }
                    size_t no;
                    {
                        std::lock_guard<std::mutex> l(k.m);
                        no = k.gonderimler.size();
                        k.gonderimler.push_back(g);
                    }
                    const bool ok = std::get<bool>(kd::cagirOturumla(anahtar, port, "SiparisKaydet",
                        {kd::kopya(bilgi), qint32(cari), qint32(1), qint32(1), QStringLiteral("çökme testi"),
                         qint32(bilgi->Sirano()), qint32(kargoFirma)}, 10).last());
                    std::lock_guard<std::mutex> l(k.m);
                    k.gonderimler[no].onaylandi = ok;
                } catch (const std::exception &) {
                    cevapsiz();
                }
            }
        });
    }

    // Kills at random moments for about 25 s.
    std::mt19937 r(20261212);
    int olum = 0;
    QElapsedTimer sure;
    sure.start();
    while (sure.elapsed() < 25000) {
        QThread::msleep(200 + r() % 1000);
        srv.oldur();
        ++olum;
        if (!srv.baslat())
            break;
        port = srv.port();
    }
    QThread::msleep(500);
    dur = true;
    for (auto &t : isler)
        t.join();
    QVERIFY2(srv.calisiyor(), qPrintable(srv.hata()));
    srv.oldur();

    // The store after the last kill, read directly.
    kt::DepoBaglantisi baglanti(srv.dbYolu());
    QSqlDatabase &db = baglanti.db();
    auto tek = [&](const QString &sql) {
        QSqlQuery q(db);
        return q.exec(sql) && q.next() ? q.value(0) : QVariant();
    };
    // PostgreSQL checks its pages and references itself; SQLite is asked.
    if (!kt::TestDeposu::postgresql()) {
        QCOMPARE(tek(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
        QVERIFY(!tek(QStringLiteral("PRAGMA foreign_key_check")).isValid());
    }

    // Where each line is: (dealer, quantity) → places; line number → order.
    std::map<std::pair<int, int>, int> yer;
    std::map<int, int> satirSiparisi;
    std::map<int, std::set<int>> siparisSatirlari;
    std::set<int> sepette;
    {
        QSqlQuery q(db);
        QVERIFY(q.exec(QStringLiteral("SELECT cari_id, CAST(miktar AS INTEGER), id FROM sepet")));
        while (q.next()) {
            ++yer[{q.value(0).toInt(), q.value(1).toInt()}];
            sepette.insert(q.value(2).toInt());
        }
        // The orders of this run (the demo's history has numbers of its own).
        QVERIFY(q.exec(QStringLiteral("SELECT s.cari_id, CAST(ss.miktar AS INTEGER), ss.sepet_sirano, s.id "
                                      "FROM siparis_satir ss JOIN siparis s ON s.id = ss.siparis_id "
                                      "WHERE s.aciklama = 'çökme testi'")));
        while (q.next()) {
            ++yer[{q.value(0).toInt(), q.value(1).toInt()}];
            const int satir = q.value(2).toInt(), siparis = q.value(3).toInt();
            QVERIFY2(!satirSiparisi.count(satir), "a basket line in two orders");
            QVERIFY2(!sepette.count(satir), "a line both in its basket and in an order");
            satirSiparisi[satir] = siparis;
            siparisSatirlari[siparis].insert(satir);
        }
    }
    int kayip = 0, cift = 0, bolunmus = 0, onayliEkleme = 0, onayliGonderim = 0;
    for (const auto &[anahtar, onay] : k.eklemeler) {
        const int n = yer.count(anahtar) ? yer[anahtar] : 0;
        if (onay) {
            ++onayliEkleme;
            kayip += n == 0;
        }
        cift += n > 1;
    }
    for (const Gonderim &g : k.gonderimler) {
        // The lines of one send are all in one order or all still waiting.
        std::set<int> siparisler;
        int bekleyen = 0;
        for (int s : g.satirlar) {
            if (satirSiparisi.count(s))
                siparisler.insert(satirSiparisi[s]);
            else
                ++bekleyen;
        }
        if (siparisler.size() > 1 || (!siparisler.empty() && bekleyen > 0))
            ++bolunmus;
        if (g.onaylandi) {
            ++onayliGonderim;
            // Acknowledged: an order of exactly these lines.
            if (siparisler.size() != 1 || siparisSatirlari[*siparisler.begin()] != g.satirlar)
                ++bolunmus;
        }
    }
    const int bos = tek(QStringLiteral("SELECT COUNT(*) FROM siparis s WHERE NOT EXISTS "
                                       "(SELECT 1 FROM siparis_satir ss WHERE ss.siparis_id = s.id)")).toInt();
    qInfo("kills %d, calls without answer %d, lines added %d (acknowledged), orders %d (%d acknowledged sends); "
          "lost %d, doubled %d, split %d, empty orders %d",
          olum, k.cevapsiz, onayliEkleme, int(siparisSatirlari.size()), onayliGonderim, kayip, cift, bolunmus, bos);
    QVERIFY(olum >= 10);
    QVERIFY(onayliGonderim > 0);
    QCOMPARE(kayip, 0);
    QCOMPARE(cift, 0);
    QCOMPARE(bolunmus, 0);
    QCOMPARE(bos, 0);
}

QTEST_GUILESS_MAIN(TstCokme)
#include "tst_cokme.moc"
