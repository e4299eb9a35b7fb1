// The lines of the quick order pad: what a dealer types or pastes (a code
// and a quantity a line, from a workshop's list or a spreadsheet) read into
// codes and quantities. Pure functions; the pad (hizlisiparis.h) resolves
// the codes on the server.
#pragma once

#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

namespace sepet {

struct HizliSatir {
    int satirNo = 0;     // 1 = first line of the text or first row of the file
    QString metin;       // the line as written, trimmed
    QString kod;
    double miktar = 1;
    // When the quantity was split off at a blank ("XK 2040" may be the code
    // XK 2040 or 2040 of XK): the whole line as one code, tried when `kod`
    // matches nothing.
    QString tekKod;
    QString hata;        // why the line cannot be ordered; empty when it can
    // A line of an earlier order (reorder): the item it was for, which the
    // code must resolve to, and the net unit price it was ordered at.
    int stokno = 0;
    std::optional<double> siparisFiyati;

    bool gecerli() const { return hata.isEmpty(); }
};

// Most of one item a line may order (the line entry's limit).
constexpr double kEnCokMiktar = 10000;

// A quantity as dealers write it: "4", "2,5" (Turkish decimal comma),
// "2.5", "1.000" and "1.000,50" (Turkish thousands). nullopt for anything
// else, also for zero, negative and non-finite numbers and above
// kEnCokMiktar.
std::optional<double> miktarOku(const QString &metin);

// Every line with something to read in it; blank lines and lines without a
// letter or digit are left out. Code and quantity are separated by a tab
// (spreadsheet cells), a semicolon, a comma (when the line has no blank) or
// the last blank; a code alone means 1. Cells after the second are ignored.
QVector<HizliSatir> satirlariAyir(const QString &metin);

// The same for the rows of an imported file: the first cell is the code,
// the second the quantity (empty: 1); rows without a code are left out.
QVector<HizliSatir> hucrelerdenSatirlar(const QVector<QStringList> &satirlar);

}  // namespace sepet
