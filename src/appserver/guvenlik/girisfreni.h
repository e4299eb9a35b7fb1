// Slows down password guessing: after a few failed logins from the same
// workstation ID or the same address, further attempts are refused unchecked
// for a wait that doubles with every failure, up to a bound. A success
// clears the count of its workstation and address.
#pragma once

#include <QHash>
#include <QString>
#include <mutex>

namespace ks {

class GirisFreni {
public:
    static constexpr int kIstasyonEsigi = 5;    // failures before the first wait
    static constexpr int kAdresEsigi = 20;      // one address may serve many workstations
    static constexpr int kEnUzunBekleme = 300;  // seconds

    // True while either key has to wait; the attempt must then fail without
    // looking at the password.
    bool bekletiliyor(const QString &istasyon, const QString &adres, qint64 simdiMs);
    void basarisiz(const QString &istasyon, const QString &adres, qint64 simdiMs);
    void basarili(const QString &istasyon, const QString &adres);

    // The wait after `hata` failures with a threshold of `esik`, in seconds.
    static int bekleme(int hata, int esik);

private:
    struct Kayit {
        int hata = 0;
        qint64 sonrakiMs = 0;
    };
    void isle(QHash<QString, Kayit> &h, const QString &k, int esik, qint64 simdiMs);

    std::mutex kilit_;
    QHash<QString, Kayit> istasyonlar_;
    QHash<QString, Kayit> adresler_;
};

}  // namespace ks
