// Previous orders; see oncekisiparisler.h.
#include "oncekisiparisler.h"

#include "anapencere.h"
#include "ayrinti_siparisu.h"
#include "bakiyesiparisleru.h"
#include "hizlisiparis.h"
#include "baglanti.h"
#include "baglantiu.h"
#include "izgara.h"
#include "mesajgoster.h"
#include "proxim.h"
#include "sekmeyukleyici.h"
#include "siparisaltpaneli.h"
#include "sunucucagrisi.h"
#include "tanitimlistesi.h"
#include "utils.h"
#include "veriseti.h"

#include <QMenu>
#include <QPushButton>
#include <QShowEvent>
#include <QTableView>
#include <QVBoxLayout>

namespace hesap {

QVector<kt::IzgaraKolonu> oncekiKolonlari()
{
    using K = kt::IzgaraKolonu;
    // CARIKOD and CARIADI start hidden but stay in the column chooser. The other hidden fields
    // cannot be brought back.
    return {K("CARINO").Gizli().SecicideYok(),
            K("IDNO", "Sipariş No"),
            K("TARIH", "Tarih"),
            K("KUR", "Kur").Gizli().SecicideYok(),
            K("KURTL", "Kur TL").Gizli().SecicideYok(),
            K("VERENIDNO").Gizli().SecicideYok(),
            K("KARGO", "Kargo Türü"),
            K("TESLIM", "Teslim"),
            K("VEREN", "Veren"),
            K("CARIKOD", "Cari Kod").Gizli(),
            K("CARIADI", "Cari Adı").Gizli(),
            K("VERGI", "Vergi Tutarı"),
            K("NETTUTAR", "Net Tutar"),
            K("TUTAR", "Tutar"),
            K("DURUM", "Durum"),
            K("KARGOADI", "Kargo Adı"),
            K("VERENINNOTU", "Verenin Notu").Memo(),
            K("ALANNOTU", "Alanın Notu").Memo()};
}

TOncekiSiparisler::TOncekiSiparisler(IAnaPencere &ana, QWidget *sekme)
    : QWidget(sekme), ONCEKILER(new kt::VeriSeti(this)), cxGrid3(new kt::Izgara(this)), ana_(ana)
{
    katalog::sayfayiYerlestir(sekme, this);
    ONCEKILER->setObjectName(QStringLiteral("ONCEKILER"));
    cxGrid3->setObjectName(QStringLiteral("cxGrid3"));
    kt::IzgaraStili s;
    s.baslikYuksekligi = 40;
    s.satirYuksekligi = 40;
    // The selected row takes the header's colours, and the grid lines are white.
    s.secili = s.baslik;
    s.seciliYazi = s.baslikYazi;
    s.cizgi = QColor(255, 255, 255);
    s.grupAltlari = false;
    cxGrid3->StilAyarla(s);
    cxGrid3->KolonlariKur(oncekiKolonlari());
    cxGrid3->Bagla(ONCEKILER);
    auto *duzen = new QVBoxLayout(this);
    duzen->setContentsMargins(0, 0, 0, 0);
    duzen->addWidget(cxGrid3);

    poponceki = new QMenu(this);
    poponceki->setObjectName(QStringLiteral("poponceki"));
    S1 = poponceki->addAction(QStringLiteral("Siparişi İncele"));
    TekrarSiparis1 = poponceki->addAction(QStringLiteral("Tekrar Sipariş"));
    TekrarSiparis1->setObjectName(QStringLiteral("TekrarSiparis1"));
    // The reorder item stays hidden until SepetBagla is given a basket.
    TekrarSiparis1->setVisible(false);
    connect(TekrarSiparis1, &QAction::triggered, this, &TOncekiSiparisler::TekrarSiparisClick);
    poponceki->addSeparator();
    SipariBakiyeleriniz1 = poponceki->addAction(QStringLiteral("Sipariş Bakiyeleriniz"));
    poponceki->addSeparator();
    T1 = poponceki->addAction(QStringLiteral("Tüm Siparişler"));
    S1->setObjectName(QStringLiteral("S1"));
    SipariBakiyeleriniz1->setObjectName(QStringLiteral("SipariBakiyeleriniz1"));
    T1->setObjectName(QStringLiteral("T1"));
    connect(S1, &QAction::triggered, this, &TOncekiSiparisler::S1Click);
    connect(SipariBakiyeleriniz1, &QAction::triggered, this, &TOncekiSiparisler::SipariBakiyeleriniz1Click);
    // Stock number 0 asks for every order line of the dealer, not for one item.
    connect(T1, &QAction::triggered, this, [this] { emit tumSiparislerIstendi(0); });
    cxGrid3->MenuBagla(poponceki, [this] { return Yukleniyor(); });
    connect(cxGrid3, &kt::Izgara::satirCiftTiklandi, this, [this] { S1Click(); });

    yukleyici_ = new TSekmeYukleyici(&ana_, {"gifoncekiler", cxGrid3, ONCEKILER, true}, this);
    connect(yukleyici_, &TSekmeYukleyici::yuklendi, this, &TOncekiSiparisler::yuklendi);
}

// This waits before the children go, since a running load's lambda holds the raw ONCEKILER
// pointer.
TOncekiSiparisler::~TOncekiSiparisler() { yukleyici_->Bekle(); }

bool TOncekiSiparisler::Yukleniyor() const { return yukleyici_->Yukleniyor(); }

void TOncekiSiparisler::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    // Only non-spontaneous shows (a tab switch) reload; restoring the window does not.
    if (!e->spontaneous())
        soncekiShow();
}

void TOncekiSiparisler::soncekiShow()
{
    kt::VeriSeti *onceki = ONCEKILER;
    // The account number is captured by value when the load starts.
    const int carino = ana_.sbilgi().CARINO();
    // OncekileriGetir on the worker.
    yukleyici_->Yukle(
        [onceki, carino](TBaglanti &bag) {
            TServerMethods1Client proxy(&bag);
            if (const kw::Tablo *t = proxy.OncekiSiparisler(carino))
                onceki->TabloKopyala(*t);
            return false;
        },
        [this](bool) {
            cxGrid3->BeginUpdate();
            cxGrid3->EnIyiGenislik();
            for (const char *notu : {"VERENINNOTU", "ALANNOTU"})
                cxGrid3->KolonGenisligi(cxGrid3->KolonNo(QLatin1String(notu)), 200);
            cxGrid3->EndUpdate();
        });
}


void TOncekiSiparisler::S1Click()
{
    if (Yukleniyor() || !cxGrid3->OdakVar())
        return;
    const int idno = cxGrid3->OdakDegeri(QStringLiteral("IDNO")).toInt();
    const int carino = ana_.sbilgi().CARINO();
    Tayrinti_siparis f(ana_.pencere());
    // SiparisSatirAl: an order whose lines could not be read is not shown.
    if (!DetayYukle(ana_.bagc(), [&](TServerMethods1Client &p) {
            f.sepet->DisableControls();
            if (const kw::Tablo *t = p.SiparisAyrintisi2(carino, idno))
                f.sepet->TabloKopyala(*t);
            // Formats are applied while controls are disabled, before the grid first draws the
            // lines.
            FormatAyarla(*f.sepet);
            f.sepet->EnableControls();
        }))
        return;
    // SiparisDipAl: without it the footer stays empty.
    DetayYukle(ana_.bagc(), [&](TServerMethods1Client &p) {
        if (TSiparisDipAyrinti *d = p.SiparisAytintisiDip(0, idno))
            f.asagi.Kopyala(*d);
    });
    // The detail's reorder button is offered only with a basket. Its connection uses &f as
    // context, so it is dropped with the form, and capturing f by reference is valid during exec.
    if (sepet_) {
        f.alt->Button3->show();
        connect(f.alt->Button3, &QPushButton::clicked, &f,
                [this, &f, idno] { tekrarSiparisAc(f.sepet->VeriPaketi(), idno, &f); });
    }
    // Totals are computed after both lines and footer are in place.
    f.SepetHesapla();
    f.exec();
}

void TOncekiSiparisler::SepetBagla(katalog::ISepetKaynagi *sepet)
{
    sepet_ = sepet;
    // A null basket hides the item, and TekrarSiparisClick then returns early.
    TekrarSiparis1->setVisible(sepet_ != nullptr);
}

void TOncekiSiparisler::TekrarSiparisClick()
{
    if (!sepet_ || Yukleniyor() || !cxGrid3->OdakVar())
        return;
    const int idno = cxGrid3->OdakDegeri(QStringLiteral("IDNO")).toInt();
    const int carino = ana_.sbilgi().CARINO();
    kw::Tablo satirlar;
    // The lines are read fresh from the server, and a failed read shows no dialog.
    if (!DetayYukle(ana_.bagc(), [&](TServerMethods1Client &p) {
            if (const kw::Tablo *t = p.SiparisAyrintisi2(carino, idno))
                satirlar = *t;
        }))
        return;
    // From the menu the main window owns the dialog; from the detail button it is the detail form.
    tekrarSiparisAc(satirlar, idno, ana_.pencere());
}

void TOncekiSiparisler::tekrarSiparisAc(const kw::Tablo &satirlar, int idno, QWidget *sahibi)
{
    sepet::THizliSiparis d(ana_, *sepet_, sahibi, sepet::Kip::Tekrar);
    // The dialog opens only when SiparisYukle accepts the lines.
    if (d.SiparisYukle(satirlar, idno))
        d.exec();
}

void TOncekiSiparisler::SipariBakiyeleriniz1Click()
{
    // The main window's account info is passed, and the balance form keeps its own copy.
    Tbakiyesiparisler::BakiyeleriAc(ana_.pencere(), ana_.bagc(), ana_.sbilgi(), BakiyeAcilisi::AnaPencere);
}

}  // namespace hesap
