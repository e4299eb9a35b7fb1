// Starts a real korvel-server process on free loopback ports with a
// temporary store (testdeposu.h: SQLite or PostgreSQL), for tests that talk
// to it over the wire.
#pragma once

#include <QByteArray>
#include "testdeposu.h"

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

namespace kt {

// Name and password of the user registered for a workstation: the demo's
// users, and those a test's own data registered with kimlikEkle.
struct Kimlik {
    QString ad, sifre;
};
Kimlik kimlik(const QString &istasyon);
void kimlikEkle(const QString &istasyon, const QString &ad, const QString &sifre);

// The session token of the user of `istasyon` on the server at `port`. The
// login (a slow password check) is made once per server and workstation;
// empty when it failed.
QByteArray oturumAnahtari(int port, const QString &istasyon);

class SunucuSureci {
public:
    // `demo` stock items of demo data (0 for an empty store); `ekArgumanlar`
    // are passed on unchanged.
    explicit SunucuSureci(int demo = 300, const QStringList &ekArgumanlar = {});
    // Another server on the store of `ilk` (which keeps the store).
    SunucuSureci(const SunucuSureci &ilk, const QStringList &ekArgumanlar);
    ~SunucuSureci();

    // Starts the server and waits until it listens; false on failure, with
    // the reason in hata().
    bool baslat();
    void durdur();
    // SIGKILL, as a power cut or the OOM killer would end it; baslat() starts
    // it again on the same store.
    void oldur();
    bool calisiyor() const;

    int port() const { return port_; }
    int webPort() const { return webPort_; }
    QString dbYolu() const { return dbYolu_; }
    QString hata() const { return hata_; }
    QString klasor() const { return dir_.path(); }

    // Runs `korvel-server --db <store> admin …` and returns its exit code.
    int yonetim(const QStringList &args, QByteArray *cikti = nullptr) const;

    // The session raw calls carry from now on: the user of `istasyon`. An
    // empty ID makes them go without one.
    void oturumAc(const QString &istasyon);
    const QByteArray &anahtar() const { return anahtar_; }

    // One raw call: POST the body, give back the status and the answer body.
    int cagir(const QString &metot, const QByteArray &govde, QByteArray *cevap) const;
    // A GET on the web port.
    int webGet(const QString &yolVeSorgu, QByteArray *govde, QString *icerikTipi = nullptr) const;

    static QString sunucuProgrami();

private:
    QTemporaryDir dir_;
    std::unique_ptr<TestDeposu> depo_;
    QString dbYolu_;
    QStringList args_;
    std::unique_ptr<QProcess> p_;
    int port_ = 0;
    int webPort_ = 0;
    QString hata_;
    QByteArray anahtar_;
};

}  // namespace kt
