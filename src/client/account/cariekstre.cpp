// The account statement; see cariekstre.h.
#include "cariekstre.h"

#include "anapencere.h"
#include "ayrinti_faturau.h"
#include "ayrinti_tahsilatu.h"
#include "baglanti.h"
#include "baglantiu.h"
#include "izgara.h"
#include "mesajgoster.h"
#include "proxim.h"
#include "sekmeyukleyici.h"
#include "sunucucagrisi.h"
#include "tanitimlistesi.h"
#include "utils.h"
#include "veriseti.h"

#include <QMenu>
#include <QShowEvent>
#include <QTableView>
#include <QVBoxLayout>

namespace hesap {

int HareketTuru(const QString &turadi)
{
    // Only exact matches count as a collection or payment, so a text such as "Tahsilat Makbuzu" is
    // not one, and since it has no "Fatura" in it the result is 0.
    if (turadi == QLatin1String("Tediye") || turadi == QLatin1String("Tahsilat"))
        return 1;
    if (turadi.contains(QLatin1String("Fatura")))
        return 2;
    return 0;
}

void EkstreBakiyeHesapla(kt::VeriSeti &ds)
{
    kt::Alan &borc = ds.FieldByName(QStringLiteral("BORC"));
    kt::Alan &alacak = ds.FieldByName(QStringLiteral("ALACAK"));
    kt::Alan &bakiye = ds.FieldByName(QStringLiteral("BAKIYE"));
    kt::Alan &d = ds.FieldByName(QStringLiteral("D"));
    const QString borclu = QStringLiteral("B"), alacakli = QStringLiteral("A"), sifir = QStringLiteral(" ");
    // This pairs with EnableControls at the end, so the bound grid does not redraw for every row
    // as it is edited.
    ds.DisableControls();
    double yuruyen = 0;
    for (ds.First(); !ds.Eof(); ds.Next()) {
        ds.Edit();
        // Amounts are in cents; summing binary fractions would leave a
        // balance that has come back to zero at 1e-14 and mark it "B".
        yuruyen = Yuvarla(yuruyen + (borc.AsFloat() - alacak.AsFloat()));
        // Example: rows with BORC 250 then ALACAK 300 give BAKIYE 250 with D "B", then -50 with D
        // "A".
        bakiye.SetAsFloat(yuruyen);
        d.SetAsString(yuruyen > 0 ? borclu : yuruyen < 0 ? alacakli : sifir);
        ds.Post();
    }
    // The cursor goes back to the top so the grid opens on the first movement.
    ds.First();
    ds.EnableControls();
}

QVector<kt::IzgaraKolonu> ekstreKolonlari()
{
    using K = kt::IzgaraKolonu;
    // CARINO and IDNO are hidden and kept out of the chooser, but H1Click still reads IDNO through
    // OdakDegeri. BORC and ALACAK carry sum footers, while BAKIYE has no footer because it is
    // already cumulative.
    return {K("CARINO").Gizli().SecicideYok(),
            K("TARIH", "Tarih"),
            K("TURADI", "Tür Adı"),
            K("EVRAK", "Evrak No"),
            K("BORC", "Borç").Saga().Ozet(kt::OzetTuru::Toplam),
            K("ALACAK", "Alacak").Saga().Ozet(kt::OzetTuru::Toplam),
            K("KUR", "Kur"),
            K("BAKIYE", "Bakiye").Saga(),
            K("D").Ortala(),
            K("IDNO").Gizli().SecicideYok(),
            K("ACIKLAMA", "Açıklama")};
}

TCariEkstre::TCariEkstre(IAnaPencere &ana, QWidget *sekme)
    : QWidget(sekme), EKSTRE(new kt::VeriSeti(this)), cxGrid5(new kt::Izgara(this)), ana_(ana)
{
    katalog::sayfayiYerlestir(sekme, this);
    EKSTRE->setObjectName(QStringLiteral("EKSTRE"));
    cxGrid5->setObjectName(QStringLiteral("cxGrid5"));
    kt::IzgaraStili s;
    s.baslikYuksekligi = 40;
    s.satirYuksekligi = 40;
    // The running balance reads top to bottom in the server's order.
    s.siralama = false;
    s.grupAltlari = false;
    cxGrid5->StilAyarla(s);
    cxGrid5->KolonlariKur(ekstreKolonlari());
    cxGrid5->Bagla(EKSTRE);
    auto *duzen = new QVBoxLayout(this);
    duzen->setContentsMargins(0, 0, 0, 0);
    duzen->addWidget(cxGrid5);

    popekstre = new QMenu(this);
    popekstre->setObjectName(QStringLiteral("popekstre"));
    H1 = popekstre->addAction(QStringLiteral("Hareket İncele"));
    H1->setObjectName(QStringLiteral("H1"));
    connect(H1, &QAction::triggered, this, &TCariEkstre::H1Click);
    // The predicate makes the menu wait while a load runs, the same guard H1Click applies.
    cxGrid5->MenuBagla(popekstre, [this] { return Yukleniyor(); });
    connect(cxGrid5, &kt::Izgara::satirCiftTiklandi, this, [this] { H1Click(); });

    yukleyici_ = new TSekmeYukleyici(&ana_, {"gifekstre", cxGrid5, EKSTRE, true}, this);
    connect(yukleyici_, &TSekmeYukleyici::yuklendi, this, &TCariEkstre::yuklendi);
}

// This runs before the child dataset is destroyed, since a running load's lambda holds the raw
// EKSTRE pointer.
TCariEkstre::~TCariEkstre() { yukleyici_->Bekle(); }

bool TCariEkstre::Yukleniyor() const { return yukleyici_->Yukleniyor(); }

void TCariEkstre::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    // A spontaneous show, such as a window restored from the taskbar, does not reload; only shows
    // the program causes (a tab switch) do.
    if (!e->spontaneous())
        sccariekstreShow();
}

void TCariEkstre::sccariekstreShow()
{
    kt::VeriSeti *ekstre = EKSTRE;
    // The account number is taken once, when the load starts, and the worker only sees that value.
    const int carino = ana_.sbilgi().CARINO();
    // EkstreGetir: the copy and the balance walk run on the worker, while
    // the grid is detached from the dataset.
    yukleyici_->Yukle([ekstre, carino](TBaglanti &bag) {
        {
            TServerMethods1Client proxy(&bag);
            const kw::Tablo *t = proxy.CariEkstreVer(carino);
            // With no table the dataset keeps its previous rows.
            if (t)
                ekstre->TabloKopyala(*t);
        }
        // The balance walk needs the fields, so it is skipped while the dataset has never been
        // filled.
        if (ekstre->Active())
            EkstreBakiyeHesapla(*ekstre);
        return false;
    });
}

void TCariEkstre::H1Click()
{
    if (Yukleniyor() || !cxGrid5->OdakVar())
        return;
    const QString tur = cxGrid5->OdakDegeri(QStringLiteral("TURADI")).toString();
    const int idno = cxGrid5->OdakDegeri(QStringLiteral("IDNO")).toInt();
    switch (HareketTuru(tur)) {
    case 2:
        // Invoices are read by account number and IDNO, while collections are read by IDNO alone.
        FaturaGoster(idno);
        break;
    case 1:
        TahsilatGoster(idno);
        break;
    default:
        break;
    }
}


void TCariEkstre::FaturaGoster(int idno)
{
    // The form is a stack object with the main window as its parent, so it lives only for the
    // modal exec below.
    Tayrinti_fatura f(ana_.pencere());
    const int carino = ana_.sbilgi().CARINO();
    // FaturaSatirAl and FaturaAltAl; an invoice that could not be read is
    // not shown empty.
    const bool tamam = DetayYukle(ana_.bagc(), [&](TServerMethods1Client &p) {
        f.fatura->DisableControls();
        if (const kw::Tablo *t = p.FaturaGetir(carino, idno))
            f.fatura->TabloKopyala(*t);
        f.fatura->EnableControls();
    }) && DetayYukle(ana_.bagc(), [&](TServerMethods1Client &p) {
        if (const kw::Tablo *t = p.FaturaAltGetir(idno))
            f.alt->TabloKopyala(*t);
    });
    if (!tamam)
        return;
    f.EnIyile();
    f.exec();
}

void TCariEkstre::TahsilatGoster(int idno)
{
    Tayrinti_tahsilat f(ana_.pencere());
    // Set before the server call so that the receipt number is 0 when the server is not reached.
    f.sirano = 0;
    // TahsilatAl: the lines and the receipt number; the form opens empty
    // when the server cannot be reached.
    DetayYukle(ana_.bagc(), [&](TServerMethods1Client &p) {
        const kw::Tablo *t = p.Tahsilat(idno);
        // A null table becomes an empty one, so the form shows no lines rather than stale ones.
        kw::Tablo satirlar = t ? *t : kw::Tablo();
        f.sirano = p.SanalposSiranoVer(idno);
        f.TAH->DisableControls();
        f.TAH->TabloKopyala(satirlar);
        f.TAH->EnableControls();
    });
    f.EnIyile();
    // The form gets the shared connection only after the load, for its own later calls.
    f.con = &ana_.bagc();
    f.exec();
}

}  // namespace hesap
