// The password-change request; see kullanicikayitu.h.
#include "kullanicikayitu.h"

#include "baglanti.h"
#include "beklesinu.h"
#include "istekkurallari.h"
#include "istekpenceresi.h"
#include "mesajgoster.h"
#include "mobilstokunit.h"
#include "proxim.h"
#include "utils.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// The dialog works on its own clone of the connection and its own copy of the session record, so
// closing or reusing the caller's connection does not disturb it. The constructor only builds the
// widgets; the ID label and the field values are set by Ac.
Tkullanicikayit::Tkullanicikayit(QWidget *owner, const TBaglanti &baglanti, const TSonucBilgisi &bilgi)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      con(baglanti.CloneConnection()), Bilgim(bilgi)
{
    setObjectName(QStringLiteral("kullanicikayit"));
    resize(705, 514);

    lblid = new QLabel(this);
    lblid->setObjectName(QStringLiteral("lblid"));
    lblid->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QFont kalin = lblid->font();
    kalin.setBold(true);
    lblid->setFont(kalin);

    // Every edit gets an object name because AlanKontrol finds the required fields by that name
    // with findChild; renaming one here without the required-field list silently drops its check.
    auto edit = [this](const char *ad) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(ad));
        return e;
    };
    // Created in the tab order.
    firmaadi = edit("firmaadi");
    adres1 = edit("adres1");
    adres2 = edit("adres2");
    ilce = edit("ilce");
    sehir = edit("sehir");
    telefon = edit("telefon");
    fax = edit("fax");
    vd = edit("vd");
    vn = edit("vn");
    yetkili = edit("yetkili");
    kullaniciadi = edit("kullaniciadi");
    sifre = edit("sifre");
    mail = edit("mail");
    kargoambar = edit("kargoambar");

    auto *izgara = new QGridLayout;
    izgara->setHorizontalSpacing(8);
    // Columns 1 and 2 share the spare width equally, so a row holding two edits splits evenly and
    // a single edit spanning both gets the full width.
    izgara->setColumnStretch(1, 1);
    izgara->setColumnStretch(2, 1);
    int satir = 0;
    // A heading spans all three columns and takes a row of its own. `satir` is captured by
    // reference, so rows follow the order of the calls below.
    auto baslikSatiri = [&](const QString &metin) {
        auto *l = new QLabel(metin, this);
        l->setFont(kalin);
        l->setAlignment(Qt::AlignCenter);
        izgara->addWidget(l, satir++, 0, 1, 3);
    };
    // The label sits right-aligned in column 0 and its buddy is always the first edit. With `b`
    // the two edits take columns 1 and 2; without it `a` spans both.
    auto alanSatiri = [&](const QString &etiket, QLineEdit *a, QLineEdit *b = nullptr) {
        auto *l = new QLabel(etiket, this);
        l->setBuddy(a);
        izgara->addWidget(l, satir, 0, Qt::AlignRight);
        if (b) {
            izgara->addWidget(a, satir, 1);
            izgara->addWidget(b, satir, 2);
        } else {
            izgara->addWidget(a, satir, 1, 1, 2);
        }
        ++satir;
    };
    baslikSatiri(QStringLiteral("Firma Bilgileri"));
    alanSatiri(QStringLiteral("Firma Adı:"), firmaadi);
    alanSatiri(QStringLiteral("Adres:"), adres1);
    alanSatiri(QStringLiteral("Adres2:"), adres2);
    alanSatiri(QStringLiteral("İlçe/Şehir:"), ilce, sehir);
    alanSatiri(QStringLiteral("Telefon/Fax:"), telefon, fax);
    alanSatiri(QStringLiteral("Vergi Dairesi / No:"), vd, vn);
    alanSatiri(QStringLiteral("Yetkili:"), yetkili);
    // An empty row of at least 8 pixels separates the firm section from the user section;
    // `satir++` uses up that row.
    izgara->setRowMinimumHeight(satir++, 8);
    baslikSatiri(QStringLiteral("Kullanıcı Bilgileri"));
    alanSatiri(QStringLiteral("Kullanıcı Adı:"), kullaniciadi);
    alanSatiri(QStringLiteral("Şifre:"), sifre);
    alanSatiri(QStringLiteral("Mail:"), mail);
    alanSatiri(QStringLiteral("Kargo Ambar:"), kargoambar);

    // The buttons are created after the edits, so the default focus chain runs through every field
    // before reaching "Gönder" and then "Kapat".
    Button2 = istek::Dugme(this, QStringLiteral("Gönder"), "Button2");
    Button1 = istek::Dugme(this, QStringLiteral("Kapat"), "Button1");

    auto *ana = new QVBoxLayout(this);
    ana->addWidget(lblid);
    ana->addLayout(izgara);
    ana->addStretch(1);
    ana->addLayout(istek::AltCubuk(Button2, Button1));

    connect(Button2, &QPushButton::clicked, this, &Tkullanicikayit::Button2Click);
    connect(Button1, &QPushButton::clicked, this, &Tkullanicikayit::Button1Click);
}

Tkullanicikayit::~Tkullanicikayit() = default;

// The order matters: `_idsi` must be set before BilgiDoldur, which looks the dealer up by that ID.
// The user name and firm name come from the session record, and the server fills the address and
// tax fields. The dialog is returned without being shown.
Tkullanicikayit *Tkullanicikayit::Ac(QWidget *owner, const TBaglanti &baglanti, const TSonucBilgisi &bilgi)
{
    auto *f = new Tkullanicikayit(owner, baglanti, bilgi);
    f->_idsi = istek::IstasyonKimligi(f->Bilgim);
    f->lblid->setText(QStringLiteral("Bilgisayar ID: ") + f->_idsi);
    f->kullaniciadi->setText(f->Bilgim.ADI());
    f->firmaadi->setText(f->Bilgim.CariAdi());
    f->BilgiDoldur();
    f->setWindowTitle(QStringLiteral("Şifre Değiştirme İsteği"));
    f->firmaadi->setFocus(Qt::OtherFocusReason);
    return f;
}

// If the connection cannot be opened, the fields stay as they are. The proxy is local and owns the
// record it returns, so the pointer is read only inside this scope. A null record leaves the
// fields unchanged.
void Tkullanicikayit::BilgiDoldur()
{
    if (!BaglantiAc(*con, 1))
        return;
    try {
        TServerMethods1Client proxy(con.get());
        if (const TMobilCariBilgisi *c = proxy.MobilCariBilgisiGetir(0, _idsi)) {
            adres1->setText(c->ADRES1());
            adres2->setText(c->ADRES2());
            ilce->setText(c->ILCE());
            sehir->setText(c->SEHIR());
            telefon->setText(c->TEL1());
            fax->setText(c->FAX1());
            vd->setText(c->VERGIDAIRESI());
            vn->setText(c->VERGINO());
        }
    } catch (const std::exception &) {
        // The fields stay empty for the user to fill.
    }
    // Closed whether the lookup succeeded or threw, so the connection is open only for the
    // duration of the call.
    con->Close();
}

// The required fields are checked in list order, and only the first empty one is reported: it is
// selected, focused and explained with its own message. Text of spaces alone counts as empty. A
// listed name with no matching child is skipped.
bool Tkullanicikayit::AlanKontrol()
{
    for (const istek::ZorunluAlan &a : istek::SifreIstegiZorunluAlanlari()) {
        auto *e = findChild<QLineEdit *>(a.ad);
        if (!e || !e->text().trimmed().isEmpty())
            continue;
        e->selectAll();
        e->setFocus();
        kt::MesajGoster(a.mesaj, kt::MesajTipi::Uyari, {kt::Dugme::Tamam}, kt::Dugme::Tamam);
        return false;
    }
    return true;
}

// Nothing is sent while a required field is empty.
void Tkullanicikayit::Button2Click()
{
    if (AlanKontrol())
        SifreIstekGonder();
}

// A failed open emits `false` with no message of its own. Otherwise the fields are sent as typed,
// untrimmed, with the fixed subject.
void Tkullanicikayit::SifreIstekGonder()
{
    if (!BaglantiAc(*con, 1)) {
        emit gonderildi(false);
        return;
    }
    QString hata;
    try {
        TServerMethods1Client proxy(con.get());
        proxy.MailGonserCari(_idsi, QStringLiteral("Şifre Değiştirme İsteği"), firmaadi->text(), adres1->text(),
                             adres2->text(), ilce->text(), sehir->text(), telefon->text(), fax->text(), vd->text(),
                             vn->text(), yetkili->text(), kullaniciadi->text(), sifre->text(), mail->text(),
                             kargoambar->text());
    } catch (const std::exception &) {
        // The error text is taken inside the handler, while the exception is still current.
        hata = HataMetni(std::current_exception());
    }
    // The connection is closed before any message box, so it is not held open while the user reads
    // the message.
    con->Close();
    if (!hata.isEmpty()) {
        kt::MesajGoster(QStringLiteral("İsteğiniz Gönderilemedi !\r\nHata: ") + hata, kt::MesajTipi::Hata,
                        {kt::Dugme::Tamam}, kt::Dugme::Tamam);
        emit gonderildi(false);
        return;
    }
    kt::MesajGoster(QStringLiteral("İsteğiniz Gönderildi!"), kt::MesajTipi::Bilgi, {kt::Dugme::Tamam},
                    kt::Dugme::Tamam);
    emit gonderildi(true);
}

// Kapat rejects the dialog directly; this dialog sends on the calling thread and so has no
// in-progress state to guard.
void Tkullanicikayit::Button1Click() { reject(); }
