// Online backup of the SQLite store: a consistent copy taken while the server
// keeps serving, checked before it is given its final name.
#pragma once

#include <QString>
#include <QVector>
#include <utility>

namespace ks {

struct YedekSonucu {
    QVector<std::pair<QString, qint64>> tablolar;   // table, rows (same in store and copy)
    qint64 bayt = 0;
};

// Copies the store at `kaynak` into the new file `hedef` from one read
// snapshot, checks the copy (integrity_check, row counts of every table
// against the same snapshot) and only then renames it into place. Throws
// DepoHatasi; a failed copy leaves no file behind.
YedekSonucu yedekAl(const QString &kaynak, const QString &hedef);

}  // namespace ks
