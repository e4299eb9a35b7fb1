// The login dialog; see girisformu.h.
#include "girisformu.h"

#include "animasyonluresim.h"
#include "ayarini.h"
#include "baglanti.h"
#include "beklesinu.h"
#include "buyukharf.h"
#include "kabuksimgeleri.h"
#include "mesajgoster.h"
#include "proxim.h"
#include "utils.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QProxyStyle>
#include <QStyleFactory>
#include <memory>

namespace {

// The password edit shows "*" for each character.
class YildizStili : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    // The style hint for the password character is the only one changed, so the password edit
    // shows '*' for each character; every other hint falls through to the wrapped style.
    int styleHint(StyleHint ipucu, const QStyleOption *o, const QWidget *w, QStyleHintReturn *r) const override
    {
        if (ipucu == SH_LineEdit_PasswordCharacter)
            return '*';
        return QProxyStyle::styleHint(ipucu, o, w, r);
    }
};

// Every widget below is placed with absolute coordinates inside this fixed size, so changing it
// means moving the geometry calls as well.
constexpr int kGenislik = 368;
constexpr int kYukseklik = 550;

}  // namespace

// The widgets are built and the buttons connected first, then FormCreate fills the fields from the
// stored settings, and the name field takes the focus last.
Tgirisform::Tgirisform(QWidget *owner) : QDialog(owner)
{
    // Its own window (and taskbar entry) although the main window is not
    // shown yet; a close box only.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("Giriş"));
    setObjectName(QStringLiteral("girisform"));
    setFixedSize(kGenislik, kYukseklik);
    setAttribute(Qt::WA_StyledBackground, false);

    // With a width of 368 and a margin of 34, gen is 368 - 68 = 300, so each label, edit and
    // button spans x 34 to 334.
    const int sol = 34, gen = kGenislik - 2 * sol;
    QFont etiketFont(QStringLiteral("Tahoma"));
    etiketFont.setPixelSize(13);
    etiketFont.setBold(true);
    QFont editFont(QStringLiteral("Tahoma"));
    editFont.setPixelSize(16);
    editFont.setBold(true);

    // Each label sits 24 pixels above its edit (204 over 228, 278 over 302), and its top corners
    // are rounded while the edit's top border is removed, so the pair looks like one box.
    auto etiket = [&](const QString &metin, int y) {
        auto *l = new QLabel(metin, this);
        l->setFont(etiketFont);
        l->setGeometry(sol, y, gen, 24);
        l->setStyleSheet(QStringLiteral("QLabel { background: rgb(251,184,36); color: white; padding-left: 4px;"
                                        " border-top-left-radius: 4px; border-top-right-radius: 4px; }"));
        return l;
    };
    // Each edit gets the capitals validator and the dialog as its event filter, which is how Enter
    // in either field reaches eventFilter.
    auto edit = [&](int y) {
        auto *e = new QLineEdit(this);
        e->setFont(editFont);
        e->setGeometry(sol, y, gen, 36);
        e->setValidator(new kt::BuyukHarf(e));  // the accounts are kept in capitals
        e->installEventFilter(this);
        return e;
    };
    const QString editStili = QStringLiteral(
        "QLineEdit { border: 1px solid rgb(200,208,215); border-top: none; border-bottom-left-radius: 4px;"
        " border-bottom-right-radius: 4px; padding: 2px 8px; background: white; color: rgb(30,40,50);"
        " selection-background-color: rgb(46,125,154); }"
        "QLineEdit:focus { border: 2px solid rgb(251,184,36); border-top: none; padding: 2px 7px; }");

    Label1 = etiket(QStringLiteral(" Kullanıcı Adı:"), 204);
    Label1->setObjectName(QStringLiteral("Label1"));
    adi = edit(228);
    adi->setObjectName(QStringLiteral("adi"));
    adi->setStyleSheet(editStili);
    Label2 = etiket(QStringLiteral(" Şifre:"), 278);
    Label2->setObjectName(QStringLiteral("Label2"));
    sifre = edit(302);
    sifre->setObjectName(QStringLiteral("sifre"));
    // The proxy wraps a fresh copy of the application's current style and is parented to the
    // password edit, so the edit's deletion also deletes the proxy.
    auto *yildiz = new YildizStili(QStyleFactory::create(QApplication::style()->name()));
    yildiz->setParent(sifre);
    sifre->setStyle(yildiz);
    sifre->setStyleSheet(editStili);
    sifre->setEchoMode(QLineEdit::Password);

    benihatirla = new QCheckBox(QStringLiteral("Beni hatırla"), this);
    benihatirla->setObjectName(QStringLiteral("benihatirla"));
    // Ticked by default; AyarOku replaces this with the stored flag whenever the settings file can
    // be read.
    benihatirla->setChecked(true);
    benihatirla->setGeometry(sol, 348, 200, 24);
    benihatirla->setStyleSheet(QStringLiteral("QCheckBox { color: rgb(50,60,70); font: bold 13px 'Tahoma'; }"));

    RxGIFAnimator1 = new kt::AnimasyonluResim(this);
    RxGIFAnimator1->setObjectName(QStringLiteral("RxGIFAnimator1"));
    RxGIFAnimator1->Yukleniyor(28);
    RxGIFAnimator1->setFixedSize(28, 28);
    // Right-aligned on the checkbox row: x = 34 + 300 - 28 = 306.
    RxGIFAnimator1->move(sol + gen - 28, 346);
    // The animator stays hidden until Button1Click shows it; the continuation in Devamet and
    // denemeBitti hide it again.
    RxGIFAnimator1->hide();

    Button1 = new QPushButton(QStringLiteral("Giriş"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(sol, 386, gen, 40);
    // Neither button is auto-default, so Enter in a field is handled only by eventFilter and does
    // not press a button through the dialog.
    Button1->setAutoDefault(false);
    Button1->setCursor(Qt::PointingHandCursor);
    Button1->setStyleSheet(QStringLiteral(
        "QPushButton { background: rgb(46,125,154); color: white; border: none; border-radius: 5px;"
        " font: bold 15px 'Tahoma'; }"
        "QPushButton:hover { background: rgb(56,142,173); }"
        "QPushButton:pressed { background: rgb(36,104,130); }"
        "QPushButton:disabled { background: rgb(150,176,188); color: rgb(235,240,243); }"));
    Button2 = new QPushButton(QStringLiteral("Vazgeç"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button2->setGeometry(sol, 434, gen, 34);
    Button2->setAutoDefault(false);
    Button2->setCursor(Qt::PointingHandCursor);
    Button2->setStyleSheet(QStringLiteral(
        "QPushButton { background: transparent; color: rgb(70,85,98); border: 1px solid rgb(190,200,208);"
        " border-radius: 5px; font: bold 13px 'Tahoma'; }"
        "QPushButton:hover { background: rgb(236,241,245); }"));

    RxLabel1 = new QLabel(this);
    RxLabel1->setObjectName(QStringLiteral("RxLabel1"));
    RxLabel1->setText(QStringLiteral("Korvel Otomotiv Yedek Parça San. ve Tic. A.Ş.\n"
                                     "İkitelli OSB 4. Blok No: 12  Başakşehir / İSTANBUL\n"
                                     "b2b@korveloto.com.tr   •   0 (212) 555 40 40"));
    RxLabel1->setAlignment(Qt::AlignCenter);
    RxLabel1->setWordWrap(true);
    RxLabel1->setGeometry(12, 480, kGenislik - 24, 58);
    RxLabel1->setStyleSheet(QStringLiteral("QLabel { color: rgb(96,110,122); font: 11px 'Tahoma'; }"));

    connect(Button1, &QPushButton::clicked, this, &Tgirisform::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &Tgirisform::Button2Click);

    // Must run after the widgets exist, because AyarOku writes into benihatirla, adi and sifre.
    FormCreate();
    adi->setFocus(Qt::OtherFocusReason);
}

Tgirisform::~Tgirisform() = default;

// The styled background is switched off in the constructor, so every paint draws the background
// pixmap, built for the current size and device pixel ratio, at the origin.
void Tgirisform::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QPixmap arka = kabuk::girisArkaPlani(size(), devicePixelRatioF());
    p.drawPixmap(0, 0, arka);
}

void Tgirisform::FormCreate()
{
    // idsi is kept for GirisKontrol, which sends it to the server in BuyukGetir.
    idsi = BilgisayarIdAl();
    AyarOku();
}

// When the file cannot be read, the defaults stay: the box is ticked and both fields are empty.
// The stored name and password are put back only when the stored flag is true.
void Tgirisform::AyarOku()
{
    GirisAyari a;
    if (!AyarDosyasiOku(AyarDosyasiYolu(), &a))
        return;
    benihatirla->setChecked(a.hatirla);
    if (benihatirla->isChecked()) {
        adi->setText(a.isim);
        sifre->setText(a.sifre);
    }
}

// All three values are written on every successful login; the stored flag is what AyarOku checks
// at the next start to decide whether to fill the fields.
void Tgirisform::AyarKaydet()
{
    GirisAyari a;
    a.isim = adi->text();
    a.sifre = sifre->text();
    a.hatirla = benihatirla->isChecked();
    AyarDosyasiYaz(AyarDosyasiYolu(), a);
}

QString Tgirisform::DisIpAl() { return QStringLiteral("127.0.0.1"); }

// Only Return or Enter in the name or password field is caught, and returning true consumes the
// key; other keys and objects go to the base filter.
bool Tgirisform::eventFilter(QObject *nesne, QEvent *olay)
{
    if (olay->type() == QEvent::KeyPress) {
        const int tus = static_cast<QKeyEvent *>(olay)->key();
        if (tus == Qt::Key_Return || tus == Qt::Key_Enter) {
            if (nesne == adi)
                return adiKeyDown();
            if (nesne == sifre)
                return sifreKeyDown();
        }
    }
    return QDialog::eventFilter(nesne, olay);
}

bool Tgirisform::adiKeyDown()
{
    // Trimmed, so a name of only spaces counts as empty; the warning keeps the focus on the name
    // field.
    if (adi->text().trimmed().isEmpty()) {
        kt::MesajGoster(QStringLiteral("Lütfen kullanıcı adını giriniz !"), kt::MesajTipi::Uyari, {kt::Dugme::Tamam},
                        kt::Dugme::Tamam);
        adi->selectAll();
        adi->setFocus();
        return true;
    }
    // The password is selected so that typing replaces any remembered one.
    sifre->selectAll();
    sifre->setFocus();
    return true;
}

bool Tgirisform::sifreKeyDown()
{
    if (sifre->text().trimmed().isEmpty()) {
        kt::MesajGoster(QStringLiteral("Lütfen kullanıcı şifresini giriniz !"), kt::MesajTipi::Uyari,
                        {kt::Dugme::Tamam}, kt::Dugme::Tamam);
        sifre->selectAll();
        sifre->setFocus();
        return true;
    }
    // A non-empty password starts the login exactly as a click on "Giriş" does; the calisiyor_
    // guard there stops a second attempt.
    Button1Click();
    return true;
}

void Tgirisform::Button1Click()
{
    // One attempt at a time, whether it was started by Enter or the button.
    if (calisiyor_)
        return;
    // The flag is cleared by denemeBitti or just before accept; the paths that reject leave it
    // set, since the dialog is closing.
    calisiyor_ = true;
    Button1->setText(QStringLiteral("Bağlanıyor..."));
    Button1->setEnabled(false);
    RxGIFAnimator1->show();

    // The task and the continuation each hold a copy of the shared pointer, so the address the
    // task writes is what the continuation reads.
    auto adres = std::make_shared<QString>();
    AsyncBaslat([adres]() { *adres = DisIpAl(); })->Await(this, [this, adres]() {
        Button1->setText(QStringLiteral("Giriş!"));
        Devamet(*adres);
    });
}

void Tgirisform::Devamet(const QString &disIp)
{
    // The address, host name and typed credentials go onto the main connection first, so the clone
    // taken below carries them into the background check.
    Bilgim->setDisip(disIp);
    bagim->Params[QStringLiteral("HostName")] = SunucuHostAdi();
    // The server checks the typed name and password; the copy shares the
    // session the answer opens with the main connection.
    bagim->GirisBilgisi(adi->text(), sifre->text());

    // The copy is taken here, where the main connection lives.
    std::shared_ptr<TBaglanti> kopya(bagim->CloneConnection().release());
    // Starts false, so if the task never sets it, the continuation takes the failure path.
    auto dogrusonuc = std::make_shared<bool>(false);
    AsyncBaslat([this, kopya, dogrusonuc]() { *dogrusonuc = GirisKontrol(*kopya); })->Await(this, [this, dogrusonuc]() {
        RxGIFAnimator1->hide();
        if (!*dogrusonuc) {
            kt::MesajGoster(QStringLiteral("Bağlantı Kurulamadı !"), kt::MesajTipi::Hata, {kt::Dugme::Tamam},
                            kt::Dugme::Tamam);
            denemeBitti();
            return;
        }
        // On a version mismatch GuncellemeAc may reject the dialog; the isVisible test stops
        // there, and when the dialog is still open the login goes on.
        if (Bilgim->Version() != kProgramSurumu) {
            GuncellemeAc();
            if (!isVisible())
                return;
        }
        // The workstation is not registered: the request form is offered, then the program is
        // ended and the dialog rejected.
        if (!Bilgim->Varmi()) {
            IstekFormuAc(WebAdresi());
            ProgramiBitir();
            reject();
            return;
        }
        // The server answers the typed password only when it matched, and an
        // empty one otherwise; an empty password typed must not pass as a match.
        if (Bilgim->ADI() == adi->text() && !Bilgim->SIFRE().isEmpty() && Bilgim->SIFRE() == sifre->text()) {
            AyarKaydet();
            // An account whose AKTIF is not 1 falls through to the same wrong-credentials message
            // as a mismatch.
            if (Bilgim->AKTIF() == 1) {
                // On a first login, types 1 and 2 must pass the customer selection; when CariSec
                // returns false it has already either reset the attempt or ended the program.
                if (!yenidenGiris && (Bilgim->MusteriTipi() == 1 || Bilgim->MusteriTipi() == 2) && !CariSec())
                    return;
                calisiyor_ = false;
                accept();
                return;
            }
        }
        kt::MesajGoster(QStringLiteral("Kullanıcı Adı ve Şifre Hatalı Lütfen Tekrar Deneyiniz !"), kt::MesajTipi::Uyari,
                        {kt::Dugme::Tamam}, kt::Dugme::Tamam);
        denemeBitti();
    });
}

// Representatives choose the dealer they act for; any way out of the
// selection other than a choice ends the program. Counts that could not be
// fetched leave the login waiting for another attempt.
bool Tgirisform::CariSec()
{
    // With no selection handed over, the login counts as done.
    if (!CariSecimi)
        return true;
    int sonuc = QDialog::Rejected;
    try {
        // A failed count fetch shows the call error and leaves the dialog waiting for another
        // attempt instead of ending the program.
        sonuc = CariSecimi(this, *bagim, *Bilgim);
    } catch (const EUzakHata &e) {
        CagriHatasiGoster(e);
        denemeBitti();
        return false;
    }
    // Any result other than Accepted, for example closing the selection, ends the program.
    if (sonuc != QDialog::Accepted) {
        ProgramiBitir();
        reject();
        return false;
    }
    return true;
}

// Called after each failed attempt: it frees the guard, hides the animator, enables the button
// again and selects the name for retyping.
void Tgirisform::denemeBitti()
{
    calisiyor_ = false;
    RxGIFAnimator1->hide();
    Button1->setEnabled(true);
    adi->selectAll();
    adi->setFocus();
}

// Runs in the background task on the cloned connection. It is false when the connection does not
// open, when the answer is null or when any std::exception is thrown. The workstation details are
// set only after Kopyala, so the copy does not overwrite them.
bool Tgirisform::GirisKontrol(TBaglanti &kopya)
{
    if (!BaglantiAc(kopya, 0))
        return false;
    try {
        TServerMethods1Client proxy(&kopya);
        const TSonucBilgisi *sonuc = proxy.BuyukGetir(idsi);
        if (!sonuc)
            return false;
        Bilgim->Kopyala(*sonuc);
    } catch (const std::exception &) {
        return false;
    }
    kopya.Close();
    Bilgim->setBilgiSayarAdi(BilgisayarAdiAl());
    Bilgim->setBilgisayarKullanici(KullaniciAdiAl());
    Bilgim->setIcip(IcIpAl());
    Bilgim->setBILGISAYARID(BilgisayarIdAl());
    Bilgim->setDisip(DisIpAl());
    return true;
}

// With the update window set, the dialog is rejected only when that window reports it has ended
// the program; otherwise control returns to Devamet with the dialog still open. Without the
// window, the update note is shown and the program ends.
void Tgirisform::GuncellemeAc()
{
    if (GuncellemePenceresi) {
        if (GuncellemePenceresi(this, *bagim, Bilgim->Version()))
            reject();
        return;
    }
    kt::MesajGoster(GuncellemeNotu(Bilgim->Version()), kt::MesajTipi::Bilgi, {kt::Dugme::Tamam}, kt::Dugme::Tamam);
    ProgramiBitir();
    reject();
}

// The form address is the web address followed by a fixed path and this workstation's id. Without
// a window to show it in, a message gives both the id and the address.
void Tgirisform::IstekFormuAc(const QString &webAdresi)
{
    const QString id = BilgisayarIdAl();
    const QString adres = webAdresi + QStringLiteral("formmailgonder.aspx?carino=0&kullanici= &id=") + id;
    if (IstekFormuPenceresi) {
        IstekFormuPenceresi(this, QStringLiteral("Korvel Otomotiv B2B İstek Formu"), adres);
        return;
    }
    kt::MesajGoster(QStringLiteral("Bu bilgisayar sistemde kayıtlı değil.\n"
                                   "Bilgisayar ID: %1\n"
                                   "Kayıt isteğinizi aşağıdaki adresteki form ile iletebilirsiniz:\n%2")
                        .arg(id, adres),
                    kt::MesajTipi::Bilgi, {kt::Dugme::Tamam}, kt::Dugme::Tamam);
}

// On the first login, cancelling ends the program; on a login again, it only closes the dialog and
// leaves the main window open.
void Tgirisform::Button2Click()
{
    if (!yenidenGiris)
        ProgramiBitir();
    reject();
}
