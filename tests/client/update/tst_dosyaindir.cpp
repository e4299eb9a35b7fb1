// The installer download: the progress line and bar, an answer without a
// length, the answers that must never be started (error status, truncated
// body, no server), the file written whole and executable for the user
// only, and a folder that cannot take the file.
#include "dosyaindiru.h"
#include "indirmekurallari.h"
#include "mesajgoster.h"
#include "sunucusureci.h"
#include "utils.h"

#include <QDir>
#include <QHostAddress>
#include <QLabel>
#include <QProgressBar>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QtTest>
#include <sys/stat.h>

namespace {

// An HTTP server whose answer the test scripts byte for byte: the head and
// the first part of the body at once, the rest when the test says so.
class ElleSunucu : public QObject {
public:
    // bas holds the head's lines, each ending in CRLF; ilkParca goes out with the head, and kalan
    // is sent only on devamEt.
    QByteArray bas, ilkParca, kalan;
    bool kapat = true;   // close the connection after the rest

    // The head's lines (without the blank line), the body's first part and the rest.
    explicit ElleSunucu(QByteArray b = {}, QByteArray ilk = {}, QByteArray son = {})
        : bas(std::move(b)), ilkParca(std::move(ilk)), kalan(std::move(son))
    {
        // The port is picked by the system; adres reads it back.
        s_.listen(QHostAddress::LocalHost);
        connect(&s_, &QTcpServer::newConnection, this, &ElleSunucu::yeni);
    }
    // The path matches the one the dialog builds from the web address, as yerlerVeNot checks.
    QUrl adres() const { return QUrl(QStringLiteral("http://127.0.0.1:%1/exe/KorvelSetup.exe").arg(s_.serverPort())); }
    // Does nothing until a client has connected. With kapat set, closing after the rest ends a
    // body that has no length, and cuts short a body that announced more bytes.
    void devamEt()
    {
        if (!soket_)
            return;
        soket_->write(kalan);
        if (kapat)
            soket_->disconnectFromHost();
    }

private:
    // Only the latest connection is kept. The request is gathered until its blank line, then
    // answered once. For example, a head of "HTTP/1.1 200 OK\r\nContent-Length: 3\r\n" plus "\r\n"
    // plus "abc" gives a complete three-byte answer.
    void yeni()
    {
        soket_ = s_.nextPendingConnection();
        connect(soket_, &QTcpSocket::readyRead, this, [this]() {
            istek_ += soket_->readAll();
            if (!istek_.contains("\r\n\r\n") || yanitlandi_)
                return;
            yanitlandi_ = true;
            soket_->write(bas + "\r\n" + ilkParca);
        });
    }
    QTcpServer s_;
    QTcpSocket *soket_ = nullptr;
    QByteArray istek_;
    bool yanitlandi_ = false;
};

// Fills the buffer with fixed bytes. The i/4096 term shifts the pattern in each 4096-byte block,
// so a block written in the wrong place changes the file. For example, i = 4097 gives (28679 + 1)
// & 0xff = 8.
QByteArray govde(qint64 n)
{
    QByteArray b(n, Qt::Uninitialized);
    for (qint64 i = 0; i < n; ++i)
        b[i] = char((i * 7 + i / 4096) & 0xff);
    return b;
}

// Returns all mode bits, including setuid, setgid and sticky, or -1 if stat fails; the tests
// expect 0700, read, write and execute for the owner only.
int izinler(const QString &yol)
{
    struct stat st {};
    return ::stat(QFile::encodeName(yol).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
}

// The dialog as the login opens it, with the start and the end recorded.
struct Indirme {
    QTemporaryDir klasor;
    std::unique_ptr<Tdosyaindir> d;
    QStringList baslatilan;
    int bitirme = 0;
    QList<kt::MesajBilgisi> mesajlar;

    // Each message is recorded and answered with its default button, and each program end is
    // counted. The starter is replaced, so the installer is recorded and reported as started but
    // never run.
    explicit Indirme(const QUrl &adres)
    {
        kt::MesajKancasiKur([this](const kt::MesajBilgisi &m) {
            mesajlar << m;
            return kt::dugmeSonucu(m.varsayilan);
        });
        ProgramBitirmeKancasiKur([this]() { ++bitirme; });
        d.reset(Tdosyaindir::Yeni(nullptr, 6));
        d->adres = adres;
        d->dosya = klasor.filePath(QStringLiteral("KorvelSetup.exe"));
        d->baslatici = [this](const QString &p, const QStringList &a) {
            baslatilan << p << a;
            return true;
        };
    }
    // Both hooks capture this, so they are cleared before the object goes away; later hooks would
    // otherwise call into a destroyed Indirme.
    ~Indirme()
    {
        kt::MesajKancasiKur({});
        ProgramBitirmeKancasiKur({});
    }
    // Showing the dialog starts the download, so the spy must exist first; returns false after 30
    // s without bitti.
    bool bekle()
    {
        QSignalSpy bitti(d.get(), &Tdosyaindir::bitti);
        d->show();
        return bitti.wait(30000);
    }
    // Hidden files are listed too, so a leftover partial file would make the list differ.
    QStringList klasordekiler() const { return QDir(klasor.path()).entryList(QDir::Files | QDir::Hidden); }
};

}  // namespace

class TstDosyaIndir : public QObject {
    Q_OBJECT

private slots:
    // Turkish is the default locale, so the dialog's own text uses decimal commas, as in "%50,00".
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey)); }

    void ilerlemeMetni_data()
    {
        QTest::addColumn<qint64>("okunan");
        QTest::addColumn<qint64>("toplam");
        QTest::addColumn<QLocale>("yerel");
        QTest::addColumn<QString>("beklenen");
        const QLocale tr(QLocale::Turkish, QLocale::Turkey), en(QLocale::English, QLocale::UnitedStates);
        // 1572864 of 3145728 bytes is 50 %, and with 1048576 bytes per Mb it is 1,50 of 3,00.
        QTest::newRow("half of 3 MB, Turkish") << qint64(1572864) << qint64(3145728) << tr
                                               << "Bilgi: %50,00  İndirilen: 1,50/3,00 Mb";
        QTest::newRow("half of 3 MB, English") << qint64(1572864) << qint64(3145728) << en
                                               << "Bilgi: %50.00  İndirilen: 1.50/3.00 Mb";
        // 4294967296 / 1048576 = 4096 Mb, shown without a group separator; one byte rounds to
        // 0,00.
        QTest::newRow("gigabytes are not grouped") << qint64(1) << qint64(4294967296) << tr
                                                  << "Bilgi: %0,00  İndirilen: 0,00/4096,00 Mb";
    }
    void ilerlemeMetni()
    {
        QFETCH(qint64, okunan);
        QFETCH(qint64, toplam);
        QFETCH(QLocale, yerel);
        QFETCH(QString, beklenen);
        QCOMPARE(guncelleme::IlerlemeMetni(okunan, toplam, yerel), beklenen);
    }

    // The variables are read when the dialog is made, so KORVEL_WEB can be removed right after
    // Yeni. The file goes into XDG_DATA_HOME, and the address is the web address plus
    // exe/KorvelSetup.exe.
    void yerlerVeNot()
    {
        QTemporaryDir veri;
        qputenv("XDG_DATA_HOME", veri.path().toUtf8());
        qputenv("KORVEL_WEB", "http://b2b.ornek.com.tr:8080/");
        std::unique_ptr<Tdosyaindir> d(Tdosyaindir::Yeni(nullptr, 6));
        qunsetenv("KORVEL_WEB");
        QCOMPARE(d->windowTitle(), QStringLiteral("Dosya İndir"));
        QVERIFY(d->sLabel1->text().endsWith(QStringLiteral("\nVersion: 6-5")));
        QCOMPARE(d->dosya, veri.filePath(QStringLiteral("KorvelSetup.exe")));
        QCOMPARE(d->adres, QUrl(QStringLiteral("http://b2b.ornek.com.tr:8080/exe/KorvelSetup.exe")));
    }

    void yaridaIlerleme()
    {
        // Only the first half of the 3 MiB body is sent at first, so progress stays at exactly 50
        // % until devamEt.
        const QByteArray tam = govde(3145728);
        ElleSunucu s("HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\nContent-Length: 3145728\r\n",
                     tam.left(1572864), tam.mid(1572864));
        Indirme i(s.adres());
        {
            // An earlier installer at the final name must be removed once the download starts.
            QFile eski(i.d->dosya);
            QVERIFY(eski.open(QIODevice::WriteOnly));
            eski.write("eski kurulum");
        }
        QSignalSpy bitti(i.d.get(), &Tdosyaindir::bitti);
        i.d->show();
        QTRY_COMPARE_WITH_TIMEOUT(i.d->bilgi->text(), QStringLiteral("Bilgi: %50,00  İndirilen: 1,50/3,00 Mb"), 20000);
        // The bar is half full, whatever maximum it uses.
        QCOMPARE(i.d->ProgressBar1->value() * 2, i.d->ProgressBar1->maximum());
        // The earlier installer is gone, and nothing is at the final name yet.
        QVERIFY(!QFileInfo::exists(i.d->dosya));
        QVERIFY(i.baslatilan.isEmpty());
        // There is no way round the update while it downloads.
        i.d->reject();
        i.d->close();
        QTest::keyClick(i.d.get(), Qt::Key_Escape);
        QVERIFY(i.d->isVisible());

        s.devamEt();
        QVERIFY(bitti.wait(30000));
        // The starter gets the file and "/silent" and the program ends once, with no message; the
        // file is whole, owner-only, and alone in the folder.
        QCOMPARE(i.baslatilan, (QStringList{i.d->dosya, QStringLiteral("/silent")}));
        QCOMPARE(i.bitirme, 1);
        QVERIFY(i.d->ProgramBitti());
        QVERIFY(i.mesajlar.isEmpty());
        QFile f(i.d->dosya);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QVERIFY(f.readAll() == tam);
        QCOMPARE(izinler(i.d->dosya), 0700);
        QCOMPARE(i.klasordekiler(), QStringList{QStringLiteral("KorvelSetup.exe")});
    }

    // There is no Content-Length, so the total is unknown: no progress text, the bar stays at 0,
    // and the body ends when the server closes.
    void uzunlukYok()
    {
        const QByteArray tam = govde(400000);
        ElleSunucu s("HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\nConnection: close\r\n",
                     tam.left(200000), tam.mid(200000));
        Indirme i(s.adres());
        QSignalSpy bitti(i.d.get(), &Tdosyaindir::bitti);
        i.d->show();
        // The half-second wait lets the first part arrive before the text and bar are checked.
        QTest::qWait(500);
        QCOMPARE(i.d->bilgi->text(), QString());
        QCOMPARE(i.d->ProgressBar1->value(), 0);
        s.devamEt();
        QVERIFY(bitti.wait(30000));
        QCOMPARE(i.d->bilgi->text(), QString());
        QCOMPARE(i.baslatilan, (QStringList{i.d->dosya, QStringLiteral("/silent")}));
        QCOMPARE(QFileInfo(i.d->dosya).size(), tam.size());
    }

    void baslatilmaz_data()
    {
        QTest::addColumn<QByteArray>("bas");
        QTest::addColumn<QByteArray>("ilk");
        QTest::addColumn<QString>("hata");
        QTest::newRow("error status with a page") << QByteArray("HTTP/1.1 500 Internal Server Error\r\nContent-Length: 13\r\n")
                                                  << QByteArray("<h1>Hata</h1>") << "500 cevabı verdi";
        // Only 50000 of 100000 bytes come before the server closes, and the message gives both
        // counts.
        QTest::newRow("body shorter than announced")
            << QByteArray("HTTP/1.1 200 OK\r\nContent-Length: 100000\r\n") << govde(50000)
            << "eksik indirildi (50000 / 100000 bayt)";
        QTest::newRow("empty answer") << QByteArray("HTTP/1.1 200 OK\r\nContent-Length: 0\r\n") << QByteArray()
                                      << "boş bir kurulum dosyası";
        // An empty head marks this row; the test points the address at a port where nothing
        // listens.
        QTest::newRow("no server") << QByteArray() << QByteArray() << "Connection refused";
    }
    void baslatilmaz()
    {
        QFETCH(QByteArray, bas);
        QFETCH(QByteArray, ilk);
        QFETCH(QString, hata);
        ElleSunucu s(bas, ilk);
        QUrl adres = s.adres();
        // bos is destroyed at the end of the block, so its port refuses connections.
        if (bas.isEmpty()) {
            QTcpServer bos;
            bos.listen(QHostAddress::LocalHost);
            adres.setPort(bos.serverPort());
        }
        Indirme i(adres);
        i.d->show();
        // The truncated answer ends when the server closes.
        QTimer::singleShot(300, &s, [&s]() { s.devamEt(); });
        QSignalSpy bitti(i.d.get(), &Tdosyaindir::bitti);
        QVERIFY(bitti.wait(30000));
        QVERIFY(i.baslatilan.isEmpty());
        // Each failure must start nothing, end the program once, show one message of type Ozel and
        // leave the folder empty.
        QCOMPARE(i.bitirme, 1);
        QCOMPARE(i.mesajlar.size(), 1);
        QCOMPARE(i.mesajlar.first().tip, kt::MesajTipi::Ozel);
        QVERIFY2(i.mesajlar.first().metin.startsWith(QStringLiteral("Hata Oluştu !\r\nHata: ")),
                 qPrintable(i.mesajlar.first().metin));
        QVERIFY2(i.mesajlar.first().metin.contains(hata), qPrintable(i.mesajlar.first().metin));
        QCOMPARE(i.klasordekiler(), QStringList());
    }

    // Before the administrator publishes a file, the server answers 404; after kurulum-dosyasi,
    // the same bytes come back.
    void gercekSunucu()
    {
        // The installer the administrator publishes, and before that none.
        kt::SunucuSureci srv(0);
        QVERIFY2(srv.baslat(), qPrintable(srv.hata()));
        const QUrl adres(QStringLiteral("http://127.0.0.1:%1/exe/KorvelSetup.exe").arg(srv.webPort()));
        {
            // The scope ends this Indirme, clearing its hooks before the next one sets its own.
            Indirme i(adres);
            QVERIFY(i.bekle());
            QVERIFY(i.baslatilan.isEmpty());
            // value(0) gives an empty message when none came, so the check fails rather than
            // crashes.
            QVERIFY(i.mesajlar.value(0).metin.contains(QStringLiteral("404 cevabı verdi")));
        }
        QTemporaryDir k;
        const QByteArray tam = govde(700000);
        QFile f(k.filePath(QStringLiteral("kurulum.run")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(tam);
        f.close();
        QCOMPARE(srv.yonetim({QStringLiteral("kurulum-dosyasi"), f.fileName()}), 0);
        Indirme i(adres);
        QVERIFY(i.bekle());
        QCOMPARE(i.baslatilan.value(1), QStringLiteral("/silent"));
        QFile indirilen(i.d->dosya);
        QVERIFY(indirilen.open(QIODevice::ReadOnly));
        QVERIFY(indirilen.readAll() == tam);
    }

    void dosyaYazilamaz()
    {
        // A file where the folder should be: the dialog says so and stays
        // for the user to close; the program goes on to the login.
        ElleSunucu s("HTTP/1.1 200 OK\r\nContent-Length: 3\r\n", "abc");
        // A plain file named "dosya" stands where the folder should be, so dosya/KorvelSetup.exe
        // cannot be created.
        Indirme i(s.adres());
        QFile engel(i.klasor.filePath(QStringLiteral("dosya")));
        QVERIFY(engel.open(QIODevice::WriteOnly));
        engel.close();
        i.d->dosya = i.klasor.filePath(QStringLiteral("dosya/KorvelSetup.exe"));
        QVERIFY(i.bekle());
        QCOMPARE(i.mesajlar.size(), 1);
        QCOMPARE(i.mesajlar.first().tip, kt::MesajTipi::Hata);
        QVERIFY(i.mesajlar.first().metin.startsWith(QStringLiteral("Kurulum dosyası yazılamıyor")));
        QVERIFY(i.baslatilan.isEmpty());
        // Unlike a failed download, a write error does not end the program, and the dialog stays
        // open.
        QCOMPARE(i.bitirme, 0);
        QVERIFY(!i.d->ProgramBitti());
        QVERIFY(i.d->isVisible());
        // Shown again, it does not start over.
        i.d->hide();
        i.d->show();
        QTest::qWait(100);
        QCOMPARE(i.mesajlar.size(), 1);
    }
};

QTEST_MAIN(TstDosyaIndir)
#include "tst_dosyaindir.moc"
