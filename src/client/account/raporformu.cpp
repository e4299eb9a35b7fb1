// Reports; see raporformu.h.
#include "raporformu.h"

#include "baglanti.h"
#include "baglantiu.h"
#include "izgara.h"
#include "mesajgoster.h"
#include "proxim.h"
#include "tarih.h"
#include "tarihsecici.h"
#include "utils.h"
#include "veriseti.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace hesap {

namespace {

using T = kw::KolonTipi;
using K = kt::IzgaraKolonu;

// The fields each report's dataset declares; the server's table must carry
// all of them.
const QVector<kw::Kolon> &siparisAlanlari()
{
    // Built once on first use and shared by every form, since it is a function-local static.
    static const QVector<kw::Kolon> a = {
        {"SATICIADI", T::String}, {"IDNO", T::Double},     {"CARINO", T::Int32},   {"TARIH", T::Date},
        {"KUR", T::String},       {"KURTL", T::Double},    {"VERENIDNO", T::Int32}, {"KARGO", T::String},
        {"TESLIM", T::String},    {"VEREN", T::String},    {"CARIKOD", T::String}, {"CARIADI", T::String},
        {"DURUM", T::String},     {"KARGOADI", T::String}, {"VERGI", T::Double},   {"NETTUTAR", T::Double},
        {"TUTAR", T::Double}};
    return a;
}

const QVector<kw::Kolon> &stokAlanlari()
{
    static const QVector<kw::Kolon> a = {{"BARKOD", T::String}, {"KOD", T::String},      {"ADI", T::String},
                                         {"DEPARTMAN", T::String}, {"MIKTAR", T::Double}, {"NETTUTAR", T::Double},
                                         {"TLVERGI", T::Double}, {"TUTAR", T::Double}};
    return a;
}

void alanlariKur(kt::VeriSeti &ds, const QVector<kw::Kolon> &alanlar)
{
    // Fields are declared before any load, so both grids have their columns from the start.
    for (const kw::Kolon &k : alanlar)
        ds.AlanEkle(k.ad, k.tip);
}

kt::IzgaraStili raporStili()
{
    kt::IzgaraStili s;
    s.grupAltlari = true;
    return s;
}

}  // namespace

QVector<kt::IzgaraKolonu> alinanSiparisKolonlari()
{
    // Headers show the field names; the grid groups by SATICIADI.
    QVector<K> k;
    // This order is the column order, which differs from the dataset's field order.
    for (const char *alan : {"SATICIADI", "TARIH", "IDNO", "VERGI", "NETTUTAR", "TUTAR", "CARINO", "KUR", "KURTL",
                             "VERENIDNO", "KARGO", "TESLIM", "VEREN", "CARIKOD", "CARIADI", "DURUM", "KARGOADI"})
        k << K(QLatin1String(alan));
    // A name that is not in the list falls back to the first column.
    const auto bul = [&k](const char *alan) -> K & {
        for (K &x : k)
            if (x.alan == QLatin1String(alan))
                return x;
        return k.first();
    };
    // SATICIADI is hidden because it is the grouping field, and its value shows in the group rows.
    for (const char *gizli : {"SATICIADI", "IDNO", "CARINO", "KUR", "KURTL", "VERENIDNO"})
        bul(gizli).Gizli();
    // The group and total footers count the orders by TARIH and sum TUTAR.
    bul("TARIH").Ozet(kt::OzetTuru::Sayi);
    bul("TUTAR").Ozet(kt::OzetTuru::Toplam);
    return k;
}

QVector<kt::IzgaraKolonu> satilanStokKolonlari()
{
    QVector<K> k;
    // The columns follow stokAlanlari, so a field added there also gets a column.
    for (const kw::Kolon &a : stokAlanlari())
        k << K(a.ad);
    for (K &x : k)
        if (x.alan == QLatin1String("MIKTAR") || x.alan == QLatin1String("NETTUTAR") ||
            x.alan == QLatin1String("TLVERGI") || x.alan == QLatin1String("TUTAR"))
            x.Ozet(kt::OzetTuru::Toplam);
    return k;
}

// The form owns its connection, so closing and reopening it per report leaves the caller's
// connection alone.
Traporform::Traporform(QWidget *AOwner, std::unique_ptr<TBaglanti> bag, const TSonucBilgisi &bilgi)
    : QDialog(AOwner), sbilgi(bilgi), bag_(std::move(bag))
{
    setObjectName(QStringLiteral("raporform"));
    setWindowTitle(QStringLiteral("Raporlar"));
    setSizeGripEnabled(true);

    auto *ust = new QHBoxLayout;
    ust->addWidget(new QLabel(QStringLiteral("Tarihler"), this));
    tarih1 = new kt::TarihSecici(this);
    tarih2 = new kt::TarihSecici(this);
    tarih1->setObjectName(QStringLiteral("tarih1"));
    tarih2->setObjectName(QStringLiteral("tarih2"));
    // Both dates start today, which gives a one-day range.
    tarih1->SetDate(QDate::currentDate());
    tarih2->SetDate(QDate::currentDate());
    Button1 = new QPushButton(QStringLiteral("Göster"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setMinimumSize(110, 32);
    ust->addWidget(tarih1);
    ust->addWidget(tarih2);
    ust->addWidget(Button1);
    ust->addStretch(1);
    connect(Button1, &QPushButton::clicked, this, &Traporform::Button1Click);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    tabsiparis = new QWidget;
    tabstok = new QWidget;
    PageControl1->addTab(tabsiparis, QStringLiteral("Alınan Siparişler"));
    PageControl1->addTab(tabstok, QStringLiteral("Satılan Stoklar"));

    siparis = new kt::VeriSeti(this);
    stok = new kt::VeriSeti(this);
    siparis->setObjectName(QStringLiteral("siparis"));
    stok->setObjectName(QStringLiteral("stok"));
    alanlariKur(*siparis, siparisAlanlari());
    alanlariKur(*stok, stokAlanlari());
    cxGrid1 = new kt::Izgara(tabsiparis);
    cxGrid2 = new kt::Izgara(tabstok);
    cxGrid1->setObjectName(QStringLiteral("cxGrid1"));
    cxGrid2->setObjectName(QStringLiteral("cxGrid2"));
    cxGrid1->StilAyarla(raporStili());
    cxGrid2->StilAyarla(raporStili());
    cxGrid1->KolonlariKur(alinanSiparisKolonlari());
    cxGrid2->KolonlariKur(satilanStokKolonlari());
    cxGrid1->Bagla(siparis);
    cxGrid2->Bagla(stok);
    // Orders are grouped by seller. The group footers come from raporStili's grupAltlari.
    cxGrid1->Grupla(QStringLiteral("SATICIADI"));
    // Each tab page gets a margin-free layout so its grid fills the page.
    for (auto [sayfa, izgara] : {std::pair{tabsiparis, cxGrid1}, std::pair{tabstok, cxGrid2}}) {
        auto *d = new QVBoxLayout(sayfa);
        d->setContentsMargins(0, 0, 0, 0);
        d->addWidget(izgara);
    }
    PageControl1->setCurrentIndex(0);

    auto *dikey = new QVBoxLayout(this);
    dikey->addLayout(ust);
    dikey->addWidget(PageControl1, 1);
}

Traporform::~Traporform() = default;

void Traporform::Button1Click()
{
    // Closed first so that each click runs on a freshly opened connection; if opening fails,
    // nothing is loaded.
    bag_->Close();
    if (!BaglantiAc(*bag_, 0))
        return;
    // Only the visible tab's report is loaded; the other tab keeps its rows.
    const bool siparisler = PageControl1->currentWidget() == tabsiparis;
    kt::VeriSeti &ds = siparisler ? *siparis : *stok;
    kt::Izgara *izgara = siparisler ? cxGrid1 : cxGrid2;
    const double t1 = kw::oleTarih(tarih1->Date()), t2 = kw::oleTarih(tarih2->Date());
    try {
        TServerMethods1Client proxy(bag_.get());
        // Each call passes a fresh sbilgi.Kopya() along with the two dates.
        const kw::Tablo *t = siparisler ? proxy.RaporAlinanSiparisler(sbilgi.Kopya(), t1, t2)
                                        : proxy.RaporEnCokSatilanStoklar(sbilgi.Kopya(), t1, t2);
        ds.DisableControls();
        // With no table the dataset keeps its previous rows and formats are reapplied.
        if (t)
            ds.TabloKopyala(*t);
        FormatAyarla(ds);
        ds.First();
        ds.EnableControls();
    } catch (const EUzakHata &e) {
        bag_->Close();
        // On a remote error the groups are left as they are, and the connection is closed before
        // the message.
        CagriHatasiGoster(e);
        return;
    } catch (const kt::VeriSetiHatasi &e) {
        // The server's table lacks a field the report declares.
        ds.EnableControls();
        bag_->Close();
        kt::MesajGoster(e.mesaj(), kt::MesajTipi::Hata, {kt::Dugme::Tamam}, kt::Dugme::Tamam);
        return;
    }
    // One line per group with its footer, also after the user opened some.
    izgara->GruplariDaralt();
    // The connection is closed after each report and reopened on the next click.
    bag_->Close();
}

void RaporlariAc(QWidget *AOwner, TBaglanti &bagc, const TSonucBilgisi &sbilgi)
{
    // The report works on a clone of the caller's connection. The form is modal, maximised, and
    // destroyed when exec returns.
    Traporform f(AOwner, bagc.CloneConnection(), sbilgi);
    f.setWindowState(f.windowState() | Qt::WindowMaximized);
    f.exec();
}

}  // namespace hesap
