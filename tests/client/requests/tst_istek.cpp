// Mail to the distributor and the password-change request, against a real
// server: the input rules, the comma text of the mail, what lands in the
// server's outbox, and a failed send that keeps what was typed.
#include "istekkurallari.h"
#include "istekortak.h"
#include "kullanicikayitu.h"
#include "mailformu.h"
#include "utils.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

// Slots run in declaration order, so sifreIstegiGiden, which stops the server, comes last; all
// slots share one session and one server database.
class TstIstek : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();

    void virgulluMetin_data();
    void virgulluMetin();
    void mailKontrolu_data();
    void mailKontrolu();
    void mailGiden();
    void mailBaglantiYok();

    void sifreAlanSirasi_data();
    void sifreAlanSirasi();
    void sifreIstegiGiden();

private:
    kt::SunucuSureci srv_{20};
    IstekOturumu oturum_;
};

void TstIstek::initTestCase()
{
    QVERIFY2(srv_.baslat(), qPrintable(srv_.hata()));
    // One session of DEMO-BAYI3 is fetched once; its connection and record feed every form opened
    // below.
    QVERIFY(oturum_.ac(srv_, QStringLiteral("DEMO-BAYI3")));
}

void TstIstek::virgulluMetin_data()
{
    QTest::addColumn<QString>("metin");
    QTest::addColumn<QString>("beklenen");
    // Lines are joined with commas, and the break after the last line adds no field; a field with
    // a comma, a double quote or a tab is put in double quotes.
    QTest::newRow("a word, then a line with a blank and a comma")
        << QStringLiteral("Merhaba\nfren balatası, acil\n") << QStringLiteral("Merhaba,\"fren balatası, acil\"");
    QTest::newRow("inner double quotes are doubled")
        << QStringLiteral("12\"lik\njant") << QStringLiteral("\"12\"\"lik\",jant");
    QTest::newRow("empty lines stay empty") << QStringLiteral("a\n\nb") << QStringLiteral("a,,b");
    // \r\n counts as a single line break, as the plain c field shows.
    QTest::newRow("control character and Windows line breaks")
        << QStringLiteral("a\tb\r\nc\r\n") << QStringLiteral("\"a\tb\",c");
    QTest::newRow("one line without break") << QStringLiteral("tamam") << QStringLiteral("tamam");
}

void TstIstek::virgulluMetin()
{
    QFETCH(QString, metin);
    QFETCH(QString, beklenen);
    // The two are checked together, the text first split into memo lines.
    QCOMPARE(istek::VirgulluMetin(istek::MemoSatirlari(metin)), beklenen);
}

void TstIstek::mailKontrolu_data()
{
    QTest::addColumn<QString>("baslik");
    QTest::addColumn<QString>("metin");
    QTest::addColumn<QString>("mesaj");
    QTest::addColumn<QString>("odak");
    // The subject is checked before the text, and blanks alone count as empty in both; the focus
    // goes to the field the message names.
    QTest::newRow("no subject, no text") << "" << "" << "Lütfen Başlık Giriniz !" << "baslik";
    QTest::newRow("blank subject") << "   " << "bir şey" << "Lütfen Başlık Giriniz !" << "baslik";
    QTest::newRow("text of blank lines") << "Konu" << "\n   \n\t\n" << "Lütfen Konu Giriniz !" << "konu";
}

void TstIstek::mailKontrolu()
{
    QFETCH(QString, baslik);
    QFETCH(QString, metin);
    QFETCH(QString, mesaj);
    QFETCH(QString, odak);
    MesajKaydi kayit;
    // Ac hands back a form that the unique_ptr owns and deletes at the end of the slot.
    std::unique_ptr<Tmailform> f(Tmailform::Ac(nullptr, oturum_.bag, oturum_.bilgi));
    f->show();
    f->baslik->setText(baslik);
    f->konu->setPlainText(metin);
    QSignalSpy gonderildi(f.get(), &Tmailform::gonderildi);
    f->Button2->click();
    QCOMPARE(kayit.metinler(kt::MesajTipi::Uyari), QStringList{mesaj});
    QCOMPARE(f->focusWidget()->objectName(), odak);
    QVERIFY(f->Button2->isEnabled());
    // A short wait lets queued work run, so a late gonderildi would still be counted.
    QTest::qWait(50);
    QCOMPARE(gonderildi.size(), 0);
}

void TstIstek::mailGiden()
{
    MesajKaydi kayit;
    // The outbox is shared by all slots, so the row count before sending is kept to check that
    // exactly one row is added.
    const int once = int(gidenPosta(srv_.dbYolu()).size());
    std::unique_ptr<Tmailform> f(Tmailform::Ac(nullptr, oturum_.bag, oturum_.bilgi));
    QCOMPARE(f->windowTitle(), QStringLiteral("Mail Gönder"));
    f->show();
    f->baslik->setText(QStringLiteral(" Sipariş hakkında "));
    f->konu->setPlainText(QStringLiteral("Merhaba\nfren balatası, acil\n"));
    QSignalSpy gonderildi(f.get(), &Tmailform::gonderildi);
    f->Button2->click();

    // While it is on its way "Kapat", Escape and the close box do nothing.
    QVERIFY(!f->Button2->isEnabled());
    f->Button1->click();
    f->reject();
    f->close();
    QVERIFY(f->isVisible());

    QVERIFY(gonderildi.wait(30000));
    // For the mail form the argument is false after this success and true after the failed send in
    // mailBaglantiYok.
    QCOMPARE(gonderildi.first().first().toBool(), false);
    QCOMPARE(kayit.metinler(kt::MesajTipi::Bilgi), QStringList{QStringLiteral("Mail Gönderildi !")});
    QVERIFY(f->Button2->isEnabled());
    QVERIFY(f->isVisible());
    // The subject is kept with its outer blanks, and it is stored that way too; nothing is trimmed
    // on the way.
    QCOMPARE(f->baslik->text(), QStringLiteral(" Sipariş hakkında "));

    const QList<QVariantMap> posta = gidenPosta(srv_.dbYolu());
    QCOMPARE(posta.size(), once + 1);
    const QVariantMap &m = posta.first();
    // The dealer's row is read back from the server on a fresh connection, giving the values the
    // outbox row must copy.
    const TMobilCariBilgisi cari = oturum_.cari();
    QVERIFY(!cari.CARIADI().isEmpty());
    QCOMPARE(m.value("tur").toString(), QStringLiteral("mail"));
    QCOMPARE(m.value("idsi").toString(), QStringLiteral("DEMO-BAYI3"));
    QCOMPARE(m.value("baslik").toString(), QStringLiteral(" Sipariş hakkında "));
    QCOMPARE(m.value("firmaadi").toString(), cari.CARIADI());
    QCOMPARE(m.value("adres1").toString(), cari.ADRES1());
    QCOMPARE(m.value("telefon").toString(), cari.TEL1());
    QCOMPARE(m.value("kullaniciadi").toString(), QStringLiteral("BAYI3"));
    QCOMPARE(m.value("kargoambar").toString(), QString());
    // The body is stored as the comma text, the same result as the first virgulluMetin row.
    QCOMPARE(m.value("konu").toString(), QStringLiteral("Merhaba,\"fren balatası, acil\""));

    // Once the send is over, Button1 does close the form.
    f->Button1->click();
    QVERIFY(!f->isVisible());
}

void TstIstek::mailBaglantiYok()
{
    // Every attempt's error, then the connection message and the mail's own.
    MesajKaydi kayit;
    // A separate session with the real record but a port that nothing listens on, so every connect
    // fails while oturum_ stays untouched.
    IstekOturumu kapali;
    kapali.bilgi = oturum_.bilgi;
    kapali.portAyarla(bosPort());
    std::unique_ptr<Tmailform> f(Tmailform::Ac(nullptr, kapali.bag, kapali.bilgi));
    f->show();
    f->baslik->setText(QStringLiteral("Konu"));
    f->konu->setPlainText(QStringLiteral("Metin"));
    QSignalSpy gonderildi(f.get(), &Tmailform::gonderildi);
    f->Button2->click();
    QVERIFY(gonderildi.wait(30000));
    QCOMPARE(gonderildi.first().first().toBool(), true);
    QCOMPARE(kayit.metinler(kt::MesajTipi::Hata),
             (QStringList{BaglantiHatasiMetni(), QStringLiteral("Mail Göndermede Hata\r\nLütfen Tekrar Deneyin !")}));
    QCOMPARE(kayit.metinler(kt::MesajTipi::Ozel).size(), 11);
    QVERIFY(f->Button2->isEnabled());
    // A failed send leaves the subject and the text as typed.
    QCOMPARE(f->baslik->text(), QStringLiteral("Konu"));
    QCOMPARE(f->konu->toPlainText(), QStringLiteral("Metin"));
}

void TstIstek::sifreAlanSirasi_data()
{
    // Which edits are emptied, and the message and focus that follow.
    QTest::addColumn<QStringList>("bos");
    QTest::addColumn<QString>("mesaj");
    QTest::addColumn<QString>("odak");
    // When several edits are empty, only the first in the form's check order is reported: yetkili
    // before kullaniciadi, firmaadi before mail, sehir before telefon.
    QTest::newRow("yetkili before the user name") << QStringList{"kullaniciadi", "yetkili"}
                                                 << "Yetkili  boş olamaz !" << "yetkili";
    QTest::newRow("firm name first") << QStringList{"mail", "firmaadi"} << "Firma Adı boş olamaz !" << "firmaadi";
    QTest::newRow("city after district") << QStringList{"sehir", "telefon"} << "Şehir Adı boş olamaz !" << "sehir";
    // Two blanks count as empty; the double blank inside some messages is compared as written.
    QTest::newRow("blanks count as empty") << QStringList{"sifre"} << "Şifre  boş olamaz !" << "sifre";
    // These five may be empty, so the request is sent and one outbox row appears.
    QTest::newRow("only the optional ones empty")
        << QStringList{"adres2", "fax", "vd", "vn", "kargoambar"} << QString() << QString();
}

void TstIstek::sifreAlanSirasi()
{
    QFETCH(QStringList, bos);
    QFETCH(QString, mesaj);
    QFETCH(QString, odak);
    MesajKaydi kayit;
    std::unique_ptr<Tkullanicikayit> f(Tkullanicikayit::Ac(nullptr, oturum_.bag, oturum_.bilgi));
    f->show();
    // Every line edit is found by its object name, so the names in the rows must match the form's;
    // the listed ones get two blanks, the rest "x".
    const auto editler = f->findChildren<QLineEdit *>();
    for (QLineEdit *e : editler)
        e->setText(bos.contains(e->objectName()) ? QStringLiteral("  ") : QStringLiteral("x"));
    const int once = int(gidenPosta(srv_.dbYolu()).size());
    f->Button2->click();
    if (mesaj.isEmpty()) {
        QCOMPARE(kayit.metinler(kt::MesajTipi::Uyari), QStringList());
        QCOMPARE(kayit.metinler(kt::MesajTipi::Bilgi), QStringList{QStringLiteral("İsteğiniz Gönderildi!")});
        QCOMPARE(gidenPosta(srv_.dbYolu()).size(), once + 1);
        return;
    }
    QCOMPARE(kayit.metinler(kt::MesajTipi::Uyari), QStringList{mesaj});
    QCOMPARE(f->focusWidget()->objectName(), odak);
    // A failed check stores nothing on the server.
    QCOMPARE(gidenPosta(srv_.dbYolu()).size(), once);
}

void TstIstek::sifreIstegiGiden()
{
    MesajKaydi kayit;
    std::unique_ptr<Tkullanicikayit> f(Tkullanicikayit::Ac(nullptr, oturum_.bag, oturum_.bilgi));
    f->show();
    QCOMPARE(f->windowTitle(), QStringLiteral("Şifre Değiştirme İsteği"));
    QCOMPARE(f->lblid->text(), QStringLiteral("Bilgisayar ID: DEMO-BAYI3"));

    // Pre-filled from the session and from the dealer's data on the server.
    const TMobilCariBilgisi cari = oturum_.cari();
    // The firm name comes from the session record, the other fields from the server's dealer
    // record.
    QCOMPARE(f->firmaadi->text(), oturum_.bilgi.CariAdi());
    QCOMPARE(f->kullaniciadi->text(), QStringLiteral("BAYI3"));
    QCOMPARE(f->adres1->text(), cari.ADRES1());
    QCOMPARE(f->ilce->text(), cari.ILCE());
    QCOMPARE(f->sehir->text(), cari.SEHIR());
    QCOMPARE(f->telefon->text(), cari.TEL1());
    QCOMPARE(f->vn->text(), cari.VERGINO());
    for (QLineEdit *e : {f->yetkili, f->sifre, f->mail, f->kargoambar})
        QVERIFY2(e->text().isEmpty(), qPrintable(e->objectName()));

    // adres2 is cleared to check that an empty optional field is stored as empty text.
    f->adres2->clear();
    f->yetkili->setText(QStringLiteral("Ayşe Yılmaz"));
    f->sifre->setText(QStringLiteral("YENI5678"));
    f->mail->setText(QStringLiteral("ayse@ornek.com.tr"));
    QSignalSpy gonderildi(f.get(), &Tkullanicikayit::gonderildi);
    f->Button2->click();
    // gonderildi has already been emitted when the click returns, so no wait is needed; for this
    // form its argument is true after success.
    QCOMPARE(gonderildi.size(), 1);
    QCOMPARE(gonderildi.first().first().toBool(), true);
    QCOMPARE(kayit.metinler(kt::MesajTipi::Bilgi), QStringList{QStringLiteral("İsteğiniz Gönderildi!")});
    QVERIFY(f->isVisible());

    // first() is the newest row, since gidenPosta orders by id descending.
    const QVariantMap m = gidenPosta(srv_.dbYolu()).first();
    QCOMPARE(m.value("tur").toString(), QStringLiteral("sifre"));
    QCOMPARE(m.value("idsi").toString(), QStringLiteral("DEMO-BAYI3"));
    QCOMPARE(m.value("baslik").toString(), QStringLiteral("Şifre Değiştirme İsteği"));
    QCOMPARE(m.value("firmaadi").toString(), oturum_.bilgi.CariAdi());
    QCOMPARE(m.value("adres2").toString(), QString());
    QCOMPARE(m.value("yetkili").toString(), QStringLiteral("Ayşe Yılmaz"));
    QCOMPARE(m.value("sifre").toString(), QStringLiteral("YENI5678"));
    QCOMPARE(m.value("mail").toString(), QStringLiteral("ayse@ornek.com.tr"));

    // A server that has gone: the connection message, nothing typed is lost.
    kayit.temizle();
    // No slot after this one uses the server.
    srv_.durdur();
    f->Button2->click();
    QCOMPARE(gonderildi.size(), 2);
    QCOMPARE(gonderildi.last().first().toBool(), false);
    QCOMPARE(kayit.metinler(kt::MesajTipi::Hata), QStringList{BaglantiHatasiMetni()});
    QCOMPARE(f->yetkili->text(), QStringLiteral("Ayşe Yılmaz"));
    QVERIFY(f->isVisible());
}

// QTEST_MAIN builds a full application, as these slots show widgets.
QTEST_MAIN(TstIstek)
#include "tst_istek.moc"
