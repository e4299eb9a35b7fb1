// Calls of the account windows on the main connection, on the UI thread.
#pragma once

#include <functional>

class TBaglanti;
class TServerMethods1Client;

namespace hesap {

// Opens `bagc` with BaglantiAc (its final message included), runs `is` on a
// proxy and closes it again. False when the server was not reached or
// refused; the user has been told.
bool DetayYukle(TBaglanti &bagc, const std::function<void(TServerMethods1Client &)> &is);

}  // namespace hesap
