// Reliability of the server under load and abuse: online backups while
// dealers write, and bounded resources (time-outs, body limit, idle
// connections), against a real server process.
#include "hamcagri.h"
#include "sunucusureci.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QUuid>
#include <QtTest>
#include <atomic>
#include <thread>

namespace {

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
    void yedekYazarkenAlinir();
};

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

QTEST_GUILESS_MAIN(TstDayaniklilik)
#include "tst_dayaniklilik.moc"
