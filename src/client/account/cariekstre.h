// The "Cari Ekstre" tab: the dealer account's movements in the server's
// order, with a running balance and its side ("B" debit, "A" credit), and
// the way into the document behind a movement (invoice or collection).
#pragma once

#include "izgarakolon.h"

#include <QVector>
#include <QWidget>

class IAnaPencere;
class QAction;
class QMenu;
class TSekmeYukleyici;
namespace kt {
class Izgara;
class VeriSeti;
}

namespace hesap {

// What the movement kind text `TURADI` opens: 1 a collection or payment
// (exactly "Tahsilat" or "Tediye"), 2 an invoice ("Fatura" anywhere), 0
// nothing. Case-sensitive.
int HareketTuru(const QString &turadi);

// Walks the statement in stored order: BAKIYE := the running sum of
// BORC − ALACAK (kept in whole cents, so that a balance back at zero is
// zero), D := "B" above 0, "A" below 0, " " at 0. The cursor ends on the
// first row. Throws kt::VeriSetiHatasi when a field is missing.
void EkstreBakiyeHesapla(kt::VeriSeti &ekstre);

QVector<kt::IzgaraKolonu> ekstreKolonlari();

class TCariEkstre : public QWidget {
    Q_OBJECT
public:
    // Builds itself into the tab sheet `sekme` (sccariekstre).
    TCariEkstre(IAnaPencere &ana, QWidget *sekme);
    ~TCariEkstre() override;

    // The tab's show: a background load (ignored while one runs).
    void sccariekstreShow();
    bool Yukleniyor() const;

    // "Hareket İncele" and the double click: the focused movement's document.
    void H1Click();
    void FaturaGoster(int idno);
    void TahsilatGoster(int idno);

    kt::VeriSeti *EKSTRE;
    kt::Izgara *cxGrid5;
    QMenu *popekstre;
    QAction *H1;

signals:
    void yuklendi(bool hata);

protected:
    void showEvent(QShowEvent *e) override;

private:
    IAnaPencere &ana_;
    TSekmeYukleyici *yukleyici_;
};

}  // namespace hesap
