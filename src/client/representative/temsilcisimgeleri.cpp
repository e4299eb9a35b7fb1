// The top-bar pictures; see temsilcisimgeleri.h.
#include "temsilcisimgeleri.h"

#include "kabuksimgeleri.h"

#include <QPainter>
#include <QPainterPath>

namespace temsilci {

namespace {

// A 48-unit picture on a rounded square of `zemin`, the glyph in white lines.
QIcon ciz(const QColor &zemin, const std::function<void(QPainter &)> &glif)
{
    return kabuk::cizimSimgesi(
        48,
        [&](QPainter &p) {
            // The ground is drawn first with no pen. Then the pen becomes white, 3.2 wide with
            // round caps and joins, and the brush is cleared. A glyph therefore draws outlines
            // unless it sets its own brush or pen.
            p.setPen(Qt::NoPen);
            p.setBrush(zemin);
            // The square is inset 2 units on every side of the 48-unit picture, so it is 44 wide,
            // with corners of radius 9.
            p.drawRoundedRect(QRectF(2, 2, 44, 44), 9, 9);
            p.setPen(QPen(Qt::white, 3.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.setBrush(Qt::NoBrush);
            glif(p);
        },
        48);
}

// A sheet of paper with lines: the order documents.
void belge(QPainter &p)
{
    p.drawRoundedRect(QRectF(13, 9, 22, 30), 2.5, 2.5);
    // There are two ruled lines across the paper at heights 17 and 23; a caller may add more below
    // them.
    for (int y : {17, 23})
        p.drawLine(QPointF(18, y), QPointF(30, y));
}

// A parcel: the prepared orders.
void kutu(QPainter &p)
{
    p.drawRect(QRectF(11, 15, 26, 22));
    // The lid is an open trapezoid rising from the box's top corners to height 9.
    p.drawPolyline(QPolygonF({QPointF(11, 15), QPointF(16, 9), QPointF(32, 9), QPointF(37, 15)}));
}

// Two filled wheels on one axle at height y.
void tekerler(QPainter &p, qreal x1, qreal x2, qreal y, qreal r)
{
    // The white brush stays set after this call, so anything the same glyph draws next is filled.
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(x1, y), r, r);
    p.drawEllipse(QPointF(x2, y), r, r);
}

}  // namespace

QIcon tusSimgesi(int kod)
{
    switch (kod) {
    // This glyph draws no outlines, only filled shapes. The translucent figure behind is drawn
    // first so that the solid one in front covers it.
    case 0:   // all dealers: two people
        return ciz(QColor(31, 79, 106), [](QPainter &p) {
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(255, 255, 255, 170));
            p.drawEllipse(QPointF(31, 17), 5.5, 5.5);
            // drawChord takes angles in sixteenths of a degree; 0 to 180*16 is the upper half of
            // the rectangle's ellipse, which forms the shoulders.
            p.drawChord(QRectF(21, 25, 20, 20), 0, 180 * 16);
            p.setBrush(Qt::white);
            p.drawEllipse(QPointF(20, 18), 6.5, 6.5);
            p.drawChord(QRectF(8, 27, 24, 22), 0, 180 * 16);
        });
    case 1:   // basket
        return ciz(QColor(46, 125, 154), [](QPainter &p) {
            // The cart runs from the handle at (8,13) down to the floor at 31, up to 18, and back
            // to (15,18), leaving the rim open.
            p.drawPolyline(QPolygonF({QPointF(8, 13), QPointF(13, 13), QPointF(17, 31), QPointF(35, 31),
                                      QPointF(39, 18), QPointF(15, 18)}));
            tekerler(p, 19, 33, 37, 2);
        });
    case 2:   // received: a document with a star
        return ciz(QColor(52, 152, 219), [](QPainter &p) {
            belge(p);
            // A third, shorter line under belge's two.
            p.drawLine(QPointF(18, 29), QPointF(25, 29));
            p.setBrush(Qt::white);
            p.drawEllipse(QPointF(33, 33), 5, 5);
        });
    case 3:   // approved: a tick
        return ciz(QColor(39, 174, 96), [](QPainter &p) {
            belge(p);
            // A thicker pen of 4 makes the tick stand out over the document's lines.
            p.setPen(QPen(Qt::white, 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.drawPolyline(QPolygonF({QPointF(18, 30), QPointF(23, 35), QPointF(36, 22)}));
        });
    case 4:   // seen: an eye
        return ciz(QColor(142, 68, 173), [](QPainter &p) {
            QPainterPath g;
            g.moveTo(8, 24);
            // Two quadratic curves with control points (24,8) and (24,40) form the upper and lower
            // lids, and they meet at (8,24) and (40,24).
            g.quadTo(24, 8, 40, 24);
            g.quadTo(24, 40, 8, 24);
            p.drawPath(g);
            p.setBrush(Qt::white);
            p.drawEllipse(QPointF(24, 24), 4.5, 4.5);
        });
    case 5:   // partly prepared: a half-filled box
        return ciz(QColor(230, 126, 34), [](QPainter &p) {
            kutu(p);
            p.setPen(Qt::NoPen);
            p.setBrush(Qt::white);
            // This fills the left half (x 11 to 24) of the box's lower part (y 26 to 37).
            p.drawRect(QRectF(11, 26, 13, 11));
        });
    case 6:   // prepared: a closed box
        return ciz(QColor(22, 160, 133), [](QPainter &p) {
            kutu(p);
            // The centre line at x 24 is the seam of the closed box.
            p.drawLine(QPointF(24, 15), QPointF(24, 37));
        });
    case 7:   // shipped: a truck
        return ciz(QColor(192, 57, 43), [](QPainter &p) {
            p.drawRect(QRectF(7, 15, 20, 16));
            // The cab sits to the right of the cargo rectangle, with a sloped front from (35,19)
            // to (41,25).
            p.drawPolyline(QPolygonF({QPointF(27, 19), QPointF(35, 19), QPointF(41, 25), QPointF(41, 31), QPointF(27, 31)}));
            tekerler(p, 15, 34, 35, 3);
        });
    }
    // Any code outside 0 … 7 gives a null icon.
    return {};
}

QIcon aramaSimgesi()
{
    return kabuk::cizimSimgesi(
        28,
        [](QPainter &p) {
            // This picture has no rounded ground, only a blue outline, in the same colour as the
            // basket button's ground.
            p.setPen(QPen(QColor(46, 125, 154), 4.5, Qt::SolidLine, Qt::RoundCap));
            p.drawEllipse(QPointF(20, 20), 11, 11);
            // The handle starts at (28,28), about where the circle's edge lies at 45° (20 + 11/√2
            // ≈ 27.8).
            p.drawLine(QPointF(28, 28), QPointF(40, 40));
        },
        48);
}

}  // namespace temsilci
