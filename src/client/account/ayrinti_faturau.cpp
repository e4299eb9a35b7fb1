// The invoice detail; see ayrinti_faturau.h.
#include "ayrinti_faturau.h"

#include "izgara.h"
#include "siparistoplam.h"
#include "tanitimlistesi.h"
#include "utils.h"
#include "veriseti.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace hesap {

// Builds the invoice-line columns in three parts. First come seventeen columns with no hiding
// flag: OEMNO summed as a count and the quantity as a total. Then come columns marked Gizli, and
// last come columns marked both Gizli and SecicideYok.
QVector<kt::IzgaraKolonu> faturaKolonlari()
{
    using K = kt::IzgaraKolonu;
    QVector<K> k;
    k << K("OEMNO", "Oem No").Ozet(kt::OzetTuru::Sayi) << K("STOKADI", "Açıklama") << K("FINISHKOD", "Finish Kod")
      << K("MARKA", "Marka") << K("MODEL", "Model") << K("ANAGRUP", "Ana Grup") << K("BIRIM", "Birim")
      << K("STOKHAR_MIKTAR", "Miktar").Ozet(kt::OzetTuru::Toplam) << K("STOKHAR_TLBIRIMFIYATI", "Birim Fiyat")
      << K("STOKHAR_TLTUTAR", "Tutar") << K("STOKHAR_INDIRIM1", "%İnd1 ") << K("STOKHAR_INDIRIM2", "%İnd2")
      << K("KDV", "Kdv") << K("STOKHAR_TOPLAMINDIRIM", "İndirim Tutarı") << K("STOKHAR_TOPLAMMASRAF", "Masraf Toplamı")
      << K("STOKHAR_NETTLBIRIMFIYATI", "Net Birim Fiyat") << K("STOKHAR_NETTLTUTAR", "Net Tutar");
    // The field names are Latin-1 literals and the titles are decoded with fromUtf8, so the
    // Turkish letters in titles such as "Özel Kod" come through intact.
    for (const auto &[alan, baslik] : QList<QPair<const char *, const char *>>{
             {"OZELKOD", "Özel Kod"}, {"BARKOD", "Barkod"}, {"STOKHAR_HAREKETTARIHI", "Tarih"},
             {"STOKHAR_HAREKETTIPI2", "Türü"}, {"EVRAKNO", "Evrak No"}, {"STOKHAR_TLVERGI", "Vergi"},
             {"IRSALIYEEVRAKNO", "İrsaliye No"}, {"STOKHAR_IRSTARIHI", "İrsaliye Tarihi"},
             {"SATIRACIKLMASI", "Açıklama"}, {"STOKHAR_SAAT", "Saat"}, {"STOKHAR_VADE", "Vade(Gün)"},
             {"SIPARISEVRAKNO", "Sipariş EvrakNo"}, {"SIPARISTARIHI", "Sipariş Tarihi"}, {"IRSALIYETIP2", "İrsaliye Tipi"}})
        k << K(QLatin1String(alan), QString::fromUtf8(baslik)).Gizli();
    QList<QPair<QString, QString>> gizli;
    // Generates the discount columns 3 to 8: STOKHAR_INDIRIM3 titled "%İnd3" through
    // STOKHAR_INDIRIM8 titled "%İnd8". Columns 1 and 2 are already among the shown columns above.
    for (int i = 3; i <= 8; ++i)
        gizli << qMakePair(QStringLiteral("STOKHAR_INDIRIM%1").arg(i), QStringLiteral("%İnd%1").arg(i));
    for (const auto &[alan, baslik] : QList<QPair<const char *, const char *>>{
             {"STOKHAR_DOVIZBIRIMFIYATI", "Döviz Birim Fiyat"}, {"STOKHAR_DOVIZVERGI", "Döviz Vergi"},
             {"STOKHAR_DOVIZTUTAR", "Döviz Tutar"}, {"STOKHAR_PARTI", "Parti"}, {"STOKHAR_BEDEN", "Beden"},
             {"STOKHAR_RENK", "Renk"}, {"STOKHAR_MASRAF1", "%Masraf1"}, {"STOKHAR_MASRAF2", "%Masraf2"},
             {"STOKHAR_DOVIZTOPLAMINDIRIM", "Döviz İndirim Tutar"}, {"STOKHAR_DOVIZTOPLAMMASRAF", "Döviz Masraf Tutarı"},
             {"STOKHAR_NETDOVIZBIRIMFIYATI", "Net Döviz Birim Fiyat"}, {"STOKHAR_NETDOVIZTUTAR", "Net Döviz Tutar"},
             {"STOKHAR_KURTL", "KurTL"}, {"SATICIADI", "Satıcısı"}, {"SIPARISTIPI", ""}, {"IRSALIYETIPINO", ""},
             {"STOKCARIKOD", ""}, {"SUBE_NO", ""}, {"STOKHAR_CARINO", ""}, {"KUR_KURSIMGE", ""}, {"URETICIKODU", ""},
             {"DPKOD", ""}, {"ENADI", ""}, {"PKOD", ""}, {"BELGENO", ""}, {"IDNO", ""}})
        gizli << qMakePair(QString::fromLatin1(alan), QString::fromUtf8(baslik));
    // Every entry gathered in gizli, including those with empty titles, gets both Gizli and
    // SecicideYok.
    for (const auto &[alan, baslik] : gizli)
        k << K(alan, baslik).Gizli().SecicideYok();
    return k;
}

namespace {

// This dialog's grid has a header and row height of 40 and no group footers.
kt::IzgaraStili detayStili()
{
    kt::IzgaraStili s;
    s.baslikYuksekligi = 40;
    s.satirYuksekligi = 40;
    s.grupAltlari = false;
    return s;
}

}  // namespace

// fatura is bound to the grid and supplies the line columns and the header labels. alt is read
// only by ToplamYaz for the totals. Neither dataset is loaded here.
Tayrinti_fatura::Tayrinti_fatura(QWidget *AOwner) : QDialog(AOwner)
{
    setObjectName(QStringLiteral("ayrinti_fatura"));
    setWindowTitle(QStringLiteral("Evrak Ayrıntısı"));
    setSizeGripEnabled(true);
    fatura = new kt::VeriSeti(this);
    alt = new kt::VeriSeti(this);
    fatura->setObjectName(QStringLiteral("fatura"));
    alt->setObjectName(QStringLiteral("alt"));
    cxGrid2 = new kt::Izgara(this);
    cxGrid2->setObjectName(QStringLiteral("cxGrid2"));
    cxGrid2->StilAyarla(detayStili());
    cxGrid2->KolonlariKur(faturaKolonlari());
    cxGrid2->Bagla(fatura);
    // On every size change of the grid, the columns are refitted to its width.
    connect(cxGrid2, &kt::Izgara::boyutDegisti, this, &Tayrinti_fatura::GenisligeSigdir);

    // Makes a label whose text the mouse can select. The amount labels pass saga true so their
    // figures line up on the right.
    const auto deger = [this](const char *ad, bool saga) {
        auto *l = new QLabel(this);
        l->setObjectName(QString::fromLatin1(ad));
        l->setTextInteractionFlags(Qt::TextSelectableByMouse);
        if (saga)
            l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return l;
    };
    auto *evrak = new QGroupBox(QStringLiteral("Evrak Bilgileri"), this);
    auto *ef = new QFormLayout(evrak);
    _tarih = deger("_tarih", false);
    _evrakcinsi = deger("_evrakcinsi", false);
    _saticiadi = deger("_saticiadi", false);
    _evrakno = deger("_evrakno", false);
    _vadegun = deger("_vadegun", false);
    ef->addRow(QStringLiteral("Tarih:"), _tarih);
    ef->addRow(QStringLiteral("Evrak Cinsi:"), _evrakcinsi);
    ef->addRow(QStringLiteral("Temsilci:"), _saticiadi);
    ef->addRow(QStringLiteral("Evrak No:"), _evrakno);
    ef->addRow(QStringLiteral("Vade (Gün):"), _vadegun);

    auto *toplam = new QGroupBox(this);
    auto *tf = new QFormLayout(toplam);
    aratoplaml = deger("aratoplaml", true);
    indiriml = deger("indiriml", true);
    nettutarl = deger("nettutarl", true);
    vergil = deger("vergil", true);
    geneltoplaml = deger("geneltoplaml", true);
    QFont kalin = geneltoplaml->font();
    kalin.setBold(true);
    geneltoplaml->setFont(kalin);
    tf->addRow(QStringLiteral("Toplam:"), aratoplaml);
    tf->addRow(QStringLiteral("İndirim Toplam:"), indiriml);
    tf->addRow(QStringLiteral("Ara Toplam:"), nettutarl);
    tf->addRow(QStringLiteral("Vergi:"), vergil);
    tf->addRow(QStringLiteral("Genel Toplam:"), geneltoplaml);
    toplam->setMinimumWidth(260);

    Kapat = new QPushButton(QStringLiteral("Kapat"), this);
    Button2 = new QPushButton(QStringLiteral("Excel Kaydet"), this);
    Kapat->setObjectName(QStringLiteral("Kapat"));
    Button2->setObjectName(QStringLiteral("Button2"));
    auto *tuslar = new QVBoxLayout;
    // With autoDefault off, neither button becomes the dialog's default when it takes focus, so
    // Enter does not press it by accident.
    for (QPushButton *b : {Kapat, Button2}) {
        b->setMinimumSize(120, 44);
        b->setAutoDefault(false);
        tuslar->addWidget(b);
    }
    tuslar->addStretch(1);
    connect(Kapat, &QPushButton::clicked, this, &Tayrinti_fatura::KapatClick);
    connect(Button2, &QPushButton::clicked, this, &Tayrinti_fatura::Button2Click);

    // Stretch factors 3 and 2 split the spare width between the document box and the totals box.
    // The grid above takes the spare height with factor 1.
    auto *alttaki = new QHBoxLayout;
    alttaki->addWidget(evrak, 3);
    alttaki->addStretch(1);
    alttaki->addWidget(toplam, 2);
    alttaki->addLayout(tuslar);
    auto *dikey = new QVBoxLayout(this);
    dikey->addWidget(cxGrid2, 1);
    dikey->addLayout(alttaki);
}

// Best widths are computed inside one BeginUpdate/EndUpdate pair, then the labels are filled.
// Proportional fitting runs last, so it scales from the best widths.
void Tayrinti_fatura::EnIyile()
{
    cxGrid2->BeginUpdate();
    cxGrid2->EnIyiGenislik();
    cxGrid2->EndUpdate();
    ToplamYaz();
    GenisligeSigdir();
}

void Tayrinti_fatura::GenisligeSigdir() { katalog::genisligeOrantiliSigdir(cxGrid2); }

// The totals come from row 0 of alt. A missing field or an empty alt gives 0.0, so toplamMetni
// still gets a number; for example, if alt lacks KDVTUTAR, the Vergi label shows toplamMetni(0.0).
void Tayrinti_fatura::ToplamYaz()
{
    const auto tutar = [this](const char *alan) {
        const int a = alt->alanNo(QLatin1String(alan));
        return alt->RecordCount() > 0 && a >= 0 ? alt->deger(0, a).toDouble() : 0.0;
    };
    aratoplaml->setText(toplamMetni(tutar("TOPLAM")));
    indiriml->setText(toplamMetni(tutar("TOPLAMINDIRIM")));
    nettutarl->setText(toplamMetni(tutar("MATRAH")));
    geneltoplaml->setText(toplamMetni(tutar("KDVDAHIL")));
    vergil->setText(toplamMetni(tutar("KDVTUTAR")));
    // The header of the document: the last line's values.
    const auto son = [this](const char *alan) {
        // With 3 lines, n is 3 and the header fields are read from row 2 in their displayed form.
        // A field missing from fatura leaves its label empty.
        const int a = fatura->alanNo(QLatin1String(alan));
        const int n = fatura->RecordCount();
        return n > 0 && a >= 0 ? fatura->gosterim(n - 1, a) : QString();
    };
    _tarih->setText(son("STOKHAR_HAREKETTARIHI"));
    _evrakcinsi->setText(son("STOKHAR_HAREKETTIPI2"));
    _saticiadi->setText(son("SATICIADI"));
    _evrakno->setText(son("EVRAKNO"));
    _vadegun->setText(son("STOKHAR_VADE"));
    katalog::pencereyiYerlestir(this, 40);
    // FormatAyarla is applied to fatura after the labels have been filled and the window placed.
    FormatAyarla(*fatura);
}

// Export is left entirely to the grid's own ExcelKaydet.
void Tayrinti_fatura::Button2Click() { cxGrid2->ExcelKaydet(); }

}  // namespace hesap
