// Reliability of the server under load and abuse: online backups while
// dealers write, and bounded resources (time-outs, body limit, idle
// connections), against a real server process.
#include "hamcagri.h"
#include "kesenaraci.h"
#include "sunucusureci.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QUuid>
#include <QtTest>
#include <atomic>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace {

// A raw loopback connection, for clients that misbehave on purpose.
class Soket {
public:
    explicit Soket(int port, int alimTamponu = 0) : fd_(kt::yerelBaglan(port, alimTamponu)) {}
    ~Soket()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Soket(const Soket &) = delete;
    Soket &operator=(const Soket &) = delete;

    bool acik() const { return fd_ >= 0; }
    bool gonder(const QByteArray &b) const
    {
        return ::send(fd_, b.constData(), size_t(b.size()), MSG_NOSIGNAL) == b.size();
    }
    // What arrives within `ms`; `bitti` tells whether the server closed.
    QByteArray al(int ms, bool *bitti = nullptr, qint64 enCok = 1 << 20) const
    {
        QByteArray b;
        QElapsedTimer t;
        t.start();
        if (bitti)
            *bitti = false;
        char tampon[65536];
        while (b.size() < enCok && t.elapsed() < ms) {
            pollfd p{fd_, POLLIN, 0};
            if (::poll(&p, 1, int(qMax<qint64>(1, ms - t.elapsed()))) <= 0)
                break;
            const ssize_t r = ::recv(fd_, tampon, sizeof tampon, 0);
            if (r <= 0) {
                if (bitti)
                    *bitti = true;
                break;
            }
            b.append(tampon, int(r));
        }
        return b;
    }
    // One whole answer (headers and Content-Length body) within `ms`.
    QByteArray cevap(int ms) const
    {
        QByteArray b;
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < ms) {
            bool bitti = false;
            b += al(int(ms - t.elapsed()), &bitti, 1);
            const int son = b.indexOf("\r\n\r\n");
            if (son >= 0) {
                const int i = b.toLower().indexOf("content-length:");
                const int uzunluk = i < 0 ? 0 : b.mid(i + 15, b.indexOf("\r\n", i) - i - 15).trimmed().toInt();
                if (b.size() >= son + 4 + uzunluk)
                    break;
            }
            if (bitti)
                break;
        }
        return b;
    }

private:
    int fd_ = -1;
};

QByteArray istek(const char *metot, const QByteArray &govde, const QByteArray &anahtar)
{
    return QByteArray("POST ") + kw::kYolOneki + metot + " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n" +
           "Authorization: Bearer " + anahtar + "\r\nContent-Length: " + QByteArray::number(govde.size()) + "\r\n\r\n" + govde;
}

// KargoVer as BAYI3 calls it on the server at `port`.
QByteArray kargoVer(int port)
{
    return istek("KargoVer", R"({"_parameters":[]})", kt::oturumAnahtari(port, QStringLiteral("DEMO-BAYI3")));
}

// The misbehaving clients write plain HTTP on raw sockets.
#define DUZ_HTTP_GEREKIR()                                                                                              \
    if (kt::tlsTesti())                                                                                                 \
        QSKIP("raw plain-HTTP sockets; the HTTPS run covers the calls, not the abuse");

// The first column of the first row of `sql` on the SQLite file `yol`.
QVariant tekDeger(const QString &yol, const QString &sql)
{
    const QString ad = QUuid::createUuid().toString();
    QVariant v;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), ad);
        db.setDatabaseName(yol);
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=10000;QSQLITE_OPEN_READONLY"));
        if (db.open()) {
            QSqlQuery q(db);
            if (q.exec(sql) && q.next())
                v = q.value(0);
        }
    }
    QSqlDatabase::removeDatabase(ad);
    return v;
}

}  // namespace

class TstDayaniklilik : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void yedekYazarkenAlinir();
    void bosBaglantilarYeniBayiyiBekletmez();
    void buyukGovdeOkunmadanReddedilir();
    void takilanBaglantilarKapanir();
};

void TstDayaniklilik::initTestCase()
{
    // Two thousand connections need as many descriptors.
    rlimit r{};
    QVERIFY(::getrlimit(RLIMIT_NOFILE, &r) == 0);
    r.rlim_cur = r.rlim_max;
    QVERIFY(::setrlimit(RLIMIT_NOFILE, &r) == 0);
    QVERIFY2(r.rlim_cur >= 2200, "the open-files limit is below 2,200");
}

// Writers keep adding basket lines while the backup runs; the copy holds a
// consistent state between the lines acknowledged before and after it, and a
// server started on the copy answers from it.
void TstDayaniklilik::yedekYazarkenAlinir()
{
    kt::SunucuSureci srv(300);
    QVERIFY2(srv.baslat(), qPrintable(srv.hata()));
    const auto bilgi = kd::oturum(srv.port(), QStringLiteral("DEMO-BAYI3"));
    const QString sepetSayisi = QStringLiteral("SELECT COUNT(*) FROM sepet WHERE cari_id = %1").arg(bilgi->CARINO());

    std::atomic<bool> dur{false};
    std::atomic<int> onaylanan{0}, hata{0};
    std::vector<std::thread> yazarlar;
    for (int i = 0; i < 3; ++i)
        yazarlar.emplace_back([&, i] {
            while (!dur) {
                try {
                    if (kd::sepeteEkle(srv.port(), bilgi, 1 + (i * 7 + onaylanan) % 200, 1) == 1)
                        ++onaylanan;
                } catch (const std::exception &) {
                    ++hata;
                }
            }
        });
    while (onaylanan < 30)
        QThread::msleep(20);

    const QString yedek = srv.klasor() + QStringLiteral("/yedek.db");
    const int once = onaylanan;
    QByteArray cikti;
    const int rc = srv.yonetim({QStringLiteral("yedek"), yedek}, &cikti);
    const int sonra = onaylanan;
    QThread::msleep(200);   // writes go on after the backup
    dur = true;
    for (auto &t : yazarlar)
        t.join();
    QCOMPARE(hata.load(), 0);
    QVERIFY2(rc == 0, cikti.constData());
    QVERIFY2(cikti.contains("integrity_check ok, row counts match the store"), cikti.constData());
    QVERIFY(cikti.contains("table\tsepet\t"));
    QVERIFY(!QFile::exists(yedek + QStringLiteral("-wal")));
    QVERIFY(!QFile::exists(yedek + QStringLiteral(".yarim")));

    QCOMPARE(tekDeger(yedek, QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
    QCOMPARE(tekDeger(yedek, QStringLiteral("PRAGMA journal_mode")).toString(), QStringLiteral("delete"));
    const int kopyada = tekDeger(yedek, sepetSayisi).toInt();
    QVERIFY2(kopyada >= once && kopyada <= sonra, qPrintable(QStringLiteral("%1 ≤ %2 ≤ %3").arg(once).arg(kopyada).arg(sonra)));
    QVERIFY(tekDeger(srv.dbYolu(), sepetSayisi).toInt() > kopyada);

    // An existing file is never overwritten.
    const QByteArray icerik = [&] { QFile f(yedek); f.open(QIODevice::ReadOnly); return f.readAll(); }();
    QVERIFY(srv.yonetim({QStringLiteral("yedek"), yedek}, &cikti) != 0);
    QVERIFY2(cikti.contains("zaten var"), cikti.constData());
    QFile f(yedek);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), icerik);

    // Restored as the README says: the copy becomes the store file.
    kt::SunucuSureci geri(0);
    QVERIFY(QFile::copy(yedek, geri.dbYolu()));
    QVERIFY2(geri.baslat(), qPrintable(geri.hata()));
    kd::oturum(geri.port(), QStringLiteral("DEMO-BAYI3"));
    const auto sepet = std::get<kw::Tablo>(kd::cagir(geri.port(), "SepetVer2", {qint32(bilgi->CARINO())}).last());
    QCOMPARE(sepet.satirSayisi(), kopyada);
}

// Two thousand dealers keep their connections open after a call; a new
// dealer is still answered at once, and the idle ones are served again when
// they call.
void TstDayaniklilik::bosBaglantilarYeniBayiyiBekletmez()
{
    DUZ_HTTP_GEREKIR();
    kt::SunucuSureci srv(300);
    QVERIFY2(srv.baslat(), qPrintable(srv.hata()));
    const QByteArray kKargoVer = kargoVer(srv.port());
    std::vector<std::unique_ptr<Soket>> bos;
    for (int i = 0; i < 2000; ++i) {
        bos.push_back(std::make_unique<Soket>(srv.port()));
        QVERIFY(bos.back()->acik());
        QVERIFY(bos.back()->gonder(kKargoVer));
    }
    for (auto &s : bos)
        QVERIFY(s->cevap(20000).startsWith("HTTP/1.1 200"));

    const auto bilgi = kd::oturum(srv.port(), QStringLiteral("DEMO-BAYI3"));
    auto satirlar = [&] {
        return std::get<kw::Tablo>(kd::cagir(srv.port(), "SepetVer2", {qint32(bilgi->CARINO())}, 10).last()).satirSayisi();
    };
    const int once = satirlar();
    QCOMPARE(kd::sepeteEkle(srv.port(), bilgi, 7, 2), 1);
    QCOMPARE(satirlar(), once + 1);

    for (size_t i = 0; i < bos.size(); i += 40) {
        QVERIFY(bos[i]->gonder(kKargoVer));
        QVERIFY(bos[i]->cevap(10000).startsWith("HTTP/1.1 200"));
    }
}

// A body announced larger than the limit is answered with 413 while the
// client is still sending it, and the connection is closed.
void TstDayaniklilik::buyukGovdeOkunmadanReddedilir()
{
    DUZ_HTTP_GEREKIR();
    kt::SunucuSureci srv(20);
    QVERIFY2(srv.baslat(), qPrintable(srv.hata()));
    const QByteArray kKargoVer = kargoVer(srv.port());
    Soket s(srv.port());
    QVERIFY(s.gonder(QByteArray("POST ") + kw::kYolOneki + "SepetVer2 HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                     "Content-Length: 1000000000\r\n\r\n" + QByteArray(65536, ' ')));
    const QByteArray c = s.cevap(5000);
    QVERIFY2(c.startsWith("HTTP/1.1 413"), c.constData());
    QVERIFY2(c.contains("çok büyük"), c.constData());
    bool bitti = false;
    s.al(5000, &bitti);
    QVERIFY(bitti);

    // The same with "Expect: 100-continue": refused before any body is sent.
    Soket e(srv.port());
    QVERIFY(e.gonder(QByteArray("POST ") + kw::kYolOneki + "SepetVer2 HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                     "Expect: 100-continue\r\nContent-Length: 1000000000\r\n\r\n"));
    const QByteArray ce = e.cevap(5000);
    QVERIFY2(ce.startsWith("HTTP/1.1 413"), ce.constData());

    // A body within the limit is still read and answered.
    Soket k(srv.port());
    QVERIFY(k.gonder(kKargoVer));
    QVERIFY(k.cevap(5000).startsWith("HTTP/1.1 200"));
}

// With a time-out of one second and four workers: a request that stops
// half-way, one that trickles in a byte at a time and a download that is not
// read all end their connections, and a dealer is answered meanwhile.
void TstDayaniklilik::takilanBaglantilarKapanir()
{
    DUZ_HTTP_GEREKIR();
    kt::SunucuSureci srv(20, {QStringLiteral("--threads"), QStringLiteral("4"), QStringLiteral("--timeout"), QStringLiteral("1")});
    const QString kurulum = srv.klasor() + QStringLiteral("/KorvelSetup.exe");
    {
        QFile f(kurulum);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(32 << 20, 'K'));
    }
    QVERIFY(srv.yonetim({QStringLiteral("kurulum-dosyasi"), kurulum}) == 0);
    QVERIFY2(srv.baslat(), qPrintable(srv.hata()));
    const QByteArray kKargoVer = kargoVer(srv.port());
    srv.oturumAc(QStringLiteral("DEMO-BAYI3"));

    // More half-sent requests than workers.
    std::vector<std::unique_ptr<Soket>> yarim;
    for (int i = 0; i < 8; ++i) {
        yarim.push_back(std::make_unique<Soket>(srv.port()));
        QVERIFY(yarim.back()->gonder(QByteArray("POST ") + kw::kYolOneki + "KargoVer HTTP/1.1\r\nHost: x\r\n"));
    }
    // A trickle: a byte every 300 ms never stalls a read for a second, but
    // the request must arrive whole within six.
    Soket damla(srv.port());
    std::atomic<bool> damlaKapandi{false};
    std::jthread damlatici([&] {
        const QByteArray b = kKargoVer;
        for (int i = 0; i < b.size() && i < 60; ++i) {
            if (!damla.gonder(b.mid(i, 1))) {
                damlaKapandi = true;
                return;
            }
            QThread::msleep(300);
        }
    });
    // A dealer is answered while they hang.
    Soket bayi(srv.port());
    QVERIFY(bayi.gonder(kKargoVer));
    QVERIFY(bayi.cevap(10000).startsWith("HTTP/1.1 200"));
    for (auto &s : yarim) {
        bool bitti = false;
        s->al(5000, &bitti);
        QVERIFY(bitti);
    }
    damlatici.join();
    QVERIFY(damlaKapandi);

    // A download that is not read: after three seconds of no reading the
    // server has given it up, so less than the whole file ever arrives.
    Soket indir(srv.webPort(), 4096);
    QVERIFY(indir.gonder("GET /exe/KorvelSetup.exe HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n"));
    QThread::sleep(3);
    bool bitti = false;
    const QByteArray gelen = indir.al(20000, &bitti, 64 << 20);
    QVERIFY(bitti);
    QVERIFY2(gelen.startsWith("HTTP/1.1 200"), gelen.left(100).constData());
    QVERIFY2(gelen.size() < (32 << 20), qPrintable(QString::number(gelen.size())));
    QByteArray resim;
    QCOMPARE(srv.cagir(QStringLiteral("KargoVer"), R"({"_parameters":[]})", &resim), 200);
}

QTEST_GUILESS_MAIN(TstDayaniklilik)
#include "tst_dayaniklilik.moc"
