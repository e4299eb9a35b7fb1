// Stock movements; see hareket_stoku.h.
#include "hareket_stoku.h"

#include "anapencere.h"
#include "baglanti.h"
#include "baglantiu.h"
#include "izgara.h"
#include "proxim.h"
#include "utils.h"
#include "veriseti.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace katalog {

QVector<kt::IzgaraKolonu> hareketKolonlari()
{
    using K = kt::IzgaraKolonu;
    // Headers show the field names.
    QVector<K> k;
    // MIKTAR carries a Sayi summary. The net and VAT-inclusive price and amount columns carry
    // Ortalama summaries. The other visible columns have no summary.
    k << K("TARIH") << K("TURU") << K("EVRAKSERI") << K("EVRAKSIRA") << K("MIKTAR").Ozet(kt::OzetTuru::Sayi)
      << K("TLBIRIMFIYAT") << K("TLVERGI") << K("TLTUTAR") << K("TOPLAMINDIRIM")
      << K("NETBIRIMFIYAT").Ozet(kt::OzetTuru::Ortalama) << K("NETTLTUTAR").Ozet(kt::OzetTuru::Ortalama)
      << K("KDVDAHILBIRIMFIYAT").Ozet(kt::OzetTuru::Ortalama) << K("KDVDAHILTUTAR").Ozet(kt::OzetTuru::Ortalama);
    k << K("BARKOD").Gizli();
    // Adds eight hidden columns, INDIRIM1 to INDIRIM8, built from the loop index.
    for (int i = 1; i <= 8; ++i)
        k << K(QStringLiteral("INDIRIM%1").arg(i)).Gizli();
    // KDV is hidden and also marked SecicideYok. The other columns in this group are only hidden.
    k << K("MASRAF1").Gizli() << K("MASRAF2").Gizli() << K("TOPLAMMASRAF").Gizli() << K("VADE").Gizli()
      << K("STOKCARIKOD").Gizli() << K("SATICI").Gizli() << K("KDV").Gizli().SecicideYok();
    return k;
}

Thareket_stok::Thareket_stok(QWidget *AOwner) : QDialog(AOwner)
{
    setObjectName(QStringLiteral("hareket_stok"));
    setWindowTitle(QStringLiteral("Stok Hareketleri"));
    setSizeGripEnabled(true);
    // The dataset and grid are children of the dialog, so they go away with it.
    har = new kt::VeriSeti(this);
    har->setObjectName(QStringLiteral("har"));
    cxGrid1 = new kt::Izgara(this);
    cxGrid1->setObjectName(QStringLiteral("cxGrid1"));
    kt::IzgaraStili s;
    s.grupAltlari = false;
    cxGrid1->StilAyarla(s);
    // Columns must be set up before Bagla connects the grid to the dataset.
    cxGrid1->KolonlariKur(hareketKolonlari());
    cxGrid1->Bagla(har);
    Kapat = new QPushButton(QStringLiteral("Kapat"), this);
    Kapat->setObjectName(QStringLiteral("Kapat"));
    Kapat->setMinimumSize(120, 40);
    // Kapat is the only way to accept. The caller ignores the exec result.
    connect(Kapat, &QPushButton::clicked, this, &QDialog::accept);
    auto *tuslar = new QHBoxLayout;
    tuslar->addStretch(1);
    tuslar->addWidget(Kapat);
    auto *dikey = new QVBoxLayout(this);
    dikey->addWidget(cxGrid1, 1);
    dikey->addLayout(tuslar);
    resize(1200, 560);
}

// Ac only builds and fills the dialog. The caller shows it and owns it.
Thareket_stok *Thareket_stok::Ac(QWidget *AOwner, const kw::Tablo &_data)
{
    auto *d = new Thareket_stok(AOwner);
    // The packet is loaded between DisableControls and EnableControls. This is the dataset's
    // pattern for a bulk load, so the bound grid is not refreshed midway.
    d->har->DisableControls();
    d->har->VeriPaketiYukle(_data);
    d->har->EnableControls();
    return d;
}

void StokHareketGoster(IAnaPencere &ana, int stokno)
{
    // A cloned connection is used so this call does not share the main connection. The clone is
    // closed on both the success and the refused path.
    std::unique_ptr<TBaglanti> kopya = ana.bagc().CloneConnection();
    if (!BaglantiAc(*kopya, 0))
        return;
    kw::Tablo paket;
    try {
        TServerMethods1Client proxy(kopya.get());
        // Movements are requested for the session's CARINO. The list is always the logged-in
        // dealer's view of the item.
        paket = proxy.StokHareketVer(ana.sbilgi().CARINO(), stokno);
    } catch (const EUzakHata &e) {
        kopya->Close();
        CagriHatasiGoster(e);
        return;
    }
    kopya->Close();
    // The dialog's parent is the main window. Without the unique_ptr it would live until that
    // window closes, so it is deleted when exec returns.
    std::unique_ptr<Thareket_stok> d(Thareket_stok::Ac(ana.pencere(), paket));
    d->exec();
}

}  // namespace katalog
