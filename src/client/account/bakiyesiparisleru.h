// "Bakiye Siparişler": the open (not yet delivered) order lines of one
// dealer account, with the footer data of the focused line's order, the
// totals of the list, and the changes to a balance: delete, new quantity
// and, for representatives of type 2, new price and discount. Every change
// goes to the server and the list is read again.
//
// Entry point for every opener:
//
//   hesap::Tbakiyesiparisler::BakiyeleriAc(sahip, bag, bilgi, hesap::BakiyeAcilisi::Temsilci);
//
// opens the form modally over `sahip` (any widget, or none) for the dealer
// bilgi.CARINO() and returns when it is closed. The form keeps its own copy
// of `bilgi` (the caller may pass a temporary copy with another CARINO); the
// connection `bag` must outlive the call and is opened and closed around
// every server call, on the UI thread. The user type bilgi.MusteriTipi()
// and the opener pick the columns and menu items (bakiyeKolonlari):
//   Sekme      the main window's "Bakiyeler" tab (embedded; see bakiyesekmesi.h)
//   AnaPencere "Sipariş Bakiyeleriniz" of the previous orders' menu
//   Temsilci   "Bakiyelerini Göster" of the customer selection (maximised)
#pragma once

#include "baglantiu.h"

#include <QDialog>

class QAction;
class QMenu;
class TBaglanti;
class TServerMethods1Client;

namespace kt {
class Izgara;
class VeriSeti;
}

namespace hesap {

class TSiparisAltPaneli;

enum class BakiyeAcilisi { Sekme, AnaPencere, Temsilci };

// What a user type sees in the form, by opener.
struct BakiyeKolonlari {
    bool ilkFiyat = false;        // ILKFIYAT shown and offered
    bool fiyatDegistir = false;   // menu item "Fiyat Değiştir"
    bool eldeki = false;          // ELDEKI shown and offered
    bool siparisKolonlari = false;   // ALINANSIPARIS, VERILENSIPARIS shown and offered
    bool durumGizli = false;      // DURUM hidden and withdrawn from the chooser
};
BakiyeKolonlari bakiyeKolonlari(int musteriTipi, BakiyeAcilisi acilis);

class Tbakiyesiparisler : public QDialog {
    Q_OBJECT
public:
    Tbakiyesiparisler(QWidget *AOwner, TBaglanti &bagim, const TSonucBilgisi &bilgi, BakiyeAcilisi acilis);
    ~Tbakiyesiparisler() override;

    // Creates, loads, places and shows the form modally; see above.
    static int BakiyeleriAc(QWidget *AOwner, TBaglanti &bagim, const TSonucBilgisi &bilgi, BakiyeAcilisi acilis);

    // Loads the list and its totals; false when the server was not reached
    // or refused (reported; the list keeps its rows).
    bool BakiyeAlalim();
    // Modal placement: left 50, screen width − 100 wide, screen height − 150 high.
    void Goster();
    // Without border and "Kapat", filling `sayfa`.
    void Gom(QWidget *sayfa);

    void B1Click();   // "Bakiyeyi Sil"
    void B2Click();   // "Bakiye Değiştir"
    void F1Click();   // "Fiyat Değiştir"
    void Button2Click();   // "Excel Kaydet"
    void KolonAyarla();

    const TSonucBilgisi &bilgi() const { return bilgi_; }
    const TSiparisDipAyrinti &asagi() const { return asagi_; }

    kt::Izgara *cxGrid2;
    kt::VeriSeti *bakiyesepet;
    QMenu *PopupMenu1;
    QAction *B1, *B2, *F1;
    TSiparisAltPaneli *alt;

signals:
    // After every load of the list (basarili: the server answered).
    void yuklendi(bool basarili);

private:
    bool cagir(const std::function<void(TServerMethods1Client &)> &is);
    bool DipAl(int idno);
    void odakDegisti();
    void DipYaz();

    TBaglanti &bagim_;
    TSonucBilgisi bilgi_;
    TSiparisDipAyrinti asagi_;
    bool yukleniyor_ = false;
    bool islem_ = false;
};

}  // namespace hesap
