// Several servers on one store: basket lines and orders written through two
// server processes at once, and a server killed in the middle of a write.
#include "katalogverisi.h"

#include <QtTest>
#include <atomic>
#include <thread>

using namespace kv;

class TstOlcek : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void ikiSunucuAyniSepetler();
    void yazarkenOldurulenSunucu();
    void veritabaniYenidenBaslar();

private:
    int sayi(const QString &sql);
    kt::SunucuSureci a_{0};
    std::unique_ptr<kt::SunucuSureci> b_;
};

void TstOlcek::initTestCase()
{
    QVERIFY2(a_.baslat(), qPrintable(a_.hata()));
    yaz(a_.dbYolu());
    b_ = std::make_unique<kt::SunucuSureci>(a_, QStringList{});
    QVERIFY2(b_->baslat(), qPrintable(b_->hata()));
}

void TstOlcek::init()
{
    kt::DepoBaglantisi b(a_.dbYolu());
    calistir(b.db(), QStringLiteral("DELETE FROM sepet"));
}

int TstOlcek::sayi(const QString &sql)
{
    kt::DepoBaglantisi b(a_.dbYolu());
    QSqlQuery q(b.db());
    return q.exec(sql) && q.next() ? q.value(0).toInt() : -1;
}

// Eight clients add lines through both servers at once, then four submit
// the same baskets at the same moment, two through each server: every line
// gets its own number, and each basket becomes exactly one order holding
// every one of its lines.
void TstOlcek::ikiSunucuAyniSepetler()
{
    const kt::SunucuSureci *sunucular[2] = {&a_, b_.get()};
    constexpr int kTur = 4, kIstemci = 8, kSatir = 6;
    for (int tur = 0; tur < kTur; ++tur) {
        const int siparisOnce = sayi(QStringLiteral("SELECT COUNT(*) FROM siparis"));
        const int satirOnce = sayi(QStringLiteral("SELECT COUNT(*) FROM siparis_satir"));
        std::vector<std::thread> is;
        std::vector<QString> hatalar(kIstemci);
        std::vector<QList<int>> siranolar(kIstemci);
        for (int i = 0; i < kIstemci; ++i)
            is.emplace_back([&, i] {
                try {
                    auto bag = baglanti(*sunucular[i % 2]);
                    TServerMethods1Client p(bag.get());
                    for (int k = 0; k < kSatir; ++k)
                        siranolar[i] << p.SepetEkle2(kv::oturum(*sunucular[i % 2], QStringLiteral("WS-BAYI3")), kAbc,
                                                     k % 2 ? 1 : 3, QString(), QString(), 1 + k, 20, 50, 0, kBayi3, 0,
                                                     0, 0, 0);
                } catch (const std::exception &e) {
                    hatalar[i] = QString::fromUtf8(e.what());
                }
            });
        for (std::thread &t : is)
            t.join();
        is.clear();
        for (const QString &h : hatalar)
            QVERIFY2(h.isEmpty(), qPrintable(h));
        QCOMPARE(sayi(QStringLiteral("SELECT COUNT(*) FROM sepet WHERE cari_id = 1")), kIstemci * kSatir);
        QCOMPARE(sayi(QStringLiteral("SELECT COUNT(DISTINCT id) FROM sepet WHERE cari_id = 1")), kIstemci * kSatir);
        {
            kt::DepoBaglantisi b(a_.dbYolu());
            calistir(b.db(), QStringLiteral("UPDATE sepet SET sec = 1"));
        }

        std::atomic<int> hazir{0};
        std::atomic<bool> basla{false};
        std::atomic<int> kabul{0};
        for (int i = 0; i < 4; ++i)
            is.emplace_back([&, i] {
                try {
                    auto bag = baglanti(*sunucular[i % 2]);
                    TServerMethods1Client p(bag.get());
                    auto bilgi = kv::oturum(*sunucular[i % 2], QStringLiteral("WS-BAYI3"));
                    ++hazir;
                    while (!basla)
                        std::this_thread::yield();
                    if (p.SiparisKaydet(std::move(bilgi), kAbc, 1, 1, QString(), kBayi3, 1))
                        ++kabul;
                } catch (const std::exception &e) {
                    hatalar[i] = QString::fromUtf8(e.what());
                    ++hazir;
                }
            });
        while (hazir < 4)
            std::this_thread::yield();
        basla = true;
        for (std::thread &t : is)
            t.join();
        for (const QString &h : hatalar)
            QVERIFY2(h.isEmpty(), qPrintable(h));
        QCOMPARE(kabul.load(), 1);
        QCOMPARE(sayi(QStringLiteral("SELECT COUNT(*) FROM siparis")), siparisOnce + 1);
        QCOMPARE(sayi(QStringLiteral("SELECT COUNT(*) FROM siparis_satir")), satirOnce + kIstemci * kSatir);
        QCOMPARE(sayi(QStringLiteral("SELECT COUNT(*) FROM sepet")), 0);
    }
}

// A server killed while it turns a large basket into an order: afterwards
// the order is there with all of its lines and the basket is empty, or
// there is no order and the basket is whole. Kills come at several moments
// so that some land inside the write.
void TstOlcek::yazarkenOldurulenSunucu()
{
    constexpr int kSatir = 20000;
    int yazilan = 0, yazilmayan = 0;
    for (int gecikme : {0, 10, 30, 60, 120, 250}) {
        {
            kt::DepoBaglantisi b(a_.dbYolu());
            calistir(b.db(), QStringLiteral("DELETE FROM sepet"));
            calistir(b.db(), QStringLiteral(
                "INSERT INTO sepet(cari_id, stok_id, miktar, birimfiyat, verilis, sec) "
                "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                "SELECT 1, CASE WHEN i % 2 = 0 THEN 1 ELSE 3 END, 1, 10, '2026-12-01', 1 FROM n").arg(kSatir));
        }
        const int siparisOnce = sayi(QStringLiteral("SELECT COUNT(*) FROM siparis"));
        const int satirOnce = sayi(QStringLiteral("SELECT COUNT(*) FROM siparis_satir"));
        auto bilgi = kv::oturum(*b_, QStringLiteral("WS-BAYI3"));
        QVERIFY(bilgi);
        std::thread istemci([&] {
            try {
                auto bag = baglanti(*b_);
                TServerMethods1Client p(bag.get());
                p.SiparisKaydet(std::move(bilgi), kAbc, 1, 1, QString(), kBayi3, 1);
            } catch (const std::exception &) {
                // The server went away: that is the point.
            }
        });
        std::this_thread::sleep_for(std::chrono::milliseconds(gecikme));
        b_->oldur();
        istemci.join();

        const int siparis = sayi(QStringLiteral("SELECT COUNT(*) FROM siparis")) - siparisOnce;
        const int satir = sayi(QStringLiteral("SELECT COUNT(*) FROM siparis_satir")) - satirOnce;
        const int sepet = sayi(QStringLiteral("SELECT COUNT(*) FROM sepet"));
        QVERIFY2((siparis == 1 && satir == kSatir && sepet == 0) || (siparis == 0 && satir == 0 && sepet == kSatir),
                 qPrintable(QStringLiteral("after %1 ms: %2 orders, %3 order lines, %4 basket lines")
                                .arg(gecikme).arg(siparis).arg(satir).arg(sepet)));
        (siparis ? yazilan : yazilmayan)++;
        // The other server goes on, and the killed one starts again on the same store.
        QVERIFY(kv::oturum(a_, QStringLiteral("WS-BAYI3")));
        QVERIFY2(b_->baslat(), qPrintable(b_->hata()));
    }
    qInfo("orders written before the kill: %d, not written: %d", yazilan, yazilmayan);
}

namespace {

// A PostgreSQL cluster of the test's own (scripts/pgcluster.sh), so that it
// can be restarted without disturbing the tests running beside it.
class Kume {
public:
    Kume()
    {
        QFile::setPermissions(dir_.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                               | QFileDevice::ReadOther | QFileDevice::ExeOther | QFileDevice::ReadGroup
                                               | QFileDevice::ExeGroup);
        uri_ = QString::fromUtf8(betik(QStringLiteral("start"))).trimmed();
    }
    ~Kume() { betik(QStringLiteral("stop")); }
    const QString &uri() const { return uri_; }
    bool yenidenBaslat() { return betik(QStringLiteral("restart"), true) == "0"; }

private:
    QByteArray betik(const QString &komut, bool kod = false)
    {
        QProcess p;
        p.start(qEnvironmentVariable("KORVEL_SOURCE_DIR") + QStringLiteral("/scripts/pgcluster.sh"),
                {komut, dir_.path() + QStringLiteral("/c")});
        p.waitForFinished(120000);
        return kod ? QByteArray::number(p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1) : p.readAllStandardOutput();
    }
    QTemporaryDir dir_;
    QString uri_;
};

}  // namespace

// The database server restarts under a running server, cutting every
// connection its workers hold. The calls after it are answered, reads and
// writes, by every worker: none stays broken.
void TstOlcek::veritabaniYenidenBaslar()
{
    if (!kt::TestDeposu::postgresql())
        QSKIP("restarting the database is a PostgreSQL matter");
    Kume kume;
    QVERIFY2(kume.uri().startsWith(QLatin1String("postgresql://")), "the cluster did not start");
    const QByteArray onceki = qgetenv("KORVEL_TEST_PG");
    qputenv("KORVEL_TEST_PG", kume.uri().toUtf8());
    kt::SunucuSureci s(0);
    qputenv("KORVEL_TEST_PG", onceki);
    QVERIFY2(s.baslat(), qPrintable(s.hata()));
    yaz(s.dbYolu());

    // Eight clients at once, so that many workers hold a connection.
    auto turla = [&] {
        std::vector<std::thread> is;
        std::vector<QString> hatalar(8);
        for (int i = 0; i < 8; ++i)
            is.emplace_back([&, i] {
                try {
                    auto bag = baglanti(s);
                    TServerMethods1Client p(bag.get());
                    for (int k = 0; k < 5; ++k) {
                        auto bilgi = kv::oturum(s, QStringLiteral("WS-BAYI3"));
                        if (p.StokAraGetirTarvel(QStringLiteral("fren"), kv::oturum(s, QStringLiteral("WS-BAYI3"))).satirSayisi() == 0)
                            throw std::runtime_error("the search found nothing");
                        p.SepetEkle2(std::move(bilgi), kAbc, 1, QString(), QString(), 1, 20, 50, 0, kBayi3, 0, 0, 0, 0);
                    }
                } catch (const std::exception &e) {
                    hatalar[i] = QString::fromUtf8(e.what());
                }
            });
        for (std::thread &t : is)
            t.join();
        QStringList l;
        for (const QString &h : hatalar)
            if (!h.isEmpty())
                l << h;
        return l.join(u'\n');
    };
    QString h = turla();
    QVERIFY2(h.isEmpty(), qPrintable(h));
    QVERIFY(kume.yenidenBaslat());
    h = turla();
    QVERIFY2(h.isEmpty(), qPrintable(QStringLiteral("after the restart: ") + h));
    kt::DepoBaglantisi b(s.dbYolu());
    QSqlQuery q(b.db());
    QVERIFY(q.exec(QStringLiteral("SELECT COUNT(*) FROM sepet")) && q.next());
    QCOMPARE(q.value(0).toInt(), 2 * 8 * 5);
}

QTEST_MAIN(TstOlcek)
#include "tst_olcek.moc"
