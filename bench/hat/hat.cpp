/*
 * Relays loopback TCP connections to a target port, holding each chunk of data as a shaped line
 * would. The constructor binds a listener to a loopback port the kernel picks, and an accept
 * thread hands each client, with a fresh socket for the server, to its own thread running
 * Ic::tasi. tasi connects that socket and runs two Yon objects, one per direction; each has a
 * reader thread that stamps chunks with a delivery time and a writer thread that sends them at
 * that time. Sockets and connection threads pile up in Ic until the destructor shuts them down,
 * joins the threads and closes the sockets.
 */
#include "hat.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

namespace kb {

namespace {

using Saat = std::chrono::steady_clock;

// Turns off Nagle's algorithm so each chunk leaves when its computed time comes instead of waiting
// to be merged with later ones.
void gecikmesiz(int s)
{
    int bir = 1;
    ::setsockopt(s, IPPROTO_TCP, TCP_NODELAY, &bir, sizeof bir);
}

// One direction of one connection. The reader takes what arrives and works
// out when the far end would have it: after the bottleneck has sent every
// earlier byte and this chunk, plus the one-way delay. The writer hands each
// chunk on at that moment.
class Yon {
public:
    // Both threads are started in the body, after every other member (mutex, queue, flag) has been
    // constructed, because they use those members at once.
    Yon(int kaynak, int hedef, double bitSn, Saat::duration gecikme, std::atomic<std::uint64_t> &sayac)
        : kaynak_(kaynak), hedef_(hedef), baytSn_(bitSn / 8.0), gecikme_(gecikme), sayac_(sayac)
    {
        okuyan_ = std::thread([this] { oku(); });
        yazan_ = std::thread([this] { yaz(); });
    }
    // Blocks until the reader sees end of stream or an error and the writer has drained the queue,
    // so destroying a Yon waits for its source to close or be shut down.
    ~Yon()
    {
        okuyan_.join();
        yazan_.join();
    }

private:
    struct Parca {
        std::vector<char> veri;
        Saat::time_point varis;
    };

    void oku()
    {
        // Chunks no larger than a few packets keep the timing close to a
        // real line's.
        std::vector<char> tampon(4096);
        Saat::time_point hatBos = Saat::now();
        for (;;) {
            const ssize_t n = ::recv(kaynak_, tampon.data(), tampon.size(), 0);
            const Saat::time_point simdi = Saat::now();
            std::lock_guard<std::mutex> k(m_);
            if (n <= 0) {
                bitti_ = true;
                cv_.notify_all();
                return;
            }
            // Bytes are counted when the relay reads them, before their delay has passed.
            sayac_ += std::uint64_t(n);
            // The line is busy until hatBos, and a new chunk starts after that or now, whichever
            // is later. At 8 Mbit/s (1e6 bytes/s), a 4096-byte chunk on an idle line is due 4.096
            // ms plus the 20 ms one-way delay from now, and one arriving right behind it is due
            // 4.096 ms later still.
            hatBos = std::max(hatBos, simdi) + std::chrono::duration_cast<Saat::duration>(
                                                   std::chrono::duration<double>(double(n) / baytSn_));
            kuyruk_.push_back({std::vector<char>(tampon.begin(), tampon.begin() + n), hatBos + gecikme_});
            cv_.notify_all();
        }
    }

    void yaz()
    {
        for (;;) {
            Parca p;
            {
                std::unique_lock<std::mutex> k(m_);
                // On end of stream the writer still sends every queued chunk; it shuts down only
                // once the queue is empty.
                cv_.wait(k, [this] { return bitti_ || !kuyruk_.empty(); });
                if (kuyruk_.empty()) {
                    ::shutdown(hedef_, SHUT_WR);
                    return;
                }
                p = std::move(kuyruk_.front());
                kuyruk_.pop_front();
            }
            // Sleeps without the lock, so the reader keeps queuing during the wait.
            std::this_thread::sleep_until(p.varis);
            size_t yazilan = 0;
            while (yazilan < p.veri.size()) {
                const ssize_t n = ::send(hedef_, p.veri.data() + yazilan, p.veri.size() - yazilan, MSG_NOSIGNAL);
                if (n <= 0) {
                    ::shutdown(kaynak_, SHUT_RD);
                    std::unique_lock<std::mutex> k(m_);
                    cv_.wait(k, [this] { return bitti_; });
                    return;
                }
                yazilan += size_t(n);
            }
        }
    }

    int kaynak_, hedef_;
    double baytSn_;
    Saat::duration gecikme_;
    std::atomic<std::uint64_t> &sayac_;
    std::mutex m_;
    std::condition_variable cv_;
    std::deque<Parca> kuyruk_;
    bool bitti_ = false;
    std::thread okuyan_, yazan_;
};

}  // namespace

struct Hat::Ic {
    int hedefPort;
    HatAyari ayar;
    int dinleyen = -1;
    int port = 0;
    std::atomic<std::uint64_t> asagi{0}, yukari{0};
    std::atomic<bool> dur{false};
    std::thread kabul;
    std::mutex m;
    std::vector<std::thread> baglantilar;
    std::vector<int> soketler;   // closed when the line goes away

    void tasi(int istemci, int sunucu)
    {
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(uint16_t(hedefPort));
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (::connect(sunucu, reinterpret_cast<sockaddr *>(&a), sizeof a) != 0) {
            ::shutdown(istemci, SHUT_RDWR);
            return;
        }
        gecikmesiz(istemci);
        gecikmesiz(sunucu);
        // Each direction holds half the round trip: 40 ms gives 40 * 500 = 20000 µs.
        const auto yarim = std::chrono::microseconds(ayar.gidisDonusMs * 500);
        {
            Yon yukariYon(istemci, sunucu, ayar.yukariBitSn, yarim, yukari);
            // Both destructors block at the end of this scope, so tasi returns only after both
            // directions have ended.
            Yon asagiYon(sunucu, istemci, ayar.asagiBitSn, yarim, asagi);
        }
    }
};

Hat::Hat(int hedefPort, const HatAyari &ayar) : ic_(std::make_unique<Ic>())
{
    ic_->hedefPort = hedefPort;
    ic_->ayar = ayar;
    ic_->dinleyen = ::socket(AF_INET, SOCK_STREAM, 0);
    int bir = 1;
    ::setsockopt(ic_->dinleyen, SOL_SOCKET, SO_REUSEADDR, &bir, sizeof bir);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t boy = sizeof a;
    // The address has port 0, so the kernel picks a free port; getsockname then reads which one.
    if (::bind(ic_->dinleyen, reinterpret_cast<sockaddr *>(&a), sizeof a) != 0 || ::listen(ic_->dinleyen, 64) != 0 ||
        ::getsockname(ic_->dinleyen, reinterpret_cast<sockaddr *>(&a), &boy) != 0)
        throw std::runtime_error("the line cannot listen");
    ic_->port = ntohs(a.sin_port);
    Ic *ic = ic_.get();
    ic_->kabul = std::thread([ic] {
        while (!ic->dur) {
            pollfd p{ic->dinleyen, POLLIN, 0};
            // The 100 ms timeout lets the loop see dur within about that long, even when no client
            // connects.
            if (::poll(&p, 1, 100) <= 0)
                continue;
            const int s = ::accept(ic->dinleyen, nullptr, nullptr);
            if (s < 0)
                continue;
            const int sunucu = ::socket(AF_INET, SOCK_STREAM, 0);
            std::lock_guard<std::mutex> k(ic->m);
            ic->soketler.insert(ic->soketler.end(), {s, sunucu});
            // The server socket is connected inside the connection thread, so a slow connect does
            // not hold up accepting.
            ic->baglantilar.emplace_back([ic, s, sunucu] { ic->tasi(s, sunucu); });
        }
    });
}

Hat::~Hat()
{
    ic_->dur = true;
    // Joining the accept thread first means nothing else adds to soketler while the loops below
    // run over it without the lock.
    ic_->kabul.join();
    ::close(ic_->dinleyen);
    // Shutting down both ends makes every Yon reader's recv return, which ends each tasi so the
    // joins can finish.
    for (int s : ic_->soketler)
        ::shutdown(s, SHUT_RDWR);
    for (std::thread &t : ic_->baglantilar)
        t.join();
    // Sockets are closed only after every thread using them has ended.
    for (int s : ic_->soketler)
        ::close(s);
}

int Hat::port() const { return ic_->port; }
std::uint64_t Hat::asagiBayt() const { return ic_->asagi; }
std::uint64_t Hat::yukariBayt() const { return ic_->yukari; }

}  // namespace kb
