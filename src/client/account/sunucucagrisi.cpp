// Calls of the account windows; see sunucucagrisi.h.
#include "sunucucagrisi.h"

#include "baglanti.h"
#include "proxim.h"
#include "utils.h"

namespace hesap {

bool DetayYukle(TBaglanti &bagc, const std::function<void(TServerMethods1Client &)> &is)
{
    // BaglantiAc reports its own failure, so false is returned here without a further message.
    if (!BaglantiAc(bagc, 1))
        return false;
    try {
        TServerMethods1Client proxy(&bagc);
        is(proxy);
    } catch (const EUzakHata &e) {
        // The connection is closed before the error is shown, so it does not stay open while the
        // message box waits for the user.
        bagc.Close();
        CagriHatasiGoster(e);
        return false;
    }
    // On success the connection is also closed again, so each call opens and closes it once.
    bagc.Close();
    return true;
}

}  // namespace hesap
