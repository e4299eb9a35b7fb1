/*
 * Runs the server's admin command line. A static table pairs each command name with its usage, its
 * help text and a handler, and yonetimKomutu looks the first argument up in it and passes the
 * remaining arguments to the handler. The handlers here check their argument count, work on the
 * store through Sorgu and Islem, print results as tab-separated lines on stdout and print problems
 * on stderr. Their exit codes are 0 for success, 1 for a command that failed and 2 for wrong usage
 * or an unknown command.
 */
#include "admin.h"

#include "guvenlik/oturumlar.h"
#include "guvenlik/sifre.h"
#include "methods/duyuruyonetim.h"
#include "methods/stokarama.h"
#include "store/yedek.h"
#include "store/tasima.h"

#include <QDateTime>
#include <cstdio>

namespace ks {

namespace {

// Workstations and users: which computer logs in as whom.

void satirYaz(const QStringList &alanlar) { std::printf("%s\n", alanlar.join(u'\t').toUtf8().constData()); }

// Returns 1. The handlers use this code for a command that was understood but could not be carried
// out.
int yonetimHatasi(const QString &m)
{
    std::fprintf(stderr, "korvel-server: %s\n", m.toUtf8().constData());
    return 1;
}

// Returns 2 for wrong usage. `k` is the command name followed by its argument pattern.
int yonetimKullanimi(const char *k)
{
    std::fprintf(stderr, "usage: korvel-server admin %s\n", k);
    return 2;
}

// Turns a null string into an empty one. The note of `register` is the joined words after the ID,
// and these are empty when no note is given.
QString bosDegil(const QString &s) { return s.isNull() ? QStringLiteral("") : s; }

// Returns a null string when no user has this id.
QString kullaniciAdi(const QSqlDatabase &db, qint64 kullaniciId)
{
    Sorgu s(db, QStringLiteral("SELECT adi FROM kullanici WHERE id = ?"));
    s.bagla(kullaniciId).calistir();
    return s.sonraki() ? s.deger(0).toString() : QString();
}

int istasyonKaydet(Depo &d, const QStringList &a)
{
    // Any words after the ID are joined with single spaces into the note, so a note needs no
    // quoting.
    if (a.size() < 2)
        return yonetimKullanimi("register USER WORKSTATION-ID [NOTE…]");
    const QString kullanici = a[0];
    // The client sends its ID without blanks; a blank one would let every
    // computer without an ID in.
    const QString id = a[1].trimmed();
    // The check comes after trimming, so an ID made only of blanks is refused too.
    if (id.isEmpty())
        return yonetimHatasi(QStringLiteral("workstation ID must not be empty"));
    Islem t(d);
    // The exact name, or else the one name that differs only in case (user
    // names are kept in capitals, as the login dialog types them).
    Sorgu bul(t.db(), QStringLiteral("SELECT id FROM kullanici WHERE adi = ? UNION ALL "
                                     "SELECT id FROM kullanici WHERE upper(adi) = upper(?) AND adi <> ? "
                                     "AND (SELECT count(*) FROM kullanici WHERE upper(adi) = upper(?)) = 1"));
    // All four placeholders hold the typed name. The second SELECT never repeats the exact match
    // (adi <> ?) and yields a row only when exactly one name matches ignoring case. For example,
    // "bayi3" with only "BAYI3" stored finds BAYI3. With "Bayi3" and "BAYI3" stored and neither an
    // exact match, the count is 2, nothing is found and the user is reported unknown.
    bul.bagla({kullanici, kullanici, kullanici, kullanici}).calistir();
    if (!bul.sonraki())
        return yonetimHatasi(QStringLiteral("unknown user: %1").arg(kullanici));
    // Only the first row is used.
    const qint64 kullaniciId = bul.deger(0).toLongLong();
    // This is an upsert keyed on the workstation ID. A computer that is already registered is
    // moved to this user with a fresh date and note, so each ID maps to one user.
    calistir(t.db(), QStringLiteral(
        "INSERT INTO istasyon(bilgisayar_id, kullanici_id, kayit_tarihi, aciklama) VALUES(?, ?, ?, ?) "
        "ON CONFLICT(bilgisayar_id) DO UPDATE SET kullanici_id = excluded.kullanici_id, "
        "kayit_tarihi = excluded.kayit_tarihi, aciklama = excluded.aciklama"),
             {id, kullaniciId, QDateTime::currentDateTime().toString(Qt::ISODate), bosDegil(a.mid(2).join(u' '))});
    // Commits before printing. The early returns above leave the transaction unconfirmed.
    t.onayla();
    // Prints the stored name, which can differ in case from the name that was typed.
    satirYaz({QStringLiteral("registered"), id, kullaniciAdi(t.db(), kullaniciId)});
    return 0;
}

int istasyonSil(Depo &d, const QStringList &a)
{
    if (a.size() != 1)
        return yonetimKullanimi("unregister WORKSTATION-ID");
    Islem t(d);
    Sorgu sil(t.db(), QStringLiteral("DELETE FROM istasyon WHERE bilgisayar_id = ?"));
    // The ID is trimmed here as in register, which stores it trimmed.
    sil.bagla(a[0].trimmed()).calistir();
    // When no row is deleted, this returns an error and the transaction is left unconfirmed.
    if (sil.etkilenen() < 1)
        return yonetimHatasi(QStringLiteral("no such workstation: %1").arg(a[0]));
    t.onayla();
    satirYaz({QStringLiteral("unregistered"), a[0].trimmed()});
    return 0;
}

// ID, user, user type, dealer code, registration date.
int istasyonlariListele(Depo &d, const QStringList &a)
{
    if (!a.isEmpty())
        return yonetimKullanimi("workstations");
    // The inner join leaves out workstations whose user row no longer exists. The LEFT JOIN with
    // COALESCE prints an empty dealer code for users without a dealer. The note is the sixth
    // column.
    Sorgu s(d, QStringLiteral(
        "SELECT i.bilgisayar_id, k.adi, k.tip, COALESCE(c.kod, ''), i.kayit_tarihi, i.aciklama FROM istasyon i "
        "JOIN kullanici k ON k.id = i.kullanici_id LEFT JOIN cari c ON c.id = k.cari_id ORDER BY k.adi, i.bilgisayar_id"));
    s.calistir();
    while (s.sonraki())
        satirYaz({s.deger(0).toString(), s.deger(1).toString(), s.deger(2).toString(), s.deger(3).toString(),
                  s.deger(4).toString(), s.deger(5).toString()});
    return 0;
}

// Name, user type, active or not, dealer code.
int kullanicilariListele(Depo &d, const QStringList &a)
{
    if (!a.isEmpty())
        return yonetimKullanimi("users");
    // Users without a dealer get an empty code and an empty name instead of being left out.
    Sorgu s(d, QStringLiteral("SELECT k.adi, k.tip, k.aktif, COALESCE(c.kod, ''), COALESCE(c.adi, '') FROM kullanici k "
                              "LEFT JOIN cari c ON c.id = k.cari_id ORDER BY k.adi"));
    s.calistir();
    // Any nonzero aktif value is printed as "active".
    while (s.sonraki())
        satirYaz({s.deger(0).toString(), s.deger(1).toString(),
                  s.deger(2).toInt() ? QStringLiteral("active") : QStringLiteral("inactive"), s.deger(3).toString(),
                  s.deger(4).toString()});
    return 0;
}

// A new password for a user; the user's open sessions end with the old one.
int sifreBelirle(Depo &d, const QStringList &a)
{
    // Exactly two arguments are required, so a password that contains spaces must be passed as one
    // quoted shell argument.
    if (a.size() != 2)
        return yonetimKullanimi("sifre USER PASSWORD");
    if (a[1].isEmpty())
        return yonetimHatasi(QStringLiteral("the password must not be empty"));
    // The password is hashed before the transaction opens.
    const QString ozet = sifreOzeti(a[1]);
    {
        Islem t(d);
        // The name must match exactly here, unlike register, which also accepts a single match
        // that ignores case.
        Sorgu s(t.db(), QStringLiteral("UPDATE kullanici SET sifre = ? WHERE adi = ?"));
        s.bagla({ozet, a[0]}).calistir();
        if (s.etkilenen() < 1)
            return yonetimHatasi(QStringLiteral("unknown user: %1").arg(a[0]));
        t.onayla();
    }
    // This runs after the block closes, so sessions end only once the new hash is committed. A
    // failed update returns before any session is touched.
    const int n = oturumlariKapat(d, a[0]);
    satirYaz({QStringLiteral("password set"), a[0], QStringLiteral("%1 sessions closed").arg(n)});
    return 0;
}

int oturumKapat(Depo &d, const QStringList &a)
{
    if (a.size() != 1)
        return yonetimKullanimi("oturum-kapat USER | --hepsi");
    const bool hepsi = a[0] == QLatin1String("--hepsi");
    if (!hepsi) {
        // Only a named user is checked to exist. For everybody, the close gets a null name and the
        // output shows "*".
        Sorgu s(d, QStringLiteral("SELECT 1 FROM kullanici WHERE adi = ?"));
        s.bagla(a[0]).calistir();
        if (!s.sonraki())
            return yonetimHatasi(QStringLiteral("unknown user: %1").arg(a[0]));
    }
    const int n = oturumlariKapat(d, hepsi ? QString() : a[0]);
    satirYaz({QStringLiteral("sessions closed"), hepsi ? QStringLiteral("*") : a[0], QString::number(n)});
    return 0;
}

// A copy of the running store; the server need not stop.
int yedekle(Depo &d, const QStringList &a)
{
    if (a.size() != 1)
        return yonetimKullanimi("yedek FILE");
    // For a PostgreSQL store this returns 1 and prints a pg_dump command line built from the
    // store's path.
    if (d.postgres())
        return yonetimHatasi(QStringLiteral("a PostgreSQL store is backed up with pg_dump: pg_dump -Fc -f FILE '%1'")
                                 .arg(d.yol()));
    // yedekAl returns the byte size and the row count of each table. Each table is printed, then a
    // summary with the total; for example, tables of 10 and 5 rows print "2 tables, 15 rows".
    const YedekSonucu s = yedekAl(d.yol(), a[0]);
    qint64 satir = 0;
    for (const auto &[tablo, n] : s.tablolar) {
        satirYaz({QStringLiteral("table"), tablo, QString::number(n)});
        satir += n;
    }
    satirYaz({QStringLiteral("backup"), a[0], QStringLiteral("%1 bytes, %2 tables, %3 rows, integrity_check ok, "
                                                              "row counts match the store")
                                                  .arg(s.bayt).arg(s.tablolar.size()).arg(satir)});
    return 0;
}

}  // namespace

const std::vector<YonetimKomutu> &yonetimKomutlari()
{
    // The table is built once, on the first call. Its order is both the order of the help text and
    // the order of the lookup.
    static const std::vector<YonetimKomutu> komutlar = {
        // Promotions and the installer.
        {"surum", "N", "publish installer version N (the client updates when it differs from its own)", yonetSurum},
        {"kayan-yazi", "HTML…", "set the scrolling text (simple HTML); no text removes it", yonetKayanYazi},
        {"banner-ayarla", "N FILE [FILE…] [--gecikme MS]",
         "set banner N from pictures: 1 header and 2 strip as GIF (several pictures animate), 3 bottom as BMP",
         yonetBannerAyarla},
        {"banner-sil", "N", "remove banner N (1, 2 or 3)", yonetBannerSil},
        {"acilis-ekle", "FILE TITLE [LINK]",
         "add an opening screen (picture stored as JPEG); LINK #KAMPANYA#, #YENİ# or a search text", yonetAcilisEkle},
        {"acilis-sil", "NO", "remove opening screen NO", yonetAcilisSil},
        {"acilis-liste", "", "list the opening screens", yonetAcilisListe},
        {"kurulum-dosyasi", "FILE | --kaldir", "serve FILE at /exe/KorvelSetup.exe, or stop serving it",
         yonetKurulumDosyasi},
        {"iletisim", "firma|adres|telefon|mail TEXT…", "set a line of the contact page", yonetIletisim},
        // Stock search.
        {"arama-dizini", "", "rebuild the stock search index from the stock table (after bulk loads or for repair)",
         [](Depo &d, const QStringList &) {
             // Takes no arguments, and any that are given are ignored.
             aramaDiziniYenile(d);
             return 0;
         }},
        // Backups.
        {"yedek", "FILE", "write a checked copy of the running store to the new file FILE (the server keeps serving)",
         yedekle},
        // Moving the store.
        {"copy-from", "STORE",
         "copy every table of STORE (an SQLite file or a postgresql:// URI) into this empty store in one transaction, "
         "rebuild the search index and compare the counts: table, source rows, copied rows",
         [](Depo &d, const QStringList &a) {
             // Exactly one argument is required; it names the source store.
             if (a.size() != 1)
                 return yonetimKullanimi("copy-from STORE");
             depoKopyala(d, a[0]);
             return 0;
         }},
        // Workstations and users.
        {"register", "USER WORKSTATION-ID [NOTE…]", "let the computer with this ID log in as USER (replaces an earlier registration)",
         istasyonKaydet},
        {"unregister", "WORKSTATION-ID", "remove the registration of a computer", istasyonSil},
        {"workstations", "", "list registered computers: ID, user, user type, dealer code, date, note", istasyonlariListele},
        {"users", "", "list users: name, user type, active or inactive, dealer code and name", kullanicilariListele},
        {"sifre", "USER PASSWORD", "set a user's password (stored as a salted hash); the user's sessions end", sifreBelirle},
        {"oturum-kapat", "USER | --hepsi", "end every login session of USER, or of everybody; they must log in again",
         oturumKapat},
    };
    return komutlar;
}

int yonetimKomutu(Depo &d, const QStringList &args)
{
    // value(0) gives an empty name when no arguments were given.
    const QString ad = args.value(0);
    // The first exact, case-sensitive match wins, and the handler gets only the arguments after
    // the name.
    for (const YonetimKomutu &k : yonetimKomutlari())
        if (ad == QLatin1String(k.ad))
            return k.calistir(d, args.mid(1));
    // When no name or "help" is given, the header goes to stdout and the exit code is 0. For an
    // unknown name the header goes to stderr and the exit code is 2, but the command list always
    // goes to stdout.
    std::fprintf(ad.isEmpty() || ad == QLatin1String("help") ? stdout : stderr,
                 "usage: korvel-server [--db FILE] admin <command> …\n\ncommands:\n");
    for (const YonetimKomutu &k : yonetimKomutlari())
        std::fprintf(stdout, "  %s %s\n      %s\n", k.ad, k.kullanim, k.aciklama);
    return ad.isEmpty() || ad == QLatin1String("help") ? 0 : 2;
}

}  // namespace ks
