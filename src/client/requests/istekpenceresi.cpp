// What the request dialogs share; see istekpenceresi.h.
#include "istekpenceresi.h"

#include "baglantiu.h"
#include "utils.h"

#include <QHBoxLayout>
#include <QPushButton>

namespace istek {

// With autoDefault off the button never becomes the dialog's default button when it takes focus.
// Its object name lets the dialog find it by name.
QPushButton *Dugme(QWidget *ust, const QString &metin, const char *ad)
{
    auto *b = new QPushButton(metin, ust);
    b->setObjectName(QString::fromLatin1(ad));
    b->setAutoDefault(false);
    b->setMinimumWidth(110);
    return b;
}

// Either button may be null and is then left out. The stretch of factor 1 between them pushes
// `sag` to the right edge, even when `sol` is missing.
QHBoxLayout *AltCubuk(QPushButton *sol, QPushButton *sag)
{
    auto *cubuk = new QHBoxLayout;
    if (sol)
        cubuk->addWidget(sol);
    cubuk->addStretch(1);
    if (sag)
        cubuk->addWidget(sag);
    return cubuk;
}

QString IstasyonKimligi(const TSonucBilgisi &bilgi)
{
    const QString id = bilgi.BILGISAYARID();
    return id.isEmpty() ? BilgisayarIdAl() : id;
}

}  // namespace istek
