#include "lehce.h"

#include "depo.h"
#include "methods/stokarama.h"

#include <QDate>
#include <QDateTime>
#include <QRegularExpression>
#include <QSqlError>
#include <QUrl>
#include <QUrlQuery>

namespace ks {

bool postgresAdresi(const QString &yol)
{
    return yol.startsWith(QLatin1String("postgresql://")) || yol.startsWith(QLatin1String("postgres://"));
}

bool postgresMi(const QSqlDatabase &db) { return db.driverName() == QLatin1String("QPSQL"); }

QString sayiDizisi(const QSqlDatabase &db)
{
    return postgresMi(db) ? QStringLiteral("SELECT json_array_elements_text(CAST(? AS json))::bigint")
                          : QStringLiteral("SELECT value FROM json_each(?)");
}

QSqlDatabase postgresAc(const QString &ad, const QString &uri)
{
    const QUrl u(uri);
    if (!u.isValid())
        throw DepoHatasi(QStringLiteral("Geçersiz PostgreSQL adresi: %1").arg(u.errorString()));
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), ad);
    if (!u.host().isEmpty())
        db.setHostName(u.host());
    if (u.port() > 0)
        db.setPort(u.port());
    if (!u.userName().isEmpty())
        db.setUserName(u.userName());
    if (!u.password().isEmpty())
        db.setPassword(u.password());
    db.setDatabaseName(u.path().mid(1));
    // Everything of the query (sslmode, connect_timeout, host=/run/… for a
    // socket folder) goes to libpq as it is.
    QStringList secenekler;
    for (const auto &[anahtar, deger] : QUrlQuery(u).queryItems(QUrl::FullyDecoded))
        secenekler << anahtar + u'=' + deger;
    db.setConnectOptions(secenekler.join(u';'));
    if (!db.open()) {
        const QString m = db.lastError().text();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(ad);
        // The URI may hold a password: name the database only.
        throw DepoHatasi(QStringLiteral("Veritabanı açılamadı (PostgreSQL %1): %2").arg(u.path().mid(1), m));
    }
    QSqlQuery q(db);
    // Statements are planned with their values: a stock search for a word
    // that half the items have wants another plan than one for a rare code.
    // A server answers many small calls at once; one call spreading over
    // several cores only slows the others.
    for (const char *sql : {"SET client_min_messages = warning", "SET plan_cache_mode = force_custom_plan",
                            "SET max_parallel_workers_per_gather = 0"})
        q.exec(QLatin1String(sql));
    return db;
}

namespace pg {

namespace {

// Advisory lock keys: one for migrations, one for writers.
constexpr const char *kGocKilidi = "SELECT pg_advisory_xact_lock(4715001)";
constexpr const char *kYazmaKilidi = "SELECT pg_advisory_xact_lock(4715002)";

}  // namespace

QStringList gocBaslat()
{
    return {QStringLiteral("BEGIN"), QLatin1String(kGocKilidi),
            QStringLiteral("CREATE TABLE IF NOT EXISTS korvel_sema (surum INTEGER NOT NULL)")};
}

QString surumSorgusu() { return QStringLiteral("SELECT COALESCE(MAX(surum), 0) FROM korvel_sema"); }

QString surumYaz(int surum)
{
    return QStringLiteral("DELETE FROM korvel_sema; INSERT INTO korvel_sema(surum) VALUES(%1)").arg(surum);
}

QStringList islemBaslat() { return {QStringLiteral("BEGIN"), QLatin1String(kYazmaKilidi)}; }

QVariant deger(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Bool: return v.isNull() ? QVariant(QMetaType(QMetaType::Int)) : QVariant(v.toBool() ? 1 : 0);
    case QMetaType::QDate: return v.isNull() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(v.toDate().toString(Qt::ISODate));
    case QMetaType::QDateTime:
        return v.isNull() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(v.toDateTime().toString(Qt::ISODateWithMs));
    case QMetaType::QTime:
        return v.isNull() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(v.toTime().toString(QStringLiteral("HH:mm:ss.zzz")));
    default: return v;
    }
}

QString sonEklenenSorgusu() { return QStringLiteral("SELECT lastval()"); }

QStringList semaCevir(const QString &sqlite)
{
    static const QRegularExpression tablo(QStringLiteral("^\\s*CREATE TABLE (\\w+) \\(\\s*id INTEGER PRIMARY KEY"));
    static const QList<std::pair<QRegularExpression, QString>> tipler = {
        {QRegularExpression(QStringLiteral("\\bINTEGER\\b")), QStringLiteral("BIGINT")},
        {QRegularExpression(QStringLiteral("\\bREAL\\b")), QStringLiteral("DOUBLE PRECISION")},
        {QRegularExpression(QStringLiteral("\\bBLOB\\b")), QStringLiteral("BYTEA")},
        // Texts compare byte by byte, as in SQLite: the same row order on both.
        {QRegularExpression(QStringLiteral("\\bTEXT\\b")), QStringLiteral("TEXT COLLATE \"C\"")},
        {QRegularExpression(QStringLiteral("\\s+WITHOUT ROWID")), QString()},
    };
    QString s = sqlite;
    for (const auto &[re, yeni] : tipler)
        s.replace(re, yeni);
    QStringList l{s};
    const auto m = tablo.match(sqlite);
    if (m.hasMatch()) {
        const QString t = m.captured(1);
        l << QStringLiteral("CREATE SEQUENCE %1_id_seq OWNED BY %1.id").arg(t)
          << QStringLiteral("CREATE TRIGGER %1_kimlik BEFORE INSERT ON %1 FOR EACH ROW EXECUTE FUNCTION korvel_kimlik()").arg(t);
    }
    return l;
}

QStringList yardimcilar()
{
    return {
        // An identity column as SQLite's INTEGER PRIMARY KEY behaves: a row
        // without a number gets the next one, and a row written with its
        // number (loads, copies) moves the sequence past it.
        QStringLiteral(R"(CREATE FUNCTION korvel_kimlik() RETURNS trigger LANGUAGE plpgsql AS $$
DECLARE s text := quote_ident(TG_TABLE_NAME || '_id_seq');
BEGIN
  IF NEW.id IS NULL THEN
    NEW.id := nextval(s);
  ELSE
    PERFORM setval(s, greatest(NEW.id, nextval(s)));
  END IF;
  RETURN NEW;
END $$)"),
        // SQLite's max() and min() of two values.
        QStringLiteral("CREATE FUNCTION max(double precision, double precision) RETURNS double precision "
                       "LANGUAGE sql IMMUTABLE AS 'SELECT greatest($1, $2)'"),
        QStringLiteral("CREATE FUNCTION min(double precision, double precision) RETURNS double precision "
                       "LANGUAGE sql IMMUTABLE AS 'SELECT least($1, $2)'"),
        QStringLiteral("CREATE FUNCTION instr(text, text) RETURNS integer LANGUAGE sql IMMUTABLE AS "
                       "'SELECT position($2 in $1)'"),
    };
}

namespace {

QString metin(const QString &s) { return u'\'' + QString(s).replace(u'\'', QLatin1String("''")) + u'\''; }

// SQL of a maker's name in front of a manufacturer code ("MANN HU 7008 Z"):
// the condition, and the code behind it.
QString markaKosulu()
{
    return QStringLiteral("position(' ' in s.ureticikodu) > 2 AND substr(s.ureticikodu, 1, position(' ' in s.ureticikodu) - 1) "
                          "!~ '[^%1]'").arg(aramaTanimi().markaHarfleri);
}
QString markasizKod() { return QStringLiteral("substr(s.ureticikodu, position(' ' in s.ureticikodu) + 1)"); }

}  // namespace

QStringList aramaSemasi()
{
    const AramaTanimi &t = aramaTanimi();
    QStringList kodlar, kelimeler;
    for (const QString &k : t.metinKolonlari)
        kelimeler << QStringLiteral("s.") + k;
    const QString ayracsiz = QStringLiteral("translate(%1, ") + metin(t.ayraclar) + QStringLiteral(", '')");
    for (const QString &k : t.kodKolonlari) {
        kodlar << QStringLiteral("s.") + k;
        if (k == QLatin1String("ureticikodu"))
            kelimeler << QStringLiteral("CASE WHEN %1 THEN substr(s.ureticikodu, 1, position(' ' in s.ureticikodu)) || %2 ELSE %3 END")
                             .arg(markaKosulu(), ayracsiz.arg(markasizKod()), ayracsiz.arg(QStringLiteral("s.ureticikodu")));
        else
            kelimeler << ayracsiz.arg(QStringLiteral("s.") + k);
    }
    kodlar << QStringLiteral("CASE WHEN %1 THEN %2 ELSE '' END").arg(markaKosulu(), markasizKod());
    return {
        QStringLiteral("CREATE EXTENSION IF NOT EXISTS unaccent"),
        QStringLiteral("CREATE FUNCTION korvel_kod(text) RETURNS text LANGUAGE sql IMMUTABLE AS $$ SELECT translate($1, %1, %2) $$")
            .arg(metin(t.katlaKaynak + t.ayraclar), metin(t.katlaHedef)),
        QStringLiteral("CREATE FUNCTION korvel_katla(text) RETURNS text LANGUAGE sql IMMUTABLE AS $$ SELECT translate($1, %1, %2) $$")
            .arg(metin(t.katlaKaynak), metin(t.katlaHedef)),
        // Every code of an item in normal form.
        QStringLiteral("CREATE FUNCTION stok_kodlari(s stok) RETURNS text[] LANGUAGE sql STABLE AS $$ "
                       "SELECT COALESCE(array_agg(DISTINCT korvel_kod(k)), '{}') FROM unnest(ARRAY[%1]) k WHERE k <> '' $$")
            .arg(kodlar.join(QStringLiteral(", "))),
        // The words of an item: folded, accents removed, split on all but
        // letters and digits, as SQLite's unicode61 tokenizer splits them.
        QStringLiteral("CREATE FUNCTION stok_kelimeleri(s stok) RETURNS tsvector LANGUAGE sql STABLE AS $$ "
                       "SELECT to_tsvector('simple', regexp_replace(unaccent(korvel_katla(concat_ws(' ', %1))), "
                       "'[^[:alnum:]]+', ' ', 'g')) $$")
            .arg(kelimeler.join(QStringLiteral(", "))),
        QStringLiteral("CREATE TABLE stok_kod (kod TEXT COLLATE \"C\" NOT NULL, stok_id BIGINT NOT NULL, PRIMARY KEY (kod, stok_id))"),
        QStringLiteral("CREATE INDEX stok_kod_stok ON stok_kod(stok_id)"),
        QStringLiteral("CREATE TABLE stok_ara (stok_id BIGINT PRIMARY KEY, metin tsvector NOT NULL)"),
        QStringLiteral("CREATE INDEX stok_ara_metin ON stok_ara USING gin (metin)"),
        QStringLiteral("CREATE TABLE arama_surum (n BIGINT NOT NULL)"),
        QStringLiteral("INSERT INTO arama_surum(n) VALUES(0)"),
        QStringLiteral(R"(CREATE FUNCTION stok_ara_yaz() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
  IF TG_OP <> 'INSERT' THEN
    DELETE FROM stok_kod WHERE stok_id = OLD.id;
    DELETE FROM stok_ara WHERE stok_id = OLD.id;
  END IF;
  IF TG_OP <> 'DELETE' THEN
    INSERT INTO stok_kod(kod, stok_id) SELECT k, NEW.id FROM unnest(stok_kodlari(NEW)) k ON CONFLICT DO NOTHING;
    INSERT INTO stok_ara(stok_id, metin) VALUES(NEW.id, stok_kelimeleri(NEW));
  END IF;
  RETURN NULL;
END $$)"),
        QStringLiteral("CREATE TRIGGER stok_ara_yaz AFTER INSERT OR DELETE OR UPDATE OF id, %1, %2 ON stok "
                       "FOR EACH ROW EXECUTE FUNCTION stok_ara_yaz()")
            .arg(t.kodKolonlari.join(QStringLiteral(", ")), t.metinKolonlari.join(QStringLiteral(", "))),
    };
}

QStringList aramaBeklet() { return {QStringLiteral("ALTER TABLE stok DISABLE TRIGGER stok_ara_yaz")}; }

QStringList aramaYenile()
{
    // The GIN index is built once over all rows rather than row by row.
    return aramaBeklet()
        + QStringList{
            QStringLiteral("TRUNCATE stok_kod, stok_ara"),
            QStringLiteral("DROP INDEX stok_ara_metin"),
            QStringLiteral("INSERT INTO stok_kod(kod, stok_id) SELECT DISTINCT k, s.id FROM stok s, unnest(stok_kodlari(s)) k"),
            QStringLiteral("INSERT INTO stok_ara(stok_id, metin) SELECT s.id, stok_kelimeleri(s) FROM stok s"),
            QStringLiteral("CREATE INDEX stok_ara_metin ON stok_ara USING gin (metin)"),
            QStringLiteral("UPDATE arama_surum SET n = n + 1"),
            QStringLiteral("ALTER TABLE stok ENABLE TRIGGER stok_ara_yaz"),
            QStringLiteral("ANALYZE stok"), QStringLiteral("ANALYZE stok_kod"), QStringLiteral("ANALYZE stok_ara"),
        };
}

QString kelimeAramaSql()
{
    return QStringLiteral("SELECT stok_id FROM stok_ara WHERE metin @@ to_tsquery('simple', ?) ORDER BY stok_id LIMIT ?");
}

QString tsSorgusu(const QString &ifade)
{
    static const QRegularExpression onek(QStringLiteral("\"([^\"]*)\"\\*"));
    static const QRegularExpression tam(QStringLiteral("\"([^\"]*)\""));
    // Accents go here as unaccent() takes them off the index's words: the
    // query is then a constant the planner folds and estimates.
    QString s;
    for (QChar c : ifade.normalized(QString::NormalizationForm_D))
        if (c.category() != QChar::Mark_NonSpacing)
            s += c;
    s.replace(onek, QStringLiteral("\\1:*"));
    s.replace(tam, QStringLiteral("\\1"));
    s.replace(QLatin1String(" OR "), QLatin1String(" | "));
    s.replace(QLatin1String(" AND "), QLatin1String(" & "));
    return s;
}

}  // namespace pg

}  // namespace ks
