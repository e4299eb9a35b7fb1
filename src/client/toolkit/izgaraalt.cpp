// Footer row painting; see izgaraalt.h.
#include "izgaraalt.h"

#include "kolonsigdirma.h"

#include <QHelpEvent>
#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>
#include <QTableView>
#include <QToolTip>

namespace kt {

IzgaraAltBilgi::IzgaraAltBilgi(QTableView *tablo, const IzgaraStili *stil, QWidget *parent)
    : QWidget(parent), tablo_(tablo), stil_(stil)
{
    // Every summary's position comes from the header's section positions. Any resize, layout
    // change or horizontal scroll therefore repaints the footer, or it would stay out of line with
    // the columns.
    auto yenile = [this]() { update(); };
    connect(tablo_->horizontalHeader(), &QHeaderView::sectionResized, this, yenile);
    connect(tablo_->horizontalHeader(), &QHeaderView::geometriesChanged, this, yenile);
    connect(tablo_->horizontalScrollBar(), &QScrollBar::valueChanged, this, yenile);
    // With a fixed vertical policy the layout keeps the footer at the height from sizeHint.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void IzgaraAltBilgi::metinleriAyarla(const QStringList &metinler)
{
    // An equal list changes nothing, so the repaint is skipped.
    if (metinler == metinler_)
        return;
    metinler_ = metinler;
    update();
}

QSize IzgaraAltBilgi::sizeHint() const
{
    QFont f = stil_->font;
    f.setPixelSize(stil_->fontPx);
    // The height is the bold-less font's line height plus 14 px, which leaves room for the 3 px
    // insets the cells use; a 16 px line gives 30 px. Width 0 leaves the width to the layout.
    return {0, QFontMetrics(f).height() + 14};
}

QFont IzgaraAltBilgi::yaziTipi() const
{
    QFont f = stil_->font;
    f.setPixelSize(stil_->fontPx);
    f.setBold(true);
    return f;
}

int IzgaraAltBilgi::solKenar() const
{
    // The footer and the table's viewport can sit at different x positions. Mapping both to the
    // window and subtracting gives the viewport's x here: a viewport at 40 and a footer at 10 give
    // 30.
    return tablo_->viewport()->mapTo(window(), QPoint(0, 0)).x() - mapTo(window(), QPoint(0, 0)).x();
}

QRect IzgaraAltBilgi::metinAlani(int c) const
{
    const QHeaderView *h = tablo_->horizontalHeader();
    // The cell is inset 3 px top and bottom, and its text 5 px left and 6 px right. A section 80
    // px wide leaves 69 px for text, starting 5 px into the section.
    return QRect(solKenar() + h->sectionViewportPosition(c), 3, h->sectionSize(c), height() - 6).adjusted(5, 0, -6, 0);
}

void IzgaraAltBilgi::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), stil_->altBilgiRengi);
    p.setPen(stil_->cizgi.darker(110));
    p.drawLine(rect().topLeft(), rect().topRight());
    const QFont f = yaziTipi();
    const QFontMetrics fm(f);
    p.setFont(f);
    const QHeaderView *h = tablo_->horizontalHeader();
    const int x0 = solKenar();
    // Clipping to the viewport's span keeps sections that are scrolled partly out from painting
    // beside the table.
    p.setClipRect(QRect(x0, 0, tablo_->viewport()->width(), height()));
    // Only columns that have both a header section and a text are painted; extra entries on either
    // side are ignored.
    for (int c = 0; c < h->count() && c < metinler_.size(); ++c) {
        if (h->isSectionHidden(c) || metinler_[c].isEmpty())
            continue;
        const QRect hucre(x0 + h->sectionViewportPosition(c), 3, h->sectionSize(c), height() - 6);
        // Sections lying wholly outside the visible span are skipped.
        if (hucre.right() < x0 || hucre.left() > x0 + tablo_->viewport()->width())
            continue;
        p.setPen(stil_->cizgi.darker(115));
        p.setBrush(Qt::white);
        // The box is inset 1 px left and 2 px right, so neighbouring boxes keep a gap between
        // them.
        p.drawRect(hucre.adjusted(1, 0, -2, -1));
        p.setPen(stil_->yazi);
        const QRect alan = metinAlani(c);
        p.drawText(alan, Qt::AlignRight | Qt::AlignVCenter, sayiSigdir(metinler_[c], fm, alan.width()));
    }
}

bool IzgaraAltBilgi::event(QEvent *e)
{
    if (e->type() == QEvent::ToolTip) {
        // A summary shortened to fit its column shows itself whole here.
        const QPoint pos = static_cast<QHelpEvent *>(e)->pos();
        const QHeaderView *h = tablo_->horizontalHeader();
        // logicalIndexAt works in viewport coordinates, hence the offset is subtracted; it gives
        // -1 off every section.
        const int c = h->logicalIndexAt(pos.x() - solKenar());
        if (c >= 0 && c < metinler_.size() && !h->isSectionHidden(c) &&
            QFontMetrics(yaziTipi()).horizontalAdvance(metinler_[c]) > metinAlani(c).width()) {
            QToolTip::showText(static_cast<QHelpEvent *>(e)->globalPos(), metinler_[c], this);
        } else {
            QToolTip::hideText();
            e->ignore();
        }
        // Both branches return true, so QWidget's own tooltip handling never runs for this event.
        return true;
    }
    return QWidget::event(e);
}

}  // namespace kt
