// The two listening sockets of the server: the remote-method port and the
// distributor's web site port, each served by a thread pool.
#pragma once

#include "dagitici.h"

#include <QString>
#include <memory>
#include <thread>

namespace httplib { class Server; }

namespace ks {

class SoketSunucu;

// Workers per port by default: four per core (at least eight) keep the cores
// busy while some calls wait on the write lock or run a long report; many
// more only add switching (on 2 cores, 8 workers answer small calls in half
// the median time 64 take, at the same rate).
int varsayilanIsParcacigi();

struct SunucuAyarlari {
    QString adres = QStringLiteral("0.0.0.0");
    int port = 9090;           // 0 picks a free port
    int webPort = 8080;        // 0 picks a free port
    int isParcacigi = varsayilanIsParcacigi();   // per port; idle connections hold none
    size_t govdeSiniri = 4 * 1024 * 1024;   // larger bodies are refused unread
    int zamanAsimi = 10;       // seconds a read or a write may stall
    int istekSuresi = 60;      // seconds in which a request must arrive whole
    // Both ports speak HTTPS with this certificate and key (PEM files)
    // when they are given.
    QString tlsSertifika, tlsAnahtar;
};

// An unbound server with the settings both ports use (also the benchmark's
// bare reference server).
std::unique_ptr<SoketSunucu> soketSunucusuYap(const SunucuAyarlari &a);

class HttpSunucu {
public:
    HttpSunucu(const Dagitici &d, const SunucuAyarlari &a);
    ~HttpSunucu();

    httplib::Server &web();

    // Binds both ports; false (with a message on stderr) when one is taken.
    bool baglan();
    int port() const { return port_; }
    int webPort() const { return webPort_; }
    // Serves until durdur() is called.
    void calis();
    void durdur();

private:
    const Dagitici &dagitici_;
    SunucuAyarlari ayar_;
    std::unique_ptr<SoketSunucu> rpc_;
    std::unique_ptr<SoketSunucu> web_;
    int port_ = 0;
    int webPort_ = 0;
};

}  // namespace ks
