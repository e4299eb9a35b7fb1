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
#include <QVector>
#include <functional>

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

// Streams rows into `tablo` with COPY … FROM STDIN, many times faster than
// INSERTs for a bulk load. `satir` fills the values of the next row in the
// order of `kolonlar` and returns false after the last. Throws DepoHatasi.
void kopyala(const QSqlDatabase &db, const QString &tablo, const QStringList &kolonlar,
             const std::function<bool(QVector<QVariant> &)> &satir);

// Moves the row-number sequence of `tablo` (when it has one) past its
// highest id, after rows were loaded with the numbering trigger held back.
QString siraIlerlet(const QString &tablo);

// True when the connection is lost (the server restarted, the network
// broke) or closed, as libpq knows it or as the SQLSTATE of the last
// failure (`hataKodu`, may be empty) tells.
bool koptu(const QSqlDatabase &db, const QString &hataKodu = {});
// Connects `db` anew with its settings; the statements prepared on the old
// connection are gone. Throws DepoHatasi while the server cannot be reached.
void yenidenBaglan(QSqlDatabase &db);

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
// A whole stock search in one statement, with the rules of the SQLite path:
// exact codes, then code prefixes (when `onek`), then items matching every
// word of `ifade` (the word query as the SQLite index takes it, "fren"* AND
// ("a" OR "b"); empty for none), without repeats, at most `sinir`. Gives the
// SQL with `?` and the values in their order. `siraliTarama` is how many
// items a word search walks in item order before it decides how to go on
// (0: the built-in number; tests make it small).
std::pair<QString, QVariantList> aramaSorgusu(const QString &kod, bool onek, const QString &ifade, int sinir,
                                               int siraliTarama = 0);
QString tsSorgusu(const QString &ifade);

}  // namespace pg

}  // namespace ks
