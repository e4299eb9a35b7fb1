// A demo korvel-server for the login tests, with this workstation
// registered for the demo user a test names.
#pragma once

#include "sunucusureci.h"
#include "utils.h"

class DemoSunucu {
public:
    kt::SunucuSureci s{20};

    bool baslat(QString *hata)
    {
        if (s.baslat())
            return true;
        *hata = s.hata();
        return false;
    }

    // Registers workstation `id` for the user `adi` (in place of another).
    bool kaydet(const QString &adi, const QString &id)
    {
        return s.yonetim({QStringLiteral("register"), adi, id, QStringLiteral("test")}) == 0;
    }

    QString adres() const { return QStringLiteral("127.0.0.1:%1").arg(s.port()); }

    // Started for the real main window of this process: without the demo's
    // opening screens (they wait for a key after the login; they have tests
    // of their own), as the client's server, this computer registered for
    // the user `adi`.
    bool pencereIcinBaslat(const QString &adi, QString *hata)
    {
        if (!baslat(hata))
            return false;
        for (const char *no : {"1", "2", "3"})
            if (s.yonetim({QStringLiteral("acilis-sil"), QLatin1String(no)}) != 0) {
                *hata = QStringLiteral("acilis-sil %1 failed").arg(QLatin1String(no));
                return false;
            }
        qputenv("KORVEL_SERVER", adres().toUtf8());
        if (!kaydet(adi, BilgisayarIdAl())) {
            *hata = QStringLiteral("register %1 failed").arg(adi);
            return false;
        }
        return true;
    }
};
