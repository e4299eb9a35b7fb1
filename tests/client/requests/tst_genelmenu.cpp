// The general menu's three request items in the logged-in main window:
// "Mail Gönder" and "Şifre Değiştirme İsteği" open their dialogs for this
// session, the web-site item hands the distributor's address to the
// desktop browser and gives the search box back.
#include "../catalogue/testpencere.h"
#include "Unit1.h"
#include "beklesinu.h"
#include "girisformu.h"
#include "kullanicikayitu.h"
#include "mailformu.h"
#include "mesajgoster.h"
#include "sunucusureci.h"
#include "../toolkit/tarayicikaydi.h"
#include "utils.h"

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

// One slot drives a whole logged-in session; initTestCase prepares the server and the environment
// that the main form reads.
class TstGenelMenu : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void menudenAcilir();

private:
    QTemporaryDir ayar_;
    kt::SunucuSureci srv_{20};
};

void TstGenelMenu::initTestCase()
{
    // Settings the client writes go under the temporary directory, which is removed together with
    // the test object.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(ayar_.path()));
    QVERIFY2(srv_.baslat(), qPrintable(srv_.hata()));
    // The demo's opening screens would wait for a key after the login;
    // they have tests of their own.
    for (const char *no : {"1", "2", "3"})
        QCOMPARE(srv_.yonetim({QStringLiteral("acilis-sil"), QLatin1String(no)}), 0);
    // BAYI3 is registered with this machine's id so that the login below is accepted.
    QCOMPARE(srv_.yonetim({QStringLiteral("register"), QStringLiteral("BAYI3"), BilgisayarIdAl()}), 0);
    qputenv("KORVEL_SERVER", QStringLiteral("127.0.0.1:%1").arg(srv_.port()).toUtf8());
    qputenv("KORVEL_WEB", QStringLiteral("http://127.0.0.1:%1/").arg(srv_.webPort()).toUtf8());
}

void TstGenelMenu::menudenAcilir()
{
    MesajKaydi mesajlar;
    TForm1 f;
    // FormCreate shows the login modally and blocks, so this timer, started before it, polls every
    // 20 ms for that dialog, then fills and confirms it once and stops.
    auto *t = new QTimer(&f);
    t->setInterval(20);
    connect(t, &QTimer::timeout, [t]() {
        if (auto *g = qobject_cast<Tgirisform *>(QApplication::activeModalWidget())) {
            t->stop();
            g->adi->setText(QStringLiteral("BAYI3"));
            g->sifre->setText(QStringLiteral("1234"));
            g->Button1->click();
        }
    });
    t->start();
    QVERIFY(f.FormCreate());
    f.show();

    QString mailBasligi, mailOdak;
    // The handler is set before the menu action fires; it reads the dialog while it is open and
    // closes it with Button1.
    diyalogda<Tmailform>([&](Tmailform *d) {
        mailBasligi = d->windowTitle();
        mailOdak = d->focusWidget() ? d->focusWidget()->objectName() : QString();
        d->Button1->click();
    });
    f.M1->trigger();
    QCOMPARE(mailBasligi, QStringLiteral("Mail Gönder"));
    QCOMPARE(mailOdak, QStringLiteral("baslik"));

    QString istekBasligi, kimlikSatiri, firma;
    diyalogda<Tkullanicikayit>([&](Tkullanicikayit *d) {
        istekBasligi = d->windowTitle();
        kimlikSatiri = d->lblid->text();
        firma = d->firmaadi->text();
        d->Button1->click();
    });
    f.N4->trigger();
    QCOMPARE(istekBasligi, QStringLiteral("Şifre Değiştirme İsteği"));
    QCOMPARE(kimlikSatiri, QStringLiteral("Bilgisayar ID: ") + BilgisayarIdAl());
    QCOMPARE(firma, f.sbilgi().CariAdi());

    // Records the URLs handed to the desktop services instead of opening a browser.
    TarayiciKaydi tarayici;
    f.araedit()->setText(QStringLiteral("FREN"));
    f.WebSitesi1->trigger();
    QCOMPARE(tarayici.acilanlar, QList<QUrl>{QUrl(WebAdresi())});
    // The search text is selected again after the web item, which shows the box got the focus
    // back.
    QCOMPARE(f.araedit()->selectedText(), QStringLiteral("FREN"));

    QCOMPARE(mesajlar.mesajlar.size(), 0);
    // Waits for background tasks to end before the form and the server go away.
    QTRY_COMPARE_WITH_TIMEOUT(CalisanGorevSayisi(), 0, 30000);
}

QTEST_MAIN(TstGenelMenu)
#include "tst_genelmenu.moc"
