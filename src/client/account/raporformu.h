// "Raporlar": two period reports of the server for representatives, the
// orders received grouped by sales representative ("Alınan Siparişler") and
// the stock items sold ("Satılan Stoklar"), for a range of days.
#pragma once

#include "izgarakolon.h"

#include <QDialog>
#include <QVector>
#include <memory>

class QPushButton;
class QTabWidget;
class TBaglanti;
class TSonucBilgisi;
namespace kt {
class Izgara;
class TarihSecici;
class VeriSeti;
}

namespace hesap {

QVector<kt::IzgaraKolonu> alinanSiparisKolonlari();
QVector<kt::IzgaraKolonu> satilanStokKolonlari();

class Traporform : public QDialog {
    Q_OBJECT
public:
    // `bag` becomes the form's own copy of the main connection.
    Traporform(QWidget *AOwner, std::unique_ptr<TBaglanti> bag, const TSonucBilgisi &sbilgi);
    ~Traporform() override;

    // "Göster": the report of the active page for the two dates.
    void Button1Click();

    const TSonucBilgisi &sbilgi;
    kt::TarihSecici *tarih1, *tarih2;
    QPushButton *Button1;
    QTabWidget *PageControl1;
    QWidget *tabsiparis, *tabstok;
    kt::VeriSeti *siparis, *stok;
    kt::Izgara *cxGrid1, *cxGrid2;

private:
    std::unique_ptr<TBaglanti> bag_;
};

// The general menu's "Raporlar" (R1Click): the form on a new copy of the
// main connection, maximised and modal.
void RaporlariAc(QWidget *AOwner, TBaglanti &bagc, const TSonucBilgisi &sbilgi);

}  // namespace hesap
