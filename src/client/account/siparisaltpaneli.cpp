// The shared lower panel; see siparisaltpaneli.h.
#include "siparisaltpaneli.h"

#include "baglantiu.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace hesap {

// Only the representative's note is trimmed before the test. A note of ours that holds only spaces
// still gets its own line, and an empty note of ours is dropped, so the separator line comes
// first.
QString alanNotuMetni(const QString &bizimMesaj, const QString &saticiNotu)
{
    if (saticiNotu.trimmed().isEmpty())
        return bizimMesaj;
    QStringList satirlar;
    if (!bizimMesaj.isEmpty())
        satirlar << bizimMesaj;
    satirlar << QString(22, QLatin1Char('-')) << QStringLiteral("Satıcı Notu:") << saticiNotu;
    return satirlar.join(QLatin1Char('\n'));
}

// Lays out four regions side by side in one horizontal layout: the "Sipariş Bilgileri" box
// (stretch 3), the two read-only memos (stretch 3 each), the "Tutar" box (stretch 2) and a button
// column with no stretch. The labels and memos are public members that DipYaz and ToplamYaz fill
// later.
TSiparisAltPaneli::TSiparisAltPaneli(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("altPanel"));
    auto *yatay = new QHBoxLayout(this);
    yatay->setContentsMargins(4, 4, 4, 4);

    // Each value label can be selected with the mouse so its text can be copied. Money labels pass
    // `saga` so their amounts line up on the right. The object name repeats the member name, so
    // the label can be found by name.
    const auto deger = [](QWidget *ust, const char *ad, bool saga) {
        auto *l = new QLabel(ust);
        l->setObjectName(QString::fromLatin1(ad));
        l->setTextInteractionFlags(Qt::TextSelectableByMouse);
        if (saga)
            l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return l;
    };

    auto *bilgiler = new QGroupBox(QStringLiteral("Sipariş Bilgileri"), this);
    auto *form = new QFormLayout(bilgiler);
    form->setVerticalSpacing(2);
    _sipdurun = deger(bilgiler, "_sipdurun", false);
    _teslimcinsi = deger(bilgiler, "_teslimcinsi", false);
    _kargocinsi = deger(bilgiler, "_kargocinsi", false);
    _kargo = deger(bilgiler, "_kargo", false);
    _veren = deger(bilgiler, "_veren", false);
    form->addRow(QStringLiteral("Sipariş Durumu:"), _sipdurun);
    form->addRow(QStringLiteral("Teslim Cinsi:"), _teslimcinsi);
    form->addRow(QStringLiteral("Kargo Cinsi:"), _kargocinsi);
    form->addRow(QStringLiteral("Kargo:"), _kargo);
    form->addRow(QStringLiteral("Veren:"), _veren);
    yatay->addWidget(bilgiler, 3);

    // Each memo gets its caption above it in its own vertical layout, and that layout is added to
    // `duzen` with stretch 3. Because `this` is the parent, the memos and captions sit directly
    // under the panel rather than in a group box.
    const auto memo = [this](const char *ad, const QString &baslik, QHBoxLayout *duzen) {
        auto *kutu = new QVBoxLayout;
        kutu->addWidget(new QLabel(baslik, this));
        auto *m = new QPlainTextEdit(this);
        m->setObjectName(QString::fromLatin1(ad));
        m->setReadOnly(true);
        kutu->addWidget(m, 1);
        duzen->addLayout(kutu, 3);
        return m;
    };
    _sizin = memo("_sizin", QStringLiteral("Mesajınız:"), yatay);
    _bizim = memo("_bizim", QStringLiteral("Siparişi Alanın Notu:"), yatay);

    auto *tutar = new QGroupBox(QStringLiteral("Tutar"), this);
    auto *tform = new QFormLayout(tutar);
    tform->setVerticalSpacing(2);
    aratoplaml = deger(tutar, "aratoplaml", true);
    indiriml = deger(tutar, "indiriml", true);
    nettutarl = deger(tutar, "nettutarl", true);
    vergil = deger(tutar, "vergil", true);
    geneltoplaml = deger(tutar, "geneltoplaml", true);
    QFont kalin = geneltoplaml->font();
    kalin.setBold(true);
    geneltoplaml->setFont(kalin);
    tform->addRow(QStringLiteral("Toplam:"), aratoplaml);
    tform->addRow(QStringLiteral("İndirim Toplam:"), indiriml);
    tform->addRow(QStringLiteral("Ara Toplam:"), nettutarl);
    tform->addRow(QStringLiteral("Vergi:"), vergil);
    tform->addRow(QStringLiteral("Genel Toplam:"), geneltoplaml);
    tutar->setMinimumWidth(260);
    yatay->addWidget(tutar, 2);

    auto *tuslar = new QVBoxLayout;
    Button1 = new QPushButton(QStringLiteral("Kapat"), this);
    Button2 = new QPushButton(QStringLiteral("Excel Kaydet"), this);
    Button3 = new QPushButton(QStringLiteral("Tekrar Sipariş"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button2->setObjectName(QStringLiteral("Button2"));
    Button3->setObjectName(QStringLiteral("Button3"));
    // Hidden from the start, so a window that does not call show on it gets only "Kapat" and
    // "Excel Kaydet".
    Button3->hide();
    for (QPushButton *b : {Button1, Button2, Button3}) {
        b->setMinimumSize(120, 44);
        // Without this, a button that took the focus in a dialog would become its default, and
        // Enter would press "Kapat" or "Tekrar Sipariş".
        b->setAutoDefault(false);
        tuslar->addWidget(b);
    }
    tuslar->addStretch(1);
    yatay->addLayout(tuslar);
    // Fills the five amount labels from a default-built totals value, so they hold formatted text
    // before any order is loaded rather than staying blank.
    ToplamYaz({});
}

void TSiparisAltPaneli::DipYaz(const TSiparisDipAyrinti &a, bool saticiNotuyla)
{
    _sipdurun->setText(a.Durumu());
    _teslimcinsi->setText(a.TeslimCinsi());
    _kargocinsi->setText(a.KargoCinsi());
    _kargo->setText(a.Kargo());
    _veren->setText(a.Veren());
    _sizin->setPlainText(a.SizinMesaj());
    // With `saticiNotuyla` false, the memo shows our note alone and any representative's note is
    // left out. Example: our note "Acil" and representative note "Pazartesi" give four lines:
    // "Acil", 22 hyphens, "Satıcı Notu:", "Pazartesi".
    _bizim->setPlainText(saticiNotuyla ? alanNotuMetni(a.BizimMesaj(), a.SaticiNotu()) : a.BizimMesaj());
}

void TSiparisAltPaneli::ToplamYaz(const SiparisToplamlari &t)
{
    aratoplaml->setText(toplamMetni(t.toplam));
    indiriml->setText(toplamMetni(t.indirim));
    nettutarl->setText(toplamMetni(t.ara));
    vergil->setText(toplamMetni(t.vergi));
    // The grand total goes through its own formatter, the two-integer-digit pattern, while the
    // four other labels share toplamMetni.
    geneltoplaml->setText(genelToplamMetni(t.genel));
}

}  // namespace hesap
