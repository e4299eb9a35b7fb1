#include "lehce.h"

#include "depo.h"
#include "methods/stokarama.h"

#include <QDate>
#include <QDateTime>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QUrl>
#include <QUrlQuery>
#include <libpq-fe.h>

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

namespace {

PGconn *baglanti(const QSqlDatabase &db)
{
    const QVariant h = db.driver()->handle();
    // Qt names the type by the struct behind libpq's typedef.
    if (!h.isValid() || (qstrcmp(h.typeName(), "PGconn*") != 0 && qstrcmp(h.typeName(), "pg_conn*") != 0))
        return nullptr;
    return *static_cast<PGconn *const *>(h.constData());
}

// Opens `db` (set up by postgresAc) and sets the session up.
void oturumAc(QSqlDatabase &db)
{
    if (!db.open()) {
        // The URI may hold a password: name the database only.
        throw DepoHatasi(QStringLiteral("Veritabanı açılamadı (PostgreSQL %1): %2").arg(db.databaseName(), db.lastError().text()));
    }
    QSqlQuery q(db);
    // Statements are planned with their values: a stock search for a word
    // that half the items have wants another plan than one for a rare code.
    // A server answers many small calls at once; one call spreading over
    // several cores only slows the others.
    for (const char *sql : {"SET client_min_messages = warning", "SET plan_cache_mode = force_custom_plan",
                            "SET max_parallel_workers_per_gather = 0"})
        q.exec(QLatin1String(sql));
}

}  // namespace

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
    try {
        oturumAc(db);
    } catch (...) {
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(ad);
        throw;
    }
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

namespace {

// One value in COPY's text format.
void copyDegeri(QByteArray &out, const QVariant &v)
{
    if (v.isNull()) {
        out += "\\N";
        return;
    }
    switch (v.typeId()) {
    case QMetaType::Double: out += QByteArray::number(v.toDouble(), 'g', QLocale::FloatingPointShortest); return;
    case QMetaType::QByteArray: out += "\\\\x" + v.toByteArray().toHex(); return;
    default: break;
    }
    const QVariant d = deger(v);
    for (char c : d.toString().toUtf8()) {
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default: out += c;
        }
    }
}

QString sonucHatasi(PGconn *c, PGresult *r)
{
    const QString m = QString::fromUtf8(r ? PQresultErrorMessage(r) : PQerrorMessage(c)).trimmed();
    return m.isEmpty() ? QString::fromUtf8(PQerrorMessage(c)).trimmed() : m;
}

}  // namespace

void kopyala(const QSqlDatabase &db, const QString &tablo, const QStringList &kolonlar,
             const std::function<bool(QVector<QVariant> &)> &satir)
{
    PGconn *c = baglanti(db);
    if (!c)
        throw DepoHatasi(QStringLiteral("%1: PostgreSQL bağlantısı yok").arg(tablo));
    const QByteArray sql = QStringLiteral("COPY %1(%2) FROM STDIN").arg(tablo, kolonlar.join(u',')).toUtf8();
    PGresult *r = PQexec(c, sql.constData());
    if (PQresultStatus(r) != PGRES_COPY_IN) {
        const QString m = sonucHatasi(c, r);
        PQclear(r);
        throw DepoHatasi(QStringLiteral("%1 kopyalanamadı: %2").arg(tablo, m));
    }
    PQclear(r);
    QByteArray tampon;
    QVector<QVariant> degerler;
    bool tamam = true;
    auto gonder = [&] {
        tamam = tamam && PQputCopyData(c, tampon.constData(), int(tampon.size())) == 1;
        tampon.clear();
    };
    while (tamam && satir(degerler)) {
        for (int i = 0; i < degerler.size(); ++i) {
            if (i)
                tampon += '\t';
            copyDegeri(tampon, degerler[i]);
        }
        tampon += '\n';
        if (tampon.size() >= (1 << 20))
            gonder();
    }
    if (!tampon.isEmpty())
        gonder();
    PQputCopyEnd(c, tamam ? nullptr : "yazılamadı");
    QString hata = tamam ? QString() : QString::fromUtf8(PQerrorMessage(c)).trimmed();
    while ((r = PQgetResult(c))) {
        if (PQresultStatus(r) != PGRES_COMMAND_OK && hata.isEmpty())
            hata = sonucHatasi(c, r);
        PQclear(r);
    }
    if (!hata.isEmpty())
        throw DepoHatasi(QStringLiteral("%1 kopyalanamadı: %2").arg(tablo, hata));
}

QString siraIlerlet(const QString &tablo)
{
    // is_called: the next number handed out is one past the highest.
    return QStringLiteral("SELECT setval(s, GREATEST((SELECT MAX(id) FROM %1), nextval(s))) "
                          "FROM pg_get_serial_sequence('%1', 'id') s WHERE s IS NOT NULL").arg(tablo);
}

bool koptu(const QSqlDatabase &db, const QString &hataKodu)
{
    // 08…: the connection failed; 57P0…: the server is shutting down or
    // restarting and ended this session (libpq learns that the socket is
    // closed only on the next statement).
    if (!db.isOpen() || hataKodu.startsWith(QLatin1String("08")) || hataKodu.startsWith(QLatin1String("57P")))
        return true;
    PGconn *c = baglanti(db);
    return !c || PQstatus(c) == CONNECTION_BAD;
}

void yenidenBaglan(QSqlDatabase &db)
{
    db.close();
    oturumAc(db);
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
            // The default memory makes the build spill and merge runs on disk.
            QStringLiteral("SET LOCAL maintenance_work_mem = '512MB'"),
            QStringLiteral("CREATE INDEX stok_ara_metin ON stok_ara USING gin (metin)"),
            QStringLiteral("UPDATE arama_surum SET n = n + 1"),
            QStringLiteral("ALTER TABLE stok ENABLE TRIGGER stok_ara_yaz"),
            QStringLiteral("ANALYZE stok"), QStringLiteral("ANALYZE stok_kod"), QStringLiteral("ANALYZE stok_ara"),
        };
}

namespace {

// A search for words first walks this many items in item order. What it
// finds there tells how common the words are: common words are best read on
// in item order, stopping at the cap; rare ones from the word index, which
// must fetch and sort every match before the cap applies (fetching a match
// costs about kDizinPahasi times checking an item in order). The index is
// kept from also reading item numbers from the key (stok_id + 0): that
// would read nearly all of them.
constexpr int kSiraliTarama = 5000;
constexpr int kDizinPahasi = 20;

}  // namespace

std::pair<QString, QVariantList> aramaSorgusu(const QString &kod, bool onek, const QString &ifade, int sinir,
                                               int siraliTarama)
{
    // Parts run only while the ones before left room (one-time filters on
    // counts); `s` keeps the order of the parts and within them.
    static const QString sql = QStringLiteral(R"(
WITH tam AS MATERIALIZED (
  SELECT stok_id, row_number() OVER (ORDER BY stok_id) AS s
  FROM (SELECT stok_id FROM stok_kod WHERE kod = :kod ORDER BY stok_id LIMIT :n) t),
onek AS MATERIALIZED (
  SELECT stok_id, 1000000000 + row_number() OVER (ORDER BY kod, stok_id) AS s
  FROM (SELECT kod, stok_id FROM stok_kod
        WHERE :onek = 1 AND kod > :kod AND kod < :ust AND (SELECT count(*) FROM tam) < :n
        ORDER BY kod, stok_id LIMIT :n + (SELECT count(*) FROM tam)) o),
kodlar AS MATERIALIZED (
  SELECT stok_id, s FROM (SELECT DISTINCT ON (stok_id) stok_id, s
                          FROM (SELECT * FROM tam UNION ALL SELECT * FROM onek) u ORDER BY stok_id, s) d
  ORDER BY s LIMIT :n),
gerek AS MATERIALIZED (
  SELECT CASE WHEN :ts <> '' AND count(*) < :n THEN :n + count(*) ELSE 0 END AS n FROM kodlar),
aralik AS MATERIALIZED (
  SELECT min(stok_id) + :k AS sinir, max(stok_id) - min(stok_id) AS adet FROM stok_ara),
ilk AS MATERIALIZED (
  SELECT a.stok_id FROM (SELECT stok_id, metin FROM stok_ara WHERE stok_id < (SELECT sinir FROM aralik)
                         ORDER BY stok_id LIMIT :k) a
  WHERE (SELECT n FROM gerek) > 0 AND a.metin @@ to_tsquery('simple', :ts)
  LIMIT (SELECT n FROM gerek)),
yol AS MATERIALIZED (
  SELECT CASE WHEN b.n >= g.n THEN 0
              WHEN b.n = 0 THEN 2
              WHEN (g.n - b.n) * :k / b.n < b.n * a.adet * %1 / :k THEN 1
              ELSE 2 END AS y, (g.n - b.n)::bigint AS kalan
  FROM (SELECT count(*)::float8 AS n FROM ilk) b, gerek g, aralik a),
sirali AS MATERIALIZED (
  SELECT a.stok_id FROM (SELECT stok_id, metin FROM stok_ara WHERE stok_id >= (SELECT sinir FROM aralik)
                         ORDER BY stok_id) a
  WHERE (SELECT y FROM yol) = 1 AND a.metin @@ to_tsquery('simple', :ts)
  LIMIT (SELECT kalan FROM yol)),
dizin AS MATERIALIZED (
  SELECT stok_id FROM stok_ara
  WHERE (SELECT y FROM yol) = 2 AND stok_id + 0 >= (SELECT sinir FROM aralik) AND metin @@ to_tsquery('simple', :ts)
  ORDER BY stok_id + 0 LIMIT (SELECT kalan FROM yol))
SELECT stok_id FROM (
  SELECT stok_id, s FROM kodlar
  UNION ALL
  SELECT stok_id, 2000000000 + row_number() OVER (ORDER BY stok_id)
  FROM (SELECT stok_id FROM ilk UNION ALL SELECT stok_id FROM sirali UNION ALL SELECT stok_id FROM dizin) w
  WHERE stok_id NOT IN (SELECT stok_id FROM kodlar)) h
ORDER BY s LIMIT :n)").arg(kDizinPahasi);
    static const QRegularExpression ad(QStringLiteral(":(kod|onek|ust|ts|n|k)\\b"));
    const QString ts = ifade.isEmpty() ? QString() : tsSorgusu(ifade);
    QVariantList degerler;
    QString sonuc;
    qsizetype i = 0;
    for (auto it = ad.globalMatch(sql); it.hasNext();) {
        const auto m = it.next();
        sonuc += QStringView(sql).mid(i, m.capturedStart() - i);
        sonuc += u'?';
        i = m.capturedEnd();
        const QString n = m.captured(1);
        if (n == QLatin1String("kod"))
            degerler << kod;
        else if (n == QLatin1String("onek"))
            degerler << (onek ? 1 : 0);
        else if (n == QLatin1String("ust"))
            degerler << kod + QString::fromUcs4(U"\U0010FFFF");
        else if (n == QLatin1String("ts"))
            degerler << ts;
        else if (n == QLatin1String("k"))
            degerler << (siraliTarama > 0 ? siraliTarama : kSiraliTarama);
        else
            degerler << sinir;
    }
    sonuc += QStringView(sql).mid(i);
    return {sonuc, degerler};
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
