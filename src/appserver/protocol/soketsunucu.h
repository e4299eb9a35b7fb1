// An httplib server whose workers serve requests, not connections.
//
// httplib keeps a keep-alive connection on its worker while it waits for the
// next request, so as many idle dealers as workers stop the server. Here a
// worker hands a connection that has nothing to read to one epoll thread and
// takes the next job; the connection comes back to a worker when its next
// request arrives. Reads and writes that stall longer than the read and write
// time-outs end the connection, and a request must arrive whole within
// `istekSuresi`, so a slow client cannot hold a worker for ever. With a
// certificate and key the connections speak TLS; a connection's TLS state
// travels with it between workers and the epoll thread.
#pragma once

#include <httplib.h>

#include <chrono>
#include <mutex>
#include <string>
#include <unordered_map>

namespace ks {

class BeklemeHavuzu;

class SoketSunucu : public httplib::Server {
public:
    SoketSunucu(size_t isciSayisi, std::chrono::seconds istekSuresi);
    ~SoketSunucu() override;

    // Makes every connection speak TLS with this certificate and key (PEM
    // files); false with the reason in *hata when they cannot be used.
    bool tlsKur(const std::string &sertifika, const std::string &anahtar, std::string *hata);

    // Refuses a request at once, before its body is read, and closes the
    // connection after the answer (the unread body must not be taken for the
    // next request). For a handler that runs before the body is read.
    static void baglantiyiKapat();

    // After binding: httplib listens with a backlog of 5, so a burst of
    // connecting dealers loses SYNs and waits a second for each retry.
    void kuyruguBuyut();

private:
    bool process_and_close_socket(socket_t sock) override;
    friend class BeklemeHavuzu;

    // The TLS session of a connection, opened by the handshake at its first
    // request; null when it cannot be opened.
    SSL *tlsAc(int fd);
    // Closes a connection, its TLS session first.
    void kapat(int fd);
    SSL *tlsBirak(int fd);

    BeklemeHavuzu *havuz_ = nullptr;   // owned by httplib while listening
    std::chrono::seconds istekSuresi_;
    SSL_CTX *tls_ = nullptr;
    std::mutex tlsM_;
    std::unordered_map<int, SSL *> tlsler_;   // fd → its TLS session
};

}  // namespace ks
