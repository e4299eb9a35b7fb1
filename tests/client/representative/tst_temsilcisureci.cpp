// "Vazgeç" in the customer selection ends the real program with exit code 0,
// from the login and from the main window; a chosen dealer keeps it
// running. The program's environment hooks fill the login (KORVEL_GIRIS),
// step through the selection (KORVEL_CARI) and answer and log its messages.
#include "../app/demosunucu.h"
#include "utils.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

class TstTemsilciSureci : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void vazgec_data();
    void vazgec();

private:
    DemoSunucu sunucu_;
};

void TstTemsilciSureci::initTestCase()
{
    QString hata;
    QVERIFY2(sunucu_.baslat(&hata), qPrintable(hata));
    QProcess kimlik;
    kimlik.start(QStringLiteral(KORVEL_KIMLIK), {});
    QVERIFY(kimlik.waitForFinished(30000));
    const QString id = QString::fromUtf8(kimlik.readAllStandardOutput()).trimmed();
    QVERIFY(!id.isEmpty());
    QVERIFY(sunucu_.kaydet(QStringLiteral("TEMSILCI1"), id));
}

void TstTemsilciSureci::vazgec_data()
{
    QTest::addColumn<QString>("adimlar");
    QTest::addColumn<QString>("cikisMs");
    QTest::addColumn<bool>("pencere");
    QTest::newRow("girişte Vazgeç") << "-" << QString() << false;
    QTest::newRow("ana pencereden Vazgeç") << "+,-" << QString() << false;
    // A chosen dealer opens the main window, whose exit question shows.
    QTest::newRow("seçilen cari ile devam") << "+" << "1500" << true;
}

void TstTemsilciSureci::vazgec()
{
    QFETCH(QString, adimlar);
    QFETCH(QString, cikisMs);
    QFETCH(bool, pencere);
    QTemporaryDir ev;
    QProcess p;
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    e.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    e.insert(QStringLiteral("HOME"), ev.path());
    e.insert(QStringLiteral("XDG_CONFIG_HOME"), ev.path());
    e.insert(QStringLiteral("KORVEL_MESAJ_CEVAP"), QStringLiteral("varsayilan"));
    e.insert(QStringLiteral("KORVEL_SERVER"), sunucu_.adres());
    e.insert(QStringLiteral("KORVEL_GIRIS"), QStringLiteral("TEMSILCI1:1234"));
    e.insert(QStringLiteral("KORVEL_CARI"), adimlar);
    if (!cikisMs.isEmpty())
        e.insert(QStringLiteral("KORVEL_CIKIS_MS"), cikisMs);
    p.setProcessEnvironment(e);
    p.start(QStringLiteral(KORVEL_ISTEMCI), {});
    QVERIFY(p.waitForStarted());
    const bool bitti = p.waitForFinished(60000);
    const QString hata = QString::fromUtf8(p.readAllStandardError());
    if (!bitti) {
        p.kill();
        p.waitForFinished();
    }
    QVERIFY2(bitti, qPrintable(hata));
    QCOMPARE(p.exitStatus(), QProcess::NormalExit);
    QCOMPARE(p.exitCode(), 0);
    QCOMPARE(hata.contains(QStringLiteral("MESAJ 3: Programdan Çıkmak İstiyor musunuz ?")), pencere);
    if (!pencere)
        QVERIFY2(!hata.contains(QStringLiteral("MESAJ")), qPrintable(hata));
}

QTEST_GUILESS_MAIN(TstTemsilciSureci)
#include "tst_temsilcisureci.moc"
