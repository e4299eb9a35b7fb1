// The open balances form; see bakiyesiparisleru.h.
#include "bakiyesiparisleru.h"

#include "bakiyedegistiru.h"
#include "baglanti.h"
#include "fiyatdegistiru.h"
#include "izgara.h"
#include "mesajgoster.h"
#include "paraedit.h"
#include "proxim.h"
#include "sayiedit.h"
#include "simgeler.h"
#include "siparisaltpaneli.h"
#include "siparissatirlari.h"
#include "sunucucagrisi.h"
#include "tanitimlistesi.h"
#include "utils.h"
#include "veriseti.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace hesap {

namespace {

// A number as the quantity dialog shows it: the shortest text, no fixed decimals.
QString genelSayi(double v) { return QLocale().toString(v, 'g', QLocale::FloatingPointShortest); }

// The legend under the grid: the balance states' icons with their texts.
QWidget *durumAciklamasi(QWidget *ust)
{
    auto *serit = new QWidget(ust);
    serit->setObjectName(QStringLiteral("durumAciklamasi"));
    auto *yatay = new QHBoxLayout(serit);
    yatay->setContentsMargins(6, 2, 6, 2);
    yatay->setSpacing(3);
    yatay->addWidget(new QLabel(QStringLiteral("Durum Açıklaması:  "), serit));
    // Maps a state code to an icon index; a code missing from the map gets index 0 from value().
    const QHash<int, int> simge = kt::durumSimgeHaritasi();
    // The list order is the display order, which is why 5 comes before 4.
    const QList<QPair<int, QString>> kalemler{{1, QStringLiteral(" Stok mevcut  ")},
                                              {2, QStringLiteral(" Telefon Açınız  ")},
                                              {3, QStringLiteral(" Yolda  ")},
                                              {5, QStringLiteral(" Tedarik Sürecinde  ")},
                                              {4, QStringLiteral(" Özel Sipariş  ")},
                                              {0, QStringLiteral(" Yok  ")}};
    for (const auto &[kod, metin] : kalemler) {
        auto *resim = new QLabel(serit);
        QPixmap pm = kt::durumSimgesi(simge.value(kod), 36);
        // A 36-pixel pixmap with a device ratio of 2 is shown at 18 logical pixels.
        pm.setDevicePixelRatio(2.0);
        resim->setPixmap(pm);
        yatay->addWidget(resim);
        yatay->addWidget(new QLabel(metin, serit));
    }
    yatay->addStretch(1);
    return serit;
}

}  // namespace

// Example: customer type 2 on the tab turns on ilkFiyat, fiyatDegistir, eldeki and
// siparisKolonlari. Type 3 turns on only durumGizli, except when opened as Temsilci, where eldeki
// and siparisKolonlari are always on.
BakiyeKolonlari bakiyeKolonlari(int musteriTipi, BakiyeAcilisi acilis)
{
    BakiyeKolonlari k;
    const bool temsilci = musteriTipi == 1 || musteriTipi == 2;
    k.ilkFiyat = k.fiyatDegistir = musteriTipi == 2;
    switch (acilis) {
    case BakiyeAcilisi::Sekme:
        k.eldeki = k.siparisKolonlari = temsilci;
        break;
    case BakiyeAcilisi::AnaPencere:
        k.eldeki = temsilci;
        break;
    case BakiyeAcilisi::Temsilci:
        // Only representatives reach the customer selection.
        k.eldeki = k.siparisKolonlari = true;
        break;
    }
    k.durumGizli = musteriTipi == 3;
    return k;
}

Tbakiyesiparisler::Tbakiyesiparisler(QWidget *AOwner, TBaglanti &bagim, const TSonucBilgisi &bilgi,
                                     BakiyeAcilisi acilis)
    : QDialog(AOwner), bagim_(bagim), bilgi_(bilgi)
{
    setObjectName(QStringLiteral("bakiyesiparisler"));
    setWindowTitle(QStringLiteral("Bakiye Siparişler"));
    setSizeGripEnabled(true);

    bakiyesepet = new kt::VeriSeti(this);
    bakiyesepet->setObjectName(QStringLiteral("bakiyesepet"));
    cxGrid2 = new kt::Izgara(this);
    cxGrid2->setObjectName(QStringLiteral("cxGrid2"));
    cxGrid2->StilAyarla(siparisSatirStili());
    QVector<kt::IzgaraKolonu> kolonlar = siparisSatirKolonlari(SatirListesi::Bakiyeler);
    const BakiyeKolonlari g = bakiyeKolonlari(bilgi_.MusteriTipi(), acilis);
    // Columns are only switched on or off here; the rest keep the visibility that
    // siparisSatirKolonlari gave them.
    for (kt::IzgaraKolonu &k : kolonlar) {
        const bool goster = (k.alan == QLatin1String("ILKFIYAT") && g.ilkFiyat) ||
                            (k.alan == QLatin1String("ELDEKI") && g.eldeki) ||
                            ((k.alan == QLatin1String("ALINANSIPARIS") || k.alan == QLatin1String("VERILENSIPARIS")) &&
                             g.siparisKolonlari);
        if (goster)
            k.gorunur = k.secicide = true;
        // Checked after the show rule, so a hidden DURUM column is hidden whatever came before.
        if (k.alan == QLatin1String("DURUM") && g.durumGizli)
            k.gorunur = k.secicide = false;
    }
    cxGrid2->KolonlariKur(kolonlar);
    cxGrid2->Bagla(bakiyesepet);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    B1 = PopupMenu1->addAction(QStringLiteral("Bakiyeyi Sil"));
    PopupMenu1->addSeparator();
    B2 = PopupMenu1->addAction(QStringLiteral("Bakiye Değiştir"));
    // The separator is kept so it can be hidden together with "Fiyat Değiştir".
    QAction *ayrac = PopupMenu1->addSeparator();
    F1 = PopupMenu1->addAction(QStringLiteral("Fiyat Değiştir"));
    B1->setObjectName(QStringLiteral("B1"));
    B2->setObjectName(QStringLiteral("B2"));
    F1->setObjectName(QStringLiteral("F1"));
    F1->setVisible(g.fiyatDegistir);
    ayrac->setVisible(g.fiyatDegistir);
    connect(B1, &QAction::triggered, this, &Tbakiyesiparisler::B1Click);
    connect(B2, &QAction::triggered, this, &Tbakiyesiparisler::B2Click);
    connect(F1, &QAction::triggered, this, &Tbakiyesiparisler::F1Click);
    cxGrid2->MenuBagla(PopupMenu1);
    // A change of the focused row fetches that line's footer.
    connect(cxGrid2, &kt::Izgara::odakSatiriDegisti, this, &Tbakiyesiparisler::odakDegisti);
    connect(cxGrid2, &kt::Izgara::boyutDegisti, this, &Tbakiyesiparisler::KolonAyarla);

    alt = new TSiparisAltPaneli(this);
    alt->setFixedHeight(165);
    // Button1 is "close" here as a reject, unlike the order detail, where it accepts.
    connect(alt->Button1, &QPushButton::clicked, this, &QDialog::reject);
    connect(alt->Button2, &QPushButton::clicked, this, &Tbakiyesiparisler::Button2Click);

    auto *dikey = new QVBoxLayout(this);
    dikey->setContentsMargins(0, 0, 0, 0);
    dikey->setSpacing(0);
    dikey->addWidget(cxGrid2, 1);
    dikey->addWidget(durumAciklamasi(this));
    dikey->addWidget(alt);
}

Tbakiyesiparisler::~Tbakiyesiparisler() = default;

int Tbakiyesiparisler::BakiyeleriAc(QWidget *AOwner, TBaglanti &bagim, const TSonucBilgisi &bilgi,
                                    BakiyeAcilisi acilis)
{
    // The form lives on the stack and is loaded before it is shown; the caller gets exec's result.
    Tbakiyesiparisler f(AOwner, bagim, bilgi, acilis);
    f.BakiyeAlalim();
    f.Goster();
    if (acilis == BakiyeAcilisi::Temsilci)
        f.setWindowState(f.windowState() | Qt::WindowMaximized);
    return f.exec();
}

void Tbakiyesiparisler::Goster() { katalog::pencereyiYerlestir(this, 50); }

void Tbakiyesiparisler::Gom(QWidget *sayfa)
{
    // Becomes a plain child widget of the page; Button1 is hidden because an embedded form has no
    // window to close.
    setWindowFlags(Qt::Widget);
    alt->Button1->hide();
    setParent(sayfa);
    katalog::sayfayiYerlestir(sayfa, this);
    setGeometry(0, 0, sayfa->width(), sayfa->height());
}

bool Tbakiyesiparisler::cagir(const std::function<void(TServerMethods1Client &)> &is)
{
    // The connection is opened, the task runs through a fresh proxy, and the connection is closed
    // on both paths. Only EUzakHata is caught; on it the error is shown and false is returned.
    try {
        bagim_.Open();
        TServerMethods1Client proxy(&bagim_);
        is(proxy);
    } catch (const EUzakHata &e) {
        bagim_.Close();
        CagriHatasiGoster(e);
        return false;
    }
    bagim_.Close();
    return true;
}

bool Tbakiyesiparisler::BakiyeAlalim()
{
    // yukleniyor_ keeps odakDegisti from fetching footers while the rows are being replaced.
    yukleniyor_ = true;
    const int carino = bilgi_.CARINO();
    bakiyesepet->DisableControls();
    const bool tamam = cagir([&](TServerMethods1Client &p) {
        const kw::Tablo *t = p.BakiyelerVer2(carino);
        // A null table leaves the earlier rows in place; formats are applied either way.
        if (t)
            bakiyesepet->TabloKopyala(*t);
        FormatAyarla(*bakiyesepet);
    });
    bakiyesepet->EnableControls();
    yukleniyor_ = false;
    // Totals are written even after a failed call, from whatever rows the set holds.
    alt->ToplamYaz(SiparisToplamHesapla(*bakiyesepet));
    // The footer of the focused row is fetched only after a successful load.
    if (tamam)
        odakDegisti();
    DipYaz();
    KolonAyarla();
    emit yuklendi(tamam);
    return tamam;
}

void Tbakiyesiparisler::KolonAyarla()
{
    // Hidden grids are skipped.
    if (cxGrid2->isVisible())
        katalog::ekranaGoreSigdir(cxGrid2);
}

void Tbakiyesiparisler::odakDegisti()
{
    // Does nothing during a load or when no row has focus.
    if (yukleniyor_ || !cxGrid2->OdakVar())
        return;
    // The footer is redrawn only when the fetch succeeded; on failure the previous footer stays.
    if (DipAl(cxGrid2->OdakDegeri(QStringLiteral("IDNO")).toInt()))
        DipYaz();
}

bool Tbakiyesiparisler::DipAl(int idno)
{
    return cagir([&](TServerMethods1Client &p) {
        // A null answer resets the footer to empty instead of leaving the previous row's data.
        if (TSiparisDipAyrinti *d = p.SiparisAytintisiDip(0, idno))
            asagi_.Kopyala(*d);
        else
            asagi_ = TSiparisDipAyrinti();
    });
}

void Tbakiyesiparisler::DipYaz() { alt->DipYaz(asagi_, false); }

void Tbakiyesiparisler::B1Click()
{
    // islem_ blocks a second action while one call and its reload are still running.
    if (islem_ || !cxGrid2->OdakVar())
        return;
    const auto d = [this](const char *alan) { return cxGrid2->OdakDegeri(QLatin1String(alan)); };
    // The row's values are read before the question, so the call uses the row that was focused
    // when the action started.
    const int stokno = d("STOK_STOKNO").toInt(), sirano = d("SIRANO").toInt(), satir = d("STOKHAR_NO").toInt();
    const double miktar = d("MIKTAR").toDouble(), kalan = d("KALAN").toDouble();
    const QString barkod = d("BARKOD").toString();
    if (kt::MesajGoster(QStringLiteral("Sipariş Bakiyesini Silmek İstiyor musunuz ?"), kt::MesajTipi::Soru,
                        {kt::Dugme::Evet, kt::Dugme::Hayir}, kt::Dugme::Hayir) != kt::mrYes)
        return;
    islem_ = true;
    const bool tamam = cagir([&](TServerMethods1Client &p) {
        p.BakiyeDuzenle(bilgi_.Kopya(), stokno, sirano, satir, miktar, kalan, barkod);
    });
    // After a change the list is loaded again so the grid and totals show the server's new state.
    if (tamam)
        BakiyeAlalim();
    islem_ = false;
}

void Tbakiyesiparisler::B2Click()
{
    if (islem_ || !cxGrid2->OdakVar())
        return;
    const auto d = [this](const char *alan) { return cxGrid2->OdakDegeri(QLatin1String(alan)); };
    const int stokno = d("STOK_STOKNO").toInt(), sirano = d("SIRANO").toInt(), satir = d("STOKHAR_NO").toInt();
    const QString barkod = d("BARKOD").toString();
    if (kt::MesajGoster(QStringLiteral("Sipariş Bakiyesini Değiştirmek İstiyor musunuz ?"), kt::MesajTipi::Soru,
                        {kt::Dugme::Evet, kt::Dugme::Hayir}, kt::Dugme::Evet) != kt::mrYes)
        return;
    Tbakiyedegistir dlg(this);
    dlg.barkod->setText(barkod);
    dlg.adi->setText(d("ACIKLAMA").toString());
    dlg.finishkod->setText(d("FINISHKOD").toString());
    dlg.marka->setText(d("MARKA").toString());
    dlg.model->setText(d("MODEL").toString());
    dlg.alinansiparis->setText(genelSayi(d("MIKTAR").toDouble()));
    dlg.teslimedilen->setText(genelSayi(d("TESLIMEDILEN").toDouble()));
    dlg.eskibakiye->setText(genelSayi(d("KALAN").toDouble()));
    dlg.elimizde->setText(d("ELDEKI").toString());
    // "Elimizde:" is hidden for customer type 0.
    dlg.ElimizdeGoster(bilgi_.MusteriTipi() != 0);
    if (dlg.exec() != QDialog::Accepted)
        return;
    const double n = dlg.adet->value();
    islem_ = true;
    const bool tamam = cagir([&](TServerMethods1Client &p) {
        // The new quantity is passed for both quantity arguments.
        p.BakiyeDegistir(bilgi_.Kopya(), stokno, sirano, satir, n, n, barkod);
    });
    if (tamam) {
        BakiyeAlalim();
        kt::MesajGoster(QStringLiteral("Bakiye Değiştirildi !"), kt::MesajTipi::Bilgi, {kt::Dugme::Tamam},
                        kt::Dugme::Tamam);
    }
    islem_ = false;
}

void Tbakiyesiparisler::F1Click()
{
    // The visibility check repeats the menu rule, so the price change is refused even if the
    // hidden action is triggered.
    if (islem_ || !F1->isVisible() || !cxGrid2->OdakVar())
        return;
    const auto d = [this](const char *alan) { return cxGrid2->OdakDegeri(QLatin1String(alan)); };
    const double miktar = d("MIKTAR").toDouble();
    const int sirano = d("SIRANO").toInt(), satir = d("STOKHAR_NO").toInt();
    const QString barkod = d("BARKOD").toString();
    // The line's KDV rate is handed to the price dialog along with the current price and discount.
    Tfiyatdegistir dlg(this, d("KDV").toDouble());
    dlg._fiyat->SetValue(d("BIRIMFIYAT").toDouble());
    dlg._iskonto->SetValue(d("INDIRIMORANI1").toDouble());
    if (dlg.exec() != QDialog::Accepted)
        return;
    const double fiyat = dlg._fiyat->Value(), oran = dlg._iskonto->Value();
    islem_ = true;
    const bool tamam = cagir([&](TServerMethods1Client &p) {
        // 0 is passed where the other balance calls send the stock number, and the ordered
        // quantity fills both quantity arguments.
        p.BakiyeFiyatDegistir(bilgi_.Kopya(), 0, sirano, satir, miktar, miktar, barkod, fiyat, oran);
    });
    if (tamam) {
        BakiyeAlalim();
        kt::MesajGoster(QStringLiteral("Fiyat Değiştirildi !"), kt::MesajTipi::Bilgi, {kt::Dugme::Tamam},
                        kt::Dugme::Tamam);
    }
    islem_ = false;
}

void Tbakiyesiparisler::Button2Click() { cxGrid2->ExcelKaydet(); }

}  // namespace hesap
