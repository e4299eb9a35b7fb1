// The quick order pad ("Hızlı Sipariş"): codes and quantities typed, pasted
// or imported from a spreadsheet are checked against the catalogue in one
// call ("Kontrol Et") and added to the basket together ("Sepete Ekle",
// Ctrl+Enter) with the dealer's prices. Lines whose code matches nothing or
// several items are listed apart with the reason; a line of several items
// is settled by choosing one (double click or Enter on it).
//
// The same dialog reorders an earlier order ("Tekrar Sipariş"): the order's
// lines are resolved as typed lines are, each to the item it was for, and
// shown at today's prices beside the price of the order; items the catalogue
// no longer gives are listed apart and cannot be added.
#pragma once

#include "hizlisatir.h"

#include <QDialog>
#include <QVector>

class IAnaPencere;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace katalog {
class ISepetKaynagi;
}
namespace kt {
class Izgara;
class VeriSeti;
}
namespace kw {
struct Tablo;
}

namespace sepet {

// What the dialog was opened for.
enum class Kip { Hizli, Tekrar };

// One line of the pad after the check: its matches are rows of the
// server's resolution table (one: ready to add; none or several: listed apart).
struct CozulmusSatir {
    HizliSatir satir;
    QVector<int> adaylar;
};

// The text sent to StokKodlariCoz for the readable lines: their codes one a
// line, then the whole-line alternatives (HizliSatir::tekKod).
QString cozumIstegi(const QVector<HizliSatir> &satirlar);
// The lines with their matches from the answer to cozumIstegi(satirlar). A
// line whose code matches nothing but whose whole text does is that code,
// once.
// A line that names its item (HizliSatir::stokno) keeps only that item:
// none when the catalogue no longer gives it for the code.
QVector<CozulmusSatir> cozumuEsle(const QVector<HizliSatir> &satirlar, const kw::Tablo &cevap);

// The lines of an order (rows of SiparisAyrintisi2) as lines to resolve:
// code, ordered quantity, item and net unit price; lines without a quantity
// (cancelled before anything was delivered) are left out.
QVector<HizliSatir> tekrarSatirlari(const kw::Tablo &siparis);

// The change of a net unit price against the order's, as the grid shows it:
// "+%12,5" or "-%3,0" (in the locale's decimal sign); empty when it is the
// same to the kuruş.
QString fiyatFarki(double siparis, double bugun);

// What the dealer should notice about a reorder before adding it.
struct TekrarOzeti {
    int fiyatiDegisen = 0, stoktaYok = 0, satilmayan = 0;
};
QString tekrarOzetMetni(int idno, const TekrarOzeti &o);

class THizliSiparis : public QDialog {
    Q_OBJECT
public:
    THizliSiparis(IAnaPencere &ana, katalog::ISepetKaynagi &sepet, QWidget *parent = nullptr, Kip kip = Kip::Hizli);
    ~THizliSiparis() override;

    // Reorder: the lines of order `idno` (rows of SiparisAyrintisi2)
    // resolved at today's prices. False when the server was not reached.
    bool SiparisYukle(const kw::Tablo &siparis, int idno);

    // Reads the first two columns of a .csv, .xls or .xlsx file into the
    // text and checks it. False (with a message) when it cannot be read.
    bool DosyaAl(const QString &yol);
    // "Kontrol Et": the lines of the text resolved on the server. False
    // when the server was not reached.
    bool KontrolEt();   // reorder: the order's lines again
    // "Sepete Ekle": the ready lines into the basket (checked first when the
    // text changed since the last check); each ready line is added once.
    // The number of lines added.
    int SepeteEkle();
    // Settles a line of several items with the item of stock number `stokno`.
    bool AdaySec(int satirNo, int stokno);

    QPlainTextEdit *satirlar;
    QPushButton *kontrolTus, *iceAktarTus, *ekleTus, *kapatTus;
    kt::Izgara *izgara;        // lines ready to add
    kt::Izgara *hataIzgara;    // lines that cannot be added, with the reason
    QLabel *durum;
    QLabel *ust;               // how to write lines; on a reorder, what changed

protected:
    void keyPressEvent(QKeyEvent *e) override;

private:
    void gosterimiKur();
    bool coz(const QVector<HizliSatir> &l);
    void belirsizSec();
    void iceAktarClick();

    IAnaPencere &ana_;
    katalog::ISepetKaynagi &sepet_;
    const Kip kip_;
    QVector<HizliSatir> tekrar_;   // the order's lines (reorder)
    int siparisNo_ = 0;
    kt::VeriSeti *hazir_;
    kt::VeriSeti *hatali_;
    std::unique_ptr<kw::Tablo> cevap_;
    QVector<CozulmusSatir> cozum_;
    QVector<bool> eklendi_;    // per entry of cozum_
    QString kontrolMetni_;     // the text the last check was made for
    bool islem_ = false;
};

}  // namespace sepet
