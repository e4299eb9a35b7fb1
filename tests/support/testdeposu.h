// The store a server test runs on: an SQLite file, or, when the test runs
// with KORVEL_TEST_STORE=postgresql, a database of its own on the cluster
// whose URI KORVEL_TEST_PG gives (scripts/test.sh starts one). ctest runs
// the server tests once per store.
#pragma once

#include <QSqlDatabase>
#include <QString>

namespace kt {

class TestDeposu {
public:
    // `dosya`: the SQLite file, when the run is on SQLite.
    explicit TestDeposu(const QString &dosya);
    ~TestDeposu();   // drops the PostgreSQL database
    TestDeposu(const TestDeposu &) = delete;
    TestDeposu &operator=(const TestDeposu &) = delete;

    // What the server's --db takes: the file, or the database's URI.
    const QString &adres() const { return adres_; }

    static bool postgresql();

private:
    QString adres_;
    QString ad_;   // the PostgreSQL database's name
};

// A connection of the test's own to a store, for writing its data and
// reading back what the server wrote; removed with the object.
class DepoBaglantisi {
public:
    explicit DepoBaglantisi(const QString &adres);
    ~DepoBaglantisi();
    QSqlDatabase &db() { return db_; }

private:
    QString ad_;
    QSqlDatabase db_;
};

}  // namespace kt
