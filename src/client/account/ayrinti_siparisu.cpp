// The order detail; see ayrinti_siparisu.h.
#include "ayrinti_siparisu.h"

#include "izgara.h"
#include "siparisaltpaneli.h"
#include "siparissatirlari.h"
#include "tanitimlistesi.h"
#include "veriseti.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace hesap {

// Nothing here loads data: sepet starts empty and the grid only shows what is later put into it,
// so totals and footer appear once SepetHesapla runs.
Tayrinti_siparis::Tayrinti_siparis(QWidget *AOwner) : QDialog(AOwner)
{
    setObjectName(QStringLiteral("ayrinti_siparis"));
    setWindowTitle(QStringLiteral("Sipariş Ayrıntısı"));
    setSizeGripEnabled(true);
    sepet = new kt::VeriSeti(this);
    sepet->setObjectName(QStringLiteral("sepet"));
    cxGrid2 = new kt::Izgara(this);
    cxGrid2->setObjectName(QStringLiteral("cxGrid2"));
    cxGrid2->StilAyarla(siparisSatirStili());
    cxGrid2->KolonlariKur(siparisSatirKolonlari(SatirListesi::SiparisAyrintisi));
    cxGrid2->Bagla(sepet);
    // Each resize of the grid spreads the column widths again by weight over its new width.
    connect(cxGrid2, &kt::Izgara::boyutDegisti, this, &Tayrinti_siparis::KolonAyarla);
    alt = new TSiparisAltPaneli(this);
    alt->setFixedHeight(165);
    // The panel's first button closes the dialog as accepted; its second saves the grid to Excel.
    connect(alt->Button1, &QPushButton::clicked, this, &QDialog::accept);
    connect(alt->Button2, &QPushButton::clicked, this, &Tayrinti_siparis::Button2Click);
    auto *dikey = new QVBoxLayout(this);
    dikey->setContentsMargins(0, 0, 0, 0);
    dikey->setSpacing(0);
    dikey->addWidget(cxGrid2, 1);
    dikey->addWidget(alt);
}

void Tayrinti_siparis::SepetHesapla()
{
    // The totals are computed from the rows currently in sepet, so they reflect the lines only if
    // sepet was filled before this call.
    alt->ToplamYaz(SiparisToplamHesapla(*sepet));
    DipYaz();
}

void Tayrinti_siparis::DipYaz()
{
    // The balances form calls the same panel method with false; this detail passes true.
    alt->DipYaz(asagi, true);
    katalog::pencereyiYerlestir(this, 50);
}

void Tayrinti_siparis::KolonAyarla()
{
    // The width change is wrapped in BeginUpdate and EndUpdate.
    cxGrid2->BeginUpdate();
    cxGrid2->AgirlikliSigdir(cxGrid2->width());
    cxGrid2->EndUpdate();
}

void Tayrinti_siparis::Button2Click() { cxGrid2->ExcelKaydet(); }

}  // namespace hesap
