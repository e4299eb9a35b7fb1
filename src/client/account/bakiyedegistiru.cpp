// The quantity dialog; see bakiyedegistiru.h.
#include "bakiyedegistiru.h"

#include "sayiedit.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace hesap {

// Both buttons are parented to `d`, so they live as long as the dialog; the returned layout has no
// parent until the caller adds it.
QHBoxLayout *degistirTuslari(QDialog *d, QPushButton *&degistir, QPushButton *&vazgec)
{
    auto *tuslar = new QHBoxLayout;
    degistir = new QPushButton(QStringLiteral("Değiştir"), d);
    vazgec = new QPushButton(QStringLiteral("Vazgeç"), d);
    degistir->setObjectName(QStringLiteral("Button1"));
    vazgec->setObjectName(QStringLiteral("Button2"));
    tuslar->addStretch(1);
    tuslar->addWidget(degistir);
    tuslar->addWidget(vazgec);
    QObject::connect(degistir, &QPushButton::clicked, d, &QDialog::accept);
    QObject::connect(vazgec, &QPushButton::clicked, d, &QDialog::reject);
    return tuslar;
}

// The dialog is a Qt::Tool window over its owner.
Tbakiyedegistir::Tbakiyedegistir(QWidget *AOwner) : QDialog(AOwner, Qt::Tool)
{
    setObjectName(QStringLiteral("bakiyedegistir"));
    setWindowTitle(QStringLiteral("Bakiye Değiştir"));
    // Delete-on-close is off so the dialog can live on the stack and its fields can still be read
    // after exec returns.
    setAttribute(Qt::WA_DeleteOnClose, false);
    auto *dikey = new QVBoxLayout(this);

    // Each value label gets its object name and a minimum width of 220, so the values line up in
    // both groups.
    const auto deger = [this](const char *ad) {
        auto *l = new QLabel(this);
        l->setObjectName(QString::fromLatin1(ad));
        l->setMinimumWidth(220);
        return l;
    };
    auto *stok = new QGroupBox(QStringLiteral("Stok"), this);
    auto *f1 = new QFormLayout(stok);
    barkod = deger("barkod");
    adi = deger("adi");
    adi->setWordWrap(true);
    finishkod = deger("finishkod");
    marka = deger("marka");
    model = deger("model");
    f1->addRow(QStringLiteral("Barkod:"), barkod);
    f1->addRow(QStringLiteral("Açıklama:"), adi);
    f1->addRow(QStringLiteral("Finish Kod:"), finishkod);
    f1->addRow(QStringLiteral("Marka:"), marka);
    f1->addRow(QStringLiteral("Model:"), model);
    dikey->addWidget(stok);

    auto *miktar = new QGroupBox(QStringLiteral("Miktar"), this);
    auto *f2 = new QFormLayout(miktar);
    alinansiparis = deger("alinansiparis");
    teslimedilen = deger("teslimedilen");
    elimizde = deger("elimizde");
    eskibakiye = deger("eskibakiye");
    adet = new kt::SayiEdit(this);
    adet->setObjectName(QStringLiteral("adet"));
    // The new balance must be from 1 to 1000 and starts at 1.
    adet->SetMinMax(1, 1000);
    adet->SetValue(1);
    // The caption is kept as a member so ElimizdeGoster can hide it together with its value; a row
    // added with plain caption text could not be hidden.
    elimizdeBaslik = new QLabel(QStringLiteral("Elimizde:"), this);
    f2->addRow(QStringLiteral("Alınan sipariş:"), alinansiparis);
    f2->addRow(QStringLiteral("Teslim Edilen:"), teslimedilen);
    f2->addRow(elimizdeBaslik, elimizde);
    f2->addRow(QStringLiteral("Eski bakiye:"), eskibakiye);
    f2->addRow(QStringLiteral("Yeni bakiye:"), adet);
    dikey->addWidget(miktar);

    dikey->addLayout(degistirTuslari(this, Button1, Button2));
    // Enter in the quantity is the dialog's own (adetKeyDown), not a button's.
    Button1->setAutoDefault(false);
    Button2->setAutoDefault(false);

    // The filter is installed on both the number edit and its inner line edit, because the key
    // press arrives at the line edit that has focus.
    adet->installEventFilter(this);
    adet->findChild<QLineEdit *>()->installEventFilter(this);
    adet->setFocus();
}

void Tbakiyedegistir::ElimizdeGoster(bool goster)
{
    elimizde->setVisible(goster);
    elimizdeBaslik->setVisible(goster);
}

bool Tbakiyedegistir::eventFilter(QObject *o, QEvent *e)
{
    // Catches key presses sent to the number edit itself or to any of its direct children.
    if ((o == adet || o->parent() == adet) && e->type() == QEvent::KeyPress) {
        const auto *k = static_cast<QKeyEvent *>(e);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            // interpretText takes in text that was typed but not yet committed. Example: typing 25
            // and pressing Enter accepts with 25, not the earlier 1.
            adet->interpretText();
            if (adet->value() > 0)
                accept();
            // Enter is always consumed; when the value is not above 0 the dialog simply stays
            // open.
            return true;
        }
    }
    // All other events go through the normal dialog handling.
    return QDialog::eventFilter(o, e);
}

}  // namespace hesap
