// Demo representatives, dealer accounts with their discount rates, users and
// their workstations.

#include "demoic.h"
#include "guvenlik/sifre.h"

#include <QHash>
#include <QVariant>

namespace ks::demo {

namespace {

// One representative row; the array index matters, because dealer k gets representative k % 4 and
// representative user ti gets the dealer at index 4 + ti.
struct Temsilci {
    const char *adi;
    const char *mail;
    const char *telefon;
};

// The order is load-bearing: it decides which dealers each representative serves and which mail
// each representative user gets.
const Temsilci kTemsilciler[] = {
    {"Kemal Aksoy", "kemal.aksoy@korvel.com.tr", "0532 411 20 01"},
    {"Selin Yurt", "selin.yurt@korvel.com.tr", "0533 274 18 62"},
    {"Burak Tan", "burak.tan@korvel.com.tr", "0542 635 90 14"},
    {"Deniz Akın", "deniz.akin@korvel.com.tr", "0555 318 47 29"},
};
// This is derived from the array, so adding an entry changes the round-robin of dealers and the
// index of each representative's own dealer.
constexpr int kTemsilciSayisi = int(sizeof kTemsilciler / sizeof kTemsilciler[0]);

// The first word of a dealer name is taken by k % 40, so the first 40 dealers all start
// differently.
const char *const kFirmaAdlari[] = {
    "Çınar", "Güneş", "Yıldız", "Anadolu", "Ege", "Karadeniz", "Akdeniz", "Özkan", "Demir", "Kaya",
    "Aydın", "Yılmaz", "Şahin", "Öztürk", "Doğan", "Arslan", "Koç", "Kurt", "Erdem", "Bulut",
    "Gökçe", "Tekin", "Kılıç", "Polat", "Başkent", "Marmara", "Trakya", "Çukurova", "Toros", "Uludağ",
    "Boğaziçi", "Altın", "Ümit", "Işık", "Ekinci", "Özdemir", "Çelik", "Ateş", "Yüksel", "Şimşek",
};
// Dealers 0 and 1 always get the first two suffixes; the rest draw one. The suffix's first word
// also goes into the dealer's domain name.
const char *const kFirmaEkleri[] = {
    "Oto Yedek Parça Ltd. Şti.", "Otomotiv", "Otomotiv San. ve Tic. A.Ş.", "Oto Sanayi",
    "Motorlu Araçlar Tic. Ltd. Şti.", "Oto Elektrik", "Yedek Parça", "Oto Servis ve Yedek Parça",
    "Otomotiv Ltd. Şti.", "Oto Aksesuar ve Yedek Parça",
};
// Taken by (k / 40) % 5, and the first entry is empty. Dealers 0–39 get no middle word; for k = 45
// the name starts "Karadeniz Kardeşler". With at most 200 dealers, k / 40 never passes 4.
const char *const kFirmaAraEkleri[] = {"", "Kardeşler", "Grup", "Merkez", "Yeni"};

// The city's position plus one is the middle part of the dealer code. alanKodu prefixes landline
// and fax numbers, and the district also names the tax office.
struct Sehir {
    const char *ad;
    const char *alanKodu;
    std::vector<const char *> ilceler;
};

// This is built once on first call. Index 0 (İstanbul) is where the first two dealers are placed.
const std::vector<Sehir> &sehirler()
{
    static const std::vector<Sehir> s = {
        {"İstanbul", "0212", {"İkitelli", "Bayrampaşa", "Kartal", "Ümraniye"}},
        {"Ankara", "0312", {"Ostim", "Şaşmaz", "Yenimahalle"}},
        {"İzmir", "0232", {"Bornova", "Karşıyaka", "Gaziemir"}},
        {"Bursa", "0224", {"Nilüfer", "Osmangazi"}},
        {"Konya", "0332", {"Selçuklu", "Karatay"}},
        {"Adana", "0322", {"Seyhan", "Yüreğir"}},
        {"Antalya", "0242", {"Kepez", "Muratpaşa"}},
        {"Kocaeli", "0262", {"İzmit", "Gebze"}},
        {"Kayseri", "0352", {"Melikgazi", "Kocasinan"}},
        {"Gaziantep", "0342", {"Şehitkamil", "Şahinbey"}},
        {"Samsun", "0362", {"İlkadım", "Atakum"}},
        {"Eskişehir", "0222", {"Tepebaşı", "Odunpazarı"}},
    };
    return s;
}

const char *const kAdlar[] = {"Mehmet", "Ahmet", "Mustafa", "Ali", "Hüseyin", "Hasan", "İbrahim", "İsmail",
                              "Osman", "Yusuf", "Murat", "Ömer", "Ramazan", "Halil", "Süleyman", "Fatma",
                              "Ayşe", "Emine", "Hatice", "Zeynep", "Elif", "Gülşen", "Şükrü", "Cengiz"};
const char *const kSoyadlar[] = {"Yılmaz", "Kaya", "Demir", "Şahin", "Çelik", "Yıldız", "Yıldırım", "Öztürk",
                                 "Aydın", "Özdemir", "Arslan", "Doğan", "Kılıç", "Aslan", "Çetin", "Kara",
                                 "Koç", "Kurt", "Özkan", "Şimşek"};
const char *const kAnaGruplar[] = {"BAYİ", "SERVİS", "TOPTANCI"};
// Eight groups: a dealer's group rates take the indices (bas + 3g) % 8. Because 3 and 8 share no
// factor, up to three groups of one dealer are always distinct.
const char *const kIndirimGruplari[] = {"FREN", "FİLTRE", "MOTOR", "SÜSPANSİYON", "ELEKTRİK", "SOĞUTMA", "KAPORTA", "ŞANZIMAN"};

// Discount profiles of dealers: four successive rates.
const double kIndirimler[][4] = {
    {10, 5, 0, 0}, {15, 0, 0, 0}, {12.5, 5, 2, 0}, {20, 10, 0, 0}, {0, 0, 0, 0},
    {5, 0, 0, 0},  {25, 5, 0, 0}, {10, 0, 0, 0},   {18, 3, 0, 0},  {30, 0, 0, 0},
};

// The size comes from the array type, so no separate count can drift from the table. Each call
// draws from r, so adding or reordering calls changes every later value of that dealer.
template <class T, size_t N>
const T &sec(Rastgele &r, const T (&a)[N]) { return a[r.alt(N)]; }

// The tables hold UTF-8 literals with Turkish letters, which this keeps intact.
QString u(const char *s) { return QString::fromUtf8(s); }

// "Çınar" → "cinar": e-mail addresses take the plain letters.
QString sadelestir(const QString &s)
{
    // The two strings map position by position; for example 'İ' at index 8 becomes 'I'.
    static const QString tr = QStringLiteral("çğıöşüÇĞİÖŞÜ");
    static const QString la = QStringLiteral("cgiosuCGIOSU");
    QString o;
    // Characters that are neither letters nor digits are dropped, and the rest are lowercased;
    // "BAYI3" stays "bayi3".
    for (QChar c : s) {
        const int i = tr.indexOf(c);
        const QChar d = i >= 0 ? la[i] : c;
        if (d.isLetterOrNumber())
            o += d.toLower();
    }
    return o;
}

// This is 40 plus one dealer per 5000 items, clamped to 40–200. For example, 100000 items give 60,
// and 800000 or more give 200. The minimum of 40 keeps index 4 + ti and the dealer users' indices
// in range.
int cariSayisi(int stokSayisi) { return qBound(40, 40 + stokSayisi / 5000, 200); }

}  // namespace

// Representatives come first, then dealers with their group rates, then users that point at those
// dealers. b.cariler collects a summary of every dealer for the later steps and for fiyatla.
void carileriYaz(Baglam &b)
{
    Sorgu temsilciEkle(b.db, QStringLiteral("INSERT INTO temsilci(adi, mail, telefon) VALUES(?, ?, ?)"));
    // Ids are kept in kTemsilciler order, so the indices k % 4 and ti map straight to them.
    std::vector<qint64> temsilciler;
    for (const Temsilci &t : kTemsilciler) {
        temsilciEkle.bagla({u(t.adi), u(t.mail), u(t.telefon)}).calistir();
        temsilciler.push_back(temsilciEkle.sonEklenen());
    }

    Sorgu cariEkle(b.db, QStringLiteral(
        "INSERT INTO cari(kod, adi, adres1, adres2, ilce, sehir, tel1, tel2, gsm, fax1, fax2, email, mail, vergidairesi, "
        "vergino, yetkili, anagrup, altgrup, ozelkod, temsilci_id, ind1, ind2, ind3, ind4, fiyat_listesi, vade_gun) "
        "VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    Sorgu grupEkle(b.db, QStringLiteral(
        "INSERT INTO cari_grup_indirim(cari_id, anagrup, ind1, ind2, ind3, ind4) VALUES(?, ?, ?, ?, ?, ?)"));

    const int n = cariSayisi(b.stokSayisi);
    const int ilkAdSayisi = int(sizeof kFirmaAdlari / sizeof kFirmaAdlari[0]);
    // This counts dealers per city so that codes within one city run 001, 002, and so on.
    std::vector<int> bolgeSayaci(sehirler().size(), 0);
    for (int k = 0; k < n; ++k) {
        // Each dealer gets a stream keyed by its own index, so the draws for one dealer do not
        // shift those of the next.
        Rastgele r = akis(kCari, quint64(k));
        CariOzet c;
        const QString ilk = u(kFirmaAdlari[k % ilkAdSayisi]);
        const QString ara = u(kFirmaAraEkleri[(k / ilkAdSayisi) % 5]);
        // The first two are the dealers of the demo's dealer users.
        const QString ek = k == 0 ? u(kFirmaEkleri[0]) : k == 1 ? u(kFirmaEkleri[1]) : u(sec(r, kFirmaEkleri));
        c.adi = ara.isEmpty() ? ilk + u' ' + ek : ilk + u' ' + ara + u' ' + ek;

        // The first two dealers are placed in İstanbul without a draw.
        const size_t si = k < 2 ? 0 : r.alt(quint32(sehirler().size()));
        const Sehir &sh = sehirler()[si];
        // For example, the third dealer in İzmir (index 2) gets "120.03.003".
        c.kod = QStringLiteral("120.%1.%2").arg(int(si) + 1, 2, 10, QChar(u'0')).arg(++bolgeSayaci[si], 3, 10, QChar(u'0'));
        const QString ilce = u(sh.ilceler[r.alt(quint32(sh.ilceler.size()))]);
        const QString alan = u(sh.alanKodu);
        const QString soyad = u(sec(r, kSoyadlar));
        c.yetkili = u(sec(r, kAdlar)) + u' ' + soyad;
        const QString adres1 = r.yuzde(50)
            ? QStringLiteral("Oto Sanayi Sitesi %1. Blok No:%2").arg(r.aralik(1, 24)).arg(r.aralik(1, 120))
            : QStringLiteral("%1 Cad. No:%2/%3").arg(u(sec(r, kSoyadlar))).arg(r.aralik(1, 250)).arg(r.aralik(1, 12));
        const QString adres2 = r.yuzde(60) ? QStringLiteral("%1 Mah.").arg(u(sec(r, kFirmaAdlari))) : QString();
        // This produces, for example, "0232 415 27 83". The GSM prefix is "05" plus 30–55, such as
        // "0532".
        auto telefon = [&](const QString &on) {
            return QStringLiteral("%1 %2 %3 %4").arg(on).arg(r.aralik(200, 699)).arg(r.aralik(10, 99)).arg(r.aralik(10, 99));
        };
        const QString tel1 = telefon(alan);
        const QString tel2 = r.yuzde(40) ? telefon(alan) : QString();
        const QString gsm = telefon(QStringLiteral("05%1").arg(r.aralik(30, 55)));
        const QString fax1 = r.yuzde(50) ? telefon(alan) : QString();
        // For example, "Çınar" with the suffix "Otomotiv" gives "cinarotomotiv.com.tr". The users'
        // mail addresses reuse this domain.
        const QString alanAdi = sadelestir(ilk) + sadelestir(ek.section(u' ', 0, 0)) + QStringLiteral(".com.tr");
        const QString eposta = QStringLiteral("info@") + alanAdi;
        c.alanAdi = alanAdi;
        // Six digits followed by four form a ten-digit number.
        const QString vergiNo = QString::number(r.aralik(100000, 999999)) + QString::number(r.aralik(1000, 9999));

        // Dealers 0 and 1 get the profiles {10,5,0,0} and {15,0,0,0}. The reference to a row keeps
        // the array form that std::copy needs.
        const double (&ind)[4] = k == 0 ? kIndirimler[0] : k == 1 ? kIndirimler[1] : sec(r, kIndirimler);
        std::copy(ind, ind + 4, c.ind);
        // Dealer 1 is always on list 2, and no draw is made for it.
        c.fiyatListesi = k == 1 ? 2 : (r.yuzde(30) ? 2 : 1);
        static const int vadeler[] = {30, 45, 60, 90, 120};
        c.vadeGun = k < 2 ? 60 : vadeler[r.alt(5)];
        // Representatives are assigned round-robin, so k = 5 gets the second one.
        c.temsilciId = temsilciler[size_t(k % kTemsilciSayisi)];
        c.odeme = k == 0 ? 2 : r.agirlikli({60, 28, 12});   // BAYI3 sees the overdue warning
        c.siparisAyda = r.agirlikli({0, 30, 35, 20, 15});
        c.vitrin = k < 6;
        // A draw of 0 is raised to 1.
        if (c.siparisAyda < 1)
            c.siparisAyda = 1;

        // The values are bound in the column order of cariEkle's 26 placeholders.
        cariEkle.bagla({c.kod, c.adi, adres1, metin(adres2), ilce, u(sh.ad), tel1, metin(tel2), gsm, metin(fax1), metin({}), eposta,
                        QStringLiteral("muhasebe@") + alanAdi, ilce + QStringLiteral(" V.D."), vergiNo, c.yetkili,
                        u(sec(r, kAnaGruplar)), r.yuzde(50) ? QStringLiteral("A") : QStringLiteral("B"),
                        QStringLiteral("K%1").arg(r.aralik(1, 5)), c.temsilciId, c.ind[0], c.ind[1], c.ind[2], c.ind[3],
                        c.fiyatListesi, c.vadeGun})
            .calistir();
        // The id is read before the group rows, which reference it.
        c.id = cariEkle.sonEklenen();

        // Some dealers get other rates for a few main groups; the second
        // demo dealer always does, so that its users see both kinds.
        if (k == 1 || (k > 1 && r.yuzde(25))) {
            // Dealer 1 gets two groups starting at index 0: FREN and SÜSPANSİYON (index 3).
            const int adet = k == 1 ? 2 : r.aralik(1, 3);
            const quint32 bas = k == 1 ? 0 : r.alt(8);
            for (int g = 0; g < adet; ++g) {
                GrupIndirim gi;
                gi.anagrup = u(kIndirimGruplari[(bas + quint32(g) * 3) % 8]);
                // The first rate is 10–30 in steps of 5, and the second is either 5 or 0.
                gi.ind[0] = 5.0 * r.aralik(2, 6);
                gi.ind[1] = r.yuzde(50) ? 5.0 : 0.0;
                grupEkle.bagla({c.id, gi.anagrup, gi.ind[0], gi.ind[1], gi.ind[2], gi.ind[3]}).calistir();
                // These rates are kept so that fiyatla prices with the same rates the table holds.
                c.grup.push_back(gi);
            }
        }
        b.cariler.push_back(std::move(c));
    }

    // Users: the demo's named users first, then nobody else; dealers without
    // a user of their own order through their representative.
    Sorgu kullaniciEkle(b.db, QStringLiteral(
        "INSERT INTO kullanici(adi, sifre, aktif, tip, mail, cari_id, temsilci_id) VALUES(?, ?, ?, ?, ?, ?, ?)"));
    Sorgu istasyonEkle(b.db, QStringLiteral(
        "INSERT INTO istasyon(bilgisayar_id, kullanici_id, kayit_tarihi, aciklama) VALUES(?, ?, ?, ?)"));
    // 0 means the representative at that index has no user yet.
    std::vector<qint64> temsilciKullanicisi(size_t(kTemsilciSayisi), 0);
    // The demo's passwords are published; one hash per distinct password
    // keeps seeding short.
    QHash<QString, QString> ozetler;
    // Going through kullanicilar in order, TEMSILCI1 and TEMSILCI2 get representatives 0 and 1.
    // BAYI3, BAYI4 and PASIF take dealers 0, 1 and 2. TEMSILCI3 and TEMSILCI4 get representatives
    // 2 and 3.
    int temsilciSira = 0, cariSira = 0;
    for (const DemoKullanici &d : kullanicilar()) {
        QVariant cari, temsilci;
        QString mail;
        int ti = -1;
        CariOzet *c = nullptr;
        if (d.tip <= 2) {
            ti = temsilciSira++ % kTemsilciSayisi;
            temsilci = temsilciler[size_t(ti)];
            // A representative starts with a dealer of its own beyond the
            // dealers that have users of their own.
            cari = b.cariler[size_t(kTemsilciSayisi + ti)].id;
            mail = u(kTemsilciler[ti].mail);
        } else {
            // Dealers are handed out in list order, so the list's non-representative users take
            // dealers 0, 1, 2 and so on.
            c = &b.cariler[size_t(cariSira++)];
            cari = c->id;
            // For example, BAYI3 becomes "bayi3@" followed by dealer 0's domain.
            mail = sadelestir(u(d.ad)) + u'@' + c->alanAdi;
        }
        // Every demo user has the same password, so sifreOzeti runs once here.
        auto ozet = ozetler.find(u(d.sifre));
        if (ozet == ozetler.end())
            ozet = ozetler.insert(u(d.sifre), sifreOzeti(u(d.sifre)));
        kullaniciEkle.bagla({u(d.ad), ozet.value(), d.aktif ? 1 : 0, d.tip, mail, cari, temsilci}).calistir();
        const qint64 id = kullaniciEkle.sonEklenen();
        // Only the first user of each representative is recorded.
        if (ti >= 0 && temsilciKullanicisi[size_t(ti)] == 0)
            temsilciKullanicisi[size_t(ti)] = id;
        // Only an active user is recorded, so PASIF's dealer 2 keeps no kullaniciId.
        if (c && d.aktif)
            c->kullaniciId = id;
        // Only dealers that have a user are touched: type 4 (BAYI4, dealer 1) is set false and
        // other types true.
        if (c)
            c->kampanyaGorur = d.tip != 4;
        // The workstation is registered on the reference day at 09:00 (9 × 3600 s).
        istasyonEkle.bagla({u(d.istasyon), id, anMetni(referansTarihi(), 9 * 3600), QStringLiteral("demo")}).calistir();
    }
    // Each dealer is linked to its representative's first user; it stays 0 when that
    // representative has no user.
    for (CariOzet &c : b.cariler)
        for (int i = 0; i < kTemsilciSayisi; ++i)
            if (temsilciler[size_t(i)] == c.temsilciId)
                c.temsilciKullaniciId = temsilciKullanicisi[size_t(i)];
}

// This writes the delivery kinds, then the cargo kinds and their companies. b.kargoFirmalari[i]
// holds the companies of b.kargoCinsleri[i].
void kargolariYaz(Baglam &b)
{
    Sorgu teslim(b.db, QStringLiteral("INSERT INTO teslim_cinsi(adi) VALUES(?)"));
    for (const char *t : {"Kargo ile", "Ambardan Teslim", "Servis Aracı ile", "Kurye ile"}) {
        teslim.bagla(u(t)).calistir();
        b.teslimler.push_back(teslim.sonEklenen());
    }
    struct Firma {
        const char *adi;
        const char *uyari;
    };
    struct Cins {
        const char *adi;
        std::vector<Firma> firmalar;
    };
    // "Anlaşmalı Kargo" has one company only: choosing the kind picks it.
    const std::vector<Cins> cinsler = {
        {"Alıcı Ödemeli",
         {{"Yurtiçi Kargo", ""},
          {"Aras Kargo", "Cumartesi teslimat yoktur."},
          {"MNG Kargo", ""},
          {"Sürat Kargo", "Ağır parçalarda ek ücret alınır."},
          {"PTT Kargo", "Teslimat süresi 3-5 iş günüdür."}}},
        {"Gönderici Ödemeli",
         {{"Aras Kargo", "Cumartesi teslimat yoktur."}, {"MNG Kargo", ""}, {"Sürat Kargo", "Ağır parçalarda ek ücret alınır."}, {"UPS Kargo", ""}}},
        {"Anlaşmalı Kargo", {{"Yurtiçi Kargo", "Anlaşmalı gönderiler ertesi iş günü teslim edilir."}}},
    };
    Sorgu cins(b.db, QStringLiteral("INSERT INTO kargo_cinsi(adi) VALUES(?)"));
    Sorgu firma(b.db, QStringLiteral("INSERT INTO kargo_firma(kargo_cinsi_id, adi, uyari) VALUES(?, ?, ?)"));
    for (const Cins &c : cinsler) {
        cins.bagla(u(c.adi)).calistir();
        const qint64 cid = cins.sonEklenen();
        b.kargoCinsleri.push_back(cid);
        // The list is added before the companies, so back() is this kind's list.
        b.kargoFirmalari.emplace_back();
        for (const Firma &f : c.firmalar) {
            firma.bagla({cid, u(f.adi), metin(u(f.uyari))}).calistir();
            b.kargoFirmalari.back().push_back(firma.sonEklenen());
        }
    }
}

// This fills the pricing input from the item and this dealer, then lets stokFiyati compute the
// price. The price and the rates it applied come back through fiyat and oran.
void CariOzet::fiyatla(const StokOzet &s, bool kampanyaGecerli, double *fiyat, double oran[4]) const
{
    // The dealer's rates, or those of the item's main group when it has them.
    StokFiyatGirdisi g;
    g.listeFiyati1 = s.liste1;
    g.listeFiyati2 = s.liste2;
    g.fiyatListesi = fiyatListesi;
    g.kampFiyati = s.kamp;
    g.kampanyada = s.kampanya;
    // The campaign price needs both the caller's flag and the dealer's own flag.
    g.kampanyaGorur = kampanyaGecerli && kampanyaGorur;
    g.kdv = s.kdv;
    const double *kaynak = ind;
    // A later match would override an earlier one. carileriYaz gives each dealer distinct groups,
    // so at most one matches.
    for (const GrupIndirim &gi : grup)
        if (gi.anagrup == s.anagrup)
            kaynak = gi.ind;
    std::copy(kaynak, kaynak + 4, g.oranlar.begin());
    const StokFiyati f = stokFiyati(g);
    *fiyat = f.fiyat;
    std::copy(f.oranlar.begin(), f.oranlar.end(), oran);
}

}  // namespace ks::demo
