// A strip that scrolls a cyclic sequence of items smoothly across its area,
// pixel by pixel: plain text, one-line HTML (simplehtml.h, with clickable
// links) or pictures that the owner draws. Each item is rendered once into
// an image; a tick moves what is on screen by `Step` pixels and paints only
// the strip that became uncovered, so a tick costs the same for any item.
//
// Timing: one precise one-shot Qt timer on the UI thread for all running
// strips, re-armed after each round. Each round runs the ticks that are due by a steady clock (one per
// `Interval` ms) and moves the screen once for all of them, so the speed
// stays even when a round comes late, rounds never pile up, and there are
// no more moves than a 60 Hz display shows. Tests switch the timer off and
// call Tick() or Tur() against a clock of their own.
//
// Geometry (horizontal, left to right; the other directions mirror it):
// the newest item's left edge is at width − NewestOffset, earlier items lie
// to its left separated by the gaps; an item enters at the right edge once
// the one before it and the gap after it have fully entered, and leaves when
// it has passed the left edge.
#pragma once

#include "simplehtml.h"

#include <QImage>
#include <QRecursiveMutex>
#include <QString>
#include <QWidget>
#include <atomic>
#include <functional>
#include <memory>
#include <vector>

enum TMarqueeStyle { msText, msHTML, msOwnerDraw };
enum TMarqueeAlignment { maCenter, maLeftOrTop, maRightOrBottom };
enum TMarqueeOrientation { moHorizontal, moVertical };

class TRealTimeMarquee;

class TMarqueeItem {
public:
    explicit TMarqueeItem(TRealTimeMarquee *owner) : owner_(owner) {}

    QString Text() const { return fText; }
    void SetText(const QString &t);
    TMarqueeStyle Style() const { return fStyle; }
    void SetStyle(TMarqueeStyle s);
    TMarqueeAlignment Alignment() const { return fAlignment; }
    void SetAlignment(TMarqueeAlignment a);
    int Tag() const { return fTag; }
    void SetTag(int t) { fTag = t; }
    // Copies Text and Style.
    void Assign(const TMarqueeItem &o);

    // Prepared on first need: the rendered item and its size (0×0 for an
    // owner-drawn item whose handler left the image empty).
    QSize Size();
    const QImage &Bitmap();
    bool Prepared() const { return fPrepared; }
    // Link areas of an HTML item, in item coordinates.
    const TSimpleLinks &Links() const { return fLinks; }

    void Invalidate();

private:
    friend class TRealTimeMarquee;
    friend class TMarqueeCollection;
    void Prepare();
    void Changed(bool yenidenCiz);

    TRealTimeMarquee *owner_;
    QString fText;
    TMarqueeAlignment fAlignment = maCenter;
    TMarqueeStyle fStyle = msText;
    bool fPrepared = false;
    QImage fBitmap;
    TSimpleLinks fLinks;
    QSize fSize{0, 0};
    int fTag = 0;
};

class TMarqueeCollection {
public:
    explicit TMarqueeCollection(TRealTimeMarquee *owner) : owner_(owner) {}

    TMarqueeItem *Add();
    TMarqueeItem *Insert(int index);
    void Delete(int index);
    void Clear();
    int Count() const { return int(items_.size()); }
    TMarqueeItem *GetItems(int i) const { return items_[size_t(i)].get(); }
    // Takes the lock and holds change notices back until EndUpdate.
    void BeginUpdate();
    void EndUpdate();
    void Assign(const TMarqueeCollection &o);

private:
    void Changed();

    TRealTimeMarquee *owner_;
    std::vector<std::unique_ptr<TMarqueeItem>> items_;
    int guncelleme_ = 0;
};

// The scrolling state: which items are on screen and how far they have come.
// Pure, so the geometry can be followed tick by tick.
struct TMarqueeKonum {
    unsigned fVisibleCount = 0;
    int OldestIndex = 0, NewestIndex = 0;
    int NewestOffset = 0, OldestOffset = 0;
    unsigned LoopsStarted = 0, LoopsEnded = 0;

    struct Ayar {
        int uzunluk = 0;        // client length in the scrolling direction
        int adet = 0;           // items
        std::function<int(int)> boy;   // an item's length in the scrolling direction
        int adim = 1;
        int araBosluk = 0, donguBosluk = 0;
        unsigned numLoops = 0;
    };
    // One tick. `aktif` may turn false (NumLoops reached); true when a loop
    // ended (the last item left).
    bool Tick(const Ayar &a, bool &aktif);
    // After a resize, a gap or an item change: keep the newest item and its
    // offset, count again the earlier ones that still reach into the area.
    void Yenile(const Ayar &a);
};

// Ticks due at `simdi` for a clock started at `baslangic` with `yapilan`
// ticks done, at one tick per `aralik` ms.
qint64 BekleyenTikler(qint64 baslangic, qint64 simdi, qint64 yapilan, unsigned aralik);

class TRealTimeMarquee : public QWidget {
    Q_OBJECT
public:
    explicit TRealTimeMarquee(QWidget *parent = nullptr);
    ~TRealTimeMarquee() override;

    TMarqueeCollection &Items() { return fItems; }
    void SetItems(const TMarqueeCollection &items) { fItems.Assign(items); }

    bool Active() const { return fActive; }
    void SetActive(bool a);
    unsigned Interval() const { return fInterval; }
    void SetInterval(unsigned ms);
    int Step() const { return fStep; }
    void SetStep(int s);
    int Spacing() const { return fSpacing; }
    void SetSpacing(int yuzde);
    int LoopSpacing() const { return fLoopSpacing; }
    void SetLoopSpacing(int yuzde);
    unsigned NumLoops() const { return fNumLoops; }
    void SetNumLoops(unsigned n) { fNumLoops = n; }
    TMarqueeOrientation Orientation() const { return fOrientation; }
    void SetOrientation(TMarqueeOrientation o);

    void Lock() { CS.lock(); }
    void Unlock() { CS.unlock(); }
    // Scrolling starts again from an empty area.
    void Reset();

    // Events.
    std::function<void(TRealTimeMarquee *, TMarqueeItem *, QImage &)> OnDrawItem;
    std::function<void(TRealTimeMarquee *, const QString &link)> OnLink;
    std::function<void(TRealTimeMarquee *, const QString &src, QImage &)> OnImage;
    std::function<void(TRealTimeMarquee *)> OnWrap;
    std::function<void(TRealTimeMarquee *)> OnMouseEnter;
    std::function<void(TRealTimeMarquee *)> OnMouseLeave;

    // The gaps in pixels (percent of the client length, rounded).
    int GapBetweenItems();
    int GapBetweenLoops();
    const TMarqueeKonum &Konum() const { return k_; }
    QString ActiveLink() const { return ActiveLink_; }

    // One tick.
    void Tick();
    // One round of the timer: the ticks due by the clock, then the timer is
    // armed for the next one. With the timer off (tests) the rounds are run
    // by hand, against a clock of the test's own.
    void Tur();
    void ZamanlayiciKullan(bool evet);
    void SaatKur(std::function<qint64()> ms);
    // Ticks run so far; any thread may read it (for measuring).
    qint64 TikSayisi() const { return tikler_.load(std::memory_order_relaxed); }

    // The link under a point of the control ("" if none).
    QString LinkAt(const QPoint &p);

protected:
    void paintEvent(QPaintEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    void showEvent(QShowEvent *e) override;
    void hideEvent(QHideEvent *e) override;
    void changeEvent(QEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void enterEvent(QEnterEvent *e) override;
    void leaveEvent(QEvent *e) override;

private:
    friend class TMarqueeItem;
    friend class TMarqueeCollection;
    friend class TMarqueeSaati;
    qint64 sonrakiTik() const;   // when the next tick is due, by the strip's clock

    TMarqueeKonum::Ayar ayar();
    int uzunluk() const;
    int boyu(int i);
    // Item i's rectangle when the newest item's leading edge has come
    // `offset` pixels in.
    QRect kutu(int i, int offset);
    template <class F> void gorunenleriGez(F f);
    void alaniCiz(QPainter &p, const QRect &alan);
    void bosluklariHesapla();
    void gorunenleriYenile();
    void zamanlayiciyiAyarla();
    void tikIlerlet();   // the state of one tick; the move on screen waits
    void kaydir();       // moves the screen by the ticks since the last move
    void imleciGuncelle();
    void ogeDegisti(TMarqueeItem *o, bool yenidenCiz);
    void koleksiyonDegisti();
    void hepsiniGecersizKil();

    TMarqueeCollection fItems;
    bool fActive = false;
    unsigned fInterval = 10;
    int fStep = 1;
    int fSpacing = 100;
    int fLoopSpacing = 100;
    unsigned fNumLoops = 0;
    TMarqueeOrientation fOrientation = moHorizontal;
    TMarqueeKonum k_;
    int GapBetweenItems_ = 0, GapBetweenLoops_ = 0;
    QString ActiveLink_;
    bool MouseIsInside = false;
    QRecursiveMutex CS;

    bool zamanlayici_ = true;
    std::function<qint64()> saat_;
    bool calisiyor_ = false;
    qint64 saatBaslangic_ = 0;
    qint64 saatTikleri_ = 0;
    std::atomic<qint64> tikler_{0};
    int kaydirilacak_ = 0;
};
