// The mail dialog; see mailformu.h.
#include "mailformu.h"

#include "baglanti.h"
#include "istekkurallari.h"
#include "istekpenceresi.h"
#include "mesajgoster.h"
#include "mobilstokunit.h"
#include "proxim.h"
#include "utils.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

// Like the password dialog, it works on its own clone of the connection and its own copy of the
// session record.
Tmailform::Tmailform(QWidget *owner, const TBaglanti &baglanti, const TSonucBilgisi &bilgi)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      con(baglanti.CloneConnection()), Bilgim(bilgi)
{
    setObjectName(QStringLiteral("mailform"));
    setWindowTitle(QStringLiteral("Mail Gönder"));
    resize(671, 451);

    auto *Label1 = new QLabel(QStringLiteral("Konu:"), this);
    baslik = new QLineEdit(this);
    baslik->setObjectName(QStringLiteral("baslik"));
    Label1->setBuddy(baslik);
    auto *Label2 = new QLabel(QStringLiteral("Mail:"), this);
    konu = new QPlainTextEdit(this);
    konu->setObjectName(QStringLiteral("konu"));
    // With no wrapping and both scroll bars always shown, each typed line stays one line on
    // screen.
    konu->setLineWrapMode(QPlainTextEdit::NoWrap);
    konu->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    konu->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Label2->setBuddy(konu);

    Button2 = istek::Dugme(this, QStringLiteral("Gönder"), "Button2");
    Button1 = istek::Dugme(this, QStringLiteral("Kapat"), "Button1");

    auto *ana = new QVBoxLayout(this);
    ana->addWidget(Label1);
    ana->addWidget(baslik);
    ana->addWidget(Label2);
    // Stretch factor 1 gives the mail text all the spare height.
    ana->addWidget(konu, 1);
    ana->addLayout(istek::AltCubuk(Button2, Button1));

    connect(Button2, &QPushButton::clicked, this, &Tmailform::Button2Click);
    connect(Button1, &QPushButton::clicked, this, &Tmailform::Button1Click);
    baslik->setFocus(Qt::OtherFocusReason);
}

Tmailform::~Tmailform() = default;

// The dialog is returned unshown; the caller decides between modal and modeless use.
Tmailform *Tmailform::Ac(QWidget *owner, const TBaglanti &baglanti, const TSonucBilgisi &bilgi)
{
    // Shown over its owner, centred: QDialog places it so.
    return new Tmailform(owner, baglanti, bilgi);
}

// The send-in-progress state is read from the button alone. Anything else that disables Button2
// would therefore also block closing and a second send.
bool Tmailform::gonderiliyor() const { return !Button2->isEnabled(); }

// MailKontrolu names the first missing part. That widget is selected and focused, and then the
// matching warning is shown. Nothing missing returns true with no message.
bool Tmailform::KontrolEt()
{
    const istek::MailEksigi eksik = istek::MailKontrolu(baslik->text(), konu->toPlainText());
    if (eksik == istek::MailEksigi::Baslik) {
        baslik->selectAll();
        baslik->setFocus();
    } else if (eksik == istek::MailEksigi::Konu) {
        konu->selectAll();
        konu->setFocus();
    } else {
        return true;
    }
    kt::MesajGoster(istek::MailEksigiMesaji(eksik), kt::MesajTipi::Uyari, {kt::Dugme::Tamam}, kt::Dugme::Tamam);
    return false;
}

void Tmailform::Button2Click()
{
    // The guard ignores a second click, or a programmatic call, while a mail is on its way.
    if (gonderiliyor() || !KontrolEt())
        return;
    Button2->setEnabled(false);

    // The worker gets the texts as they are now and touches no control.
    const QString idsi = istek::IstasyonKimligi(Bilgim);
    const QString b = baslik->text();
    const QStringList satirlar = istek::MemoSatirlari(konu->toPlainText());
    // The flag is shared because the worker writes it and the completion reads it, both after this
    // function has returned.
    auto h = std::make_shared<bool>(false);
    // The worker uses the dialog's own connection through a raw pointer. Meanwhile no other call
    // here uses `con`, because Button2 stays disabled until the completion.
    TBaglanti *c = con.get();
    AsyncBaslat(isciler_.Sar([c, idsi, b, satirlar, h]() { *h = MailGonder(*c, idsi, b, satirlar); }))
        ->Await(this, [this, h]() {
            if (*h)
                kt::MesajGoster(QStringLiteral("Mail Göndermede Hata\r\nLütfen Tekrar Deneyin !"), kt::MesajTipi::Hata,
                                {kt::Dugme::Tamam}, kt::Dugme::Tamam);
            else
                kt::MesajGoster(QStringLiteral("Mail Gönderildi !"), kt::MesajTipi::Bilgi, {kt::Dugme::Tamam},
                                kt::Dugme::Tamam);
            // The button is re-enabled only after the message, so the dialog cannot be closed
            // until the user has seen the result.
            Button2->setEnabled(true);
            emit gonderildi(*h);
        });
}

// The return is inverted: `true` means failure, both for a failed open and for any std::exception.
bool Tmailform::MailGonder(TBaglanti &con, const QString &idsi, const QString &baslik, const QStringList &satirlar)
{
    if (!BaglantiAc(con, 1))
        return true;
    try {
        // The dealer's data of this workstation go with the mail; an
        // unregistered ID sends them empty.
        TMobilCariBilgisi cari;
        {
            // This first proxy is scoped so the record it owns goes with it; Kopyala has already
            // copied the values into `cari`.
            TServerMethods1Client proxy(&con);
            if (const TMobilCariBilgisi *c = proxy.MobilCariBilgisiGetir(0, idsi))
                cari.Kopyala(*c);
        }
        TServerMethods1Client proxy(&con);
        // The stored dealer fields travel with the mail instead of anything typed here. The
        // kargoambar slot is sent empty, and the mail lines are joined by VirgulluMetin into the
        // last argument.
        proxy.MailGonserCariNormal(idsi, baslik, cari.CARIADI(), cari.ADRES1(), cari.ADRES2(), cari.ILCE(),
                                   cari.SEHIR(), cari.TEL1(), cari.FAX1(), cari.VERGIDAIRESI(), cari.VERGINO(),
                                   cari.YETKILI(), cari.KULLANICIADI(), cari.SIFRE(), cari.MAIL(), QString(),
                                   istek::VirgulluMetin(satirlar));
    } catch (const std::exception &) {
        con.Close();
        return true;
    }
    con.Close();
    return false;
}

// Kapat does nothing while a mail is being sent.
void Tmailform::Button1Click()
{
    if (!gonderiliyor())
        QDialog::reject();
}

// Escape and any other QDialog::reject call go through the same guard as Kapat.
void Tmailform::reject() { Button1Click(); }

// The window's close button is ignored while sending, for the same reason.
void Tmailform::closeEvent(QCloseEvent *e)
{
    if (gonderiliyor())
        e->ignore();
    else
        QDialog::closeEvent(e);
}
