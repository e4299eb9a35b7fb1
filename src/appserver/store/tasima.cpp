/*
 * Copies a distributor's data from one store into another inside one transaction. veriTablolari
 * replays the SQLite schema steps to list the data tables in the order they were created, leaving
 * out the search index tables. depoKopyala refuses a target that already has rows, pauses search
 * indexing and copies each table with tabloKopyala: COPY into PostgreSQL, grouped multi-row
 * INSERTs otherwise. It then rebuilds the index and commits only when every table's row count
 * matches the source.
 */
#include "tasima.h"

#include "depo.h"
#include "lehce.h"
#include "methods/stokarama.h"
#include "sema.h"

#include <QRegularExpression>
#include <QSet>
#include <QSqlError>
#include <QSqlRecord>
#include <cstdio>

namespace ks {

// Replays the CREATE, DROP and RENAME statements of every SQLite step in order, so each table
// lands where it was first created. In step 4, sepet_yeni is appended at the end, sepet is removed
// and sepet_yeni is renamed, so sepet ends up after giden_posta.
QStringList veriTablolari()
{
    static const QRegularExpression tablo(QStringLiteral("^\\s*CREATE TABLE (\\w+)"));
    QSet<QString> dizin;
    // The tables of the two search-index steps are gathered first so that the loop below can skip
    // them.
    for (const QString &sql : aramaSemaAdimi() + aramaSurumAdimi())
        if (const auto m = tablo.match(sql); m.hasMatch())
            dizin.insert(m.captured(1));
    // Tables a later step drops or rebuilds under another name follow it.
    static const QRegularExpression sil(QStringLiteral("^\\s*DROP TABLE (\\w+)"));
    static const QRegularExpression ad(QStringLiteral("^\\s*ALTER TABLE (\\w+) RENAME TO (\\w+)"));
    QStringList l;
    for (const QStringList &adim : semaAdimlari(false))
        for (const QString &sql : adim) {
            // Only CREATE TABLE matches the first pattern, not CREATE INDEX. The rename pattern is
            // anchored as ^name$, so it renames only whole entries, never a table whose name
            // merely contains the old one.
            if (const auto m = tablo.match(sql); m.hasMatch() && !dizin.contains(m.captured(1)))
                l << m.captured(1);
            else if (const auto m = sil.match(sql); m.hasMatch())
                l.removeAll(m.captured(1));
            else if (const auto m = ad.match(sql); m.hasMatch())
                l.replaceInStrings(QRegularExpression(QStringLiteral("^%1$").arg(m.captured(1))), m.captured(2));
        }
    return l;
}

namespace {

// Rows go in groups: one statement per group costs far less than one per row.
constexpr int kGrup = 200;

// Returns -1 when the count yields no row. The emptiness check in depoKopyala treats -1 like any
// non-zero count and refuses the target.
qint64 satirSayisi(const QSqlDatabase &db, const QString &tablo)
{
    Sorgu s(db, QStringLiteral("SELECT COUNT(*) FROM %1").arg(tablo));
    s.calistir();
    return s.sonraki() ? s.deger(0).toLongLong() : -1;
}

// With tablo "ayar", kolonlar {anahtar, deger} and satir 2 this gives "INSERT INTO
// ayar(anahtar,deger) VALUES (?,?),(?,?)".
QString ekleSql(const QString &tablo, const QStringList &kolonlar, int satir)
{
    QStringList yer(kolonlar.size(), QStringLiteral("?"));
    const QString tek = u'(' + yer.join(u',') + u')';
    return QStringLiteral("INSERT INTO %1(%2) VALUES %3")
        .arg(tablo, kolonlar.join(u','), QStringList(satir, tek).join(u','));
}

// Column names come from the source result, so the target table must have columns of the same
// names. Rows are read forward-only, ordered by the first column.
void tabloKopyala(const QSqlDatabase &kaynak, const QSqlDatabase &hedef, const QString &tablo)
{
    QSqlQuery oku(kaynak);
    oku.setForwardOnly(true);
    if (!oku.exec(QStringLiteral("SELECT * FROM %1 ORDER BY 1").arg(tablo)))
        throw DepoHatasi(QStringLiteral("%1 okunamadı: %2").arg(tablo, oku.lastError().text()));
    const QSqlRecord r = oku.record();
    QStringList kolonlar;
    for (int i = 0; i < r.count(); ++i)
        kolonlar << r.fieldName(i);
    if (postgresMi(hedef)) {
        // COPY, with the row-numbering trigger held back: the sequence is
        // moved past the copied numbers once at the end instead of per row.
        QSqlQuery q(hedef);
        auto yurut = [&](const QString &sql) {
            if (!q.exec(sql))
                throw DepoHatasi(QStringLiteral("%1: %2").arg(tablo, q.lastError().text()));
        };
        yurut(QStringLiteral("ALTER TABLE %1 DISABLE TRIGGER USER").arg(tablo));
        // The callback fills one row per call from the source cursor and returns false once the
        // rows run out, which ends the COPY.
        pg::kopyala(hedef, tablo, kolonlar, [&](QVector<QVariant> &satir) {
            if (!oku.next())
                return false;
            satir.resize(kolonlar.size());
            for (int i = 0; i < kolonlar.size(); ++i)
                satir[i] = oku.value(i);
            return true;
        });
        yurut(QStringLiteral("ALTER TABLE %1 ENABLE TRIGGER USER").arg(tablo));
        // Only tables with an id column get their sequence moved past the copied numbers.
        if (kolonlar.contains(QStringLiteral("id")))
            yurut(pg::siraIlerlet(tablo));
        return;
    }
    QVector<QVariant> bekleyen;
    auto yaz = [&](int satir) {
        Sorgu s(hedef, ekleSql(tablo, kolonlar, satir));
        for (const QVariant &v : bekleyen)
            s.bagla(v);
        s.calistir();
        bekleyen.clear();
    };
    while (oku.next()) {
        for (int i = 0; i < kolonlar.size(); ++i)
            bekleyen << oku.value(i);
        if (bekleyen.size() == kGrup * kolonlar.size())
            yaz(kGrup);
    }
    if (!bekleyen.isEmpty())
        yaz(int(bekleyen.size() / kolonlar.size()));
}

}  // namespace

void depoKopyala(Depo &hedef, const QString &kaynakYolu)
{
    Depo kaynak(kaynakYolu);
    const QStringList tablolar = veriTablolari();
    // Every check and copy runs on t's connection, so the later counts see the rows copied but not
    // yet committed.
    Islem t(hedef);
    for (const QString &tablo : tablolar)
        if (satirSayisi(t.db(), tablo) != 0)
            throw DepoHatasi(QStringLiteral("Hedef boş değil: %1 tablosunda kayıt var").arg(tablo));
    // Items are indexed once, after the copy, not row by row.
    aramaDiziniBeklet(t.db());
    for (const QString &tablo : tablolar)
        tabloKopyala(kaynak.db(), t.db(), tablo);
    aramaDiziniYenile(t.db());
    bool hepsi = true;
    for (const QString &tablo : tablolar) {
        // All tables are counted and printed before failing, so one run shows every mismatch, not
        // just the first.
        const qint64 k = satirSayisi(kaynak.db(), tablo), h = satirSayisi(t.db(), tablo);
        std::printf("%s\t%lld\t%lld%s\n", qPrintable(tablo), k, h, k == h ? "" : "\tMISMATCH");
        hepsi = hepsi && k == h;
    }
    if (!hepsi)
        throw DepoHatasi(QStringLiteral("Kayıt sayıları tutmuyor; hiçbir şey yazılmadı"));
    // The commit is reached only after every count has matched.
    t.onayla();
}

}  // namespace ks
