// The promotions of the main window; see tanitimlar.h.
#include "tanitimlar.h"

#include "acilisreklamu.h"
#include "altserit.h"
#include "anapencere.h"
#include "animasyonluresim.h"
#include "baglanti.h"
#include "baglantiu.h"
#include "proxim.h"
#include "tanitimkurallari.h"
#include "utils.h"

#include <QDesktopServices>
#include <QLabel>
#include <QUrl>

namespace bildirim {

struct TTanitimlar::Banner {
    // False when no connection could be opened; callers then leave the control alone.
    bool baglandi = false;
    // Starts as Eksik, which every caller also treats as "change nothing".
    BannerDurumu durum = BannerDurumu::Eksik;
    QByteArray veri;
};

TTanitimlar::TTanitimlar(IAnaPencere &ana, const TTanitimAlanlari &alanlar, int &acilisadet, QObject *parent)
    : QObject(parent), ana_(ana), a_(alanlar), acilisadet_(acilisadet)
{
    // Links of the scrolling text: the two tab links go where an
    // announcement's would; anything else is an address for the desktop.
    if (a_.Panel5)
        a_.Panel5->kayanyazi->OnLink = [this](TRealTimeMarquee *, const QString &link) {
            // Only the two markers go through BaglantiyaGit; any other link text is handed to the
            // desktop as an address.
            const BaglantiTuru t = BaglantiCoz(link);
            if (t == BaglantiTuru::Kampanya || t == BaglantiTuru::Yeni)
                BaglantiyaGit(link);
            else
                QDesktopServices::openUrl(QUrl::fromUserInput(link));
        };
}

// Waits on the warning workers wrapped by uyariIscileri_ before the members go.
TTanitimlar::~TTanitimlar() { uyariIscileri_.Bekle(); }

void TTanitimlar::BaslangicHazirla()
{
    // The loaders clone their connections from this copy, made on the UI thread, rather than from
    // the window's own connection.
    kaynak_ = ana_.bagc().CloneConnection();
    bilgi_ = std::make_unique<TSonucBilgisi>(ana_.sbilgi());
}

std::unique_ptr<TBaglanti> TTanitimlar::baglantiAc()
{
    // Without BaslangicHazirla there is no source, so every loader returns without doing anything.
    if (!kaynak_)
        return nullptr;
    std::unique_ptr<TBaglanti> b = kaynak_->CloneConnection();
    // A failed open gives null the same way a missing source does.
    if (!BaglantiAc(*b, 1))
        return nullptr;
    return b;
}

void TTanitimlar::KayanYaziAl()
{
    std::unique_ptr<TBaglanti> bag = baglantiAc();
    if (!bag)
        return;
    QString metin;
    {
        TServerMethods1Client p(bag.get());
        metin = p.KayanYaziGetir();   // a failure ends the start-up sequence
    }
    // Not reached when the call throws; the connection object is still freed with the pointer.
    bag->Close();
    // Capturing by reference holds because the hand-over to the UI thread waits for the change to
    // run.
    ArayuzdeCalistir([&] { a_.Panel5->KayanYaziYaz(metin); });
}

TTanitimlar::Banner TTanitimlar::bannerAl(int yer)
{
    Banner b;
    std::unique_ptr<TBaglanti> bag = baglantiAc();
    if (!bag)
        return b;
    b.baglandi = true;
    try {
        TServerMethods1Client p(bag.get());
        qint64 size = 0;
        // 1 is the header banner, 2 the strip under the search bar; any other value asks for the
        // bottom banner.
        b.veri = yer == 1 ? p.BannerResimVer(size) : yer == 2 ? p.BannerResimVer2(size) : p.BannerResimVer3(size);
        b.durum = BannerDurumuBul(size, b.veri);
    } catch (const std::exception &) {   // EUzakHata among them
        b.durum = BannerDurumu::Eksik;   // a failed banner call leaves the area as it is
    }
    bag->Close();
    return b;
}

void TTanitimlar::BannerREsimAl()
{
    const Banner b = bannerAl(1);
    // The header banner changes only on a full transfer; Yok leaves it as designed.
    if (!b.baglandi || b.durum != BannerDurumu::Tam)
        return;
    ArayuzdeCalistir([&] {
        kt::AnimasyonluResim *r = a_.GifResim1;
        // Animation is stopped and the control hidden and disabled while its data is swapped, then
        // all three are turned back on in reverse.
        r->SetAnimate(false);
        r->hide();
        r->setEnabled(false);
        r->VeriYukle(b.veri);   // not a picture: the designed one stays
        r->SetAnimate(true);
        r->show();
        r->setEnabled(true);
    });
}

void TTanitimlar::BannerREsimAlUst()
{
    const Banner b = bannerAl(2);
    if (!b.baglandi || b.durum == BannerDurumu::Eksik)
        return;
    ArayuzdeCalistir([&] {
        kt::AnimasyonluResim *r = a_.RxGIFAnimator2;
        // Yok collapses the strip to height 0; a full picture sizes it to the picture's height; a
        // picture that fails to load leaves the strip as it was.
        if (b.durum == BannerDurumu::Yok) {
            r->Temizle();
            r->setFixedHeight(0);
            r->hide();
        } else if (r->VeriYukle(b.veri)) {
            r->setFixedHeight(r->ResimBoyutu().height());
            r->show();
        }
    });
}

void TTanitimlar::BannerREsimAlAlt()
{
    const Banner b = bannerAl(3);
    if (!b.baglandi || b.durum == BannerDurumu::Eksik)
        return;
    ArayuzdeCalistir([&] {
        if (b.durum == BannerDurumu::Yok)
            a_.Panel5->BannerYok();
        else
            a_.Panel5->BannerGoster(b.veri);
    });
}

void TTanitimlar::AcilisReklamAdetAl()
{
    // Reset first so that a missing connection or a failed call leaves 0, which makes
    // AcilisEkranlariGoster show nothing.
    acilisadet_ = 0;
    std::unique_ptr<TBaglanti> bag = baglantiAc();
    if (!bag)
        return;
    try {
        TServerMethods1Client p(bag.get());
        const int adet = p.AcilisReklamAdet();
        acilisadet_ = adet;
        ArayuzdeCalistir([&] { ana_.sekmeBasligiYaz(a_.sTabSheetduyuru, DuyuruBasligi(adet)); });
    } catch (const std::exception &) {   // EUzakHata among them
        acilisadet_ = 0;
    }
    bag->Close();
}

void TTanitimlar::BalonYaz()
{
    std::unique_ptr<TBaglanti> bag = baglantiAc();
    if (!bag)
        return;
    {
        TServerMethods1Client p(bag.get());
        // A failure is not caught here: it ends the start-up sequence.
        const kw::Tablo *t = p.BalonGetir(std::make_unique<TSonucBilgisi>(*bilgi_));
        // A null table changes nothing; each row rewrites the same four captions, so the last row
        // wins.
        for (int i = 0; t && i < t->satirSayisi(); ++i) {
            const BalonBasliklari b = BalonBasliklariYaz(t->satirlar[i]);
            ArayuzdeCalistir([&] {
                ana_.sekmeBasligiYaz(a_.ssepet, b.sepet);
                ana_.sekmeBasligiYaz(a_.syeniler, b.yeniler);
                ana_.sekmeBasligiYaz(a_.skampanyali, b.kampanyali);
                ana_.sekmeBasligiYaz(a_.sTabbakiyeler, b.bakiyeler);
            });
        }
    }
    bag->Close();
}

void TTanitimlar::AcilisEkranlariGoster()
{
    // 0 means nothing was offered or the count could not be read.
    if (acilisadet_ == 0)
        return;
    QString arama;
    bool izle = false;
    {
        // The dialog lives in its own scope so it is gone before any tab change or search.
        Tacilisreklam d(ana_.pencere());
        d.Ac(ana_.pencere(), ana_.bagc(), ana_.sbilgi());
        izle = d.exec() == QDialog::Accepted;
        arama = d.arama;
    }
    if (izle)
        BaglantiyaGit(arama);
}

void TTanitimlar::CariBakiyeUyariBak()
{
    // Shared ownership lets the worker keep its connection on its own; the label is held by
    // QPointer so a destroyed label is skipped.
    std::shared_ptr<TBaglanti> kopya(ana_.bagc().CloneConnection().release());
    const int carino = ana_.sbilgi().CARINO();
    QPointer<QLabel> etiket = a_.lbluyarbakiye;
    // The worker is wrapped by uyariIscileri_ so the destructor can wait on it; the continuation
    // does nothing.
    AsyncBaslat(uyariIscileri_.Sar([kopya, carino, etiket] {
        QString AL;
        // 0 here against 1 in baglantiAc; the argument is passed on unexplained.
        if (!BaglantiAc(*kopya, 0))
            return;   // the label stays empty, no message
        try {
            TServerMethods1Client p(kopya.get());
            AL = p.CariVadeGunGecmismiBul(carino);
        } catch (const std::exception &) {   // EUzakHata among them
            AL.clear();
        }
        kopya->Close();
        // AL is captured by reference, which relies on the hand-over waiting for the UI thread.
        ArayuzdeCalistir([&] {
            if (etiket)
                etiket->setText(AL);
        });
    }))->Await([] {});
}

void TTanitimlar::BaglantiyaGit(const QString &arama)
{
    // Blank text does nothing; the markers are matched exactly, everything else non-blank is
    // searched as it stands.
    switch (BaglantiCoz(arama)) {
    case BaglantiTuru::Kampanya:
        ana_.sekmeyeGec(a_.skampanyali);
        break;
    case BaglantiTuru::Yeni:
        ana_.sekmeyeGec(a_.syeniler);
        break;
    case BaglantiTuru::Arama:
        ana_.stokAra(arama);
        break;
    case BaglantiTuru::Yok:
        break;
    }
}

}  // namespace bildirim
