/*
 * Locates the application server and carries the HTTP calls to it. The address comes from the
 * KORVEL_SERVER environment variable or the compiled-in defaults and is written into Params when
 * the connection is built. Open checks HostName and Port and opens the transport. gonder builds
 * the REST path and the authorization: the login call sends Basic name and password and stores the
 * returned session key, and every other call sends that key as Bearer. The session lives behind a
 * shared_ptr, so a clone shares it, and a mutex guards it. A 401 on a Bearer call runs one
 * process-wide hook.
 */
#include "baglanti.h"

#include "sifreliiletisim.h"

#ifndef KORVEL_SERVER_HOST
#define KORVEL_SERVER_HOST "localhost"
#endif
#ifndef KORVEL_SERVER_PORT
#define KORVEL_SERVER_PORT 9090
#endif
#ifndef KORVEL_TLS_CA_FILE
#define KORVEL_TLS_CA_FILE ""
#endif

namespace {

// The hook is global, not per connection, so its own mutex guards it apart from any session lock.
std::mutex tKancaKilidi;
std::function<void()> tOturumBitti;

// A blank or unset variable falls back to the compiled-in host text. That text is then parsed by
// the same rules, so KORVEL_SERVER_HOST may itself carry a port or a scheme.
QString sunucuMetni()
{
    const QString s = qEnvironmentVariable("KORVEL_SERVER").trimmed();
    return s.isEmpty() ? QStringLiteral(KORVEL_SERVER_HOST) : s;
}

}  // namespace

bool SifreliSunucu() { return sunucuMetni().startsWith(QLatin1String("https://"), Qt::CaseInsensitive); }

QString GuvenilenSertifikalar() { return QStringLiteral(KORVEL_TLS_CA_FILE); }

SunucuAdresi sunucuAdresiCoz(const QString &ortam, const SunucuAdresi &varsayilan)
{
    QString s = ortam.trimmed();
    // "https://host:port/" names the same host and port as "host:port".
    for (const QLatin1String sema : {QLatin1String("https://"), QLatin1String("http://")})
        if (s.startsWith(sema, Qt::CaseInsensitive))
            s = s.mid(sema.size());
    while (s.endsWith(u'/'))
        s.chop(1);
    if (s.isEmpty())
        return varsayilan;
    SunucuAdresi a{s, varsayilan.port};
    QString portMetni;
    if (s.startsWith(u'[')) {
        // [IPv6] or [IPv6]:port
        const qsizetype kapa = s.indexOf(u']');
        // An unclosed bracket is kept whole as the host, brackets included, with the default port.
        if (kapa < 0)
            return {s, varsayilan.port};
        a.host = s.mid(1, kapa - 1);
        if (s.mid(kapa + 1).startsWith(u':'))
            portMetni = s.mid(kapa + 2);
    } else if (s.count(u':') == 1) {
        const qsizetype iki = s.indexOf(u':');
        a.host = s.left(iki);
        portMetni = s.mid(iki + 1);
    }
    if (!portMetni.isEmpty()) {
        bool ok = false;
        const int p = portMetni.toInt(&ok);
        // Text such as "0", "70000" or "x" leaves the default port in place.
        if (ok && p > 0 && p < 65536)
            a.port = p;
    }
    if (a.host.isEmpty())
        a.host = varsayilan.host;
    return a;
}

SunucuAdresi sunucuAdresi()
{
    // "localhost" is used only when the parsed text yields an empty host.
    return sunucuAdresiCoz(sunucuMetni(), {QStringLiteral("localhost"), KORVEL_SERVER_PORT});
}

TBaglanti::TBaglanti() : TBaglanti(std::make_unique<HttpTasiyici>()) {}

TBaglanti::TBaglanti(std::unique_ptr<Tasiyici> tasiyici) : tasiyici_(std::move(tasiyici))
{
    const SunucuAdresi a = sunucuAdresi();
    Params.insert(QStringLiteral("DriverName"), QStringLiteral("DataSnap"));
    Params.insert(QStringLiteral("HostName"), a.host);
    Params.insert(QStringLiteral("Port"), QString::number(a.port));
    Params.insert(QStringLiteral("DatasnapContext"), QStringLiteral("datasnap/"));
    Params.insert(QStringLiteral("CommunicationProtocol"), QStringLiteral("tcp/ip"));
    Params.insert(QStringLiteral("DSProxyPort"), QStringLiteral("8090"));
    Params.insert(QStringLiteral("Filters"), QStringLiteral("{}"));
}

TBaglanti::~TBaglanti() { Close(); }

void TBaglanti::Open()
{
    // Closing first makes a repeated Open restart the transport instead of stacking a second
    // connection.
    Close();
    const QString host = Params.value(QStringLiteral("HostName")).trimmed();
    if (host.isEmpty())
        throw EUzakHata(QStringLiteral("Sunucu adresi belirtilmemiş"));
    bool ok = false;
    const int port = Params.value(QStringLiteral("Port")).trimmed().toInt(&ok);
    // Port must lie in 1..65535; anything else throws with the raw Params text in the message.
    if (!ok || port <= 0 || port > 65535)
        throw EUzakHata(QStringLiteral("Geçersiz sunucu portu: %1").arg(Params.value(QStringLiteral("Port"))));
    tasiyici_->ac(host, port);
    acik_ = true;
}

void TBaglanti::Close()
{
    // A connection built with a null transport can still be closed, which the destructor relies
    // on.
    if (tasiyici_)
        tasiyici_->kapat();
    acik_ = false;
}

std::unique_ptr<TBaglanti> TBaglanti::CloneConnection() const
{
    // yeni() gives a fresh transport of the same kind. The copy starts closed.
    auto k = std::make_unique<TBaglanti>(tasiyici_->yeni());
    k->ConnectionName = ConnectionName;
    k->LoginPrompt = LoginPrompt;
    k->Params = Params;
    // The session pointer is shared, not duplicated. A later login on either connection, and a
    // later session end, are seen by both.
    k->oturum_ = oturum_;
    return k;
}

void TBaglanti::GirisBilgisi(const QString &ad, const QString &sifre)
{
    std::lock_guard<std::mutex> kilit(oturum_->kilit);
    oturum_->girisVar = true;
    oturum_->ad = ad;
    oturum_->sifre = sifre;
}

bool TBaglanti::OturumVar() const
{
    std::lock_guard<std::mutex> kilit(oturum_->kilit);
    return !oturum_->anahtar.isEmpty();
}

HttpYanit TBaglanti::gonder(const QString &metot, const QByteArray &govde)
{
    if (!acik_)
        throw EUzakHata(QStringLiteral("Bağlantı açık değil"));
    // For example, BuyukGetir becomes "/datasnap/rest/TServerMethods1/BuyukGetir" with the default
    // context.
    const QString yol = u'/' + Params.value(QStringLiteral("DatasnapContext")) + QStringLiteral("rest/TServerMethods1/") + metot;
    // The login sends the typed name and password and replaces the session;
    // every other call shows the session.
    const bool giris = metot == QLatin1String("BuyukGetir");
    QByteArray yetki;
    {
        std::lock_guard<std::mutex> kilit(oturum_->kilit);
        // A login with no stored name and password, or any other call before a session key exists,
        // goes out with no authorization header.
        if (giris && oturum_->girisVar)
            yetki = "Basic " + (oturum_->ad + u':' + oturum_->sifre).toUtf8().toBase64();
        else if (!giris && !oturum_->anahtar.isEmpty())
            yetki = "Bearer " + oturum_->anahtar;
    }
    HttpYanit y = tasiyici_->gonder(yol, govde, yetki);
    // The key is replaced only by a successful login that really sent credentials. An empty key in
    // that answer leaves OturumVar false.
    if (giris && y.durum == 200 && yetki.startsWith("Basic ")) {
        std::lock_guard<std::mutex> kilit(oturum_->kilit);
        oturum_->anahtar = y.oturum;
    }
    // Only a refused Bearer call fires the hook; a login rejected with 401 does not. The hook is
    // copied under its lock and run outside it, so it may replace itself or make calls without
    // deadlocking.
    if (y.durum == 401 && yetki.startsWith("Bearer ")) {
        std::function<void()> k;
        {
            std::lock_guard<std::mutex> kilit(tKancaKilidi);
            k = tOturumBitti;
        }
        if (k)
            k();
    }
    return y;
}

void TBaglanti::OturumBittiKancasi(std::function<void()> kanca)
{
    std::lock_guard<std::mutex> kilit(tKancaKilidi);
    tOturumBitti = std::move(kanca);
}
