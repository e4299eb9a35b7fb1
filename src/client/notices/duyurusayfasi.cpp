// The announcements tab; see duyurusayfasi.h.
#include "duyurusayfasi.h"

#include "anapencere.h"
#include "baglanti.h"
#include "izgara.h"
#include "proxim.h"
#include "sekmeyukleyici.h"
#include "tanitimkurallari.h"
#include "veriseti.h"

#include <QPainter>
#include <QShowEvent>
#include <QTableView>
#include <QVBoxLayout>

namespace bildirim {

QVector<kt::IzgaraKolonu> duyuruKolonlari(const QVector<QImage> *resimler)
{
    using K = kt::IzgaraKolonu;
    // Cells are filled white first, so rows without a picture, or beyond the images loaded, stay
    // blank: QVector::value gives a null image for an index out of range.
    const auto ciz = [resimler](const kt::IzgaraHucresi &h) {
        h.painter->fillRect(h.rect, Qt::white);
        const QImage r = resimler->value(h.satir);
        if (r.isNull())
            return;
        // The whole picture, as large as the cell allows.
        QRectF hedef(QPointF(0, 0), QSizeF(r.size()).scaled(QSizeF(h.rect.size()), Qt::KeepAspectRatio));
        // Centred in the cell: an 800×400 picture in a 605×405 cell scales by 0.756 to 605×302.5,
        // leaving about 51 pixels above and below.
        hedef.moveCenter(QRectF(h.rect).center());
        // save and restore keep the smooth-scaling hint from reaching other cells.
        h.painter->save();
        h.painter->setRenderHint(QPainter::SmoothPixmapTransform);
        h.painter->drawImage(hedef, r);
        h.painter->restore();
    };
    return {K({}, QStringLiteral(" "), 1).Sahibi(ciz, [resimler](int) { return QString(); }).Genislik(605),
            K(QStringLiteral("BASLIK"), QStringLiteral("Başlık"), 1).Gizli().SecicideYok(),
            K(QStringLiteral("ARAMA"), QStringLiteral("Arama"), 1).Gizli().SecicideYok()};
}

TDuyuruSayfasi::TDuyuruSayfasi(IAnaPencere &ana, QWidget *sekme, Baglanti baglanti)
    : QWidget(sekme), ana_(ana), baglanti_(std::move(baglanti)), veri_(new kt::VeriSeti(this)),
      izgara_(new kt::Izgara(this))
{
    // With a tab sheet, the page fills it edge to edge through a layout set on the sheet.
    if (sekme) {
        auto *d = new QVBoxLayout(sekme);
        d->setContentsMargins(0, 0, 0, 0);
        d->addWidget(this);
    }
    veri_->setObjectName(QStringLiteral("duyurular"));
    izgara_->setObjectName(QStringLiteral("cxGridduyuru"));
    auto *d = new QVBoxLayout(this);
    d->setContentsMargins(0, 0, 0, 0);
    d->addWidget(izgara_);

    kt::IzgaraStili s;
    s.font = QFont(QStringLiteral("Arial"));
    s.fontPx = 11;
    s.satirYuksekligi = 405;
    s.basliklar = false;
    s.satirGostergesi = false;
    s.pikselKaydirma = true;
    s.siralama = false;
    s.filtreDugmeleri = false;
    s.altBilgi = false;
    s.grupAltlari = false;
    s.artimliArama = false;
    s.kolonSecici = false;
    s.ciftSatir = s.tekSatir = Qt::white;
    izgara_->StilAyarla(s);
    // The columns keep a pointer to resimler_, so later assignments to it reach the painter
    // without rebuilding the columns.
    izgara_->KolonlariKur(duyuruKolonlari(&resimler_));
    izgara_->Bagla(veri_);

    yukleyici_ = new TSekmeYukleyici(&ana_, {"gifduyuru", izgara_, veri_, false}, this);
    connect(izgara_, &kt::Izgara::satirCiftTiklandi, this, [this] { cxGridduyuruBandedDuyuruDblClick(); });
}

// Bekle runs in the destructor body, before QWidget deletes the child dataset that the fetch
// lambda writes to.
TDuyuruSayfasi::~TDuyuruSayfasi() { yukleyici_->Bekle(); }

bool TDuyuruSayfasi::Yukleniyor() const { return yukleyici_->Yukleniyor(); }

void TDuyuruSayfasi::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    // Spontaneous shows come from the window system, such as restoring the window; only a show
    // made by the program, such as switching to the tab, reloads.
    if (!e->spontaneous())
        sTabSheetduyuruShow();
}

void TDuyuruSayfasi::sTabSheetduyuruShow()
{
    // Shared by both lambdas: the fetch fills it, and the finish step copies it into resimler_
    // only on success.
    auto gelen = std::make_shared<QVector<QImage>>();
    kt::VeriSeti *veri = veri_;
    yukleyici_->Yukle(
        [veri, gelen](TBaglanti &bag) {
            // DuyuruAl
            TServerMethods1Client p(&bag);
            const TAcilisEkranlariki *l = p.AcilisEkranlarVer2();
            kw::Tablo t;
            t.kolonlar = {{QStringLiteral("SIRANO"), kw::KolonTipi::Int32},
                          {QStringLiteral("BASLIK"), kw::KolonTipi::String},
                          {QStringLiteral("ARAMA"), kw::KolonTipi::String}};
            if (l)
                for (const TAcilisEkran &e : l->Ekranlar()) {
                    // One image per screen, null when it has no picture or its hex text does not
                    // convert, so image k stays paired with table row k.
                    QImage r;
                    if (!e.Resim().isEmpty())
                        if (const std::optional<QByteArray> b = HexCevir(e.Resim()))
                            r.loadFromData(*b);   // format recognised from the data
                    gelen->push_back(r);
                    t.satirEkle({e.SiraNo(), e.Baslik(), e.Arama()});
                }
            veri->TabloKopyala(t);
            return false;
        },
        [this, gelen](bool hata) {
            // Rows only after a successful fetch.
            if (!hata)
                resimler_ = *gelen;
            // Repaints the grid so the owner-drawn column reads the new images.
            izgara_->Tablo()->viewport()->update();
            emit yuklendi(hata);
        });
}

void TDuyuruSayfasi::cxGridduyuruBandedDuyuruDblClick()
{
    const int satir = izgara_->OdakSatiri();
    const int alan = veri_->alanNo(QStringLiteral("ARAMA"));
    // No focused row, or no ARAMA field in the dataset, gives a negative value; nothing happens
    // then.
    if (satir < 0 || alan < 0)
        return;
    const QString arama = veri_->deger(satir, alan).toString();
    if (arama.trimmed().isEmpty())
        return;
    // Blank links and an empty baglanti_ are ignored.
    if (baglanti_)
        baglanti_(arama);
}

}  // namespace bildirim
