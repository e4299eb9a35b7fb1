// The proxy's own logic over an in-process transport: what goes on the wire,
// how answers are read, who owns the results, and how failures surface.
#include "kodlayici.h"
#include "proxim.h"

#include <QtTest>
#include <atomic>
#include <cstdlib>
#include <new>

// Records every pointer handed to operator delete while `izle` is on, so a
// test can see which results were freed.
namespace {
// Tests the proxy TServerMethods1Client and the TBaglanti connection against a scripted transport.
// SahteTasiyici records each path, body and Authorization value into a shared SahteDurum and
// replays queued HttpYanit answers in order, throwing EUzakHata when the queue is empty or when
// opening is set to fail. Ownership of returned objects is checked by replacing global operator
// new and delete: while an Izleme guard is alive, every freed pointer is appended to a fixed array
// that silindi searches. Freed addresses get reused, so tests reset silinenSayisi before each step
// whose frees they examine.
std::atomic<bool> izle{false};
// Capacity of the record. Frees past it still raise silinenSayisi but are not stored, and silindi
// only looks at stored ones.
constexpr int kKayitSiniri = 1 << 16;
void *silinenler[kKayitSiniri];
std::atomic<int> silinenSayisi{0};

void kaydet(void *p)
{
    if (p && izle.load(std::memory_order_relaxed)) {
        // fetch_add reserves a slot even past the limit, so the counter can exceed kKayitSiniri;
        // the check below keeps the array write in range.
        const int i = silinenSayisi.fetch_add(1);
        if (i < kKayitSiniri)
            silinenler[i] = p;
    }
}

bool silindi(const void *p)
{
    // Clamped because the counter can keep rising beyond the array size.
    const int n = std::min(silinenSayisi.load(), kKayitSiniri);
    for (int i = 0; i < n; ++i)
        if (silinenler[i] == p)
            return true;
    return false;
}

// Scope guard: construction clears the record and starts recording, destruction stops it. The
// recorded pointers stay readable afterwards, which the tests rely on once their inner blocks have
// closed.
struct Izleme {
    Izleme() { silinenSayisi = 0; izle = true; }
    ~Izleme() { izle = false; }
};
}  // namespace

// Pairs every allocation with malloc and every delete with free after kaydet; a zero-byte request
// still gets a real block.
void *operator new(std::size_t n)
{
    if (void *p = std::malloc(n ? n : 1))
        return p;
    throw std::bad_alloc();
}
void operator delete(void *p) noexcept { kaydet(p); std::free(p); }
// The sized form is routed the same way, since a delete expression may call either form.
void operator delete(void *p, std::size_t) noexcept { kaydet(p); std::free(p); }

namespace {

// A transport that answers from a queue and keeps what was sent.
struct SahteDurum {
    // Each sent request as path and body, in sending order.
    QList<QPair<QString, QByteArray>> istekler;
    QList<QByteArray> yetkiler;   // the Authorization header of each request
    // Answers handed out front first; when the queue is empty, gonder throws as if the link had
    // dropped.
    QList<HttpYanit> yanitlar;
    // When true, ac throws, standing for an unreachable server.
    bool acilmaz = false;
};

class SahteTasiyici : public Tasiyici {
public:
    explicit SahteTasiyici(std::shared_ptr<SahteDurum> d) : d_(std::move(d)) {}
    void ac(const QString &host, int port) override
    {
        if (d_->acilmaz)
            throw EUzakHata(QStringLiteral("Sunucuya bağlanılamadı (%1:%2)").arg(host).arg(port));
    }
    void kapat() override {}
    HttpYanit gonder(const QString &yol, const QByteArray &govde, const QByteArray &yetki) override
    {
        // The request is recorded before the queue is checked, so a call that then fails still
        // appears in istekler.
        d_->istekler.append({yol, govde});
        d_->yetkiler.append(yetki);
        if (d_->yanitlar.isEmpty())
            throw EUzakHata(QStringLiteral("Sunucu ile iletişim kesildi"));
        return d_->yanitlar.takeFirst();
    }
    // Copies share the same SahteDurum, so a cloned connection's traffic lands in the same lists
    // and consumes the same answer queue.
    std::unique_ptr<Tasiyici> yeni() const override { return std::make_unique<SahteTasiyici>(d_); }

private:
    std::shared_ptr<SahteDurum> d_;
};

struct Ortam {
    std::shared_ptr<SahteDurum> d = std::make_shared<SahteDurum>();
    // Declared after d, so the transport is built with the state already created.
    TBaglanti bag{std::make_unique<SahteTasiyici>(d)};
    Ortam() { bag.Open(); }
    // The third HttpYanit field is left empty here; oturumKopyalarlaPaylasilir fills it with a
    // token directly.
    void cevap(const QByteArray &govde, int durum = 200) { d->yanitlar.append({durum, govde, {}}); }
    QByteArray sonGovde() const { return d->istekler.isEmpty() ? QByteArray() : d->istekler.last().second; }
};

// Builds an answer body holding one TSonucBilgisi in the result array, written with the same
// encoder the proxy decodes with; only ADI differs from a default record.
QByteArray sonucBilgisiJson(const QString &adi)
{
    TSonucBilgisi b;
    b.setADI(adi);
    kw::JsonYazici y;
    y.nesneBasla();
    y.anahtar("result");
    y.diziBasla();
    kw::kayitYaz(y, &b);
    y.diziBitir();
    y.nesneBitir();
    return y.al();
}

// A two-column, two-row table answer reused by the table tests.
const QByteArray kTablo = R"({"result":[{"columns":[{"name":"SIRANO","type":"int32"},{"name":"ADI","type":"string"}],)"
                          R"("rows":[[1,"Yurtiçi"],[2,"Aras"]]}]})";

}  // namespace

class TstProxim : public QObject {
    Q_OBJECT

private slots:
    void vekilKatalogaUyar();
    void istekBicimi();
    void nesneSonucununSahibi();
    void sahipOlmayanVekil();
    void tablolarVekilleYasar();
    void akisBoyu_data();
    void akisBoyu();
    void hatalar_data();
    void hatalar();
    void gondermedenReddedilenler();
    void kopyaBaglanti();
    void oturumKopyalarlaPaylasilir();
    void sunucuAdresi_data();
    void sunucuAdresi();
};

// Checks three things. The signature count matches the catalogue, and every catalogue method has
// exactly one proxy signature of that name which uyar accepts. uyar also rejects a changed
// direction or a wrong result class.
void TstProxim::vekilKatalogaUyar()
{
    const auto &imzalar = TServerMethods1Client::imzalar();
    QCOMPARE(imzalar.size(), kw::metotlar().size());
    for (const kw::Metot &m : kw::metotlar()) {
        int bulunan = 0;
        for (const auto &i : imzalar) {
            if (qstrcmp(i.ad, m.ad) != 0)
                continue;
            ++bulunan;
            QVERIFY2(TServerMethods1Client::uyar(m, i.parametreler.data(), i.parametreler.size(), i.sonuc), m.ad);
        }
        QVERIFY2(bulunan == 1, m.ad);
    }
    // The check itself notices a difference in direction, type or class.
    const kw::Metot *r = kw::metotBul(u"RaporGetir");
    // A copy of the parameter list, so changing it below leaves the proxy's own table intact; the
    // first loop already proved the name is present.
    auto p = std::find_if(imzalar.begin(), imzalar.end(), [](const auto &i) { return qstrcmp(i.ad, "RaporGetir") == 0; })->parametreler;
    // The eighth parameter is the out size; turning it into an input must make uyar refuse the
    // match.
    p[7].yon = kw::Yon::Girdi;
    QVERIFY(!TServerMethods1Client::uyar(*r, p.data(), p.size(), {kw::Yon::Cikti, kw::Tip::Akis}));
    const kw::Metot *b = kw::metotBul(u"BuyukGetir");
    const proxy_detay::Arguman s{kw::Yon::Girdi, kw::Tip::Metin};
    // One text input with an object result of class TTusSonuclari, whereas BuyukGetir returns
    // TSonucBilgisi, so the class check must fail.
    QVERIFY(!TServerMethods1Client::uyar(*b, &s, 1, {kw::Yon::Cikti, kw::Tip::Nesne, TTusSonuclari::TIP}));
}

void TstProxim::istekBicimi()
{
    Ortam o;
    TServerMethods1Client p(&o.bag);

    // Inputs in declaration order, the record marshalled, out parameters left out.
    auto bilgi = std::make_unique<TSonucBilgisi>();
    bilgi->setCARINO(77);
    // Copied before the call, because the proxy takes the record by unique_ptr and leaves bilgi
    // empty.
    const TSonucBilgisi kopya = *bilgi;
    o.cevap(R"({"result":[1]})");
    QCOMPARE(p.SepetEkle2(std::move(bilgi), 77, 1234, QStringLiteral("BRK-1"), QStringLiteral("Fren balatası"), 2.5, 20,
                          149.9, 10, 5, 1, 0, 0, 0.25),
             1);
    QVERIFY(!bilgi);
    QCOMPARE(o.d->istekler.last().first, QStringLiteral("/datasnap/rest/TServerMethods1/SepetEkle2"));
    // The expected body comes straight from the catalogue, with 20.0 and 10.0 where the call
    // passed integers. The proxy must therefore encode each argument in its declared type.
    QCOMPARE(o.sonGovde(), kw::istekYaz(*kw::metotBul(u"SepetEkle2"),
                                        {kw::Nesne(kopya.Kopya()), 77, 1234, QStringLiteral("BRK-1"),
                                         QStringLiteral("Fren balatası"), 2.5, 20.0, 149.9, 10.0, 5, 1, 0.0, 0.0, 0.25}));

    // A nil record goes as null.
    o.cevap(R"({"result":[{"columns":[],"rows":[]}]})");
    p.StokAraGetirTarvel(QStringLiteral("fren"), nullptr);
    QCOMPARE(o.sonGovde(), QByteArray(R"({"_parameters":["fren",null]})"));

    // The out size comes before the result; a procedure reads nothing.
    o.cevap(R"({"result":[3,"YWJj"]})");
    qint64 boy = -1;
    // The answer holds the size first and the payload second. The proxy puts 3 into boy and
    // returns the decoded bytes, and the body holds the seven inputs only.
    QCOMPARE(p.RaporGetir(1, 2, 3, 4, QStringLiteral("Ali"), 45000.5, 45010, boy), QByteArray("abc"));
    QCOMPARE(boy, 3);
    QCOMPARE(o.sonGovde(), QByteArray(R"({"_parameters":[1,2,3,4,"Ali",45000.5,45010]})"));
    o.cevap(R"({"result":[]})");
    p.SepetSecimGuncelle(9, 1);
    QCOMPARE(o.sonGovde(), QByteArray(R"({"_parameters":[9,1]})"));
    o.cevap(R"({"result":["Hoş geldiniz"]})");
    QCOMPARE(p.KayanYaziGetir(), QStringLiteral("Hoş geldiniz"));
    QCOMPARE(o.sonGovde(), QByteArray(R"({"_parameters":[]})"));
    o.cevap(R"({"result":[true]})");
    // Kopya passes a fresh record, so kopya itself stays available unchanged.
    QVERIFY(p.SiparisKaydet(kopya.Kopya(), 77, 1, 2, QStringLiteral("not"), 5, 3));

    // The context setting is part of the path.
    o.bag.Params[QStringLiteral("DatasnapContext")] = QStringLiteral("baska/");
    o.cevap(R"({"result":[0]})");
    p.AcilisReklamAdet();
    QCOMPARE(o.d->istekler.last().first, QStringLiteral("/baska/rest/TServerMethods1/AcilisReklamAdet"));
}

// An owning proxy keeps one object result per method. A new call of the same method frees the
// previous result, other methods' results are untouched, and destroying the proxy frees whatever
// remains.
void TstProxim::nesneSonucununSahibi()
{
    Ortam o;
    Izleme iz;
    const TSonucBilgisi *ilk = nullptr;
    const TSonucBilgisi *ikinci = nullptr;
    const TTusSonuclari *tus = nullptr;
    {
        TServerMethods1Client p(&o.bag);
        o.cevap(sonucBilgisiJson(QStringLiteral("ayse")));
        ilk = p.BuyukGetir(QStringLiteral("ID1"));
        QVERIFY(ilk);
        QCOMPARE(ilk->ADI(), QStringLiteral("ayse"));

        // Another method's result does not touch the first one. (The record
        // is reset before each step: freed addresses are reused.)
        silinenSayisi = 0;
        o.cevap(R"({"result":[{"type":"baglantiu.TTusSonuclari","id":1,"fields":{"FAlindi":4}}]})");
        tus = p.TusSonuclariVer(nullptr);
        QCOMPARE(tus->Alindi(), 4);
        QVERIFY(!silindi(ilk));

        // The same method again frees the earlier result.
        silinenSayisi = 0;
        o.cevap(sonucBilgisiJson(QStringLiteral("veli")));
        ikinci = p.BuyukGetir(QStringLiteral("ID2"));
        QVERIFY(silindi(ilk));
        QCOMPARE(ikinci->ADI(), QStringLiteral("veli"));
        QVERIFY(!silindi(tus));

        // A null answer is nullptr, and the earlier result is gone as well.
        silinenSayisi = 0;
        o.cevap(R"({"result":[null]})");
        QCOMPARE(p.BuyukGetir(QStringLiteral("ID3")), nullptr);
        QVERIFY(silindi(ikinci));
        // Reset so that only the frees done by the proxy's destructor are recorded when the block
        // closes.
        silinenSayisi = 0;
    }
    // The proxy takes what it still holds with it.
    QVERIFY(silindi(tus));
}

// With the second argument false, the proxy does not own its results. A later call of the same
// method leaves the first result alive, and the caller must delete each one.
void TstProxim::sahipOlmayanVekil()
{
    Ortam o;
    TSiparisDipAyrinti *dip = nullptr;
    {
        TServerMethods1Client p(&o.bag, false);
        o.cevap(R"({"result":[{"type":"baglantiu.TSiparisDipAyrinti","id":1,"fields":{"FKargo":"Aras"}}]})");
        dip = p.SiparisAytintisiDip(0, 15);
        o.cevap(R"({"result":[{"type":"baglantiu.TSiparisDipAyrinti","id":1,"fields":{"FKargo":"MNG"}}]})");
        // Owned by the caller as well, hence wrapped so it is freed at the end of the block.
        std::unique_ptr<TSiparisDipAyrinti> ikinci(p.SiparisAytintisiDip(0, 16));
        QCOMPARE(ikinci->Kargo(), QStringLiteral("MNG"));
    }
    // Handed over: it outlives the proxy and the next call.
    std::unique_ptr<TSiparisDipAyrinti> sahip(dip);
    QCOMPARE(sahip->Kargo(), QStringLiteral("Aras"));
}

// Table results are held by the proxy until it is destroyed, but a repeated call keeps the earlier
// table alive. A data-packet result comes back by value instead.
void TstProxim::tablolarVekilleYasar()
{
    Ortam o;
    Izleme iz;
    const kw::Tablo *a = nullptr;
    const kw::Tablo *b = nullptr;
    {
        TServerMethods1Client p(&o.bag);
        o.cevap(kTablo);
        a = p.TeslimVer();
        silinenSayisi = 0;   // freed addresses are reused; count from here
        o.cevap(kTablo);
        b = p.TeslimVer();
        QVERIFY(a != b);
        QVERIFY(!silindi(a));
        QCOMPARE(a->satirSayisi(), 2);
        QCOMPARE(a->hucre(0, QStringLiteral("ADI")).toString(), QStringLiteral("Yurtiçi"));
        // Both decode the same body, so they compare equal while being distinct objects.
        QCOMPARE(*a, *b);

        // A data packet is a value.
        o.cevap(kTablo);
        const kw::Tablo paket = p.SepetVer2(5);
        QCOMPARE(paket, *a);
        // Reset so the checks below see only the frees made as the block ends.
        silinenSayisi = 0;
    }
    QVERIFY(silindi(a));
    QVERIFY(silindi(b));
}

// Rows pair a declared size with a payload. A size equal to the decoded length is accepted,
// including 0 with an empty payload; a larger, smaller or negative size is refused.
void TstProxim::akisBoyu_data()
{
    QTest::addColumn<QByteArray>("cevap");
    QTest::addColumn<bool>("gecerli");
    QTest::addColumn<QByteArray>("veri");
    QTest::newRow("uyuyor") << QByteArray(R"({"result":[5,"aGVsbG8="]})") << true << QByteArray("hello");
    QTest::newRow("bos") << QByteArray(R"({"result":[0,""]})") << true << QByteArray();
    QTest::newRow("eksik gelen") << QByteArray(R"({"result":[6,"aGVsbG8="]})") << false << QByteArray();
    QTest::newRow("fazla gelen") << QByteArray(R"({"result":[0,"aGVsbG8="]})") << false << QByteArray();
    QTest::newRow("eksi boy") << QByteArray(R"({"result":[-1,""]})") << false << QByteArray();
}

void TstProxim::akisBoyu()
{
    QFETCH(QByteArray, cevap);
    QFETCH(bool, gecerli);
    QFETCH(QByteArray, veri);
    Ortam o;
    TServerMethods1Client p(&o.bag);
    o.cevap(cevap);
    // Starts at 99 so an out value left unset would be noticed.
    qint64 boy = 99;
    try {
        const QByteArray v = p.ResimVer5(12, boy);
        QVERIFY(gecerli);
        QCOMPARE(v, veri);
        QCOMPARE(boy, qint64(veri.size()));
    } catch (const EUzakHata &e) {
        // A mismatch must throw EUzakHata whose message mentions the stream size.
        QVERIFY2(!gecerli, qPrintable(e.mesaj()));
        QVERIFY(e.mesaj().contains(QStringLiteral("akış boyu")));
    }
}

// Rows with a JSON error field keep the status and use the field's text as the message. A non-JSON
// error page yields a message naming the HTTP status. A body that cannot be decoded, or that holds
// a wrong class, fails with status 200. No answer at all gives status 0.
void TstProxim::hatalar_data()
{
    QTest::addColumn<int>("durum");
    QTest::addColumn<QByteArray>("govde");
    QTest::addColumn<int>("beklenenDurum");
    QTest::addColumn<QString>("mesaj");   // the exception's message contains this

    QTest::newRow("metot hatası") << 500 << QByteArray(R"({"error":"Cari bulunamadı"})") << 500 << QStringLiteral("Cari bulunamadı");
    QTest::newRow("bozuk istek") << 400 << QByteArray(R"({"error":"Parametre idsi: string bekleniyordu"})") << 400
                                 << QStringLiteral("Parametre idsi: string bekleniyordu");
    QTest::newRow("bilinmeyen") << 404 << QByteArray(R"({"error":"Bilinmeyen metot: BuyukGetir"})") << 404
                                << QStringLiteral("Bilinmeyen metot: BuyukGetir");
    QTest::newRow("json olmayan hata") << 502 << QByteArray("<html>Bad Gateway</html>") << 502 << QStringLiteral("HTTP 502");
    QTest::newRow("json olmayan cevap") << 200 << QByteArray("<html>") << 200 << QStringLiteral("cevabı okunamadı");
    QTest::newRow("eksik sonuc") << 200 << QByteArray(R"({"result":[]})") << 200 << QStringLiteral("cevabı okunamadı");
    QTest::newRow("yanlis nesne tipi") << 200 << QByteArray(R"({"result":[{"type":"baglantiu.TTusSonuclari","fields":{}}]})")
                                       << 200 << QStringLiteral("TSonucBilgisi");
    QTest::newRow("yanlis alan tipi") << 200 << QByteArray(R"({"result":[{"type":"baglantiu.TSonucBilgisi","fields":{"FCARINO":"x"}}]})")
                                      << 200 << QStringLiteral("cevabı okunamadı");
    QTest::newRow("cevap yok") << 0 << QByteArray() << 0 << QStringLiteral("iletişim kesildi");
}

void TstProxim::hatalar()
{
    QFETCH(int, durum);
    QFETCH(QByteArray, govde);
    QFETCH(int, beklenenDurum);
    QFETCH(QString, mesaj);
    Ortam o;
    TServerMethods1Client p(&o.bag);
    // Status 0 queues nothing, so the transport throws on its empty queue.
    if (durum)
        o.cevap(govde, durum);
    try {
        p.BuyukGetir(QStringLiteral("X"));
        QFAIL("no exception");
    } catch (const EUzakHata &e) {
        QCOMPARE(e.durum(), beklenenDurum);
        QVERIFY2(e.mesaj().contains(mesaj), qPrintable(e.mesaj()));
        // what() must carry the same text as mesaj(), so code catching std::exception sees the
        // same message.
        QCOMPARE(QString::fromStdString(e.what()), e.mesaj());
    }
    // The proxy stays usable after a failure.
    o.cevap(sonucBilgisiJson(QStringLiteral("ok")));
    // The answer queued after the failure is consumed normally, so the failed call left nothing
    // behind in the proxy.
    QCOMPARE(p.BuyukGetir(QStringLiteral("X"))->ADI(), QStringLiteral("ok"));
}

// Calls refused locally must never reach the transport.
void TstProxim::gondermedenReddedilenler()
{
    Ortam o;
    TServerMethods1Client p(&o.bag);
    // A value JSON cannot carry is refused before anything is sent.
    QVERIFY_THROWS_EXCEPTION(EUzakHata, p.RaporAlinanSiparisler(nullptr, qQNaN(), 1));
    QVERIFY(o.d->istekler.isEmpty());
    // So is a call on a closed connection.
    o.bag.Close();
    QVERIFY(!o.bag.Connected());
    QVERIFY_THROWS_EXCEPTION(EUzakHata, p.KayanYaziGetir());
    QVERIFY(o.d->istekler.isEmpty());
}

// CloneConnection copies every parameter and adds fixed driver settings. The copy starts closed
// and shares the transport state, so an answer queued through the original is received by the
// copy.
void TstProxim::kopyaBaglanti()
{
    Ortam o;
    o.bag.Params[QStringLiteral("HostName")] = QStringLiteral("b2b.example");
    o.bag.Params[QStringLiteral("Port")] = QStringLiteral("9191");
    auto k = o.bag.CloneConnection();
    QVERIFY(!k->Connected());
    QCOMPARE(k->Params, o.bag.Params);
    QCOMPARE(k->ConnectionName, QStringLiteral("DataSnapCONNECTION"));
    QCOMPARE(k->Params.value(QStringLiteral("DriverName")), QStringLiteral("DataSnap"));
    QCOMPARE(k->Params.value(QStringLiteral("Filters")), QStringLiteral("{}"));
    QVERIFY(!k->LoginPrompt);
    // The copy carries the same kind of transport and works on its own.
    k->Open();
    TServerMethods1Client p(k.get());
    o.cevap(R"({"result":[7]})");
    QCOMPARE(p.AcilisReklamAdet(), 7);
    // Opening and using the copy leaves the original connected.
    QVERIFY(o.bag.Connected());

    // Bad settings fail at Open.
    k->Params[QStringLiteral("Port")] = QStringLiteral("abc");
    // A non-numeric port fails at Open and leaves the copy closed; an empty host name fails the
    // same way.
    QVERIFY_THROWS_EXCEPTION(EUzakHata, k->Open());
    QVERIFY(!k->Connected());
    k->Params[QStringLiteral("Port")] = QStringLiteral("9090");
    k->Params[QStringLiteral("HostName")] = QString();
    QVERIFY_THROWS_EXCEPTION(EUzakHata, k->Open());
}

// The login sends name and password; the token it brings back goes with
// every later call, also from copies made before the login, and a second
// login replaces it.
void TstProxim::oturumKopyalarlaPaylasilir()
{
    Ortam o;
    // Cloned before the login, to show the session is shared rather than copied when the clone is
    // made.
    auto onceki = o.bag.CloneConnection();
    onceki->Open();
    TServerMethods1Client p(&o.bag);
    o.cevap(R"({"result":[0]})");
    p.AcilisReklamAdet();
    QCOMPARE(o.d->yetkiler.last(), QByteArray());

    o.bag.GirisBilgisi(QStringLiteral("BAYİ3"), QStringLiteral("12:34"));
    // The third field is the token the server hands back. With GirisBilgisi set, this call carries
    // Basic credentials, and the returned token becomes the session used by every connection.
    o.d->yanitlar.append({200, sonucBilgisiJson(QStringLiteral("BAYİ3")), "tok-1"});
    p.BuyukGetir(QStringLiteral("ID1"));
    // The Basic value is base64 of name, colon, password, and a colon inside the password is sent
    // unchanged.
    QCOMPARE(o.d->yetkiler.last(), "Basic " + QStringLiteral("BAYİ3:12:34").toUtf8().toBase64());
    QVERIFY(o.bag.OturumVar());

    auto sonraki = o.bag.CloneConnection();
    sonraki->Open();
    for (TBaglanti *b : {&o.bag, onceki.get(), sonraki.get()}) {
        TServerMethods1Client q(b);
        o.cevap(R"({"result":[0]})");
        q.AcilisReklamAdet();
        QCOMPARE(o.d->yetkiler.last(), QByteArray("Bearer tok-1"));
    }

    // A failed login leaves no session behind.
    o.d->yanitlar.append({200, sonucBilgisiJson(QStringLiteral("BAYİ3")), QByteArray()});
    // Issued through the later copy. The answer's empty token ends the session for the original as
    // well, as OturumVar on o.bag shows.
    TServerMethods1Client(sonraki.get()).BuyukGetir(QStringLiteral("ID1"));
    QVERIFY(!o.bag.OturumVar());
    o.cevap(R"({"result":[0]})");
    p.AcilisReklamAdet();
    QCOMPARE(o.d->yetkiler.last(), QByteArray());
}

// Rows parse a host[:port] text against the default localhost and 9090. Blank text keeps both
// defaults, and a bad or out-of-range port falls back to 9090 but keeps the host. A bare IPv6
// address is taken whole, while a bracketed one may carry a port.
void TstProxim::sunucuAdresi_data()
{
    QTest::addColumn<QString>("ortam");
    QTest::addColumn<QString>("host");
    QTest::addColumn<int>("port");
    QTest::newRow("yok") << QString() << "localhost" << 9090;
    QTest::newRow("bosluk") << "  " << "localhost" << 9090;
    QTest::newRow("host") << "b2b.korvel.test" << "b2b.korvel.test" << 9090;
    QTest::newRow("host:port") << "10.1.2.3:9191" << "10.1.2.3" << 9191;
    QTest::newRow("bozuk port") << "sunucu:abc" << "sunucu" << 9090;
    QTest::newRow("sinir disi port") << "sunucu:70000" << "sunucu" << 9090;
    QTest::newRow("yalniz port") << ":9191" << "localhost" << 9191;
    QTest::newRow("ipv6") << "::1" << "::1" << 9090;
    QTest::newRow("ipv6 port") << "[::1]:9191" << "::1" << 9191;
}

void TstProxim::sunucuAdresi()
{
    QFETCH(QString, ortam);
    QFETCH(QString, host);
    QFETCH(int, port);
    const SunucuAdresi a = sunucuAdresiCoz(ortam, {QStringLiteral("localhost"), 9090});
    QCOMPARE(a.host, host);
    QCOMPARE(a.port, port);
}

QTEST_GUILESS_MAIN(TstProxim)
#include "tst_proxim.moc"
