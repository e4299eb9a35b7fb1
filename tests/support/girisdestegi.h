// Logging the client's connection in for tests that call a real server
// through the proxy.
#pragma once

#include "baglanti.h"
#include "proxim.h"
#include "sunucusureci.h"

#include <QHash>
#include <mutex>

namespace kt {

// The next login call of `bag` (and of its copies) sends the name and
// password of the user registered for `istasyon`.
inline void girisBilgisiVer(TBaglanti &bag, const QString &istasyon)
{
    const Kimlik k = kimlik(istasyon);
    bag.GirisBilgisi(k.ad, k.sifre);
}

// An open connection to `s` that carries the session of the user of
// `istasyon`. The login (a slow password check) is made once per server and
// workstation; later connections are copies that share its session.
inline std::unique_ptr<TBaglanti> oturumluBaglanti(const SunucuSureci &s, const QString &istasyon)
{
    static std::mutex kilit;
    static QHash<QString, std::shared_ptr<TBaglanti>> girisler;
    const QString anahtar = QStringLiteral("%1/%2").arg(s.port()).arg(istasyon);
    std::shared_ptr<TBaglanti> ilk;
    {
        std::lock_guard<std::mutex> k(kilit);
        ilk = girisler.value(anahtar);
        if (!ilk) {
            ilk = std::make_shared<TBaglanti>();
            ilk->Params[QStringLiteral("HostName")] = QStringLiteral("127.0.0.1");
            ilk->Params[QStringLiteral("Port")] = QString::number(s.port());
            girisBilgisiVer(*ilk, istasyon);
            ilk->Open();
            TServerMethods1Client p(ilk.get());
            p.BuyukGetir(istasyon);
            ilk->Close();
            girisler.insert(anahtar, ilk);
        }
    }
    auto b = ilk->CloneConnection();
    b->Open();
    return b;
}

}  // namespace kt
