// The embedded balances; see bakiyesekmesi.h.
#include "bakiyesekmesi.h"

#include "anapencere.h"
#include "bakiyesiparisleru.h"

#include <QEvent>
#include <QWidget>

namespace hesap {

TBakiyeSekmesi::TBakiyeSekmesi(IAnaPencere &ana, QWidget *sekme) : QObject(sekme), ana_(ana), sekme_(sekme)
{
    // The form's lifetime follows the tab sheet's own show and hide events.
    sekme_->installEventFilter(this);
}

bool TBakiyeSekmesi::eventFilter(QObject *o, QEvent *e)
{
    // Only non-spontaneous events count, that is, Qt's own show and hide such as switching tabs,
    // not window-system ones such as minimizing.
    if (o == sekme_ && !e->spontaneous()) {
        if (e->type() == QEvent::Show)
            sTabbakiyelerShow();
        else if (e->type() == QEvent::Hide)
            sTabbakiyelerHide();
    }
    return QObject::eventFilter(o, e);
}

void TBakiyeSekmesi::sTabbakiyelerShow()
{
    // Any earlier form is deleted first, so showing the tab twice never leaves two forms.
    sTabbakiyelerHide();
    form_ = new Tbakiyesiparisler(sekme_, ana_.bagc(), ana_.sbilgi(), BakiyeAcilisi::Sekme);
    form_->Gom(sekme_);
    form_->show();
    form_->BakiyeAlalim();
}

void TBakiyeSekmesi::sTabbakiyelerHide()
{
    // form_ is a QPointer, so it holds null once the form is gone, and deleting null does nothing.
    delete form_.data();
}

}  // namespace hesap
