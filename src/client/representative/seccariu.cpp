// The customer selection; see seccariu.h.
#include "seccariu.h"

#include "baglanti.h"
#include "baglantiu.h"
#if __has_include("bakiyesiparisleru.h")
#include "bakiyesiparisleru.h"
#endif
#include "buyukharf.h"
#include "izgara.h"
#include "mesajgoster.h"
#include "proxim.h"
#include "seccarikurallari.h"
#include "tarih.h"
#include "tarihsecu.h"
#include "temsilcisimgeleri.h"
#include "utils.h"
#include "veriseti.h"

#include <QBuffer>
#include <QDateTimeEdit>
#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QSplitter>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

using K = kt::IzgaraKolonu;

// One hook shared by every dialog of the process; when set, raporIste calls it in place of the
// date dialog's exec.
std::function<int(Ttarihsec &)> &tarihKancasi()
{
    static std::function<int(Ttarihsec &)> k;
    return k;
}

// The dealer list: the field names are the headers; the footer counts the
// rows under CARIKOD. Every column gets at least its best fit; room left
// over goes by weight, most of it to the name.
QVector<K> cariKolonlari()
{
    QVector<K> k;
    // CARINO is hidden but kept, since selection, reports and balances read it from the focused
    // row.
    k << K("CARINO", {}, 1).Gizli().SecicideYok().Odaksiz() << K("CARIKOD", {}, 2).Ozet(kt::OzetTuru::Sayi)
      << K("CARIADI", {}, 4) << K("SATICISI", {}, 2) << K("TLBAKIYE", {}, 2) << K("DURUM", {}, 1)
      << K("SEPET", {}, 1) << K("ALINDI", {}, 1) << K("ONAYLANDI", {}, 1) << K("GORULDU", {}, 1)
      << K("HAZIRLANDI", {}, 1) << K("PARCALIHAZIRLANDI", {}, 1);
    // Hidden fields of the row that the detail panel reads through the focused row's values.
    for (const char *a : {"OZELKOD", "ANAGRUP", "ALTGRUP", "YETKILI", "ADRES1", "ADRES2", "ILCE", "IL", "VERGIDAIRESI",
                          "VERGINO", "TEL1", "TEL2", "FAX1", "FAX2", "GSM", "EMAIL", "VADE", "INDIRIM"})
        k << K(QLatin1String(a), {}, 1).Gizli();
    for (const char *a : {"KOD1", "KOD2", "KOD3", "KOD4", "KOD5", "VADEKONTROLGUN", "VADEKONTROLAY"})
        k << K(QLatin1String(a), {}, 1).Gizli().SecicideYok();
    return k;
}

}  // namespace

// Applies to every later report request; an empty function brings back the dialog's exec.
void Tseccari::TarihSecimKancasiKur(std::function<int(Ttarihsec &)> kanca) { tarihKancasi() = std::move(kanca); }

Tseccari::Tseccari(QWidget *owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("seccari"));
    setWindowTitle(QStringLiteral("Cari Seçimi"));
    // Title, close and maximize buttons only; no minimize.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint);
    QFont f(QStringLiteral("Tahoma"));
    f.setPixelSize(13);
    setFont(f);

    auto *dikey = new QVBoxLayout(this);
    dikey->setContentsMargins(8, 8, 8, 8);
    dikey->setSpacing(6);

    // ---- top bar: all dealers, then the seven lists
    auto *ust = new QHBoxLayout;
    ust->setSpacing(6);
    const QString tusStili = QStringLiteral(
        "QToolButton { color: red; font: bold 27px 'Tahoma'; border: 1px solid #b9c6d0; border-radius: 6px;"
        " background: white; padding: 4px; text-align: left; }"
        "QToolButton:hover { background: #e8f1f6; border-color: #2e7d9a; }"
        "QToolButton:pressed { background: #d2e4ee; }");
    // Buttons are added to the top bar in call order, so the all-dealers button comes first, then
    // the seven lists.
    const auto tus = [&](const char *ad, const QString &ipucu, int kod) {
        auto *t = new QToolButton(this);
        t->setObjectName(QLatin1String(ad));
        t->setToolTip(ipucu);
        t->setIcon(temsilci::tusSimgesi(kod));
        t->setIconSize(QSize(48, 48));
        t->setFixedSize(155, 60);
        t->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        t->setStyleSheet(tusStili);
        t->setCursor(Qt::PointingHandCursor);
        t->setFocusPolicy(Qt::TabFocus);
        ust->addWidget(t);
        return t;
    };
    // Code 0 gives the all-dealers icon; this button shows its icon only, the others also show
    // counts.
    sBitBtn2 = tus("sBitBtn2", QStringLiteral("Tüm Carileri Listeler"), 0);
    sBitBtn2->setToolButtonStyle(Qt::ToolButtonIconOnly);
    connect(sBitBtn2, &QToolButton::clicked, this, &Tseccari::sBitBtn2Click);
    // Indexed by kod-1, matching the order and codes of durumTuslari.
    QToolButton **hedef[] = {&sepettus, &alinditus, &onaylanditus, &goruldutus, &parcalihazirlandi, &hazirlanditus,
                             &sevktus};
    for (const temsilci::DurumTusu &d : temsilci::durumTuslari()) {
        QToolButton *t = tus(d.ad, d.ipucu, d.kod);
        *hedef[d.kod - 1] = t;
        // The code is copied so each button's lambda keeps its own list number.
        const int n = d.kod;
        connect(t, &QToolButton::clicked, this, [this, n] { durumTusuClick(n); });
    }
    ust->addStretch(1);
    dikey->addLayout(ust);

    // ---- search edit
    auto *arama = new QHBoxLayout;
    auto *resim = new QLabel(this);
    resim->setPixmap(temsilci::aramaSimgesi().pixmap(28, 28));
    arama->addWidget(resim);
    NEdit1 = new QLineEdit(this);
    NEdit1->setObjectName(QStringLiteral("NEdit1"));
    NEdit1->setFixedSize(620, 34);
    QFont ef = NEdit1->font();
    ef.setPixelSize(20);
    NEdit1->setFont(ef);
    NEdit1->setValidator(new kt::BuyukHarf(NEdit1));
    // The filter turns Enter in the edit into a search.
    NEdit1->installEventFilter(this);
    arama->addWidget(NEdit1);
    arama->addStretch(1);
    dikey->addLayout(arama);

    // ---- the list and the detail panel behind a splitter
    CARILER = new kt::VeriSeti(this);
    CARILER->setObjectName(QStringLiteral("CARILER"));
    cxGrid1 = new kt::Izgara(this);
    cxGrid1->setObjectName(QStringLiteral("cxGrid1"));
    kt::IzgaraStili stil;
    stil.satirYuksekligi = 26;
    stil.baslikYuksekligi = 30;
    stil.metinKaydir = false;
    stil.odakCercevesi = false;
    cxGrid1->StilAyarla(stil);
    // Columns are set up before the data set is bound.
    cxGrid1->KolonlariKur(cariKolonlari());
    cxGrid1->Bagla(CARILER);
    connect(cxGrid1, &kt::Izgara::odakSatiriDegisti, this, [this] { cxGrid1DBTableView1FocusedRecordChanged(); });
    connect(cxGrid1, &kt::Izgara::satirCiftTiklandi, this, [this] { CariSecimYap(); });
    // Each resize fits the columns again, spreading spare width by weight.
    connect(cxGrid1, &kt::Izgara::boyutDegisti, this, [this] { cxGrid1->DoldurarakSigdir(); });

    GroupBox1 = new QGroupBox(QStringLiteral("Cari Bilgileri"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    GroupBox1->setFixedWidth(380);
    auto *panel = new QGridLayout(GroupBox1);
    panel->setVerticalSpacing(5);
    panel->setHorizontalSpacing(8);
    // The value column takes the spare width of the panel.
    panel->setColumnStretch(1, 1);
    // Caption, then the value labels beside it (one under the other).
    const QList<QPair<QString, QStringList>> satirlar{
        {QStringLiteral("CariKod:"), {QStringLiteral("carikod")}},
        {QStringLiteral("Cari Adı:"), {QStringLiteral("cariadi")}},
        {QStringLiteral("Yetkili:"), {QStringLiteral("yetkili")}},
        {QStringLiteral("Özel Kod:"), {QStringLiteral("ozelkod")}},
        {QStringLiteral("Ana Grup:"), {QStringLiteral("anagrup")}},
        {QStringLiteral("Alt Grup:"), {QStringLiteral("altgrup")}},
        {QStringLiteral("Adres:"), {QStringLiteral("adres1"), QStringLiteral("adres2"), QStringLiteral("ilce")}},
        {QStringLiteral("Vergi D.:"), {QStringLiteral("vergi")}},
        {QStringLiteral("Telefon:"), {QStringLiteral("telefon1"), QStringLiteral("telefon2")}},
        {QStringLiteral("Fax:"), {QStringLiteral("fax1"), QStringLiteral("fax2")}},
        {QStringLiteral("Gsm:"), {QStringLiteral("gsm")}},
        {QStringLiteral("E-mail:"), {QStringLiteral("email")}},
        {QStringLiteral("İndirim %:"), {QStringLiteral("indirim")}},
        {QStringLiteral("Vade (Gün):"), {QStringLiteral("vade")}},
        {QStringLiteral("Bakiye:"), {QStringLiteral("bakiye")}},
    };
    int r = 0;
    // r advances once per value label, not per caption, so "Adres:" stands beside the first of
    // three stacked labels.
    for (const auto &[baslik, adlar] : satirlar) {
        auto *b = new QLabel(baslik, GroupBox1);
        QFont bf = b->font();
        bf.setBold(true);
        b->setFont(bf);
        panel->addWidget(b, r, 0, Qt::AlignRight | Qt::AlignTop);
        for (const QString &ad : adlar) {
            auto *d = new QLabel(GroupBox1);
            d->setObjectName(ad);
            d->setWordWrap(true);
            d->setTextInteractionFlags(Qt::TextSelectableByMouse);
            if (ad == QLatin1String("bakiye")) {
                d->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
                d->setFont(bf);
            }
            // Keys match the names cariBilgileri gives; a name with no label here is skipped when
            // the panel is filled.
            degerler.insert(ad, d);
            panel->addWidget(d, r++, 1);
        }
    }
    // A stretching row after the last label keeps the labels packed at the top.
    panel->setRowStretch(r, 1);
    // Shown only once a row has focus.
    GroupBox1->hide();

    auto *bolucu = new QSplitter(Qt::Horizontal, this);
    bolucu->addWidget(cxGrid1);
    bolucu->addWidget(GroupBox1);
    bolucu->setStretchFactor(0, 1);
    // Extra width goes to the list; the panel keeps its fixed width.
    bolucu->setStretchFactor(1, 0);
    bolucu->setChildrenCollapsible(false);
    dikey->addWidget(bolucu, 1);

    // ---- pop-up menu
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    C1 = PopupMenu1->addAction(QStringLiteral("Cari Özeti Göster"));
    PopupMenu1->addSeparator();
    B1 = PopupMenu1->addAction(QStringLiteral("Bakiyelerini Göster"));
    PopupMenu1->addSeparator();
    CariAlSatTablosuSatcl1 = PopupMenu1->addAction(QStringLiteral("Cari Alış Satış Tablosu (Satıcılı)"));
    CariTopluAlacakVadeleri1 = PopupMenu1->addAction(QStringLiteral("Cari Toplu Alacak Vadeleri"));
    C1->setObjectName(QStringLiteral("C1"));
    B1->setObjectName(QStringLiteral("B1"));
    CariAlSatTablosuSatcl1->setObjectName(QStringLiteral("CariAlSatTablosuSatcl1"));
    CariTopluAlacakVadeleri1->setObjectName(QStringLiteral("CariTopluAlacakVadeleri1"));
    connect(C1, &QAction::triggered, this, &Tseccari::C1Click);
    connect(B1, &QAction::triggered, this, &Tseccari::B1Click);
    connect(CariAlSatTablosuSatcl1, &QAction::triggered, this, &Tseccari::CariAlSatTablosuSatcl1Click);
    connect(CariTopluAlacakVadeleri1, &QAction::triggered, this, &Tseccari::CariTopluAlacakVadeleri1Click);
#if !__has_include("bakiyesiparisleru.h")
    // Without the open-balances form in this build.
    B1->setEnabled(false);
#endif
    cxGrid1->MenuBagla(PopupMenu1);

    // ---- bottom bar
    auto *alt = new QHBoxLayout;
    Button1 = new QPushButton(QStringLiteral("Seç"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button2 = new QPushButton(QStringLiteral("Vazgeç"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    for (QPushButton *b : {Button1, Button2}) {
        b->setMinimumSize(130, 36);
        // No button becomes the dialog's default, so Enter is left to the edit's filter.
        b->setAutoDefault(false);
        b->setCursor(Qt::PointingHandCursor);
    }
    alt->addWidget(Button1);
    alt->addStretch(1);
    alt->addWidget(Button2);
    dikey->addLayout(alt);
    connect(Button1, &QPushButton::clicked, this, &Tseccari::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &Tseccari::Button2Click);

    NEdit1->setFocus(Qt::OtherFocusReason);
}

Tseccari::~Tseccari() = default;

QToolButton *Tseccari::durumTusu(int n) const
{
    QToolButton *const t[] = {sepettus, alinditus, onaylanditus, goruldutus, parcalihazirlandi, hazirlanditus, sevktus};
    // Codes outside 1 to 7 give null.
    return n >= 1 && n <= 7 ? t[n - 1] : nullptr;
}

void Tseccari::cagir(const std::function<void(TServerMethods1Client &)> &cagri)
{
    // Closes the connection on every exit from cagir, also when the call throws; it is made after
    // Open, so a failing Open closes nothing. bag must be set before any call.
    struct Kapat {
        TBaglanti *b;
        ~Kapat() { b->Close(); }
    };
    bag->Open();
    Kapat kapat{bag};
    TServerMethods1Client proxy(bag);
    cagri(proxy);
}

bool Tseccari::listeCagrisi(const std::function<void(TServerMethods1Client &)> &cagri)
{
    // Only EUzakHata is caught and shown; other exceptions pass to the caller. False tells the
    // caller to keep the list already shown.
    try {
        cagir(cagri);
    } catch (const EUzakHata &e) {
        CagriHatasiGoster(e);
        return false;
    }
    return true;
}

void Tseccari::SepetSayisiYaz()
{
    int adet = 0;
    // Not caught here: a failure leaves CariSecimiAc before the dialog is shown.
    cagir([&](TServerMethods1Client &p) { adet = p.SepetSayisi(bilgim->Kopya()); });
    sepettus->setText(temsilci::sepetSayisiMetni(adet));
}

void Tseccari::TusSonuclari()
{
    TTusSonuclari t;
    cagir([&](TServerMethods1Client &p) {
        // A null result leaves t as it was constructed.
        if (const TTusSonuclari *s = p.TusSonuclariVer(bilgim->Kopya()))
            t.Kopyala(*s);
    });
    alinditus->setText(QString::number(t.Alindi()));
    onaylanditus->setText(QString::number(t.Onaylandi()));
    goruldutus->setText(QString::number(t.Goruldu()));
    parcalihazirlandi->setText(QString::number(t.ParcaliHazirlandi()));
    hazirlanditus->setText(QString::number(t.Hazirlandi()));
    sevktus->setText(QString::number(t.SevkEdildi()));
}

void Tseccari::showEvent(QShowEvent *e)
{
    // Only the first show sizes the window, so a later show keeps the size the user left.
    if (ilkGosterim_) {
        ilkGosterim_ = false;
        FormShow();
    }
    QDialog::showEvent(e);
    // Focus is set after the base class has shown the dialog.
    NEdit1->setFocus(Qt::OtherFocusReason);
}

void Tseccari::FormShow()
{
    const QScreen *ekran = screen();
    // Without a screen a 1366x768 area is assumed; the window leaves 50 pixels on every side.
    const QRect alan = ekran ? ekran->availableGeometry() : QRect(0, 0, 1366, 768);
    setGeometry(alan.left() + 50, alan.top() + 50, alan.width() - 100, alan.height() - 100);
}

bool Tseccari::eventFilter(QObject *nesne, QEvent *olay)
{
    if (nesne == NEdit1 && olay->type() == QEvent::KeyPress) {
        const int tus = static_cast<QKeyEvent *>(olay)->key();
        // Both Return and the keypad Enter search; returning true keeps the key from the edit and
        // the dialog.
        if (tus == Qt::Key_Return || tus == Qt::Key_Enter) {
            CariListele();
            return true;
        }
    }
    return QDialog::eventFilter(nesne, olay);
}

// Refills the list from a copy of the server's rows, so that a failed call
// leaves what was shown.
static void listeyiDoldur(Tseccari &d, const kw::Tablo &t)
{
    // Controls are disabled while the rows are copied and formatted, then enabled before fitting.
    d.CARILER->DisableControls();
    d.CARILER->TabloKopyala(t);
    FormatAyarla(*d.CARILER);
    d.CARILER->EnableControls();
    d.cxGrid1->DoldurarakSigdir();
    // The first visible row gets focus; the panel is then refreshed directly, which also hides it
    // when the list is empty.
    if (d.cxGrid1->GorunenSatirSayisi() > 0)
        d.cxGrid1->SatiraGit(d.cxGrid1->GorunumSatiriVeri(0));
    d.cxGrid1DBTableView1FocusedRecordChanged();
}

void Tseccari::CariListele()
{
    const QString aranan = temsilci::aramaMetni(NEdit1->text());
    kw::Tablo t;
    // A null result leaves t empty, so the list is cleared; only a failed call keeps the old rows.
    if (!listeCagrisi([&](TServerMethods1Client &p) {
            if (const kw::Tablo *s = p.CariAra(bilgim->Kopya(), aranan))
                t = *s;
        }))
        return;
    listeyiDoldur(*this, t);
    NEdit1->selectAll();
    NEdit1->setFocus();
}

void Tseccari::sBitBtn2Click()
{
    // The search then sends an empty text.
    NEdit1->clear();
    CariListele();
}

void Tseccari::DurumListele(int n)
{
    kw::Tablo t;
    if (!listeCagrisi([&](TServerMethods1Client &p) {
            if (const kw::Tablo *s = p.CariSepetVer(bilgim->Kopya(), n))
                t = *s;
        }))
        return;
    listeyiDoldur(*this, t);
}

void Tseccari::durumTusuClick(int n)
{
    DurumListele(n);
    // Only the basket list sends focus back to the search edit.
    if (n == 1) {
        NEdit1->selectAll();
        NEdit1->setFocus();
    }
}

void Tseccari::cxGrid1DBTableView1FocusedRecordChanged()
{
    if (!cxGrid1->OdakVar()) {
        GroupBox1->hide();
        return;
    }
    // Each field is read from the focused row of the grid.
    const auto alan = [this](const QString &ad) { return cxGrid1->OdakDegeri(ad); };
    for (const auto &[ad, metin] : temsilci::cariBilgileri(alan))
        if (QLabel *l = degerler.value(ad))
            l->setText(metin);
    GroupBox1->show();
}

void Tseccari::CariSecimYap()
{
    if (!cxGrid1->OdakVar())
        return;
    // A missing or non-positive CARINO leaves the dialog open with nothing chosen.
    const int carino = cxGrid1->OdakDegeri(QStringLiteral("CARINO")).toInt();
    if (carino <= 0)
        return;
    // The caller's session record is written before accept, so it is filled by the time exec
    // returns.
    bilgim->setCARINO(carino);
    bilgim->setcarikod(temsilci::degerMetni(cxGrid1->OdakDegeri(QStringLiteral("CARIKOD"))));
    bilgim->setCariAdi(temsilci::degerMetni(cxGrid1->OdakDegeri(QStringLiteral("CARIADI"))));
    accept();
}

void Tseccari::Button1Click() { CariSecimYap(); }

void Tseccari::Button2Click()
{
    // ProgramiBitir is called before the dialog is rejected.
    ProgramiBitir();
    reject();
}

void Tseccari::raporIste(int rapor)
{
    const bool satir = cxGrid1->OdakVar();
    // Without a focused row, 0 and an empty seller name are passed, and the dealer reports return
    // nothing.
    const auto istek = temsilci::raporIstegi(
        temsilci::Rapor(rapor), satir, satir ? cxGrid1->OdakDegeri(QStringLiteral("CARINO")).toInt() : 0,
        satir ? temsilci::degerMetni(cxGrid1->OdakDegeri(QStringLiteral("SATICISI"))) : QString(), *bilgim);
    if (!istek)
        return;
    Ttarihsec t(this);
    if (!istek->ikiTarih)
        t.TekTarih();
    // The hook, when set, stands in for the date dialog.
    const int sonuc = tarihKancasi() ? tarihKancasi()(t) : t.exec();
    if (sonuc != QDialog::Accepted)
        return;
    // Whole days: the pickers' time of day is dropped.
    const double t1 = kw::oleTarih(t.DateTimePicker1->date());
    // Single-date reports send the same date twice.
    const double t2 = istek->ikiTarih ? kw::oleTarih(t.DateTimePicker2->date()) : t1;
    RaporAc(istek->raporno, istek->carino, t1, t2, istek->saticiadi);
}

void Tseccari::C1Click() { raporIste(int(temsilci::Rapor::CariOzeti)); }
void Tseccari::CariAlSatTablosuSatcl1Click() { raporIste(int(temsilci::Rapor::AlisSatisTablosu)); }
void Tseccari::CariTopluAlacakVadeleri1Click() { raporIste(int(temsilci::Rapor::TopluAlacakVadeleri)); }

void Tseccari::RaporAc(int raporno, int carino, double tarih1, double tarih2, const QString &saticiadi)
{
    const QString belgeler = BelgelerKlasoru();
    // The documents folder is created if it is missing.
    QDir().mkpath(belgeler);
    const QString dosya = temsilci::raporDosyaYolu(belgeler, raporno, carino);
    // An older report of the same number never stands for this one.
    if (QFile::exists(dosya))
        QFile::remove(dosya);
    try {
        cagir([&](TServerMethods1Client &p) {
            qint64 size = 0;
            // The report number is passed twice, the second time as the section.
            QByteArray akis = p.RaporGetir(raporno, raporno, bilgim->Sirano(), carino, saticiadi, tarih1, tarih2, size);
            QBuffer b(&akis);
            b.open(QIODevice::ReadOnly);
            // A stream whose length differs from the announced size writes no file.
            if (const auto veri = temsilci::raporAkisiniOku(b, size)) {
                QFile f(dosya);
                // A short write removes the partial file; a file that cannot be opened is never
                // created.
                if (f.open(QIODevice::WriteOnly) && f.write(*veri) != veri->size()) {
                    f.close();
                    f.remove();
                }
            }
        });
    } catch (const std::exception &) {
        // Reports fail silently: no file, nothing opened.
    }
    // The file exists here only when the server's bytes were written in full.
    if (QFile::exists(dosya))
        DosyaAc(dosya);
}

// The focused dealer's open balances, for a copy of the session acting for
// that dealer; the form picks the representative's columns and, for type 2,
// "Fiyat Değiştir".
void Tseccari::B1Click()
{
#if __has_include("bakiyesiparisleru.h")
    if (!cxGrid1->OdakVar())
        return;
    // A copy, so the dialog's own session record keeps its CARINO.
    TSonucBilgisi bilgi(*bilgim);
    bilgi.setCARINO(cxGrid1->OdakDegeri(QStringLiteral("CARINO")).toInt());
    hesap::Tbakiyesiparisler::BakiyeleriAc(this, *bag, bilgi, hesap::BakiyeAcilisi::Temsilci);
#endif
}

int CariSecimiAc(QWidget *sahip, TBaglanti &bag, TSonucBilgisi &bilgim)
{
    Tseccari d(sahip);
    // Connection and session record are set before the two counter calls, which use both.
    d.bag = &bag;
    d.bilgim = &bilgim;
    d.SepetSayisiYaz();
    d.TusSonuclari();
    // Accepted only after CariSecimYap has stored a dealer.
    return d.exec();
}
