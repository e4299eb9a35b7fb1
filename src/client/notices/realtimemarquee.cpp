// The scrolling strip; see realtimemarquee.h.
#include "realtimemarquee.h"

#include <QCursor>
#include <QDesktopServices>
#include <QElapsedTimer>
#include <QEnterEvent>
#include <QFileInfo>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QMutexLocker>
#include <QPaintEvent>
#include <QPainter>
#include <QTimer>
#include <QUrl>
#include <cstdlib>
#include <limits>

namespace {

// Percent of a length, multiply-then-divide rounded half away from zero:
// 1350 × 5 % = 67.5 → 68.
int yuzdesi(int uzunluk, int yuzde)
{
    const long long p = static_cast<long long>(uzunluk) * yuzde;
    // The product is taken in 64 bits; adding 100 before dividing by 200 rounds half up on the
    // magnitude, and the sign is put back, so -67.5 becomes -68.
    const long long y = (std::llabs(p) * 2 + 100) / 200;
    return static_cast<int>(p < 0 ? -y : y);
}

// The longest round the timer waits for, and the ticks a late round may
// still catch up; after a longer stall the strip goes on from where it is.
constexpr unsigned kEnUzunAralik = 1000000;
constexpr qint64 kEnFazlaYetisme = 8;
// A display frame at 60 Hz, rounded down.
constexpr qint64 kEnKisaTur = 16;

// The process's steady clock in milliseconds.
qint64 gercekMs()
{
    // Started once, on the first call; later calls read the same clock, so values are milliseconds
    // since first use.
    static const QElapsedTimer saat = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return saat.elapsed();
}

}  // namespace

// One timer for every running strip of the UI thread: the strips of a
// window move in the same round, so the window repaints and is flushed to
// the screen once per round, not once per strip.
class TMarqueeSaati : public QObject {
public:
    static TMarqueeSaati &o()
    {
        // The timer is a member, so it belongs to the thread of the first call.
        static TMarqueeSaati *s = new TMarqueeSaati;   // lives as long as the program
        return *s;
    }
    void ekle(TRealTimeMarquee *m)
    {
        // A strip already listed is not added twice; an idle timer starts at 0 ms, so the first
        // round runs on the next pass of the event loop.
        if (!seritler_.contains(m))
            seritler_ << m;
        if (!t_.isActive())
            t_.start(0);
    }
    void cikar(TRealTimeMarquee *m)
    {
        // The timer stops once no strip is left.
        seritler_.removeAll(m);
        if (seritler_.isEmpty())
            t_.stop();
    }

private:
    TMarqueeSaati()
    {
        // Single shot: each round schedules the next from the strips' due times instead of running
        // at a fixed period.
        t_.setSingleShot(true);
        t_.setTimerType(Qt::PreciseTimer);
        connect(&t_, &QTimer::timeout, this, &TMarqueeSaati::tur);
    }
    void tur()
    {
        const qint64 simdi = gercekMs();
        qint64 sonraki = std::numeric_limits<qint64>::max();
        // Iterates a copy, since a strip's Tur can end its own running and take it out of
        // seritler_ through zamanlayiciyiAyarla.
        const QList<TRealTimeMarquee *> liste = seritler_;
        for (TRealTimeMarquee *m : liste) {
            if (!seritler_.contains(m))
                continue;   // stopped by an earlier strip's event
            m->Tur();
            // A strip that stopped during its round sets no due time.
            if (seritler_.contains(m))
                sonraki = qMin(sonraki, m->sonrakiTik());
        }
        if (seritler_.isEmpty())
            return;
        // The next round when a tick is due, but not sooner than a display
        // frame after this one: the screen cannot show more moves than frames.
        sonraki = qMax(sonraki, simdi + kEnKisaTur);
        // Waits from the time now, because the ticks themselves took time: strips due at 1005 and
        // 1020 with simdi 1000 give sonraki 1016; if the round took 2 ms, the timer waits 14.
        t_.start(int(qBound<qint64>(0, sonraki - gercekMs(), kEnUzunAralik)));
    }

    QTimer t_;
    QList<TRealTimeMarquee *> seritler_;
};

qint64 BekleyenTikler(qint64 baslangic, qint64 simdi, qint64 yapilan, unsigned aralik)
{
    // Ticks due since baslangic, less those done, never negative: start 1000, now 1130 and
    // interval 40 give 3 due; with 2 done, 1 is pending. An interval of 0 counts as 1.
    if (aralik == 0)
        aralik = 1;
    return qMax<qint64>(0, (simdi - baslangic) / aralik - yapilan);
}

// ---- TMarqueeKonum

bool TMarqueeKonum::Tick(const Ayar &a, bool &aktif)
{
    // No items: nothing moves and no wrap is reported.
    if (a.adet <= 0)
        return false;
    // Not started yet: item 0 enters at offset 0 as both newest and oldest, which counts as a loop
    // started.
    if (fVisibleCount == 0) {
        OldestIndex = NewestIndex = 0;
        NewestOffset = OldestOffset = 0;
        ++LoopsStarted;
        fVisibleCount = 1;
    }
    NewestOffset += a.adim;
    OldestOffset += a.adim;

    bool sarma = false;
    const int w = a.boy(OldestIndex);
    // Offsets count how far an item's leading edge has come in; the oldest leaves once its far
    // edge passes the opposite side. With length 600, a 100-pixel item leaves at offset 700, and
    // the next item becomes oldest at 700 - 100 - 30 = 570 with a 30-pixel gap.
    if (OldestOffset >= a.uzunluk + w) {
        OldestOffset -= w;
        --fVisibleCount;
        const bool sonuncu = OldestIndex >= a.adet - 1;
        ++OldestIndex;
        if (OldestIndex >= a.adet) {
            OldestIndex = 0;
            ++LoopsEnded;
            sarma = true;
            // With a loop limit, the last loop ending stops the strip and sets both loop counters
            // back to zero.
            if (a.numLoops > 0 && LoopsEnded >= a.numLoops) {
                aktif = false;
                LoopsStarted = LoopsEnded = 0;
            }
        }
        OldestOffset -= sonuncu ? a.donguBosluk : a.araBosluk;
    }

    if (aktif) {
        const bool son = NewestIndex >= a.adet - 1;
        const int g = son ? a.donguBosluk : a.araBosluk;
        const int wn = a.boy(NewestIndex);
        // The next item enters when the newest has moved its own size plus the gap after it, e.g.
        // 100 + 30 = 130; after the last item a new loop begins only without a limit or while
        // fewer than numLoops have started.
        if (NewestOffset >= g + wn && (a.numLoops == 0 || LoopsStarted < a.numLoops || !son)) {
            NewestOffset -= wn + g;
            if (++NewestIndex >= a.adet) {
                NewestIndex = 0;
                ++LoopsStarted;
            }
            ++fVisibleCount;
        }
    }
    return sarma;
}

void TMarqueeKonum::Yenile(const Ayar &a)
{
    // An empty strip, or one not yet started, stays not started.
    if (a.adet <= 0 || fVisibleCount == 0) {
        fVisibleCount = 0;
        return;
    }
    // Clamped because items may have been removed since the last tick.
    NewestIndex = qBound(0, NewestIndex, a.adet - 1);
    unsigned gorunen = 1;
    unsigned sarmalar = 0;
    int i = NewestIndex, ofset = NewestOffset;
    OldestIndex = i;
    OldestOffset = ofset;
    // Items of no length and no gaps would never leave: a bound on the walk.
    for (int koruma = 0; koruma < 100000; ++koruma) {
        int onceki = i - 1;
        int bosluk = a.araBosluk;
        if (onceki < 0) {
            onceki = a.adet - 1;
            bosluk = a.donguBosluk;
            // Crossing back past item 0 enters an earlier loop; the walk stops at loops that never
            // started.
            if (++sarmalar >= LoopsStarted)
                break;
        }
        const int w = a.boy(onceki);
        const int o = ofset + w + bosluk;
        // Same leaving rule as in Tick: an item this far in is already off screen.
        if (o >= a.uzunluk + w)
            break;
        ++gorunen;
        i = onceki;
        ofset = o;
        OldestIndex = i;
        OldestOffset = ofset;
    }
    fVisibleCount = gorunen;
}

// ---- TMarqueeItem

void TMarqueeItem::SetText(const QString &t)
{
    // Equal text changes nothing and causes no relayout; otherwise Invalidate and Changed take CS
    // again while it is held here.
    if (t == fText)
        return;
    QMutexLocker l(&owner_->CS);
    fText = t;
    Invalidate();
    Changed(true);
}

void TMarqueeItem::SetStyle(TMarqueeStyle s)
{
    if (s == fStyle)
        return;
    QMutexLocker l(&owner_->CS);
    fStyle = s;
    Invalidate();
    Changed(true);
}

void TMarqueeItem::SetAlignment(TMarqueeAlignment a)
{
    if (a == fAlignment)
        return;
    QMutexLocker l(&owner_->CS);
    fAlignment = a;
    // Only a vertical strip lays the text out by the alignment.
    if (owner_->Orientation() == moVertical)
        Invalidate();
    // A repaint still follows, since kutu places each item across the strip by its alignment.
    Changed(true);
}

void TMarqueeItem::Assign(const TMarqueeItem &o)
{
    // Copies text and style only; alignment and tag stay as they were.
    QMutexLocker l(&owner_->CS);
    fText = o.fText;
    fStyle = o.fStyle;
    Invalidate();
    Changed(true);
}

QSize TMarqueeItem::Size()
{
    // Rebuilt on first use after Invalidate, so measuring and drawing happen lazily.
    if (!fPrepared)
        Prepare();
    return fSize;
}

const QImage &TMarqueeItem::Bitmap()
{
    if (!fPrepared)
        Prepare();
    return fBitmap;
}

void TMarqueeItem::Invalidate()
{
    QMutexLocker l(&owner_->CS);
    // The links go too, so LinkAt cannot hit rectangles of an old layout.
    fLinks.Clear();
    fBitmap = QImage();
    fSize = QSize(0, 0);
    fPrepared = false;
}

void TMarqueeItem::Changed(bool yenidenCiz) { owner_->ogeDegisti(this, yenidenCiz); }

void TMarqueeItem::Prepare()
{
    TRealTimeMarquee *m = owner_;
    QMutexLocker l(&m->CS);
    fLinks.Clear();
    const QFont font = m->font();
    const QFontMetrics fm(font);
    const int ort = fm.averageCharWidth();
    const QColor zemin = m->palette().color(QPalette::Window);
    const QColor yazi = m->palette().color(QPalette::WindowText);
    // Bitmaps are drawn at the device pixel ratio and tagged with it, so they stay sharp on
    // high-density screens while fSize stays in device-independent pixels.
    const qreal dpr = m->devicePixelRatioF();
    const auto tuvalAc = [&](const QSize &boy) {
        fBitmap = QImage((QSizeF(boy) * dpr).toSize(), QImage::Format_RGB32);
        fBitmap.setDevicePixelRatio(dpr);
        // An opaque format filled with the Window colour, matching the strip's own opaque
        // painting.
        fBitmap.fill(zemin);
    };

    switch (fStyle) {
    case msText: {
        int bayrak = Qt::TextExpandTabs | Qt::TextDontClip;
        QRect olcu;
        if (m->Orientation() == moHorizontal) {
            bayrak |= Qt::TextSingleLine;
            olcu = QRect(0, 0, fm.horizontalAdvance(fText), fm.height());
        } else {
            bayrak |= Qt::TextWordWrap;
            bayrak |= fAlignment == maLeftOrTop ? Qt::AlignLeft : fAlignment == maRightOrBottom ? Qt::AlignRight : Qt::AlignHCenter;
            // Vertical text wraps to the strip width less one average character, inside a box
            // 1000000 pixels tall.
            olcu = fm.boundingRect(QRect(0, 0, qMax(1, m->width() - ort), 1000000), bayrak, fText);
        }
        // Half an average character of margin on each side: a 200-pixel text with average width 10
        // gives an item 210 wide, drawn from x 5 to 205. Empty text gives 0×0 and no bitmap, yet
        // the item still counts as prepared.
        fSize = QSize(fText.isEmpty() ? 0 : olcu.width() + ort, fText.isEmpty() ? 0 : olcu.height());
        if (fSize.isEmpty())
            break;
        tuvalAc(fSize);
        QPainter p(&fBitmap);
        p.setFont(font);
        p.setPen(yazi);
        const QRect r = QRect(QPoint(0, 0), fSize).adjusted(ort / 2, 0, -(ort / 2), 0);
        if (m->Orientation() == moHorizontal)
            bayrak |= Qt::AlignHCenter;
        p.drawText(r, bayrak | Qt::AlignVCenter, fText);
        break;
    }
    case msHTML: {
        // Pictures come from OnImage when it is set; otherwise src is read as a local file, if one
        // exists.
        const TSimpleHTML doc(fText, [m](const TSimpleHTML &, const QString &src, QImage &resim) {
            if (m->OnImage)
                m->OnImage(m, src, resim);
            else if (!src.isEmpty() && QFileInfo::exists(src))
                resim.load(src);
        });
        TCanvas c;
        c.font = font;
        c.yazi = c.varsayilanYazi = yazi;
        c.varsayilanZemin = zemin;
        c.sagdanSola = m->layoutDirection() == Qt::RightToLeft;
        // Measured first, then drawn into r; links are collected for the same r, so their
        // rectangles are in bitmap coordinates, the ones LinkAt uses.
        const QSize olcu = doc.Extend(c);
        fSize = olcu.isEmpty() ? QSize(0, 0) : QSize(olcu.width() + ort, olcu.height());
        if (fSize.isEmpty())
            break;
        tuvalAc(fSize);
        QPainter p(&fBitmap);
        c.painter = &p;
        const QRect r(ort / 2, 0, fSize.width() - 2 * (ort / 2), fSize.height());
        doc.Draw(c, r);
        c.painter = nullptr;
        doc.CollectLinks(c, r, fLinks);
        break;
    }
    case msOwnerDraw: {
        QImage bmp;
        if (m->OnDrawItem)
            m->OnDrawItem(m, this, bmp);
        fBitmap = bmp;
        // The device-independent size keeps a high-density picture from taking double room;
        // without a handler the item is empty.
        fSize = bmp.isNull() ? QSize(0, 0) : bmp.deviceIndependentSize().toSize();
        break;
    }
    }
    fPrepared = true;
}

// ---- TMarqueeCollection

TMarqueeItem *TMarqueeCollection::Add() { return Insert(Count()); }

TMarqueeItem *TMarqueeCollection::Insert(int index)
{
    QMutexLocker l(&owner_->CS);
    // Out-of-range indexes are clamped, so Insert(-3) puts the item first. The collection owns its
    // items and frees them on Delete and Clear.
    index = qBound(0, index, Count());
    auto *o = new TMarqueeItem(owner_);
    items_.insert(items_.begin() + index, std::unique_ptr<TMarqueeItem>(o));
    Changed();
    return o;
}

void TMarqueeCollection::Delete(int index)
{
    QMutexLocker l(&owner_->CS);
    // Out-of-range indexes are ignored.
    if (index < 0 || index >= Count())
        return;
    items_.erase(items_.begin() + index);
    Changed();
}

void TMarqueeCollection::Clear()
{
    QMutexLocker l(&owner_->CS);
    items_.clear();
    Changed();
}

void TMarqueeCollection::BeginUpdate()
{
    owner_->Lock();
    // Nested updates are counted; only the outermost EndUpdate reports a change, and it reports
    // one.
    ++guncelleme_;
}

void TMarqueeCollection::EndUpdate()
{
    if (guncelleme_ > 0 && --guncelleme_ == 0)
        Changed();
    owner_->Unlock();
}

void TMarqueeCollection::Assign(const TMarqueeCollection &o)
{
    BeginUpdate();
    // Fresh, unprepared items get text, style, alignment and tag; one change is reported at the
    // end.
    items_.clear();
    for (const auto &i : o.items_) {
        auto *y = new TMarqueeItem(owner_);
        y->fText = i->fText;
        y->fStyle = i->fStyle;
        y->fAlignment = i->fAlignment;
        y->fTag = i->fTag;
        items_.emplace_back(y);
    }
    EndUpdate();
}

void TMarqueeCollection::Changed()
{
    // Held back while an update is open.
    if (guncelleme_ == 0)
        owner_->koleksiyonDegisti();
}

// ---- TRealTimeMarquee

TRealTimeMarquee::TRealTimeMarquee(QWidget *parent) : QWidget(parent), fItems(this)
{
    // Every pixel is painted by the strip itself, so scrolling may move the
    // pixels on screen instead of repainting them.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    // Mouse tracking lets links change the cursor without a button held.
    setMouseTracking(true);
    resize(200, 20);
    // The real clock by default; SaatKur can swap it. Gaps are computed for the initial 200×20
    // size.
    saat_ = gercekMs;
    bosluklariHesapla();
}

// Leaving the shared timer keeps later rounds from calling a destroyed strip.
TRealTimeMarquee::~TRealTimeMarquee() { TMarqueeSaati::o().cikar(this); }

void TRealTimeMarquee::SetActive(bool a)
{
    QMutexLocker l(&CS);
    if (a == fActive)
        return;
    fActive = a;
    // Joins or leaves the shared timer as the new state requires.
    zamanlayiciyiAyarla();
}

void TRealTimeMarquee::SetInterval(unsigned ms)
{
    QMutexLocker l(&CS);
    // Clamped to 1 to 1000000 ms. A running strip restarts its count: after 10 s at 100 ms, 100
    // ticks are done, and a new 50 ms interval would otherwise find 100 more ticks due.
    fInterval = qBound(1u, ms, kEnUzunAralik);
    if (calisiyor_) {
        calisiyor_ = false;
        zamanlayiciyiAyarla();
    }
}

// One to 255 pixels per tick.
void TRealTimeMarquee::SetStep(int s) { fStep = qBound(1, s, 255); }

void TRealTimeMarquee::SetSpacing(int yuzde)
{
    QMutexLocker l(&CS);
    // A percent of the strip length, 0 to 255; the gap and the visible items are worked out again
    // at once.
    fSpacing = qBound(0, yuzde, 255);
    bosluklariHesapla();
    gorunenleriYenile();
    update();
}

void TRealTimeMarquee::SetLoopSpacing(int yuzde)
{
    QMutexLocker l(&CS);
    fLoopSpacing = qBound(0, yuzde, 255);
    bosluklariHesapla();
    gorunenleriYenile();
    update();
}

void TRealTimeMarquee::SetOrientation(TMarqueeOrientation o)
{
    QMutexLocker l(&CS);
    if (o == fOrientation)
        return;
    fOrientation = o;
    // Text is laid out differently in each direction, so every bitmap is rebuilt.
    hepsiniGecersizKil();
    bosluklariHesapla();
    gorunenleriYenile();
    update();
}

void TRealTimeMarquee::Reset()
{
    QMutexLocker l(&CS);
    // The next tick starts over from item 0 at offset 0; the items stay.
    k_.fVisibleCount = 0;
    k_.LoopsStarted = k_.LoopsEnded = 0;
    update();
}

void TRealTimeMarquee::ZamanlayiciKullan(bool evet)
{
    QMutexLocker l(&CS);
    // Without the shared timer the strip also runs while hidden and is moved only by direct calls
    // of Tur or Tick; any running count restarts.
    zamanlayici_ = evet;
    TMarqueeSaati::o().cikar(this);
    calisiyor_ = false;
    zamanlayiciyiAyarla();
}

int TRealTimeMarquee::uzunluk() const { return fOrientation == moHorizontal ? width() : height(); }

int TRealTimeMarquee::boyu(int i)
{
    // Unknown indexes have length 0; asking for a length prepares the item.
    if (i < 0 || i >= fItems.Count())
        return 0;
    const QSize s = fItems.GetItems(i)->Size();
    return fOrientation == moHorizontal ? s.width() : s.height();
}

TMarqueeKonum::Ayar TRealTimeMarquee::ayar()
{
    // A hidden strip is resized without a resize event.
    bosluklariHesapla();
    TMarqueeKonum::Ayar a;
    a.uzunluk = uzunluk();
    a.adet = fItems.Count();
    // Sizes are asked for lazily through this strip.
    a.boy = [this](int i) { return boyu(i); };
    a.adim = fStep;
    a.araBosluk = GapBetweenItems_;
    a.donguBosluk = GapBetweenLoops_;
    a.numLoops = fNumLoops;
    return a;
}

void TRealTimeMarquee::bosluklariHesapla()
{
    GapBetweenItems_ = yuzdesi(uzunluk(), fSpacing);
    GapBetweenLoops_ = yuzdesi(uzunluk(), fLoopSpacing);
}

int TRealTimeMarquee::GapBetweenItems()
{
    bosluklariHesapla();
    return GapBetweenItems_;
}

int TRealTimeMarquee::GapBetweenLoops()
{
    bosluklariHesapla();
    return GapBetweenLoops_;
}

void TRealTimeMarquee::gorunenleriYenile()
{
    QMutexLocker l(&CS);
    k_.Yenile(ayar());
}

void TRealTimeMarquee::hepsiniGecersizKil()
{
    QMutexLocker l(&CS);
    for (int i = 0; i < fItems.Count(); ++i)
        fItems.GetItems(i)->Invalidate();
}

QRect TRealTimeMarquee::kutu(int i, int offset)
{
    const QSize s = fItems.GetItems(i)->Size();
    const TMarqueeAlignment hiza = fItems.GetItems(i)->Alignment();
    const auto capraz = [hiza](int alan, int boy) {
        return hiza == maLeftOrTop ? 0 : hiza == maRightOrBottom ? alan - boy : (alan - boy) / 2;
    };
    // Vertical items rise from the bottom edge; the position across the strip follows the item's
    // alignment.
    if (fOrientation == moVertical)
        return {capraz(width(), s.width()), height() - offset, s.width(), s.height()};
    // Horizontal items enter from the right, or from the left in right-to-left layout: with width
    // 600, offset 150 and a 100-pixel item, the left edge is 450, or 50 in right-to-left.
    const int sol = layoutDirection() == Qt::RightToLeft ? offset - s.width() : width() - offset;
    return {sol, capraz(height(), s.height()), s.width(), s.height()};
}

// Calls f(index, rectangle) for the items on screen, newest first.
template <class F>
void TRealTimeMarquee::gorunenleriGez(F f)
{
    const int adet = fItems.Count();
    if (adet == 0)
        return;
    int i = qBound(0, k_.NewestIndex, adet - 1);
    int ofset = k_.NewestOffset;
    // Walks back from the newest item as Yenile does, over at most fVisibleCount items; f
    // returning true stops the walk.
    for (unsigned n = 0; n < k_.fVisibleCount; ++n) {
        if (f(i, kutu(i, ofset)))
            return;
        int onceki = i - 1;
        int bosluk = GapBetweenItems_;
        if (onceki < 0) {
            onceki = adet - 1;
            bosluk = GapBetweenLoops_;
        }
        ofset += boyu(onceki) + bosluk;
        i = onceki;
    }
}

void TRealTimeMarquee::alaniCiz(QPainter &p, const QRect &alan)
{
    QMutexLocker l(&CS);
    bosluklariHesapla();
    // Every pixel is painted here because the widget is opaque; only items meeting the area are
    // drawn, and their bitmaps are prepared if needed.
    p.fillRect(alan, palette().color(QPalette::Window));
    gorunenleriGez([&](int i, const QRect &r) {
        if (r.intersects(alan)) {
            const QImage &b = fItems.GetItems(i)->Bitmap();
            if (!b.isNull())
                p.drawImage(r.topLeft(), b);
        }
        return false;
    });
}

void TRealTimeMarquee::paintEvent(QPaintEvent *e)
{
    QPainter p(this);
    p.setClipRegion(e->region());
    alaniCiz(p, e->rect());
}

void TRealTimeMarquee::Tick()
{
    // One step advanced and shown at once, for callers outside the shared timer.
    tikIlerlet();
    kaydir();
}

void TRealTimeMarquee::tikIlerlet()
{
    QMutexLocker l(&CS);
    if (fItems.Count() == 0)
        return;
    // Tick may clear aktif when the loop limit is reached; the new state is stored and the timer
    // adjusted.
    bool aktif = fActive;
    const bool sarma = k_.Tick(ayar(), aktif);
    tikler_.fetch_add(1, std::memory_order_relaxed);
    // Pixels moved but not yet shown, added up until kaydir runs.
    kaydirilacak_ += fStep;
    if (aktif != fActive) {
        fActive = aktif;
        zamanlayiciyiAyarla();
    }
    l.unlock();
    // OnWrap is queued, so it runs from the event loop after CS is released, not inside the round.
    if (sarma)
        QMetaObject::invokeMethod(
            this, [this] {
                if (OnWrap)
                    OnWrap(this);
            },
            Qt::QueuedConnection);
}

void TRealTimeMarquee::kaydir()
{
    QMutexLocker l(&CS);
    const int d = kaydirilacak_;
    kaydirilacak_ = 0;
    // Move what is on screen; Qt repaints only the uncovered strip (or all
    // of it while a repaint is pending).
    if (d > 0 && isVisible()) {
        if (fOrientation == moVertical)
            scroll(0, -d);
        else
            scroll(layoutDirection() == Qt::RightToLeft ? d : -d, 0);
    }
    l.unlock();
    if (d > 0 && MouseIsInside && isEnabled())
        imleciGuncelle();   // links move under a resting mouse
}

void TRealTimeMarquee::zamanlayiciyiAyarla()
{
    // A strip runs only while it is active and has items, and, on the shared timer, only while
    // visible.
    const bool calismali = fActive && fItems.Count() > 0 && (isVisible() || !zamanlayici_);
    if (!calismali) {
        TMarqueeSaati::o().cikar(this);
        calisiyor_ = false;
        return;
    }
    if (calisiyor_)
        return;
    calisiyor_ = true;
    // A fresh start time and count, so time spent stopped or hidden is never caught up.
    saatBaslangic_ = saat_();
    saatTikleri_ = 0;
    if (zamanlayici_)
        TMarqueeSaati::o().ekle(this);
}

void TRealTimeMarquee::Tur()
{
    if (!calisiyor_)
        return;
    qint64 n = BekleyenTikler(saatBaslangic_, saat_(), saatTikleri_, fInterval);
    // After a long stall, all due ticks but one count as done: at 20 ms, a 500 ms stall makes 25
    // due, 24 are skipped and the strip moves one step.
    if (n > kEnFazlaYetisme) {
        saatTikleri_ += n - 1;
        n = 1;
    }
    // The loop ends early if a tick stops the strip.
    for (qint64 i = 0; i < n && fActive; ++i) {
        tikIlerlet();
        ++saatTikleri_;
    }
    // One move on screen for all ticks of the round.
    kaydir();
}

// Due time of the next tick: start 1000, interval 40 and 3 done give 1160.
qint64 TRealTimeMarquee::sonrakiTik() const { return saatBaslangic_ + (saatTikleri_ + 1) * qint64(fInterval); }

void TRealTimeMarquee::SaatKur(std::function<qint64()> ms)
{
    QMutexLocker l(&CS);
    // An empty function restores the real clock; the count restarts because its start time came
    // from the old clock.
    saat_ = ms ? std::move(ms) : std::function<qint64()>(gercekMs);
    TMarqueeSaati::o().cikar(this);
    calisiyor_ = false;
    zamanlayiciyiAyarla();
}

void TRealTimeMarquee::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    QMutexLocker l(&CS);
    // Vertical items wrap to the width, so they are rebuilt; the gaps depend on the length.
    if (fOrientation == moVertical)
        hepsiniGecersizKil();
    bosluklariHesapla();
    gorunenleriYenile();
    update();
}

void TRealTimeMarquee::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    // Showing and hiding join or leave the shared timer.
    zamanlayiciyiAyarla();
}

void TRealTimeMarquee::hideEvent(QHideEvent *e)
{
    QWidget::hideEvent(e);
    zamanlayiciyiAyarla();
}

void TRealTimeMarquee::changeEvent(QEvent *e)
{
    QWidget::changeEvent(e);
    // Bitmaps are drawn with the font, the palette colours and the layout direction, so these
    // changes rebuild them.
    if (e->type() == QEvent::FontChange || e->type() == QEvent::PaletteChange
        || e->type() == QEvent::LayoutDirectionChange) {
        QMutexLocker l(&CS);
        hepsiniGecersizKil();
        gorunenleriYenile();
        update();
    }
}

void TRealTimeMarquee::ogeDegisti(TMarqueeItem *, bool yenidenCiz)
{
    QMutexLocker l(&CS);
    // A strip that has not started has no layout to refresh.
    if (k_.fVisibleCount == 0)
        return;
    gorunenleriYenile();
    if (yenidenCiz)
        update();
}

void TRealTimeMarquee::koleksiyonDegisti()
{
    QMutexLocker l(&CS);
    gorunenleriYenile();
    update();
    // Adding the first item or clearing the last can start or stop the timer.
    zamanlayiciyiAyarla();
}

QString TRealTimeMarquee::LinkAt(const QPoint &nokta)
{
    QMutexLocker l(&CS);
    QString link;
    gorunenleriGez([&](int i, const QRect &r) {
        TMarqueeItem *o = fItems.GetItems(i);
        // Only prepared HTML items carry links; the point is taken relative to the item, and the
        // newest hit wins.
        if (o->Style() != msHTML || !o->Prepared() || o->Links().Count() == 0 || !r.contains(nokta))
            return false;
        const QPoint yerel = nokta - r.topLeft();
        const int j = o->Links().IndexOfLinkAt(yerel.x(), yerel.y());
        if (j < 0)
            return false;
        link = o->Links().GetLinks(j);
        return true;
    });
    return link;
}

void TRealTimeMarquee::imleciGuncelle()
{
    if (!isEnabled())
        return;
    // Reads the cursor position itself, because no mouse event comes with a scroll.
    ActiveLink_ = LinkAt(mapFromGlobal(QCursor::pos()));
    if (ActiveLink_.isEmpty())
        unsetCursor();
    else
        setCursor(Qt::PointingHandCursor);
}

void TRealTimeMarquee::mouseMoveEvent(QMouseEvent *e)
{
    QWidget::mouseMoveEvent(e);
    ActiveLink_ = LinkAt(e->position().toPoint());
    if (ActiveLink_.isEmpty())
        unsetCursor();
    else
        setCursor(Qt::PointingHandCursor);
}

void TRealTimeMarquee::mousePressEvent(QMouseEvent *e)
{
    QWidget::mousePressEvent(e);
    if (e->button() != Qt::LeftButton)
        return;
    ActiveLink_ = LinkAt(e->position().toPoint());
    if (ActiveLink_.isEmpty())
        return;
    const QString link = ActiveLink_;
    // OnLink takes the link when it is set; otherwise the desktop opens it, with
    // QUrl::fromUserInput accepting a bare host name.
    if (OnLink)
        OnLink(this, link);
    else
        QDesktopServices::openUrl(QUrl::fromUserInput(link));
}

void TRealTimeMarquee::enterEvent(QEnterEvent *e)
{
    QWidget::enterEvent(e);
    // MouseIsInside tells kaydir to refresh the cursor after a scroll.
    MouseIsInside = true;
    if (OnMouseEnter)
        OnMouseEnter(this);
}

void TRealTimeMarquee::leaveEvent(QEvent *e)
{
    QWidget::leaveEvent(e);
    MouseIsInside = false;
    // Leaving drops the hover link and the hand cursor.
    ActiveLink_.clear();
    unsetCursor();
    if (OnMouseLeave)
        OnMouseLeave(this);
}
