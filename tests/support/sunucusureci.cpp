/*
 * Runs the server program as a child process for wire tests and talks to it over HTTP or HTTPS.
 * Credentials come from a per-process table filled by kimlikEkle, falling back to the demo users;
 * oturumAnahtari logs in once per port and workstation and caches the token. SunucuSureci builds
 * its arguments at construction, learns its real ports in baslat from the program's stdout, and
 * sends raw calls with the token set by oturumAc. When TLS is switched on, the first call to the
 * TLS helpers creates a certificate shared by every server of the process.
 */
#include "sunucusureci.h"

#include "tabanadres.h"

#include "store/demo.h"

#include <QElapsedTimer>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <mutex>
#include <httplib.h>
#include <csignal>
#include <sys/prctl.h>

namespace kt {

namespace {

// One lock guards both tables below.
std::mutex tKilit;
QHash<QString, Kimlik> tKimlikler;
QHash<QString, QByteArray> tAnahtarlar;   // "port/workstation" → token

}  // namespace

// Credentials added with kimlikEkle win over the demo user of the same workstation; an unknown
// workstation gives an empty name and password.
Kimlik kimlik(const QString &istasyon)
{
    {
        std::lock_guard<std::mutex> k(tKilit);
        if (const auto it = tKimlikler.constFind(istasyon); it != tKimlikler.constEnd())
            return *it;
    }
    for (const ks::demo::DemoKullanici &d : ks::demo::kullanicilar())
        if (istasyon == QLatin1String(d.istasyon))
            return {QString::fromUtf8(d.ad), QString::fromUtf8(d.sifre)};
    return {};
}

void kimlikEkle(const QString &istasyon, const QString &ad, const QString &sifre)
{
    std::lock_guard<std::mutex> k(tKilit);
    tKimlikler.insert(istasyon, {ad, sifre});
}

// Any nonzero integer in the variable turns TLS on; an unset or non-numeric value leaves plain
// HTTP.
bool tlsTesti() { return qEnvironmentVariableIntValue("KORVEL_TEST_TLS") != 0; }

std::string taban(int port) { return (tlsTesti() ? "https://127.0.0.1:" : "http://127.0.0.1:") + std::to_string(port); }

namespace {

// A self-signed certificate for 127.0.0.1, made once per test process; the
// process trusts it (OpenSSL reads SSL_CERT_FILE) and its client speaks
// HTTPS (an https:// server address).
struct TlsDosyalari {
    QTemporaryDir dir;
    QString sertifika, anahtar;
    TlsDosyalari()
    {
        sertifika = dir.filePath(QStringLiteral("sunucu.pem"));
        anahtar = dir.filePath(QStringLiteral("anahtar.pem"));
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(QStringLiteral("openssl"),
                {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("rsa:2048"),
                 QStringLiteral("-nodes"), QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-subj"),
                 QStringLiteral("/CN=127.0.0.1"), QStringLiteral("-addext"), QStringLiteral("subjectAltName=IP:127.0.0.1"),
                 QStringLiteral("-keyout"), anahtar, QStringLiteral("-out"), sertifika});
        // openssl gets 60 seconds; a timeout or a nonzero exit aborts the whole test process with
        // its merged output.
        if (!p.waitForFinished(60000) || p.exitCode() != 0)
            qFatal("openssl could not make a certificate: %s", p.readAll().constData());
        qputenv("SSL_CERT_FILE", sertifika.toLocal8Bit());
        // Raw calls write through OpenSSL too (see the client's transport).
        std::signal(SIGPIPE, SIG_IGN);
        qputenv("KORVEL_SERVER", "https://127.0.0.1");
    }
};

// The function-local static is built on the first call with TLS on, and is never built without it,
// so its directory and files last until the process ends.
const TlsDosyalari *tlsDosyalari()
{
    if (!tlsTesti())
        return nullptr;
    static const TlsDosyalari d;
    return &d;
}

}  // namespace

QString tlsSertifikasi() { return tlsDosyalari() ? tlsDosyalari()->sertifika : QString(); }
QString tlsAnahtari() { return tlsDosyalari() ? tlsDosyalari()->anahtar : QString(); }

QByteArray oturumAnahtari(int port, const QString &istasyon)
{
    // The cache key joins port and workstation, e.g. port 41234 and workstation "A1" give
    // "41234/A1", so each server instance logs in separately.
    const QString anahtar = QStringLiteral("%1/%2").arg(port).arg(istasyon);
    {
        std::lock_guard<std::mutex> k(tKilit);
        if (const auto it = tAnahtarlar.constFind(anahtar); it != tAnahtarlar.constEnd())
            return *it;
    }
    const Kimlik ki = kimlik(istasyon);
    httplib::Client c(taban(port));
    c.set_read_timeout(60, 0);
    c.set_basic_auth(ki.ad.toStdString(), ki.sifre.toStdString());
    // The workstation is the call's only parameter, e.g. {"_parameters":["A1"]}.
    const QByteArray govde =
        QJsonDocument(QJsonObject{{QStringLiteral("_parameters"), QJsonArray{istasyon}}}).toJson(QJsonDocument::Compact);
    auto r = c.Post("/datasnap/rest/TServerMethods1/BuyukGetir", govde.constData(), size_t(govde.size()), "application/json");
    if (!r || r->status != 200)
        return {};
    const QByteArray token = QByteArray::fromStdString(r->get_header_value("X-Korvel-Oturum"));
    // An empty token is not cached, so a failed login is tried again on the next call.
    if (!token.isEmpty()) {
        std::lock_guard<std::mutex> k(tKilit);
        tAnahtarlar.insert(anahtar, token);
    }
    return token;
}

QString SunucuSureci::sunucuProgrami()
{
    const QByteArray p = qgetenv("KORVEL_SERVER_BIN");
    // Without the variable, the bare program name is looked up on PATH by QProcess.
    return p.isEmpty() ? QStringLiteral("korvel-server") : QString::fromLocal8Bit(p);
}

namespace {

QStringList argumanlar(const QString &db, int demo, const QStringList &ek)
{
    // Port 0 for both listeners makes the server pick free ports, which baslat reads from its
    // output; the extra arguments come last.
    return QStringList{QStringLiteral("--db"), db, QStringLiteral("--listen"), QStringLiteral("127.0.0.1"),
                       QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--web-port"), QStringLiteral("0"),
                       QStringLiteral("--demo"), QString::number(demo), QStringLiteral("--threads"), QStringLiteral("24")}
        + (tlsTesti() ? QStringList{QStringLiteral("--tls-cert"), tlsSertifikasi(), QStringLiteral("--tls-key"), tlsAnahtari()}
                      : QStringList())
        + ek;
}

}  // namespace

// Relies on member order: dir_ is declared before depo_, and depo_ before dbYolu_, so each exists
// when the next is built from it.
SunucuSureci::SunucuSureci(int demo, const QStringList &ekArgumanlar)
    : depo_(std::make_unique<TestDeposu>(dir_.filePath(QStringLiteral("korvel.db")))), dbYolu_(depo_->adres()),
      args_(argumanlar(dbYolu_, demo, ekArgumanlar))
{
}

// Has no TestDeposu of its own and seeds no demo data, so `ilk` must outlive this server.
SunucuSureci::SunucuSureci(const SunucuSureci &ilk, const QStringList &ekArgumanlar)
    : dbYolu_(ilk.dbYolu_), args_(argumanlar(dbYolu_, 0, ekArgumanlar))
{
}

SunucuSureci::~SunucuSureci() { durdur(); }

void SunucuSureci::oldur()
{
    // SIGKILL without waiting for a clean shutdown; p_ is kept so calisiyor() reports false and
    // baslat() can replace it.
    if (p_ && p_->state() != QProcess::NotRunning) {
        p_->kill();
        p_->waitForFinished(5000);
    }
}

bool SunucuSureci::baslat()
{
    // Each start replaces the previous QProcess, so baslat after oldur or durdur reruns the same
    // arguments on the same store.
    p_ = std::make_unique<QProcess>();
    p_->setProcessChannelMode(QProcess::SeparateChannels);
    // The server ends with the test, even when the test crashes.
    p_->setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
    p_->start(sunucuProgrami(), args_);
    if (!p_->waitForStarted(10000)) {
        hata_ = QStringLiteral("başlatılamadı: %1").arg(p_->errorString());
        return false;
    }
    static const QRegularExpression re(QStringLiteral("listening port=(\\d+) web=(\\d+)"));
    QByteArray cikti;
    QElapsedTimer t;
    t.start();
    // Output is accumulated and rematched on every read because the port line may arrive in
    // pieces; the wait is capped at five minutes.
    while (t.elapsed() < 300000) {
        // Stops early only when no data came and the process has already ended.
        if (!p_->waitForReadyRead(200) && p_->state() != QProcess::Running)
            break;
        cikti += p_->readAllStandardOutput();
        const auto m = re.match(QString::fromUtf8(cikti));
        if (m.hasMatch()) {
            port_ = m.captured(1).toInt();
            webPort_ = m.captured(2).toInt();
            return true;
        }
    }
    hata_ = QStringLiteral("dinlemeye geçmedi: %1 %2").arg(QString::fromUtf8(cikti), QString::fromUtf8(p_->readAllStandardError()));
    return false;
}

void SunucuSureci::durdur()
{
    if (p_ && p_->state() != QProcess::NotRunning) {
        // SIGTERM first, giving five seconds to finish, then SIGKILL with two more seconds.
        p_->terminate();
        if (!p_->waitForFinished(5000)) {
            p_->kill();
            p_->waitForFinished(2000);
        }
    }
}

bool SunucuSureci::calisiyor() const { return p_ && p_->state() == QProcess::Running; }

int SunucuSureci::yonetim(const QStringList &args, QByteArray *cikti) const
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(sunucuProgrami(), QStringList{QStringLiteral("--db"), dbYolu_, QStringLiteral("admin")} + args);
    p.waitForFinished(60000);
    if (cikti)
        *cikti = p.readAll();
    // A crash gives -1 rather than an exit code; output is captured with stdout and stderr merged.
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

void SunucuSureci::oturumAc(const QString &istasyon)
{
    // The token is fetched for the current port_, so this is meaningful only after baslat has read
    // the port.
    anahtar_ = istasyon.isEmpty() ? QByteArray() : oturumAnahtari(port_, istasyon);
}

// -1 when no HTTP response came at all (refused connection or the 60-second timeout); otherwise
// the status, with the body copied only when `cevap` is given.
int SunucuSureci::cagir(const QString &metot, const QByteArray &govde, QByteArray *cevap) const
{
    httplib::Client c(taban(port_));
    if (!anahtar_.isEmpty())
        c.set_bearer_token_auth(anahtar_.toStdString());
    c.set_tcp_nodelay(true);
    c.set_read_timeout(60, 0);
    const std::string yol = "/datasnap/rest/TServerMethods1/" + metot.toStdString();
    auto r = c.Post(yol.c_str(), govde.constData(), size_t(govde.size()), "application/json");
    if (!r)
        return -1;
    if (cevap)
        *cevap = QByteArray::fromStdString(r->body);
    return r->status;
}

int SunucuSureci::webGet(const QString &yolVeSorgu, QByteArray *govde, QString *icerikTipi) const
{
    // GETs on the web port carry no session token.
    httplib::Client c(taban(webPort_));
    c.set_read_timeout(60, 0);
    auto r = c.Get(yolVeSorgu.toStdString().c_str());
    if (!r)
        return -1;
    if (govde)
        *govde = QByteArray::fromStdString(r->body);
    if (icerikTipi)
        *icerikTipi = QString::fromStdString(r->get_header_value("Content-Type"));
    return r->status;
}

}  // namespace kt
