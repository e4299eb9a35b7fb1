// The order confirmation dialog; see ONAYSIPU.h.
#include "ONAYSIPU.h"

#include "baglanti.h"
#include "baglantiu.h"
#include "mesajgoster.h"
#include "proxim.h"
#include "radyogrubu.h"
#include "utils.h"
#include "veriseti.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace sepet {

// Checks run in a fixed order, delivery status, then cargo type, then carrier, and the first one
// missing decides the message; an empty result means all three are chosen. The carrier text counts
// as missing when it is empty or the single blank that KargolariGetir puts first in the combo.
QString onayKontrolu(bool teslimSecili, bool kargoTuruSecili, const QString &kargoMetni)
{
    if (!teslimSecili)
        return QStringLiteral("Lütfen Teslim Durumu Seçiniz !");
    if (!kargoTuruSecili)
        return QStringLiteral("Lütfen Kargo Türünü Seçiniz !");
    if (kargoMetni.isEmpty() || kargoMetni == QLatin1String(" "))
        return QStringLiteral("Lütfen Kargo  Seçiniz !");
    return {};
}

QString siparisOzeti(const QString &adi, const QString &cariAdi, const QString &toplam)
{
    return QStringLiteral("Kullanıcı: ") + adi + QStringLiteral("\r\n") + QStringLiteral("Cari     : ") + cariAdi +
           QStringLiteral("\r\n") + QStringLiteral("Tutar    : ") + toplam;
}

// Picks the delivery option to preselect from how many there are: two or more select the second (3
// options give 1), exactly one selects it (0), and none gives -1, which leaves the group without a
// selection.
int teslimOnSecimi(int adet) { return adet >= 2 ? 1 : adet == 1 ? 0 : -1; }

// Only builds the widgets; the radio groups are filled by Ac through SecenekleriGetir, and kargo_
// is created with the dialog as its parent.
TONAYSIP::TONAYSIP(QWidget *AOwner, TBaglanti &c, TSonucBilgisi &s, const QString &tutar)
    : QDialog(AOwner, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint), bagc(c), sbilgi(s), toplam(tutar),
      kargo_(new ::kt::VeriSeti(this))
{
    setWindowTitle(QStringLiteral("Sipariş Onay"));
    setModal(true);
    resize(894, 526);

    teslimbox = new ::kt::RadyoGrubu(QStringLiteral("Teslim Durumu"), this);
    teslimbox->setMinimumWidth(135);
    boxkargo = new ::kt::RadyoGrubu(QStringLiteral("Kargo Türleri"), this);
    boxkargo->setMinimumWidth(208);

    auto *kargoGrubu = new QGroupBox(QStringLiteral("Kargo"), this);
    kargoGrubu->setFixedWidth(224);
    kargocombo = new QComboBox(kargoGrubu);
    kargocombo->setEditable(false);
    uyarikargo = new QLabel(kargoGrubu);
    uyarikargo->setWordWrap(true);
    uyarikargo->setStyleSheet(QStringLiteral("color: red;"));
    auto *kl = new QVBoxLayout(kargoGrubu);
    kl->addWidget(kargocombo);
    kl->addWidget(uyarikargo, 1, Qt::AlignTop);

    auto *mesajGrubu = new QGroupBox(QStringLiteral("Mesaj"), this);
    aciklamagir = new QPlainTextEdit(mesajGrubu);
    aciklamagir->setTabChangesFocus(true);   // Tab goes on to "Evet" (keyboard-only ordering)
    (new QVBoxLayout(mesajGrubu))->addWidget(aciklamagir);

    auto *ust = new QHBoxLayout;
    ust->addWidget(teslimbox);
    ust->addWidget(boxkargo);
    ust->addWidget(kargoGrubu);
    ust->addWidget(mesajGrubu, 1);

    QFont sabit = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    sabit.setBold(true);
    sabit.setPixelSize(16);
    Label2 = new QLabel(this);
    Label2->setFont(sabit);
    Label3 = new QLabel(this);
    Label3->setFont(sabit);
    Label3->setWordWrap(true);
    Label3->setStyleSheet(QStringLiteral("color: red;"));

    Label1 = new QLabel(QStringLiteral("Yukarıda bilgileri verilen siparişi onaylıyor musunuz ?"), this);
    QFont soru = Label1->font();
    soru.setBold(true);
    soru.setPixelSize(20);
    Label1->setFont(soru);
    Label1->setAlignment(Qt::AlignCenter);

    Button1 = new QPushButton(QStringLiteral("Evet"), this);
    Button2 = new QPushButton(QStringLiteral("Hayır"), this);
    // With auto-default off, neither button becomes the default, so Enter in a field does not
    // confirm or cancel the order.
    Button1->setAutoDefault(false);
    Button2->setAutoDefault(false);
    auto *dugmeler = new QHBoxLayout;
    dugmeler->addWidget(Button1);
    dugmeler->addStretch(1);
    dugmeler->addWidget(Button2);

    auto *ana = new QVBoxLayout(this);
    ana->addLayout(ust, 1);
    ana->addWidget(Label2);
    ana->addWidget(Label3);
    ana->addWidget(Label1);
    ana->addLayout(dugmeler);

    connect(boxkargo, &::kt::RadyoGrubu::tiklandi, this, [this] { boxkargoClick(); });
    // activated fires only on a user's choice in the combo, not when the code calls
    // setCurrentIndex, which is why KargolariGetir calls kargocomboChange itself.
    connect(kargocombo, &QComboBox::activated, this, [this] { kargocomboChange(); });
    connect(Button1, &QPushButton::clicked, this, &TONAYSIP::Button1Click);
    // Only Hayır closes the dialog directly; Evet goes through Button1Click, which accepts only
    // after its checks pass.
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
}

// Sets the red message and the user, account and amount summary, then loads the delivery and
// cargo-type options from the server before returning, so the dialog comes back already filled.
TONAYSIP *TONAYSIP::Ac(QWidget *AOwner, TBaglanti &_c, const QString &mesaj, TSonucBilgisi &_sbilgi,
                       const QString &_toplam)
{
    auto *d = new TONAYSIP(AOwner, _c, _sbilgi, _toplam);
    d->Label3->setText(mesaj);
    d->Label2->setText(siparisOzeti(_sbilgi.ADI(), _sbilgi.CariAdi(), _toplam));
    d->SecenekleriGetir();
    return d;
}

// Column 0 of each row is the ID and column 1 the label. The IDs are kept index-aligned with the
// radio items, so the group's ItemIndex i always maps to kimlikler[i]; earlier IDs are cleared
// first.
void TONAYSIP::secimleriDoldur(::kt::RadyoGrubu *grup, QVector<int> &kimlikler, const kw::Tablo &tablo)
{
    QStringList adlar;
    kimlikler.clear();
    for (const auto &satir : tablo.satirlar) {
        kimlikler << satir.value(0).toInt();
        adlar << satir.value(1).toString();
    }
    grup->SetItems(adlar);
}

// Works on a cloned connection and closes it after both calls, or after the error box. If opening
// fails, both groups stay empty and Evet then asks for a delivery status. If TeslimVer throws, the
// cargo types are not loaded.
void TONAYSIP::SecenekleriGetir()
{
    std::unique_ptr<TBaglanti> kopya = bagc.CloneConnection();
    if (!BaglantiAc(*kopya, 1))
        return;
    try {
        {
            TServerMethods1Client proxy(kopya.get());
            secimleriDoldur(teslimbox, teslimKimlik_, *proxy.TeslimVer());
            // Preselection follows filling, because SetItems replaces the group's items.
            teslimbox->SetItemIndex(teslimOnSecimi(int(teslimKimlik_.size())));
        }
        {
            TServerMethods1Client proxy(kopya.get());
            secimleriDoldur(boxkargo, kargoKimlik_, *proxy.KargoVer());
        }
    } catch (const EUzakHata &e) {
        kt::MesajGoster(e.mesaj(), kt::MesajTipi::Hata, {kt::Dugme::Tamam}, kt::Dugme::Tamam);
    }
    kopya->Close();
}

// The old carrier warning is cleared first. The index is range-checked because the group may
// report -1 or an index with no matching ID.
void TONAYSIP::boxkargoClick()
{
    uyarikargo->clear();
    const int i = boxkargo->ItemIndex();
    if (i >= 0 && i < kargoKimlik_.size())
        KargolariGetir(kargoKimlik_[i]);
}

// Loads the carriers of cargo type gn into kargo_ over bagc itself and closes it on both paths. On
// an error it returns before the combo is rebuilt, so the combo keeps its earlier entries.
void TONAYSIP::KargolariGetir(int gn)
{
    if (!BaglantiAc(bagc, 1))
        return;
    try {
        TServerMethods1Client proxy(&bagc);
        const kw::Tablo *t = proxy.KargolarVer(gn);
        kargo_->Close();
        kargo_->AlanlariTemizle();
        kargo_->TabloKopyala(*t);
    } catch (const std::exception &e) {
        bagc.Close();
        kt::MesajGoster(QString::fromStdString(e.what()), kt::MesajTipi::Hata, {kt::Dugme::Tamam}, kt::Dugme::Tamam);
        return;
    }
    bagc.Close();

    // The combo always starts with a single blank entry that stands for no choice, followed by the
    // carriers' ADI values in table order. Without an ADI column, only the blank is added.
    kargocombo->clear();
    kargocombo->addItem(QStringLiteral(" "));
    const int adi = kargo_->alanNo(QStringLiteral("ADI"));
    for (int r = 0; adi >= 0 && r < kargo_->satirSayisi(); ++r)
        kargocombo->addItem(kargo_->deger(r, adi).toString());
    // A count of 2 means exactly one carrier, so it is chosen for the user and its warning is
    // shown.
    if (kargocombo->count() == 2) {
        kargocombo->setCurrentIndex(1);
        kargocomboChange();
    }
}

// Shows the UYARI text of the first kargo_ row whose ADI equals the combo's text. The blank entry
// matches no carrier, so the label stays empty; without either column, nothing is shown.
void TONAYSIP::kargocomboChange()
{
    uyarikargo->clear();
    const int adi = kargo_->alanNo(QStringLiteral("ADI"));
    const int uyari = kargo_->alanNo(QStringLiteral("UYARI"));
    if (adi < 0 || uyari < 0)
        return;
    const QString secilen = kargocombo->currentText();
    for (int r = 0; r < kargo_->satirSayisi(); ++r)
        if (kargo_->deger(r, adi).toString() == secilen) {
            uyarikargo->setText(kargo_->deger(r, uyari).toString());
            return;
        }
}

// On a failed check it warns and, when both radio groups are valid, moves focus to the combo,
// since only the carrier can be missing then. On success it stores the SIRANO of the first carrier
// row whose ADI matches, plus the delivery and type IDs at the chosen indexes, then accepts.
void TONAYSIP::Button1Click()
{
    const int teslim = teslimbox->ItemIndex();
    const int tur = boxkargo->ItemIndex();
    const bool teslimVar = teslim >= 0 && teslim < teslimKimlik_.size();
    const bool turVar = tur >= 0 && tur < kargoKimlik_.size();
    const QString mesaj =
        onayKontrolu(teslimVar, turVar, kargocombo->currentIndex() < 0 ? QString() : kargocombo->currentText());
    if (!mesaj.isEmpty()) {
        kt::MesajGoster(mesaj, kt::MesajTipi::Uyari, {kt::Dugme::Tamam}, kt::Dugme::Tamam);
        if (teslimVar && turVar)
            kargocombo->setFocus();
        return;
    }
    const int adi = kargo_->alanNo(QStringLiteral("ADI"));
    const int sirano = kargo_->alanNo(QStringLiteral("SIRANO"));
    for (int r = 0; adi >= 0 && sirano >= 0 && r < kargo_->satirSayisi(); ++r)
        if (kargo_->deger(r, adi).toString() == kargocombo->currentText()) {
            KN = kargo_->deger(r, sirano).toInt();
            break;
        }
    td = teslimKimlik_[teslim];
    kt = kargoKimlik_[tur];
    accept();
}

}  // namespace sepet
