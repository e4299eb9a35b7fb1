// What the request dialogs share; see istekpenceresi.h.
#include "istekpenceresi.h"

#include "baglantiu.h"
#include "utils.h"

#include <QHBoxLayout>
#include <QPushButton>

namespace istek {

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
