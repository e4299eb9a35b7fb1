// Timing of the bottom strip: the main window's two scrolling strips (the
// demo's HTML text line and a 60-pixel banner picture) run in a real window
// for a while; a sampling thread watches their tick counter.
//
//   korvel-marquee-bench [--saniye N] [--en PIKSEL]
//
// Reports the process's CPU time in percent of one core, the ticks per
// second against the 100 the strips are set to, the gaps between moves and
// how many 60 Hz display frames saw no movement or a jump.
#include "realtimemarquee.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QFontMetrics>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <sys/resource.h>
#include <thread>
#include <vector>

namespace {

double cpuSaniye(int kim = RUSAGE_SELF)
{
    rusage r{};
    getrusage(kim, &r);
    return double(r.ru_utime.tv_sec + r.ru_stime.tv_sec) + (r.ru_utime.tv_usec + r.ru_stime.tv_usec) / 1e6;
}

QImage altBanner()
{
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(20);
    f.setBold(true);
    const QString metin = QStringLiteral("Bosch • TRW • Sachs • Valeo • Mann ürünlerinde bayi fiyatları");
    QImage im(QFontMetrics(f).horizontalAdvance(metin) + 100, 60, QImage::Format_RGB32);
    im.fill(QColor(240, 240, 244));
    QPainter p(&im);
    p.setFont(f);
    p.setPen(QColor(18, 44, 84));
    p.drawText(im.rect().adjusted(70, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, metin);
    return im;
}

double yuzdelik(std::vector<double> v, double y)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(y * double(v.size() - 1) + 0.5))];
}

}  // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QCommandLineParser cl;
    cl.addOption({QStringLiteral("saniye"), QStringLiteral("seconds to run"), QStringLiteral("N"), QStringLiteral("10")});
    cl.addOption({QStringLiteral("en"), QStringLiteral("window width"), QStringLiteral("PIKSEL"), QStringLiteral("1366")});
    cl.process(app);
    const int saniye = cl.value(QStringLiteral("saniye")).toInt();
    const int en = cl.value(QStringLiteral("en")).toInt();

    QWidget w;
    auto *d = new QVBoxLayout(&w);
    d->setContentsMargins(0, 0, 0, 0);
    d->setSpacing(0);
    const QImage banner = altBanner();
    auto *resim = new TRealTimeMarquee(&w);
    resim->SetSpacing(5);
    resim->setFixedHeight(banner.height());
    resim->OnDrawItem = [&banner](TRealTimeMarquee *, TMarqueeItem *, QImage &b) { b = banner; };
    resim->Items().Add()->SetStyle(msOwnerDraw);
    auto *yazi = new TRealTimeMarquee(&w);
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(24);
    yazi->setFont(f);
    yazi->SetSpacing(5);
    yazi->setFixedHeight(40);
    TMarqueeItem *o = yazi->Items().Add();
    o->SetStyle(msHTML);
    o->SetText(QStringLiteral("Yeni <b>kampanya</b> ürünlerimiz için <a href=\"#KAMPANYA#\">tıklayın</a> &bull; "
                              "<font color=\"#C00000\">Saat 16:00'ya kadar</font> verilen siparişler aynı gün kargoda "
                              "&bull; Fren balatalarında <b>%20</b> indirim"));
    d->addWidget(resim);
    d->addWidget(yazi);
    w.resize(en, banner.height() + 40);
    w.show();
    resim->SetActive(true);
    yazi->SetActive(true);

    // Warm up (items rendered, window mapped), then measure.
    QElapsedTimer isinma;
    isinma.start();
    while (isinma.elapsed() < 500)
        app.processEvents(QEventLoop::AllEvents, 20);

    using Saat = std::chrono::steady_clock;
    std::atomic<bool> dur{false};
    double ornekleyiciCpu = 0;   // the sampler's own time, not the strips'

    std::vector<std::pair<double, qint64>> ornekler;   // (ms, ticks) at each change
    ornekler.reserve(size_t(saniye) * 200);
    const Saat::time_point bas = Saat::now();
    const qint64 tik0 = yazi->TikSayisi();
    std::thread ornekleyici([&] {
        const double c0 = cpuSaniye(RUSAGE_THREAD);
        qint64 son = -1;
        while (!dur.load()) {
            const qint64 t = yazi->TikSayisi();
            if (t != son) {
                ornekler.emplace_back(std::chrono::duration<double, std::milli>(Saat::now() - bas).count(), t - tik0);
                son = t;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ornekleyiciCpu = cpuSaniye(RUSAGE_THREAD) - c0;
    });
    const double cpu0 = cpuSaniye();
    QTimer::singleShot(saniye * 1000, &app, &QApplication::quit);
    app.exec();
    const double sure = std::chrono::duration<double>(Saat::now() - bas).count();
    dur = true;
    ornekleyici.join();
    const double cpu = cpuSaniye() - cpu0 - ornekleyiciCpu;
    const qint64 tikler = yazi->TikSayisi() - tik0;

    // Gaps between moves, and the 60 Hz frames: ticks each frame saw.
    std::vector<double> araliklar;
    for (size_t i = 1; i < ornekler.size(); ++i)
        araliklar.push_back(ornekler[i].first - ornekler[i - 1].first);
    const double kare = 1000.0 / 60;
    const int kareler = int(sure * 1000 / kare);
    int durgun = 0, sicrama = 0;
    size_t j = 0;
    qint64 onceki = 0;
    for (int k = 1; k <= kareler; ++k) {
        while (j < ornekler.size() && ornekler[j].first <= k * kare)
            onceki = ornekler[j++].second;
        static qint64 kareBasi = 0;
        const qint64 fark = onceki - kareBasi;
        kareBasi = onceki;
        durgun += fark == 0;
        sicrama += fark > 3;   // more than twice the 1.67 px a frame should move
    }
    std::printf("platform: %s, window %dx%d, %.1f s\n", qPrintable(QGuiApplication::platformName()), w.width(),
                w.height(), sure);
    std::printf("CPU: %.2f %% of one core (%.3f s user+system, without the sampler's %.3f s)\n", 100.0 * cpu / sure,
                cpu, ornekleyiciCpu);
    std::printf("ticks: %.1f /s (set: %.0f /s)\n", tikler / sure, 1000.0 / yazi->Interval());
    std::printf("gap between moves: p50 %.1f ms, p99 %.1f ms, max %.1f ms\n", yuzdelik(araliklar, 0.5),
                yuzdelik(araliklar, 0.99), araliklar.empty() ? 0.0 : *std::max_element(araliklar.begin(), araliklar.end()));
    std::printf("60 Hz frames: %d, without movement %d, with a jump of more than 3 px %d\n", kareler, durgun, sicrama);
    return 0;
}
