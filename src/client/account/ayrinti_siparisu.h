// "Sipariş Ayrıntısı": the lines of one order with delivered and remaining
// quantities, the totals, and the order's footer data with both sides'
// notes.
#pragma once

#include "baglantiu.h"

#include <QDialog>

namespace kt {
class Izgara;
class VeriSeti;
}

namespace hesap {

class TSiparisAltPaneli;

class Tayrinti_siparis : public QDialog {
    Q_OBJECT
public:
    explicit Tayrinti_siparis(QWidget *AOwner);

    // Totals of the lines, then DipYaz.
    void SepetHesapla();
    // Footer labels and notes (with the representative's note), placement.
    void DipYaz();
    // Widths by weight over the grid's width (on every resize).
    void KolonAyarla();
    void Button2Click();

    kt::VeriSeti *sepet;        // the order lines (SiparisAyrintisi2)
    TSiparisDipAyrinti asagi;   // the footer (SiparisAytintisiDip)
    kt::Izgara *cxGrid2;
    TSiparisAltPaneli *alt;
};

}  // namespace hesap
