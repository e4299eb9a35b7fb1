// "Stok Hareketleri": the dealer's movements of one stock item, as the
// server's data packet lists them.
#pragma once

#include "izgarakolon.h"

#include <QDialog>
#include <QVector>

class IAnaPencere;
class QPushButton;
namespace kt {
class Izgara;
class VeriSeti;
}
namespace kw {
class Tablo;
}

namespace katalog {

QVector<kt::IzgaraKolonu> hareketKolonlari();

class Thareket_stok : public QDialog {
    Q_OBJECT
public:
    // Creates the dialog and loads the packet as its whole content.
    static Thareket_stok *Ac(QWidget *AOwner, const kw::Tablo &_data);

    kt::VeriSeti *har;
    kt::Izgara *cxGrid1;
    QPushButton *Kapat;

private:
    explicit Thareket_stok(QWidget *AOwner);
};

// The stock list's "Stok Hareketleri" for item `stokno`: loads on a copy of
// the main connection (BaglantiAc without the final message; a connection
// that cannot be opened ends it there), then shows the dialog modally. A
// refused call is reported and opens nothing.
void StokHareketGoster(IAnaPencere &ana, int stokno);

}  // namespace katalog
