// Typed calls over a fresh connection of their own, for tests that load a
// server from many threads; and the demo dealers' sessions.
#pragma once

#include "baglantiu.h"
#include "kodlayici.h"
#include "metotlar.h"

#include "sunucusureci.h"
#include "tabanadres.h"

#include <QHash>
#include <httplib.h>
#include <mutex>
#include <stdexcept>

namespace kd {

// The session raw calls to a port carry: the last one oturum() opened there.
inline std::mutex tAnahtarKilidi;
inline QHash<int, QByteArray> tAnahtarlar;

inline QByteArray anahtar(int port)
{
    std::lock_guard<std::mutex> k(tAnahtarKilidi);
    return tAnahtarlar.value(port);
}

// The outputs and the result, the call carrying the session `anahtar`;
// throws with the server's message or when no answer came.
inline QVector<kw::Deger> cagirOturumla(const QByteArray &anahtar, int port, const char *ad,
                                        const QVector<kw::Deger> &girdiler, int okumaSn = 60)
{
    const kw::Metot &m = *kw::metotBul(QString::fromLatin1(ad));
    const QByteArray govde = kw::istekYaz(m, girdiler);
    httplib::Client c(kt::taban(port));
    c.set_tcp_nodelay(true);
    c.set_connection_timeout(5, 0);
    c.set_read_timeout(okumaSn, 0);
    if (!anahtar.isEmpty())
        c.set_bearer_token_auth(anahtar.toStdString());
    const std::string yol = std::string(kw::kYolOneki) + ad;
    auto r = c.Post(yol.c_str(), govde.constData(), size_t(govde.size()), "application/json");
    if (!r)
        throw std::runtime_error(std::string(ad) + ": no answer");
    const QByteArray cevap = QByteArray::fromStdString(r->body);
    if (r->status != 200)
        throw std::runtime_error(std::string(ad) + ": " + kw::hataOku(cevap).toStdString());
    return kw::cevapOku(m, cevap);
}

// As cagirOturumla, with the last session oturum() opened on the port.
inline QVector<kw::Deger> cagir(int port, const char *ad, const QVector<kw::Deger> &girdiler, int okumaSn = 60)
{
    return cagirOturumla(anahtar(port), port, ad, girdiler, okumaSn);
}

// The session record of a registered workstation (demo: "DEMO-BAYI3" …);
// later calls to the port carry the session of its user.
inline std::shared_ptr<TSonucBilgisi> oturum(int port, const QString &istasyon)
{
    {
        const QByteArray a = kt::oturumAnahtari(port, istasyon);
        std::lock_guard<std::mutex> k(tAnahtarKilidi);
        tAnahtarlar.insert(port, a);
    }
    auto b = std::dynamic_pointer_cast<TSonucBilgisi>(std::get<kw::Nesne>(cagir(port, "BuyukGetir", {istasyon}).last()));
    if (!b || !b->Varmi())
        throw std::runtime_error("workstation not registered");
    return b;
}

inline kw::Nesne kopya(const std::shared_ptr<TSonucBilgisi> &b) { return std::make_shared<TSonucBilgisi>(*b); }

// One basket line of `stokno`, quantity `miktar`, at 100.00 without rates.
inline int sepeteEkle(int port, const std::shared_ptr<TSonucBilgisi> &b, int stokno, double miktar)
{
    return std::get<qint32>(cagir(port, "SepetEkle2", {kopya(b), qint32(b->CARINO()), qint32(stokno), QString(),
                                                       QString(), miktar, 20.0, 100.0, 0.0, qint32(b->Sirano()),
                                                       qint32(0), 0.0, 0.0, 0.0})
                                .last());
}

}  // namespace kd
