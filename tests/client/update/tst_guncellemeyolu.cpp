// The whole update path with the built installer: a server publishes
// version 6 and KorvelSetup.exe; the client downloads it, starts it with
// "/silent" and ends; the client is installed afterwards. Also the
// installer alone: without "/silent" it only tells what it would do, it
// replaces an earlier installation, and it names missing Debian packages
// instead of installing a client that cannot start. Everything goes into
// a temporary HOME and XDG folders.
#include "sunucusureci.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <sys/stat.h>

namespace {

// A home of its own for every installation.
struct Ev {
    QTemporaryDir kok;
    QString veri() const { return kok.filePath(QStringLiteral("veri")); }
    QString program() const { return veri() + QStringLiteral("/korvel"); }
    QProcessEnvironment ortam() const
    {
        QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
        e.insert(QStringLiteral("HOME"), kok.path());
        e.insert(QStringLiteral("XDG_DATA_HOME"), veri());
        e.insert(QStringLiteral("XDG_CONFIG_HOME"), kok.filePath(QStringLiteral("ayar")));
        // No desktop session: nothing to notify.
        e.remove(QStringLiteral("DISPLAY"));
        e.remove(QStringLiteral("WAYLAND_DISPLAY"));
        return e;
    }
};

struct Sonuc {
    int kod = -1;
    QString cikti, hata;
};

Sonuc calistir(const QString &program, const QStringList &args, const QProcessEnvironment &e,
               const QString &klasor = {})
{
    QProcess p;
    p.setProcessEnvironment(e);
    if (!klasor.isEmpty())
        p.setWorkingDirectory(klasor);
    p.setStandardInputFile(QProcess::nullDevice());
    p.start(program, args);
    Sonuc s;
    if (!p.waitForFinished(120000)) {
        p.kill();
        p.waitForFinished();
        s.hata = QStringLiteral("bitmedi");
        return s;
    }
    s.kod = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    s.cikti = QString::fromUtf8(p.readAllStandardOutput());
    s.hata = QString::fromUtf8(p.readAllStandardError());
    return s;
}

int izinler(const QString &yol)
{
    struct stat st {};
    return ::stat(QFile::encodeName(yol).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
}

const QString kKurulum = QStringLiteral(KORVEL_KURULUM);

// The installed client's tool answers like the built one.
QString kimlik(const QString &program)
{
    QProcess p;
    p.start(program, {});
    return p.waitForFinished(30000) ? QString::fromUtf8(p.readAllStandardOutput()).trimmed() : QString();
}

}  // namespace

class TstGuncellemeYolu : public QObject {
    Q_OBJECT

private slots:
    void tumYol()
    {
        kt::SunucuSureci srv(20);
        QVERIFY2(srv.baslat(), qPrintable(srv.hata()));
        QCOMPARE(srv.yonetim({QStringLiteral("kurulum-dosyasi"), kKurulum}), 0);
        QCOMPARE(srv.yonetim({QStringLiteral("surum"), QStringLiteral("6")}), 0);

        Ev ev;
        QProcessEnvironment e = ev.ortam();
        e.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        e.insert(QStringLiteral("KORVEL_MESAJ_CEVAP"), QStringLiteral("varsayilan"));
        e.insert(QStringLiteral("KORVEL_GIRIS"), QStringLiteral("BAYI3:1234"));
        e.insert(QStringLiteral("KORVEL_SERVER"), QStringLiteral("127.0.0.1:%1").arg(srv.port()));
        e.insert(QStringLiteral("KORVEL_WEB"), QStringLiteral("http://127.0.0.1:%1/").arg(srv.webPort()));
        const Sonuc s = calistir(QStringLiteral(KORVEL_ISTEMCI), {}, e);
        QCOMPARE(s.kod, 0);
        QVERIFY2(!s.hata.contains(QStringLiteral("MESAJ")), qPrintable(s.hata));

        // The downloaded installer, whole and for the user only.
        const QString indirilen = ev.veri() + QStringLiteral("/KorvelSetup.exe");
        QCOMPARE(QFileInfo(indirilen).size(), QFileInfo(kKurulum).size());
        QCOMPARE(izinler(indirilen), 0700);

        // The installer runs on after the client has ended.
        const QString menu = ev.veri() + QStringLiteral("/applications/korvel.desktop");
        QElapsedTimer t;
        t.start();
        while (!QFileInfo::exists(menu) && t.elapsed() < 60000)
            QTest::qWait(100);
        QVERIFY2(QFileInfo::exists(menu), "no desktop entry after 60 s");
        QTest::qWait(200);
        QVERIFY(QFileInfo(ev.program() + QStringLiteral("/korvel")).isExecutable());
        QCOMPARE(QFileInfo(ev.kok.filePath(QStringLiteral(".local/bin/korvel"))).canonicalFilePath(),
                 QFileInfo(ev.program() + QStringLiteral("/korvel")).canonicalFilePath());
        QFile giris(menu);
        QVERIFY(giris.open(QIODevice::ReadOnly));
        QVERIFY(QString::fromUtf8(giris.readAll()).contains(QStringLiteral("Exec=\"%1/korvel\"").arg(ev.program())));
        QCOMPARE(kimlik(ev.program() + QStringLiteral("/korvel-kimlik")), kimlik(QStringLiteral(KORVEL_KIMLIK)));
    }

    void sorarak()
    {
        // Without "/silent" and without a terminal: it tells, and leaves.
        Ev ev;
        const Sonuc s = calistir(kKurulum, {}, ev.ortam());
        QCOMPARE(s.kod, 0);
        QVERIFY2(s.cikti.contains(QStringLiteral("bu kullanıcı için kurulacak")), qPrintable(s.cikti));
        QVERIFY(s.cikti.contains(ev.program()));
        QVERIFY(s.cikti.contains(QStringLiteral("kurulum yapılmadı")));
        QVERIFY(!QFileInfo::exists(ev.program()));
    }

    void eskisininYerine()
    {
        Ev ev;
        QVERIFY(QDir().mkpath(ev.program()));
        QFile eski(ev.program() + QStringLiteral("/eski-surumden"));
        QVERIFY(eski.open(QIODevice::WriteOnly));
        eski.close();
        const Sonuc s = calistir(kKurulum, {QStringLiteral("/silent")}, ev.ortam());
        QCOMPARE(s.kod, 0);
        QVERIFY(!eski.exists());
        QVERIFY(QFileInfo(ev.program() + QStringLiteral("/korvel")).isExecutable());
        QCOMPARE(QDir(ev.veri()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 (QStringList{QStringLiteral("applications"), QStringLiteral("icons"), QStringLiteral("korvel"),
                              QStringLiteral("korvel-kurulum.log")}));
    }

    void eksikPaket()
    {
        // The installer's own script, with a package this system lacks.
        QTemporaryDir acik;
        const QString klasor = acik.filePath(QStringLiteral("x"));
        QCOMPARE(calistir(kKurulum, {QStringLiteral("--noexec"), QStringLiteral("--target"), klasor},
                          QProcessEnvironment::systemEnvironment())
                     .kod,
                 0);
        QFile paketler(klasor + QStringLiteral("/paketler.txt"));
        QVERIFY(paketler.open(QIODevice::Append));
        paketler.write("korvel-olmayan-paket\n");
        paketler.close();
        Ev ev;
        const Sonuc s = calistir(QStringLiteral("/bin/sh"), {QStringLiteral("./kur.sh"), QStringLiteral("/silent")},
                                 ev.ortam(), klasor);
        QCOMPARE(s.kod, 1);
        QVERIFY2(s.hata.contains(QStringLiteral("eksik Debian paketleri: korvel-olmayan-paket")), qPrintable(s.hata));
        QVERIFY(s.hata.contains(QStringLiteral("sudo apt-get install korvel-olmayan-paket")));
        QVERIFY(!QFileInfo::exists(ev.program()));
    }
};

QTEST_GUILESS_MAIN(TstGuncellemeYolu)
#include "tst_guncellemeyolu.moc"
