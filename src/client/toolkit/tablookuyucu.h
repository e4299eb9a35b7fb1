// Reads the cells of a spreadsheet or a CSV file for imports: the first
// worksheet of an .xls (Debian's FreeXL) or .xlsx workbook (libzip and Qt's
// XML reader), or a .csv file (UTF-8; separator ";", tab or "," as its first
// line shows; quoted fields). Every cell comes back as its text; numbers in
// their plain form ("4", "2.5", "6001603190").
#pragma once

#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

namespace kt {

// Rows of the first sheet, each with its cells from column A up to the last
// one filled. nullopt and a reason in Turkish when the file cannot be read.
std::optional<QVector<QStringList>> TabloOku(const QString &yol, QString *hata = nullptr);

// The rows of CSV text (exposed for tests).
QVector<QStringList> csvAyir(const QString &metin);

}  // namespace kt
