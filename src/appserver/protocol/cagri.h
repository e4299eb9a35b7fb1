// One remote call as a method handler sees it: the inputs by parameter name,
// checked against the catalogue, and the outputs it fills.
#pragma once

#include "baglantiu.h"
#include "guvenlik/oturumlar.h"
#include "deger.h"
#include "metotlar.h"

#include <QVector>
#include <stdexcept>

namespace ks {

// The method could not do what was asked; the caller gets status 500 and the
// message, and nothing was written.
class IslemHatasi : public std::runtime_error {
public:
    explicit IslemHatasi(const QString &m) : std::runtime_error(m.toStdString()) {}
};

// The caller's session may not touch the object it named; status 403, and
// nothing was written.
class YetkiHatasi : public std::runtime_error {
public:
    explicit YetkiHatasi(const QString &m = QStringLiteral("Bu kayıt için yetkiniz yok"))
        : std::runtime_error(m.toStdString()) {}
};

// What the transport knows about a call beyond its parameters.
struct IstekBilgisi {
    QByteArray yetki;   // the Authorization header as sent
    QString adres;      // the caller's network address
};

class Cagri {
public:
    Cagri(const kw::Metot &m, QVector<kw::Deger> girdiler);

    const kw::Metot &metot() const { return m_; }

    QString metin(const char *ad) const;
    qint32 tamsayi(const char *ad) const;
    double ondalik(const char *ad) const;
    // The session record argument; nullptr when the caller sent nil.
    const TSonucBilgisi *bilgi(const char *ad) const;
    // As bilgi(), but a nil record is refused.
    const TSonucBilgisi &bilgiGerekli(const char *ad) const;

    // Replaces an input before the handler runs (the authorization check
    // puts the session's own values in).
    void girdiDegistir(const char *ad, kw::Deger d);

    void cikti(const char *ad, kw::Deger d);   // an out parameter
    void sonuc(kw::Deger d);                   // the function result

    // Out parameters in declaration order, then the result.
    QVector<kw::Deger> ciktilar() const;

    const IstekBilgisi &istek() const { return istek_; }
    void istekBilgisi(IstekBilgisi i) { istek_ = std::move(i); }
    // The session the call came with; every method but the login has one.
    const OturumSahibi &oturum() const;
    void oturumSahibi(const OturumSahibi &o) { oturum_ = o; }
    // A session the login opened; its token goes back in a response header.
    const QByteArray &yeniOturum() const { return yeniOturum_; }
    void yeniOturum(QByteArray token) { yeniOturum_ = std::move(token); }

private:
    const kw::Deger &girdi(const char *ad, kw::Tip tip) const;

    const kw::Metot &m_;
    QVector<kw::Deger> girdiler_;
    QVector<kw::Deger> ciktilar_;   // indexed like the out parameters
    kw::Deger sonuc_;
    bool sonucVar_ = false;
    IstekBilgisi istek_;
    std::optional<OturumSahibi> oturum_;
    QByteArray yeniOturum_;
};

}  // namespace ks
