// What the request dialogs share.
#pragma once

#include <QString>

class QHBoxLayout;
class QPushButton;
class QWidget;
class TSonucBilgisi;

namespace istek {

// A button of the bottom bar, named `ad` ("Button1", "Button2").
QPushButton *Dugme(QWidget *ust, const QString &metin, const char *ad);
// The bottom bar: `sol` at the left ("Gönder"), `sag` at the right.
QHBoxLayout *AltCubuk(QPushButton *sol, QPushButton *sag);

// The workstation ID the requests name: the one the login filled into the
// session record, or this computer's when the record has none.
QString IstasyonKimligi(const TSonucBilgisi &bilgi);

}  // namespace istek
