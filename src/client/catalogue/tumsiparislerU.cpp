// Order history of a product; see tumsiparislerU.h.
#include "tumsiparislerU.h"

#include "anapencere.h"
#include "baglanti.h"
#include "baglantiu.h"
#include "izgara.h"
#include "proxim.h"
#include "simgeler.h"
#include "tanitimlistesi.h"
#include "utils.h"
#include "veriseti.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace katalog {

QVector<kt::IzgaraKolonu> tumSiparisKolonlari(int musteriTipi)
{
    using K = kt::IzgaraKolonu;
    // Status 6 is dropped from both the icons and the descriptions; temsilci covers user types 1
    // and 2.
    QHash<int, int> durum = kt::durumSimgeHaritasi();
    durum.remove(6);
    QHash<int, QString> aciklama = kt::durumAciklamalari();
    aciklama.remove(6);
    const bool temsilci = musteriTipi == 1 || musteriTipi == 2;
    QVector<K> k;
    // The date column carries a count summary, MIKTAR and KALAN carry totals.
    k << K("VERILISTARIHI", "Sipariş Tarihi").Ozet(kt::OzetTuru::Sayi) << K("BARKOD", "Barkod")
      << K("FINISHKOD", "FinishKod") << K("OEMNO", "OEMNo") << K("STOKADI", "Stok Açıklama")
      << K("MIKTAR", "Miktar").Ozet(kt::OzetTuru::Toplam) << K("BIRIMFIYAT", "Birim Fiyat") << K("TUTAR", "Tutar")
      << K("INDIRIMORANI1", "İn.Oranı%") << K("NETBIRIMFIYAT", "Net Fiyat") << K("KDV")
      << K("VERGITUTARI", "Vergi Tutarı") << K("NETTUTAR", "Net Tutar") << K("VEREN", "Veren")
      << K("TESLIMEDILEN", "Teslim Edilen") << K("KALAN", "Kalan Bakiye").Ozet(kt::OzetTuru::Toplam)
      << K("ELDEKI", "Eldeki").Gorunur(temsilci)
      << K("DURUM", "Durum").Durum(durum, aciklama).Gorunur(musteriTipi != 3);
    // DURUM was pushed last and ELDEKI just before it, so these two indices reach them; each stays
    // in the chooser only when it is visible. A column added after ELDEKI would point these at the
    // wrong columns.
    k.last().secicide = musteriTipi != 3;
    k[k.size() - 2].secicide = temsilci;
    // Hidden but, unlike the next group, without SecicideYok.
    for (const auto &[alan, baslik] : QList<QPair<const char *, const char *>>{
             {"TARIH", "Tarih"}, {"KUR", "Kur"}, {"SAAT", "Saat"}, {"ACIKLAMA", "Açıklama"}, {"OEM1", ""}, {"OEM2", ""},
             {"OEM3", ""}, {"OEM4", ""}, {"DIGERADI", ""}, {"DPKOD", ""}, {"MARKA", "Marka"}, {"MODEL", "Model"},
             {"ANAGRUP", "Ana Grup"}, {"OZELKOD", "Özel Kod"}, {"PKOD", ""}})
        k << K(QLatin1String(alan), QString::fromUtf8(baslik)).Gizli();
    for (const auto &[alan, baslik] : QList<QPair<const char *, const char *>>{
             {"SIRANO", ""}, {"SIPARISNO", "Sipariş No"}, {"AKTAR", ""}, {"STOKNO", ""}, {"ILKFIYAT", "İlk Fiyat"},
             {"INDIRIMORANI2", ""}, {"INDIRIMORANI3", ""}, {"INDIRIMTUTAR", "İndirim Tutar"}, {"KURTL", ""},
             {"VERENIDNO", ""}, {"TESLIMID", ""}, {"KARGOID", ""}, {"IDNO", ""}, {"VERENSIRANO", ""}, {"CARIKOD", ""},
             {"CARIADI", ""}, {"STOK_STOKNO", ""}, {"URETICIKODU", ""}, {"TESLIM", ""}, {"KARGO", ""},
             {"STOKHAR_NO", ""}, {"ALINANSIPARIS", ""}, {"VERILENSIPARIS", ""}})
        k << K(QLatin1String(alan), QString::fromUtf8(baslik)).Gizli().SecicideYok();
    return k;
}

Ttumsiparisler::Ttumsiparisler(QWidget *AOwner, int musteriTipi) : QDialog(AOwner)
{
    setObjectName(QStringLiteral("tumsiparisler"));
    setWindowTitle(QStringLiteral("Sipariş Hareketleri"));
    setSizeGripEnabled(true);
    bakiyesepet = new kt::VeriSeti(this);
    bakiyesepet->setObjectName(QStringLiteral("bakiyesepet"));
    cxGrid1 = new kt::Izgara(this);
    cxGrid1->setObjectName(QStringLiteral("cxGrid1"));
    kt::IzgaraStili s;
    // Row selection and group footers off; each resize of the grid refits the columns in
    // proportion to their widths.
    s.satirSecimi = false;
    s.grupAltlari = false;
    cxGrid1->StilAyarla(s);
    cxGrid1->KolonlariKur(tumSiparisKolonlari(musteriTipi));
    cxGrid1->Bagla(bakiyesepet);
    connect(cxGrid1, &kt::Izgara::boyutDegisti, this, [this] { genisligeOrantiliSigdir(cxGrid1); });
    Button1 = new QPushButton(QStringLiteral("Kapat"), this);
    Button2 = new QPushButton(QStringLiteral("Excel Kaydet"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button2->setObjectName(QStringLiteral("Button2"));
    for (QPushButton *b : {Button1, Button2}) {
        b->setMinimumSize(120, 40);
        // Not auto-default, so neither button becomes the default button that Enter presses.
        b->setAutoDefault(false);
    }
    connect(Button1, &QPushButton::clicked, this, &Ttumsiparisler::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &Ttumsiparisler::Button2Click);
    auto *tuslar = new QHBoxLayout;
    tuslar->addWidget(Button2);
    tuslar->addStretch(1);
    tuslar->addWidget(Button1);
    auto *dikey = new QVBoxLayout(this);
    dikey->addWidget(cxGrid1, 1);
    dikey->addLayout(tuslar);
}

void Ttumsiparisler::Getir()
{
    // Needs bagim and bilgi set by the caller. A null table leaves the rows as they were but still
    // formats them. If the call throws, the Close at the end is skipped; TumSiparisleriGoster
    // closes the copy itself.
    bagim->Open();
    TServerMethods1Client proxy(bagim);
    const kw::Tablo *t = proxy.TumSiparislerVer(bilgi->CARINO(), stokno);
    bakiyesepet->DisableControls();
    if (t)
        bakiyesepet->TabloKopyala(*t);
    FormatAyarla(*bakiyesepet);
    bakiyesepet->EnableControls();
    bagim->Close();
}

void Ttumsiparisler::Goster()
{
    const QWidget *sahip = parentWidget();
    // Without a screen neither the placement nor the best-fit widths are applied. Example: an
    // available area of 1920×1040 at 0,0 gives left 50, top 50, width 1820 and height 890.
    const QScreen *ekran = sahip ? sahip->screen() : screen();
    if (!ekran)
        return;
    const QRect e = ekran->availableGeometry();
    setGeometry(e.left() + 50, e.top() + 50, std::max(400, e.width() - 100), std::max(300, e.height() - 150));
    cxGrid1->EnIyiGenislik();
}

void Ttumsiparisler::Button2Click() { cxGrid1->ExcelKaydet(); }

void TumSiparisleriGoster(IAnaPencere &ana, int stokno)
{
    // The copy is declared before the dialog, so it outlives the dialog's raw bagim pointer.
    std::unique_ptr<TBaglanti> kopya = ana.bagc().CloneConnection();
    Ttumsiparisler d(ana.pencere(), ana.sbilgi().MusteriTipi());
    d.bilgi = &ana.sbilgi();
    d.stokno = stokno;
    d.bagim = kopya.get();
    // Only EUzakHata is caught: the copy is closed, the error shown and no dialog opens; any other
    // exception passes to the caller.
    try {
        d.Getir();
    } catch (const EUzakHata &e) {
        kopya->Close();
        CagriHatasiGoster(e);
        return;
    }
    d.Goster();
    // Modal: returns once Kapat or another close has ended the dialog.
    d.exec();
}

}  // namespace katalog
