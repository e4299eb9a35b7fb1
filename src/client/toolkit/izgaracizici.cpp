// Cell painting; see izgaracizici.h.
#include "izgaracizici.h"

#include "kolonsigdirma.h"
#include "simgeler.h"
#include "verimodeli.h"
#include "veriseti.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHelpEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>
#include <QStyleOptionButton>
#include <QToolTip>

namespace kt {

namespace {
constexpr int kBosluk = 5;   // text padding left and right
}

QVariant IzgaraHucresi::deger(const QString &alan) const
{
    // A cell without a dataset gives an invalid value. Otherwise the field is looked up by name on
    // every call.
    return veri ? veri->deger(satir, veri->alanNo(alan)) : QVariant();
}

QString IzgaraHucresi::gosterim(const QString &alan) const
{
    return veri ? veri->gosterim(satir, veri->alanNo(alan)) : QString();
}

IzgaraCizici::IzgaraCizici(const QVector<IzgaraKolonu> *kolonlar, const IzgaraStili *stil, QObject *parent)
    : QAbstractItemDelegate(parent), kolonlar_(kolonlar), stil_(stil)
{
}

const QPixmap *IzgaraCizici::simge(const IzgaraKolonu &k, const QVariant &ham)
{
    // The fallback icon applies unless the raw value is a number with no fractional part. 2.0
    // looks up code 2 in the map, and a code missing from the map also gets digerSimge; 2.5, text
    // and null keep digerSimge.
    int indeks = k.digerSimge;
    if (ham.isValid() && !ham.isNull()) {
        bool tamam = false;
        const double d = ham.toDouble(&tamam);
        if (tamam && d == double(int(d)))
            indeks = k.simgeHaritasi.value(int(d), k.digerSimge);
    }
    // A negative index means the cell shows no icon.
    if (indeks < 0)
        return nullptr;
    const QVector<QPixmap> *liste = k.simgeler;
    // A column without its own list uses the toolkit's list for its drawing kind. The other kinds
    // have no icons, so they get null.
    if (!liste) {
        switch (k.cizim) {
        case Cizim::Durum: liste = &durumSimgeleri(); break;
        case Cizim::EvetHayir: liste = &evetHayirSimgeleri(); break;
        case Cizim::ResimIsareti: liste = &resimSimgeleri(); break;
        default: return nullptr;
        }
    }
    // An index past the list's end gives null instead of reading outside it.
    return indeks < liste->size() ? &liste->at(indeks) : nullptr;
}

void IzgaraCizici::grupBasligiCiz(QPainter *p, const QStyleOptionViewItem &o, const QModelIndex &index) const
{
    const bool secili = o.state & QStyle::State_Selected;
    const QRect r = o.rect;
    p->fillRect(r, secili ? stil_->secili : stil_->grupBasligi);
    // Expander: a small triangle pointing right (closed) or down (open).
    const bool acik = index.data(GrupAcikRolu).toBool();
    // The triangle is centred 14 px from the left, half a pixel down. The caption starts 28 px in,
    // so it clears the triangle.
    const QPointF m(r.left() + 14, r.center().y() + 0.5);
    QPainterPath ucgen;
    if (acik) {
        ucgen.moveTo(m.x() - 5, m.y() - 3);
        ucgen.lineTo(m.x() + 5, m.y() - 3);
        ucgen.lineTo(m.x(), m.y() + 3.5);
    } else {
        ucgen.moveTo(m.x() - 3, m.y() - 5);
        ucgen.lineTo(m.x() - 3, m.y() + 5);
        ucgen.lineTo(m.x() + 3.5, m.y());
    }
    ucgen.closeSubpath();
    p->save();
    // Antialiasing is switched on for the triangle only; save and restore keep it off for the text
    // and line drawn after.
    p->setRenderHint(QPainter::Antialiasing);
    p->fillPath(ucgen, stil_->baslik);
    p->restore();
    QFont f = o.font;
    f.setBold(true);
    p->setFont(f);
    p->setPen(secili ? stil_->seciliYazi : stil_->yazi);
    p->drawText(r.adjusted(28, 0, -kBosluk, 0), Qt::AlignLeft | Qt::AlignVCenter, index.data().toString());
    p->setPen(stil_->cizgi);
    p->drawLine(r.bottomLeft(), r.bottomRight());
}

void IzgaraCizici::paint(QPainter *p, const QStyleOptionViewItem &o, const QModelIndex &index) const
{
    // Group headers take their own path and return early, so they get neither the cell lines nor
    // the focus frame drawn below.
    const int tur = index.data(SatirTuruRolu).toInt();
    if (tur == GrupBasligi) {
        grupBasligiCiz(p, o, index);
        return;
    }
    const QRect r = o.rect;
    const int gorunumSatiri = index.row();
    // With cell focus the focused row is still marked; its focused cell a
    // shade deeper.
    bool secili = o.state & QStyle::State_Selected;
    bool odakHucre = false;
    // This only applies when the style widget is an item view; otherwise the selection state from
    // the option stands.
    if (!stil_->satirSecimi) {
        if (const auto *v = qobject_cast<const QAbstractItemView *>(o.widget)) {
            const QModelIndex odak = v->currentIndex();
            odakHucre = odak == index;
            secili = odak.isValid() && odak.row() == index.row();
        }
    }
    // The first matching rule wins: focused cell, selected row, group footer, then alternating by
    // view row. View row 4 gets ciftSatir, view row 5 tekSatir.
    const QColor arka = odakHucre ? stil_->secili.darker(112)
                        : secili ? stil_->secili
                        : tur == GrupAltligi ? stil_->grupAltligi
                        : (gorunumSatiri % 2 == 0 ? stil_->ciftSatir : stil_->tekSatir);
    const QColor yazi = secili ? stil_->seciliYazi : stil_->yazi;
    const int kolon = index.column();
    const IzgaraKolonu *k = kolon < kolonlar_->size() ? &kolonlar_->at(kolon) : nullptr;
    // The column's own horizontal alignment comes first, then the per-column one set by
    // kendiHizalari, then left.
    Qt::Alignment yatay = k ? (k->hiza & Qt::AlignHorizontal_Mask) : Qt::Alignment();
    if (!yatay)
        yatay = otoHiza_.value(kolon, Qt::AlignLeft);

    // Only data rows whose column has a callback are owner-drawn. An owner column without ciz
    // falls through to the text path below.
    if (k && k->cizim == Cizim::Sahibi && tur == VeriSatiri && k->ciz) {
        IzgaraHucresi h;
        h.painter = p;
        h.rect = r;
        h.satir = index.data(VeriSatiriRolu).toInt();
        h.gorunumSatiri = gorunumSatiri;
        h.secili = secili;
        h.ciftSatir = gorunumSatiri % 2 == 0;
        h.arkaPlan = arka;
        h.yazi = yazi;
        h.font = o.font;
        h.veri = ds_;
        // Saving, clipping and restoring keep the callback inside its cell and stop its painter
        // changes from reaching later cells.
        p->save();
        p->setClipRect(r);
        p->setFont(o.font);
        p->setPen(yazi);
        k->ciz(h);
        p->restore();
    } else {
        p->fillRect(r, arka);
        const QRect ic = r.adjusted(kBosluk, 1, -kBosluk, -1);
        if (tur == GrupAltligi) {
            const QString s = index.data().toString();
            if (!s.isEmpty()) {
                QFont f = o.font;
                f.setBold(true);
                p->setFont(f);
                p->setPen(yazi);
                p->drawText(ic, Qt::AlignRight | Qt::AlignVCenter, sayiSigdir(s, QFontMetrics(f), ic.width()));
            }
        } else if (!k || k->cizim == Cizim::Metin || k->cizim == Cizim::Memo || k->cizim == Cizim::Sahibi) {
            QString s;
            // A column without a field takes its text from its metin callback, given the dataset
            // row; without a callback it stays empty.
            if (k && k->alan.isEmpty())
                s = k->metin ? k->metin(index.data(VeriSatiriRolu).toInt()) : QString();
            else
                s = index.data().toString();
            if (!s.isEmpty()) {
                p->setPen(yazi);
                p->setFont(o.font);
                int bayrak = int(yatay);
                if (k && k->cizim == Cizim::Memo) {
                    bayrak |= Qt::AlignTop | Qt::TextWordWrap;
                } else if (sayiKolonu(kolon)) {
                    bayrak |= Qt::AlignVCenter;
                    s = sayiSigdir(s, o.fontMetrics, ic.width());
                } else {
                    bayrak |= Qt::AlignVCenter | (stil_->metinKaydir ? Qt::TextWordWrap : 0);
                    // Without wrapping, text that is too wide is elided at the right; with
                    // wrapping it is drawn whole and wraps.
                    if (!stil_->metinKaydir && o.fontMetrics.horizontalAdvance(s) > ic.width())
                        s = o.fontMetrics.elidedText(s, Qt::ElideRight, ic.width());
                }
                p->drawText(ic, bayrak, s);
            }
        } else if (k->cizim == Cizim::OnayKutusu) {
            const QVariant v = index.data(HamDegerRolu);
            // A bool value is used as it is; anything else counts as ticked only when it converts
            // to exactly 1.
            const bool isaretli = v.typeId() == QMetaType::Bool ? v.toBool() : v.toDouble() == 1.0;
            QStyleOptionButton b;
            const int boy = 16;
            // The 16 px box is centred by default. A cell spanning x 0–99 has its centre at 49, so
            // the box starts at 41; left or right alignment moves it 5 px in from that edge.
            int x = r.center().x() - boy / 2;
            if (yatay & Qt::AlignLeft)
                x = r.left() + kBosluk;
            else if (yatay & Qt::AlignRight)
                x = r.right() - kBosluk - boy;
            b.rect = QRect(x, r.center().y() - boy / 2, boy, boy);
            b.state = QStyle::State_Enabled | (isaretli ? QStyle::State_On : QStyle::State_Off);
            QStyle *st = o.widget ? o.widget->style() : QApplication::style();
            st->drawPrimitive(QStyle::PE_IndicatorCheckBox, &b, p, o.widget);
        } else if (const QPixmap *px = simge(*k, index.data(HamDegerRolu))) {
            // The logical size is used, so a high-DPI pixmap is placed by its on-screen size; the
            // +1 nudges it a pixel down.
            const QSize boy = px->deviceIndependentSize().toSize();
            int x = r.center().x() - boy.width() / 2;
            if (yatay & Qt::AlignLeft)
                x = r.left() + kBosluk;
            else if (yatay & Qt::AlignRight)
                x = r.right() - kBosluk - boy.width();
            p->drawPixmap(QPoint(x, r.center().y() - boy.height() / 2 + 1), *px);
        }
    }
    // Each cell draws only its bottom and right lines, so neighbouring cells share one line
    // instead of doubling it.
    p->setPen(stil_->cizgi);
    p->drawLine(r.bottomLeft(), r.bottomRight());
    p->drawLine(r.topRight(), r.bottomRight());
    if (stil_->odakCercevesi && (o.state & QStyle::State_HasFocus)) {
        QPen kalem(stil_->vurgu, 1, Qt::DotLine);
        p->setPen(kalem);
        p->drawRect(r.adjusted(1, 1, -2, -2));
    }
}

QSize IzgaraCizici::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const QString s = index.data().toString();
    // The width is the text's advance plus padding on both sides. The height is always the style's
    // row height, whatever the text wraps to.
    return {option.fontMetrics.horizontalAdvance(s) + 2 * kBosluk, stil_->satirYuksekligi};
}

bool IzgaraCizici::helpEvent(QHelpEvent *e, QAbstractItemView *view, const QStyleOptionViewItem &option,
                             const QModelIndex &index)
{
    const int kolon = index.column();
    if (e->type() == QEvent::ToolTip && kolon >= 0 && kolon < kolonlar_->size()) {
        const IzgaraKolonu &k = kolonlar_->at(kolon);
        // A number shortened to fit its cell shows itself whole in the tip.
        const int tur = index.data(SatirTuruRolu).toInt();
        // A tip with the whole text shows for group footers and for number text cells on data rows
        // when the text is wider than the cell minus padding. Footers are measured bold, as they
        // are painted.
        if ((tur == GrupAltligi || (tur == VeriSatiri && sayiKolonu(kolon) && k.cizim == Cizim::Metin))) {
            const QString s = index.data().toString();
            QFont f = option.font;
            f.setBold(tur == GrupAltligi);
            if (!s.isEmpty() && QFontMetrics(f).horizontalAdvance(s) > option.rect.width() - 2 * kBosluk) {
                QToolTip::showText(e->globalPos(), s, view);
                return true;
            }
        }
        // Otherwise a data row's raw code, taken as an int, is looked up in the column's
        // descriptions. A code without an entry gives empty text and falls to the default
        // handling.
        if (!k.aciklamalar.isEmpty() && index.data(SatirTuruRolu).toInt() == VeriSatiri) {
            const QVariant v = index.data(HamDegerRolu);
            const QString s = v.isValid() ? k.aciklamalar.value(v.toInt()) : QString();
            if (!s.isEmpty()) {
                QToolTip::showText(e->globalPos(), s, view);
                return true;
            }
        }
    }
    return QAbstractItemDelegate::helpEvent(e, view, option, index);
}

}  // namespace kt
