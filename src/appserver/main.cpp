// korvel-server: the distributor's application server and web site.
//
//   korvel-server [--db FILE] [--port N] [--web-port N] …   serve
//   korvel-server admin <command> …                          administration

#include "admin.h"
#include "guvenlik/girisfreni.h"
#include "guvenlik/oturumlar.h"
#include "guvenlik/sifre.h"
#include "guvenlik/yetkidenetimi.h"
#include "methods/kayit.h"
#include "ortam.h"
#include "protocol/httpsunucu.h"
#include "store/depo.h"
#include "web/web.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QStandardPaths>
#include <QUrl>
#include <csignal>
#include <cstdio>

namespace {

// Set only after the ports are bound and cleared once calis returns, so a signal outside the
// serving loop does nothing.
ks::HttpSunucu *gSunucu = nullptr;

void durdur(int)
{
    if (gSunucu)
        gSunucu->durdur();
}

QString varsayilanDb()
{
    const QByteArray env = qgetenv("KORVEL_DB");
    if (!env.isEmpty())
        return QString::fromLocal8Bit(env);
    const QString klasor = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/korvel-server");
    QDir().mkpath(klasor);
    return klasor + QStringLiteral("/korvel.db");
}

}  // namespace

// The positional arguments choose the mode: with none the program serves, and with "admin …" it
// runs one administration command and exits with that command's code.
int main(int argc, char **argv)
{
    // Documents and pictures are drawn with Qt Gui; no display is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("korvel-server"));

    QCommandLineParser p;
    p.setApplicationDescription(QStringLiteral("Korvel B2B application server"));
    p.addHelpOption();
    QCommandLineOption dbOpt(QStringLiteral("db"), QStringLiteral("Store: an SQLite file, or a PostgreSQL database as postgresql://USER@HOST:PORT/DBNAME (default $KORVEL_DB or a file in the user's data folder)."), QStringLiteral("file|uri"));
    QCommandLineOption adresOpt(QStringLiteral("listen"), QStringLiteral("Address to listen on (default 0.0.0.0)."), QStringLiteral("address"), QStringLiteral("0.0.0.0"));
    QCommandLineOption portOpt(QStringLiteral("port"), QStringLiteral("Remote-method port (default 9090, 0 = any free)."), QStringLiteral("port"), QStringLiteral("9090"));
    QCommandLineOption webOpt(QStringLiteral("web-port"), QStringLiteral("Web site port (default 8080, 0 = any free)."), QStringLiteral("port"), QStringLiteral("8080"));
    QCommandLineOption demoOpt(QStringLiteral("demo"), QStringLiteral("Seed an empty store with demo data of N stock items (default 3000, 0 = none)."), QStringLiteral("N"), QStringLiteral("3000"));
    QCommandLineOption kiyasOpt(QStringLiteral("demo-kiyas"), QStringLiteral("Benchmark mode of the demo data: the dealer of BAYI3 gets 20,000 statement movements and 2,000 orders."));
    QCommandLineOption siniriOpt(QStringLiteral("search-limit"), QStringLiteral("Most rows a stock search answers (default 500)."), QStringLiteral("N"), QStringLiteral("500"));
    // The default shown in the --threads help is computed from this machine when the program
    // starts.
    const QString isVarsayilan = QString::number(ks::varsayilanIsParcacigi());
    QCommandLineOption isOpt(QStringLiteral("threads"), QStringLiteral("Worker threads per port (default %1: four per core, at least 8).").arg(isVarsayilan), QStringLiteral("N"), isVarsayilan);
    QCommandLineOption zamanOpt(QStringLiteral("timeout"), QStringLiteral("Seconds a read or write of a connection may stall (default 10); a request must arrive whole within six times that."), QStringLiteral("s"), QStringLiteral("10"));
    QCommandLineOption bosOpt(QStringLiteral("session-idle"), QStringLiteral("Seconds without a call after which a login session ends (default 28800, a working day)."), QStringLiteral("seconds"), QString::number(ks::Oturumlar::kVarsayilanBosSure));
    QCommandLineOption sertifikaOpt(QStringLiteral("tls-cert"), QStringLiteral("Serve both ports over HTTPS with this certificate (PEM; with --tls-key)."), QStringLiteral("file"));
    QCommandLineOption anahtarOpt(QStringLiteral("tls-key"), QStringLiteral("The private key of --tls-cert (PEM)."), QStringLiteral("file"));
    p.addOptions({dbOpt, adresOpt, portOpt, webOpt, demoOpt, kiyasOpt, siniriOpt, isOpt, zamanOpt, bosOpt, sertifikaOpt, anahtarOpt});
    p.addPositionalArgument(QStringLiteral("admin"), QStringLiteral("Run an administration command instead of serving (korvel-server admin help)."));
    // Everything after "admin" belongs to the admin command, dashes included.
    p.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsPositionalArguments);
    // process() prints the help and exits on --help, and exits with an error message on an unknown
    // option.
    p.process(app);

    const QString dbYolu = p.isSet(dbOpt) ? p.value(dbOpt) : varsayilanDb();
    const QStringList args = p.positionalArguments();

    // A std::exception from opening the store, seeding, migrating or serving ends in the catch
    // below with exit code 1. A usage error returns 2.
    try {
        if (!args.isEmpty()) {
            if (args.first() != QLatin1String("admin")) {
                std::fprintf(stderr, "korvel-server: unknown command %s (try --help)\n", qPrintable(args.first()));
                return 2;
            }
            // The admin path only opens the store: there is no seeding, migration or server.
            // args.mid(1) drops the word "admin", so "admin help" passes just ("help").
            ks::Depo depo(dbYolu);
            return ks::yonetimKomutu(depo, args.mid(1));
        }

        ks::Depo depo(dbYolu);
        ks::Ortam ortam{depo};
        // A value that is not a number reads as 0, and qMax lifts it to 1. The same floor applies
        // to --session-idle and --timeout.
        ortam.aramaSiniri = qMax(1, p.value(siniriOpt).toInt());
        ks::demoGerekirseOlustur(depo, p.value(demoOpt).toInt());
        if (p.isSet(kiyasOpt))
            ks::demoKiyasCarisi(depo);
        // Runs before any session or handler exists, so every login after startup meets hashed
        // passwords. On a store with no plain-text password it changes nothing and prints nothing.
        if (const int n = ks::sifreleriTasi(depo))
            std::printf("korvel-server: %d passwords stored in plain text were replaced by their hashes\n", n);
        ks::Oturumlar oturumlar(depo, qMax(1, p.value(bosOpt).toInt()));
        ks::GirisFreni girisFreni;
        // Both objects are declared before the dispatcher and the server in this block, so they
        // outlive every call the server makes through these pointers.
        ortam.oturumlar = &oturumlar;
        ortam.girisFreni = &girisFreni;

        ks::Dagitici dagitici;
        dagitici.oturumlariKullan(&oturumlar);
        // Every call's authorization check runs on depo.db(). The lambda captures depo by
        // reference, and depo lives until main returns.
        dagitici.denetciKur([&depo](ks::Cagri &c) { ks::yetkiDenetle(depo.db(), c); });
        ks::metotlariKaydet(dagitici, ortam);
        // Method names without a handler are only reported; the server still starts.
        const QStringList eksik = dagitici.eksikler();
        if (!eksik.isEmpty())
            std::fprintf(stderr, "korvel-server: %lld methods without a handler: %s\n", qlonglong(eksik.size()), qPrintable(eksik.join(u' ')));

        ks::SunucuAyarlari ayar;
        ayar.adres = p.value(adresOpt);
        ayar.port = p.value(portOpt).toInt();
        ayar.webPort = p.value(webOpt).toInt();
        // Worker threads never go below 4, whatever --threads says. The whole-request deadline is
        // six times the stall timeout, so the default 10 s gives 60 s.
        ayar.isParcacigi = qMax(4, p.value(isOpt).toInt());
        ayar.zamanAsimi = qMax(1, p.value(zamanOpt).toInt());
        ayar.istekSuresi = 6 * ayar.zamanAsimi;
        // Exactly one of the two TLS options is a usage error. With neither option set, both
        // values stay empty and the startup line carries no " tls".
        if (p.isSet(sertifikaOpt) != p.isSet(anahtarOpt)) {
            std::fprintf(stderr, "korvel-server: --tls-cert and --tls-key go together\n");
            return 2;
        }
        ayar.tlsSertifika = p.value(sertifikaOpt);
        ayar.tlsAnahtar = p.value(anahtarOpt);
        ks::HttpSunucu sunucu(dagitici, ayar);
        ks::webKaydet(sunucu.web(), ortam);
        // A failed bind returns 1 before any signal handler is installed.
        if (!sunucu.baglan())
            return 1;
        // The pointer is set before the handlers are installed, so a signal that arrives right
        // after installation already finds the server.
        gSunucu = &sunucu;
        std::signal(SIGINT, durdur);
        std::signal(SIGTERM, durdur);
        // A URI is shown without its password.
        const QString db = depo.postgres() ? QUrl(dbYolu).toString(QUrl::RemovePassword) : QFileInfo(dbYolu).absoluteFilePath();
        std::printf("korvel-server listening port=%d web=%d db=%s%s\n", sunucu.port(), sunucu.webPort(), qPrintable(db),
                    ayar.tlsSertifika.isEmpty() ? "" : " tls");
        // Flushed at once so the listening line is written out before calis blocks, even when
        // stdout is a pipe. With port 0 the line shows the ports actually taken.
        std::fflush(stdout);
        sunucu.calis();
        // Cleared before sunucu is destroyed, so a late signal cannot reach a dead object.
        gSunucu = nullptr;
        return 0;
    } catch (const std::exception &e) {
        std::fprintf(stderr, "korvel-server: %s\n", e.what());
        return 1;
    }
}
