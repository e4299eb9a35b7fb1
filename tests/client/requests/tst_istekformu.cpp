// The web request form inside the program, on a virtual display: the
// distributor's form loads for this workstation, is filled and sent, and
// the request lands in the server's outbox; "Kapat" closes the dialog.
#include "formistekyeniu.h"
#include "istekortak.h"
#include "webgorunum.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <QtTest>

// Drives the request dialog end to end. A server process is started, and the dialog's embedded web
// view opens the form page on that server's web port, with a workstation id in the query. The page
// is then filled and submitted through injected JavaScript. Afterwards the server's outgoing-mail
// store is read to confirm exactly one web-type record holding the typed values. Each page load is
// observed through the view's load signal, so every wait must come after the call that starts that
// load.
class TstIstekFormu : public QObject {
    Q_OBJECT

private slots:
    void doldurGonder();
};

void TstIstekFormu::doldurGonder()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs an X display (run through xvfb-run)");
    kt::SunucuSureci srv(0);
    QVERIFY2(srv.baslat(), qPrintable(srv.hata()));

    Tformistekyeni f;
    f.setWindowTitle(QStringLiteral("Korvel Otomotiv B2B İstek Formu"));
    // The spy is attached before Ac so the first load's signal cannot be missed; each later wait
    // then takes the next emission.
    QSignalSpy yuklendi(f.sitem, &kt::WebGorunum::yuklendi);
    f.sitem->Ac(QUrl(QStringLiteral("http://127.0.0.1:%1/formmailgonder.aspx?carino=0&kullanici= &id=ISTASYON-42")
                         .arg(srv.webPort())));
    f.show();
    QVERIFY(yuklendi.wait(60000));
    // The signal's first argument is the load's success flag, and the last emission is the one
    // just awaited.
    QVERIFY(yuklendi.last().first().toBool());
    QVERIFY(f.sitem->gomulu());
    QCOMPARE(f.sitem->gorunum()->title(), QStringLiteral("İstek Formu"));

    // What a user types, then "Gönder" on the page.
    const QString doldur = QStringLiteral(
        "const d = {firmaadi: 'Yıldız Oto', adres1: 'Sanayi Sitesi 4. Blok', ilce: 'Nilüfer', sehir: 'Bursa',"
        " telefon: '0224 555 12 12', yetkili: 'Ayşe Yılmaz', kullaniciadi: 'YILDIZ', mail: 'ayse@yildizoto.com.tr',"
        " konu: 'Kayıt istiyoruz'};"
        "for (const k in d) document.getElementsByName(k)[0].value = d[k];"
        "document.querySelector('button[type=submit]').click();");
    f.sitem->gorunum()->page()->runJavaScript(doldur);
    // Submitting the form starts a second load, the server's reply page, which the same spy
    // catches.
    QVERIFY(yuklendi.wait(60000));
    QVERIFY(yuklendi.last().first().toBool());
    QString metin;
    // toPlainText answers asynchronously through the callback, so the text is polled until it is
    // non-empty rather than read at once.
    f.sitem->gorunum()->page()->toPlainText([&metin](const QString &m) { metin = m; });
    QTRY_VERIFY_WITH_TIMEOUT(!metin.isEmpty(), 20000);
    QVERIFY2(metin.contains(QStringLiteral("Teşekkür ederiz")), qPrintable(metin));

    const QList<QVariantMap> posta = gidenPosta(srv.dbYolu());
    // Exactly one record, so a single submit must not queue a duplicate.
    QCOMPARE(posta.size(), 1);
    const QVariantMap &m = posta.first();
    QCOMPARE(m.value("tur").toString(), QStringLiteral("web"));
    QCOMPARE(m.value("idsi").toString(), QStringLiteral("ISTASYON-42"));
    QCOMPARE(m.value("firmaadi").toString(), QStringLiteral("Yıldız Oto"));
    QCOMPARE(m.value("yetkili").toString(), QStringLiteral("Ayşe Yılmaz"));
    QCOMPARE(m.value("konu").toString(), QStringLiteral("Kayıt istiyoruz"));

    f.Button1->click();
    QVERIFY(!f.isVisible());
    // Button1 closes the dialog as rejected, not accepted.
    QCOMPARE(f.result(), int(QDialog::Rejected));
}

QTEST_MAIN(TstIstekFormu)
#include "tst_istekformu.moc"
