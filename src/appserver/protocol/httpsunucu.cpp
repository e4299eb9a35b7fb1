/*
 * Builds the two listening servers from one set of settings and connects the remote-method port to
 * the dispatcher. A POST to the path prefix plus a method name goes to Dagitici::cagir with the
 * Authorization header and the caller's address. The returned status, optional session token and
 * body become the HTTP answer, and jsonYaz compresses the body when it is large. Callers construct
 * HttpSunucu, call baglan to bind both ports, then calis, which serves both until durdur stops
 * them.
 */
#include "httpsunucu.h"

#include "kodlayici.h"
#include "sikistirma.h"
#include "soketsunucu.h"

#include <httplib.h>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <sys/resource.h>

namespace ks {

namespace {

constexpr char kJsonTipi[] = "application/json; charset=utf-8";

// A JSON answer, compressed when it is large and the caller accepts it.
void jsonYaz(const httplib::Request &req, httplib::Response &res, const QByteArray &govde)
{
    const size_t boy = size_t(govde.size());
    // Bodies of kSikistirmaEsigi bytes or fewer go out plain: a 1024-byte body is sent as it is,
    // while a 1025-byte body is tried for compression.
    if (boy > kSikistirmaEsigi) {
        // Vary is set for every large body, even one that ends up plain, because the answer
        // depends on Accept-Encoding either way.
        res.set_header("Vary", "Accept-Encoding");
        const Kodlama k = kodlamaSec(req.get_header_value("Accept-Encoding"));
        std::string sikisik;
        // When the caller accepts no encoding or the encoder fails, control falls through to the
        // plain set_content below.
        if (k != Kodlama::Yok && sikistir(k, govde.constData(), boy, sikisik)) {
            res.set_header("Content-Encoding", kodlamaAdi(k));
            // The compressed bytes replace the body directly, so the JSON content type must be set
            // by hand on the next line.
            res.body = std::move(sikisik);
            res.set_header("Content-Type", kJsonTipi);
            return;
        }
    }
    res.set_content(govde.constData(), boy, kJsonTipi);
}

bool buyukGovde(const httplib::Request &req, size_t sinir)
{
    const std::string u = req.get_header_value("Content-Length");
    // A missing header counts as small, and strtoull yields 0 for text that is no number, so
    // neither is refused here.
    return !u.empty() && std::strtoull(u.c_str(), nullptr, 10) > sinir;
}

}  // namespace

int varsayilanIsParcacigi()
{
    const int cekirdek = int(std::thread::hardware_concurrency());
    // On 2 cores this gives max(8, 8) = 8 workers and on 16 cores 64. hardware_concurrency returns
    // 0 when unknown, which still gives 8.
    return std::max(8, 4 * cekirdek);
}

std::unique_ptr<SoketSunucu> soketSunucusuYap(const SunucuAyarlari &a)
{
    auto s = std::make_unique<SoketSunucu>(size_t(a.isParcacigi), std::chrono::seconds(a.istekSuresi));
    // Without TCP_NODELAY a keep-alive POST waits for delayed ACKs.
    s->set_tcp_nodelay(true);
    // The keep-alive timeout is read when the task queue is made at listen time, so it also sets
    // how long the epoll thread holds an idle connection.
    s->set_keep_alive_max_count(1000000);
    s->set_keep_alive_timeout(30);
    s->set_read_timeout(a.zamanAsimi, 0);
    s->set_write_timeout(a.zamanAsimi, 0);
    s->set_payload_max_length(a.govdeSiniri);
    std::string hata;
    // TLS is set up only when a certificate path is given; a failure throws with both paths and
    // OpenSSL's reason.
    if (!a.tlsSertifika.isEmpty() &&
        !s->tlsKur(a.tlsSertifika.toStdString(), a.tlsAnahtar.toStdString(), &hata))
        throw std::runtime_error("the TLS certificate or key cannot be used: " + a.tlsSertifika.toStdString() + ", " +
                                 a.tlsAnahtar.toStdString() + ": " + hata);
    // httplib would read an oversized body to its end before refusing it;
    // the announced length is refused at once, and the connection closed.
    const size_t sinir = a.govdeSiniri;
    s->set_pre_routing_handler([sinir](const httplib::Request &req, httplib::Response &res) {
        if (!buyukGovde(req, sinir))
            return httplib::Server::HandlerResponse::Unhandled;
        res.status = 413;
        res.set_header("Connection", "close");
        SoketSunucu::baglantiyiKapat();
        return httplib::Server::HandlerResponse::Handled;
    });
    s->set_expect_100_continue_handler([sinir](const httplib::Request &req, httplib::Response &res) {
        // Returning 100 lets the client send its body; 413 refuses it before any of it is sent.
        if (!buyukGovde(req, sinir))
            return 100;
        res.status = 413;
        res.set_header("Connection", "close");
        SoketSunucu::baglantiyiKapat();
        return 413;
    });
    return s;
}

namespace {

bool dinle(SoketSunucu &s, const QString &adres, int istenen, int *gercek)
{
    const std::string host = adres.toStdString();
    // With port 0 the chosen port is returned. Otherwise the bool result is mapped to the
    // requested port or 0, so a successful bind of 9090 stores 9090.
    if (istenen == 0)
        *gercek = s.bind_to_any_port(host);
    else
        *gercek = s.bind_to_port(host, istenen) ? istenen : 0;
    if (*gercek <= 0)
        return false;
    // The backlog is raised only after a successful bind, because it acts on the bound listening
    // socket.
    s.kuyruguBuyut();
    return true;
}

}  // namespace

HttpSunucu::HttpSunucu(const Dagitici &d, const SunucuAyarlari &a)
    : dagitici_(d), ayar_(a), rpc_(soketSunucusuYap(a)), web_(soketSunucusuYap(a))
{

    const std::string onek = kw::kYolOneki;
    // The one capture group, the letters, digits and underscores after the prefix, is the method
    // name handed to cagir.
    rpc_->Post(onek + R"(([A-Za-z0-9_]+))", [this](const httplib::Request &req, httplib::Response &res) {
        const IstekBilgisi istek{QByteArray::fromStdString(req.get_header_value("Authorization")),
                                 QString::fromStdString(req.remote_addr)};
        const Cevap c = dagitici_.cagir(QString::fromStdString(req.matches[1].str()),
                                        QByteArray::fromRawData(req.body.data(), int(req.body.size())), istek);
        res.status = c.durum;
        if (!c.oturum.isEmpty())
            res.set_header("X-Korvel-Oturum", c.oturum.toStdString());
        jsonYaz(req, res, c.govde);
    });
    // Answers that httplib makes itself (oversized body, unknown path) still
    // carry the JSON error form the client understands.
    rpc_->set_error_handler([](const httplib::Request &req, httplib::Response &res) {
        // httplib calls this for every status from 400 on, also for a
        // method's own error answer, whose message must stay.
        if (!res.body.empty())
            return;
        QString m;
        // The status is mapped to a message in the client's language; any status other than 413 or
        // 404 keeps its number in the text.
        switch (res.status) {
        case 413: m = QStringLiteral("İstek gövdesi çok büyük"); break;
        case 404: m = QStringLiteral("Bilinmeyen adres: %1").arg(QString::fromStdString(req.path)); break;
        default: m = QStringLiteral("İstek işlenemedi (HTTP %1)").arg(res.status);
        }
        jsonYaz(req, res, kw::hataYaz(m));
    });
    rpc_->set_exception_handler([](const httplib::Request &req, httplib::Response &res, std::exception_ptr) {
        // Any exception escaping a handler becomes a 500 with a fixed message, and the exception
        // itself is dropped.
        res.status = 500;
        jsonYaz(req, res, kw::hataYaz(QStringLiteral("Sunucu hatası")));
    });
}

HttpSunucu::~HttpSunucu() { durdur(); }

httplib::Server &HttpSunucu::web() { return *web_; }

bool HttpSunucu::baglan()
{
    // Every connected dealer, idle or not, keeps a descriptor.
    rlimit r{};
    // Raises the soft descriptor limit to the hard one, for example from 1024 to 1048576; a
    // failure is ignored and listening goes on.
    if (::getrlimit(RLIMIT_NOFILE, &r) == 0 && r.rlim_cur < r.rlim_max) {
        r.rlim_cur = r.rlim_max;
        ::setrlimit(RLIMIT_NOFILE, &r);
    }
    if (!dinle(*rpc_, ayar_.adres, ayar_.port, &port_)) {
        std::fprintf(stderr, "korvel-server: cannot listen on %s:%d\n", qPrintable(ayar_.adres), ayar_.port);
        return false;
    }
    if (!dinle(*web_, ayar_.adres, ayar_.webPort, &webPort_)) {
        std::fprintf(stderr, "korvel-server: cannot listen on %s:%d (web)\n", qPrintable(ayar_.adres), ayar_.webPort);
        return false;
    }
    return true;
}

void HttpSunucu::calis()
{
    // The web port is served on its own thread while the RPC port serves on the calling thread.
    // Once RPC listening returns after durdur, web is stopped and joined, so calis never returns
    // with it still running.
    std::thread webIs([this] { web_->listen_after_bind(); });
    rpc_->listen_after_bind();
    web_->stop();
    webIs.join();
}

void HttpSunucu::durdur()
{
    if (rpc_) rpc_->stop();
    if (web_) web_->stop();
}

}  // namespace ks
