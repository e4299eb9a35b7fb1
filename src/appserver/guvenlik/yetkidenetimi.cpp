#include "yetkidenetimi.h"

#include "methods/cari.h"
#include "protocol/cagri.h"
#include "store/depo.h"

#include <QHash>
#include <cstring>
#include <vector>

namespace ks {

namespace {

// What an input of a method names.
enum class Tur {
    Cari,           // a dealer account
    SepetSatiri,    // a basket line
    Siparis,        // an order
    SiparisSatiri,  // an order line
    Hareket,        // a statement movement (invoice or collection behind it)
    Dekont,         // a card-payment receipt
    Istasyon,       // a workstation ID: the dealer of its user
    Kullanici,      // the calling user: replaced by the session's
    KullaniciTipi,  // the calling user's type: a dealer user's is the session's
};

struct Girdi {
    const char *ad;
    Tur tur;
};

// Every method that names something; session records are found by their
// type and need no entry. A method missing here names nothing of a dealer.
const QHash<QString, std::vector<Girdi>> &girdiler()
{
    static const QHash<QString, std::vector<Girdi>> t = {
        {QStringLiteral("YenilerVer2"), {{"carino", Tur::Cari}}},
        {QStringLiteral("KampanyaliVer2"), {{"cario", Tur::Cari}, {"satici", Tur::KullaniciTipi}}},
        {QStringLiteral("StokHareketVer"), {{"carino", Tur::Cari}}},
        {QStringLiteral("TumSiparislerVer"), {{"carino", Tur::Cari}}},
        {QStringLiteral("SepetVer2"), {{"carino", Tur::Cari}}},
        {QStringLiteral("SepetEkle2"), {{"carino", Tur::Cari}, {"verenid", Tur::Kullanici}}},
        {QStringLiteral("SepetGuncelle2"),
         {{"carino", Tur::Cari}, {"_sepetsirano", Tur::SepetSatiri}, {"verenid", Tur::Kullanici}}},
        {QStringLiteral("SepetSatirSil"), {{"satirno", Tur::SepetSatiri}}},
        {QStringLiteral("SepetSecimGuncelle"), {{"sirano", Tur::SepetSatiri}}},
        {QStringLiteral("SiparisKaydet"), {{"_carino", Tur::Cari}, {"_verenid", Tur::Kullanici}}},
        {QStringLiteral("CariEkstreVer"), {{"carino", Tur::Cari}}},
        {QStringLiteral("FaturaGetir"), {{"carino", Tur::Cari}, {"idnosu", Tur::Hareket}}},
        {QStringLiteral("FaturaAltGetir"), {{"idnosu", Tur::Hareket}}},
        {QStringLiteral("Tahsilat"), {{"idnosu", Tur::Hareket}}},
        {QStringLiteral("SanalposSiranoVer"), {{"idnosu", Tur::Hareket}}},
        {QStringLiteral("SAnalPosPdfVer"), {{"sirano", Tur::Dekont}}},
        {QStringLiteral("OncekiSiparisler"), {{"carino", Tur::Cari}}},
        {QStringLiteral("SiparisAyrintisi2"), {{"carino", Tur::Cari}, {"idnosu", Tur::Siparis}}},
        {QStringLiteral("SiparisAytintisiDip"), {{"carino", Tur::Cari}, {"siranosu", Tur::Siparis}}},
        {QStringLiteral("BakiyelerVer2"), {{"carino", Tur::Cari}}},
        // The basket line number of an open balance is not used.
        {QStringLiteral("BakiyeDuzenle"), {{"siparissirano", Tur::SiparisSatiri}}},
        {QStringLiteral("BakiyeDegistir"), {{"siparissirano", Tur::SiparisSatiri}}},
        {QStringLiteral("BakiyeFiyatDegistir"), {{"siparissirano", Tur::SiparisSatiri}}},
        {QStringLiteral("RaporGetir"), {{"carino", Tur::Cari}, {"idno", Tur::Kullanici}}},
        {QStringLiteral("CariDurumVer"), {{"carino", Tur::Cari}}},
        {QStringLiteral("CariVadeGunGecmismiBul"), {{"carino", Tur::Cari}}},
        {QStringLiteral("MobilCariBilgisiGetir"), {{"_idsi", Tur::Istasyon}}},
        {QStringLiteral("MailGonserCari"), {{"idsi", Tur::Istasyon}}},
        {QStringLiteral("MailGonserCariNormal"), {{"idsi", Tur::Istasyon}}},
    };
    return t;
}

// The dealer an object belongs to; 0 when there is no such object (the
// method then answers as it does for a number it does not know).
qint64 sahibi(const QSqlDatabase &db, Tur tur, const QVariant &no)
{
    const char *sql = nullptr;
    switch (tur) {
    case Tur::SepetSatiri: sql = "SELECT cari_id FROM sepet WHERE id = ?"; break;
    case Tur::Siparis: sql = "SELECT cari_id FROM siparis WHERE id = ?"; break;
    case Tur::SiparisSatiri:
        sql = "SELECT s.cari_id FROM siparis_satir ss JOIN siparis s ON s.id = ss.siparis_id WHERE ss.id = ?";
        break;
    case Tur::Hareket: sql = "SELECT cari_id FROM cari_hareket WHERE id = ?"; break;
    case Tur::Dekont: sql = "SELECT t.cari_id FROM sanalpos p JOIN tahsilat t ON t.id = p.tahsilat_id WHERE p.id = ?"; break;
    default: return 0;
    }
    Sorgu s(db, QString::fromLatin1(sql));
    s.bagla(no).calistir();
    return s.sonraki() ? s.deger(0).toLongLong() : 0;
}

// The dealers a session may act for are those of its user as the store
// holds it now (cari.h, Yetki).
class Denetci {
public:
    Denetci(const QSqlDatabase &db, const OturumSahibi &o) : db_(db), o_(o), y_(yetkiAl(db, int(o.kullaniciId))) {}

    // A dealer the session may act for; 0 is no dealer at all.
    void cari(qint64 carino) const
    {
        if (carino != 0 && !kapsamda(db_, y_, int(carino)))
            throw YetkiHatasi(QStringLiteral("Bu cari hesap için yetkiniz yok (%1)").arg(carino));
    }

    void nesne(Tur tur, qint32 no) const
    {
        const qint64 c = no == 0 ? 0 : sahibi(db_, tur, no);
        if (c != 0 && !kapsamda(db_, y_, int(c)))
            throw YetkiHatasi(QStringLiteral("Bu kayıt için yetkiniz yok (%1)").arg(no));
    }

    // A workstation's user: the caller itself, or a user of one of its
    // dealers. An unregistered ID names nobody.
    void istasyon(const QString &idsi) const
    {
        Sorgu s(db_, QStringLiteral("SELECT k.id, COALESCE(k.cari_id, 0) FROM istasyon i "
                                    "JOIN kullanici k ON k.id = i.kullanici_id WHERE i.bilgisayar_id = ?"));
        s.bagla(idsi).calistir();
        if (!s.sonraki() || s.deger(0).toLongLong() == o_.kullaniciId)
            return;
        const qint64 c = s.deger(1).toLongLong();
        if (c == 0 || !kapsamda(db_, y_, int(c)))
            throw YetkiHatasi(QStringLiteral("Bu bilgisayarın cari hesabı için yetkiniz yok"));
    }

private:
    const QSqlDatabase &db_;
    const OturumSahibi &o_;
    Yetki y_;
};

}  // namespace

void yetkiDenetle(const QSqlDatabase &db, Cagri &c)
{
    const OturumSahibi &o = c.oturum();
    const Denetci d(db, o);
    const kw::Metot &m = c.metot();
    // Session records: their dealer is checked, their user is the session's.
    for (const kw::Parametre &p : m.parametreler) {
        if (p.yon != kw::Yon::Girdi || p.tip != kw::Tip::Nesne)
            continue;
        const TSonucBilgisi *b = c.bilgi(p.ad);
        if (!b)
            continue;
        d.cari(b->CARINO());
        auto k = std::make_shared<TSonucBilgisi>(*b);
        k->setSirano(qint32(o.kullaniciId));
        if (o.tip >= 3)
            k->setMusteriTipi(o.tip);
        c.girdiDegistir(p.ad, kw::Nesne(k));
    }
    const auto it = girdiler().constFind(QLatin1String(m.ad));
    if (it == girdiler().constEnd())
        return;
    for (const Girdi &g : *it) {
        switch (g.tur) {
        case Tur::Cari: d.cari(c.tamsayi(g.ad)); break;
        case Tur::Istasyon: d.istasyon(c.metin(g.ad)); break;
        case Tur::Kullanici: c.girdiDegistir(g.ad, qint32(o.kullaniciId)); break;
        case Tur::KullaniciTipi:
            // A dealer user cannot pass for another type (type 4 sees no
            // campaigns); a representative names the type it works as.
            if (o.tip >= 3)
                c.girdiDegistir(g.ad, qint32(o.tip));
            break;
        default: d.nesne(g.tur, c.tamsayi(g.ad)); break;
        }
    }
}

}  // namespace ks
