// "Evrak Ayrıntısı": the lines of one invoice with its header data and the
// totals the server computed for it.
#pragma once

#include <QDialog>
#include <QVector>

#include "izgarakolon.h"

class QLabel;
class QPushButton;
namespace kt {
class Izgara;
class VeriSeti;
}

namespace hesap {

QVector<kt::IzgaraKolonu> faturaKolonlari();

class Tayrinti_fatura : public QDialog {
    Q_OBJECT
public:
    explicit Tayrinti_fatura(QWidget *AOwner);

    // Best fit, ToplamYaz, then the columns fitted to the grid's width
    // (again on every resize).
    void EnIyile();
    void GenisligeSigdir();
    // Totals from `alt`, header from the last line, size, float formats.
    void ToplamYaz();
    void KapatClick() { accept(); }
    void Button2Click();

    kt::VeriSeti *fatura;   // the lines (FaturaGetir)
    kt::VeriSeti *alt;      // the totals (FaturaAltGetir)
    kt::Izgara *cxGrid2;
    QLabel *_tarih, *_evrakcinsi, *_saticiadi, *_evrakno, *_vadegun;
    QLabel *aratoplaml, *indiriml, *nettutarl, *vergil, *geneltoplaml;
    QPushButton *Kapat, *Button2;
};

}  // namespace hesap
