// "Sipariş Hareketleri": the dealer's order lines of one stock item (or of
// every item) with what was delivered of each.
#pragma once

#include "izgarakolon.h"

#include <QDialog>
#include <QVector>
#include <memory>

class IAnaPencere;
class QPushButton;
class TBaglanti;
class TSonucBilgisi;
namespace kt {
class Izgara;
class VeriSeti;
}

namespace katalog {

// The column table for a user type: "Eldeki" for representatives (1, 2),
// no "Durum" for dealer users of type 3.
QVector<kt::IzgaraKolonu> tumSiparisKolonlari(int musteriTipi);

class Ttumsiparisler : public QDialog {
    Q_OBJECT
public:
    explicit Ttumsiparisler(QWidget *AOwner, int musteriTipi);

    // Loads the order lines over `bagim`; EUzakHata when the server cannot
    // be reached or refuses.
    void Getir();
    // Left 50, top 50, screen width − 100 wide, screen height − 150 high.
    void Goster();
    void Button1Click() { accept(); }   // "Kapat"
    void Button2Click();                // "Excel Kaydet"

    TBaglanti *bagim = nullptr;
    const TSonucBilgisi *bilgi = nullptr;
    int stokno = 0;   // 0: every item

    kt::VeriSeti *bakiyesepet;
    kt::Izgara *cxGrid1;
    QPushButton *Button1, *Button2;
};

// "Siparişleri Göster" (the stock list, for `stokno`) and "Tüm Siparişler"
// (previous orders, stokno 0). Loads on a copy of the main connection
// without retries; a failure is reported and no dialog opens.
void TumSiparisleriGoster(IAnaPencere &ana, int stokno);

}  // namespace katalog
