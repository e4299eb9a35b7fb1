/*
 * Maps catalogue method names to handlers and runs one call. A call is resolved by name, then its
 * bearer token is checked unless it is the login. Its body is decoded against the declaration, and
 * denetci_ sees it if it has a session. The handler then runs, and its outputs are encoded. Every
 * exception becomes a status with an error body.
 */
#include "dagitici.h"

#include "kodlayici.h"

#include <QDebug>

namespace ks {

void Dagitici::kaydet(const char *ad, Isleyici isleyici)
{
    // Names outside the catalogue are refused, so every handler has a declaration to decode its
    // body with; eksikler() lists the reverse gap.
    if (!kw::metotBul(QString::fromLatin1(ad)))
        throw std::logic_error(std::string("not in the catalogue: ") + ad);
    isleyiciler_.insert(QString::fromLatin1(ad), std::move(isleyici));
}

QStringList Dagitici::eksikler() const
{
    QStringList l;
    for (const kw::Metot &m : kw::metotlar())
        if (!isleyiciler_.contains(QString::fromLatin1(m.ad)))
            l << QString::fromLatin1(m.ad);
    return l;
}

namespace {

// The login is the one call that comes without a session.
bool oturumsuz(const QString &metotAdi) { return metotAdi == QLatin1String("BuyukGetir"); }

QByteArray tasiyiciAnahtari(const QByteArray &yetki)
{
    static const QByteArray onek("Bearer ");
    // Only the exact "Bearer " prefix counts; any other header gives an empty token.
    return yetki.startsWith(onek) ? yetki.mid(onek.size()).trimmed() : QByteArray();
}

}  // namespace

Cevap Dagitici::cagir(const QString &metotAdi, const QByteArray &govde, const IstekBilgisi &istek) const
{
    const kw::Metot *m = kw::metotBul(metotAdi);
    const auto it = isleyiciler_.constFind(metotAdi);
    // Both a catalogue entry and a registered handler are needed; lacking either gives 404.
    if (!m || it == isleyiciler_.constEnd())
        return {404, kw::hataYaz(QStringLiteral("Bilinmeyen metot: %1").arg(metotAdi)), {}};
    try {
        std::optional<OturumSahibi> sahip;
        if (!oturumsuz(metotAdi)) {
            // Without oturumlar_ no session is ever found, so every call but the login gets 401.
            if (oturumlar_)
                sahip = oturumlar_->dogrula(tasiyiciAnahtari(istek.yetki));
            if (!sahip)
                return {401, kw::hataYaz(QStringLiteral("Oturum açık değil ya da süresi doldu; lütfen yeniden giriş yapın")), {}};
        }
        Cagri c(*m, kw::istekOku(*m, govde));
        c.istekBilgisi(istek);
        if (sahip) {
            c.oturumSahibi(*sahip);
            // denetci_ runs before the handler and only with a session, so its YetkiHatasi comes
            // back as 403.
            if (denetci_)
                denetci_(c);
        }
        it.value()(c);
        // A new session token goes back only on success.
        return {200, kw::cevapYaz(*m, c.ciktilar()), c.yeniOturum()};
    } catch (const kw::IstekHatasi &e) {
        return {400, kw::hataYaz(QString::fromStdString(e.what())), {}};
    } catch (const YetkiHatasi &e) {
        return {403, kw::hataYaz(QString::fromStdString(e.what())), {}};
    } catch (const IslemHatasi &e) {
        return {500, kw::hataYaz(QString::fromStdString(e.what())), {}};
    } catch (const std::exception &e) {
        qWarning().noquote() << metotAdi << "failed:" << e.what();
        return {500, kw::hataYaz(QStringLiteral("%1 yapılamadı: %2").arg(metotAdi, QString::fromStdString(e.what()))), {}};
    }
}

}  // namespace ks
