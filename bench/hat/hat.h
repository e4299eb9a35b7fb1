// A shaped line between a client and a server on this machine: a TCP relay
// that holds every chunk for the time the bottleneck needs to send it at the
// line's rate, plus half the round trip, in each direction. The kernel here
// has no netem; this stands in for a dealer's ADSL or mobile line.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

namespace kb {

struct HatAyari {
    double asagiBitSn = 8e6;   // server → client
    double yukariBitSn = 1e6;  // client → server
    int gidisDonusMs = 40;     // round trip; each way holds half of it
};

class Hat {
public:
    // Relays connections made to port() to 127.0.0.1:hedefPort.
    Hat(int hedefPort, const HatAyari &ayar);
    ~Hat();
    Hat(const Hat &) = delete;
    Hat &operator=(const Hat &) = delete;

    int port() const;
    // Payload bytes carried so far (TCP/IP headers not counted).
    std::uint64_t asagiBayt() const;
    std::uint64_t yukariBayt() const;

private:
    struct Ic;
    std::unique_ptr<Ic> ic_;
};

}  // namespace kb
