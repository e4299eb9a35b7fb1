// Round trips of every record and every value type through the JSON form.
#include "baglantiu.h"
#include "kodlayici.h"
#include "mobilstokunit.h"
#include "tarih.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimeZone>
#include <QtTest>
#include <limits>

// QtTest runs each private slot as one test, in declaration order; bozukIstekler_data supplies the
// rows for bozukIstekler.
class TstKodlayici : public QObject {
    Q_OBJECT

private slots:
    void katalogElliMetot();
    void sonucBilgisiVarsayilanVeSira();
    void kayitlarGidipGelir();
    void eksikAlanVarsayilanKalir();
    void yanlisTipReddedilir();
    void tabloHerKolonTipi();
    void tarihVeMetinQtIleAyni();
    void istekVeCevap();
    void int64Siniri();
    void bozukIstekler_data();
    void bozukIstekler();
    void oleTarih();
};

void TstKodlayici::katalogElliMetot()
{
    // The system's 50 methods, then the quick order's list resolution.
    QCOMPARE(int(kw::metotlar().size()), 51);
    QSet<QString> adlar;
    for (const auto &m : kw::metotlar())
        adlar.insert(QString::fromLatin1(m.ad));
    QCOMPARE(adlar.size(), 51);
    QCOMPARE(QString::fromLatin1(kw::metotlar().back().ad), QStringLiteral("StokKodlariCoz"));
    // An unknown name gives a null pointer rather than throwing.
    const kw::Metot *r = kw::metotBul(u"RaporGetir");
    QVERIFY(r);
    QCOMPARE(r->girdiSayisi(), 7);
    QCOMPARE(r->ciktiSayisi(), 1);
    QVERIFY(!kw::metotBul(u"Yok"));
}

void TstKodlayici::sonucBilgisiVarsayilanVeSira()
{
    // A default-constructed record already holds 1 for MusteriTipi and Version, and these defaults
    // are written out.
    TSonucBilgisi b;
    QCOMPARE(b.MusteriTipi(), 1);
    QCOMPARE(b.Version(), 1);
    QCOMPARE(b.Varmi(), false);
    b.setCariAdi(QStringLiteral("Çınar Oto Yedek Parça"));
    kw::JsonYazici y;
    kw::kayitYaz(y, &b);
    const QByteArray j = y.sonuc();
    // The top-level record gets id 1, fields are written in declaration order under their
    // F-prefixed names, and the prefix and suffix checks pin that order.
    QVERIFY(j.startsWith(R"({"type":"baglantiu.TSonucBilgisi","id":1,"fields":{"FBILGISAYARID":"","FSaticiMail":"","FSirano":0,)"));
    QVERIFY(j.contains(R"("Fcarikod":"","FVarmi":false,)"));
    QVERIFY(j.endsWith(R"("FMusteriTipi":1,"FVersion":1}})"));
    // Text survives as UTF-8 and reads back.
    auto geri = kw::kayitOku<TSonucBilgisi>(QJsonDocument::fromJson(j).object());
    QCOMPARE(geri->CariAdi(), b.CariAdi());
}

void TstKodlayici::kayitlarGidipGelir()
{
    // Writes a record, parses the JSON back, and rebuilds it from the type name; each check
    // compares the copy with operator==.
    auto gidipGel = [](const kw::Kayit &k, const char *tip) {
        kw::JsonYazici y;
        kw::kayitYaz(y, &k);
        return kw::kayitOku(QJsonDocument::fromJson(y.sonuc()).object(), tip);
    };

    TSonucBilgisi s;
    s.setBILGISAYARID(QStringLiteral("WD-WCC4E1234567"));
    s.setSirano(42); s.setCARINO(-7); s.setAKTIF(1); s.setVarmi(true); s.setMusteriTipi(3);
    // The quote, backslash and newline test escaping inside strings.
    s.setVersion(5); s.setcarikod(QStringLiteral("120.01.ş\"\\\n"));
    QVERIFY(*static_cast<TSonucBilgisi *>(gidipGel(s, TSonucBilgisi::TIP).get()) == s);

    TSiparisDipAyrinti d;
    d.setSizinMesaj(QStringLiteral("Acil, öğleden önce"));
    d.setSaticiNotu(QStringLiteral("İskonto onaylı"));
    QVERIFY(*static_cast<TSiparisDipAyrinti *>(gidipGel(d, TSiparisDipAyrinti::TIP).get()) == d);

    TTusSonuclari t;
    // The int32 extremes 2147483647 and -2147483648 must come back unchanged.
    t.setAlindi(3); t.setGoruldu(2147483647); t.setSevkEdildi(-2147483647 - 1);
    QVERIFY(*static_cast<TTusSonuclari *>(gidipGel(t, TTusSonuclari::TIP).get()) == t);

    TMobilCariBilgisi m;
    m.setCARIADI(QStringLiteral("Güneş Otomotiv")); m.setCARINO(12); m.setTLBORC(1234.56);
    m.setTLBAKIYE(-0.1); m.setILCE(QStringLiteral("Üsküdar"));
    QVERIFY(*static_cast<TMobilCariBilgisi *>(gidipGel(m, TMobilCariBilgisi::TIP).get()) == m);

    TAcilisEkranlariki l;
    // The list record is first compared empty, then again with two elements.
    QVERIFY(*static_cast<TAcilisEkranlariki *>(gidipGel(l, TAcilisEkranlariki::TIP).get()) == l);
    TAcilisEkran e1, e2;
    e1.setSiraNo(1); e1.setResim(QStringLiteral("FFD8FFE0")); e1.setArama(QStringLiteral("#YENİ#"));
    e2.setSiraNo(2); e2.setBaslik(QStringLiteral("Fren"));
    l.setEkranlar({e1, e2});
    auto geri = gidipGel(l, TAcilisEkranlariki::TIP);
    QVERIFY(*static_cast<TAcilisEkranlariki *>(geri.get()) == l);

    // Nested objects get their own ids within one value.
    kw::JsonYazici y;
    kw::kayitYaz(y, &l);
    // The parent takes id 1, so the first nested element takes id 2.
    QVERIFY(y.sonuc().contains(R"("FEkranlar":[{"type":"mobilstokunit.TAcilisEkran","id":2,)"));

    // nil both ways
    kw::JsonYazici bos;
    kw::kayitYaz(bos, nullptr);
    QCOMPARE(bos.sonuc(), QByteArray("null"));
    QVERIFY(!kw::kayitOku(QJsonValue(QJsonValue::Null), TSonucBilgisi::TIP));
}

void TstKodlayici::eksikAlanVarsayilanKalir()
{
    // The unknown field is ignored and fields left out keep their defaults.
    const QByteArray j = R"({"type":"baglantiu.TSonucBilgisi","id":1,"fields":{"FADI":"ali","FBilinmeyen":3}})";
    auto k = kw::kayitOku<TSonucBilgisi>(QJsonDocument::fromJson(j).object());
    QCOMPARE(k->ADI(), QStringLiteral("ali"));
    QCOMPARE(k->MusteriTipi(), 1);
    QCOMPARE(k->Version(), 1);
}

void TstKodlayici::yanlisTipReddedilir()
{
    // Each body must throw: wrong class, text for an integer, a fraction, 3000000000 above the
    // int32 maximum 2147483647, a number for a bool, and fields as an array.
    const char *bozuklar[] = {
        R"({"type":"baglantiu.TTusSonuclari","id":1,"fields":{}})",           // wrong class
        R"({"type":"baglantiu.TSonucBilgisi","id":1,"fields":{"FCARINO":"7"}})",  // text for Integer
        R"({"type":"baglantiu.TSonucBilgisi","id":1,"fields":{"FCARINO":1.5}})",
        R"({"type":"baglantiu.TSonucBilgisi","id":1,"fields":{"FCARINO":3000000000}})",
        R"({"type":"baglantiu.TSonucBilgisi","id":1,"fields":{"FVarmi":1}})",
        R"({"type":"baglantiu.TSonucBilgisi","id":1,"fields":[]})",
    };
    for (const char *b : bozuklar)
        QVERIFY_THROWS_EXCEPTION(kw::KodlamaHatasi,
                                 kw::kayitOku(QJsonDocument::fromJson(b).object(), TSonucBilgisi::TIP));
}

void TstKodlayici::tabloHerKolonTipi()
{
    kw::Tablo t;
    t.kolonEkle(QStringLiteral("I"), kw::KolonTipi::Int32);
    t.kolonEkle(QStringLiteral("L"), kw::KolonTipi::Int64);
    t.kolonEkle(QStringLiteral("D"), kw::KolonTipi::Double);
    t.kolonEkle(QStringLiteral("C"), kw::KolonTipi::Currency);
    t.kolonEkle(QStringLiteral("B"), kw::KolonTipi::Bool);
    t.kolonEkle(QStringLiteral("S"), kw::KolonTipi::String);
    t.kolonEkle(QStringLiteral("T"), kw::KolonTipi::Date);
    t.kolonEkle(QStringLiteral("Z"), kw::KolonTipi::DateTime);
    t.kolonEkle(QStringLiteral("X"), kw::KolonTipi::Blob);
    // One value per column type, in the order the columns were added.
    t.satirEkle({-5, qlonglong(1) << 40, 0.1 + 0.2, 1234.5, true, QStringLiteral("Işık \"q\""),
                 QDate(2026, 2, 28), QDateTime(QDate(2026, 12, 11), QTime(23, 59, 58, 120)),
                 QByteArray("\x00\xff\x10", 3)});
    // Nine null QVariants give a row whose every cell is null.
    t.satirEkle(QVector<QVariant>(9));   // every cell null

    kw::JsonYazici y;
    kw::tabloYaz(y, t);
    const kw::Tablo geri = kw::tabloOku(QJsonDocument::fromJson(y.sonuc()).object());
    QVERIFY(geri == t);
    // 0.1 + 0.2 is 0.30000000000000004 as a double, so exact equality needs the writer to keep
    // every significant digit.
    QCOMPARE(geri.hucre(0, QStringLiteral("D")).toDouble(), 0.1 + 0.2);   // no digits lost
    QVERIFY(geri.hucre(1, QStringLiteral("S")).isNull());
    // X is the ninth column added, hence index 8.
    QCOMPARE(geri.kolonNo(QStringLiteral("X")), 8);
}

// Dates, times and texts are written without Qt's formatting; the text on
// the wire must stay what Qt's JSON gives for the same values.
void TstKodlayici::tarihVeMetinQtIleAyni()
{
    const QTimeZone ist("Europe/Istanbul");
    const QVector<QDate> tarihler = {QDate(2026, 2, 28), QDate(1, 1, 1), QDate(9999, 12, 31), QDate(10000, 1, 1),
                                     QDate(-44, 3, 15), QDate(1999, 9, 9), QDate()};
    const QVector<QDateTime> zamanlar = {
        QDateTime(QDate(2026, 12, 11), QTime(23, 59, 58, 120)), QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5, 6)),
        QDateTime(QDate(2026, 1, 2), QTime(0, 0)), QDateTime(QDate(9999, 12, 31), QTime(23, 59, 59, 999)),
        QDateTime(QDate(12000, 1, 1), QTime(1, 2)), QDateTime(QDate(2026, 6, 1), QTime(12, 0, 0, 7), Qt::UTC),
        QDateTime(QDate(2026, 6, 1), QTime(12, 0), Qt::OffsetFromUTC, 3 * 3600),
        QDateTime(QDate(2026, 6, 1), QTime(12, 0), ist), QDateTime()};
    const QStringList metinler = {QStringLiteral(""), QStringLiteral("düz"), QStringLiteral("\"\\/\b\f\n\r\t"),
                                  QString(QChar(1)) + QChar(0x1f) + QChar(0x7f), QStringLiteral("Işık \"q\" ğüşöç €"),
                                  QStringLiteral("x").repeated(5000) + QStringLiteral("\n")};
    kw::Tablo t;
    t.kolonEkle(QStringLiteral("T"), kw::KolonTipi::Date);
    t.kolonEkle(QStringLiteral("Z"), kw::KolonTipi::DateTime);
    t.kolonEkle(QStringLiteral("S"), kw::KolonTipi::String);
    // The lists hold 7 dates, 9 times and 6 texts, so n is 9 and value(i, …) pads the shorter
    // lists with fixed fillers.
    const int n = int(std::max({tarihler.size(), zamanlar.size(), metinler.size()}));
    QJsonArray beklenen;
    for (int i = 0; i < n; ++i) {
        const QDate d = tarihler.value(i, QDate(2026, 1, 1));
        const QDateTime z = zamanlar.value(i, QDateTime(QDate(2026, 1, 1), QTime(1, 1)));
        const QString m = metinler.value(i, QStringLiteral("m"));
        t.satirEkle({d, z, m});
        // Invalid dates and times are expected as JSON null; the rest use Qt's ISO forms, with
        // milliseconds for date-times.
        beklenen.append(QJsonArray{QVariant(d).isNull() ? QJsonValue() : QJsonValue(d.toString(Qt::ISODate)),
                                   QVariant(z).isNull() ? QJsonValue() : QJsonValue(z.toString(Qt::ISODateWithMs)),
                                   QJsonValue(m)});
    }
    kw::JsonYazici y;
    kw::tabloYaz(y, t);
    const QJsonObject o = QJsonDocument::fromJson(y.sonuc()).object();
    QCOMPARE(o.value(QStringLiteral("rows")).toArray(), beklenen);
    // Byte for byte, as Qt writes the same texts.
    for (int i = 0; i < n; ++i) {
        // Compact re-serialization of each expected row must appear verbatim in the writer's
        // output, which also pins escaping and spacing.
        const QByteArray satir = QJsonDocument(beklenen.at(i).toArray()).toJson(QJsonDocument::Compact);
        QVERIFY2(y.sonuc().contains(satir), satir.left(200).constData());
    }
}

void TstKodlayici::istekVeCevap()
{
    const kw::Metot &m = *kw::metotBul(u"ResimVer5");
    // ResimVer5 takes one int32 and answers an int64 and a byte array.
    const QByteArray istek = kw::istekYaz(m, {qint32(17)});
    QCOMPARE(istek, QByteArray(R"({"_parameters":[17]})"));
    QCOMPARE(std::get<qint32>(kw::istekOku(m, istek).at(0)), 17);

    const QByteArray cevap = kw::cevapYaz(m, {qint64(3), QByteArray("abc")});
    // Bytes travel as base64 text inside the result array.
    QCOMPARE(cevap, QByteArray(R"({"result":[3,"YWJj"]})"));
    const auto c = kw::cevapOku(m, cevap);
    QCOMPARE(std::get<qint64>(c[0]), 3);
    QCOMPARE(std::get<QByteArray>(c[1]), QByteArray("abc"));

    // A procedure answers an empty array; a nil record argument is null.
    const kw::Metot &secim = *kw::metotBul(u"SepetSecimGuncelle");
    // A method with no outputs answers an empty result array.
    QCOMPARE(kw::cevapYaz(secim, {}), QByteArray(R"({"result":[]})"));
    const kw::Metot &hepsi = *kw::metotBul(u"SepetHepsiniSil");
    QCOMPARE(kw::istekYaz(hepsi, {kw::Nesne()}), QByteArray(R"({"_parameters":[null]})"));
    // A null parameter reads back as an empty Nesne.
    QVERIFY(!std::get<kw::Nesne>(kw::istekOku(hepsi, R"({"_parameters":[null]})")[0]));

    QCOMPARE(kw::hataOku(kw::hataYaz(QStringLiteral("Stok bulunamadı"))), QStringLiteral("Stok bulunamadı"));
}

// Int64 values travel as JSON numbers (doubles): the largest ones are
// refused instead of being converted out of range.
void TstKodlayici::int64Siniri()
{
    const kw::Metot &resim = *kw::metotBul(u"ResimVer5");
    // -2^63 is exactly representable as a double, so the minimum survives.
    QCOMPARE(std::get<qint64>(kw::cevapOku(resim, R"({"result":[-9223372036854775808,""]})")[0]),
             std::numeric_limits<qint64>::min());
    // 9223372036854774784 is 2^63 minus 1024, the largest double below 2^63, so it still fits.
    QCOMPARE(std::get<qint64>(kw::cevapOku(resim, R"({"result":[9223372036854774784,""]})")[0]),
             Q_INT64_C(9223372036854774784));
    // 2^63 itself, 9.25e18 above it, and -9.3e18 below -2^63 all fall outside qint64 and must
    // throw.
    for (const char *b : {R"({"result":[9223372036854775808,""]})", R"({"result":[9.25e18,""]})",
                          R"({"result":[-9.3e18,""]})"})
        QVERIFY_THROWS_EXCEPTION(kw::IstekHatasi, kw::cevapOku(resim, b));
    // Table cells of type int64 apply the same limit.
    QVERIFY_THROWS_EXCEPTION(kw::IstekHatasi,
                             kw::tabloOku(QJsonDocument::fromJson(R"({"columns":[{"name":"L","type":"int64"}],"rows":[[9.25e18]]})").object()));
}

void TstKodlayici::bozukIstekler_data()
{
    QTest::addColumn<QString>("metot");
    QTest::addColumn<QByteArray>("govde");
    QTest::newRow("json degil") << "ResimVer5" << QByteArray("{\"_parameters\":[1");
    QTest::newRow("dizi yok") << "ResimVer5" << QByteArray("{\"p\":[1]}");
    // SepetSecimGuncelle is expected to reject a single argument as too few.
    QTest::newRow("eksik") << "SepetSecimGuncelle" << QByteArray("{\"_parameters\":[1]}");
    QTest::newRow("fazla") << "ResimVer5" << QByteArray("{\"_parameters\":[1,2]}");
    QTest::newRow("metin yerine sayi") << "BuyukGetir" << QByteArray("{\"_parameters\":[5]}");
    QTest::newRow("kesirli tamsayi") << "ResimVer5" << QByteArray("{\"_parameters\":[1.5]}");
    QTest::newRow("32 biti asan") << "ResimVer5" << QByteArray("{\"_parameters\":[2147483648]}");
    // The sixth value is text where a decimal is expected.
    QTest::newRow("ondalik yerine metin") << "SepetEkle2"
        << QByteArray(R"({"_parameters":[null,1,1,"a","b","3",18,1,0,1,0,0,0,0]})");
    QTest::newRow("yanlis nesne") << "SepetHepsiniSil"
        << QByteArray(R"({"_parameters":[{"type":"mobilstokunit.TAcilisEkran","id":1,"fields":{}}]})");
    QTest::newRow("govde dizi") << "KargoVer" << QByteArray("[]");
}

void TstKodlayici::bozukIstekler()
{
    QFETCH(QString, metot);
    QFETCH(QByteArray, govde);
    // Each row's method name must exist, since the result of metotBul is dereferenced directly.
    QVERIFY_THROWS_EXCEPTION(kw::IstekHatasi, kw::istekOku(*kw::metotBul(metot), govde));
}

void TstKodlayici::oleTarih()
{
    // Day 0 is 1899-12-30, and 2026-12-11 falls 46367 days later.
    QCOMPARE(kw::oleTarih(QDate(1899, 12, 30)), 0.0);
    QCOMPARE(kw::oleTarih(QDate(2026, 12, 11)), 46367.0);
    // 1900-01-01 is day 2, and 18:00 is 0.75 of a day, giving 2.75.
    QCOMPARE(kw::oleTarih(QDateTime(QDate(1900, 1, 1), QTime(18, 0))), 2.75);
    // oleGun drops the fraction: 46367.75 still gives 2026-12-11.
    QCOMPARE(kw::oleGun(46367.75), QDate(2026, 12, 11));
    QCOMPARE(kw::oleZaman(2.75), QDateTime(QDate(1900, 1, 1), QTime(18, 0)));
    // A date far outside any calendar, as a malformed call may send it.
    for (double d : {2.3e49, -1e300, 1e9, std::numeric_limits<double>::quiet_NaN()}) {
        QVERIFY(!kw::oleGun(d).isValid());
        QVERIFY(!kw::oleZaman(d).isValid());
    }
}

// Runs the tests under a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(TstKodlayici)
#include "tst_kodlayici.moc"
