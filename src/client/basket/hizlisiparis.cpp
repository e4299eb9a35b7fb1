// The quick order pad; see hizlisiparis.h.
#include "hizlisiparis.h"

#include "anapencere.h"
#include "baglanti.h"
#include "baglantiu.h"
#include "izgara.h"
#include "mesajgoster.h"
#include "proxim.h"
#include "satirgirisi.h"
#include "satirhesabi.h"
#include "simgeler.h"
#include "tablookuyucu.h"
#include "utils.h"
#include "veriseti.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLocale>
#include <QLabel>
#include <QMap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>
#include <cmath>

namespace sepet {

namespace {

using K = kt::IzgaraKolonu;

void uyari(const QString &m) { kt::MesajGoster(m, kt::MesajTipi::Uyari, {kt::Dugme::Tamam}, kt::Dugme::Tamam); }
void hata(const QString &m) { kt::MesajGoster(m, kt::MesajTipi::Hata, {kt::Dugme::Tamam}, kt::Dugme::Tamam); }

double sayi(const kw::Tablo &t, int satir, const char *alan) { return t.hucre(satir, QLatin1String(alan)).toDouble(); }
QString metin(const kw::Tablo &t, int satir, const char *alan) { return t.hucre(satir, QLatin1String(alan)).toString(); }

// The four discount rates are returned in IND1 to IND4 order; the basket calls use the same order
// as o[0] to o[3].
katalog::Oranlar oranlar(const kw::Tablo &t, int satir)
{
    return {sayi(t, satir, "IND1"), sayi(t, satir, "IND2"), sayi(t, satir, "IND3"), sayi(t, satir, "IND4")};
}

}  // namespace

// The request holds one line per input line, in order, with invalid lines sent as empty lines so
// that the positions stay the same, followed by the tekKod of each valid line that has one. For
// "XK 2040", an invalid line and "B", the request is "XK", "", "B", "XK 2040", and the answer's
// SATIR 3 then belongs to the first line.
QString cozumIstegi(const QVector<HizliSatir> &satirlar)
{
    QStringList l;
    for (const HizliSatir &s : satirlar)
        l << (s.gecerli() ? s.kod : QString());
    for (const HizliSatir &s : satirlar)
        if (s.gecerli() && !s.tekKod.isEmpty())
            l << s.tekKod;
    return l.join(u'\n');
}

// Answer rows are grouped by their 0-based SATIR. The alternatif counter starts after the last
// input line and advances once per valid line with a tekKod, the same order cozumIstegi used. The
// whole-line code replaces the split one only when the split code found nothing, and its quantity
// falls back to 1. Reorder lines keep only the first candidate with their own stock number, and
// none when there is no such candidate.
QVector<CozulmusSatir> cozumuEsle(const QVector<HizliSatir> &satirlar, const kw::Tablo &cevap)
{
    QMap<int, QVector<int>> istekSatiri;   // request line → rows of the answer
    const int satirKolonu = cevap.kolonNo(QStringLiteral("SATIR"));
    for (int r = 0; r < cevap.satirSayisi() && satirKolonu >= 0; ++r)
        istekSatiri[cevap.satirlar[r][satirKolonu].toInt()].push_back(r);
    QVector<CozulmusSatir> l;
    int alternatif = int(satirlar.size());
    for (int i = 0; i < satirlar.size(); ++i) {
        CozulmusSatir c{satirlar[i], {}};
        if (c.satir.gecerli()) {
            c.adaylar = istekSatiri.value(i);
            if (!c.satir.tekKod.isEmpty()) {
                const QVector<int> butun = istekSatiri.value(alternatif++);
                if (c.adaylar.isEmpty() && !butun.isEmpty()) {
                    c.adaylar = butun;
                    c.satir.kod = c.satir.tekKod;
                    c.satir.miktar = 1;
                }
            }
            if (c.satir.stokno != 0) {
                QVector<int> kendi;
                for (int r : c.adaylar)
                    if (cevap.hucre(r, QStringLiteral("STOK_STOKNO")).toInt() == c.satir.stokno && kendi.isEmpty())
                        kendi << r;
                c.adaylar = kendi;
            }
        }
        l.push_back(c);
    }
    return l;
}

// Rows whose MIKTAR is not above zero (NaN included) are skipped, but satirNo still counts them.
// The quantity is capped at kEnCokMiktar, and metin joins code and name for the error grid.
QVector<HizliSatir> tekrarSatirlari(const kw::Tablo &siparis)
{
    QVector<HizliSatir> l;
    for (int r = 0; r < siparis.satirSayisi(); ++r) {
        const double miktar = sayi(siparis, r, "MIKTAR");
        if (!(miktar > 0))
            continue;
        HizliSatir h;
        h.satirNo = r + 1;
        h.kod = metin(siparis, r, "BARKOD");
        h.metin = QStringList{h.kod, metin(siparis, r, "STOKADI")}.join(u' ').trimmed();
        h.miktar = std::min(miktar, kEnCokMiktar);
        h.stokno = siparis.hucre(r, QStringLiteral("STOKNO")).toInt();
        h.siparisFiyati = sayi(siparis, r, "NETBIRIMFIYAT");
        l << h;
    }
    return l;
}

QString fiyatFarki(double siparis, double bugun)
{
    if (std::abs(Yuvarla(bugun) - Yuvarla(siparis)) < 0.005)
        return {};
    if (siparis <= 0)
        return QStringLiteral("Yeni fiyat");
    const double yuzde = (bugun - siparis) / siparis * 100;
    return (yuzde > 0 ? QStringLiteral("+%") : QStringLiteral("-%")) + QLocale().toString(std::abs(yuzde), 'f', 1);
}

// Only non-zero counts are listed; when all three are zero the text says nothing changed.
QString tekrarOzetMetni(int idno, const TekrarOzeti &o)
{
    QStringList l;
    if (o.fiyatiDegisen)
        l << QStringLiteral("%1 satırın fiyatı değişti").arg(o.fiyatiDegisen);
    if (o.stoktaYok)
        l << QStringLiteral("%1 satır stokta yok").arg(o.stoktaYok);
    if (o.satilmayan)
        l << QStringLiteral("%1 stok artık satılmıyor").arg(o.satilmayan);
    return QStringLiteral("%1 numaralı sipariş bugünkü fiyat ve durumlarıyla: %2")
        .arg(idno)
        .arg(l.isEmpty() ? QStringLiteral("değişen bir şey yok") : l.join(QStringLiteral(", ")));
}

// cozum_ points into rows of *cevap_, which the grids never show directly; hazir_ holds the lines
// ready to add and hatali_ the lines that cannot be added. Both are rebuilt by gosterimiKur, which
// runs at the end so that the grids have their columns before any check.
THizliSiparis::THizliSiparis(IAnaPencere &ana, katalog::ISepetKaynagi &sepet, QWidget *parent, Kip kip)
    : QDialog(parent), ana_(ana), sepet_(sepet), kip_(kip), hazir_(new kt::VeriSeti(this)),
      hatali_(new kt::VeriSeti(this)), cevap_(std::make_unique<kw::Tablo>())
{
    const bool tekrar = kip == Kip::Tekrar;
    setWindowTitle(tekrar ? QStringLiteral("Tekrar Sipariş") : QStringLiteral("Hızlı Sipariş"));
    setModal(true);
    resize(1000, 640);

    ust = new QLabel(QStringLiteral("Her satıra bir kod ve miktar yazın ya da yapıştırın "
                                          "(ör. FRN.000019 4); miktarsız kod 1 adettir."),
                           this);
    ust->setWordWrap(true);
    satirlar = new QPlainTextEdit(this);
    satirlar->setObjectName(QStringLiteral("satirlar"));
    satirlar->setTabChangesFocus(true);   // pasted cells keep their tabs; the key moves on to "Kontrol Et"
    satirlar->setPlaceholderText(QStringLiteral("FRN.000019 4\nFRN.000024;2\n1K0 615 301 AA"));
    kontrolTus = new QPushButton(QStringLiteral("Kontrol Et"), this);
    iceAktarTus = new QPushButton(QStringLiteral("İçe Aktar"), this);
    ekleTus = new QPushButton(QStringLiteral("Sepete Ekle"), this);
    kapatTus = new QPushButton(QStringLiteral("Kapat"), this);
    ekleTus->setToolTip(QStringLiteral("Ctrl+Enter"));
    kontrolTus->setAutoDefault(false);
    iceAktarTus->setAutoDefault(false);
    ekleTus->setAutoDefault(false);
    kapatTus->setAutoDefault(false);

    izgara = new kt::Izgara(this);
    izgara->setObjectName(QStringLiteral("izgara"));
    hataIzgara = new kt::Izgara(this);
    hataIzgara->setObjectName(QStringLiteral("hataIzgara"));
    kt::IzgaraStili stil;
    stil.satirYuksekligi = 30;
    stil.baslikYuksekligi = 30;
    stil.filtreDugmeleri = false;
    stil.grupAltlari = false;
    stil.odakCercevesi = true;
    izgara->StilAyarla(stil);
    izgara->KolonlariKur({K("SATIR", "Satır", 1), K("BARKOD", "Kod", 3), K("ADI", "Açıklama", 5),
                          K("MIKTAR", "Miktar", 2).Ozet(kt::OzetTuru::Toplam),
                          K("SIPARISFIYATI", "Sipariş Fiyatı", 2).Gorunur(tekrar).SecicideYok(),
                          K("NETFIYAT", "Net Fiyat", 2), K("FARK", "Fiyat Farkı", 2).Ortala().Gorunur(tekrar).SecicideYok(),
                          K("TUTAR", "Tutar", 2).Ozet(kt::OzetTuru::Toplam),
                          K("DURUM", "Durum", 2).Durum(kt::durumSimgeHaritasi(), kt::durumAciklamalari()),
                          K("STOK_STOKNO", {}, 0).Gizli().SecicideYok()});
    // The error grid shares the style except for the footer, because it has no sums.
    stil.altBilgi = false;
    hataIzgara->StilAyarla(stil);
    hataIzgara->KolonlariKur({K("SATIR", "Satır", 1), K("METIN", tekrar ? "Sipariş Satırı" : "Yazılan", 4),
                              K("NEDEN", "Neden", 6)});
    izgara->Bagla(hazir_);
    hataIzgara->Bagla(hatali_);
    durum = new QLabel(this);
    durum->setObjectName(QStringLiteral("durum"));
    QFont kalin = durum->font();
    kalin.setBold(true);
    durum->setFont(kalin);

    auto *tuslar = new QHBoxLayout;
    tuslar->addWidget(kontrolTus);
    tuslar->addWidget(iceAktarTus);
    tuslar->addStretch(1);
    tuslar->addWidget(durum);
    tuslar->addStretch(1);
    tuslar->addWidget(ekleTus);
    tuslar->addWidget(kapatTus);
    auto *duzen = new QVBoxLayout(this);
    duzen->addWidget(ust);
    duzen->addWidget(satirlar, 2);
    duzen->addLayout(tuslar);
    duzen->addWidget(new QLabel(QStringLiteral("Sepete eklenecek satırlar"), this));
    duzen->addWidget(izgara, 4);
    duzen->addWidget(new QLabel(tekrar ? QStringLiteral("Eklenemeyen satırlar")
                                       : QStringLiteral("Eklenemeyen satırlar (birden çok stok için çift tıklayıp seçin)"),
                                this));
    duzen->addWidget(hataIzgara, 2);
    if (tekrar) {
        // The lines come from the order, resolved once: a second check would
        // let the same lines be added again.
        satirlar->hide();
        kontrolTus->hide();
        iceAktarTus->hide();
        ust->clear();
    }

    connect(kontrolTus, &QPushButton::clicked, this, [this] { KontrolEt(); });
    connect(ekleTus, &QPushButton::clicked, this, [this] { SepeteEkle(); });
    connect(iceAktarTus, &QPushButton::clicked, this, &THizliSiparis::iceAktarClick);
    connect(kapatTus, &QPushButton::clicked, this, &QDialog::reject);
    connect(hataIzgara, &kt::Izgara::satirCiftTiklandi, this, [this] { belirsizSec(); });
    // Lines may be resolved before the dialog shows (reorder): the widths
    // follow the grids' size.
    for (kt::Izgara *g : {izgara, hataIzgara})
        connect(g, &kt::Izgara::boyutDegisti, g, [g] { g->AgirlikliSigdir(); });
    gosterimiKur();
    if (tekrar)
        ekleTus->setFocus();
    else
        satirlar->setFocus();
}

THizliSiparis::~THizliSiparis() = default;

// Ctrl+Enter adds to the basket from any field. A plain Enter in the error grid opens the stock
// choice. Every other key, including a plain Enter elsewhere, gets the dialog's usual handling.
void THizliSiparis::keyPressEvent(QKeyEvent *e)
{
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    if (enter && (e->modifiers() & Qt::ControlModifier)) {
        SepeteEkle();
        return;
    }
    if (enter && hataIzgara->Tablo()->hasFocus()) {
        belirsizSec();
        return;
    }
    QDialog::keyPressEvent(e);
}

// Both tables are rebuilt from cozum_ on every call. The values in each satirEkle call must follow
// the order in which the columns were added: the three Int32 columns, then the three String
// columns, then the four Double columns. Lines already added are left out of the grids but still
// counted as no longer sold. Each line is classed in order: invalid, reorder line with no
// candidate, no candidate, several candidates, and only a single candidate reaches the ready grid.
void THizliSiparis::gosterimiKur()
{
    kw::Tablo h, x;
    for (const char *a : {"SATIR", "STOK_STOKNO", "DURUM"})
        h.kolonEkle(QLatin1String(a), kw::KolonTipi::Int32);
    for (const char *a : {"BARKOD", "ADI", "FARK"})
        h.kolonEkle(QLatin1String(a), kw::KolonTipi::String);
    for (const char *a : {"MIKTAR", "SIPARISFIYATI", "NETFIYAT", "TUTAR"})
        h.kolonEkle(QLatin1String(a), kw::KolonTipi::Double);
    x.kolonEkle(QStringLiteral("SATIR"), kw::KolonTipi::Int32);
    x.kolonEkle(QStringLiteral("METIN"), kw::KolonTipi::String);
    x.kolonEkle(QStringLiteral("NEDEN"), kw::KolonTipi::String);
    const kw::Tablo &c = *cevap_;
    TekrarOzeti ozet;
    for (int i = 0; i < cozum_.size(); ++i) {
        const CozulmusSatir &s = cozum_[i];
        if (s.satir.stokno != 0 && s.adaylar.isEmpty())
            ++ozet.satilmayan;
        if (eklendi_.value(i))
            continue;
        if (!s.satir.gecerli()) {
            x.satirEkle({s.satir.satirNo, s.satir.metin, s.satir.hata});
        } else if (s.adaylar.isEmpty() && s.satir.stokno != 0) {
            x.satirEkle({s.satir.satirNo, s.satir.metin, QStringLiteral("Artık satılmıyor")});
        } else if (s.adaylar.isEmpty()) {
            x.satirEkle({s.satir.satirNo, s.satir.metin, QStringLiteral("Kod bulunamadı: %1").arg(s.satir.kod)});
        } else if (s.adaylar.size() > 1) {
            QStringList kodlar;
            for (int r : s.adaylar)
                kodlar << metin(c, r, "BARKOD");
            x.satirEkle({s.satir.satirNo, s.satir.metin,
                         QStringLiteral("Birden çok stok (%1): %2").arg(s.adaylar.size()).arg(kodlar.join(QStringLiteral(", ")))});
        } else {
            const int r = s.adaylar.first();
            // TUTAR is the unit FIYAT times the quantity, with the four discounts applied and then
            // rounded to two decimals. FARK compares the order's net unit price with today's
            // NETFIYAT, and a DURUM of 0 counts as out of stock.
            const double net = katalog::IndirimHesapla(sayi(c, r, "FIYAT") * s.satir.miktar, oranlar(c, r));
            const int durumu = c.hucre(r, QStringLiteral("DURUM")).toInt();
            const QString fark = s.satir.siparisFiyati ? fiyatFarki(*s.satir.siparisFiyati, sayi(c, r, "NETFIYAT")) : QString();
            ozet.fiyatiDegisen += fark.isEmpty() ? 0 : 1;
            ozet.stoktaYok += durumu == 0 ? 1 : 0;
            h.satirEkle({s.satir.satirNo, c.hucre(r, QStringLiteral("STOK_STOKNO")).toInt(), durumu,
                         metin(c, r, "BARKOD"), metin(c, r, "ADI"), fark, s.satir.miktar,
                         s.satir.siparisFiyati ? QVariant(*s.satir.siparisFiyati) : QVariant(), sayi(c, r, "NETFIYAT"),
                         Yuvarla(net)});
        }
    }
    // The summary replaces the top text only in reorder mode once SiparisYukle has set the order
    // number.
    if (kip_ == Kip::Tekrar && siparisNo_ != 0)
        ust->setText(tekrarOzetMetni(siparisNo_, ozet));
    hazir_->VeriPaketiYukle(h);
    FormatAyarla(*hazir_);
    hatali_->VeriPaketiYukle(x);
    izgara->AgirlikliSigdir();
    hataIzgara->AgirlikliSigdir();
}

// Refused while an add is running. In reorder mode the stored order lines are resolved again
// instead of the text. The text is remembered only after a successful check, so SepeteEkle can
// tell whether it changed since then.
bool THizliSiparis::KontrolEt()
{
    if (islem_)
        return false;
    const QString yazi = satirlar->toPlainText();
    if (!coz(kip_ == Kip::Tekrar ? tekrar_ : satirlariAyir(yazi)))
        return false;
    kontrolMetni_ = yazi;
    return true;
}

// Builds the lines from the order rows, keeps the number for the summary and the title, and
// resolves them at once.
bool THizliSiparis::SiparisYukle(const kw::Tablo &siparis, int idno)
{
    tekrar_ = tekrarSatirlari(siparis);
    siparisNo_ = idno;
    setWindowTitle(QStringLiteral("Tekrar Sipariş - %1").arg(idno));
    return KontrolEt();
}

// The server is called only when at least one line is valid; otherwise the empty answer sends
// every line to the error grid. When opening or the call fails, the earlier resolution stays in
// place and false is returned. A new resolution clears eklendi_, since none of its lines have been
// added yet.
bool THizliSiparis::coz(const QVector<HizliSatir> &l)
{
    kw::Tablo cevap;
    bool gecerliVar = false;
    for (const HizliSatir &s : l)
        gecerliVar = gecerliVar || s.gecerli();
    if (gecerliVar) {
        std::unique_ptr<TBaglanti> kopya = ana_.bagc().CloneConnection();
        if (!BaglantiAc(*kopya, 1))
            return false;
        try {
            TServerMethods1Client proxy(kopya.get());
            cevap = proxy.StokKodlariCoz(cozumIstegi(l), ana_.sbilgi().Kopya());
        } catch (const EUzakHata &e) {
            kopya->Close();
            hata(CagriHatasiMetni(e));
            return false;
        }
        kopya->Close();
    }
    *cevap_ = std::move(cevap);
    cozum_ = cozumuEsle(l, *cevap_);
    eklendi_ = QVector<bool>(cozum_.size(), false);
    durum->clear();
    gosterimiKur();
    return true;
}

// Narrows an ambiguous line to the candidate with the given stock number. It returns false when
// the line has fewer than two candidates or none of them matches, and leaves everything unchanged
// in that case.
bool THizliSiparis::AdaySec(int satirNo, int stokno)
{
    for (CozulmusSatir &s : cozum_)
        if (s.satir.satirNo == satirNo && s.adaylar.size() > 1)
            for (int r : s.adaylar)
                if (cevap_->hucre(r, QStringLiteral("STOK_STOKNO")).toInt() == stokno) {
                    s.adaylar = {r};
                    gosterimiKur();
                    return true;
                }
    return false;
}

// Uses the SATIR of the focused error row; only a line with two or more candidates opens the
// picker, and other error rows do nothing. The options follow the order of adaylar, so the picked
// index maps directly to a candidate.
void THizliSiparis::belirsizSec()
{
    const int satirNo = hataIzgara->OdakDegeri(QStringLiteral("SATIR")).toInt();
    for (const CozulmusSatir &s : cozum_) {
        if (s.satir.satirNo != satirNo || s.adaylar.size() < 2)
            continue;
        QStringList secenekler;
        for (int r : s.adaylar)
            secenekler << QStringLiteral("%1 - %2 - %3")
                              .arg(metin(*cevap_, r, "BARKOD"), metin(*cevap_, r, "ADI"), metin(*cevap_, r, "MARKA"));
        bool tamam = false;
        const QString secim = QInputDialog::getItem(this, QStringLiteral("Stok Seçin"),
                                                    QStringLiteral("Satır %1: %2").arg(satirNo).arg(s.satir.metin),
                                                    secenekler, 0, false, &tamam);
        const int i = int(secenekler.indexOf(secim));
        if (tamam && i >= 0)
            AdaySec(satirNo, cevap_->hucre(s.adaylar[i], QStringLiteral("STOK_STOKNO")).toInt());
        return;
    }
}

// If the text changed since the last check, it is checked again first. Lines of one item are
// summed into one basket call, and items are sent in the order of their first line: lines of 2 and
// 3 for one item make one call with 5 and count as 2 lines added. An item already in the basket is
// updated to its old quantity plus the new one. Sending stops at the first failure, and the items
// sent before it stay marked as added, so a retry sends only the rest.
int THizliSiparis::SepeteEkle()
{
    if (islem_)
        return 0;
    if (satirlar->toPlainText() != kontrolMetni_ && !KontrolEt())
        return 0;
    islem_ = true;
    // One basket line per item: the pad's lines of one item are summed, and
    // an item already in the basket gets its line's quantity raised.
    struct Kalem {
        int cevapSatiri = -1;
        double miktar = 0;
        QVector<int> satirlar;   // entries of cozum_
    };
    QMap<int, Kalem> kalemler;
    QVector<int> sira;
    for (int i = 0; i < cozum_.size(); ++i) {
        const CozulmusSatir &s = cozum_[i];
        if (eklendi_[i] || !s.satir.gecerli() || s.adaylar.size() != 1)
            continue;
        const int r = s.adaylar.first();
        const int stokno = cevap_->hucre(r, QStringLiteral("STOK_STOKNO")).toInt();
        if (!kalemler.contains(stokno))
            sira << stokno;
        Kalem &k = kalemler[stokno];
        k.cevapSatiri = r;
        k.miktar += s.satir.miktar;
        k.satirlar << i;
    }
    if (sira.isEmpty()) {
        islem_ = false;
        uyari(QStringLiteral("Sepete eklenecek satır yok"));
        return 0;
    }
    // The basket is loaded when stale so that Locate below sees the lines it already has.
    if (!sepet_.SepetGuncel())
        sepet_.SepetGetir();
    kt::VeriSeti &sepetVeri = sepet_.sepet();
    const TSonucBilgisi &sb = ana_.sbilgi();
    int eklenen = 0;
    bool basarisiz = false;
    TBaglanti &bagc = ana_.bagc();
    if (BaglantiAc(bagc, 1)) {
        for (int stokno : sira) {
            const Kalem &k = kalemler[stokno];
            const kw::Tablo &c = *cevap_;
            const int r = k.cevapSatiri;
            const katalog::Oranlar o = oranlar(c, r);
            int sonuc = 0;
            try {
                TServerMethods1Client proxy(&bagc);
                if (sepetVeri.Active() && sepetVeri.Locate(QStringLiteral("STOKNO"), stokno)) {
                    const double eski = sepetVeri.FieldByName(QStringLiteral("MIKTAR")).AsFloat();
                    sonuc = proxy.SepetGuncelle2(sb.Kopya(), sb.CARINO(), 0, metin(c, r, "BARKOD"), metin(c, r, "ADI"),
                                                 eski + k.miktar, katalog::KdvTamsayi(sayi(c, r, "KDV")),
                                                 sayi(c, r, "FIYAT"), o[0], sb.Sirano(),
                                                 sepetVeri.FieldByName(QStringLiteral("SIRANO")).AsInteger(), o[1], o[2],
                                                 o[3]);
                } else {
                    sonuc = proxy.SepetEkle2(sb.Kopya(), sb.CARINO(), stokno, metin(c, r, "BARKOD"), metin(c, r, "ADI"),
                                             k.miktar, katalog::KdvTamsayi(sayi(c, r, "KDV")), sayi(c, r, "FIYAT"), o[0],
                                             sb.Sirano(), int(sayi(c, r, "K")), o[1], o[2], o[3]);
                }
            } catch (const EUzakHata &e) {
                basarisiz = true;
                hata(CagriHatasiMetni(e));
                break;
            }
            if (sonuc != 1) {
                basarisiz = true;
                hata(QStringLiteral("%1 sepete eklenemedi").arg(metin(c, r, "BARKOD")));
                break;
            }
            for (int i : k.satirlar)
                eklendi_[i] = true;
            eklenen += int(k.satirlar.size());
        }
        bagc.Close();
    } else {
        basarisiz = true;
    }
    // The basket is reloaded after any change or failure, so it shows what the server now holds.
    if (eklenen > 0 || basarisiz) {
        sepet_.SepetBelirsiz();
        sepet_.SepetGetir();
    }
    durum->setText(QStringLiteral("%1 satır sepete eklendi").arg(eklenen));
    gosterimiKur();
    islem_ = false;
    return eklenen;
}

// The file's rows are turned into pad lines, so imported lines can be edited and checked again
// like typed ones. When the file cannot be read, the reason is shown and the pad is left
// unchanged.
bool THizliSiparis::DosyaAl(const QString &yol)
{
    QString neden;
    const std::optional<QVector<QStringList>> tablo = kt::TabloOku(yol, &neden);
    if (!tablo) {
        hata(QStringLiteral("Dosya okunamadı: %1").arg(neden));
        return false;
    }
    QStringList l;
    for (const HizliSatir &s : hucrelerdenSatirlar(*tablo))
        l << s.metin;
    satirlar->setPlainText(l.join(u'\n'));
    return KontrolEt();
}

void THizliSiparis::iceAktarClick()
{
    const QString yol = QFileDialog::getOpenFileName(this, QStringLiteral("İçe Aktar"), BelgelerKlasoru(),
                                                     QStringLiteral("Tablo (*.xlsx *.xls *.csv)"));
    if (!yol.isEmpty())
        DosyaAl(yol);
}

}  // namespace sepet
