// "Bakiye Değiştir": the new open quantity of a balance line (1 to 1000),
// with the line's stock and quantity data beside it.
#pragma once

#include <QDialog>

class QHBoxLayout;
class QLabel;
class QPushButton;
namespace kt {
class SayiEdit;
}

namespace hesap {

// The button row of the balance dialogs: "Değiştir" (accepts) and "Vazgeç"
// (rejects) at the right, named Button1 and Button2.
QHBoxLayout *degistirTuslari(QDialog *d, QPushButton *&degistir, QPushButton *&vazgec);

class Tbakiyedegistir : public QDialog {
    Q_OBJECT
public:
    explicit Tbakiyedegistir(QWidget *AOwner);

    QLabel *barkod, *adi, *finishkod, *marka, *model;
    QLabel *alinansiparis, *teslimedilen, *elimizde, *eskibakiye;
    QLabel *elimizdeBaslik;
    kt::SayiEdit *adet;      // "Yeni bakiye:", has the focus
    QPushButton *Button1;    // "Değiştir"
    QPushButton *Button2;    // "Vazgeç"

    // "Elimizde:" with its caption.
    void ElimizdeGoster(bool goster);

protected:
    bool eventFilter(QObject *o, QEvent *e) override;   // adetKeyDown
};

}  // namespace hesap
