// The server's store: one SQLite file (WAL) or a PostgreSQL database, a
// connection per worker thread, every write in one transaction that queues
// behind the other writers, bound parameters only.
#pragma once

#include "tablo.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <initializer_list>
#include <memory>
#include <stdexcept>

namespace ks {

class DepoHatasi : public std::runtime_error {
public:
    explicit DepoHatasi(const QString &m) : std::runtime_error(m.toStdString()) {}
};

class Depo {
public:
    // Opens (creating when missing) and migrates the store on this thread:
    // an SQLite file, or a PostgreSQL database named by a postgresql:// URI.
    explicit Depo(const QString &yol);
    ~Depo();
    Depo(const Depo &) = delete;
    Depo &operator=(const Depo &) = delete;

    // The calling thread's connection, opened on first use.
    QSqlDatabase db() const;
    const QString &yol() const { return yol_; }
    bool postgres() const { return postgres_; }
    int surum() const;

    // A value of the settings table (ayar), or `varsayilan` when unset.
    QString ayar(const QString &anahtar, const QString &varsayilan = {}) const;
    void ayarYaz(const QString &anahtar, const QString &deger);

private:
    void gocEt();
    QString yol_;
    bool postgres_;
    int no_;         // tells this store's connections from another's
    QString onek_;   // connection names of this store start with it
};

// A write transaction. BEGIN IMMEDIATE takes the write lock at once, so two
// writers queue up instead of one failing on a stale snapshot.
class Islem {
public:
    explicit Islem(const Depo &d);
    ~Islem();
    void onayla();
    QSqlDatabase &db() { return db_; }

private:
    void bitir();
    QSqlDatabase db_;
    bool acik_ = true;
};

// A prepared statement taken from the thread's cache; throws DepoHatasi on
// failure. Values are bound positionally (`?`).
struct OnbellekKaydi;

class Sorgu {
public:
    Sorgu(const QSqlDatabase &db, const QString &sql);
    Sorgu(const Depo &d, const QString &sql) : Sorgu(d.db(), sql) {}
    ~Sorgu();

    Sorgu &bagla(const QVariant &v);
    Sorgu &bagla(std::initializer_list<QVariant> v);
    Sorgu &calistir();
    bool sonraki() { return q_->next(); }
    QVariant deger(int i) const { return q_->value(i); }
    QSqlQuery &q() { return *q_; }
    qint64 sonEklenen() const;    // number of the row the last INSERT made
    int etkilenen() const { return q_->numRowsAffected(); }

    // Reads the whole result into a table whose columns are given in select order.
    kw::Tablo tablo(std::initializer_list<kw::Kolon> kolonlar);
    kw::Tablo tablo(const QVector<kw::Kolon> &kolonlar);

private:
    std::shared_ptr<OnbellekKaydi> k_;
    QSqlQuery *q_;
    QSqlDatabase pg_;    // set on PostgreSQL only
    int sira_ = 0;
};

// A new connection to the store at `yol` (file or URI) under the name `ad`;
// for tools and tests that read or write a store beside the server.
QSqlDatabase depoBaglantisi(const QString &ad, const QString &yol);

// Convenience: run one statement with its values, nothing read back.
void calistir(const QSqlDatabase &db, const QString &sql, std::initializer_list<QVariant> degerler = {});

}  // namespace ks
