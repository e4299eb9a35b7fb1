// The connection and the proxy against a real korvel-server process. Only
// the protocol is relied on: a method answers with a result or with an
// error message, never with something else.
#include "proxim.h"
#include "girisdestegi.h"
#include "sunucusureci.h"
#include "tabanadres.h"

#include <QTcpServer>
#include <QtTest>
#include <atomic>
#include <thread>

class TstUzakCagri : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void acmaVeKapama();
    void kopyaBaglanti();
    void bilinmeyenMetot();
    void yanlisTipliCagri();
    void gercekMetotlar();
    void isParcaciklari();
    void sertifikaDenetlenir();

private:
    std::unique_ptr<TBaglanti> baglanti() const;
    // Demo users: every call but the login needs a session.
    kt::SunucuSureci sunucu_{20};
};

// Over HTTPS the client checks the server's certificate: one it does not
// trust ends the call as a connection failure, and nothing is sent.
void TstUzakCagri::sertifikaDenetlenir()
{
    if (!kt::tlsTesti())
        QSKIP("the calls go over plain HTTP in this run");
    auto b = baglanti();
    b->Open();
    QCOMPARE(TServerMethods1Client(b.get()).AcilisReklamAdet() >= 0, true);
    const QByteArray guvenilen = qgetenv("SSL_CERT_FILE");
    QTemporaryDir d;
    const QString bos = d.filePath(QStringLiteral("bos.pem"));
    QFile(bos).open(QIODevice::WriteOnly);
    qputenv("SSL_CERT_FILE", bos.toLocal8Bit());
    auto k = baglanti();
    k->Open();
    try {
        TServerMethods1Client(k.get()).AcilisReklamAdet();
        qputenv("SSL_CERT_FILE", guvenilen);
        QFAIL("an untrusted certificate was accepted");
    } catch (const EUzakHata &e) {
        qputenv("SSL_CERT_FILE", guvenilen);
        QCOMPARE(e.durum(), 0);
        QVERIFY2(e.mesaj().contains(QStringLiteral("sertifika")) || e.mesaj().contains(QStringLiteral("güvenli")),
                 qPrintable(e.mesaj()));
    }
}

void TstUzakCagri::initTestCase() { QVERIFY2(sunucu_.baslat(), qPrintable(sunucu_.hata())); }

// Closed, with the session of a demo dealer.
std::unique_ptr<TBaglanti> TstUzakCagri::baglanti() const
{
    auto b = kt::oturumluBaglanti(sunucu_, QStringLiteral("DEMO-BAYI3"));
    b->Close();
    return b;
}

void TstUzakCagri::acmaVeKapama()
{
    // A port nobody listens on: taken and released again.
    QTcpServer gecici;
    QVERIFY(gecici.listen(QHostAddress::LocalHost, 0));
    const int kapali = gecici.serverPort();
    gecici.close();

    auto b = baglanti();
    b->Params[QStringLiteral("Port")] = QString::number(kapali);
    try {
        b->Open();
        QFAIL("Open succeeded on a closed port");
    } catch (const EUzakHata &e) {
        QVERIFY2(e.mesaj().contains(QStringLiteral("127.0.0.1:%1").arg(kapali)), qPrintable(e.mesaj()));
    }
    QVERIFY(!b->Connected());

    b->Params[QStringLiteral("Port")] = QString::number(sunucu_.port());
    b->Open();
    QVERIFY(b->Connected());
    b->Close();
    QVERIFY(!b->Connected());
    QVERIFY_THROWS_EXCEPTION(EUzakHata, b->gonder(QStringLiteral("KayanYaziGetir"), "{\"_parameters\":[]}"));
    // Open, call, close, again: the usual life of a connection.
    for (int i = 0; i < 3; ++i) {
        b->Open();
        QCOMPARE(b->gonder(QStringLiteral("YokBoyle"), "{\"_parameters\":[]}").durum, 404);
        b->Close();
    }
}

void TstUzakCagri::kopyaBaglanti()
{
    auto b = baglanti();
    b->Params[QStringLiteral("DSProxyPort")] = QStringLiteral("8091");
    b->Open();
    auto k = b->CloneConnection();
    QVERIFY(!k->Connected());
    QCOMPARE(k->Params, b->Params);
    QCOMPARE(k->ConnectionName, b->ConnectionName);
    k->Open();
    b->Close();
    // The copy has its own socket.
    QCOMPARE(k->gonder(QStringLiteral("YokBoyle"), "{\"_parameters\":[]}").durum, 404);
}

void TstUzakCagri::bilinmeyenMetot()
{
    auto b = baglanti();
    b->Open();
    TServerMethods1Client p(b.get());
    const kw::Metot yok{"YokBoyleMetot", {}, kw::Tip::Metin};
    try {
        p.yurut(yok, {});
        QFAIL("no exception");
    } catch (const EUzakHata &e) {
        QCOMPARE(e.durum(), 404);
        QVERIFY2(e.mesaj().contains(QStringLiteral("YokBoyleMetot")), qPrintable(e.mesaj()));
    }
}

// Every method with inputs is called with a wrong type in its first input.
// A method the server serves refuses it with 400 and its message; one it
// does not serve (yet) answers 404. Nothing else is acceptable, and the
// server keeps answering afterwards.
void TstUzakCagri::yanlisTipliCagri()
{
    auto b = baglanti();
    b->Open();
    TServerMethods1Client p(b.get());
    int reddedilen = 0;
    for (const kw::Metot &m : kw::metotlar()) {
        if (m.girdiSayisi() == 0)
            continue;
        kw::Metot yanlis = m;
        QVector<kw::Deger> girdiler;
        bool ilk = true;
        for (kw::Parametre &prm : yanlis.parametreler) {
            if (prm.yon != kw::Yon::Girdi)
                continue;
            kw::Deger d;
            if (ilk) {
                // The first input with a type it does not have.
                prm.tip = prm.tip == kw::Tip::Metin ? kw::Tip::Mantik : kw::Tip::Metin;
                prm.sinif = nullptr;
                ilk = false;
            }
            switch (prm.tip) {
            case kw::Tip::Metin: d = QStringLiteral("x"); break;
            case kw::Tip::Tamsayi: d = qint32(1); break;
            case kw::Tip::Ondalik: d = 1.5; break;
            case kw::Tip::Mantik: d = true; break;
            default: d = kw::Nesne(); break;
            }
            girdiler.push_back(d);
        }
        try {
            p.yurut(yanlis, girdiler);
            QFAIL(qPrintable(QStringLiteral("%1 took a wrong type").arg(QLatin1String(m.ad))));
        } catch (const EUzakHata &e) {
            QVERIFY2(e.durum() == 400 || e.durum() == 404, qPrintable(QStringLiteral("%1: %2 %3").arg(QLatin1String(m.ad)).arg(e.durum()).arg(e.mesaj())));
            QVERIFY(!e.mesaj().isEmpty());
            reddedilen += e.durum() == 400;
        }
    }
    QCOMPARE(b->gonder(QStringLiteral("YokBoyle"), "{\"_parameters\":[]}").durum, 404);
    QVERIFY(sunucu_.calisiyor());
    if (reddedilen == 0)
        QSKIP("the server serves no method with inputs yet; only the 404 path was seen");
}

// Typed calls: each gives its result or an EUzakHata with the server's
// message, and a stream's size always equals its length.
void TstUzakCagri::gercekMetotlar()
{
    auto b = baglanti();
    b->Open();
    TServerMethods1Client p(b.get());
    auto dene = [](const char *ad, auto &&cagri) {
        try {
            cagri();
        } catch (const EUzakHata &e) {
            QVERIFY2(e.durum() == 404 || e.durum() == 500, qPrintable(QStringLiteral("%1: %2 %3").arg(QLatin1String(ad)).arg(e.durum()).arg(e.mesaj())));
            QVERIFY(!e.mesaj().isEmpty());
        }
    };
    dene("KayanYaziGetir", [&] { p.KayanYaziGetir(); });
    dene("AcilisReklamAdet", [&] { QVERIFY(p.AcilisReklamAdet() >= 0); });
    dene("TeslimVer", [&] { QVERIFY(p.TeslimVer()); });
    dene("BannerResimVer", [&] {
        qint64 boy = -1;
        const QByteArray v = p.BannerResimVer(boy);
        QCOMPARE(boy, qint64(v.size()));
    });
    TBaglanti giris;
    giris.Params = b->Params;
    giris.Open();
    dene("BuyukGetir", [&] { TServerMethods1Client(&giris).BuyukGetir(QStringLiteral("KAYITLI-OLMAYAN-ID")); });
}

// Background tasks each copy the main connection and call on their own.
void TstUzakCagri::isParcaciklari()
{
    auto ana = baglanti();
    std::vector<std::unique_ptr<TBaglanti>> kopyalar;
    for (int i = 0; i < 4; ++i)
        kopyalar.push_back(ana->CloneConnection());
    std::atomic<int> dogru{0};
    std::vector<std::thread> isler;
    for (auto &k : kopyalar)
        isler.emplace_back([&dogru, b = k.get()] {
            try {
                b->Open();
                TServerMethods1Client p(b);
                const kw::Metot yok{"YokBoyleMetot", {}, kw::Tip::Metin};
                for (int i = 0; i < 25; ++i) {
                    try {
                        p.yurut(yok, {});
                    } catch (const EUzakHata &e) {
                        dogru += e.durum() == 404;
                    }
                }
                b->Close();
            } catch (...) {
            }
        });
    for (auto &t : isler)
        t.join();
    QCOMPARE(dogru.load(), 100);
}

QTEST_GUILESS_MAIN(TstUzakCagri)
#include "tst_uzakcagri.moc"
