#include "depo.h"

#include "lehce.h"
#include "sema.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QSqlError>
#include <QThread>
#include <QUuid>
#include <atomic>
#include <mutex>
#include <sqlite3.h>
#include <memory>
#include <vector>

namespace ks {

// Prepared statements of this thread, per connection name and SQL text.
struct OnbellekKaydi {
    std::unique_ptr<QSqlQuery> sorgu;
    bool kullanimda = false;
};
thread_local QHash<QString, QHash<QString, std::shared_ptr<OnbellekKaydi>>> tOnbellek;
// Open write transactions of this thread, per connection name.
thread_local QHash<QString, int> tAcikIslem;

namespace {

QString hataMetni(const QSqlError &e) { return e.text(); }

QSqlDatabase baglantiAc(const QString &ad, const QString &yol)
{
    // SQLite counts its memory under one process-wide mutex that every
    // allocation of every connection takes; nothing here reads the counts.
    // Only possible before the first connection; later it is a no-op.
    static std::once_flag sayimsiz;
    std::call_once(sayimsiz, [] { sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0); });
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), ad);
    db.setDatabaseName(yol);
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=10000"));
    if (!db.open())
        throw DepoHatasi(QStringLiteral("Veritabanı açılamadı (%1): %2").arg(yol, hataMetni(db.lastError())));
    QSqlQuery q(db);
    // Switching a new file to WAL needs its exclusive lock, and SQLite
    // answers "locked" at once, without the busy timeout, while another
    // process opens the same new file: try again for as long as the timeout.
    for (int bekleme = 0; !q.exec(QStringLiteral("PRAGMA journal_mode=WAL")); bekleme += 20) {
        if (q.lastError().nativeErrorCode() != QLatin1String("5") || bekleme >= 10000)
            throw DepoHatasi(QStringLiteral("PRAGMA journal_mode=WAL: %1").arg(hataMetni(q.lastError())));
        QThread::msleep(20);
    }
    // FULL: a commit the caller was told about survives a power cut, which
    // NORMAL does not promise in WAL mode.
    for (const char *p : {"PRAGMA synchronous=FULL", "PRAGMA foreign_keys=ON",
                          "PRAGMA cache_size=-65536", "PRAGMA temp_store=MEMORY", "PRAGMA mmap_size=1073741824"})
        if (!q.exec(QString::fromLatin1(p)))
            throw DepoHatasi(QStringLiteral("%1: %2").arg(QLatin1String(p), hataMetni(q.lastError())));
    return db;
}

std::atomic<int> tDepoSayaci{0};

// A PostgreSQL connection that was lost (a restarted server) is connected
// anew, but only between transactions: within one, the statements before
// the loss are gone with it, and the caller must fail.
bool yenilenebilir(const QSqlDatabase &db, const QSqlError &hata = {})
{
    return postgresMi(db) && tAcikIslem.value(db.connectionName()) == 0 && pg::koptu(db, hata.nativeErrorCode());
}

void yenile(QSqlDatabase db)
{
    tOnbellek.remove(db.connectionName());
    pg::yenidenBaglan(db);
}

// This thread's connection to each store it has used. Qt's own registry
// finds a connection by name under a global lock, which every statement of
// every worker would otherwise queue on.
struct IpBaglantisi {
    int depo;
    QSqlDatabase db;
};
thread_local std::vector<IpBaglantisi> tBaglantilar;

void hepsiniCalistir(QSqlQuery &q, const QStringList &sqller)
{
    for (const QString &sql : sqller)
        if (!q.exec(sql))
            throw DepoHatasi(QStringLiteral("%1: %2").arg(sql.left(200), hataMetni(q.lastError())));
}

}  // namespace

QSqlDatabase depoBaglantisi(const QString &ad, const QString &yol)
{
    return postgresAdresi(yol) ? postgresAc(ad, yol) : baglantiAc(ad, yol);
}

Depo::Depo(const QString &yol)
    : yol_(yol), postgres_(postgresAdresi(yol)), no_(++tDepoSayaci), onek_(QStringLiteral("korvel-%1-").arg(no_))
{
    gocEt();
}

Depo::~Depo()
{
    // Connections of worker threads end with the process; the opening
    // thread's own one is removed here.
    const QString ad = onek_ + QString::number(quintptr(QThread::currentThreadId()));
    tOnbellek.remove(ad);
    std::erase_if(tBaglantilar, [this](const IpBaglantisi &b) { return b.depo == no_; });
    if (QSqlDatabase::contains(ad)) {
        { QSqlDatabase db = QSqlDatabase::database(ad, false); db.close(); }
        QSqlDatabase::removeDatabase(ad);
    }
}

QSqlDatabase Depo::db() const
{
    for (IpBaglantisi &b : tBaglantilar)
        if (b.depo == no_) {
            if (postgres_ && yenilenebilir(b.db))
                yenile(b.db);
            return b.db;
        }
    const QString ad = onek_ + QString::number(quintptr(QThread::currentThreadId()));
    QSqlDatabase db;
    if (QSqlDatabase::contains(ad)) {
        db = QSqlDatabase::database(ad, false);
        if (yenilenebilir(db))
            yenile(db);
    } else {
        db = depoBaglantisi(ad, yol_);
    }
    tBaglantilar.push_back({no_, db});
    return db;
}

int Depo::surum() const
{
    QSqlQuery q(db());
    q.exec(postgres_ ? pg::surumSorgusu() : QStringLiteral("PRAGMA user_version"));
    return q.next() ? q.value(0).toInt() : 0;
}

void Depo::gocEt()
{
    if (postgres_) {
        // Every step in one transaction behind the migration lock: a second
        // server starting now waits, then finds the schema current.
        QSqlDatabase c = db();
        QSqlQuery q(c);
        try {
            hepsiniCalistir(q, pg::gocBaslat());
            const auto &adimlar = semaAdimlari(true);
            const int v0 = surum();
            for (int v = v0; v < int(adimlar.size()); ++v)
                for (const QString &sql : adimlar[size_t(v)])
                    if (!q.exec(sql))
                        throw DepoHatasi(QStringLiteral("Şema adımı %1 başarısız: %2\n%3").arg(v + 1).arg(hataMetni(q.lastError()), sql));
            if (v0 < int(adimlar.size()))
                hepsiniCalistir(q, {pg::surumYaz(int(adimlar.size()))});
            hepsiniCalistir(q, {QStringLiteral("COMMIT")});
        } catch (...) {
            q.exec(QStringLiteral("ROLLBACK"));
            throw;
        }
        return;
    }
    const auto &adimlar = semaAdimlari(false);
    for (;;) {
        // The version is read under the write lock: a server starting at the
        // same moment may just have taken the store past this step.
        Islem t(*this);
        const int v = surum();
        if (v >= int(adimlar.size()))
            break;
        QSqlQuery q(t.db());
        for (const QString &sql : adimlar[size_t(v)])
            if (!q.exec(sql))
                throw DepoHatasi(QStringLiteral("Şema adımı %1 başarısız: %2\n%3").arg(v + 1).arg(hataMetni(q.lastError()), sql));
        if (!q.exec(QStringLiteral("PRAGMA user_version=%1").arg(v + 1)))
            throw DepoHatasi(hataMetni(q.lastError()));
        t.onayla();
    }
}

QString Depo::ayar(const QString &anahtar, const QString &varsayilan) const
{
    Sorgu s(*this, QStringLiteral("SELECT deger FROM ayar WHERE anahtar=?"));
    s.bagla(anahtar).calistir();
    return s.sonraki() ? s.deger(0).toString() : varsayilan;
}

void Depo::ayarYaz(const QString &anahtar, const QString &deger)
{
    Islem t(*this);
    calistir(t.db(), QStringLiteral("INSERT INTO ayar(anahtar, deger) VALUES(?, ?) "
                                    "ON CONFLICT(anahtar) DO UPDATE SET deger=excluded.deger"),
             {anahtar, deger});
    t.onayla();
}

Islem::Islem(const Depo &d) : db_(d.db())
{
    for (int deneme = 0;; ++deneme) {
        QSqlQuery q(db_);
        QSqlError hata;
        for (const QString &sql : d.postgres() ? pg::islemBaslat() : QStringList{QStringLiteral("BEGIN IMMEDIATE")})
            if (!q.exec(sql)) {
                hata = q.lastError();
                break;
            }
        if (!hata.isValid())
            break;
        // Nothing is written yet: a lost connection is made again once.
        if (deneme == 0 && yenilenebilir(db_, hata)) {
            yenile(db_);
            continue;
        }
        if (d.postgres())
            q.exec(QStringLiteral("ROLLBACK"));
        throw DepoHatasi(QStringLiteral("İşlem başlatılamadı: %1").arg(hataMetni(hata)));
    }
    ++tAcikIslem[db_.connectionName()];
}

Islem::~Islem()
{
    if (acik_) {
        QSqlQuery q(db_);
        q.exec(QStringLiteral("ROLLBACK"));
        bitir();
    }
}

void Islem::onayla()
{
    QSqlQuery q(db_);
    // On failure the transaction stays open for the destructor's ROLLBACK.
    if (!q.exec(QStringLiteral("COMMIT")))
        throw DepoHatasi(QStringLiteral("İşlem tamamlanamadı: %1").arg(hataMetni(q.lastError())));
    bitir();
}

void Islem::bitir()
{
    acik_ = false;
    if (--tAcikIslem[db_.connectionName()] <= 0)
        tAcikIslem.remove(db_.connectionName());
}

Sorgu::Sorgu(const QSqlDatabase &db, const QString &sql)
{
    for (int deneme = 0;; ++deneme) {
        auto &k = tOnbellek[db.connectionName()][sql];
        if (k && k->kullanimda) {
            // The same text is already open higher up the stack: use a fresh one.
            k = nullptr;
        }
        if (!k) {
            k = std::make_shared<OnbellekKaydi>();
            k->sorgu = std::make_unique<QSqlQuery>(db);
            k->sorgu->setForwardOnly(true);
            if (!k->sorgu->prepare(sql)) {
                const QSqlError e = k->sorgu->lastError();
                const QString m = hataMetni(e);
                k = nullptr;
                if (deneme == 0 && yenilenebilir(db, e)) {
                    yenile(db);
                    continue;
                }
                throw DepoHatasi(QStringLiteral("Sorgu hazırlanamadı: %1\n%2").arg(m, sql));
            }
        }
        k->kullanimda = true;
        k_ = k;
        break;
    }
    q_ = k_->sorgu.get();
    if (postgresMi(db))
        pg_ = db;
}

Sorgu::~Sorgu()
{
    q_->finish();
    k_->kullanimda = false;
}

Sorgu &Sorgu::bagla(const QVariant &v)
{
    q_->bindValue(sira_++, pg_.isValid() ? pg::deger(v) : v);
    return *this;
}

Sorgu &Sorgu::bagla(std::initializer_list<QVariant> v)
{
    for (const QVariant &x : v)
        bagla(x);
    return *this;
}

Sorgu &Sorgu::calistir()
{
    sira_ = 0;
    if (q_->exec())
        return *this;
    const QSqlError e = q_->lastError();
    const QString hata = hataMetni(e);
    // A read outside a transaction on a lost connection is tried once more
    // on a new one: nothing was written. (A write may have been done just
    // before the connection went, so it is not repeated.)
    const QString sql = q_->lastQuery();
    const bool okuma = sql.trimmed().startsWith(QLatin1String("SELECT"), Qt::CaseInsensitive)
                       || sql.trimmed().startsWith(QLatin1String("WITH"), Qt::CaseInsensitive);
    if (okuma && pg_.isValid() && yenilenebilir(pg_, e)) {
        const QVariantList degerler = q_->boundValues();
        yenile(pg_);
        auto yeni = std::make_unique<QSqlQuery>(pg_);
        yeni->setForwardOnly(true);
        if (yeni->prepare(sql)) {
            for (int i = 0; i < degerler.size(); ++i)
                yeni->bindValue(i, degerler[i]);
            k_->sorgu = std::move(yeni);
            q_ = k_->sorgu.get();
            if (q_->exec())
                return *this;
        }
    }
    throw DepoHatasi(QStringLiteral("Sorgu çalıştırılamadı: %1").arg(hata));
}

qint64 Sorgu::sonEklenen() const
{
    if (!pg_.isValid())
        return q_->lastInsertId().toLongLong();
    QSqlQuery q(pg_);
    if (!q.exec(pg::sonEklenenSorgusu()) || !q.next())
        throw DepoHatasi(QStringLiteral("Eklenen kaydın numarası alınamadı: %1").arg(hataMetni(q.lastError())));
    return q.value(0).toLongLong();
}

kw::Tablo Sorgu::tablo(std::initializer_list<kw::Kolon> kolonlar)
{
    return tablo(QVector<kw::Kolon>(kolonlar));
}

kw::Tablo Sorgu::tablo(const QVector<kw::Kolon> &kolonlar)
{
    kw::Tablo t;
    t.kolonlar = kolonlar;
    const int n = int(kolonlar.size());
    while (q_->next()) {
        QVector<QVariant> satir(n);
        for (int c = 0; c < n; ++c) {
            const QVariant v = q_->value(c);
            if (v.isNull())
                continue;
            switch (kolonlar[c].tip) {
            case kw::KolonTipi::Int32: satir[c] = v.toInt(); break;
            case kw::KolonTipi::Int64: satir[c] = v.toLongLong(); break;
            case kw::KolonTipi::Double:
            case kw::KolonTipi::Currency: satir[c] = v.toDouble(); break;
            case kw::KolonTipi::Bool: satir[c] = v.toInt() != 0; break;
            case kw::KolonTipi::String: satir[c] = v.toString(); break;
            case kw::KolonTipi::Date: satir[c] = QDate::fromString(v.toString().left(10), Qt::ISODate); break;
            case kw::KolonTipi::DateTime: satir[c] = QDateTime::fromString(v.toString(), Qt::ISODate); break;
            case kw::KolonTipi::Blob: satir[c] = v.toByteArray(); break;
            }
        }
        t.satirlar.push_back(std::move(satir));
    }
    return t;
}

void calistir(const QSqlDatabase &db, const QString &sql, std::initializer_list<QVariant> degerler)
{
    Sorgu s(db, sql);
    s.bagla(degerler).calistir();
}

}  // namespace ks
