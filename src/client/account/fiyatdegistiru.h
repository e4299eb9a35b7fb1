// "Fiyat Değiştir": a new unit price and discount rate for a balance line
// (representatives of type 2), with the net and VAT-inclusive price shown as
// they are typed.
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
namespace kt {
class ParaEdit;
}

namespace hesap {

struct NetFiyat {
    double net = 0;
    double kdvDahil = 0;
};
// net = price less rate % (a rate of 0 or below gives none); the
// VAT-inclusive price at the line's own VAT rate `kdv` (percent). Unrounded.
NetFiyat NetFiyatHesapla(double fiyat, double oran, double kdv);

class Tfiyatdegistir : public QDialog {
    Q_OBJECT
public:
    // `kdv`: the line's VAT rate in percent.
    Tfiyatdegistir(QWidget *AOwner, double kdv);

    kt::ParaEdit *_fiyat;     // "Fiyat:"
    kt::ParaEdit *_iskonto;   // "İndirim Oranı %:" (at most 100)
    QLabel *LBLNET;           // "Net Fiyat:"
    QLabel *LABELKDV;         // "KDV Dahil Fiyat:"
    QPushButton *Button1;     // "Değiştir"
    QPushButton *Button2;     // "Vazgeç"

    // Both labels from what the edits hold now ("#,###,##00.00").
    void NetHesapla();

protected:
    bool eventFilter(QObject *o, QEvent *e) override;   // _fiyatKeyUp, _iskontoKeyUp

private:
    double kdv_;
};

}  // namespace hesap
