// The price dialog; see fiyatdegistiru.h.
#include "fiyatdegistiru.h"

#include "bakiyedegistiru.h"
#include "paraedit.h"
#include "sayibicimi.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace hesap {

// Example: fiyat 200, oran 10, kdv 20 give net 200 − 20 = 180 and kdvDahil 180 × 1.20 = 216.
NetFiyat NetFiyatHesapla(double fiyat, double oran, double kdv)
{
    NetFiyat n;
    n.net = oran > 0 ? fiyat - oran * fiyat / 100 : fiyat;
    n.kdvDahil = n.net * (1 + kdv / 100);
    return n;
}

namespace {

// The edit's text as a number; 0 when it cannot be read.
double okunan(kt::ParaEdit *e)
{
    // cleanText drops the " TL" suffix. Removing the group separator lets "1.234,50" in a Turkish
    // locale read as 1234.5.
    QString m = e->cleanText();
    m.remove(e->locale().groupSeparator());
    bool tamam = false;
    const double v = e->locale().toDouble(m.trimmed(), &tamam);
    return tamam ? v : 0.0;
}

}  // namespace

Tfiyatdegistir::Tfiyatdegistir(QWidget *AOwner, double kdv) : QDialog(AOwner, Qt::Tool), kdv_(kdv)
{
    setObjectName(QStringLiteral("fiyatdegistir"));
    setWindowTitle(QStringLiteral("Fiyat Değiştir"));
    setSizeGripEnabled(true);
    auto *dikey = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    _fiyat = new kt::ParaEdit(this);
    _iskonto = new kt::ParaEdit(this);
    _fiyat->setObjectName(QStringLiteral("_fiyat"));
    _iskonto->setObjectName(QStringLiteral("_iskonto"));
    for (kt::ParaEdit *e : {_fiyat, _iskonto}) {
        e->setSuffix(QStringLiteral(" TL"));
        e->setMinimumWidth(200);
        e->setKeyboardTracking(true);
        e->installEventFilter(this);
        // The inner line edit is filtered too, because key releases go to the focused line edit
        // rather than to the spin box itself.
        e->findChild<QLineEdit *>()->installEventFilter(this);
    }
    _fiyat->setRange(0, 999999999.99);
    // The rate is capped at 100, so the net price cannot go below zero.
    _iskonto->setRange(0, 100);
    LBLNET = new QLabel(QStringLiteral("Net Fiyat:"), this);
    LABELKDV = new QLabel(QStringLiteral("Net Fiyat:"), this);
    LBLNET->setObjectName(QStringLiteral("LBLNET"));
    LABELKDV->setObjectName(QStringLiteral("LABELKDV"));
    form->addRow(QStringLiteral("Fiyat:"), _fiyat);
    form->addRow(QStringLiteral("İndirim Oranı %:"), _iskonto);
    form->addRow(QStringLiteral("Net Fiyat:"), LBLNET);
    form->addRow(QStringLiteral("KDV Dahil Fiyat:"), LABELKDV);
    dikey->addLayout(form);

    dikey->addLayout(degistirTuslari(this, Button1, Button2));
}

void Tfiyatdegistir::NetHesapla()
{
    const NetFiyat n = NetFiyatHesapla(okunan(_fiyat), okunan(_iskonto), kdv_);
    LBLNET->setText(kt::sayiBicimle(n.net, u"#,###,##00.00"));
    LABELKDV->setText(kt::sayiBicimle(n.kdvDahil, u"#,###,##00.00"));
}

bool Tfiyatdegistir::eventFilter(QObject *o, QEvent *e)
{
    // Every key release recalculates, arrows and Tab included, so the labels follow both typing
    // and stepping.
    if (e->type() == QEvent::KeyRelease && (o == _fiyat || o == _iskonto || o->parent() == _fiyat || o->parent() == _iskonto))
        NetHesapla();
    // The event is passed on, never consumed, so the edits still handle their keys.
    return QDialog::eventFilter(o, e);
}

}  // namespace hesap
