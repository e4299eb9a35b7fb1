// The web request form; see formistekyeniu.h.
#include "formistekyeniu.h"

#include "istekpenceresi.h"
#include "webgorunum.h"

#include <QPushButton>
#include <QVBoxLayout>

Tformistekyeni::Tformistekyeni(QWidget *owner)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("formistekyeni"));
    resize(780, 555);
    sitem = new kt::WebGorunum(this);
    sitem->setObjectName(QStringLiteral("sitem"));
    Button1 = istek::Dugme(this, QStringLiteral("Kapat"), "Button1");

    auto *ana = new QVBoxLayout(this);
    // Margins are zero except 6 at the bottom, so the page fills the dialog to its edges.
    ana->setContentsMargins(0, 0, 0, 6);
    ana->addWidget(sitem, 1);
    // The bar is given only "Kapat"; no second button is passed.
    QHBoxLayout *alt = istek::AltCubuk(Button1, nullptr);
    alt->setContentsMargins(6, 0, 6, 0);
    ana->addLayout(alt);

    connect(Button1, &QPushButton::clicked, this, &Tformistekyeni::Button1Click);
}

// reject() makes exec return Rejected; what happens next is up to the opener.
void Tformistekyeni::Button1Click() { reject(); }

