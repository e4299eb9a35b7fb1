// Compressed answers against a real korvel-server process: what goes on the
// wire for each Accept-Encoding a caller may send, and that the client's
// connection decodes a compressed answer to the very table a plain one gives.
#include "baglanti.h"
#include "girisdestegi.h"
#include "kodlayici.h"
#include "metotlar.h"
#include "sunucusureci.h"

#include <QtTest>
#include <httplib.h>

// Starts one server process for the whole class, and initTestCase opens a session and fetches the
// session object that the search request needs, so every test depends on it running first. ham
// posts a raw body to a method path with httplib, sending a bearer key, an optional
// Accept-Encoding, and httplib's own decompression on or off, so the bytes on the wire can be
// inspected. The tests compare a plain answer with the answer given for each Accept-Encoding. They
// also check that small answers stay uncompressed, and that TBaglanti over HttpTasiyici,
// compressed or not and through its clones, decodes equal tables.
class TstSikistirma : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void teldekiKodlama_data();
    void teldekiKodlama();
    void kucukCevapDuz();
    void baglantiAyniTabloyuVerir();

private:
    QByteArray aramaIstegi() const;
    httplib::Result ham(const QByteArray &metot, const QByteArray &govde, const char *kabul, bool coz) const;
    kt::SunucuSureci sunucu_{300};
    kw::Nesne oturum_;
};

void TstSikistirma::initTestCase()
{
    QVERIFY2(sunucu_.baslat(), qPrintable(sunucu_.hata()));
    sunucu_.oturumAc(QStringLiteral("DEMO-BAYI3"));
    const QByteArray istek = kw::istekYaz(*kw::metotBul(u"BuyukGetir"), {QStringLiteral("DEMO-BAYI3")});
    QByteArray cevap;
    QCOMPARE(sunucu_.cagir(QStringLiteral("BuyukGetir"), istek, &cevap), 200);
    // The last value of the decoded answer is taken as the session object; std::get throws if it
    // is not a Nesne.
    oturum_ = std::get<kw::Nesne>(kw::cevapOku(*kw::metotBul(u"BuyukGetir"), cevap).last());
}

// A word search that finds a few dozen demo items: an answer of many KB.
QByteArray TstSikistirma::aramaIstegi() const
{
    return kw::istekYaz(*kw::metotBul(u"StokAraGetirTarvel"), {QStringLiteral("FREN"), oturum_});
}

httplib::Result TstSikistirma::ham(const QByteArray &metot, const QByteArray &govde, const char *kabul, bool coz) const
{
    httplib::Client c("127.0.0.1", sunucu_.port());
    // With decompression off, the body is exactly what arrived, still encoded.
    c.set_decompress(coz);
    c.set_bearer_token_auth(sunucu_.anahtar().toStdString());
    httplib::Headers h;
    if (kabul)
        h.emplace("Accept-Encoding", kabul);
    return c.Post((std::string(kw::kYolOneki) + metot.toStdString()).c_str(), h, govde.constData(),
                  size_t(govde.size()), "application/json");
}

// Brotli is chosen whenever it is allowed, even when listed last, and gzip when brotli has q=0.
// Identity, all-zero weights, or only unknown codings give a plain answer. Tokens are matched
// case-insensitively, with spaces and parameters trimmed.
void TstSikistirma::teldekiKodlama_data()
{
    QTest::addColumn<QByteArray>("kabul");
    QTest::addColumn<QByteArray>("beklenen");   // Content-Encoding; empty: plain
    QTest::newRow("none asked") << QByteArray() << QByteArray();
    QTest::newRow("identity") << QByteArray("identity") << QByteArray();
    QTest::newRow("gzip") << QByteArray("gzip") << QByteArray("gzip");
    QTest::newRow("curl --compressed") << QByteArray("deflate, gzip, br, zstd") << QByteArray("br");
    QTest::newRow("browser order") << QByteArray("gzip, deflate, br") << QByteArray("br");
    QTest::newRow("brotli refused") << QByteArray("br;q=0, gzip;q=0.8") << QByteArray("gzip");
    QTest::newRow("both refused") << QByteArray("gzip;q=0,br;q=0") << QByteArray();
    QTest::newRow("any") << QByteArray("*") << QByteArray("br");
    QTest::newRow("any but brotli") << QByteArray("*, br;q=0") << QByteArray("gzip");
    QTest::newRow("unknown only") << QByteArray("compress, zstd") << QByteArray();
    QTest::newRow("upper case, spaces") << QByteArray(" GZIP ; Q=1 ") << QByteArray("gzip");
}

void TstSikistirma::teldekiKodlama()
{
    QFETCH(QByteArray, kabul);
    QFETCH(QByteArray, beklenen);
    const QByteArray istek = aramaIstegi();
    // A null QByteArray sends no header at all, which differs from sending an empty value.
    const char *k = kabul.isNull() ? nullptr : kabul.constData();

    // The reference answer, requested without any Accept-Encoding header.
    auto duz = ham("StokAraGetirTarvel", istek, nullptr, false);
    QVERIFY(duz);
    QCOMPARE(duz->status, 200);
    // A small answer could go plain whatever the header says, which would make the compressed rows
    // meaningless.
    QVERIFY2(duz->body.size() > 4096, "the search answer is too small to show compression");
    QVERIFY(!duz->has_header("Content-Encoding"));

    auto tel = ham("StokAraGetirTarvel", istek, k, false);
    QVERIFY(tel);
    QCOMPARE(tel->status, 200);
    QCOMPARE(QByteArray::fromStdString(tel->get_header_value("Content-Encoding")), beklenen);
    QCOMPARE(tel->get_header_value("Content-Type"), std::string("application/json; charset=utf-8"));
    if (beklenen.isEmpty()) {
        QCOMPARE(tel->body, duz->body);
    } else {
        // Every JSON answer compresses to well under half its size.
        QVERIFY2(tel->body.size() * 2 < duz->body.size(),
                 qPrintable(QStringLiteral("%1 of %2 bytes").arg(tel->body.size()).arg(duz->body.size())));
        // Content-Length must count the compressed bytes, not the plain ones.
        QCOMPARE(tel->get_header_value("Content-Length"), std::to_string(tel->body.size()));
        // Decoded by httplib (as curl --compressed does): the plain bytes.
        auto cozulen = ham("StokAraGetirTarvel", istek, k, true);
        QVERIFY(cozulen);
        QCOMPARE(cozulen->body, duz->body);
    }
}

// Even with both codings accepted, answers of at most 1 KB go plain; an unknown method and a
// lookup with an unknown id supply such answers.
void TstSikistirma::kucukCevapDuz()
{
    // An error answer and a one-value answer: far under a kilobyte.
    for (const QByteArray &metot : {QByteArray("YokBoyle"), QByteArray("BuyukGetir")}) {
        const QByteArray govde = metot == "BuyukGetir"
                                     ? kw::istekYaz(*kw::metotBul(u"BuyukGetir"), {QStringLiteral("YOK-BOYLE")})
                                     : QByteArray("{\"_parameters\":[]}");
        auto r = ham(metot, govde, "br, gzip", false);
        QVERIFY(r);
        QVERIFY2(r->body.size() <= 1024, metot.constData());
        QVERIFY2(!r->has_header("Content-Encoding"), metot.constData());
        // The first byte is a JSON brace, so the body is readable as sent.
        QVERIFY(r->body.front() == '{');
    }
}

// Yields four tables: the connection and its clone, each with compression on and off. All four
// must equal the first, which must have more than ten rows.
void TstSikistirma::baglantiAyniTabloyuVerir()
{
    // The client's own connection, asking for compression and not.
    QVector<kw::Tablo> tablolar;
    for (bool sikistirmali : {true, false}) {
        TBaglanti b(std::make_unique<HttpTasiyici>(sikistirmali));
        b.Params[QStringLiteral("HostName")] = QStringLiteral("127.0.0.1");
        b.Params[QStringLiteral("Port")] = QString::number(sunucu_.port());
        kt::girisBilgisiVer(b, QStringLiteral("DEMO-BAYI3"));
        b.Open();
        // This first call carries the login set by girisBilgisiVer; the search calls then rely on
        // the session it opened, including those from the clone.
        b.gonder(QStringLiteral("BuyukGetir"), kw::istekYaz(*kw::metotBul(u"BuyukGetir"), {QStringLiteral("DEMO-BAYI3")}));
        // A copy keeps the kind of transport.
        auto kopya = b.CloneConnection();
        kopya->Open();
        for (TBaglanti *c : {&b, kopya.get()}) {
            const HttpYanit y = c->gonder(QStringLiteral("StokAraGetirTarvel"), aramaIstegi());
            QCOMPARE(y.durum, 200);
            tablolar << std::get<kw::Tablo>(kw::cevapOku(*kw::metotBul(u"StokAraGetirTarvel"), y.govde).last());
        }
    }
    QVERIFY(tablolar[0].satirSayisi() > 10);
    for (const kw::Tablo &t : tablolar)
        QVERIFY(t == tablolar[0]);
}

QTEST_GUILESS_MAIN(TstSikistirma)
#include "tst_sikistirma.moc"
