// Sessions: a random token handed out at a successful login and sent with
// every later call. The store keeps only a hash of each token, so a copy of
// the store opens no session; the admin command closes them from outside
// the running server.
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace ks {

class Depo;

// Who is behind a valid token, as the store says now (never what the caller
// claims); the dealers the user may act for follow from the user (cari.h).
struct OturumSahibi {
    qint64 kullaniciId = 0;
    int tip = 0;   // user type 1..4
};

class Oturumlar {
public:
    static constexpr int kVarsayilanBosSure = 8 * 3600;   // a working day

    // A session ends after `bosSureSn` seconds without a call.
    Oturumlar(Depo &d, int bosSureSn = kVarsayilanBosSure) : depo_(d), bosSure_(bosSureSn) {}

    // A new session of the user; the token to send back.
    QByteArray ac(qint64 kullaniciId);
    // The owner of a live session; nothing for an unknown, expired or
    // closed token, or for a user who has since been made inactive.
    std::optional<OturumSahibi> dogrula(const QByteArray &token);

private:
    Depo &depo_;
    int bosSure_;
};

// Closes every session of the user `kullanici` (every session when empty);
// returns how many were closed.
int oturumlariKapat(Depo &d, const QString &kullanici);

}  // namespace ks
