// Client benchmark of the account tabs: from showing "Cari Ekstre" to its
// grid painted with the running balances, and from showing "Önceki
// Siparişler" to its grid painted, for a dealer with a long history (the
// demo's benchmark mode: 20,000 statement movements, 2,000 orders). The
// real main window logs in (KORVEL_GIRIS); each run leaves the tab for the
// stock list and shows it again.
//
//   korvel-account-bench [--tekrar N] [--resim KLASOR]
//
// --resim saves a picture of each account tab (window 1366x768) into KLASOR.
//
// bench/client/hesap.sh starts the server and sets the environment.
#include "Unit1.h"
#include "beklesinu.h"
#include "cariekstre.h"
#include "izgara.h"
#include "oncekisiparisler.h"
#include "sekmecizici.h"
#include "stil.h"
#include "testkancalari.h"
#include "veriseti.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTableView>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <unistd.h>

namespace {

void bekle(int ms)
{
    QEventLoop l;
    QTimer::singleShot(ms, &l, &QEventLoop::quit);
    l.exec();
}

struct Olcum {
    QVector<double> sureler;
    void yaz(const char *ad, int satir) const
    {
        QVector<double> s = sureler;
        std::sort(s.begin(), s.end());
        std::printf("%s (%d rows): median %.1f ms, min %.1f ms, p90 %.1f ms, max %.1f ms\n", ad, satir,
                    s[s.size() / 2], s.front(), s[int(s.size() * 9 / 10)], s.back());
    }
};

}  // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    if (qEnvironmentVariableIsEmpty("KORVEL_MESAJ_CEVAP"))
        qputenv("KORVEL_MESAJ_CEVAP", "varsayilan");
    QApplication app(argc, argv);
    int tekrar = 10;
    QString resim;
    const QStringList a = app.arguments();
    for (int i = 1; i + 1 < a.size(); i += 2) {
        if (a[i] == QLatin1String("--tekrar"))
            tekrar = std::max(1, a[i + 1].toInt());
        else if (a[i] == QLatin1String("--resim"))
            resim = a[i + 1];
    }

    kt::StilUygula(app);
    OrtamKancalariniKur();
    TForm1 form;
    if (!form.FormCreate()) {
        std::fprintf(stderr, "login failed\n");
        return 1;
    }
    form.resize(1366, 768);
    form.show();
    for (int i = 0; i < 200 && CalisanGorevSayisi() > 0; ++i)
        bekle(50);
    bekle(300);

    auto *ekstre = form.findChild<hesap::TCariEkstre *>();
    auto *onceki = form.findChild<hesap::TOncekiSiparisler *>();
    if (!ekstre || !onceki) {
        std::fprintf(stderr, "no account pages\n");
        return 1;
    }

    // Show the tab, wait for its load, paint its grid.
    auto olc = [&](QWidget *sekme, auto *sayfa, auto sinyal, kt::Izgara *izgara) -> double {
        form.PageControl1->setCurrentWidget(form.sstoklistesi);
        bekle(50);
        QEventLoop l;
        QObject::connect(sayfa, sinyal, &l, &QEventLoop::quit);
        QElapsedTimer t;
        t.start();
        form.PageControl1->setCurrentWidget(sekme);
        l.exec();
        izgara->Tablo()->viewport()->repaint();
        return double(t.nsecsElapsed()) / 1e6;
    };

    Olcum e, o;
    olc(form.sccariekstre, ekstre, &hesap::TCariEkstre::yuklendi, ekstre->cxGrid5);   // warm-up
    olc(form.sonceki, onceki, &hesap::TOncekiSiparisler::yuklendi, onceki->cxGrid3);
    for (int i = 0; i < tekrar; ++i) {
        e.sureler << olc(form.sccariekstre, ekstre, &hesap::TCariEkstre::yuklendi, ekstre->cxGrid5);
        o.sureler << olc(form.sonceki, onceki, &hesap::TOncekiSiparisler::yuklendi, onceki->cxGrid3);
    }
    const int es = ekstre->EKSTRE->RecordCount(), os = onceki->ONCEKILER->RecordCount();
    std::printf("%d runs each, window 1366x768, %d cores\n", tekrar, int(sysconf(_SC_NPROCESSORS_ONLN)));
    e.yaz("\"Cari Ekstre\" show -> painted grid with balances", es);
    o.yaz("\"Önceki Siparişler\" show -> painted grid", os);
    std::fflush(stdout);
    if (!resim.isEmpty()) {
        for (QWidget *sekme : {form.sccariekstre, form.sonceki, form.sTabbakiyeler}) {
            form.PageControl1->setCurrentWidget(sekme);
            bekle(3000);
            form.grab().save(resim + QLatin1Char('/') + sekme->objectName() + QStringLiteral(".png"));
        }
    }
    _exit(es > 0 && os > 0 ? 0 : 1);
}
