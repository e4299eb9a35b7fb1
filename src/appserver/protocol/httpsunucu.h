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

struct SunucuAyarlari {
    QString adres = QStringLiteral("0.0.0.0");
    int port = 9090;           // 0 picks a free port
    int webPort = 8080;        // 0 picks a free port
    int isParcacigi = 64;      // workers per port; idle connections hold none
    size_t govdeSiniri = 4 * 1024 * 1024;   // larger bodies are refused unread
    int zamanAsimi = 10;       // seconds a read or a write may stall
    int istekSuresi = 60;      // seconds in which a request must arrive whole
    // Both ports speak HTTPS with this certificate and key (PEM files)
    // when they are given.
    QString tlsSertifika, tlsAnahtar;
};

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
