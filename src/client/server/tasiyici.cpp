#include "tasiyici.h"

#include "sifreliiletisim.h"
#include "uzakhata.h"

#include <httplib.h>
#include <csignal>
#include <mutex>

namespace tasiyici_detay {

// httplib connects lazily on the first request. Open must fail at once when
// nothing listens, so the socket is made here up front; the first request
// finds it alive and reuses it.
class DuzIstemci : public httplib::ClientImpl {
public:
    using httplib::ClientImpl::ClientImpl;

    httplib::Error baglan()
    {
        std::lock_guard<std::mutex> kilit(socket_mutex_);
        httplib::Error e = httplib::Error::Success;
        if (!socket_.is_open() && !create_and_connect_socket(socket_, e) && e == httplib::Error::Success)
            e = httplib::Error::Connection;
        return e;
    }
};

}  // namespace tasiyici_detay

using tasiyici_detay::DuzIstemci;

// Over HTTPS the handshake belongs to the first request; Open only makes
// sure that something listens, with a plain connection it closes again.
class HttpTasiyici::Istemci {
public:
    std::unique_ptr<DuzIstemci> duz;
    std::unique_ptr<httplib::SSLClient> sifreli;
    httplib::ClientImpl &c() { return duz ? static_cast<httplib::ClientImpl &>(*duz) : *sifreli; }
};

namespace {

QString hataMetni(httplib::Error e)
{
    switch (e) {
    case httplib::Error::Connection: return QStringLiteral("bağlantı kurulamadı");
    case httplib::Error::ConnectionTimeout: return QStringLiteral("bağlantı zaman aşımına uğradı");
    case httplib::Error::Read: return QStringLiteral("cevap okunamadı");
    case httplib::Error::Write: return QStringLiteral("istek gönderilemedi");
    case httplib::Error::SSLConnection: return QStringLiteral("güvenli bağlantı kurulamadı");
    case httplib::Error::SSLServerVerification: return QStringLiteral("sunucunun sertifikası doğrulanamadı");
    default: return QStringLiteral("iletişim hatası (%1)").arg(QString::fromStdString(httplib::to_string(e)));
    }
}

}  // namespace

HttpTasiyici::HttpTasiyici(bool sikistirmali) : sikistirmali_(sikistirmali) {}
HttpTasiyici::~HttpTasiyici() = default;

void HttpTasiyici::ac(const QString &host, int port)
{
    kapat();
    hedef_ = QStringLiteral("%1:%2").arg(host).arg(port);
    auto duz = std::make_unique<DuzIstemci>(host.toStdString(), port);
    duz->set_connection_timeout(kBaglanmaSuresi, 0);
    const httplib::Error e = duz->baglan();
    if (e != httplib::Error::Success)
        throw EUzakHata(QStringLiteral("Sunucuya bağlanılamadı (%1): %2").arg(hedef_, hataMetni(e)));
    auto c = std::make_unique<Istemci>();
    if (SifreliSunucu()) {
        // OpenSSL writes with write(): a connection the server has closed
        // must fail the call, not end the program with SIGPIPE.
        std::signal(SIGPIPE, SIG_IGN);
        c->sifreli = std::make_unique<httplib::SSLClient>(host.toStdString(), port);
        c->sifreli->enable_server_certificate_verification(true);
        if (const QString ca = GuvenilenSertifikalar(); !ca.isEmpty())
            c->sifreli->set_ca_cert_path(ca.toLocal8Bit().constData());
    } else {
        c->duz = std::move(duz);
    }
    httplib::ClientImpl &i = c->c();
    i.set_keep_alive(true);
    // Without it a keep-alive POST stalls on delayed ACKs.
    i.set_tcp_nodelay(true);
    i.set_connection_timeout(kBaglanmaSuresi, 0);
    i.set_read_timeout(kOkumaSuresi, 0);
    i.set_write_timeout(kYazmaSuresi, 0);
    c_ = std::move(c);
}

void HttpTasiyici::kapat() { c_.reset(); }

HttpYanit HttpTasiyici::gonder(const QString &yol, const QByteArray &govde, const QByteArray &yetki)
{
    if (!c_)
        throw EUzakHata(QStringLiteral("Bağlantı açık değil"));
    // httplib decodes what it is offered but does not ask for it itself.
    httplib::Headers basliklar{{"Accept-Encoding", sikistirmali_ ? "br, gzip" : "identity"}};
    if (!yetki.isEmpty())
        basliklar.emplace("Authorization", yetki.toStdString());
    auto r = c_->c().Post(yol.toStdString(), basliklar, govde.constData(), size_t(govde.size()),
                      "application/json; charset=utf-8");
    if (!r)
        throw EUzakHata(QStringLiteral("Sunucu ile iletişim kesildi (%1): %2").arg(hedef_, hataMetni(r.error())));
    return {r->status, QByteArray::fromStdString(r->body), QByteArray::fromStdString(r->get_header_value("X-Korvel-Oturum"))};
}

std::unique_ptr<Tasiyici> HttpTasiyici::yeni() const { return std::make_unique<HttpTasiyici>(sikistirmali_); }
