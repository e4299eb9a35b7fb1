// Shared helpers of every window; see utils.h.
#include "utils.h"

#include "tutar.h"

#include "baglanti.h"
#include "mesajgoster.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QMutex>
#include <QStandardPaths>
#include <QThread>
#include <QUrl>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <unistd.h>

#ifndef KORVEL_WEB_BASE
#define KORVEL_WEB_BASE "http://localhost:8080/"
#endif

QString BaglantiHatasiMetni() { return QStringLiteral("Bağlantı Kurulamıyor Lütfen Tekrar Deneyin ...!"); }

// A connection failure shows the fixed retry text; any other remote error shows its own message.
QString CagriHatasiMetni(const EUzakHata &e) { return e.baglantiHatasi() ? BaglantiHatasiMetni() : e.mesaj(); }

void CagriHatasiGoster(const EUzakHata &e)
{
    kt::MesajGoster(CagriHatasiMetni(e), kt::MesajTipi::Hata, {kt::Dugme::Tamam}, kt::Dugme::Tamam);
}

void DuzMesaj(const QString &metin)
{
    // The "custom" type of the message dialog is the plain box: the
    // application title, no icon, no sound.
    kt::MesajGoster(metin, kt::MesajTipi::Ozel, {kt::Dugme::Tamam}, kt::Dugme::Tamam);
}

// Closes first, so every attempt starts from a closed connection. It tries up to 11 times, 500 ms
// apart on the calling thread, and returns true at the first successful Open. Each failed attempt
// shows its error text in a plain box. Only a sonMesaj of 1 adds the final retry message;
// TSekmeYukleyici passes 0.
bool BaglantiAc(TBaglanti &baglanti, int sonMesaj)
{
    constexpr int kDeneme = 11;
    constexpr unsigned long kBekleme = 500;
    baglanti.Close();
    for (int i = 0; i < kDeneme; ++i) {
        QString hata;
        try {
            baglanti.Open();
            return true;
        } catch (const EUzakHata &e) {
            hata = e.mesaj();
        } catch (const std::exception &e) {
            hata = QString::fromUtf8(e.what());
        }
        DuzMesaj(hata);
        baglanti.Close();
        QThread::msleep(kBekleme);
    }
    if (sonMesaj == 1)
        kt::MesajGoster(BaglantiHatasiMetni(), kt::MesajTipi::Hata, {kt::Dugme::Tamam}, kt::Dugme::Tamam);
    return false;
}

// Returns an empty string when there is no documents location. Trailing slashes are removed, but a
// lone "/" is kept.
QString BelgelerKlasoru()
{
    const QString yol = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (yol.isEmpty())
        return {};
    QString temiz = QDir::cleanPath(yol);
    while (temiz.size() > 1 && temiz.endsWith(u'/'))
        temiz.chop(1);
    return temiz;
}

namespace {
QMutex acmaKilidi;
std::function<void(const QString &)> &acmaKancasi()
{
    static std::function<void(const QString &)> k;
    return k;
}
}  // namespace

void DosyaAcmaKancasiKur(std::function<void(const QString &yol)> kanca)
{
    QMutexLocker kilit(&acmaKilidi);
    acmaKancasi() = std::move(kanca);
}

// The hook is copied under the lock and called outside it, so the hook can install another hook
// without locking the non-recursive mutex twice. With no hook set, the file goes to the desktop's
// default opener.
void DosyaAc(const QString &yol)
{
    std::function<void(const QString &)> k;
    {
        QMutexLocker kilit(&acmaKilidi);
        k = acmaKancasi();
    }
    if (k)
        k(yol);
    else
        QDesktopServices::openUrl(QUrl::fromLocalFile(yol));
}

double Yuvarla(double deger) { return kw::yuvarla(deger); }

// The note ends with the server's version and the program's own version, joined by "-".
QString GuncellemeNotu(int sunucuSurumu)
{
    return QStringLiteral("Korvel Otomotiv B2B Programının\nYeni versiyonu indirilecektir\nLütfen Bekleyiniz...!\nVersion: ")
           + QString::number(sunucuSurumu) + u'-' + QString::number(kProgramSurumu);
}

QString SunucuHostAdi() { return sunucuAdresi().host; }
int SunucuPortu() { return sunucuAdresi().port; }

// KORVEL_WEB overrides the built-in base. A trailing slash is always ensured, so names such as
// "resimcoklu.ashx" can be appended directly.
QString WebAdresi()
{
    QString a = qEnvironmentVariable("KORVEL_WEB").trimmed();
    if (a.isEmpty())
        a = QStringLiteral(KORVEL_WEB_BASE);
    if (!a.endsWith(u'/'))
        a += u'/';
    return a;
}

QString ResimServisAdresi() { return WebAdresi() + QStringLiteral("resimcoklu.ashx"); }

QString WebSitesiAdresi()
{
    const QUrl u(WebAdresi());
    QString host = u.host();
    const bool alanAdi = host.contains(u'.') && !host.front().isDigit();
    if (alanAdi && !host.startsWith(QStringLiteral("www."), Qt::CaseInsensitive))
        host.prepend(QStringLiteral("www."));
    if (u.port() > 0)
        host += u':' + QString::number(u.port());
    return host;
}

namespace {
QMutex bitirmeKilidi;
std::function<void()> &bitirmeKancasi()
{
    static std::function<void()> k;
    return k;
}
}  // namespace

void ProgramBitirmeKancasiKur(std::function<void()> kanca)
{
    QMutexLocker kilit(&bitirmeKilidi);
    bitirmeKancasi() = std::move(kanca);
}

// An installed hook runs instead of exiting. Without one, both streams are flushed first, because
// _exit(0) ends the process at once, with no static destructors or atexit handlers.
void ProgramiBitir()
{
    std::function<void()> k;
    {
        QMutexLocker kilit(&bitirmeKilidi);
        k = bitirmeKancasi();
    }
    if (k) {
        k();
        return;
    }
    std::fflush(stdout);
    std::fflush(stderr);
    _exit(0);
}
