/*
 * Opens and checks login sessions against the store. ac draws a random token, stores only its hash
 * in the oturum table and returns the token itself. dogrula hashes what a caller sends, looks the
 * hash up joined to an active user, and refuses it once the idle limit has passed. Each ac first
 * sweeps sessions idle past that limit, and dogrula rewrites a session's last-use time at most
 * once per kDokunmaAraligi seconds.
 */
#include "oturumlar.h"

#include "store/depo.h"

#include <QDateTime>
#include <sodium.h>

namespace ks {

namespace {

// A token's store key is its unkeyed generic hash (crypto_generichash_BYTES long) as lowercase
// hex, so the same token always leads to the same row.
QString anahtar(const QByteArray &token)
{
    unsigned char h[crypto_generichash_BYTES];
    crypto_generichash(h, sizeof h, reinterpret_cast<const unsigned char *>(token.constData()),
                       quint64(token.size()), nullptr, 0);
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(h), sizeof h).toHex());
}

qint64 simdi() { return QDateTime::currentSecsSinceEpoch(); }

// Touching a session on every call would make every read a write; once a
// minute is precise enough for an expiry measured in hours.
constexpr qint64 kDokunmaAraligi = 60;

}  // namespace

QByteArray Oturumlar::ac(qint64 kullaniciId)
{
    if (sodium_init() < 0)
        throw std::runtime_error("libsodium could not be initialised");
    // 32 random bytes become 43 URL-safe Base64 characters once the padding is dropped, well under
    // the 100-character cap that dogrula applies.
    unsigned char r[32];
    randombytes_buf(r, sizeof r);
    const QByteArray token = QByteArray(reinterpret_cast<const char *>(r), sizeof r).toBase64(
        QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
    const qint64 t = simdi();
    Islem is(depo_);
    // Expired sessions are swept whenever a new one opens.
    calistir(is.db(), QStringLiteral("DELETE FROM oturum WHERE son_kullanim < ?"), {t - bosSure_});
    calistir(is.db(), QStringLiteral("INSERT INTO oturum(anahtar, kullanici_id, acilis, son_kullanim) VALUES(?, ?, ?, ?)"),
             {anahtar(token), kullaniciId, t, t});
    is.onayla();
    return token;
}

std::optional<OturumSahibi> Oturumlar::dogrula(const QByteArray &token)
{
    if (token.isEmpty() || token.size() > 100)
        return std::nullopt;
    const QString a = anahtar(token);
    Sorgu s(depo_, QStringLiteral("SELECT o.son_kullanim, k.id, k.tip FROM oturum o JOIN kullanici k ON k.id = o.kullanici_id "
                                  "WHERE o.anahtar = ? AND k.aktif <> 0"));
    s.bagla(a).calistir();
    if (!s.sonraki())
        return std::nullopt;
    const qint64 son = s.deger(0).toLongLong();
    const OturumSahibi o{s.deger(1).toLongLong(), s.deger(2).toInt()};
    const qint64 t = simdi();
    // Idle expiry: with the default 28800 seconds, a session last used at t=1000 still passes at
    // 29800 and fails at 29801. The row stays until the next ac sweeps it.
    if (t - son > bosSure_)
        return std::nullopt;
    // A touch happens only once the session was last written 60 or more seconds ago, each in its
    // own short transaction, so the stored last-use time lags by under a minute.
    if (t - son >= kDokunmaAraligi) {
        Islem is(depo_);
        calistir(is.db(), QStringLiteral("UPDATE oturum SET son_kullanim = ? WHERE anahtar = ?"), {t, a});
        is.onayla();
    }
    return o;
}

int oturumlariKapat(Depo &d, const QString &kullanici)
{
    Islem is(d);
    // An empty name deletes every row. Otherwise the name goes into the subquery, and a name that
    // matches no user deletes nothing and returns 0.
    Sorgu s(is.db(), kullanici.isEmpty()
                         ? QStringLiteral("DELETE FROM oturum")
                         : QStringLiteral("DELETE FROM oturum WHERE kullanici_id IN (SELECT id FROM kullanici WHERE adi = ?)"));
    if (!kullanici.isEmpty())
        s.bagla(kullanici);
    s.calistir();
    const int n = s.etkilenen();
    is.onayla();
    return n;
}

}  // namespace ks
