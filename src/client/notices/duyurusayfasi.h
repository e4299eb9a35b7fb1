// The "Duyurular" tab: the distributor's screens as a column of large
// pictures, loaded every time the tab is shown. A double click follows the
// focused screen's link (the link rule of the promotions).
#pragma once

#include <QImage>
#include <QVector>
#include <QWidget>
#include <functional>
#include <memory>

class IAnaPencere;
class TSekmeYukleyici;
namespace kt {
class Izgara;
class VeriSeti;
struct IzgaraKolonu;
}

namespace bildirim {

// The grid's columns: the picture (605 wide, owner-drawn from `resimler`
// by dataset row), the title and the link (hidden, never offered).
QVector<kt::IzgaraKolonu> duyuruKolonlari(const QVector<QImage> *resimler);

class TDuyuruSayfasi : public QWidget {
    Q_OBJECT
public:
    using Baglanti = std::function<void(const QString &arama)>;
    // Builds itself into the tab sheet `sekme`; `baglanti` applies a link.
    TDuyuruSayfasi(IAnaPencere &ana, QWidget *sekme, Baglanti baglanti);
    ~TDuyuruSayfasi() override;

    void sTabSheetduyuruShow();
    void cxGridduyuruBandedDuyuruDblClick();
    bool Yukleniyor() const;

    kt::Izgara *cxGridduyuru() const { return izgara_; }
    kt::VeriSeti *duyurular() const { return veri_; }
    const QVector<QImage> &resimler() const { return resimler_; }

signals:
    void yuklendi(bool hata);

protected:
    void showEvent(QShowEvent *e) override;

private:
    IAnaPencere &ana_;
    Baglanti baglanti_;
    kt::VeriSeti *veri_;
    kt::Izgara *izgara_;
    TSekmeYukleyici *yukleyici_;
    QVector<QImage> resimler_;
};

}  // namespace bildirim
