// Where the two stores differ. The schema and the queries are written once,
// in SQLite's dialect kept to what PostgreSQL also understands; this unit
// holds the rest: opening a PostgreSQL database from its URI, the schema
// version and the writers' lock, identity columns, the column types, and the
// stock search index.
#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace ks {

// `postgresql://USER@HOST:PORT/DBNAME?…` (a libpq URI) names a PostgreSQL
// database; anything else is an SQLite file.
bool postgresAdresi(const QString &yol);
// True for a connection to PostgreSQL.
bool postgresMi(const QSqlDatabase &db);

// A subquery of the numbers of a JSON array given as one value ("[3,1,2]").
QString sayiDizisi(const QSqlDatabase &db);

// Opens a connection to the database of a libpq URI under connection name
// `ad`. The password comes from the URI, PGPASSWORD or ~/.pgpass (libpq).
QSqlDatabase postgresAc(const QString &ad, const QString &uri);

// The schema version and the migration: both in the migration's own
// transaction, behind a lock that makes a second server starting at the
// same moment wait for the first.
namespace pg {

// Statements opening a migration transaction: they wait for the lock.
QStringList gocBaslat();
// The version stored in the database (0 for a new one).
QString surumSorgusu();
QString surumYaz(int surum);

// Statements a write transaction starts with. Writers queue up behind one
// lock, as SQLite's BEGIN IMMEDIATE makes them.
QStringList islemBaslat();

// A value as PostgreSQL's prepared statements take it: flags as 0/1, dates
// and times as the ISO texts the SQLite store holds.
QVariant deger(const QVariant &v);

// The number of the row the last INSERT of this connection made.
QString sonEklenenSorgusu();

// One statement of a schema step, turned into PostgreSQL: types, identity
// columns (a sequence, and explicit numbers move it on), byte-wise text
// order. May give several statements.
QStringList semaCevir(const QString &sqlite);
// Functions the schema and the queries use that PostgreSQL lacks.
QStringList yardimcilar();

// The stock search index: codes in normal form (stok_kod, as in SQLite) and
// a tsvector per item with a GIN index (stok_ara), kept right by a trigger.
QStringList aramaSemasi();
// Rebuilds both from `stok` with the trigger held back during the rebuild;
// aramaBeklet holds it back for a bulk load.
QStringList aramaBeklet();
QStringList aramaYenile();
// The words part of a search: `ifade` is the word query as the SQLite index
// takes it ("fren"* AND ("a" OR "b")); the answer selects matching item
// numbers in item order, taking the tsquery text and a limit as values.
QString kelimeAramaSql();
QString tsSorgusu(const QString &ifade);

}  // namespace pg

}  // namespace ks
