// The bottom strip; see altserit.h.
#include "altserit.h"

#include <QVBoxLayout>

namespace bildirim {

namespace {

// Background of both marquees; each item bitmap is filled with the palette's Window colour, so
// this colour shows behind and between the items.
const QColor kSeritZemini(0x15, 0x36, 0x48);

// Sets only Window and WindowText, the two palette roles the marquee paints its background and
// text with.
void serideBoya(TRealTimeMarquee *m)
{
    QPalette p = m->palette();
    p.setColor(QPalette::Window, kSeritZemini);
    p.setColor(QPalette::WindowText, Qt::white);
    m->setPalette(p);
}

}  // namespace

TAltSerit::TAltSerit(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Panel5"));
    setAttribute(Qt::WA_StyledBackground);
    // The text line alone is 40 pixels; the banner marquee starts hidden at height 0, so it takes
    // no room until BannerGoster runs.
    setFixedHeight(40);
    auto *dikey = new QVBoxLayout(this);
    dikey->setContentsMargins(0, 0, 0, 0);
    dikey->setSpacing(0);

    RealTimeMarquee1 = new TRealTimeMarquee(this);
    RealTimeMarquee1->setObjectName(QStringLiteral("RealTimeMarquee1"));
    RealTimeMarquee1->SetSpacing(5);
    RealTimeMarquee1->setFixedHeight(0);
    RealTimeMarquee1->hide();
    serideBoya(RealTimeMarquee1);
    // The owner-drawn item takes Image3 as its bitmap, so the banner shows whatever picture
    // BannerGoster stored last.
    RealTimeMarquee1->OnDrawItem = [this](TRealTimeMarquee *m, TMarqueeItem *o, QImage &b) {
        RealTimeMarquee1DrawItem(m, o, b);
    };
    RealTimeMarquee1->Items().Add()->SetStyle(msOwnerDraw);
    dikey->addWidget(RealTimeMarquee1);

    kayanyazi = new TRealTimeMarquee(this);
    kayanyazi->setObjectName(QStringLiteral("kayanyazi"));
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(24);
    kayanyazi->setFont(f);
    kayanyazi->SetSpacing(5);
    kayanyazi->setFixedHeight(40);
    serideBoya(kayanyazi);
    dikey->addWidget(kayanyazi);
}

void TAltSerit::BannerYok() { setFixedHeight(40); }

bool TAltSerit::BannerGoster(const QByteArray &bmp)
{
    if (bmp.size() <= 10)
        return false;
    QImage resim;
    if (!resim.loadFromData(bmp, "BMP"))
        return false;
    Image3 = resim;
    // The single owner-drawn item is drawn again from the new picture.
    RealTimeMarquee1->Items().BeginUpdate();
    RealTimeMarquee1->Items().Clear();
    RealTimeMarquee1->Items().Add()->SetStyle(msOwnerDraw);
    RealTimeMarquee1->Items().EndUpdate();
    // Banner height plus the 40-pixel text line: a 60-pixel banner gives a 100-pixel strip.
    RealTimeMarquee1->setFixedHeight(Image3.height());
    RealTimeMarquee1->show();
    RealTimeMarquee1->SetActive(true);
    setFixedHeight(Image3.height() + 40);
    return true;
}

void TAltSerit::KayanYaziYaz(const QString &html)
{
    // Stopped while the items change; reactivating an empty line leaves it off the timer, because
    // a marquee with no items does not run.
    kayanyazi->SetActive(false);
    kayanyazi->Items().Clear();
    if (!html.trimmed().isEmpty()) {
        TMarqueeItem *o = kayanyazi->Items().Add();
        o->SetStyle(msHTML);
        o->SetText(html);
    }
    kayanyazi->SetActive(true);
}

void TAltSerit::RealTimeMarquee1DrawItem(TRealTimeMarquee *, TMarqueeItem *, QImage &bitmap) { bitmap = Image3; }

}  // namespace bildirim
