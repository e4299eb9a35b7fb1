// The main window; see Unit1.h.
#include "Unit1.h"

#include "altserit.h"
#include "beklesinu.h"
#include "duyurusayfasi.h"
#include "iletisimsayfasi.h"
#include "girisformu.h"
#include "animasyonluresim.h"
#include "kabuksimgeleri.h"
#include "kullanicitipi.h"
#include "mesajgoster.h"
#include "sekmecizici.h"
#include "simgeler.h"
#include "tanitimlar.h"
#include "utils.h"
#if __has_include("seccariu.h")
#include "seccariu.h"
#endif
#if __has_include("sepetsayfasi.h")
#include "hizlisiparis.h"
#include "sepetsayfasi.h"
#include "stoklistesi.h"
#include "tanitimlistesi.h"
#endif
#if __has_include("hareket_stoku.h")
#include "hareket_stoku.h"
#include "tumsiparislerU.h"
#endif
#if __has_include("bakiyesiparisleru.h")
#include "bakiyesekmesi.h"
#include "bakiyesiparisleru.h"
#include "cariekstre.h"
#include "oncekisiparisler.h"
#include "raporformu.h"
#endif
#if __has_include("mailformu.h")
#include "formistekyeniu.h"
#include "kullanicikayitu.h"
#include "mailformu.h"
#include "webgorunum.h"
#endif
#if __has_include("dosyaindiru.h")
#include "dosyaindiru.h"
#endif

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QMenu>
#include <QThread>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// The window's own regions; the general look comes from the "Allports"
// style of the application.
const char *const kPencereStili = R"(
QWidget#baslikPaneli { background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #1f4f6a, stop:1 #153648); }
QWidget#baslikPaneli QLabel { color: white; background: transparent; }
QWidget#baslikPaneli QLabel[rol="etiket"] { color: #fbb824; }
QToolButton#genelTus { background: transparent; border: 1px solid transparent; border-radius: 6px; padding: 2px; }
QToolButton#genelTus:hover { background: rgba(255,255,255,28); border-color: rgba(255,255,255,60); }
QToolButton#genelTus::menu-button { border: none; width: 14px; }
QWidget#aramaCubugu { background: #f3f6f8; border-bottom: 1px solid #d3dbe2; }
QLineEdit#araedit { font-size: 20px; font-weight: normal; padding: 1px 8px; border: 1px solid #b9c6d0;
    border-radius: 4px; background: white; selection-background-color: #2e7d9a; }
QLineEdit#araedit:focus { border: 2px solid #2e7d9a; padding: 0px 7px; }
QWidget#aramaCubugu QToolButton { border: none; border-radius: 5px; padding: 1px; background: transparent; }
QWidget#aramaCubugu QToolButton:hover { background: #dfe8ee; }
QToolButton#musteritus { padding: 2px 10px; border: 1px solid #b9c6d0; background: white; color: #1f4f6a; }
QWidget#durumAciklamasi { background: #eef2f5; border-top: 1px solid #d3dbe2; }
QWidget#durumAciklamasi QLabel { font-size: 11px; font-weight: bold; color: #2c3e50; }
QWidget#Panel5 { background: #153648; }
QLabel#lbluyarbakiye { color: red; font-family: Tahoma; font-size: 16px; font-weight: bold; }
)";

// The "rol" property is a dynamic property that the window style sheet selects on: labels with
// "etiket" get the golden caption colour in the header.
QLabel *etiket(const QString &metin, QWidget *ust, const char *rol = nullptr)
{
    auto *l = new QLabel(metin, ust);
    if (rol)
        l->setProperty("rol", QString::fromLatin1(rol));
    return l;
}

}  // namespace

// Stacks the header, the search bar, a collapsed animation, the tabs (the only part that
// stretches), the legend strip and the bottom band with no margins or spacing. The login, the
// pages and the data come later in FormCreate.
TForm1::TForm1(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("Form1"));
    QFont f(QStringLiteral("Tahoma"));
    f.setPixelSize(13);
    f.setBold(true);
    setFont(f);
    setStyleSheet(QString::fromUtf8(kPencereStili));
    setMinimumSize(1000, 640);

    auto *govde = new QWidget(this);
    govde->setObjectName(QStringLiteral("govde"));
    auto *dikey = new QVBoxLayout(govde);
    dikey->setContentsMargins(0, 0, 0, 0);
    dikey->setSpacing(0);

    auto *baslik = new QWidget(govde);
    baslikKur(baslik);
    dikey->addWidget(baslik);

    auto *arama = new QWidget(govde);
    aramaCubuguKur(arama);
    dikey->addWidget(arama);

    RxGIFAnimator2 = new kt::AnimasyonluResim(govde);
    RxGIFAnimator2->setObjectName(QStringLiteral("RxGIFAnimator2"));
    // Zero height and hidden, so the animation takes no room until the code it is handed to (the
    // promotions object in SayfalariKur) shows it.
    RxGIFAnimator2->setFixedHeight(0);
    RxGIFAnimator2->hide();
    dikey->addWidget(RxGIFAnimator2);

    sekmeleriKur();
    dikey->addWidget(PageControl1, 1);
    dikey->addWidget(durumAciklamasiKur());

    Panel5 = new bildirim::TAltSerit(govde);
    // The scrolling text belongs to the bottom band, and the window keeps a pointer to it for
    // direct access.
    kayanyazi = Panel5->kayanyazi;
    dikey->addWidget(Panel5);

    // Without a parent until the basket page puts it into its bottom bar
    // (a loose child would show in the window's corner).
    lbluyarbakiye = new QLabel;
    lbluyarbakiye->setObjectName(QStringLiteral("lbluyarbakiye"));
    lbluyarbakiye->setAlignment(Qt::AlignVCenter | Qt::AlignLeft);

    setCentralWidget(govde);
}

// The session hook is cleared first, so a session that ends during teardown queues nothing more
// for this window.
TForm1::~TForm1()
{
    TBaglanti::OturumBittiKancasi({});
    // The start-up worker hands steps to this window and waits for them; let
    // it finish while the window still stands. (The program itself never
    // gets here: it ends with the exit question.)
    while (baslangicSuruyor_->load()) {
        // Events are pumped so that the worker's queued UI steps still run. The short sleep keeps
        // the loop from spinning at full speed while the flag is still set.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(2);
    }
    // Once the basket page has given the label a parent, the parent deletes it. Only a label that
    // was never adopted is deleted here.
    if (!lbluyarbakiye->parent())
        delete lbluyarbakiye;
}

void TForm1::baslikKur(QWidget *ust)
{
    ust->setObjectName(QStringLiteral("baslikPaneli"));
    ust->setAttribute(Qt::WA_StyledBackground);
    ust->setFixedHeight(100);
    auto *yatay = new QHBoxLayout(ust);
    yatay->setContentsMargins(16, 8, 12, 8);
    yatay->setSpacing(18);

    auto *logo = new QLabel(ust);
    logo->setObjectName(QStringLiteral("logo"));
    // The logo is drawn at twice the pixel density on high-DPI screens, so it stays sharp at 56
    // logical pixels.
    logo->setPixmap(kabuk::logo(56, devicePixelRatioF() > 1 ? 2.0 : 1.0));
    yatay->addWidget(logo);

    auto *ayrac = new QWidget(ust);
    ayrac->setFixedSize(1, 62);
    ayrac->setStyleSheet(QStringLiteral("background: rgba(255,255,255,50);"));
    yatay->addWidget(ayrac);

    auto *izgara = new QGridLayout;
    izgara->setHorizontalSpacing(6);
    izgara->setVerticalSpacing(4);
    kullanicilbl = etiket({}, ust);
    cariadilbl = etiket({}, ust);
    saticilbl = etiket({}, ust);
    kullanicilbl->setObjectName(QStringLiteral("kullanicilbl"));
    cariadilbl->setObjectName(QStringLiteral("cariadilbl"));
    saticilbl->setObjectName(QStringLiteral("saticilbl"));
    // Each row has a right-aligned caption with the "etiket" role in column 0 and a selectable
    // value label in column 1. Column 1 stretches, so long dealer or representative texts get the
    // room.
    const QList<QPair<QString, QLabel *>> satirlar{{QStringLiteral("Kullanıcı: "), kullanicilbl},
                                                   {QStringLiteral("Firma: "), cariadilbl},
                                                   {QStringLiteral("Temsilci: "), saticilbl}};
    for (int i = 0; i < satirlar.size(); ++i) {
        izgara->addWidget(etiket(satirlar[i].first, ust, "etiket"), i, 0, Qt::AlignRight);
        satirlar[i].second->setTextInteractionFlags(Qt::TextSelectableByMouse);
        izgara->addWidget(satirlar[i].second, i, 1);
    }
    izgara->setColumnStretch(1, 1);
    yatay->addLayout(izgara, 1);

    GifResim1 = new kt::AnimasyonluResim(ust);
    GifResim1->setObjectName(QStringLiteral("GifResim1"));
    GifResim1->setFixedSize(409, 84);
    yatay->addWidget(GifResim1);

    // Menu order: Mail, separator, password request, separator, web site, separator, exit,
    // separator, reports. SayfalariKur later puts "Hızlı Sipariş" and a separator in front of
    // "Mail Gönder".
    Genelmenu = new QMenu(this);
    Genelmenu->setObjectName(QStringLiteral("Genelmenu"));
    M1 = Genelmenu->addAction(QStringLiteral("Mail Gönder"));
    Genelmenu->addSeparator();
    N4 = Genelmenu->addAction(QStringLiteral("Şifre Değiştirme İsteği"));
    Genelmenu->addSeparator();
    // No text yet; FormCreate puts in the web address once the settings are read.
    WebSitesi1 = Genelmenu->addAction(QString());
    Genelmenu->addSeparator();
    G1 = Genelmenu->addAction(QStringLiteral("Çıkış"));
    // The separator is kept so that KullaniciTipineUyarla can show or hide it together with
    // "Raporlar".
    raporAyiraci_ = Genelmenu->addSeparator();
    Raporlar1 = Genelmenu->addAction(QStringLiteral("Raporlar"));
    M1->setObjectName(QStringLiteral("M1"));
    N4->setObjectName(QStringLiteral("N4"));
    WebSitesi1->setObjectName(QStringLiteral("WebSitesi1"));
    G1->setObjectName(QStringLiteral("G1"));
    Raporlar1->setObjectName(QStringLiteral("Raporlar1"));
    // Designed state: "Raporlar" is for representatives only.
    Raporlar1->setVisible(false);
    raporAyiraci_->setVisible(false);
    connect(G1, &QAction::triggered, this, &TForm1::G1Click);
    connect(WebSitesi1, &QAction::triggered, this, &TForm1::WebSitesi1Click);
    connect(M1, &QAction::triggered, this, &TForm1::M1Click);
    connect(N4, &QAction::triggered, this, &TForm1::N4Click);

    genelTus = new QToolButton(ust);
    genelTus->setObjectName(QStringLiteral("genelTus"));
    genelTus->setIcon(kabuk::menuSimgesi());
    genelTus->setIconSize(QSize(48, 48));
    genelTus->setMenu(Genelmenu);
    genelTus->setPopupMode(QToolButton::MenuButtonPopup);
    genelTus->setCursor(Qt::PointingHandCursor);
    // With the split popup mode, only the arrow would open the menu. Connecting clicked to
    // showMenu makes the main part open it as well.
    connect(genelTus, &QToolButton::clicked, genelTus, &QToolButton::showMenu);
    yatay->addWidget(genelTus);
}

void TForm1::aramaCubuguKur(QWidget *ust)
{
    ust->setObjectName(QStringLiteral("aramaCubugu"));
    ust->setAttribute(Qt::WA_StyledBackground);
    ust->setFixedHeight(35);
    auto *yatay = new QHBoxLayout(ust);
    yatay->setContentsMargins(10, 2, 10, 2);
    yatay->setSpacing(6);

    araedit_ = new QLineEdit(ust);
    araedit_->setObjectName(QStringLiteral("araedit"));
    araedit_->setFixedSize(340, 31);
    QFont f = araedit_->font();
    f.setPixelSize(20);
    f.setBold(false);
    araedit_->setFont(f);
    yatay->addWidget(araedit_);

    // The buttons take the focus only by Tab, so clicking "Ara" or "Temizle" leaves the focus in
    // the search field.
    auto tus = [&](const QString &ad, const QString &ipucu, const QIcon &simge) {
        auto *t = new QToolButton(ust);
        t->setObjectName(ad);
        t->setText(ipucu);
        t->setToolTip(ipucu);
        t->setIcon(simge);
        t->setIconSize(QSize(28, 28));
        t->setCursor(Qt::PointingHandCursor);
        t->setFocusPolicy(Qt::TabFocus);
        yatay->addWidget(t);
        return t;
    };
    aratus = tus(QStringLiteral("aratus"), QStringLiteral("Ara"), kabuk::araSimgesi());
    temizletus = tus(QStringLiteral("temizletus"), QStringLiteral("Temizle"), kabuk::temizleSimgesi());

    musteritus = new QToolButton(ust);
    musteritus->setObjectName(QStringLiteral("musteritus"));
    musteritus->setText(QStringLiteral("Başka Cari Seç"));
    musteritus->setIcon(kabuk::musteriSimgesi());
    musteritus->setIconSize(QSize(20, 20));
    musteritus->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    musteritus->setCursor(Qt::PointingHandCursor);
    musteritus->setFixedHeight(29);
    // Hidden until KullaniciTipineUyarla shows it for the user types it applies to.
    musteritus->hide();
    connect(musteritus, &QToolButton::clicked, this, &TForm1::musteritusClick);
    yatay->addSpacing(8);
    yatay->addWidget(musteritus);

    // Seven loading animations, keyed in gifler_ by their object names. yukleniyorGoster looks
    // them up by the same names, so a page has to pass one of these exact strings.
    for (const char *ad : {"gifstokara", "gifyeniler", "gifkampanyali", "gifduyuru", "gifoncekiler", "gifsepet",
                           "gifekstre"}) {
        auto *g = new kt::AnimasyonluResim(ust);
        g->setObjectName(QString::fromLatin1(ad));
        g->Yukleniyor(26);
        g->hide();
        gifler_.insert(QString::fromLatin1(ad), g);
        yatay->addWidget(g);
    }
    yatay->addStretch(1);
}

void TForm1::sekmeleriKur()
{
    PageControl1 = new TSekmeKontrol(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->sekmeCubugu()->sekmeBoyutu(QSize(120, 45));

    auto sayfa = [&](const char *ad, const QString &baslik, kabuk::Sekme simge) {
        auto *w = new QWidget;
        w->setObjectName(QString::fromLatin1(ad));
        PageControl1->addTab(w, kabuk::sekmeSimgesi(simge), baslik);
        return w;
    };
    using S = kabuk::Sekme;
    sstoklistesi = sayfa("sstoklistesi", QStringLiteral("Stok Listesi"), S::Stok);
    ssepet = sayfa("ssepet", QStringLiteral("Sepet"), S::Sepet);
    sonceki = sayfa("sonceki", QStringLiteral("Önceki Siparişler"), S::Onceki);
    sccariekstre = sayfa("sccariekstre", QStringLiteral("Cari Ekstre"), S::Ekstre);
    syeniler = sayfa("syeniler", QStringLiteral("Yeni Stoklar"), S::Yeniler);
    skampanyali = sayfa("skampanyali", QStringLiteral("Kampanyalı Stoklar"), S::Kampanyali);
    sTabSheetduyuru = sayfa("sTabSheetduyuru", QStringLiteral("Duyurular"), S::Duyuru);
    sTabbakiyeler = sayfa("sTabbakiyeler", QStringLiteral("Bakiyeler"), S::Bakiye);
    ss = sayfa("ss", QStringLiteral("Sanal Pos"), S::SanalPos);
    iletisim_tab = sayfa("iletisim_tab", QStringLiteral("İletişim"), S::Iletisim);
    // The "Sanal Pos" page is created but its tab starts hidden. The Ctrl shortcuts skip hidden
    // tabs.
    PageControl1->setTabVisible(PageControl1->indexOf(ss), false);
    PageControl1->setCurrentWidget(sstoklistesi);
    // The window re-emits each tab change with the page widget rather than its index, so pages can
    // test whether they were the one shown.
    connect(PageControl1, &QTabWidget::currentChanged, this,
            [this](int i) { emit sekmeGosterildi(PageControl1->widget(i)); });
}

QWidget *TForm1::durumAciklamasiKur()
{
    auto *serit = new QWidget;
    serit->setObjectName(QStringLiteral("durumAciklamasi"));
    serit->setAttribute(Qt::WA_StyledBackground);
    serit->setFixedHeight(27);
    auto *yatay = new QHBoxLayout(serit);
    yatay->setContentsMargins(10, 0, 10, 0);
    yatay->setSpacing(3);
    yatay->addWidget(new QLabel(QStringLiteral("Durum Açıklaması:    "), serit));
    // Icon indexes of the availability list, in the legend's order.
    const QList<QPair<int, QString>> kalemler{
        {0, QStringLiteral(" Stok mevcut  ")},      {10, QStringLiteral(" Kritik Seviye ")},
        {8, QStringLiteral(" Telefon Açınız  ")},   {2, QStringLiteral(" Yolda  ")},
        {5, QStringLiteral(" Tedarik Sürecinde ")}, {1, QStringLiteral(" Özel Sipariş  ")},
        {4, QStringLiteral(" Yok  ")},
    };
    for (const auto &[simge, metin] : kalemler) {
        auto *resim = new QLabel(serit);
        // A 36-pixel image with a ratio of 2 draws 18 logical pixels, sharp on high-DPI screens.
        QPixmap pm = kt::durumSimgesi(simge, 18 * 2);
        pm.setDevicePixelRatio(2.0);
        resim->setPixmap(pm);
        yatay->addWidget(resim);
        auto *yazi = new QLabel(metin, serit);
        yazi->setObjectName(QStringLiteral("durumYazisi"));
        yatay->addWidget(yazi);
        yatay->addSpacing(8);
    }
    yatay->addStretch(1);
    return serit;
}

// Returns false only when the login is not accepted. The order matters: the workstation identity
// and port are set before the login that uses them, and the pages are built after it, once the
// user type is known.
bool TForm1::FormCreate()
{
    _acilisadet = 0;
    // The application's title shows in plain message boxes.
    QCoreApplication::setApplicationName(QStringLiteral("Korvel Otomotiv B2B"));
    setWindowTitle(QStringLiteral("Korvel Otomotiv B2B Programı"));

    // The record is reset and then filled with this workstation's name, user, internal IP and ID.
    // The login form receives it through Bilgim and sends it with the login.
    sbilgi_ = TSonucBilgisi();
    sbilgi_.setBilgiSayarAdi(BilgisayarAdiAl());
    sbilgi_.setBilgisayarKullanici(KullaniciAdiAl());
    sbilgi_.setIcip(IcIpAl());
    sbilgi_.setBILGISAYARID(BilgisayarIdAl());

    bagc_.Params[QStringLiteral("Port")] = QString::number(SunucuPortu());
    WebSitesi1->setText(WebSitesiAdresi());

    if (!GirisYap())
        return false;
    SayfalariKur();

    // The start-up loaders, one after the other on one worker; each hands
    // its control changes to the UI thread. The opening screens follow in
    // the continuation.
    *baslangicSuruyor_ = true;
    // Called on the UI thread before the worker starts, so whatever it prepares is in place before
    // the loaders run.
    tanitimlar_->BaslangicHazirla();
    AsyncBaslat([this, suruyor = baslangicSuruyor_]() {
        // The guard's destructor clears the shared flag however the task ends, including when one
        // of the steps throws. The shared pointer keeps the flag alive for the worker even after
        // the window is gone.
        struct Bitir {
            std::atomic<bool> &b;
            ~Bitir() { b = false; }
        } bitir{*suruyor};
        AnaBilgiAl();
        tanitimlar_->KayanYaziAl();
        tanitimlar_->BannerREsimAl();
        tanitimlar_->BannerREsimAlUst();
        tanitimlar_->BannerREsimAlAlt();
        tanitimlar_->AcilisReklamAdetAl();
        tanitimlar_->BalonYaz();
    })->Await(this, [this]() { tanitimlar_->AcilisEkranlariGoster(); });
    return true;
}

// Runs while the main window is still hidden. A cancelled login ends the program here, and
// FormCreate then returns false.
bool TForm1::GirisYap()
{
    // Its own top-level window, centred on the screen: the main window is
    // not shown yet.
    Tgirisform giris;
    giris.Bilgim = &sbilgi_;
    girisFormuHazirla(giris);
    if (giris.exec() != QDialog::Accepted) {
        ProgramiBitir();
        return false;
    }
    KullaniciTipineUyarla();
    // From now on a call refused for an ended session brings the login back.
    QPointer<TForm1> pencere(this);
    // The hook can be called on any thread. The queued invocation moves the offer to the window's
    // thread, and the QPointer drops it if the window no longer exists.
    TBaglanti::OturumBittiKancasi([pencere] {
        if (pencere)
            QMetaObject::invokeMethod(pencere, &TForm1::YenidenGirisTeklif, Qt::QueuedConnection);
    });
    return true;
}

void TForm1::YenidenGirisTeklif()
{
    // Several refused calls can arrive together, but only one re-login form is opened while one is
    // pending.
    if (yenidenGirisBekliyor_)
        return;
    yenidenGirisBekliyor_ = true;
    yenidenGirisAc();
}

void TForm1::yenidenGirisAc()
{
    // If a message box is still open, the check is retried every 150 ms, so the login does not
    // open on top of the error it follows.
    const QWidget *m = QApplication::activeModalWidget();
    if (m && m->objectName() == QLatin1String("MesajGoster")) {
        QTimer::singleShot(150, this, &TForm1::yenidenGirisAc);
        return;
    }
    // The same user of the same workstation: the session record and the
    // dealer acted for stay; only the connection's session is renewed.
    TSonucBilgisi bilgi;
    // The form works on a copy. Whatever it writes goes into `bilgi`, which is dropped afterwards,
    // so sbilgi_ is left as it was whatever the form's result.
    bilgi.Kopyala(sbilgi_);
    Tgirisform giris(this);
    giris.Bilgim = &bilgi;
    giris.yenidenGiris = true;
    girisFormuHazirla(giris);
    giris.exec();
    // Cleared whatever the dialog returned, so a later refused call can offer the login again.
    yenidenGirisBekliyor_ = false;
}

// The login form gets the main connection and, where the related units are built in, callbacks for
// the update download, the request form and the customer selection. Without those units the
// callbacks are left unset.
void TForm1::girisFormuHazirla(Tgirisform &giris)
{
    giris.bagim = &bagc_;
#if __has_include("dosyaindiru.h")
    // The download window is deleted on return. Its ProgramBitti result tells the login whether
    // the program has ended for the update.
    giris.GuncellemePenceresi = [](QWidget *sahip, TBaglanti &bag, int surum) {
        std::unique_ptr<Tdosyaindir> d(Tdosyaindir::Yeni(sahip, surum));
        d->bag = &bag;
        d->exec();
        return d->ProgramBitti();
    };
#endif
#if __has_include("formistekyeniu.h")
    giris.IstekFormuPenceresi = [](QWidget *sahip, const QString &baslik, const QString &adres) {
        Tformistekyeni f(sahip);
        f.setWindowTitle(baslik);
        f.sitem->Ac(QUrl(adres));
        f.exec();
    };
#endif
#if __has_include("seccariu.h")
    giris.CariSecimi = CariSecimiAc;
#endif
}

void TForm1::KullaniciTipineUyarla()
{
    // One table entry per customer type decides the customer button, the reports item with its
    // separator and the campaign tab.
    const PencereUyarlamasi u = PencereUyarlamasiAl(sbilgi_.MusteriTipi());
    musteritus->setVisible(u.musteriTusu);
    Raporlar1->setVisible(u.raporlar);
    raporAyiraci_->setVisible(u.raporlar);
    PageControl1->setTabVisible(PageControl1->indexOf(skampanyali), u.kampanyaSekmesi);
    // The lists' columns follow the same table (kullanicitipi.h); each page
    // applies it to its column table when SayfalariKur builds it.
}

// The tab pages, built after the login so that they know the user type
// (sbilgi().MusteriTipi(), kullanicitipi.h). One line per page and its
// connections; a page builds into its tab sheet, loads on its own show
// (TSekmeYukleyici) and talks to the window only through IAnaPencere, e.g.
//   auto *sepet = new sepet::TSepetSayfasi(*this, ssepet, lbluyarbakiye);
//   connect(this, &TForm1::sepetYenilemeIstendi, sepet, &sepet::TSepetSayfasi::SepetGetir);
// Keyboard: Ctrl+1…9 open the n-th shown tab, Ctrl+Tab and Ctrl+Shift+Tab
// the next and previous one; the focus goes into the tab's list, so arrows,
// Enter and Space work on at once.
namespace {
// A list that its page disables while it loads takes the focus once it is
// enabled again, unless the user has gone elsewhere meanwhile.
class OdakBekleyici : public QObject {
public:
    // Parented to the list, so the watcher goes away with the list even if it is never enabled
    // again.
    OdakBekleyici(QWidget *liste, QWidget *sayfa) : QObject(liste), liste_(liste), sayfa_(sayfa)
    {
        liste->installEventFilter(this);
    }
    bool eventFilter(QObject *o, QEvent *e) override
    {
        // Reacts only to the change that leaves the list enabled, then deletes itself, so the
        // focus is moved at most once.
        if (o == liste_ && e->type() == QEvent::EnabledChange && liste_->isEnabled()) {
            QWidget *f = QApplication::focusWidget();
            // The focus moves only if nothing has it or it is still on the page or inside it. If
            // the user has clicked elsewhere in the meantime, it stays where it is.
            if (!f || f == sayfa_ || sayfa_->isAncestorOf(f))
                liste_->setFocus(Qt::ShortcutFocusReason);
            deleteLater();
        }
        // Returns false so the list still receives the event itself.
        return false;
    }

private:
    QWidget *liste_, *sayfa_;
};
}  // namespace

static void sekmeKisayollariniKur(QWidget *pencere, QTabWidget *sekmeler)
{
    // An out-of-range index does nothing. The list is the first item view on the page that is
    // visible and can take the focus. The page gets the focus first, so the shortcut leaves the
    // old tab even when no list is found.
    const auto gec = [sekmeler](int i) {
        if (i < 0 || i >= sekmeler->count())
            return;
        sekmeler->setCurrentIndex(i);
        QWidget *sayfa = sekmeler->currentWidget();
        if (!sayfa)
            return;
        QAbstractItemView *liste = nullptr;
        for (QAbstractItemView *v : sayfa->findChildren<QAbstractItemView *>())
            if (v->isVisibleTo(sayfa) && v->focusPolicy() != Qt::NoFocus) {
                liste = v;
                break;
            }
        sayfa->setFocus(Qt::ShortcutFocusReason);
        if (liste && liste->isEnabled())
            liste->setFocus(Qt::ShortcutFocusReason);
        else if (liste)
            new OdakBekleyici(liste, sayfa);
    };
    // Worked out again on each key press, so tabs shown or hidden after start-up are counted as
    // they stand.
    const auto gorunenler = [sekmeler] {
        QVector<int> l;
        for (int i = 0; i < sekmeler->count(); ++i)
            if (sekmeler->isTabVisible(i) && sekmeler->isTabEnabled(i))
                l << i;
        return l;
    };
    const auto kisayol = [pencere](const QKeySequence &k, auto f) {
        auto *a = new QAction(pencere);
        a->setShortcut(k);
        // The window context makes the keys work from any child of the window, not only from the
        // tab bar.
        a->setShortcutContext(Qt::WindowShortcut);
        pencere->addAction(a);
        QObject::connect(a, &QAction::triggered, pencere, f);
    };
    for (int n = 1; n <= 9; ++n)
        kisayol(QKeySequence(Qt::CTRL | Qt::Key(Qt::Key_0 + n)), [=] { gec(gorunenler().value(n - 1, -1)); });
    for (const int adim : {1, -1})
        kisayol(QKeySequence(adim > 0 ? Qt::CTRL | Qt::Key_Tab : Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab), [=] {
            const QVector<int> l = gorunenler();
            if (l.isEmpty())
                return;
            // If the current tab is not in the list, indexOf gives -1 and the step counts from
            // position 0.
            const int simdiki = std::max<int>(0, int(l.indexOf(sekmeler->currentIndex())));
            // Adding the size keeps the sum positive before the modulo. Example: 5 visible tabs at
            // position 0 with step -1 give (0 - 1 + 5) % 5 = 4, the last tab.
            gec(l[(simdiki + adim + l.size()) % l.size()]);
        });
}

void TForm1::SayfalariKur()
{
    // The promotions object gets the widgets it shows things in, including the hidden animation
    // and the warning label, together with the count of opening screens.
    tanitimlar_ = new bildirim::TTanitimlar(
        *this, {GifResim1, RxGIFAnimator2, Panel5, lbluyarbakiye, ssepet, syeniler, skampanyali, sTabSheetduyuru, sTabbakiyeler},
        _acilisadet, this);
    new bildirim::TDuyuruSayfasi(*this, sTabSheetduyuru,
                                 [this](const QString &arama) { tanitimlar_->BaglantiyaGit(arama); });
    new bildirim::TIletisimSayfasi(iletisim_tab);
    // Installed before the optional pages, but since the visible tabs are read on each key press,
    // the pages added afterwards are covered too.
    sekmeKisayollariniKur(this, PageControl1);
#if __has_include("sepetsayfasi.h")
    // The basket page receives the warning label and gives it a parent, after which the destructor
    // no longer deletes it.
    auto *sepet = new sepet::TSepetSayfasi(*this, ssepet, lbluyarbakiye);
    connect(this, &TForm1::sepetYenilemeIstendi, sepet, &sepet::TSepetSayfasi::SepetGetir);
    connect(sepet, &sepet::TSepetSayfasi::sepetGosterildi, tanitimlar_, &bildirim::TTanitimlar::CariBakiyeUyariBak);
    auto *stok = new katalog::TStokListesi(*this, sepet->satirGirisi(), sstoklistesi);
    connect(this, &TForm1::stokListesiTemizlemeIstendi, stok, &katalog::TStokListesi::Temizle);
    new katalog::TTanitimListesi(katalog::TanitimTuru::Yeniler, *this, sepet->satirGirisi(), syeniler);
    new katalog::TTanitimListesi(katalog::TanitimTuru::Kampanyali, *this, sepet->satirGirisi(), skampanyali);
    // The quick order pad: first item of the general menu, and F6 anywhere in the window.
    auto *hizli = new QAction(QStringLiteral("Hızlı Sipariş"), this);
    hizli->setObjectName(QStringLiteral("HizliSiparis1"));
    hizli->setShortcut(Qt::Key_F6);
    hizli->setShortcutContext(Qt::WindowShortcut);
    addAction(hizli);
    // Inserted before the first action, "Mail Gönder". The separator then goes before the action
    // now at position 1, so the menu starts with the quick order item, a separator and the mail
    // item.
    Genelmenu->insertAction(Genelmenu->actions().value(0), hizli);
    Genelmenu->insertSeparator(Genelmenu->actions().value(1));
    // A new dialog is built on the stack on each trigger and works on the basket page captured
    // here.
    connect(hizli, &QAction::triggered, this, [this, sepet] {
        sepet::THizliSiparis d(*this, *sepet, this);
        d.exec();
    });
#endif
#if __has_include("bakiyesiparisleru.h")
    new hesap::TBakiyeSekmesi(*this, sTabbakiyeler);
    new hesap::TCariEkstre(*this, sccariekstre);
    auto *onceki = new hesap::TOncekiSiparisler(*this, sonceki);
#if __has_include("sepetsayfasi.h")
    onceki->SepetBagla(sepet);
#endif
    // Each trigger opens the reports on the main connection and the session record. RaporlariAc
    // gives the form its own copy of the connection.
    connect(Raporlar1, &QAction::triggered, this, [this] { hesap::RaporlariAc(this, bagc_, sbilgi_); });
    // The same handler serves both the previous orders page and the stock list's popup item.
    const auto BakiyeSiparisleriAc = [onceki] { onceki->SipariBakiyeleriniz1Click(); };
#if __has_include("hareket_stoku.h")
    connect(onceki, &hesap::TOncekiSiparisler::tumSiparislerIstendi, this,
            [this](int stokno) { katalog::TumSiparisleriGoster(*this, stokno); });
    connect(stok, &katalog::TStokListesi::siparisleriGoster, this,
            [this](int stokno) { katalog::TumSiparisleriGoster(*this, stokno); });
    connect(stok, &katalog::TStokListesi::stokHareketleri, this,
            [this](int stokno) { katalog::StokHareketGoster(*this, stokno); });
#endif
#if __has_include("stoklistesi.h")
    // The stock list's "Sipariş Bakiyeleriniz" opens the same balances as
    // the previous orders' item of that name.
    for (QAction *a : stok->popstok()->actions())
        if (a->text() == QStringLiteral("Sipariş Bakiyeleriniz"))
            connect(a, &QAction::triggered, this, BakiyeSiparisleriAc);
#endif
#endif
}

void TForm1::AnaBilgiAl()
{
    // Called from the start-up worker, so the header labels are written on the UI thread.
    ArayuzdeCalistir([this]() { BaslikYaz(); });
}

void TForm1::BaslikYaz()
{
    kullanicilbl->setText(sbilgi_.ADI());
    cariadilbl->setText(sbilgi_.CariAdi());
    // Name, phone and e-mail of the representative go into one label after "Temsilci:".
    saticilbl->setText(sbilgi_.SaticiAdi() + QStringLiteral(" Telefonu: ") + sbilgi_.SaticiTelefon()
                       + QStringLiteral(" email: ") + sbilgi_.SaticiMail());
}

// "Başka Cari Seç": the customer selection on the main connection and the
// session record, then the window follows the dealer now acted for, also
// when the dialog was closed without a choice. What was loaded for the old
// dealer goes: the stock list is emptied and the basket reloaded; the other
// pages reload when next shown.
void TForm1::CariDegistir()
{
#if __has_include("seccariu.h")
    try {
        // A failure while fetching throws EUzakHata. Only then does the method return early, with
        // the old dealer still shown.
        CariSecimiAc(this, bagc_, sbilgi_);
    } catch (const EUzakHata &e) {
        // The counts could not be fetched: the window stays as it was.
        CagriHatasiGoster(e);
        return;
    }
    BaslikYaz();
    sepetiYenile();
    stokListesiniTemizle();
    // The stock list tab's title is set back directly, since its list has just been emptied.
    sekmeBasligiYaz(sstoklistesi, QStringLiteral("0=Stok Listesi"));
    sekmeyeGec(sstoklistesi);
    // The search text is selected, so the next search typed for the new dealer replaces it.
    araedit_->selectAll();
    araedit_->setFocus();
#endif
}

bool TForm1::FormCloseQuery()
{
    // "Evet" is the default answer, so Enter confirms the exit.
    const int cevap = kt::MesajGoster(QStringLiteral("Programdan Çıkmak İstiyor musunuz ?"), kt::MesajTipi::Soru,
                                      {kt::Dugme::Evet, kt::Dugme::Hayir}, kt::Dugme::Evet);
    if (cevap != kt::mrYes)
        return false;
    // The program is ended here, before the close event is accepted.
    ProgramiBitir();
    return true;
}

void TForm1::closeEvent(QCloseEvent *e)
{
    // Every close, from the menu's "Çıkış" or from the window frame, passes the exit question. A
    // "Hayır" keeps the window open.
    if (FormCloseQuery())
        e->accept();
    else
        e->ignore();
}

void TForm1::showEvent(QShowEvent *e)
{
    QMainWindow::showEvent(e);
    // Only the first show puts the focus into the search field. Later shows leave the focus where
    // it was.
    if (ilkGosterim_) {
        ilkGosterim_ = false;
        araedit_->setFocus(Qt::OtherFocusReason);
    }
}

// close() goes through closeEvent, so the menu's "Çıkış" asks the same question as the window
// frame.
void TForm1::G1Click() { close(); }

void TForm1::WebSitesi1Click()
{
    QDesktopServices::openUrl(QUrl(WebAdresi()));
    // The search text is selected and focused again, so the user can go on typing a search after
    // the browser opens.
    araedit_->selectAll();
    araedit_->setFocus();
}

void TForm1::M1Click()
{
#if __has_include("mailformu.h")
    std::unique_ptr<Tmailform> f(Tmailform::Ac(this, bagc_, sbilgi_));
    f->exec();
#endif
}

void TForm1::N4Click()
{
#if __has_include("kullanicikayitu.h")
    std::unique_ptr<Tkullanicikayit> f(Tkullanicikayit::Ac(this, bagc_, sbilgi_));
    f->exec();
#endif
}

void TForm1::sekmeBasligiYaz(QWidget *sayfa, const QString &baslik)
{
    const int i = PageControl1->indexOf(sayfa);
    // A page that is not in the tab widget gives -1 and is ignored, as in sekmeyeGec.
    if (i >= 0)
        PageControl1->setTabText(i, baslik);
}

void TForm1::sekmeyeGec(QWidget *sayfa)
{
    if (PageControl1->indexOf(sayfa) >= 0)
        PageControl1->setCurrentWidget(sayfa);
}

bool TForm1::aktifSekme(QWidget *sayfa) const { return PageControl1->currentWidget() == sayfa; }

QAbstractButton *TForm1::araButonu() { return aratus; }
QAbstractButton *TForm1::temizleButonu() { return temizletus; }

void TForm1::yukleniyorGoster(const char *resim, bool goster)
{
    // A name not in gifler_ gives a null pointer, and the call then does nothing.
    if (kt::AnimasyonluResim *g = gifler_.value(QString::fromLatin1(resim)))
        g->setVisible(goster);
}

void TForm1::stokAra(const QString &metin)
{
    araedit_->setText(metin);
    sekmeyeGec(sstoklistesi);
    // The "Ara" button is pressed in code, so the search runs the same way as when the user clicks
    // it.
    aratus->click();
}

QString TForm1::bakiyeUyarisi() const { return lbluyarbakiye->text(); }
