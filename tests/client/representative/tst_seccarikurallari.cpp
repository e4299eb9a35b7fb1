// The customer selection's rules: the search text, the panel texts, the
// report requests, the report file names and the size check of a report
// stream.
#include "baglantiu.h"
#include "seccarikurallari.h"

#include <QBuffer>
#include <QtTest>

using namespace temsilci;

// Each row-driven check pairs a _data slot that builds named columns with a test slot that reads
// them through QFETCH or compares against them through QTEST, once per row.
class TstSecCariKurallari : public QObject {
    Q_OBJECT
private slots:
    void aramaMetni_data();
    void aramaMetni();
    void sepetSayisi();
    void panel();
    void raporIstekleri();
    void dosyaNumarasi_data();
    void dosyaNumarasi();
    void akisBoyu_data();
    void akisBoyu();
};

void TstSecCariKurallari::aramaMetni_data()
{
    QTest::addColumn<QString>("girdi");
    QTest::addColumn<QString>("giden");
    QTest::newRow("noktasız i") << QStringLiteral("çınar") << QStringLiteral("çinar");
    QTest::newRow("büyük I kalır") << QStringLiteral("IŞIK ıı") << QStringLiteral("IŞIK ii");
    // Blanks and the tab are cut from both ends, while the two blanks inside stay.
    QTest::newRow("iki yandan boşluk") << QStringLiteral("  ANADOLU  oto\t") << QStringLiteral("ANADOLU  oto");
    // Text of blanks alone, like empty text, comes out as an empty string.
    QTest::newRow("yalnız boşluk") << QStringLiteral("   ") << QString();
    QTest::newRow("boş") << QString() << QString();
}

void TstSecCariKurallari::aramaMetni()
{
    QFETCH(QString, girdi);
    QTEST(temsilci::aramaMetni(girdi), "giden");
    QCOMPARE(IHarfDuzelt(QStringLiteral(" ı ")), QStringLiteral(" i "));   // IHarfDuzelt does not trim
}

void TstSecCariKurallari::sepetSayisi()
{
    // Zero and negative counts both give an empty string rather than a digit.
    QCOMPARE(sepetSayisiMetni(-1), QString());
    QCOMPARE(sepetSayisiMetni(0), QString());
    QCOMPARE(sepetSayisiMetni(1), QStringLiteral("1"));
    QCOMPARE(sepetSayisiMetni(1234), QStringLiteral("1234"));
    // Seven lists, codes 1 to 7 in the button order, hints as written.
    QCOMPARE(durumTuslari().size(), 7);
    for (int i = 0; i < 7; ++i)
        QCOMPARE(durumTuslari()[i].kod, i + 1);
    // The hints are compared with their \r\n breaks and the blank before the first break.
    QCOMPARE(durumTuslari()[0].ipucu, QStringLiteral("Sipariş sepetinde \r\nstok olan carileri listeler."));
    QCOMPARE(durumTuslari()[1].ipucu, QStringLiteral("Yeni Alınan \r\nSiparişleri Listeler"));
}

void TstSecCariKurallari::panel()
{
    // The balance text follows the default locale, so the Turkish one is set to get '.' groups and
    // ',' decimals; the C locale is put back at the end so later slots see the usual default.
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    // Keys not in this hash give an invalid QVariant through QHash::value, so the lambda also
    // answers columns such as the addresses, with no value.
    const QHash<QString, QVariant> satir{
        {"CARIKOD", "120.01.004"}, {"CARIADI", "Ege Otomotiv"}, {"ILCE", "Bornova"}, {"IL", "İzmir"},
        {"VERGIDAIRESI", "Bornova V.D."}, {"VERGINO", "1234567890"}, {"INDIRIM", 12.5}, {"VADE", 60},
        {"TLBAKIYE", 1234567.891}, {"DURUM", "B"}, {"TEL2", QVariant()},
    };
    QHash<QString, QString> m;
    for (const auto &[ad, metin] : cariBilgileri([&](const QString &a) { return satir.value(a); }))
        m.insert(ad, metin);
    // Nineteen distinct names come back from a row of eleven columns; a repeated name would
    // collapse in the hash and lower the count.
    QCOMPARE(m.size(), 19);
    QCOMPARE(m["carikod"], QStringLiteral("120.01.004"));
    QCOMPARE(m["ilce"], QStringLiteral("Bornova/İzmir"));
    QCOMPARE(m["vergi"], QStringLiteral("Bornova V.D./1234567890"));
    QCOMPARE(m["indirim"], QStringLiteral("12.5"));   // plain decimal form
    QCOMPARE(m["vade"], QStringLiteral("60"));
    QCOMPARE(m["telefon2"], QString());                // missing value: empty
    QCOMPARE(m["adres1"], QString());
    // 1234567.891 is rounded to two decimals and grouped as 1.234.567,89, then a blank and the
    // DURUM text follow.
    QCOMPARE(m["bakiye"], QStringLiteral("1.234.567,89 B"));
    // An invalid second value leaves the trailing blank with nothing after it, and on the next
    // line an invalid amount counts as zero.
    QCOMPARE(bakiyeMetni(-0.5, QVariant()), QStringLiteral("-0,50 "));
    QCOMPARE(bakiyeMetni(QVariant(), QStringLiteral("A")), QStringLiteral("0,00 A"));
    QLocale::setDefault(QLocale::c());
}

void TstSecCariKurallari::raporIstekleri()
{
    TSonucBilgisi b;
    // The session's own dealer number is 11 and its user type is 1; both steer the requests below.
    b.setCARINO(11);
    b.setADI(QStringLiteral("TEMSILCI1"));
    b.setMusteriTipi(1);
    const QString satici = QStringLiteral("Kemal Aksoy");

    auto o = raporIstegi(Rapor::CariOzeti, true, 12, satici, b);
    QVERIFY(o);
    QCOMPARE(o->raporno, 6);
    QCOMPARE(o->carino, 12);
    QCOMPARE(o->saticiadi, satici);
    QVERIFY(!o->ikiTarih);

    // The purchase/sales table is for the dealer acted for, not the row's.
    auto a = raporIstegi(Rapor::AlisSatisTablosu, true, 12, satici, b);
    QVERIFY(a);
    QCOMPARE(a->raporno, 7);
    // 11 comes from the session, not from the 12 passed as the row's dealer number.
    QCOMPARE(a->carino, 11);
    QCOMPARE(a->saticiadi, satici);
    QVERIFY(a->ikiTarih);

    // The bulk due dates need no row; a type 1 user sends its own name.
    auto t = raporIstegi(Rapor::TopluAlacakVadeleri, false, 0, {}, b);
    QVERIFY(t);
    QCOMPARE(t->raporno, 6);
    QCOMPARE(t->carino, 0);
    QCOMPARE(t->saticiadi, QStringLiteral("TEMSILCI1"));
    b.setMusteriTipi(2);
    // Type 2 sends "." even when a row is focused and a dealer name is given.
    QCOMPARE(raporIstegi(Rapor::TopluAlacakVadeleri, true, 12, satici, b)->saticiadi, QStringLiteral("."));

    // The dealer reports need a focused row with a dealer number above 0.
    for (Rapor r : {Rapor::CariOzeti, Rapor::AlisSatisTablosu}) {
        QVERIFY(!raporIstegi(r, false, 12, satici, b));
        QVERIFY(!raporIstegi(r, true, 0, satici, b));
        QVERIFY(!raporIstegi(r, true, -3, satici, b));
    }
}

void TstSecCariKurallari::dosyaNumarasi_data()
{
    QTest::addColumn<int>("raporno");
    QTest::addColumn<int>("carino");
    QTest::addColumn<QString>("dosya");
    // The rows agree with a file number of raporno plus carino: 6+12 and 7+11 both give rapor18,
    // and 6+0 gives rapor6.
    QTest::newRow("cari 12 özeti") << 6 << 12 << "/ev/Belgeler/rapor18.pdf";
    QTest::newRow("toplu vadeler") << 6 << 0 << "/ev/Belgeler/rapor6.pdf";
    QTest::newRow("cari 11 adına alış satış") << 7 << 11 << "/ev/Belgeler/rapor18.pdf";
}

void TstSecCariKurallari::dosyaNumarasi()
{
    QFETCH(int, raporno);
    QFETCH(int, carino);
    QTEST(raporDosyaYolu(QStringLiteral("/ev/Belgeler"), raporno, carino), "dosya");
}

void TstSecCariKurallari::akisBoyu_data()
{
    QTest::addColumn<int>("gelen");
    QTest::addColumn<qint64>("bildirilen");
    QTest::addColumn<bool>("yazilir");
    // Data is returned only when the stream holds exactly the declared size and that size is above
    // zero; one byte short or over fails.
    QTest::newRow("tam") << 5000 << qint64(5000) << true;
    QTest::newRow("1024'ün katı") << 3072 << qint64(3072) << true;
    QTest::newRow("bir blok altı") << 10 << qint64(10) << true;
    QTest::newRow("kısa") << 4999 << qint64(5000) << false;
    QTest::newRow("uzun") << 5001 << qint64(5000) << false;
    QTest::newRow("bildirilen 0") << 0 << qint64(0) << false;
    QTest::newRow("boş ama bildirilen var") << 0 << qint64(100) << false;
}

void TstSecCariKurallari::akisBoyu()
{
    QFETCH(int, gelen);
    QFETCH(qint64, bildirilen);
    QFETCH(bool, yazilir);
    QByteArray veri(gelen, '\0');
    // Bytes of i*7 cut to char make the content varied, so the final compare catches bytes that
    // were dropped, added or moved.
    for (int i = 0; i < gelen; ++i)
        veri[i] = char(i * 7);
    QBuffer b(&veri);
    b.open(QIODevice::ReadOnly);
    const auto sonuc = raporAkisiniOku(b, bildirilen);
    // The result converts to false when nothing is to be written; its contents are compared only
    // when present.
    QCOMPARE(bool(sonuc), yazilir);
    if (sonuc)
        QCOMPARE(*sonuc, veri);
}

QTEST_GUILESS_MAIN(TstSecCariKurallari)
#include "tst_seccarikurallari.moc"
