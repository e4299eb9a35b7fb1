// The scrolling strip, driven tick by tick or by a clock of the test's own:
// gaps, entering and leaving, loops and their end, freezing, items that take
// no room, links under the mouse, and what ends up on the screen.
#include "realtimemarquee.h"

#include <QMouseEvent>
#include <QtTest>

namespace {

// A strip whose items are blocks the owner draws: item i is `genislikler[i]`
// wide, 10 high and of colour `renkler[i]`.
struct Serit {
    TRealTimeMarquee m;
    QVector<int> genislikler;
    QVector<QColor> renkler{Qt::red, Qt::blue, Qt::green};
    int sarmalar = 0;

    explicit Serit(const QVector<int> &g, int en = 100) : genislikler(g)
    {
        m.ZamanlayiciKullan(false);
        m.resize(en, 20);
        QPalette p = m.palette();
        p.setColor(QPalette::Window, Qt::white);
        m.setPalette(p);
        m.OnDrawItem = [this](TRealTimeMarquee *, TMarqueeItem *o, QImage &b) {
            const int w = genislikler.value(o->Tag());
            if (w <= 0)
                return;   // left empty: the item takes no room
            b = QImage(w, 10, QImage::Format_RGB32);
            b.fill(renkler.value(o->Tag() % renkler.size()));
        };
        m.OnWrap = [this](TRealTimeMarquee *) { ++sarmalar; };
        for (int i = 0; i < g.size(); ++i) {
            TMarqueeItem *o = m.Items().Add();
            o->SetStyle(msOwnerDraw);
            o->SetTag(i);
        }
    }
    void tikle(int n)
    {
        for (int i = 0; i < n; ++i)
            m.Tick();
    }
    // Columns of the strip's middle row that show item colour c.
    QVector<int> sutunlar(const QColor &c)
    {
        const QImage img = m.grab().toImage();
        QVector<int> x;
        for (int i = 0; i < img.width(); ++i)
            if (QColor(img.pixel(i, 10)) == c)
                x << i;
        return x;
    }
    // First and last column of colour c, or (-1, -1).
    QPair<int, int> yer(const QColor &c)
    {
        const QVector<int> x = sutunlar(c);
        return x.isEmpty() ? qMakePair(-1, -1) : qMakePair(x.first(), x.last());
    }
};

}  // namespace

class TstKayanSerit : public QObject {
    Q_OBJECT
private slots:
    void bosluklar_data();
    void bosluklar();
    void tekOge();
    void ikiOgeArasi();
    void birDongu();
    void dondurVeSurdur();
    void saatVeGecikme();
    void bosaltipEkle();
    void yerKaplamayanOge();
    void metinVeHtml();
    void baglantiImleci();
};

void TstKayanSerit::bosluklar_data()
{
    QTest::addColumn<int>("en");
    QTest::addColumn<int>("yuzde");
    QTest::addColumn<int>("bosluk");
    QTest::newRow("1350 × %5") << 1350 << 5 << 68;
    QTest::newRow("1000 × %5") << 1000 << 5 << 50;
    QTest::newRow("1010 × %5 = 50,5") << 1010 << 5 << 51;
    QTest::newRow("1009 × %5") << 1009 << 5 << 50;
    QTest::newRow("varsayılan %100") << 640 << 100 << 640;
    QTest::newRow("%0") << 640 << 0 << 0;
}

void TstKayanSerit::bosluklar()
{
    QFETCH(int, en);
    QFETCH(int, yuzde);
    Serit s({30}, en);
    QCOMPARE(s.m.GapBetweenLoops(), en);   // LoopSpacing 100 by default
    s.m.SetSpacing(yuzde);
    QTEST(s.m.GapBetweenItems(), "bosluk");
    s.m.SetLoopSpacing(yuzde);
    QTEST(s.m.GapBetweenLoops(), "bosluk");
    // A resize computes them again.
    s.m.resize(2 * en, 20);
    QCOMPARE(s.m.GapBetweenItems(), (2 * en * yuzde + 50) / 100);
}

void TstKayanSerit::tekOge()
{
    // One block of 30 on a strip of 100, default gaps: after it has fully
    // entered, a gap as wide as the strip follows before it enters again.
    Serit s({30});
    s.m.SetActive(true);
    s.tikle(1);
    QCOMPARE(s.yer(Qt::red), qMakePair(99, 99));
    s.tikle(49);
    QCOMPARE(s.yer(Qt::red), qMakePair(50, 79));
    s.tikle(50);   // 100 ticks: its left edge at 0
    QCOMPARE(s.yer(Qt::red), qMakePair(0, 29));
    QCOMPARE(s.m.Konum().LoopsStarted, 1u);
    s.tikle(29);   // 129: one column left, nothing entered yet
    QCOMPARE(s.yer(Qt::red), qMakePair(0, 0));
    QCOMPARE(s.m.Konum().fVisibleCount, 1u);
    s.tikle(1);    // 130: it has left, and enters again at the right edge
    QCOMPARE(s.m.Konum().LoopsEnded, 1u);
    QCOMPARE(s.m.Konum().LoopsStarted, 2u);
    s.tikle(1);
    QCOMPARE(s.yer(Qt::red), qMakePair(99, 99));
    QCOMPARE(s.sarmalar, 0);   // the wrap is posted to the UI thread
    QCoreApplication::processEvents();
    QCOMPARE(s.sarmalar, 1);
    QVERIFY(s.m.Active());
}

void TstKayanSerit::ikiOgeArasi()
{
    // Blocks of 30 and 20, a 10 % gap (10 px) between items, 100 % between
    // loops.
    Serit s({30, 20});
    s.m.SetSpacing(10);
    s.m.SetActive(true);
    s.tikle(40);   // the first block and the gap after it have entered
    QCOMPARE(s.yer(Qt::red), qMakePair(60, 89));
    QCOMPARE(s.yer(Qt::blue), qMakePair(-1, -1));
    s.tikle(5);
    QCOMPARE(s.yer(Qt::blue), qMakePair(95, 99));
    QCOMPARE(s.m.Konum().fVisibleCount, 2u);
    // The first block leaves at 130; the blue one follows 10 px behind it.
    s.tikle(85);
    QCOMPARE(s.yer(Qt::red), qMakePair(-1, -1));
    QCOMPARE(s.yer(Qt::blue), qMakePair(10, 29));
    QCOMPARE(s.m.Konum().fVisibleCount, 1u);
    QCOMPARE(s.m.Konum().OldestIndex, 1);
    // After the blue block a whole strip width of gap, then red again.
    s.tikle(20 + 100 - 90);
    QCOMPARE(s.yer(Qt::red), qMakePair(-1, -1));
    s.tikle(1);
    QCOMPARE(s.yer(Qt::red), qMakePair(99, 99));
    QCOMPARE(s.m.Konum().LoopsStarted, 2u);
}

void TstKayanSerit::birDongu()
{
    // NumLoops 1: the last item leaves, one wrap, scrolling stops.
    Serit s({30, 20});
    s.m.SetSpacing(10);
    s.m.SetNumLoops(1);
    s.m.SetActive(true);
    int t = 0;
    while (s.m.Active() && t < 1000) {
        s.m.Tick();
        ++t;
    }
    // 30 + 10 until blue starts entering, then 100 + 20 until it has left.
    QCOMPARE(t, 40 + 120);
    QVERIFY(!s.m.Active());
    QCOMPARE(s.m.Konum().fVisibleCount, 0u);
    QCOMPARE(s.m.Konum().LoopsStarted, 0u);
    QCOMPARE(s.m.Konum().LoopsEnded, 0u);
    QCoreApplication::processEvents();
    QCOMPARE(s.sarmalar, 1);
    QCOMPARE(s.yer(Qt::red), qMakePair(-1, -1));
    QCOMPARE(s.yer(Qt::blue), qMakePair(-1, -1));
    // Red never came back while the last loop ran out.
    QCOMPARE(s.m.Konum().NewestIndex, 1);
}

void TstKayanSerit::dondurVeSurdur()
{
    // The timer's rounds against the test's clock.
    Serit s({30});
    qint64 saat = 0;
    s.m.SaatKur([&saat] { return saat; });
    s.m.SetInterval(10);
    s.m.SetStep(2);
    s.m.SetActive(true);
    saat = 50;
    s.m.Tur();
    QCOMPARE(s.m.TikSayisi(), 5);
    QCOMPARE(s.yer(Qt::red), qMakePair(90, 99));
    // Frozen: time passes, nothing moves.
    s.m.SetActive(false);
    saat = 500;
    s.m.Tur();
    QCOMPARE(s.m.TikSayisi(), 5);
    QCOMPARE(s.yer(Qt::red), qMakePair(90, 99));
    // Active again: goes on from where it stood, by the time since then.
    s.m.SetActive(true);
    saat = 550;
    s.m.Tur();
    QCOMPARE(s.m.TikSayisi(), 10);
    QCOMPARE(s.yer(Qt::red), qMakePair(80, 99));
}

void TstKayanSerit::saatVeGecikme()
{
    QCOMPARE(BekleyenTikler(0, 35, 0, 10), 3);
    QCOMPARE(BekleyenTikler(0, 35, 3, 10), 0);
    QCOMPARE(BekleyenTikler(100, 109, 0, 10), 0);
    QCOMPARE(BekleyenTikler(0, 5, 0, 0), 5);

    // A late round catches up; a long stall does not make the strip jump.
    Serit s({30});
    qint64 saat = 0;
    s.m.SaatKur([&saat] { return saat; });
    s.m.SetActive(true);
    saat = 45;
    s.m.Tur();
    QCOMPARE(s.m.TikSayisi(), 4);
    saat = 5000;
    s.m.Tur();
    QCOMPARE(s.m.TikSayisi(), 5);
    saat = 5020;
    s.m.Tur();
    QCOMPARE(s.m.TikSayisi(), 7);
}

void TstKayanSerit::bosaltipEkle()
{
    Serit s({30, 40});
    s.m.SetActive(true);
    s.tikle(60);
    s.m.SetActive(false);
    s.m.Items().Clear();
    QCOMPARE(s.m.Konum().fVisibleCount, 0u);
    TMarqueeItem *o = s.m.Items().Add();
    o->SetStyle(msOwnerDraw);
    o->SetTag(1);   // 40 wide, blue
    QCOMPARE(s.yer(Qt::blue), qMakePair(-1, -1));
    s.m.SetActive(true);
    s.tikle(3);
    QCOMPARE(s.yer(Qt::blue), qMakePair(97, 99));
    QCOMPARE(s.yer(Qt::red), qMakePair(-1, -1));
}

void TstKayanSerit::yerKaplamayanOge()
{
    // An item whose handler leaves the picture empty takes no room; the
    // gap after it still counts.
    Serit s({0, 30});
    s.m.SetSpacing(10);
    s.m.SetActive(true);
    QCOMPARE(s.m.Items().GetItems(0)->Size(), QSize(0, 0));
    s.tikle(10);
    QCOMPARE(s.yer(Qt::blue), qMakePair(-1, -1));
    s.tikle(5);
    QCOMPARE(s.yer(Qt::blue), qMakePair(95, 99));

    // With only such items nothing is ever seen.
    Serit bos({0, 0});
    bos.m.SetActive(true);
    for (int i = 0; i < 300; ++i) {
        bos.m.Tick();
        if (i % 50 == 0) {
            const QImage img = bos.m.grab().toImage();
            QCOMPARE(img.pixel(50, 10), QColor(Qt::white).rgb());
        }
    }
}

void TstKayanSerit::metinVeHtml()
{
    TRealTimeMarquee m;
    m.ZamanlayiciKullan(false);
    m.resize(400, 40);
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(24);
    m.setFont(f);
    const QFontMetrics fm(f);
    const int ort = fm.averageCharWidth();
    TMarqueeItem *d = m.Items().Add();
    d->SetText(QStringLiteral("Merhaba"));
    QCOMPARE(d->Size(), QSize(fm.horizontalAdvance(QStringLiteral("Merhaba")) + ort, fm.height()));
    TMarqueeItem *h = m.Items().Add();
    h->SetStyle(msHTML);
    h->SetText(QStringLiteral("a <b>b</b>"));
    QFont k = f;
    k.setBold(true);
    QCOMPARE(h->Size().width(), fm.horizontalAdvance(QStringLiteral("a ")) + QFontMetrics(k).horizontalAdvance(u'b') + ort);
    // Changing the text renders again; a font change too.
    h->SetText(QStringLiteral("a"));
    QCOMPARE(h->Size().width(), fm.horizontalAdvance(u'a') + ort);
    f.setPixelSize(12);
    m.setFont(f);
    QCOMPARE(h->Size().width(), QFontMetrics(f).horizontalAdvance(u'a') + QFontMetrics(f).averageCharWidth());
    // A blank HTML text, or one that fails at once, takes no room.
    h->SetText(QStringLiteral("< b"));
    QCOMPARE(h->Size(), QSize(0, 0));
}

void TstKayanSerit::baglantiImleci()
{
    TRealTimeMarquee m;
    m.ZamanlayiciKullan(false);
    m.resize(300, 40);
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(20);
    m.setFont(f);
    QStringList tiklanan;
    m.OnLink = [&](TRealTimeMarquee *, const QString &l) { tiklanan << l; };
    TMarqueeItem *o = m.Items().Add();
    o->SetStyle(msHTML);
    o->SetText(QStringLiteral("ab <a href=\"#KAMPANYA#\">kampanya</a> cd"));
    m.SetActive(true);
    m.show();
    QVERIFY(QTest::qWaitForWindowExposed(&m));
    for (int i = 0; i < 300; ++i)
        m.Tick();
    // Item fully in: its left edge at 0, the text after half a character.
    const QFontMetrics fm(f);
    const int x = fm.averageCharWidth() / 2 + fm.horizontalAdvance(QStringLiteral("ab ")) + 5;
    QTest::mouseMove(&m, QPoint(x, 20));
    QTRY_COMPARE(m.cursor().shape(), Qt::PointingHandCursor);
    QCOMPARE(m.ActiveLink(), QStringLiteral("#KAMPANYA#"));
    QTest::mouseClick(&m, Qt::LeftButton, {}, QPoint(x, 20));
    QCOMPARE(tiklanan, QStringList{"#KAMPANYA#"});
    // Over plain text: no link, the normal cursor.
    QTest::mouseMove(&m, QPoint(fm.averageCharWidth() / 2 + 2, 20));
    QTRY_COMPARE(m.cursor().shape(), Qt::ArrowCursor);
    QVERIFY(m.ActiveLink().isEmpty());
    QTest::mouseClick(&m, Qt::LeftButton, {}, QPoint(fm.averageCharWidth() / 2 + 2, 20));
    QCOMPARE(tiklanan.size(), 1);
}

QTEST_MAIN(TstKayanSerit)
#include "tst_kayanserit.moc"
