// The contact tab; see iletisimsayfasi.h.
#include "iletisimsayfasi.h"

#include "utils.h"
#include "webgorunum.h"

#include <QShowEvent>
#include <QVBoxLayout>

namespace bildirim {

TIletisimSayfasi::TIletisimSayfasi(QWidget *sekme) : QWidget(sekme)
{
    setObjectName(QStringLiteral("iletisimSayfasi"));
    if (sekme) {
        auto *d = new QVBoxLayout(sekme);
        d->setContentsMargins(0, 0, 0, 0);
        d->addWidget(this);
    }
    // The layout stays empty until the first showing adds the web view.
    auto *d = new QVBoxLayout(this);
    d->setContentsMargins(0, 0, 0, 0);
}

QUrl TIletisimSayfasi::adres() { return QUrl(WebAdresi()); }

void TIletisimSayfasi::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    // Only program-made shows, such as switching to the tab, reload the page.
    if (!e->spontaneous())
        iletisim_tabShow();
}

void TIletisimSayfasi::iletisim_tabShow()
{
    // The view is built once; each later showing only loads the page again through Ac.
    if (!WebBrowser1_) {
        WebBrowser1_ = new kt::WebGorunum(this);
        WebBrowser1_->setObjectName(QStringLiteral("WebBrowser1"));
        layout()->addWidget(WebBrowser1_);
    }
    WebBrowser1_->Ac(adres());
}

}  // namespace bildirim
