#include "soketsunucu.h"

#include <arpa/inet.h>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <poll.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <unordered_map>

namespace ks {

namespace {

using Saat = std::chrono::steady_clock;

// How long a worker waits for the next request of its connection before it
// hands the connection to the epoll thread: a busy client's next call comes
// back within this, an idle one costs the worker no more.
constexpr int kSabirMs = 2;

thread_local bool tKapat = false;

int msOf(time_t sn, time_t usn) { return int(sn * 1000 + usn / 1000); }

bool hazir(int fd, short olay, int ms)
{
    pollfd p{fd, olay, 0};
    int r;
    do
        r = ::poll(&p, 1, ms);
    while (r < 0 && errno == EINTR);
    return r > 0;
}

void soketiKapat(int fd)
{
    ::shutdown(fd, SHUT_RDWR);
    ::close(fd);
}

void tlsBitir(SSL *t)
{
    if (!t)
        return;
    SSL_shutdown(t);   // a close_notify if it fits; nobody waits for the reply
    SSL_free(t);
}

// After an answer to a request whose body was not read: stop sending, take
// what the client still sends for a moment and only then close, so the
// client's kernel does not answer its own unsent body with a reset that
// throws our answer away. Bounded: at most 16 MB or 2 s.
void nazikKapat(int fd)
{
    ::shutdown(fd, SHUT_WR);
    char cop[65536];
    size_t toplam = 0;
    const auto son = Saat::now() + std::chrono::seconds(2);
    while (toplam < (16u << 20) && Saat::now() < son && hazir(fd, POLLIN, 200)) {
        const ssize_t r = ::recv(fd, cop, sizeof cop, MSG_DONTWAIT);
        if (r == 0 || (r < 0 && errno != EAGAIN && errno != EINTR))
            break;
        if (r > 0)
            toplam += size_t(r);
    }
    ::close(fd);
}

void adresYaz(const sockaddr_storage &a, std::string &ip, int &port)
{
    char b[INET6_ADDRSTRLEN] = {};
    if (a.ss_family == AF_INET) {
        const auto *s = reinterpret_cast<const sockaddr_in *>(&a);
        ::inet_ntop(AF_INET, &s->sin_addr, b, sizeof b);
        port = ntohs(s->sin_port);
    } else if (a.ss_family == AF_INET6) {
        const auto *s = reinterpret_cast<const sockaddr_in6 *>(&a);
        ::inet_ntop(AF_INET6, &s->sin6_addr, b, sizeof b);
        port = ntohs(s->sin6_port);
    }
    ip = b;
}

// A connection as httplib's request handling reads and writes it, with a
// read buffer (httplib reads request lines byte by byte) and time-outs.
class SoketAkisi final : public httplib::Stream {
public:
    SoketAkisi(int fd, SSL *tls, int okumaMs, int yazmaMs) : fd_(fd), tls_(tls), okumaMs_(okumaMs), yazmaMs_(yazmaMs) {}

    void okumaSiniri(Saat::time_point t) { sinir_ = t; }
    // Bytes already read from the socket: in our buffer or, decrypted, in
    // the TLS session's.
    bool tamponda() const { return bas_ < son_ || (tls_ && SSL_pending(tls_) > 0); }
    // A read ran out of time: httplib may still have answered 400, but the
    // connection is of no further use.
    bool zamanAsti() const { return zamanAsti_; }

    bool is_readable() const override { return tamponda() || hazir(fd_, POLLIN, okumaBekle()); }
    bool is_writable() const override { return hazir(fd_, POLLOUT, yazmaMs_); }

    ssize_t read(char *p, size_t n) override
    {
        while (bas_ == son_) {
            // Bytes the TLS session has already decrypted need no wait.
            const int ms = okumaBekle();
            if (!(tls_ && SSL_pending(tls_) > 0) && (ms <= 0 || !hazir(fd_, POLLIN, ms))) {
                zamanAsti_ = true;
                return -1;
            }
            const ssize_t r = okuHam();
            if (r < 0 && (errno == EAGAIN || errno == EINTR))
                continue;
            if (r <= 0)
                return r;
            bas_ = 0;
            son_ = size_t(r);
        }
        const size_t k = std::min(n, son_ - bas_);
        std::memcpy(p, tampon_ + bas_, k);
        bas_ += k;
        return ssize_t(k);
    }

    ssize_t write(const char *p, size_t n) override
    {
        if (tls_)
            return yazTls(p, n);
        for (;;) {
            if (!hazir(fd_, POLLOUT, yazmaMs_))
                return -1;
            const ssize_t r = ::send(fd_, p, n, MSG_DONTWAIT | MSG_NOSIGNAL);
            if (r < 0 && (errno == EAGAIN || errno == EINTR))
                continue;
            return r;
        }
    }

    void get_remote_ip_and_port(std::string &ip, int &port) const override
    {
        sockaddr_storage a{};
        socklen_t n = sizeof a;
        if (::getpeername(fd_, reinterpret_cast<sockaddr *>(&a), &n) == 0)
            adresYaz(a, ip, port);
    }

    void get_local_ip_and_port(std::string &ip, int &port) const override
    {
        sockaddr_storage a{};
        socklen_t n = sizeof a;
        if (::getsockname(fd_, reinterpret_cast<sockaddr *>(&a), &n) == 0)
            adresYaz(a, ip, port);
    }

    socket_t socket() const override { return fd_; }

private:
    // One read into the buffer; -1 with errno EAGAIN when nothing is ready.
    ssize_t okuHam()
    {
        if (!tls_)
            return ::recv(fd_, tampon_, sizeof tampon_, MSG_DONTWAIT);
        const int r = SSL_read(tls_, tampon_, int(sizeof tampon_));
        if (r > 0)
            return r;
        switch (SSL_get_error(tls_, r)) {
        case SSL_ERROR_WANT_READ: errno = EAGAIN; return -1;
        // A renegotiation wants to write: wait for room, then read again.
        case SSL_ERROR_WANT_WRITE: errno = hazir(fd_, POLLOUT, yazmaMs_) ? EINTR : ETIMEDOUT; return -1;
        case SSL_ERROR_ZERO_RETURN: return 0;
        default: errno = EIO; return -1;
        }
    }

    ssize_t yazTls(const char *p, size_t n)
    {
        for (;;) {
            const int r = SSL_write(tls_, p, int(std::min<size_t>(n, 1 << 20)));
            if (r > 0)
                return r;
            const int e = SSL_get_error(tls_, r);
            if (e != SSL_ERROR_WANT_WRITE && e != SSL_ERROR_WANT_READ)
                return -1;
            if (!hazir(fd_, e == SSL_ERROR_WANT_WRITE ? POLLOUT : POLLIN, yazmaMs_))
                return -1;
        }
    }

    // The read time-out, cut short by the request's own deadline.
    int okumaBekle() const
    {
        const auto kalan = std::chrono::duration_cast<std::chrono::milliseconds>(sinir_ - Saat::now()).count();
        return int(std::min<long long>(okumaMs_, std::max<long long>(0, kalan)));
    }

    int fd_;
    SSL *tls_;
    int okumaMs_, yazmaMs_;
    Saat::time_point sinir_ = Saat::time_point::max();
    char tampon_[4096];
    size_t bas_ = 0, son_ = 0;
    bool zamanAsti_ = false;
};

}  // namespace

// httplib's task queue for one port: the workers, and the epoll thread that
// holds idle connections until their next request.
class BeklemeHavuzu final : public httplib::TaskQueue {
public:
    BeklemeHavuzu(SoketSunucu &s, size_t isciSayisi, std::chrono::seconds bosSure)
        : s_(s), isciler_(isciSayisi), bosSure_(bosSure), ep_(::epoll_create1(EPOLL_CLOEXEC)),
          uyan_(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK))
    {
        epoll_event e{};
        e.events = EPOLLIN;
        e.data.fd = uyan_;
        ::epoll_ctl(ep_, EPOLL_CTL_ADD, uyan_, &e);
        is_ = std::thread([this] { dongu(); });
    }

    ~BeklemeHavuzu() override
    {
        ::close(ep_);
        ::close(uyan_);
    }

    void enqueue(std::function<void()> fn) override { isciler_.enqueue(std::move(fn)); }

    // httplib calls this when it stops listening: the epoll thread ends
    // first, so nothing is queued into stopped workers.
    void shutdown() override
    {
        {
            std::lock_guard<std::mutex> l(m_);
            dur_ = true;
        }
        const uint64_t bir = 1;
        [[maybe_unused]] const ssize_t w = ::write(uyan_, &bir, sizeof bir);
        is_.join();
        for (const auto &b : bekleyen_)
            s_.kapat(b.first);
        bekleyen_.clear();
        isciler_.shutdown();
    }

    // Takes a connection that waits for its next request; false when the
    // server stops (the caller closes it).
    bool birak(int fd)
    {
        std::lock_guard<std::mutex> l(m_);
        if (dur_)
            return false;
        epoll_event e{};
        e.events = EPOLLIN | EPOLLRDHUP | EPOLLONESHOT;
        e.data.fd = fd;
        if (::epoll_ctl(ep_, EPOLL_CTL_ADD, fd, &e) != 0)
            return false;
        bekleyen_[fd] = Saat::now() + bosSure_;
        return true;
    }

private:
    void dongu()
    {
        std::vector<epoll_event> olaylar(256);
        auto tarama = Saat::now();
        std::vector<int> hazirlar, kapanacaklar;
        for (;;) {
            const int n = ::epoll_wait(ep_, olaylar.data(), int(olaylar.size()), 1000);
            hazirlar.clear();
            kapanacaklar.clear();
            {
                std::lock_guard<std::mutex> l(m_);
                if (dur_)
                    return;
                for (int i = 0; i < n; ++i) {
                    const int fd = olaylar[size_t(i)].data.fd;
                    if (fd == uyan_)
                        continue;
                    ::epoll_ctl(ep_, EPOLL_CTL_DEL, fd, nullptr);
                    bekleyen_.erase(fd);
                    (olaylar[size_t(i)].events & EPOLLIN ? hazirlar : kapanacaklar).push_back(fd);
                }
                // Connections idle longer than the keep-alive time are closed.
                const auto simdi = Saat::now();
                if (simdi - tarama >= std::chrono::seconds(1)) {
                    tarama = simdi;
                    for (auto it = bekleyen_.begin(); it != bekleyen_.end();) {
                        if (it->second > simdi) {
                            ++it;
                            continue;
                        }
                        ::epoll_ctl(ep_, EPOLL_CTL_DEL, it->first, nullptr);
                        kapanacaklar.push_back(it->first);
                        it = bekleyen_.erase(it);
                    }
                }
            }
            for (int fd : kapanacaklar)
                s_.kapat(fd);
            for (int fd : hazirlar)
                isciler_.enqueue([this, fd] { s_.process_and_close_socket(fd); });
        }
    }

    SoketSunucu &s_;
    httplib::ThreadPool isciler_;
    std::chrono::seconds bosSure_;
    int ep_, uyan_;
    std::mutex m_;
    bool dur_ = false;
    std::unordered_map<int, Saat::time_point> bekleyen_;   // fd → when it is closed unless a request comes
    std::thread is_;
};

SoketSunucu::SoketSunucu(size_t isciSayisi, std::chrono::seconds istekSuresi) : istekSuresi_(istekSuresi)
{
    new_task_queue = [this, isciSayisi] {
        havuz_ = new BeklemeHavuzu(*this, isciSayisi, std::chrono::seconds(keep_alive_timeout_sec_));
        return havuz_;
    };
}

SoketSunucu::~SoketSunucu()
{
    for (const auto &t : tlsler_)
        SSL_free(t.second);
    if (tls_)
        SSL_CTX_free(tls_);
}

bool SoketSunucu::tlsKur(const std::string &sertifika, const std::string &anahtar, std::string *hata)
{
    SSL_CTX *c = SSL_CTX_new(TLS_server_method());
    if (c && SSL_CTX_set_min_proto_version(c, TLS1_2_VERSION) == 1 &&
        SSL_CTX_use_certificate_chain_file(c, sertifika.c_str()) == 1 &&
        SSL_CTX_use_PrivateKey_file(c, anahtar.c_str(), SSL_FILETYPE_PEM) == 1 && SSL_CTX_check_private_key(c) == 1) {
        // A write that had to wait is retried with what httplib hands next.
        SSL_CTX_set_mode(c, SSL_MODE_ENABLE_PARTIAL_WRITE | SSL_MODE_ACCEPT_MOVING_WRITE_BUFFER);
        // OpenSSL writes to the socket with write(): a client gone away
        // must not end the server.
        std::signal(SIGPIPE, SIG_IGN);
        if (tls_)
            SSL_CTX_free(tls_);
        tls_ = c;
        return true;
    }
    char b[256] = {};
    ERR_error_string_n(ERR_get_error(), b, sizeof b);
    *hata = b;
    SSL_CTX_free(c);
    return false;
}

SSL *SoketSunucu::tlsAc(int fd)
{
    {
        std::lock_guard<std::mutex> l(tlsM_);
        const auto it = tlsler_.find(fd);
        if (it != tlsler_.end())
            return it->second;
    }
    // A new connection: the handshake must finish within the time a request
    // has to arrive whole.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
    SSL *t = SSL_new(tls_);
    if (!t || SSL_set_fd(t, fd) != 1) {
        SSL_free(t);
        return nullptr;
    }
    const auto son = Saat::now() + istekSuresi_;
    const int okumaMs = msOf(read_timeout_sec_, read_timeout_usec_);
    for (;;) {
        const int r = SSL_accept(t);
        if (r == 1)
            break;
        const int e = SSL_get_error(t, r);
        const auto kalan = std::chrono::duration_cast<std::chrono::milliseconds>(son - Saat::now()).count();
        const int ms = int(std::min<long long>(okumaMs, std::max<long long>(0, kalan)));
        if ((e != SSL_ERROR_WANT_READ && e != SSL_ERROR_WANT_WRITE) || ms <= 0 ||
            !hazir(fd, e == SSL_ERROR_WANT_READ ? POLLIN : POLLOUT, ms)) {
            SSL_free(t);
            return nullptr;
        }
    }
    std::lock_guard<std::mutex> l(tlsM_);
    tlsler_[fd] = t;
    return t;
}

SSL *SoketSunucu::tlsBirak(int fd)
{
    if (!tls_)
        return nullptr;
    std::lock_guard<std::mutex> l(tlsM_);
    const auto it = tlsler_.find(fd);
    if (it == tlsler_.end())
        return nullptr;
    SSL *t = it->second;
    tlsler_.erase(it);
    return t;
}

void SoketSunucu::kapat(int fd)
{
    // Removed from the table before the descriptor is closed: the next
    // connection may get the same number.
    tlsBitir(tlsBirak(fd));
    soketiKapat(fd);
}

void SoketSunucu::baglantiyiKapat() { tKapat = true; }

void SoketSunucu::kuyruguBuyut()
{
    // listen() again on a listening socket only changes its backlog.
    ::listen(svr_sock_, SOMAXCONN);
}

bool SoketSunucu::process_and_close_socket(socket_t sock)
{
    SSL *tls = nullptr;
    if (tls_ && !(tls = tlsAc(sock))) {
        soketiKapat(sock);
        return true;
    }
    SoketAkisi a(sock, tls, msOf(read_timeout_sec_, read_timeout_usec_), msOf(write_timeout_sec_, write_timeout_usec_));
    for (;;) {
        if (!is_running())
            break;
        if (!a.tamponda() && !hazir(sock, POLLIN, kSabirMs)) {
            if (havuz_->birak(sock))
                return true;
            break;
        }
        a.okumaSiniri(Saat::now() + istekSuresi_);
        tKapat = false;
        bool kapandi = false;
        const bool ok = process_request(a, false, kapandi, nullptr);
        if (tKapat) {
            tKapat = false;
            tlsBitir(tlsBirak(sock));
            nazikKapat(sock);
            return ok;
        }
        if (!ok || kapandi || a.zamanAsti())
            break;
    }
    kapat(sock);
    return true;
}

}  // namespace ks
