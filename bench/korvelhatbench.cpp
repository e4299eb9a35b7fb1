// korvel-line-bench: the dealer client's calls over a shaped line
// (bench/hat/hat.h; default 8 Mbit/s down, 1 Mbit/s up, 40 ms round trip),
// through the client's own connection, asking for compressed answers and
// not, side by side: payload bytes on the wire and time per call kind, the
// answer decoded as the client decodes it.
//
//   korvel-line-bench --port P [--istasyon ID] [--kullanici AD --sifre S] [--tekrar N] [--sorgu TEXT]
//   korvel-line-bench --port P --yalniz-hat
//
// --yalniz-hat only relays: it prints "line port=N" and serves until stdin
// closes, so another program (the window benchmark) can be run over the line.
#include "baglanti.h"
#include "baglantiu.h"
#include "hat/hat.h"
#include "kodlayici.h"
#include "metotlar.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <map>
#include <string>

namespace {

// The measurements of one call kind in one mode (plain or compressed).
struct Olcum {
    std::vector<double> ms;
    // Averaged over the measured calls only; the warm-up call falls before the counters are read.
    double asagi = 0, yukari = 0;   // bytes per call
};

double medyan(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    // For an even count this takes the upper middle value: with 10 times it is index 5, the sixth
    // smallest.
    return v[v.size() / 2];
}

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser cp;
    cp.addHelpOption();
    QCommandLineOption portO(QStringLiteral("port"), QStringLiteral("server port"), QStringLiteral("port"));
    QCommandLineOption istO(QStringLiteral("istasyon"), QStringLiteral("workstation ID to log in with"),
                            QStringLiteral("id"), QStringLiteral("DEMO-BAYI3"));
    QCommandLineOption tekrarO(QStringLiteral("tekrar"), QStringLiteral("calls per kind"), QStringLiteral("n"),
                               QStringLiteral("10"));
    QCommandLineOption sorguO(QStringLiteral("sorgu"), QStringLiteral("word search that fills the grid"),
                              QStringLiteral("text"), QStringLiteral("FREN"));
    QCommandLineOption hatO(QStringLiteral("yalniz-hat"), QStringLiteral("only relay, until stdin closes"));
    QCommandLineOption kullaniciO(QStringLiteral("kullanici"), QStringLiteral("user name of the workstation's user"),
                                  QStringLiteral("name"), QStringLiteral("BAYI3"));
    QCommandLineOption sifreO(QStringLiteral("sifre"), QStringLiteral("the user's password"), QStringLiteral("password"),
                              QStringLiteral("1234"));
    cp.addOptions({portO, istO, tekrarO, sorguO, hatO, kullaniciO, sifreO});
    cp.process(app);
    const int port = cp.value(portO).toInt();
    const int tekrar = qMax(1, cp.value(tekrarO).toInt());
    if (port <= 0) {
        std::fprintf(stderr, "korvel-line-bench: --port is required\n");
        return 2;
    }
    const kb::HatAyari ayar;
    // The relay lives for all of main and forwards to the server's port; all traffic below goes
    // through it, so its counters measure that traffic.
    kb::Hat hat(port, ayar);
    if (cp.isSet(hatO)) {
        std::printf("line port=%d\n", hat.port());
        std::fflush(stdout);
        std::string s;
        // Serves until stdin reaches end of file; the lines read are thrown away.
        while (std::getline(std::cin, s)) {
        }
        std::printf("line carried %llu bytes down, %llu up\n", static_cast<unsigned long long>(hat.asagiBayt()),
                    static_cast<unsigned long long>(hat.yukariBayt()));
        return 0;
    }

    try {
        // Index 0 holds the plain pass and index 1 the compressed one, each keyed by the label of
        // the call kind. turler keeps the order in which the kinds were first measured, since the
        // map would sort them by name.
        std::map<std::string, Olcum> sonuc[2];
        std::vector<std::string> turler;
        // Overwritten on each pass, so the printed row count is the compressed pass's.
        int satir500 = 0;
        for (int sikistirmali = 0; sikistirmali < 2; ++sikistirmali) {
            // Each pass gets a new connection whose transport is told whether to ask for
            // compressed answers; the login and every call below are repeated, so both columns
            // measure the same work.
            TBaglanti b(std::make_unique<HttpTasiyici>(sikistirmali != 0));
            b.Params[QStringLiteral("HostName")] = QStringLiteral("127.0.0.1");
            // The client connects to the relay's port, not the server's, so every byte crosses the
            // shaped line.
            b.Params[QStringLiteral("Port")] = QString::number(hat.port());
            // The login below opens the session every later call carries.
            b.GirisBilgisi(cp.value(kullaniciO), cp.value(sifreO));
            b.Open();
            // One call as the client makes it: encode, send, receive, decode.
            auto cagir = [&](const char *ad, const QVector<kw::Deger> &girdiler) {
                const kw::Metot &m = *kw::metotBul(QString::fromLatin1(ad));
                // Status, body and transport are those of the client's own connection, so the
                // decoding that follows is timed just as the client would pay for it.
                const HttpYanit y = b.gonder(QString::fromLatin1(ad), kw::istekYaz(m, girdiler));
                if (y.durum != 200)
                    throw std::runtime_error(std::string(ad) + ": " + kw::hataOku(y.govde).toStdString());
                return kw::cevapOku(m, y.govde);
            };
            // girdiler is a function called once per call, so each call gets its own fresh copy of
            // the session object.
            auto olc = [&](const std::string &tur, const char *ad, const auto &girdiler) {
                // Labels are recorded only on the plain pass, so each kind appears once in the
                // table.
                if (sikistirmali == 0)
                    turler.push_back(tur);
                Olcum &o = sonuc[sikistirmali][tur];
                // Called before a0 and y0 are read, so neither its time nor its bytes enter the
                // figures.
                cagir(ad, girdiler());   // the connection's window opens, pages come in
                const auto a0 = hat.asagiBayt(), y0 = hat.yukariBayt();
                QVector<kw::Deger> son;
                for (int i = 0; i < tekrar; ++i) {
                    const auto g = girdiler();
                    QElapsedTimer t;
                    t.start();
                    son = cagir(ad, g);
                    o.ms.push_back(double(t.nsecsElapsed()) / 1e6);
                }
                // The difference covers just the measured calls: for example, tekrar 10 and 120000
                // bytes down gives 12000 bytes per call.
                o.asagi = double(hat.asagiBayt() - a0) / tekrar;
                o.yukari = double(hat.yukariBayt() - y0) / tekrar;
                // The last answer is returned so the caller can read its table.
                return son;
            };

            const auto giris = cagir("BuyukGetir", {cp.value(istO)});
            const auto bilgi = std::dynamic_pointer_cast<TSonucBilgisi>(std::get<kw::Nesne>(giris.last()));
            if (!bilgi || !bilgi->Varmi())
                throw std::runtime_error("the workstation is not registered");
            auto oturum = [&] { return kw::Nesne(std::make_shared<TSonucBilgisi>(*bilgi)); };
            const qint32 carino = bilgi->CARINO();

            const auto arama = olc("word search (grid)", "StokAraGetirTarvel", [&] {
                return QVector<kw::Deger>{cp.value(sorguO), oturum()};
            });
            const kw::Tablo t = std::get<kw::Tablo>(arama.last());
            satir500 = t.satirSayisi();
            // The first row of the word search gives the code for the code search and the item
            // added in the add-to-basket run.
            const QString kod = t.hucre(0, QStringLiteral("BARKOD")).toString();
            const qint32 stokno = t.hucre(0, QStringLiteral("STOK_STOKNO")).toInt();
            olc("code search", "StokAraGetirTarvel", [&] { return QVector<kw::Deger>{kod, oturum()}; });

            // The basket is emptied and filled with the first five items found, so SepetVer2 reads
            // exactly five lines in both passes.
            cagir("SepetHepsiniSil", {oturum()});
            for (int i = 0; i < 5; ++i)
                cagir("SepetEkle2", {oturum(), carino, qint32(t.hucre(i, QStringLiteral("STOK_STOKNO")).toInt()),
                                     QString(), QString(), double(i + 1), 20.0, 100.0, 10.0, qint32(bilgi->Sirano()),
                                     qint32(0), 5.0, 0.0, 0.0});
            olc("basket (5 lines)", "SepetVer2", [&] { return QVector<kw::Deger>{carino}; });
            olc("add to basket", "SepetEkle2", [&] {
                return QVector<kw::Deger>{oturum(), carino, stokno, QString(), QString(), 1.0, 20.0, 100.0, 10.0,
                                          qint32(bilgi->Sirano()), qint32(0), 5.0, 0.0, 0.0};
            });
            // Removes the lines the add-to-basket run wrote, so the compressed pass starts from
            // the same basket.
            cagir("SepetHepsiniSil", {oturum()});
        }

        std::printf("Shaped line: %.0f Mbit/s down, %.0f Mbit/s up, %d ms round trip; %d calls per kind, "
                    "median time of a call including decoding; payload bytes per call.\n",
                    ayar.asagiBitSn / 1e6, ayar.yukariBitSn / 1e6, ayar.gidisDonusMs, tekrar);
        std::printf("  word search answers %d rows\n", satir500);
        std::printf("  %-20s %12s %8s %9s   %12s %8s %9s\n", "", "plain down", "up", "time", "compr. down", "up",
                    "time");
        // Walks turler rather than the map, so rows come out in the order they were measured.
        for (const std::string &tur : turler) {
            const Olcum &d = sonuc[0][tur], &s = sonuc[1][tur];
            std::printf("  %-20s %12.0f %8.0f %6.1f ms   %12.0f %8.0f %6.1f ms\n", tur.c_str(), d.asagi, d.yukari,
                        medyan(d.ms), s.asagi, s.yukari, medyan(s.ms));
        }
        return 0;
    } catch (const std::exception &e) {
        std::fprintf(stderr, "korvel-line-bench: %s\n", e.what());
        return 1;
    }
}
