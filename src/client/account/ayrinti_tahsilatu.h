// "Evrak Ayrıntı": the lines of one collection or payment, and for a card
// payment taken through the virtual POS its receipt as a PDF ("PDF Al").
#pragma once

#include <QByteArray>
#include <QDialog>
#include <QString>

class QPushButton;
class TBaglanti;
namespace kt {
class Izgara;
class VeriSeti;
}

namespace hesap {

// Where receipt `sirano` is written: <Documents>/sanalposodeme<sirano>.pdf.
QString dekontYolu(int sirano);

// Removes an older file at `yol`, then writes `akis` there only when it came
// whole: `boy` bytes announced (not 0) and as many received. A file that
// cannot be written whole is not left behind. True when written.
bool DekontKaydet(const QString &yol, const QByteArray &akis, qint64 boy);

class Tayrinti_tahsilat : public QDialog {
    Q_OBJECT
public:
    explicit Tayrinti_tahsilat(QWidget *AOwner);

    // Float display formats of TAH; "PDF Al" shown when sirano > 0.
    void EnIyile();
    void KapatClick() { accept(); }
    void Button2Click();
    // Downloads receipt `sirano` over `con` into the Documents folder and
    // opens it with the desktop's PDF viewer; a receipt that did not come
    // whole leaves no file and opens nothing.
    void belgeyazClick();

    TBaglanti *con = nullptr;   // the main window's connection
    int sirano = 0;             // the card payment's number, 0 when there is none

    kt::VeriSeti *TAH;
    kt::Izgara *cxGrid2;
    QPushButton *Kapat, *Button2, *belgeyaz;
};

}  // namespace hesap
