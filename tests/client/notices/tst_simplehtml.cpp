// The one-line HTML subset: the tree the forgiving parser builds (and where
// it gives up), the colour values, the measured layout, what is drawn and
// the link areas.
#include "simplehtml.h"

#include <QImage>
#include <QPainter>
#include <QtTest>

namespace {

// A compact picture of a tree: TAG{attributes}"own text"[children]; a text
// node is "#".
QString dok(const TSimpleHTMLNode *n)
{
    // An empty tag name marks a text node.
    QString s = n->TagName().isEmpty() ? QStringLiteral("#") : n->TagName();
    if (n->AttributeCount() > 0) {
        QStringList l;
        // Only these seven attributes are printed, always in this order whatever the source order.
        // A node whose only attributes are others, such as name or bgcolor, prints "{}".
        for (const char *ad : {"href", "src", "color", "size", "width", "hspace", "dir"})
            if (n->HasAttribute(QString::fromLatin1(ad)))
                l << QString::fromLatin1(ad) + u'=' + n->GetAttributes(QString::fromLatin1(ad));
        s += u'{' + l.join(u',') + u'}';
    }
    if (!n->Text().isEmpty())
        s += u'"' + n->Text() + u'"';
    // Children are printed recursively and joined by one blank; for example, "Hello <b>World</b>"
    // gives HTML[#"Hello " B"World"].
    if (n->HasChildren()) {
        QStringList l;
        for (int i = 0; i < n->ChildCount(); ++i)
            l << dok(n->GetChildren(i));
        s += u'[' + l.join(u' ') + u']';
    }
    return s;
}

// All expected sizes are computed from this 24 px font, so they hold for whatever face the system
// picks for Arial.
QFont temelFont()
{
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(24);
    return f;
}

// Without a painter the canvas is used only for measuring (Extend, CollectLinks).
TCanvas tuval(QPainter *p = nullptr)
{
    TCanvas c;
    c.font = temelFont();
    c.yazi = Qt::black;
    c.painter = p;
    return c;
}

int genislik(const QFont &f, const QString &s) { return QFontMetrics(f).horizontalAdvance(s); }

QFont kalin(QFont f)
{
    f.setBold(true);
    return f;
}

QFont piksel(QFont f, int px)
{
    f.setPixelSize(px);
    return f;
}

// Draws a document on white, one line 40 pixels high.
QImage ciz(const QString &html, int en = 600)
{
    // The 40 px height sets the vertical centring that cizim and baglantilar compute as (40 - h) /
    // 2.
    QImage img(en, 40, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    TCanvas c = tuval(&p);
    TSimpleHTML(html).Draw(c, QRect(0, 0, en, 40));
    return img;
}

// A null rectangle means the whole image; QRect's bottom and right are inclusive, so the loops
// cover exactly the rectangle.
int say(const QImage &img, const std::function<bool(QRgb)> &kosul, const QRect &alan = {})
{
    const QRect r = alan.isNull() ? img.rect() : alan;
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            n += kosul(img.pixel(x, y));
    return n;
}

bool kirmizi(QRgb c) { return qRed(c) > 200 && qGreen(c) < 80 && qBlue(c) < 80; }
bool koyu(QRgb c) { return qGray(c) < 100; }

// The rightmost column with ink, -1 if none.
int sagKenar(const QImage &img)
{
    // Scans columns from the right; any pixel darker than gray 200 counts as ink.
    for (int x = img.width() - 1; x >= 0; --x)
        for (int y = 0; y < img.height(); ++y)
            if (qGray(img.pixel(x, y)) < 200)
                return x;
    return -1;
}

}  // namespace

// Checks the forgiving parser, colour names, measuring, drawing and link areas against sizes
// derived from the same fonts.
class TstSimpleHtml : public QObject {
    Q_OBJECT
private slots:
    void ayristir_data();
    void ayristir();
    void renk_data();
    void renk();
    void olcu_data();
    void olcu();
    void resimOnbellegi();
    void cizim();
    void baglantilar();
};

void TstSimpleHtml::ayristir_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<QString>("agac");
    QTest::addColumn<bool>("tamam");
    QTest::newRow("düz metin") << "Merhaba" << "HTML\"Merhaba\"" << true;
    QTest::newRow("kalın kelime") << "Hello <b>World</b>" << "HTML[#\"Hello \" B\"World\"]" << true;
    // After a failure the tree keeps what was built: the open B is kept, but its text is not, and
    // Parsed() is false.
    QTest::newRow("kapanmayan B") << "Hello <b>World" << "HTML[#\"Hello \" B]" << false;
    QTest::newRow("iç içe") << "<b>a<i>b</i>c</b>" << "HTML[B[#\"a\" I\"b\" #\"c\"]]" << true;
    QTest::newRow("büyük küçük harf") << "<Font>x</FONT>" << "HTML[FONT\"x\"]" << true;
    QTest::newRow("boşluklar kalır") << "a\t b\n" << "HTML\"a\t b\n\"" << true;
    QTest::newRow("kapanışta boşluk") << "<b>x</b  >y" << "HTML[B\"x\" #\"y\"]" << true;
    QTest::newRow("bilinen referans") << "a &amp; b &euro;" << "HTML\"a & b €\"" << true;
    QTest::newRow("bilinmeyen referans kalır") << "a &foo; b" << "HTML\"a &foo; b\"" << true;
    // Reference names are case-sensitive, so &AMP; stays as written.
    QTest::newRow("büyük harfli ad ayrı") << "&Dagger;&dagger;&AMP;" << "HTML\"‡†&AMP;\"" << true;
    // Only decimal references in range are replaced; &#0;, hex and &#70000; stay as written.
    QTest::newRow("sayısal referans") << "&#65;&#0;&#x41;&#70000;" << "HTML\"A&#0;&#x41;&#70000;\"" << true;
    QTest::newRow("noktalı virgülsüz &") << "AT&T" << "HTML\"AT&T\"" << true;
    QTest::newRow("nitelikler") << "<font color=\"#F00\" size=+2>x</font>"
                                << "HTML[FONT{color=#F00,size=+2}\"x\"]" << true;
    QTest::newRow("tek tırnak") << "<font color='red'>x</font>" << "HTML[FONT{color=red}\"x\"]" << true;
    // Inside an attribute an unknown reference is dropped, unlike in text, where it stays:
    // a&amp;b&foo;c gives a&bc.
    QTest::newRow("nitelikte referans") << "<a href=\"a&amp;b&foo;c\">x</a>" << "HTML[A{href=a&bc}\"x\"]" << true;
    // Attribute names ignore case, and a repeated one keeps its last value.
    QTest::newRow("son değer kalır") << "<font color=red COLOR=blue>x</font>" << "HTML[FONT{color=blue}\"x\"]" << true;
    QTest::newRow("eşittirsiz nitelik") << "<a href>x</a>" << "HTML[A{href=}\"x\"]" << true;
    QTest::newRow("boş eleman") << "a<img src=\"r.png\" width=\"20\"/>b"
                                << "HTML[#\"a\" IMG{src=r.png,width=20} #\"b\"]" << true;
    QTest::newRow("açıklama atlanır") << "a<!-- <b> -->b" << "HTML[#\"a\" #\"b\"]" << true;
    // A "<" followed by a blank ends the parse; only "x " before it is kept.
    QTest::newRow("< ve boşluk") << "x < y <b>z</b>" << "HTML[#\"x \"]" << false;
    QTest::newRow("<>") << "a<>" << "HTML[#\"a\"]" << false;
    QTest::newRow("yanlış kapanış") << "<b>x</i>y" << "HTML[B\"x\"]" << false;
    QTest::newRow("açılmamış kapanış") << "x</b>" << "HTML\"x\"" << false;
    QTest::newRow("> yok") << "<b>x</b" << "HTML[B\"x\"]" << false;
    QTest::newRow("tırnak kapanmıyor") << "a<font color=\"red>x</font>" << "HTML[#\"a\"]" << false;
    QTest::newRow("değer sona kadar") << "a<font color=red" << "HTML[#\"a\"]" << false;
    // Nothing after the root survives when "/" is not followed by ">".
    QTest::newRow("/ sonra > yok") << "<b/x>" << "HTML" << false;
    QTest::newRow("nitelik adı yok") << "<b =x>y</b>" << "HTML" << false;
    // An unquoted value runs up to a blank or ">": the "/" belongs to it,
    // so the element stays open.
    QTest::newRow("tırnaksız /") << "<img width=2/>x" << "HTML[IMG{width=2/}]" << false;
}

void TstSimpleHtml::ayristir()
{
    QFETCH(QString, html);
    const TSimpleHTML d(html);
    QTEST(dok(&d), "agac");
    QTEST(d.Parsed(), "tamam");
}

void TstSimpleHtml::renk_data()
{
    QTest::addColumn<QString>("deger");
    QTest::addColumn<bool>("gecerli");
    QTest::addColumn<QColor>("renk");
    QTest::newRow("#RRGGBB") << "#1A2b3C" << true << QColor(0x1A, 0x2B, 0x3C);
    // Each digit of #RGB is doubled: F80 gives FF, 88, 00.
    QTest::newRow("#RGB ikiye katlanır") << "#F80" << true << QColor(0xFF, 0x88, 0x00);
    QTest::newRow("kötü hane") << "#GG0000" << false << QColor();
    QTest::newRow("beş hane") << "#12345" << false << QColor();
    QTest::newRow("işaretli") << "#+12" << false << QColor();
    QTest::newRow("ad") << "Red" << true << QColor(255, 0, 0);
    QTest::newRow("harf büyüklüğü önemsiz") << "navy" << true << QColor(0, 0, 128);
    QTest::newRow("MoneyGreen") << "MoneyGreen" << true << QColor(192, 220, 192);
    QTest::newRow("Cream") << "cream" << true << QColor(255, 251, 240);
    // "Default" yields the default colour passed as the second argument.
    QTest::newRow("Default") << "Default" << true << QColor(1, 2, 3);
    QTest::newRow("None") << "None" << true << QColor(Qt::transparent);
    QTest::newRow("önekli ad geçersiz") << "clRed" << false << QColor();
    QTest::newRow("bilinmeyen ad") << "rose" << false << QColor();
}

void TstSimpleHtml::renk()
{
    QFETCH(QString, deger);
    QFETCH(bool, gecerli);
    QFETCH(QColor, renk);
    // Preset so that a rejected value can be seen to leave the output colour untouched.
    QColor r(9, 9, 9);
    QCOMPARE(HtmlRenk(deger, QColor(1, 2, 3), &r), gecerli);
    if (gecerli)
        QCOMPARE(r, renk);
    else
        QCOMPARE(r, QColor(9, 9, 9));
    // System colours are names too.
    QVERIFY(HtmlRenk(QStringLiteral("BtnFace"), {}, &r));
    QVERIFY(HtmlRenk(QStringLiteral("3DDkShadow"), {}, &r));
}

void TstSimpleHtml::olcu_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<QSize>("boyut");
    const QFont f = temelFont();
    const int h = QFontMetrics(f).height();
    QTest::newRow("boş") << "" << QSize(0, 0);
    QTest::newRow("metin") << "Hello" << QSize(genislik(f, "Hello"), h);
    QTest::newRow("kalın kelime")
        << "Hello <b>World</b>" << QSize(genislik(f, "Hello ") + genislik(kalin(f), "World"), h);
    // Text inside the unclosed B is not measured.
    QTest::newRow("kapanmayan B ölçülmez") << "Hello <b>World" << QSize(genislik(f, "Hello "), h);
    QTest::newRow("< ve boşluk") << "ab < cd" << QSize(genislik(f, "ab "), h);
    // 24 px is 18 pt; +2 gives 20 pt, 27 px.
    const QFont f27 = piksel(f, 27);
    QTest::newRow("SIZE +2") << "<font size=+2>Ab</font>" << QSize(genislik(f27, "Ab"), QFontMetrics(f27).height());
    QTest::newRow("SIZE -2") << "<font size=\"-2\">Ab</font>"
                             << QSize(genislik(piksel(f, 21), "Ab"), QFontMetrics(piksel(f, 21)).height());
    // An absolute SIZE of 9 gives 12 px with this base font.
    QTest::newRow("SIZE mutlak") << "<font size=9>Ab</font>"
                                 << QSize(genislik(piksel(f, 12), "Ab"), QFontMetrics(piksel(f, 12)).height());
    // A SIZE that is not a number leaves the font unchanged.
    QTest::newRow("SIZE sayı değil") << "<font size=abc>Ab</font>" << QSize(genislik(f, "Ab"), h);
    QTest::newRow("SIZE +sayı değil") << "<font size=+x>Ab</font>" << QSize(genislik(f, "Ab"), h);
    // 18 pt × 70 / 100 = 12.6 → 13 pt, 17 px; × 125 / 100 = 22.5 → 23 pt, 31 px.
    QTest::newRow("SUP") << "<sup>2</sup>" << QSize(genislik(piksel(f, 17), "2"), QFontMetrics(piksel(f, 17)).height());
    QTest::newRow("BIG") << "<big>2</big>" << QSize(genislik(piksel(f, 31), "2"), QFontMetrics(piksel(f, 31)).height());
    // HSPACE is added on both sides: 20 + 2 × 2 = 24; with no HEIGHT the height stays 0.
    QTest::newRow("IMG WIDTH 20 HSPACE 2") << "<img width=\"20\" hspace=\"2\"/>" << QSize(24, 0);
    // VSPACE likewise: 10 + 2 × 3 = 16.
    QTest::newRow("IMG HEIGHT VSPACE") << "<img height=\"10\" vspace=\"3\"/>" << QSize(0, 16);
    QTest::newRow("IMG WIDTH sayı değil") << "<img width=\"abc\" height=\"5\"/>" << QSize(0, 5);
    // The line height is the taller part: the 40 px image beats the text height.
    QTest::newRow("metin ve resim") << "a<img width=\"20\" height=\"40\"/>" << QSize(genislik(f, "a") + 20, 40);
}

void TstSimpleHtml::olcu()
{
    QFETCH(QString, html);
    TCanvas c = tuval();
    const TSimpleHTML d(html);
    // With no painter on the canvas, Extend only measures.
    QTEST(d.Extend(c), "boyut");
    // The canvas is put back after measuring.
    QCOMPARE(c.font, temelFont());
}

void TstSimpleHtml::resimOnbellegi()
{
    QStringList istenen;
    // Three images with two distinct source texts: "a" twice and "A".
    const TSimpleHTML d(QStringLiteral("<img src=\"a\"/><img src=\"a\" hspace=\"1\"/><img src=\"A\"/>"),
                        [&](const TSimpleHTML &, const QString &src, QImage &r) {
                            istenen << src;
                            r = QImage(10, 8, QImage::Format_RGB32);
                            r.fill(Qt::red);
                        });
    TCanvas c = tuval();
    // 10 for the first image, 10 + 2 × 1 for the second with HSPACE 1, and 10 for the third gives
    // 32; the height is 8.
    QCOMPARE(d.Extend(c), QSize(10 + 12 + 10, 8));
    // A second measuring asks the handler for nothing new.
    d.Extend(c);
    // Asked once per exact source text.
    QCOMPARE(istenen, QStringList({"a", "A"}));

    // Without a handler the source is a file; a missing one is empty.
    QTemporaryDir dir;
    const QString yol = dir.filePath(QStringLiteral("r.png"));
    QImage r(7, 5, QImage::Format_RGB32);
    r.fill(Qt::blue);
    QVERIFY(r.save(yol));
    // A missing file has size 0, so only the 7 × 5 picture counts.
    const TSimpleHTML dosya(QStringLiteral("<img src=\"%1\"/><img src=\"%1.yok\"/>").arg(yol));
    QCOMPARE(dosya.Extend(c), QSize(7, 5));

    // Drawn stretched to WIDTH × HEIGHT, centred on the line.
    QImage img(100, 40, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    TCanvas cc = tuval(&p);
    TSimpleHTML(QStringLiteral("<img src=\"%1\" width=\"30\" height=\"10\" hspace=\"2\"/>").arg(yol))
        .Draw(cc, QRect(0, 0, 100, 40));
    // The painter is ended before the pixels are counted.
    p.end();
    const auto mavi = [](QRgb c) { return qBlue(c) > 200 && qRed(c) < 50; };
    QCOMPARE(say(img, mavi), 300);
    // 30 × 10 = 300 pixels, all inside x 2 (HSPACE) to 31 and y (40 - 10) / 2 = 15 to 24.
    QCOMPARE(say(img, mavi, QRect(2, 15, 30, 10)), 300);
}

void TstSimpleHtml::cizim()
{
    // Red and two points larger: the red ink is taller than black text.
    const QImage renkli = ciz(QStringLiteral("ab <font color=\"#F00\" size=\"+2\">Kırmızı</font> cd"));
    QVERIFY(say(renkli, kirmizi) > 50);
    // The red text starts only after "ab ", so that area has no red.
    QVERIFY(say(renkli, kirmizi, QRect(0, 0, genislik(temelFont(), "ab "), 40)) == 0);

    // An invalid colour leaves the colour.
    QCOMPARE(say(ciz(QStringLiteral("<font color=\"#F0\">x</font>")), kirmizi), 0);

    // Bold adds ink.
    QVERIFY(say(ciz(QStringLiteral("<b>World</b>")), koyu) > say(ciz(QStringLiteral("World")), koyu));

    // "&amp;" is drawn as "&", the same as a literal ampersand.
    QCOMPARE(ciz(QStringLiteral("a &amp; b")), ciz(QStringLiteral("a & b")));

    // What follows a failure is not drawn: the parse stops at "< ".
    QCOMPARE(ciz(QStringLiteral("abc < def")), ciz(QStringLiteral("abc ")));
    // An unclosed B draws nothing of its text, the same as a "<" failure.
    QCOMPARE(ciz(QStringLiteral("abc <b>def")), ciz(QStringLiteral("abc ")));

    // Right to left: the line ends at the rectangle's right edge.
    const int sag = sagKenar(ciz(QStringLiteral("<span dir=\"rtl\">abc</span>")));
    // The image is 600 wide; right-aligned text must end past 590, while left-aligned text ends
    // before 100.
    QVERIFY2(sag > 590, qPrintable(QString::number(sag)));
    QVERIFY(sagKenar(ciz(QStringLiteral("abc"))) < 100);

    // A background colour fills the text cell.
    const QImage zemin = ciz(QStringLiteral("<font bgcolor=\"Red\">xx</font>"));
    // The text cell is centred vertically, starting at row (40 - h) / 2, and the background must
    // cover exactly w × h.
    const int w = genislik(temelFont(), "xx"), h = QFontMetrics(temelFont()).height(), ust = (40 - h) / 2;
    QVERIFY(kirmizi(zemin.pixel(0, ust)));
    QVERIFY(kirmizi(zemin.pixel(w - 1, ust + h - 1)));
    QVERIFY(!kirmizi(zemin.pixel(w, 20)));
    QVERIFY(!kirmizi(zemin.pixel(0, ust - 1)));
    QVERIFY(!kirmizi(zemin.pixel(0, ust + h)));
}

void TstSimpleHtml::baglantilar()
{
    const QFont f = temelFont();
    const int h = QFontMetrics(f).height();
    TCanvas c = tuval();
    TSimpleLinks l;
    const TSimpleHTML d(QStringLiteral("go <a href=\"#KAMPANYA#\">here</a> or <b><a href='x'>th<i>ere</i></a></b>"));
    QVERIFY(d.Parsed());
    // CollectLinks returns the number of links and fills l with each href and its area on the
    // line.
    QCOMPARE(d.CollectLinks(c, QRect(0, 0, 1000, 40), l), 2);
    QCOMPARE(l.Count(), 2);
    const int x1 = genislik(f, "go ");
    QCOMPARE(l.GetLinks(0), QStringLiteral("#KAMPANYA#"));
    QCOMPARE(l.Area(0), QRect(x1, (40 - h) / 2, genislik(f, "here"), h));
    const int x2 = x1 + genislik(f, "here") + genislik(f, " or ");
    QCOMPARE(l.Area(1).left(), x2);
    QFont kalinEgik = kalin(f);
    kalinEgik.setItalic(true);
    // A link's area spans all its nested runs, here bold "th" plus bold italic "ere".
    QCOMPARE(l.Area(1).width(), genislik(kalin(f), "th") + genislik(kalinEgik, "ere"));
    QCOMPARE(l.IndexOfLinkAt(x1 + 1, 20), 0);
    QCOMPARE(l.IndexOfLinkAt(x1 - 1, 20), -1);
    QCOMPARE(l.IndexOfLinkAt(x2 + 2, 20), 1);
    QCOMPARE(l.GetLinks(l.IndexOfLinkAt(x2 + 2, 20)), QStringLiteral("x"));
    // y 0 lies above the centred text cell, so no link is hit.
    QCOMPARE(l.IndexOfLinkAt(x1 + 1, 0), -1);   // above the word

    // An A without HREF is no link; its children are visited.
    TSimpleLinks bos;
    // The outer A has no HREF, so only the inner one counts; its area starts after the width of
    // "x".
    QCOMPARE(TSimpleHTML(QStringLiteral("<a name=\"n\">x<a href=\"y\">z</a></a>")).CollectLinks(c, QRect(0, 0, 500, 40), bos), 1);
    QCOMPARE(bos.GetLinks(0), QStringLiteral("y"));
    QCOMPARE(bos.Area(0).left(), genislik(f, "x"));
}

QTEST_MAIN(TstSimpleHtml)
#include "tst_simplehtml.moc"
