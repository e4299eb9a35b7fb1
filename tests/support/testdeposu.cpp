/*
 * Gives each server test a store: by default the SQLite file it was handed, or, on the PostgreSQL
 * run, a fresh database created on the cluster and dropped with the object. Every maintenance
 * statement opens a connection under a unique name and removes it when done, and DepoBaglantisi
 * follows the same open-then-remove pattern for the test's own access.
 */
#include "testdeposu.h"

#include "store/depo.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>
#include <QUuid>
#include <cstdio>
#include <cstdlib>

namespace kt {

namespace {

QString kume()
{
    const QString uri = qEnvironmentVariable("KORVEL_TEST_PG");
    if (uri.isEmpty()) {
        // ctest reads this line as "skipped" (SKIP_REGULAR_EXPRESSION).
        std::fprintf(stderr, "KORVEL_TEST_PG is not set: no PostgreSQL cluster for this run (scripts/test.sh starts one)\n");
        // Exits the process with status 1 rather than running the test without a cluster.
        std::exit(1);
    }
    return uri;
}

// One statement on the cluster's maintenance database.
void kumedeCalistir(const QString &sql)
{
    const QString ad = QUuid::createUuid().toString();
    {
        // The connection lives only inside this block, because removeDatabase needs every
        // QSqlDatabase handle on the name to be gone first.
        QSqlDatabase db = ks::depoBaglantisi(ad, kume());
        QSqlQuery q(db);
        if (!q.exec(sql))
            qFatal("%s: %s", qPrintable(sql), qPrintable(q.lastError().text()));
    }
    QSqlDatabase::removeDatabase(ad);
}

}  // namespace

bool TestDeposu::postgresql() { return qEnvironmentVariable("KORVEL_TEST_STORE") == QLatin1String("postgresql"); }

TestDeposu::TestDeposu(const QString &dosya)
{
    if (!postgresql()) {
        adres_ = dosya;
        return;
    }
    static QAtomicInt sayac;
    // The process id and a per-process counter keep names unique: pid 4242 and counter 0 end in
    // "_4242_0".
    ad_ = QStringLiteral("korvel_test_%1_%2").arg(QCoreApplication::applicationPid()).arg(sayac.fetchAndAddRelaxed(1));
    // Dropping first clears a database left by an earlier run that had the same process id.
    kumedeCalistir(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(ad_));
    kumedeCalistir(QStringLiteral("CREATE DATABASE %1").arg(ad_));
    QUrl u(kume());
    // The cluster URI is reused with its path replaced by the new database's name.
    u.setPath(u'/' + ad_);
    adres_ = u.toString();
}

TestDeposu::~TestDeposu()
{
    if (!ad_.isEmpty())
        kumedeCalistir(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(ad_));
}

DepoBaglantisi::DepoBaglantisi(const QString &adres)
    : ad_(QUuid::createUuid().toString()), db_(ks::depoBaglantisi(ad_, adres))
{
}

DepoBaglantisi::~DepoBaglantisi()
{
    // Releases this handle before removing the named connection, for the same reason as in
    // kumedeCalistir.
    db_ = QSqlDatabase();
    QSqlDatabase::removeDatabase(ad_);
}

}  // namespace kt
