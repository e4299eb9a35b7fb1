/*
 * Hashes and checks passwords with libsodium's Argon2 string functions at the interactive cost
 * limits, and migrates plain-text rows. sodyumHazirla initialises the library once per process.
 * Every hash or verify holds one of two semaphore slots through a HashYeri while it runs.
 * sifreleriTasi rewrites each plain-text row with sifreOzeti inside one transaction.
 */
#include "sifre.h"

#include "store/depo.h"

#include <sodium.h>
#include <semaphore>
#include <stdexcept>
#include <vector>

namespace ks {

namespace {

// Each hash takes 64 MiB for a fraction of a second; a burst of logins on
// many worker threads must not take the machine's memory, so only a few
// run at once and the rest wait.
std::counting_semaphore<2> tHashYeri(2);

// Holds one slot for its own lifetime; the destructor also releases the slot when hashing throws,
// so a failure never shrinks the pool.
struct HashYeri {
    HashYeri() { tHashYeri.acquire(); }
    ~HashYeri() { tHashYeri.release(); }
};

void sodyumHazirla()
{
    // The function-local static runs sodium_init only on the first call. A failure is remembered,
    // and every later call throws again.
    static const bool hazir = sodium_init() >= 0;
    if (!hazir)
        throw std::runtime_error("libsodium could not be initialised");
}

}  // namespace

QString sifreOzeti(const QString &sifre)
{
    sodyumHazirla();
    const QByteArray s = sifre.toUtf8();
    char ozet[crypto_pwhash_STRBYTES];
    HashYeri yer;
    if (crypto_pwhash_str(ozet, s.constData(), quint64(s.size()), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        throw std::runtime_error("password hashing ran out of memory");
    return QString::fromLatin1(ozet);
}

bool sifreOzetiMi(const QString &deger) { return deger.startsWith(QLatin1String("$argon2")); }

bool sifreDogru(const QString &ozet, const QString &sifre)
{
    sodyumHazirla();
    if (!sifreOzetiMi(ozet)) {
        const QByteArray a = ozet.toUtf8(), b = sifre.toUtf8();
        // An empty stored value never matches, not even an empty password. The sizes are compared
        // first because sodium_memcmp compares exactly a.size() bytes.
        return !a.isEmpty() && a.size() == b.size() && sodium_memcmp(a.constData(), b.constData(), size_t(a.size())) == 0;
    }
    const QByteArray o = ozet.toLatin1();
    const QByteArray s = sifre.toUtf8();
    HashYeri yer;
    return crypto_pwhash_str_verify(o.constData(), s.constData(), quint64(s.size())) == 0;
}

int sifreleriTasi(Depo &d)
{
    Islem t(d);
    // Rows are collected in full before any UPDATE runs. The LIKE prefix is the one sifreOzetiMi
    // tests, so a second run finds nothing and returns 0.
    Sorgu oku(t.db(), QStringLiteral("SELECT id, sifre FROM kullanici WHERE sifre NOT LIKE '$argon2%' ORDER BY id"));
    oku.calistir();
    std::vector<std::pair<qint64, QString>> acik;
    while (oku.sonraki())
        acik.emplace_back(oku.deger(0).toLongLong(), oku.deger(1).toString());
    Sorgu yaz(t.db(), QStringLiteral("UPDATE kullanici SET sifre = ? WHERE id = ?"));
    for (const auto &[id, sifre] : acik)
        yaz.bagla({sifreOzeti(sifre), id}).calistir();
    t.onayla();
    return int(acik.size());
}

}  // namespace ks
