// The main window's bottom strip (Panel5): the scrolling text line
// `kayanyazi` at the bottom and, above it while the server offers one, the
// bottom banner scrolling as a picture (`RealTimeMarquee1`, its picture
// `Image3`).
#pragma once

#include "realtimemarquee.h"

#include <QByteArray>
#include <QImage>
#include <QWidget>

namespace bildirim {

class TAltSerit : public QWidget {
    Q_OBJECT
public:
    explicit TAltSerit(QWidget *parent = nullptr);

    TRealTimeMarquee *kayanyazi;          // 40 high, Arial 24 px, 5 % gaps
    TRealTimeMarquee *RealTimeMarquee1;   // hidden and 0 high without a banner
    QImage Image3;                        // the bottom banner

    // The text line alone: the strip is 40 pixels high.
    void BannerYok();
    // A bitmap of more than 10 bytes scrolls above the text line, which
    // makes the strip its height + 40 high. False (nothing changed) for 10
    // bytes or less, or data that is no picture.
    bool BannerGoster(const QByteArray &bmp);

    // The scrolling text (simple HTML); a blank text leaves the line empty.
    void KayanYaziYaz(const QString &html);

    void RealTimeMarquee1DrawItem(TRealTimeMarquee *sender, TMarqueeItem *item, QImage &bitmap);
};

}  // namespace bildirim
