// Moving a distributor's store into another one: an SQLite file into
// PostgreSQL (or back), every table in one transaction, counts checked.
#pragma once

#include <QString>
#include <QStringList>

namespace ks {

class Depo;

// The tables that hold the distributor's data, each after the tables it
// refers to; the search index is not among them (it is rebuilt).
QStringList veriTablolari();

// Copies every table of the store at `kaynak` (file or URI, migrated first)
// into `hedef`, which must hold no data yet, then rebuilds the search index
// and compares the row counts of every table. Prints a line per table.
// Throws DepoHatasi on any failure; nothing is written then.
void depoKopyala(Depo &hedef, const QString &kaynak);

}  // namespace ks
