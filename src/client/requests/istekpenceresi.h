// What the request dialogs share.
#pragma once

#include <QString>

class QHBoxLayout;
class QPushButton;
class TSonucBilgisi;

namespace istek {

// The bottom bar: `sol` at the left ("Gönder"), `sag` at the right.
QHBoxLayout *AltCubuk(QPushButton *sol, QPushButton *sag);

// The workstation ID the requests name: the one the login filled into the
// session record, or this computer's when the record has none.
QString IstasyonKimligi(const TSonucBilgisi &bilgi);

}  // namespace istek
