/*
 * Implements Cagri by finding inputs and outputs by parameter name in the method's declaration.
 * Each lookup walks the declared parameters and counts only those of one direction, so the
 * position it finds indexes girdiler_ or ciktilar_ directly. Getters check the declared type
 * before reading the value. ciktilar() is read after the handler has run, and the result goes
 * after the out parameters.
 */
#include "cagri.h"

#include <cstring>

namespace ks {

namespace {

// The parameter named `ad` among those of direction `yon`: its declaration
// and its place among them.
std::pair<const kw::Parametre *, int> parametre(const kw::Metot &m, const char *ad, kw::Yon yon)
{
    // n counts only parameters of direction yon: with inputs A and C around an output B, C gets
    // index 1, its slot among the inputs.
    int n = 0;
    for (const kw::Parametre &p : m.parametreler) {
        if (p.yon != yon)
            continue;
        if (std::strcmp(p.ad, ad) == 0)
            return {&p, n};
        ++n;
    }
    // An undeclared name is a programming error; the dispatcher's std::exception branch answers it
    // with status 500.
    throw std::logic_error(std::string(m.ad) + (yon == kw::Yon::Girdi ? ": no input " : ": no output ") + ad);
}

}  // namespace

Cagri::Cagri(const kw::Metot &m, QVector<kw::Deger> girdiler)
    : m_(m), girdiler_(std::move(girdiler)), ciktilar_(m.ciktiSayisi())
{
}

const kw::Deger &Cagri::girdi(const char *ad, kw::Tip tip) const
{
    const auto [p, n] = parametre(m_, ad, kw::Yon::Girdi);
    // Comparing against the declaration means a getter of the wrong kind fails with the method and
    // parameter named.
    if (p->tip != tip)
        throw std::logic_error(std::string(m_.ad) + "." + ad + ": wrong type asked");
    return girdiler_[n];
}

QString Cagri::metin(const char *ad) const { return std::get<QString>(girdi(ad, kw::Tip::Metin)); }
qint32 Cagri::tamsayi(const char *ad) const { return std::get<qint32>(girdi(ad, kw::Tip::Tamsayi)); }
double Cagri::ondalik(const char *ad) const { return std::get<double>(girdi(ad, kw::Tip::Ondalik)); }

const TSonucBilgisi *Cagri::bilgi(const char *ad) const
{
    const kw::Deger &d = girdi(ad, kw::Tip::Nesne);
    // A nil argument holds some other alternative than Nesne and is reported as nullptr.
    if (!std::holds_alternative<kw::Nesne>(d))
        return nullptr;
    return static_cast<const TSonucBilgisi *>(std::get<kw::Nesne>(d).get());
}

const TSonucBilgisi &Cagri::bilgiGerekli(const char *ad) const
{
    const TSonucBilgisi *b = bilgi(ad);
    if (!b)
        throw IslemHatasi(QStringLiteral("Oturum bilgisi gönderilmedi"));
    return *b;
}

void Cagri::girdiDegistir(const char *ad, kw::Deger d) { girdiler_[parametre(m_, ad, kw::Yon::Girdi).second] = std::move(d); }

const OturumSahibi &Cagri::oturum() const
{
    if (!oturum_)
        throw std::logic_error(std::string(m_.ad) + ": called without a session");
    return *oturum_;
}

void Cagri::cikti(const char *ad, kw::Deger d) { ciktilar_[parametre(m_, ad, kw::Yon::Cikti).second] = std::move(d); }

void Cagri::sonuc(kw::Deger d)
{
    sonuc_ = std::move(d);
    sonucVar_ = true;
}

QVector<kw::Deger> Cagri::ciktilar() const
{
    QVector<kw::Deger> c = ciktilar_;
    if (m_.sonuc != kw::Tip::Yok) {
        // Only an object result may be left unset; an empty Nesne is sent in its place.
        if (!sonucVar_ && m_.sonuc != kw::Tip::Nesne)
            throw std::logic_error(std::string(m_.ad) + ": handler set no result");
        c.push_back(sonucVar_ ? sonuc_ : kw::Deger(kw::Nesne()));
    }
    return c;
}

}  // namespace ks
