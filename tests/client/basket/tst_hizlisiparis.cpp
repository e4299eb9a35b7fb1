// The quick order pad: reading pasted lines (a table of cases), CSV and
// spreadsheet imports, and the pad against a real server: resolution,
// adding with the dealer's prices read back from the server, nothing added
// twice.
#include "hizlisiparis.h"
#include "sepetortak.h"
#include "tablookuyucu.h"
#include "xlsyazici.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <zip.h>

using sepet::HizliSatir;

// Registers the optional type with Qt's meta-type system so addColumn and QFETCH can hold it in
// the test data table; without it the miktar table does not compile.
Q_DECLARE_METATYPE(std::optional<double>)

namespace {

// A minimal .xlsx as spreadsheet programs write it: shared strings, a
// number, an inline string, and the first sheet found through the workbook.
bool xlsxYaz(const QString &yol)
{
    int hata = 0;
    // ZIP_CREATE | ZIP_TRUNCATE creates the archive or empties an existing one, so each run starts
    // from no entries; on failure libzip puts its error code in hata and the function returns
    // false.
    zip_t *z = zip_open(QFile::encodeName(yol).constData(), ZIP_CREATE | ZIP_TRUNCATE, &hata);
    if (!z)
        return false;
    // Each entry's bytes are copied to the heap because zip_source_buffer with freep 0 neither
    // copies nor frees the buffer, and libzip reads it only when zip_close writes the archive,
    // long after this lambda's argument is gone.
    const auto ekle = [z](const char *ad, const QByteArray &icerik) {
        auto *kopya = new QByteArray(icerik);
        zip_source_t *s = zip_source_buffer(z, kopya->constData(), zip_uint64_t(kopya->size()), 0);
        // False when the source cannot be made or the entry cannot be added; ZIP_FL_OVERWRITE lets
        // a repeated name replace the earlier entry.
        return s && zip_file_add(z, ad, s, ZIP_FL_OVERWRITE) >= 0;
    };
    // The && chain stops at the first failed entry. The sheet is found only through the workbook:
    // sheet r:id rId7, then the rels Target worksheets/liste.xml, so a reader must follow the
    // relationship. Shared string 2 is split into two rich-text runs ("W 712" and "/95"), sheet
    // row 3 is absent, and row 4 has an inline string, 2.5 in B, nothing in C and 9 in D.
    bool tamam = ekle("[Content_Types].xml", R"(<?xml version="1.0"?><Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types"/>)")
                 && ekle("xl/workbook.xml", R"(<?xml version="1.0"?><workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><sheets><sheet name="Liste" sheetId="1" r:id="rId7"/></sheets></workbook>)")
                 && ekle("xl/_rels/workbook.xml.rels", R"(<?xml version="1.0"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId7" Type="worksheet" Target="worksheets/liste.xml"/></Relationships>)")
                 && ekle("xl/sharedStrings.xml", R"(<?xml version="1.0"?><sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><si><t>Kod</t></si><si><t>Miktar</t></si><si><r><t>W 712</t></r><r><t>/95</t></r></si></sst>)")
                 && ekle("xl/worksheets/liste.xml", R"(<?xml version="1.0"?><worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>)"
                                                    R"(<row r="1"><c r="A1" t="s"><v>0</v></c><c r="B1" t="s"><v>1</v></c></row>)"
                                                    R"(<row r="2"><c r="A2" t="s"><v>2</v></c><c r="B2"><v>3</v></c></row>)"
                                                    R"(<row r="4"><c r="A4" t="inlineStr"><is><t>6001603190</t></is></c><c r="B4"><v>2.5</v></c><c r="D4"><v>9</v></c></row>)"
                                                    R"(</sheetData></worksheet>)");
    // zip_close runs even after a failed entry so the handle is released; success needs both the
    // written archive and every entry added.
    return zip_close(z) == 0 && tamam;
}

}  // namespace

// Both server tests share one server and one SepetOrtami; each calls o.kur, which builds a new
// window and empties bayi3's basket on the server first.
class TstHizliSiparis : public QObject {
    Q_OBJECT
    kt::SunucuSureci srv{300};
    SepetOrtami o;

private slots:
    // Runs once before every slot, so the pure parsing slots also wait for the server start.
    void initTestCase() { QVERIFY2(srv.baslat(), qPrintable(srv.hata())); }

    // An empty optional marks a rejected text. The rows expect a point before three digits
    // ("1.000") to read as thousands while "2.5" stays 2.5, and expect zero, negatives, 10001,
    // words and exponent forms to be refused.
    void miktar_data()
    {
        QTest::addColumn<QString>("metin");
        QTest::addColumn<std::optional<double>>("beklenen");
        QTest::newRow("whole") << "4" << std::optional<double>(4);
        QTest::newRow("decimal comma") << "2,5" << std::optional<double>(2.5);
        QTest::newRow("decimal point") << "2.5" << std::optional<double>(2.5);
        QTest::newRow("Turkish thousands") << "1.000" << std::optional<double>(1000);
        QTest::newRow("thousands and comma") << "1.000,5" << std::optional<double>(1000.5);
        QTest::newRow("zero") << "0" << std::optional<double>();
        QTest::newRow("negative") << "-3" << std::optional<double>();
        QTest::newRow("above the line limit") << "10001" << std::optional<double>();
        QTest::newRow("word") << "adet" << std::optional<double>();
        QTest::newRow("exponent") << "1e308" << std::optional<double>();
    }
    void miktar()
    {
        QFETCH(QString, metin);
        QFETCH(std::optional<double>, beklenen);
        // Two empty optionals compare equal, so the refused rows pass only when miktarOku returns
        // no value at all.
        QCOMPARE(sepet::miktarOku(metin), beklenen);
    }

    // tekKod expects the whole trimmed line only for lines split at blanks, so it can later be
    // tried as one code: "XK 2040" gives code XK, quantity 2040 and tekKod "XK 2040". Lines with
    // an error keep quantity 1.0.
    void satirlar_data()
    {
        QTest::addColumn<QString>("metin");
        QTest::addColumn<QString>("kod");
        QTest::addColumn<double>("miktar");
        QTest::addColumn<QString>("tekKod");
        QTest::addColumn<QString>("hata");
        QTest::newRow("blank") << "FRN.000019 4" << "FRN.000019" << 4.0 << "FRN.000019 4" << "";
        QTest::newRow("semicolon") << "FRN.000019;4" << "FRN.000019" << 4.0 << "" << "";
        QTest::newRow("tab, more cells") << "FRN.000019\t4\tFren balatası" << "FRN.000019" << 4.0 << "" << "";
        QTest::newRow("comma") << "FRN.000019,4" << "FRN.000019" << 4.0 << "" << "";
        QTest::newRow("decimal comma after a blank") << "  FRN.000019   2,5 " << "FRN.000019" << 2.5 << "FRN.000019   2,5" << "";
        QTest::newRow("code alone") << "FRN.000019" << "FRN.000019" << 1.0 << "" << "";
        QTest::newRow("code with blanks") << "1K0 615 301 AA" << "1K0 615 301 AA" << 1.0 << "" << "";
        QTest::newRow("code ending in digits") << "XK 2040" << "XK" << 2040.0 << "XK 2040" << "";
        QTest::newRow("unreadable quantity") << "FRN.000019;iki" << "FRN.000019" << 1.0 << "" << "Miktar okunamadı: iki";
        QTest::newRow("zero quantity") << "FRN.000019\t0" << "FRN.000019" << 1.0 << "" << "Miktar okunamadı: 0";
        QTest::newRow("no code") << ";5" << "" << 1.0 << "" << "Kod yok";
    }
    void satirlar()
    {
        QFETCH(QString, metin);
        QFETCH(QString, kod);
        QFETCH(double, miktar);
        QFETCH(QString, tekKod);
        QFETCH(QString, hata);
        // Each row's text is one line, so exactly one parsed line is expected.
        const QVector<HizliSatir> l = sepet::satirlariAyir(metin);
        QCOMPARE(l.size(), 1);
        QCOMPARE(l[0].kod, kod);
        QCOMPARE(l[0].miktar, miktar);
        QCOMPARE(l[0].tekKod, tekKod);
        QCOMPARE(l[0].hata, hata);
    }

    // Blank and junk lines are left out; the others keep their line numbers.
    void bosVeCopSatirlar()
    {
        // The lines are 1 "A 1", 2 empty, 3 blanks, 4 "B;2", 5 "-- / --", 6 "C"; dropped lines
        // still count, and "\r\n" is one break, which gives 1, 4 and 6.
        const QVector<HizliSatir> l = sepet::satirlariAyir(QStringLiteral("A 1\n\n  \r\nB;2\r\n-- / --\nC\n"));
        QCOMPARE(l.size(), 3);
        QCOMPARE((QList<int>{l[0].satirNo, l[1].satirNo, l[2].satirNo}), (QList<int>{1, 4, 6}));
        QVERIFY(sepet::satirlariAyir(QStringLiteral("\n \n.;.\n")).isEmpty());
    }

    // What goes to the server and how the answer comes back to the lines:
    // a code that matches nothing falls back to the whole line.
    void cozumEslemesi()
    {
        const QVector<HizliSatir> l = sepet::satirlariAyir(QStringLiteral("XK 2040\nYOK;1\nA 3\nB"));
        QCOMPARE(sepet::cozumIstegi(l), QStringLiteral("XK\nYOK\nA\nB\nXK 2040\nA 3"));
        kw::Tablo t;
        t.kolonEkle(QStringLiteral("SATIR"), kw::KolonTipi::Int32);
        t.kolonEkle(QStringLiteral("STOK_STOKNO"), kw::KolonTipi::Int32);
        // "XK 2040" (request line 4) is item 20; "A" is item 7 and "A 3" item 8;
        // "B" matches two items.
        t.satirEkle({4, 20});
        t.satirEkle({2, 7});
        t.satirEkle({5, 8});
        t.satirEkle({3, 30});
        t.satirEkle({3, 31});
        const QVector<sepet::CozulmusSatir> c = sepet::cozumuEsle(l, t);
        QCOMPARE(c.size(), 4);
        QCOMPARE(c[0].adaylar, QVector<int>{0});
        QCOMPARE(c[0].satir.kod, QStringLiteral("XK 2040"));
        QCOMPARE(c[0].satir.miktar, 1.0);
        QVERIFY(c[1].adaylar.isEmpty());
        QCOMPARE(c[2].adaylar, QVector<int>{1});   // its own code first: 3 of item 7
        QCOMPARE(c[2].satir.miktar, 3.0);
        QCOMPARE(c[3].adaylar, (QVector<int>{3, 4}));
    }

    void csv()
    {
        // The leading BOM is dropped, CRLF and LF both end rows, the blank row is skipped (five
        // text lines, four rows), a quoted field keeps its semicolon, and doubled quotes become
        // one.
        const QVector<QStringList> l =
            kt::csvAyir(QStringLiteral("\xFEFFKod;Miktar\r\n\"W 712;95\";\"2,5\"\r\n\r\nFRN.000019;4\n\"Tırnak \"\"x\"\"\";1"));
        QCOMPARE(l.size(), 4);
        QCOMPARE(l[0], (QStringList{"Kod", "Miktar"}));
        QCOMPARE(l[1], (QStringList{"W 712;95", "2,5"}));
        QCOMPARE(l[2], (QStringList{"FRN.000019", "4"}));
        QCOMPARE(l[3], (QStringList{QStringLiteral("Tırnak \"x\""), "1"}));
        // Without semicolons the same text is split at commas.
        QCOMPARE(kt::csvAyir(QStringLiteral("A,1\nB,2")).value(1), (QStringList{"B", "2"}));
    }

    // The same list as .xls (our own BIFF8 writer) and .xlsx: the first two
    // columns become the pad's lines, numbers in their plain form.
    void excelDosyalari()
    {
        QTemporaryDir d;
        const QString xlsx = d.filePath(QStringLiteral("liste.xlsx"));
        QVERIFY(xlsxYaz(xlsx));
        QString hata;
        // The reader fills hata when it fails. The absent sheet row 3 comes back as an empty row
        // so later rows keep their sheet positions, rich-text runs are joined, and the number 3
        // comes back as "3".
        auto l = kt::TabloOku(xlsx, &hata);
        QVERIFY2(l, qPrintable(hata));
        QCOMPARE(l->size(), 4);
        QCOMPARE(l->at(1), (QStringList{"W 712/95", "3"}));
        QVERIFY(l->at(2).isEmpty());
        QCOMPARE(l->at(3), (QStringList{"6001603190", "2.5", "", "9"}));

        const QString xls = d.filePath(QStringLiteral("liste.xls"));
        // The 6001603190.0 cell is written as a number, and reading it back must give its plain
        // digits, not an exponent form.
        QVERIFY(kt::xlsYaz(xls, {kt::XlsKolon(QStringLiteral("Kod")), kt::XlsKolon(QStringLiteral("Miktar"))},
                           {{QStringLiteral("W 712/95"), 3.0}, {6001603190.0, 2.5}}, &hata));
        l = kt::TabloOku(xls, &hata);
        QVERIFY2(l, qPrintable(hata));
        QCOMPARE(l->value(1), (QStringList{"W 712/95", "3"}));
        QCOMPARE(l->value(2), (QStringList{"6001603190", "2.5"}));

        // A missing file and a file that is not a zip archive both fail, and the second must leave
        // an error text.
        QVERIFY(!kt::TabloOku(d.filePath(QStringLiteral("yok.xlsx")), &hata));
        QFile bozuk(d.filePath(QStringLiteral("bozuk.xlsx")));
        QVERIFY(bozuk.open(QIODevice::WriteOnly));
        bozuk.write("bu bir excel degil");
        bozuk.close();
        QVERIFY(!kt::TabloOku(bozuk.fileName(), &hata));
        QVERIFY(!hata.isEmpty());
    }

    // Typed lines against the demo store: an exact code, one without its
    // separators, an OEM number, an unknown code; the lines go into the
    // basket with the dealer's prices, and a second press adds nothing.
    void kontrolVeSepeteEkle()
    {
        QVERIFY(o.kur(srv));
        kw::Tablo stok;
        o.cagir([&](TServerMethods1Client &p) { stok = p.StokAraGetirTarvel(QStringLiteral("FİLTRE"), o.w->sbilgi().Kopya()); });
        QVERIFY(stok.satirSayisi() >= 3);
        const auto h = [&](int r, const char *a) { return stok.hucre(r, QLatin1String(a)); };
        // The search starts at row 2 so the OEM line names an item other than the two barcode
        // lines, and it stops at the first row with an OEM1 value.
        int oemSatiri = -1;
        for (int r = 2; r < stok.satirSayisi() && oemSatiri < 0; ++r)
            if (!h(r, "OEM1").toString().isEmpty())
                oemSatiri = r;
        QVERIFY(oemSatiri >= 0);
        // Blanks, dots, hyphens and slashes are removed and the text is lowercased below, so this
        // line only resolves if matching ignores separators and case.
        QString bitisik = h(1, "BARKOD").toString();
        bitisik.remove(QRegularExpression(QStringLiteral("[ .\\-/]")));

        sepet::THizliSiparis d(*o.w, *o.sepet, o.w.get());
        // Five lines: row 0 times 3, row 1 squashed times 2,5, the OEM code alone (quantity 1), an
        // unknown code times 4, and row 0 again times 1 after a tab.
        d.satirlar->setPlainText(h(0, "BARKOD").toString() + QStringLiteral(" 3\n") + bitisik.toLower()
                                 + QStringLiteral(";2,5\n") + h(oemSatiri, "OEM1").toString()
                                 + QStringLiteral("\nYOK-KOD-999 4\n") + h(0, "BARKOD").toString() + QStringLiteral("\t1"));
        QVERIFY(d.KontrolEt());
        QCOMPARE(d.izgara->GorunenSatirSayisi(), 4);
        QCOMPARE(d.hataIzgara->GorunenSatirSayisi(), 1);
        QVERIFY(d.hataIzgara->GorunumModeli()->index(0, 2).data().toString().startsWith(QStringLiteral("Kod bulunamadı")));

        // SepeteEkle returns the number of lines sent; the resolved table is emptied afterwards,
        // which is why a second press finds nothing.
        QCOMPARE(d.SepeteEkle(), 4);
        QCOMPARE(d.durum->text(), QStringLiteral("4 satır sepete eklendi"));
        QCOMPARE(d.izgara->GorunenSatirSayisi(), 0);
        QCOMPARE(d.hataIzgara->GorunenSatirSayisi(), 1);   // the unknown code is still shown
        kw::Tablo s = o.sunucuSepeti();
        QCOMPARE(s.satirSayisi(), 3);   // the two lines of the first item are one basket line
        // Row 0 is expected as 3 + 1 = 4 on one line. Price and first discount must equal the
        // stock search's FIYAT and IND1 for that item.
        for (const auto &[satir, miktar] : {std::pair{0, 4.0}, std::pair{1, 2.5}, std::pair{oemSatiri, 1.0}}) {
            int bulunan = -1;
            for (int r = 0; r < s.satirSayisi(); ++r)
                if (s.hucre(r, QStringLiteral("STOKNO")).toInt() == h(satir, "STOK_STOKNO").toInt())
                    bulunan = r;
            QVERIFY(bulunan >= 0);
            QCOMPARE(s.hucre(bulunan, QStringLiteral("MIKTAR")).toDouble(), miktar);
            QCOMPARE(s.hucre(bulunan, QStringLiteral("BIRIMFIYAT")).toDouble(), h(satir, "FIYAT").toDouble());
            QCOMPARE(s.hucre(bulunan, QStringLiteral("INDIRIMORANI1")).toDouble(), h(satir, "IND1").toDouble());
        }
        // The basket tab's title carries the server's line count.
        QCOMPARE(o.w->baslik(o.w->sepetSekme), QStringLiteral("3=Sepet"));

        // Pressed again (also with Ctrl+Enter): nothing more reaches the server.
        MesajKaydi kayit;
        QCOMPARE(d.SepeteEkle(), 0);
        QTest::keyClick(d.satirlar, Qt::Key_Return, Qt::ControlModifier);
        QCOMPARE(o.sunucuSepeti().satirSayisi(), 3);
        QCOMPARE(o.sunucuSepeti().hucre(0, QStringLiteral("MIKTAR")), s.hucre(0, QStringLiteral("MIKTAR")));

        // An item already in the basket: its line's quantity grows.
        d.satirlar->setPlainText(h(0, "BARKOD").toString() + QStringLiteral(" 6"));
        QTest::keyClick(d.satirlar, Qt::Key_Return, Qt::ControlModifier);
        s = o.sunucuSepeti();
        QCOMPARE(s.satirSayisi(), 3);
        for (int r = 0; r < s.satirSayisi(); ++r)
            if (s.hucre(r, QStringLiteral("STOKNO")).toInt() == h(0, "STOK_STOKNO").toInt())
                QCOMPARE(s.hucre(r, QStringLiteral("MIKTAR")).toDouble(), 10.0);
    }

    // An imported file goes through the same check.
    void iceAktarilanDosya()
    {
        // A new window and an emptied basket, so the one line read back holds exactly the file's
        // 7.
        QVERIFY(o.kur(srv));
        kw::Tablo stok;
        o.cagir([&](TServerMethods1Client &p) { stok = p.StokAraGetirTarvel(QStringLiteral("FİLTRE"), o.w->sbilgi().Kopya()); });
        QTemporaryDir dizin;
        QFile f(dizin.filePath(QStringLiteral("liste.csv")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The header row "Kod;Miktar" is read as a line too; its quantity cannot be read, so it
        // goes to the error grid.
        f.write(QStringLiteral("Kod;Miktar\n%1;7\n").arg(stok.hucre(0, QStringLiteral("BARKOD")).toString()).toUtf8());
        f.close();
        sepet::THizliSiparis d(*o.w, *o.sepet, o.w.get());
        QVERIFY(d.DosyaAl(f.fileName()));
        QCOMPARE(d.izgara->GorunenSatirSayisi(), 1);
        QCOMPARE(d.hataIzgara->GorunenSatirSayisi(), 1);   // the header row: "Miktar okunamadı: Miktar"
        QCOMPARE(d.SepeteEkle(), 1);
        QCOMPARE(o.sunucuSepeti().hucre(0, QStringLiteral("MIKTAR")).toDouble(), 7.0);
    }
};

// QTEST_MAIN builds the QApplication the widgets need and runs the slots in declaration order, so
// initTestCase starts the server before any other slot.
QTEST_MAIN(TstHizliSiparis)
#include "tst_hizlisiparis.moc"
