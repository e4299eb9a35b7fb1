// Stored passwords: only salted, slow hashes (Argon2id through libsodium),
// never the password itself.
#pragma once

#include <QString>

namespace ks {

class Depo;

// The hash of `sifre` in libsodium's self-describing text form (algorithm,
// cost, salt and hash in one string).
QString sifreOzeti(const QString &sifre);
// True when `sifre` matches the stored value. A value that is not a hash is
// a password loaded by hand while the server ran; it is compared as it is
// and must then be replaced by its hash (sifreOzetiMi false).
bool sifreDogru(const QString &ozet, const QString &sifre);
bool sifreOzetiMi(const QString &deger);

// Replaces every password still stored in plain text (stores written before
// hashing, rows loaded by hand) with its hash; returns how many it changed.
int sifreleriTasi(Depo &d);

}  // namespace ks
