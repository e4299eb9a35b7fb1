// Round trips of every record and every value type through the JSON form.
#include "baglantiu.h"
#include "dogrudanokuyucu.h"
#include "kodlayici.h"
#include "mobilstokunit.h"
#include "tarih.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimeZone>
#include <QtTest>
#include <limits>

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
    void dogrudanVeAgacAyni_data();
    void dogrudanVeAgacAyni();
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
    const kw::Metot *r = kw::metotBul(u"RaporGetir");
    QVERIFY(r);
    QCOMPARE(r->girdiSayisi(), 7);
    QCOMPARE(r->ciktiSayisi(), 1);
    QVERIFY(!kw::metotBul(u"Yok"));
}

void TstKodlayici::sonucBilgisiVarsayilanVeSira()
{
    TSonucBilgisi b;
    QCOMPARE(b.MusteriTipi(), 1);
    QCOMPARE(b.Version(), 1);
    QCOMPARE(b.Varmi(), false);
    b.setCariAdi(QStringLiteral("Çınar Oto Yedek Parça"));
    kw::JsonYazici y;
    kw::kayitYaz(y, &b);
    const QByteArray j = y.sonuc();
    QVERIFY(j.startsWith(R"({"type":"baglantiu.TSonucBilgisi","id":1,"fields":{"FBILGISAYARID":"","FSaticiMail":"","FSirano":0,)"));
    QVERIFY(j.contains(R"("Fcarikod":"","FVarmi":false,)"));
    QVERIFY(j.endsWith(R"("FMusteriTipi":1,"FVersion":1}})"));
    // Text survives as UTF-8 and reads back.
    auto geri = kw::kayitOku<TSonucBilgisi>(QJsonDocument::fromJson(j).object());
    QCOMPARE(geri->CariAdi(), b.CariAdi());
}

void TstKodlayici::kayitlarGidipGelir()
{
    auto gidipGel = [](const kw::Kayit &k, const char *tip) {
        kw::JsonYazici y;
        kw::kayitYaz(y, &k);
        return kw::kayitOku(QJsonDocument::fromJson(y.sonuc()).object(), tip);
    };

    TSonucBilgisi s;
    s.setBILGISAYARID(QStringLiteral("WD-WCC4E1234567"));
    s.setSirano(42); s.setCARINO(-7); s.setAKTIF(1); s.setVarmi(true); s.setMusteriTipi(3);
    s.setVersion(5); s.setcarikod(QStringLiteral("120.01.ş\"\\\n"));
    QVERIFY(*static_cast<TSonucBilgisi *>(gidipGel(s, TSonucBilgisi::TIP).get()) == s);

    TSiparisDipAyrinti d;
    d.setSizinMesaj(QStringLiteral("Acil, öğleden önce"));
    d.setSaticiNotu(QStringLiteral("İskonto onaylı"));
    QVERIFY(*static_cast<TSiparisDipAyrinti *>(gidipGel(d, TSiparisDipAyrinti::TIP).get()) == d);

    TTusSonuclari t;
    t.setAlindi(3); t.setGoruldu(2147483647); t.setSevkEdildi(-2147483647 - 1);
    QVERIFY(*static_cast<TTusSonuclari *>(gidipGel(t, TTusSonuclari::TIP).get()) == t);

    TMobilCariBilgisi m;
    m.setCARIADI(QStringLiteral("Güneş Otomotiv")); m.setCARINO(12); m.setTLBORC(1234.56);
    m.setTLBAKIYE(-0.1); m.setILCE(QStringLiteral("Üsküdar"));
    QVERIFY(*static_cast<TMobilCariBilgisi *>(gidipGel(m, TMobilCariBilgisi::TIP).get()) == m);

    TAcilisEkranlariki l;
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
    QVERIFY(y.sonuc().contains(R"("FEkranlar":[{"type":"mobilstokunit.TAcilisEkran","id":2,)"));

    // nil both ways
    kw::JsonYazici bos;
    kw::kayitYaz(bos, nullptr);
    QCOMPARE(bos.sonuc(), QByteArray("null"));
    QVERIFY(!kw::kayitOku(QJsonValue(QJsonValue::Null), TSonucBilgisi::TIP));
}

void TstKodlayici::eksikAlanVarsayilanKalir()
{
    const QByteArray j = R"({"type":"baglantiu.TSonucBilgisi","id":1,"fields":{"FADI":"ali","FBilinmeyen":3}})";
    auto k = kw::kayitOku<TSonucBilgisi>(QJsonDocument::fromJson(j).object());
    QCOMPARE(k->ADI(), QStringLiteral("ali"));
    QCOMPARE(k->MusteriTipi(), 1);
    QCOMPARE(k->Version(), 1);
}

void TstKodlayici::yanlisTipReddedilir()
{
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
    t.satirEkle({-5, qlonglong(1) << 40, 0.1 + 0.2, 1234.5, true, QStringLiteral("Işık \"q\""),
                 QDate(2026, 2, 28), QDateTime(QDate(2026, 12, 11), QTime(23, 59, 58, 120)),
                 QByteArray("\x00\xff\x10", 3)});
    t.satirEkle(QVector<QVariant>(9));   // every cell null

    kw::JsonYazici y;
    kw::tabloYaz(y, t);
    const kw::Tablo geri = kw::tabloOku(QJsonDocument::fromJson(y.sonuc()).object());
    QVERIFY(geri == t);
    QCOMPARE(geri.hucre(0, QStringLiteral("D")).toDouble(), 0.1 + 0.2);   // no digits lost
    QVERIFY(geri.hucre(1, QStringLiteral("S")).isNull());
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
    const int n = int(std::max({tarihler.size(), zamanlar.size(), metinler.size()}));
    QJsonArray beklenen;
    for (int i = 0; i < n; ++i) {
        const QDate d = tarihler.value(i, QDate(2026, 1, 1));
        const QDateTime z = zamanlar.value(i, QDateTime(QDate(2026, 1, 1), QTime(1, 1)));
        const QString m = metinler.value(i, QStringLiteral("m"));
        t.satirEkle({d, z, m});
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
        const QByteArray satir = QJsonDocument(beklenen.at(i).toArray()).toJson(QJsonDocument::Compact);
        QVERIFY2(y.sonuc().contains(satir), satir.left(200).constData());
    }
}

void TstKodlayici::istekVeCevap()
{
    const kw::Metot &m = *kw::metotBul(u"ResimVer5");
    const QByteArray istek = kw::istekYaz(m, {qint32(17)});
    QCOMPARE(istek, QByteArray(R"({"_parameters":[17]})"));
    QCOMPARE(std::get<qint32>(kw::istekOku(m, istek).at(0)), 17);

    const QByteArray cevap = kw::cevapYaz(m, {qint64(3), QByteArray("abc")});
    QCOMPARE(cevap, QByteArray(R"({"result":[3,"YWJj"]})"));
    const auto c = kw::cevapOku(m, cevap);
    QCOMPARE(std::get<qint64>(c[0]), 3);
    QCOMPARE(std::get<QByteArray>(c[1]), QByteArray("abc"));

    // A procedure answers an empty array; a nil record argument is null.
    const kw::Metot &secim = *kw::metotBul(u"SepetSecimGuncelle");
    QCOMPARE(kw::cevapYaz(secim, {}), QByteArray(R"({"result":[]})"));
    const kw::Metot &hepsi = *kw::metotBul(u"SepetHepsiniSil");
    QCOMPARE(kw::istekYaz(hepsi, {kw::Nesne()}), QByteArray(R"({"_parameters":[null]})"));
    QVERIFY(!std::get<kw::Nesne>(kw::istekOku(hepsi, R"({"_parameters":[null]})")[0]));

    QCOMPARE(kw::hataOku(kw::hataYaz(QStringLiteral("Stok bulunamadı"))), QStringLiteral("Stok bulunamadı"));
}

// Int64 values travel as JSON numbers (doubles): the largest ones are
// refused instead of being converted out of range.
void TstKodlayici::int64Siniri()
{
    const kw::Metot &resim = *kw::metotBul(u"ResimVer5");
    QCOMPARE(std::get<qint64>(kw::cevapOku(resim, R"({"result":[-9223372036854775808,""]})")[0]),
             std::numeric_limits<qint64>::min());
    QCOMPARE(std::get<qint64>(kw::cevapOku(resim, R"({"result":[9223372036854774784,""]})")[0]),
             Q_INT64_C(9223372036854774784));
    for (const char *b : {R"({"result":[9223372036854775808,""]})", R"({"result":[9.25e18,""]})",
                          R"({"result":[-9.3e18,""]})"})
        QVERIFY_THROWS_EXCEPTION(kw::IstekHatasi, kw::cevapOku(resim, b));
    QVERIFY_THROWS_EXCEPTION(kw::IstekHatasi,
                             kw::tabloOku(QJsonDocument::fromJson(R"({"columns":[{"name":"L","type":"int64"}],"rows":[[9.25e18]]})").object()));
}

void TstKodlayici::bozukIstekler_data()
{
    QTest::addColumn<QString>("metot");
    QTest::addColumn<QByteArray>("govde");
    QTest::newRow("json degil") << "ResimVer5" << QByteArray("{\"_parameters\":[1");
    QTest::newRow("dizi yok") << "ResimVer5" << QByteArray("{\"p\":[1]}");
    QTest::newRow("eksik") << "SepetSecimGuncelle" << QByteArray("{\"_parameters\":[1]}");
    QTest::newRow("fazla") << "ResimVer5" << QByteArray("{\"_parameters\":[1,2]}");
    QTest::newRow("metin yerine sayi") << "BuyukGetir" << QByteArray("{\"_parameters\":[5]}");
    QTest::newRow("kesirli tamsayi") << "ResimVer5" << QByteArray("{\"_parameters\":[1.5]}");
    QTest::newRow("32 biti asan") << "ResimVer5" << QByteArray("{\"_parameters\":[2147483648]}");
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
    QVERIFY_THROWS_EXCEPTION(kw::IstekHatasi, kw::istekOku(*kw::metotBul(metot), govde));
}

void TstKodlayici::oleTarih()
{
    QCOMPARE(kw::oleTarih(QDate(1899, 12, 30)), 0.0);
    QCOMPARE(kw::oleTarih(QDate(2026, 12, 11)), 46367.0);
    QCOMPARE(kw::oleTarih(QDateTime(QDate(1900, 1, 1), QTime(18, 0))), 2.75);
    QCOMPARE(kw::oleGun(46367.75), QDate(2026, 12, 11));
    QCOMPARE(kw::oleZaman(2.75), QDateTime(QDate(1900, 1, 1), QTime(18, 0)));
    // A date far outside any calendar, as a malformed call may send it.
    for (double d : {2.3e49, -1e300, 1e9, std::numeric_limits<double>::quiet_NaN()}) {
        QVERIFY(!kw::oleGun(d).isValid());
        QVERIFY(!kw::oleZaman(d).isValid());
    }
}

// A table answer with one column per wire type, around the given row cells.
static QByteArray ekstre(const QByteArray &satirlar)
{
    return R"({"result":[{"columns":[{"name":"I","type":"int32"},{"name":"L","type":"int64"},)"
           R"({"name":"D","type":"double"},{"name":"C","type":"currency"},{"name":"B","type":"bool"},)"
           R"({"name":"S","type":"string"},{"name":"T","type":"date"},{"name":"Z","type":"datetime"},)"
           R"({"name":"X","type":"blob"}],"rows":[)" + satirlar + "]}]}";
}

void TstKodlayici::dogrudanVeAgacAyni_data()
{
    QTest::addColumn<QString>("metot");
    QTest::addColumn<QByteArray>("govde");
    QTest::addColumn<bool>("dogrudan");   // the straight reader takes it (else the tree decodes it)
    const QByteArray sade = R"([1,2,1.5,2.25,true,"a","2024-02-29","2024-02-29T23:59:58.123","QUI="])";
    QTest::newRow("sade") << "CariEkstreVer" << ekstre(sade) << true;
    QTest::newRow("bos tablo") << "CariEkstreVer" << ekstre("") << true;
    QTest::newRow("bosluklu") << "CariEkstreVer"
        << (" \n{ \"result\" :\t[" + ekstre(sade + "," + sade).mid(11).chopped(2) + " ] } \r\n") << true;
    QTest::newRow("null") << "CariEkstreVer" << ekstre("[null,null,null,null,null,null,null,null,null]") << true;
    QTest::newRow("sayi sinirlari") << "CariEkstreVer"
        << ekstre(R"([-2147483648,-9223372036854775808,-0,-0.0,true,"",null,null,""],)"
                  R"([2147483647,9223372036854774784,5e-324,9007199254740993,false,"",null,null,""],)"
                  R"([0,-0,1e308,-1.7976931348623157e308,false,"",null,null,""],)"
                  R"([-0,1E2,0.1,123456789012.345678,false,"",null,null,""])") << true;
    QTest::newRow("kacislar ve unicode") << "CariEkstreVer"
        << ekstre(R"([0,0,0,0,false,"\"\\\/\b\f\n\r\t \u00e7\u011F \ud83d\ude00 ÇĞİÖŞÜ çğıöşü € 😀","0001-01-01","1970-01-01T00:00:00.000",""])") << true;
    QTest::newRow("tarih bicimleri Qt'ye") << "CariEkstreVer"
        << ekstre(R"([0,0,0,0,false,"","2024-02-09","2024-01-05T10:00:00","AA"])") << true;
    QTest::newRow("gecersiz tarih") << "CariEkstreVer" << ekstre(R"([0,0,0,0,false,"","2023-02-29",null,null])") << false;
    QTest::newRow("tarih degil") << "CariEkstreVer" << ekstre(R"([0,0,0,0,false,"","2024-2-9x",null,null])") << false;
    QTest::newRow("yalniz vekil") << "CariEkstreVer" << ekstre(R"([0,0,0,0,false,"\ud800x",null,null,null])") << false;
    QTest::newRow("bozuk utf8") << "CariEkstreVer" << ekstre("[0,0,0,0,false,\"\xc3\x28\",null,null,null]") << false;
    QTest::newRow("asiri uzun utf8") << "CariEkstreVer" << ekstre("[0,0,0,0,false,\"\xc0\xaf\",null,null,null]") << false;
    QTest::newRow("kontrol karakteri") << "CariEkstreVer" << ekstre("[0,0,0,0,false,\"a\x01\",null,null,null]") << false;
    QTest::newRow("kesirli tamsayi") << "CariEkstreVer" << ekstre(R"([1.5,0,0,0,false,"",null,null,null])") << false;
    QTest::newRow("32 biti asan") << "CariEkstreVer" << ekstre(R"([2147483648,0,0,0,false,"",null,null,null])") << false;
    QTest::newRow("64 biti asan") << "CariEkstreVer" << ekstre(R"([0,9223372036854775807,0,0,false,"",null,null,null])") << false;
    QTest::newRow("sonsuz") << "CariEkstreVer" << ekstre(R"([0,0,1e400,0,false,"",null,null,null])") << false;
    QTest::newRow("basta sifir") << "CariEkstreVer" << ekstre(R"([01,0,0,0,false,"",null,null,null])") << false;
    QTest::newRow("eksik hucre") << "CariEkstreVer" << ekstre(R"([0,0,0,0,false,"",null,null])") << false;
    QTest::newRow("fazla hucre") << "CariEkstreVer" << ekstre(R"([0,0,0,0,false,"",null,null,null,null])") << false;
    QTest::newRow("metin yerine sayi") << "CariEkstreVer" << ekstre(R"([0,0,0,0,false,5,null,null,null])") << false;
    QTest::newRow("yarim") << "CariEkstreVer" << ekstre(sade).chopped(3) << false;
    QTest::newRow("sonda cop") << "CariEkstreVer" << ekstre(sade) + "x" << false;
    QTest::newRow("cift result") << "CariEkstreVer" << QByteArray(R"({"result":[],"result":[]})") << false;
    QTest::newRow("bilinmeyen kolon tipi") << "CariEkstreVer"
        << QByteArray(R"({"result":[{"columns":[{"name":"A","type":"money"}],"rows":[]}]})") << false;
    QTest::newRow("kolonsuz") << "CariEkstreVer" << QByteArray(R"({"result":[{"rows":[[]]}]})") << false;
    QTest::newRow("fazladan anahtarlar") << "CariEkstreVer"
        << QByteArray(R"({"x":{"y":[1,{"z":null}]},"result":[{"k":true,"columns":[{"type":"string","n":1,"name":"A"}],"rows":[["b"]]}],"w":"v"})")
        << true;
    QTest::newRow("tablo disi degerler") << "ResimVer5" << QByteArray(R"({"result":[-9223372036854775808,"QUJD"]})") << true;
    QTest::newRow("bos nesne") << "BuyukGetir" << QByteArray(R"({"result":[null]})") << true;
    QTest::newRow("nesne") << "TusSonuclariVer"
        << QByteArray(R"({"result":[{"type":"baglantiu.TTusSonuclari","id":1,"fields":{"FAlindi":2,"FOnaylandi":1,)"
                      R"("FParcaliHazirlandi":1,"FSevkEdildi":2,"FHazirlandi":1,"FGoruldu":1}}]})") << true;
    QTest::newRow("eksik deger") << "ResimVer5" << QByteArray(R"({"result":[1]})") << false;
}

// The straight reader and the tree give the same values, or the same refusal.
void TstKodlayici::dogrudanVeAgacAyni()
{
    QFETCH(QString, metot);
    QFETCH(QByteArray, govde);
    QFETCH(bool, dogrudan);
    const kw::Metot &m = *kw::metotBul(metot);
    QCOMPARE(kw::cevapDogrudanOku(m, govde).has_value(), dogrudan);
    QVector<kw::Deger> agac;
    try {
        agac = kw::cevapAgacOku(m, govde);
    } catch (const kw::IstekHatasi &beklenen) {
        try {
            kw::cevapOku(m, govde);
            QFAIL("the tree refuses the body, cevapOku took it");
        } catch (const kw::IstekHatasi &e) {
            QCOMPARE(QString::fromStdString(e.what()), QString::fromStdString(beklenen.what()));
        }
        return;
    }
    const QVector<kw::Deger> yeni = kw::cevapOku(m, govde);
    QCOMPARE(kw::cevapYaz(m, yeni), kw::cevapYaz(m, agac));
    // Tables also cell by cell (types included), and == takes -0.0 for 0.0:
    // the signs of the doubles must agree too.
    for (int i = 0; i < agac.size(); ++i) {
        if (!std::holds_alternative<kw::Tablo>(agac[i]))
            continue;
        const kw::Tablo &a = std::get<kw::Tablo>(agac[i]), &b = std::get<kw::Tablo>(yeni[i]);
        QVERIFY(a == b);
        for (int r = 0; r < a.satirSayisi(); ++r)
            for (int c = 0; c < a.kolonlar.size(); ++c)
                if (a.satirlar[r][c].typeId() == QMetaType::Double)
                    QCOMPARE(std::signbit(b.satirlar[r][c].toDouble()), std::signbit(a.satirlar[r][c].toDouble()));
    }
}

QTEST_GUILESS_MAIN(TstKodlayici)
#include "tst_kodlayici.moc"
