// "Cari Seçimi": the representative's workspace. It lists the dealers the
// server gives the representative (text search, all dealers, or the
// dealers behind the basket count and the six order-state counts), shows
// the focused dealer's details, fetches three report PDFs, opens a dealer's
// open balances, and takes the chosen dealer into the opener's session
// record.
//
// Every call runs on the UI thread on the opener's connection `bag`: open,
// one proxy, the call, close. A failed count, search or list call shows a
// Turkish message and the dialog keeps what it showed; the counts of the
// opening contract raise EUzakHata to the opener instead, before the dialog
// is ever shown.
#pragma once

#include <QDialog>
#include <QHash>
#include <QString>
#include <functional>

class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QAction;
class QPushButton;
class QToolButton;
class TBaglanti;
class TSonucBilgisi;
class TServerMethods1Client;

namespace kt {
class Izgara;
class VeriSeti;
}

class Tseccari : public QDialog {
    Q_OBJECT
public:
    explicit Tseccari(QWidget *owner = nullptr);
    ~Tseccari() override;

    // Set by the opener before anything else: its own connection and its
    // session record itself (choosing a dealer writes into it).
    TBaglanti *bag = nullptr;
    TSonucBilgisi *bilgim = nullptr;

    // The opening contract's counts; raise EUzakHata when a call fails.
    void SepetSayisiYaz();
    void TusSonuclari();

    // ---- components
    QToolButton *sBitBtn2;          // all dealers
    QToolButton *sepettus;          // list code 1
    QToolButton *alinditus;         // 2
    QToolButton *onaylanditus;      // 3
    QToolButton *goruldutus;        // 4
    QToolButton *parcalihazirlandi; // 5
    QToolButton *hazirlanditus;     // 6
    QToolButton *sevktus;           // 7
    QLineEdit *NEdit1;
    kt::VeriSeti *CARILER;
    kt::Izgara *cxGrid1;
    QGroupBox *GroupBox1;           // "Cari Bilgileri"
    QHash<QString, QLabel *> degerler;   // the panel's value labels by name (carikod … bakiye)
    QMenu *PopupMenu1;
    QAction *C1;                    // "Cari Özeti Göster"
    QAction *B1;                    // "Bakiyelerini Göster"
    QAction *CariAlSatTablosuSatcl1;
    QAction *CariTopluAlacakVadeleri1;
    QPushButton *Button1;           // "Seç"
    QPushButton *Button2;           // "Vazgeç"

    // The status button of list code n (1 … 7).
    QToolButton *durumTusu(int n) const;

    // ---- handlers
    void sBitBtn2Click();
    void durumTusuClick(int n);     // sepettusClick … sevktusClick
    void Button1Click();            // "Seç"
    void Button2Click();            // "Vazgeç": ends the program
    void C1Click();
    void CariAlSatTablosuSatcl1Click();
    void CariTopluAlacakVadeleri1Click();
    void B1Click();
    void cxGrid1DBTableView1FocusedRecordChanged();

    // The reports' date dialog runs through this when set (tests); it gets
    // the dialog before it shows and returns its modal result.
    static void TarihSecimKancasiKur(std::function<int(class Ttarihsec &)> kanca);

protected:
    void showEvent(QShowEvent *e) override;
    bool eventFilter(QObject *nesne, QEvent *olay) override;

private:
    void FormShow();
    void CariListele();
    void DurumListele(int n);
    void CariSecimYap();
    void RaporAc(int raporno, int carino, double tarih1, double tarih2, const QString &saticiadi);
    void raporIste(int rapor);
    // Opens bag, runs `cagri` with a proxy, closes bag (also on failure).
    void cagir(const std::function<void(TServerMethods1Client &)> &cagri);
    // A failed search or list: the Turkish message, nothing changed.
    bool listeCagrisi(const std::function<void(TServerMethods1Client &)> &cagri);

    bool ilkGosterim_ = true;
};

// The opening contract both openers follow: the dialog owned by `sahip`, on
// `bag` and `bilgim`, counts fetched, shown modally, freed. The modal result
// (QDialog::Accepted only when a dealer was chosen). Raises EUzakHata when
// the counts could not be fetched; the dialog was not shown then.
int CariSecimiAc(QWidget *sahip, TBaglanti &bag, TSonucBilgisi &bilgim);
