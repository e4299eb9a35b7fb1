// A relay between the client and a test server that can lose the server's
// answer to one method: the server does the work, the client's connection
// is closed without an answer, as when the server dies after its commit.
#pragma once

#include <QByteArray>
#include <atomic>
#include <thread>
#include <vector>

namespace kt {

// A TCP connection to 127.0.0.1:port (with a receive buffer of that many
// bytes when given); -1 when nothing listens.
int yerelBaglan(int port, int alimTamponu = 0);

class KesenAraci {
public:
    explicit KesenAraci(int sunucuPortu);
    ~KesenAraci();
    KesenAraci(const KesenAraci &) = delete;
    KesenAraci &operator=(const KesenAraci &) = delete;

    int port() const { return port_; }
    // Answers to calls of this method are lost until cleared ("" = none).
    void kes(const QByteArray &metot);
    int kesilen() const { return kesilen_; }

private:
    void baglantiIsle(int istemci);

    int sunucuPortu_;
    int dinleyen_ = -1;
    int port_ = 0;
    std::atomic<bool> dur_{false};
    std::atomic<int> kesilen_{0};
    QByteArray kesilecek_;
    std::thread kabul_;
    std::vector<std::thread> isler_;
};

}  // namespace kt
