// The distributor's promotions in the main window: the start-up loaders
// (scrolling text, the three banners, the opening-screen count, the tab
// counters), the opening screens shown after them, the overdue warning of
// the basket tab and the link rule of announcements and opening screens.
//
// The start-up loaders run one after the other on the start-up worker
// (TForm1::FormCreate); each opens its own copy of the connection and hands
// its control changes to the UI thread, waiting for them. Failures of the
// scrolling text and the tab counters end the sequence (they throw).
#pragma once

#include "beklesinu.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <memory>

class IAnaPencere;
class QLabel;
class QWidget;
class TBaglanti;
class TSonucBilgisi;
namespace kt {
class AnimasyonluResim;
}

namespace bildirim {

class TAltSerit;

// The controls the promotions fill; the main window owns them.
struct TTanitimAlanlari {
    kt::AnimasyonluResim *GifResim1 = nullptr;        // header banner
    kt::AnimasyonluResim *RxGIFAnimator2 = nullptr;   // banner strip under the search bar
    TAltSerit *Panel5 = nullptr;                      // bottom strip: text line and bottom banner
    QLabel *lbluyarbakiye = nullptr;                  // the basket tab's overdue warning
    QWidget *ssepet = nullptr;
    QWidget *syeniler = nullptr;
    QWidget *skampanyali = nullptr;
    QWidget *sTabSheetduyuru = nullptr;
    QWidget *sTabbakiyeler = nullptr;
};

class TTanitimlar : public QObject {
    Q_OBJECT
public:
    // `acilisadet` is the window's count of opening screens.
    TTanitimlar(IAnaPencere &ana, const TTanitimAlanlari &alanlar, int &acilisadet, QObject *parent = nullptr);
    ~TTanitimlar() override;

    // UI thread, right before the start-up task: the connection settings
    // and the session record its loaders work with.
    void BaslangicHazirla();

    // ---- start-up loaders (start-up worker)
    void KayanYaziAl();
    void BannerREsimAl();
    void BannerREsimAlUst();
    void BannerREsimAlAlt();
    void AcilisReklamAdetAl();
    void BalonYaz();

    // ---- UI thread
    // The continuation of the start-up task: the opening screens, when the
    // server offers any.
    void AcilisEkranlariGoster();
    // The basket tab was shown: fetch the overdue warning on a thread of
    // its own (the page has emptied the label already).
    void CariBakiyeUyariBak();
    // "#KAMPANYA#" opens the campaign tab, "#YENİ#" the new-stock tab, other
    // non-blank text is searched in the catalogue as it stands.
    void BaglantiyaGit(const QString &arama);

private:
    std::unique_ptr<TBaglanti> baglantiAc();
    struct Banner;
    Banner bannerAl(int yer);

    IAnaPencere &ana_;
    TTanitimAlanlari a_;
    int &acilisadet_;
    std::unique_ptr<TBaglanti> kaynak_;
    std::unique_ptr<TSonucBilgisi> bilgi_;
    TIsciSayaci uyariIscileri_;
};

}  // namespace bildirim
