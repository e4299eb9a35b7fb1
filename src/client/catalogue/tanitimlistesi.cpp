// The new-items and campaign tabs; see tanitimlistesi.h.
#include "tanitimlistesi.h"

#include "anapencere.h"
#include "baglanti.h"
#include "baglantiu.h"
#include "izgara.h"
#include "kullanicitipi.h"
#include "proxim.h"
#include "satirgirisi.h"
#include "sekmeyukleyici.h"
#include "simgeler.h"
#include "stokdizilimi.h"
#include "veriseti.h"

#include <QScreen>
#include <algorithm>
#include <QShowEvent>
#include <QVBoxLayout>

namespace katalog {

namespace {

using K = kt::IzgaraKolonu;

// Hidden columns both lists carry and never offer.
void gizliKolonlar(QVector<K> &k)
{
    // Shared by both lists, all hidden and out of the chooser. CiftTikla reads STOK_STOKNO from
    // the focused row, so that column must stay in both tables.
    k << K("STOK_STOKNO", {}, 1).Gizli().SecicideYok().Odaksiz() << K("BARKOD_BARKODNO", {}, 1).Gizli().SecicideYok()
      << K("DPKOD", {}, 2).Gizli().SecicideYok() << K("KALAN", {}, 1).Gizli().SecicideYok()
      << K("PKOD", " ", 1).Gizli().SecicideYok() << K("ALINANSIPARIS", {}, 1).Gizli().SecicideYok()
      << K("VERILENSIPARIS", {}, 1).Gizli().SecicideYok() << K("INDIRIM", "İndirim Oran", 1).Gizli().SecicideYok();
}

}  // namespace

// The new-items list has a campaign yes/no column and keeps FIYAT hidden; the campaign list shows
// FIYAT as the campaign price and adds picture, "Yeni" and status columns. Both then get the
// shared hidden columns and go through KolonlariUyarla with their list kind and the user type once
// the table is complete.
QVector<kt::IzgaraKolonu> tanitimKolonlari(TanitimTuru tur, int musteriTipi)
{
    QVector<K> k;
    if (tur == TanitimTuru::Yeniler) {
        K kamp = K("K", "Kampanyalı", 1).EvetHayir();
        kamp.simgeHaritasi = {{1, 1}};   // "Hayır" shows nothing here
        k << K("BARKOD", "Barkod", 2) << K("ADI", "Açıklama", 3) << K("FINISHKOD", "Finish Kod", 2)
          << K("BIRIM", "Birim", 1) << K("MARKA", "Marka", 2) << K("MODEL", "Model", 2) << kamp
          << K("LISTEFIYAT1", "Liste Fiyatı", 2) << K("KAMPFIYAT", "Kampanyalı Fiyatı", 2)
          << K("INDIRIMYAZI", "Indirim Oran", 2).Ortala() << K("NETFIYAT", "Net Fiyatı", 2)
          << K("KDVDAHIL", "KDV Dahil Fiyat", 2)
          << K("OEM1", "Oem1", 2).Gizli().Ozet(kt::OzetTuru::Sayi) << K("OEM2", "Oem2", 2).Gizli()
          << K("OEM3", "Oem3", 2).Gizli() << K("OEM4", "Oem4", 2).Gizli()
          << K("URETICIKODU", "Üretici Kod", 2).Gizli() << K("DIGERADI", "Diğer Adı", 3).Gizli()
          << K("OEMNO", "Oem No", 2).Gizli() << K("ANAGRUP", "Ana Grup", 2).Gizli()
          << K("OZELKOD", "Özel Kod", 2).Gizli() << K("KDV", {}, 1).Gizli() << K("FIYAT", "Liste Fiyatı2", 2).Gizli();
        gizliKolonlar(k);
        KolonlariUyarla(k, KullaniciListesi::Yeniler, musteriTipi);
    } else {
        // Only a local copy of the icon map loses status 6; the descriptions are passed whole,
        // unlike tumSiparisKolonlari, which drops 6 from both.
        QHash<int, int> durum = kt::durumSimgeHaritasi();
        durum.remove(6);   // "Kritik Seviye" shows no icon here
        k << K("BARKOD", "Barkod", 2) << K("ADI", "Açıklama", 3) << K("RESIM", "Resim", 1).ResimIsareti()
          << K("FINISHKOD", "Finish Kod", 2) << K("BIRIM", "Birim", 1) << K("MARKA", "Marka", 2)
          << K("MODEL", "Model", 2) << K("ESKIFIYAT", "Liste Fiyatı", 2) << K("FIYAT", "Kampanyalı Fiyatı", 2)
          << K("Y", "Yeni", 1).EvetHayir(0) << K("K", "Kampanyalı", 1).EvetHayir()
          << K("INDIRIMYAZI", "İndirim Oran", 2).Ortala() << K("NETFIYAT", "Net Fiyatı", 2)
          << K("KDVDAHIL", "KDV Dahil Fiyat", 2) << K("DURUM", "Durum", 1).Durum(durum, kt::durumAciklamalari())
          << K("OEM1", "Oem1", 2).Gizli().Ozet(kt::OzetTuru::Sayi) << K("OEM2", "Oem2", 2).Gizli()
          << K("OEM3", "Oem3", 2).Gizli() << K("OEM4", "Oem4", 2).Gizli()
          << K("URETICIKODU", "Üretici Kod", 2).Gizli() << K("DIGERADI", "Diğer Adı", 3).Gizli()
          << K("OEMNO", "Oem No", 2).Gizli() << K("ANAGRUP", "Ana Grup", 2).Gizli()
          << K("OZELKOD", "Özel Kod", 2).Gizli() << K("KDV", {}, 1).Gizli();
        gizliKolonlar(k);
        KolonlariUyarla(k, KullaniciListesi::Kampanyali, musteriTipi);
    }
    return k;
}

kt::IzgaraStili tanitimStili(TanitimTuru tur)
{
    // Both lists use 40-pixel header and row heights; font and size differ, the two row colours
    // are swapped between them, and only the campaign list wraps text.
    kt::IzgaraStili s;
    s.baslikYuksekligi = 40;
    s.satirYuksekligi = 40;
    if (tur == TanitimTuru::Yeniler) {
        s.font = QFont(QStringLiteral("Tahoma"));
        s.fontPx = 13;
        s.ciftSatir = QColor(255, 255, 255);
        s.tekSatir = QColor(239, 239, 239);
    } else {
        s.font = QFont(QStringLiteral("Arial"));
        s.fontPx = 11;
        s.ciftSatir = QColor(239, 239, 239);
        s.tekSatir = QColor(255, 255, 255);
        s.metinKaydir = true;
    }
    return s;
}

QString tanitimBasligi(TanitimTuru tur, int adet)
{
    // No space around the sign: tanitimBasligi(Kampanyali, 12) gives "12=Kampanyalı".
    return QString::number(adet) +
           (tur == TanitimTuru::Yeniler ? QStringLiteral("=Yeni Stoklar") : QStringLiteral("=Kampanyalı"));
}

void ekranaGoreSigdir(kt::Izgara *izgara)
{
    // Without a screen the width counts as 0, which gives best fit. The test uses the whole
    // screen's width, while weighted fitting spreads the columns over the grid's own current
    // width.
    const QScreen *ekran = izgara->screen();
    const int en = ekran ? ekran->geometry().width() : 0;
    izgara->BeginUpdate();
    if (en > kDarEnCok)
        izgara->AgirlikliSigdir(izgara->width());
    else
        izgara->EnIyiGenislik();
    izgara->EndUpdate();
}

void genisligeOrantiliSigdir(kt::Izgara *izgara)
{
    // Only visible columns count: each becomes old × yer / toplam, at least 20, with 30 pixels of
    // the grid kept back, the product taken in 64 bits so it cannot overflow int. Example: columns
    // 100 and 300 in a grid 830 wide give yer 800 and widths 200 and 600. The 20-pixel floor can
    // make the sum exceed yer.
    int toplam = 0;
    for (int i = 0; i < izgara->KolonSayisi(); ++i)
        if (izgara->KolonGorunurMu(i))
            toplam += izgara->KolonGenisligiAl(i);
    const int yer = izgara->width() - 30;
    // No visible width, or a grid 30 pixels wide or less, leaves every width as it was.
    if (toplam <= 0 || yer <= 0)
        return;
    izgara->BeginUpdate();
    for (int i = 0; i < izgara->KolonSayisi(); ++i)
        if (izgara->KolonGorunurMu(i))
            izgara->KolonGenisligi(i, std::max(20, int(qint64(izgara->KolonGenisligiAl(i)) * yer / toplam)));
    izgara->EndUpdate();
}

void sayfayiYerlestir(QWidget *sekme, QWidget *sayfa)
{
    if (!sekme)
        return;
    auto *duzen = qobject_cast<QVBoxLayout *>(sekme->layout());
    // A sheet without a layout gets a vertical one with no margins or spacing; a sheet whose
    // layout is of another kind gets nothing added.
    if (!duzen && !sekme->layout()) {
        duzen = new QVBoxLayout(sekme);
        duzen->setContentsMargins(0, 0, 0, 0);
        duzen->setSpacing(0);
    }
    if (duzen)
        duzen->addWidget(sayfa);
}

void pencereyiYerlestir(QWidget *pencere, int sol)
{
    const QWidget *sahip = pencere->parentWidget();
    const QScreen *ekran = sahip ? sahip->screen() : pencere->screen();
    if (!ekran)
        return;
    // Example: an available area of 1920×1040 at 0,0 with sol 50 gives left 50, top 75, width 1820
    // and height 890.
    const QRect e = ekran->availableGeometry();
    const int h = std::max(300, e.height() - 150);
    pencere->setGeometry(e.left() + sol, e.top() + (e.height() - h) / 2, std::max(400, e.width() - 2 * sol), h);
}

// sekme_ falls back to the widget itself and is where Yukle writes the caption. The data set and
// grid are children, so Qt deletes them only after the destructor's wait has returned.
TTanitimListesi::TTanitimListesi(TanitimTuru tur, IAnaPencere &ana, TSatirGirisi &giris, QWidget *sekme)
    : QWidget(sekme), tur_(tur), ana_(ana), giris_(giris), sekme_(sekme ? sekme : this), veri_(new kt::VeriSeti(this)),
      izgara_(new kt::Izgara(this))
{
    sayfayiYerlestir(sekme, this);
    const bool yeni = tur == TanitimTuru::Yeniler;
    veri_->setObjectName(yeni ? QStringLiteral("YENILER") : QStringLiteral("kampstok"));
    izgara_->setObjectName(yeni ? QStringLiteral("cxGrid6") : QStringLiteral("cxkampanyali"));
    auto *duzen = new QVBoxLayout(this);
    duzen->setContentsMargins(0, 0, 0, 0);
    duzen->addWidget(izgara_);

    izgara_->StilAyarla(tanitimStili(tur));
    izgara_->KolonlariKur(tanitimKolonlari(tur, ana_.sbilgi().MusteriTipi()));
    izgara_->Bagla(veri_);

    yukleyici_ = new TSekmeYukleyici(&ana_, {yeni ? "gifyeniler" : "gifkampanyali", izgara_, veri_, true}, this);
    connect(yukleyici_, &TSekmeYukleyici::yuklendi, this, &TTanitimListesi::yuklendi);
    connect(izgara_, &kt::Izgara::satirCiftTiklandi, this, [this] { CiftTikla(); });
    connect(izgara_, &kt::Izgara::boyutDegisti, this, [this] {
        // The campaign list refits only while it is not loading.
        if (tur_ == TanitimTuru::Yeniler || izgara_->isEnabled())
            KolonAyarla();
    });
}

TTanitimListesi::~TTanitimListesi()
{
    yukleyici_->Bekle();   // its worker fills veri_, which goes first
}

bool TTanitimListesi::Yukleniyor() const { return yukleyici_->Yukleniyor(); }

void TTanitimListesi::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    // A spontaneous show, one coming from the window system such as restoring the window, does not
    // reload; a show caused inside the application, such as switching to the tab, does.
    if (!e->spontaneous())
        Yukle();
}

void TTanitimListesi::Yukle()
{
    // The first lambda holds copies of the dealer number, user type, data set pointer and list
    // kind, so it never reads ana_ or this; only the campaign call takes the user type.
    const TSonucBilgisi &s = ana_.sbilgi();
    const int carino = s.CARINO();
    const int satici = s.MusteriTipi();
    kt::VeriSeti *veri = veri_;
    const TanitimTuru tur = tur_;
    yukleyici_->Yukle(
        [veri, tur, carino, satici](TBaglanti &bag) {
            TServerMethods1Client proxy(&bag);
            veri->VeriPaketiYukle(tur == TanitimTuru::Yeniler ? proxy.YenilerVer2(carino)
                                                               : proxy.KampanyaliVer2(carino, satici));
            return false;
        },
        [this](bool hata) {
            if (!hata)
                ana_.sekmeBasligiYaz(sekme_, tanitimBasligi(tur_, veri_->Active() ? veri_->RecordCount() : 0));
        });
}

void TTanitimListesi::KolonAyarla() { ekranaGoreSigdir(izgara_); }

void TTanitimListesi::CiftTikla()
{
    // Ignored during a load or without a focused row; the flow handed to the line entry follows
    // the list kind, together with the whole data set and the hidden stock number.
    if (Yukleniyor() || !izgara_->OdakVar())
        return;
    const int stokno = izgara_->OdakDegeri(QStringLiteral("STOK_STOKNO")).toInt();
    giris_.ListedenAc(tur_ == TanitimTuru::Yeniler ? Akis::Yeniler : Akis::Kampanya, *veri_, stokno);
}

}  // namespace katalog
