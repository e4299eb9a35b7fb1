// The "Önceki Siparişler" tab: the orders the dealer account has placed,
// with their state, cargo, delivery and both sides' notes; from an order its
// detail, and from the menu the open balances and all order lines.
#pragma once

#include "izgarakolon.h"

#include <QVector>
#include <QWidget>

class IAnaPencere;
class QAction;
class QMenu;
class TSekmeYukleyici;
namespace katalog {
class ISepetKaynagi;
}
namespace kw {
struct Tablo;
}
namespace kt {
class Izgara;
class VeriSeti;
}

namespace hesap {

QVector<kt::IzgaraKolonu> oncekiKolonlari();

class TOncekiSiparisler : public QWidget {
    Q_OBJECT
public:
    // Builds itself into the tab sheet `sekme` (sonceki).
    TOncekiSiparisler(IAnaPencere &ana, QWidget *sekme);
    ~TOncekiSiparisler() override;

    // The tab's show: a background load (ignored while one runs).
    void soncekiShow();
    bool Yukleniyor() const;

    // "Siparişi İncele" and the double click: the focused order's detail.
    void S1Click();
    // "Tekrar Sipariş": the focused order's lines into the basket at today's
    // prices, through the quick order pad's check (also the detail's button).
    void TekrarSiparisClick();
    // The basket the reorder adds to; without it the reorder is not offered.
    void SepetBagla(katalog::ISepetKaynagi *sepet);
    // "Sipariş Bakiyeleriniz": the open balances, modally.
    void SipariBakiyeleriniz1Click();

    kt::VeriSeti *ONCEKILER;
    kt::Izgara *cxGrid3;
    QMenu *poponceki;
    QAction *S1, *TekrarSiparis1, *SipariBakiyeleriniz1, *T1;

signals:
    void yuklendi(bool hata);
    // "Tüm Siparişler": every order line of the dealer (stock number 0).
    void tumSiparislerIstendi(int stokno);

protected:
    void showEvent(QShowEvent *e) override;

private:
    // The reorder dialog over the lines of order `idno`, owned by `sahibi`.
    void tekrarSiparisAc(const kw::Tablo &satirlar, int idno, QWidget *sahibi);

    IAnaPencere &ana_;
    katalog::ISepetKaynagi *sepet_ = nullptr;
    TSekmeYukleyici *yukleyici_;
};

}  // namespace hesap
