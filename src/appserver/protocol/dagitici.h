// Routes a call to its handler. The handlers are registered by method name
// and checked against the catalogue at start-up.
#pragma once

#include "cagri.h"

#include <QByteArray>
#include <QHash>
#include <QStringList>
#include <functional>

namespace ks {

using Isleyici = std::function<void(Cagri &)>;

struct Cevap {
    int durum = 200;
    QByteArray govde;
    QByteArray oturum;   // a new session token for the X-Korvel-Oturum header
};

class Dagitici {
public:
    void kaydet(const char *ad, Isleyici isleyici);
    // Catalogue methods that have no handler yet.
    QStringList eksikler() const;

    // Every method but the login needs a valid session of `o`; without
    // one set, every such call is refused.
    void oturumlariKullan(Oturumlar *o) { oturumlar_ = o; }
    // Runs before the handler of every call with a session; refuses by
    // throwing YetkiHatasi.
    void denetciKur(Isleyici denetci) { denetci_ = std::move(denetci); }

    // Decodes, runs and encodes one call; never throws.
    Cevap cagir(const QString &metotAdi, const QByteArray &govde, const IstekBilgisi &istek = {}) const;

private:
    QHash<QString, Isleyici> isleyiciler_;
    Oturumlar *oturumlar_ = nullptr;
    Isleyici denetci_;
};

}  // namespace ks
