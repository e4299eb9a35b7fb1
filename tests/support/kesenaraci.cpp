/*
 * Relays HTTP messages between test clients and a loopback server, one request and one answer at a
 * time, and can swallow the server's answer to a chosen method. The constructor listens on a
 * kernel-chosen port and starts an accept thread. Each accepted client gets its own thread running
 * baglantiIsle, which opens its own server connection and relays until either side closes. The
 * method to cut is shared under gKilit, and dur_ ends every loop within about 100 ms once the
 * destructor sets it, before the threads are joined.
 */
#include "kesenaraci.h"

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <mutex>

namespace kt {

namespace {

// Guards kesilecek_, which kes writes and every relay thread reads.
std::mutex gKilit;

// One whole HTTP message (headers and Content-Length body); empty when the
// peer closed first.
QByteArray mesajOku(int fd, const std::atomic<bool> &dur)
{
    QByteArray b;
    char t[65536];
    for (;;) {
        const int son = b.indexOf("\r\n\r\n");
        if (son >= 0) {
            const int i = b.toLower().indexOf("content-length:");
            // 15 is the length of "content-length:"; for "Content-Length: 12" the text up to the
            // line end is " 12", trimmed to 12, and a message without the header has no body.
            const int n = i < 0 ? 0 : b.mid(i + 15, b.indexOf("\r\n", i) - i - 15).trimmed().toInt();
            // Complete once the headers, their four-byte blank line and n body bytes are in:
            // headers ending at offset 100 with n = 12 need 116 bytes.
            if (b.size() >= son + 4 + n)
                return b;
        }
        pollfd p{fd, POLLIN, 0};
        const int h = ::poll(&p, 1, 100);
        if (dur)
            return {};
        if (h <= 0)
            continue;
        const ssize_t r = ::recv(fd, t, sizeof t, 0);
        // Zero means the peer closed; whatever partial message was read is dropped.
        if (r <= 0)
            return {};
        b.append(t, int(r));
    }
}

// MSG_NOSIGNAL keeps a closed peer from raising SIGPIPE; a short send counts as failure.
bool yaz(int fd, const QByteArray &b) { return ::send(fd, b.constData(), size_t(b.size()), MSG_NOSIGNAL) == b.size(); }

}  // namespace

int yerelBaglan(int port, int alimTamponu)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (alimTamponu > 0)
        ::setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &alimTamponu, sizeof alimTamponu);
    const int bir = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &bir, sizeof bir);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(quint16(port));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<sockaddr *>(&a), sizeof a) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

KesenAraci::KesenAraci(int sunucuPortu) : sunucuPortu_(sunucuPortu)
{
    // Binding with port 0 lets the kernel choose a free port, which getsockname then reads back
    // into port_.
    dinleyen_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(dinleyen_, reinterpret_cast<sockaddr *>(&a), sizeof a);
    ::listen(dinleyen_, 64);
    socklen_t n = sizeof a;
    ::getsockname(dinleyen_, reinterpret_cast<sockaddr *>(&a), &n);
    port_ = ntohs(a.sin_port);
    kabul_ = std::thread([this] {
        while (!dur_) {
            pollfd p{dinleyen_, POLLIN, 0};
            if (::poll(&p, 1, 100) <= 0)
                continue;
            const int fd = ::accept(dinleyen_, nullptr, nullptr);
            if (fd >= 0)
                isler_.emplace_back([this, fd] { baglantiIsle(fd); });
        }
    });
}

KesenAraci::~KesenAraci()
{
    dur_ = true;
    kabul_.join();
    for (auto &t : isler_)
        t.join();
    ::close(dinleyen_);
}

void KesenAraci::kes(const QByteArray &metot)
{
    std::lock_guard<std::mutex> l(gKilit);
    kesilecek_ = metot;
}

void KesenAraci::baglantiIsle(int istemci)
{
    const int sunucu = yerelBaglan(sunucuPortu_);
    while (sunucu >= 0 && !dur_) {
        const QByteArray istek = mesajOku(istemci, dur_);
        if (istek.isEmpty() || !yaz(sunucu, istek))
            break;
        // The server's answer is read in full before deciding, so a cut request has already been
        // carried out by the server.
        const QByteArray cevap = mesajOku(sunucu, dur_);
        bool kesilsin;
        {
            std::lock_guard<std::mutex> l(gKilit);
            // Only the request line is searched, and the slash plus trailing space make the whole
            // name match: "POST /…/BuyukGetir HTTP/1.1" matches BuyukGetir but no name it is a
            // prefix or suffix of.
            kesilsin = !kesilecek_.isEmpty() && istek.left(istek.indexOf("\r\n")).contains("/" + kesilecek_ + " ");
        }
        if (kesilsin) {
            ++kesilen_;
            break;
        }
        if (cevap.isEmpty() || !yaz(istemci, cevap))
            break;
    }
    if (sunucu >= 0)
        ::close(sunucu);
    ::shutdown(istemci, SHUT_RDWR);
    ::close(istemci);
}

}  // namespace kt
