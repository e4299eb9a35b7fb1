#include "yedek.h"

#include "depo.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <sqlite3.h>
#include <fcntl.h>
#include <unistd.h>

// Qt's driver has no backup call, so this speaks the SQLite C API on the same
// file (the library Qt's driver uses as well).

namespace ks {

namespace {

class Baglanti {
public:
    Baglanti(const QString &yol, int bayraklar)
    {
        if (sqlite3_open_v2(QFile::encodeName(yol).constData(), &db_, bayraklar, nullptr) != SQLITE_OK)
            hata(QStringLiteral("%1 açılamadı").arg(yol));
        sqlite3_busy_timeout(db_, 10000);
    }
    ~Baglanti() { sqlite3_close_v2(db_); }
    Baglanti(const Baglanti &) = delete;
    Baglanti &operator=(const Baglanti &) = delete;

    sqlite3 *db() const { return db_; }

    [[noreturn]] void hata(const QString &ne) const
    {
        throw DepoHatasi(QStringLiteral("Yedek: %1: %2").arg(ne, QString::fromUtf8(sqlite3_errmsg(db_))));
    }

    void calistir(const char *sql) const
    {
        if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
            hata(QString::fromLatin1(sql));
    }

    // The first column of every row of `sql`, as text.
    QStringList metinler(const QString &sql) const
    {
        sqlite3_stmt *st = nullptr;
        const QByteArray s = sql.toUtf8();
        if (sqlite3_prepare_v2(db_, s.constData(), int(s.size()), &st, nullptr) != SQLITE_OK)
            hata(sql);
        QStringList l;
        int rc;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW)
            l << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)));
        sqlite3_finalize(st);
        if (rc != SQLITE_DONE)
            hata(sql);
        return l;
    }

    QVector<std::pair<QString, qint64>> sayimlar() const
    {
        QVector<std::pair<QString, qint64>> v;
        // Plain tables only: a search index's virtual table cannot be
        // scanned; its shadow tables are copied and integrity_check covers them.
        for (const QString &t : metinler(QStringLiteral(
                 "SELECT name FROM pragma_table_list WHERE schema = 'main' AND type = 'table' "
                 "AND name NOT LIKE 'sqlite_%' ORDER BY name"))) {
            // Table names come from the file's own schema, quoted as identifiers.
            const QString q = QStringLiteral("SELECT count(*) FROM \"%1\"").arg(QString(t).replace(u'"', QStringLiteral("\"\"")));
            v.push_back({t, metinler(q).value(0).toLongLong()});
        }
        return v;
    }

private:
    sqlite3 *db_ = nullptr;
};

void diskeYaz(const QString &yol)
{
    const int fd = ::open(QFile::encodeName(yol).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0 || ::fsync(fd) != 0) {
        if (fd >= 0)
            ::close(fd);
        throw DepoHatasi(QStringLiteral("Yedek diske yazılamadı: %1").arg(yol));
    }
    ::close(fd);
}

}  // namespace

YedekSonucu yedekAl(const QString &kaynak, const QString &hedef)
{
    if (QFileInfo::exists(hedef))
        throw DepoHatasi(QStringLiteral("Yedek dosyası zaten var, üzerine yazılmaz: %1").arg(hedef));
    const QString gecici = hedef + QStringLiteral(".yarim");
    QFile::remove(gecici);
    YedekSonucu s;
    try {
        Baglanti src(kaynak, SQLITE_OPEN_READONLY);
        Baglanti dst(gecici, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
        // One read snapshot for the counts and the copy: the backup uses the
        // read transaction that is already open on its source. In WAL mode
        // the server's writers go on meanwhile.
        src.calistir("BEGIN");
        s.tablolar = src.sayimlar();
        sqlite3_backup *b = sqlite3_backup_init(dst.db(), "main", src.db(), "main");
        if (!b)
            dst.hata(QStringLiteral("kopya başlatılamadı"));
        const int rc = sqlite3_backup_step(b, -1);
        sqlite3_backup_finish(b);
        if (rc != SQLITE_DONE)
            dst.hata(QStringLiteral("kopyalanamadı"));
        src.calistir("COMMIT");

        // The copy is one self-contained file: no WAL beside it.
        dst.calistir("PRAGMA journal_mode=DELETE");
        const QStringList denetim = dst.metinler(QStringLiteral("PRAGMA integrity_check"));
        if (denetim != QStringList{QStringLiteral("ok")})
            throw DepoHatasi(QStringLiteral("Yedek bozuk: %1").arg(denetim.join(QStringLiteral("; "))));
        const auto kopyada = dst.sayimlar();
        if (kopyada != s.tablolar)
            throw DepoHatasi(QStringLiteral("Yedeğin tablo sayımları kaynakla tutmuyor"));
    } catch (...) {
        QFile::remove(gecici);
        throw;
    }
    diskeYaz(gecici);
    if (::rename(QFile::encodeName(gecici).constData(), QFile::encodeName(hedef).constData()) != 0) {
        QFile::remove(gecici);
        throw DepoHatasi(QStringLiteral("Yedek adlandırılamadı: %1").arg(hedef));
    }
    diskeYaz(QFileInfo(hedef).absolutePath());
    s.bayt = QFileInfo(hedef).size();
    return s;
}

}  // namespace ks
