// The promotions against a real server: the start-up loaders with and
// without banners, screens and text, and with the server gone; the overdue
// warning; the announcements tab and the opening screens dialog with its
// keys and links; and the small rules behind them.
#include "acilisreklamu.h"
#include "altserit.h"
#include "animasyonluresim.h"
#include "beklesinu.h"
#include "duyurusayfasi.h"
#include "izgara.h"
#include "tanitimkurallari.h"
#include "tanitimlar.h"
#include "testpencere.h"
#include "veriseti.h"

#include <QBuffer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTableView>
#include <QTcpServer>
#include <QtTest>

using namespace bildirim;

namespace {

// The test window with the controls the promotions fill.
struct Pencere {
    TestPencere p;
    // The tab widget takes ownership of both pages through addTab, so they are never deleted by
    // hand.
    QWidget *duyuruSekme = new QWidget;
    QWidget *bakiyeSekme = new QWidget;
    // These three areas are created without a parent; the layout on ust adopts them, and ust then
    // becomes a tab, so the tab widget owns them too.
    kt::AnimasyonluResim *GifResim1 = new kt::AnimasyonluResim;
    kt::AnimasyonluResim *RxGIFAnimator2 = new kt::AnimasyonluResim;
    TAltSerit *Panel5 = new TAltSerit;
    // TTanitimlar is given this count and updates it, and the tests read or set it through w. It
    // starts at -1, and the checks after the loaders expect 0 or 3, so a count left untouched
    // fails them.
    int acilisadet = -1;
    // Declared last, so it is destroyed before the widgets and the count it was given.
    std::unique_ptr<TTanitimlar> t;

    Pencere()
    {
        p.sekmeler->addTab(duyuruSekme, QStringLiteral("Duyurular"));
        p.sekmeler->addTab(bakiyeSekme, QStringLiteral("Bakiyeler"));
        auto *ust = new QWidget;
        auto *d = new QVBoxLayout(ust);
        d->addWidget(GifResim1);
        d->addWidget(RxGIFAnimator2);
        d->addWidget(Panel5);
        d->addWidget(p.uyari);
        p.sekmeler->addTab(ust, QStringLiteral("Şerit"));
        // The strip starts hidden at zero height. hicbirTanitimYok expects it to stay that way,
        // and bannerlarVeSayaclar expects it to be shown at its picture's height.
        RxGIFAnimator2->setFixedHeight(0);
        RxGIFAnimator2->hide();
        t = std::make_unique<TTanitimlar>(p,
                                          TTanitimAlanlari{GifResim1, RxGIFAnimator2, Panel5, p.uyari, p.sepetSekme,
                                                           p.yeniSekme, p.kampSekme, duyuruSekme, bakiyeSekme},
                                          acilisadet);
    }
    // Waits up to 60 s for the worker tasks to finish before the members go, so no background
    // loader or warning check outlives the widgets it fills.
    ~Pencere() { QTRY_COMPARE_WITH_TIMEOUT(CalisanGorevSayisi(), 0, 60000); }

    // The start-up loaders one after the other on one worker, as the main
    // window runs them.
    bool baslangic(const std::function<void(TTanitimlar &)> &yukleyiciler)
    {
        // Runs on the GUI thread before the worker starts.
        t->BaslangicHazirla();
        bool bitti = false;
        // A single AsyncBaslat runs all the given loaders in order on one worker. Await's callback
        // only marks completion.
        AsyncBaslat([this, yukleyiciler] { yukleyiciler(*t); })->Await([&bitti] { bitti = true; });
        QElapsedTimer z;
        z.start();
        // Pumps the event loop in 20 ms steps so results posted back to the GUI thread get
        // applied. After 120 s it gives up, and the caller's QVERIFY fails on the false it
        // returns.
        while (!bitti && z.elapsed() < 120000)
            QTest::qWait(20);
        return bitti;
    }
    // All six loaders, in the order the main window runs them.
    bool hepsi()
    {
        return baslangic([](TTanitimlar &t) {
            t.KayanYaziAl();
            t.BannerREsimAl();
            t.BannerREsimAlUst();
            t.BannerREsimAlAlt();
            t.AcilisReklamAdetAl();
            t.BalonYaz();
        });
    }
};

// Writes a solid 300×200 picture to yol, with the format taken from the file's suffix, and returns
// it.
QImage resimDosyasi(const QString &yol, const QColor &renk)
{
    QImage r(300, 200, QImage::Format_RGB32);
    r.fill(renk);
    r.save(yol);
    return r;
}

// The designed header picture the header banner starts with.
QByteArray tasarimResmi()
{
    // 40×10 differs from the server's 409×100 header picture, so a size check shows whether the
    // designed picture was replaced.
    QImage r(40, 10, QImage::Format_RGB32);
    r.fill(Qt::magenta);
    QByteArray b;
    QBuffer tampon(&b);
    tampon.open(QIODevice::WriteOnly);
    r.save(&tampon, "PNG");
    return b;
}

}  // namespace

class TstTanitimlar : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();

    void hexCevir_data();
    void hexCevir();
    void baglantiKurali_data();
    void baglantiKurali();
    void kurallar();

    void bannerlarVeSayaclar();
    void hicbirTanitimYok();
    void sunucuYok();
    void vadeUyarisi();
    void duyurular();
    void acilisTuslari();
    void acilisBaglantilari();

private:
    // dolu_ keeps the stocked data. bos_ is emptied in initTestCase.
    kt::SunucuSureci dolu_{30};
    kt::SunucuSureci bos_{30};
};

void TstTanitimlar::initTestCase()
{
    // QVERIFY2 here aborts the whole run if either server fails to start, since every later test
    // needs both.
    QVERIFY2(dolu_.baslat(), qPrintable(dolu_.hata()));
    QVERIFY2(bos_.baslat(), qPrintable(bos_.hata()));
    // The second store: no banners, a blank scrolling text, no screens.
    for (const char *n : {"1", "2", "3"}) {
        // Removes banners 1–3 and opening screens 1–3. Each administrative call returns 0 on
        // success.
        QCOMPARE(bos_.yonetim({"banner-sil", n}), 0);
        QCOMPARE(bos_.yonetim({"acilis-sil", n}), 0);
    }
    // A text of blanks only; hicbirTanitimYok expects it to become an empty scrolling line, not an
    // item.
    QCOMPARE(bos_.yonetim({"kayan-yazi", "   "}), 0);
}

void TstTanitimlar::hexCevir_data()
{
    QTest::addColumn<QString>("hex");
    QTest::addColumn<bool>("tamam");
    QTest::addColumn<QByteArray>("bayt");
    // An empty string is valid and gives an empty array, not a failure.
    QTest::newRow("boş") << "" << true << QByteArray();
    QTest::newRow("büyük harf") << "FFD8FF" << true << QByteArray("\xFF\xD8\xFF");
    QTest::newRow("küçük harf") << "0a1b" << true << QByteArray("\x0A\x1B");
    // An odd trailing digit becomes a byte of its own: "41" gives 'A', and the lone "4" gives
    // 0x04.
    QTest::newRow("tek kalan hane") << "414" << true << QByteArray("A\x04");
    // Any non-hex character, an inner space or a "0x" prefix makes the whole conversion fail.
    QTest::newRow("hane değil") << "41G1" << false << QByteArray();
    QTest::newRow("boşluk") << "41 42" << false << QByteArray();
    QTest::newRow("önek") << "0x41" << false << QByteArray();
}

void TstTanitimlar::hexCevir()
{
    QFETCH(QString, hex);
    QFETCH(bool, tamam);
    const std::optional<QByteArray> b = HexCevir(hex);
    QCOMPARE(b.has_value(), tamam);
    // The bytes are compared only when a value exists, because dereferencing an empty optional is
    // undefined.
    if (tamam)
        QTEST(*b, "bayt");
}

void TstTanitimlar::baglantiKurali_data()
{
    QTest::addColumn<QString>("arama");
    QTest::addColumn<int>("tur");
    // Only the exact upper-case tokens "#KAMPANYA#" and "#YENİ#" (dotted İ) pick a tab. A dotless
    // I, lower case or a leading blank turns the same text into a plain stock search.
    QTest::newRow("kampanya") << "#KAMPANYA#" << int(BaglantiTuru::Kampanya);
    QTest::newRow("yeni") << "#YENİ#" << int(BaglantiTuru::Yeni);
    QTest::newRow("noktasız I bir arama") << "#YENI#" << int(BaglantiTuru::Arama);
    QTest::newRow("küçük harf bir arama") << "#kampanya#" << int(BaglantiTuru::Arama);
    QTest::newRow("boşluklu bir arama") << " #KAMPANYA#" << int(BaglantiTuru::Arama);
    QTest::newRow("metin") << "FREN BALATASI" << int(BaglantiTuru::Arama);
    // Empty or whitespace-only text gives Yok, meaning no link.
    QTest::newRow("boş") << "" << int(BaglantiTuru::Yok);
    QTest::newRow("yalnız boşluk") << "  \t" << int(BaglantiTuru::Yok);
}

void TstTanitimlar::baglantiKurali()
{
    QFETCH(QString, arama);
    // The enum is compared as int because the data column is an int.
    QTEST(int(BaglantiCoz(arama)), "tur");
}

void TstTanitimlar::kurallar()
{
    // A first argument of 0 gives Yok even when bytes are present. A count equal to the byte
    // length (3 for "abc") gives Tam, and any other count, larger or smaller, gives Eksik.
    QCOMPARE(BannerDurumuBul(0, QByteArray()), BannerDurumu::Yok);
    QCOMPARE(BannerDurumuBul(0, QByteArray("abc")), BannerDurumu::Yok);
    QCOMPARE(BannerDurumuBul(3, QByteArray("abc")), BannerDurumu::Tam);
    QCOMPARE(BannerDurumuBul(4, QByteArray("abc")), BannerDurumu::Eksik);
    QCOMPARE(BannerDurumuBul(2, QByteArray("abc")), BannerDurumu::Eksik);

    // Each caption is the count, "=", then the tab's name.
    const BalonBasliklari b = BalonBasliklariYaz({5, 120, 7, 3, 3.0});
    QCOMPARE(b.sepet, QStringLiteral("5=Sepet"));
    QCOMPARE(b.yeniler, QStringLiteral("120=Yeni Stoklar"));
    QCOMPARE(b.kampanyali, QStringLiteral("7=Kampanyalı"));
    QCOMPARE(b.bakiyeler, QStringLiteral("3=Bakiyeler"));
    // Whole numbers print with no decimals. For 2.5 the separator may depend on the locale, so the
    // check only requires the 5 to survive without reading as 25.
    QCOMPARE(BakiyeSayisi(1234567), QStringLiteral("1234567"));
    QVERIFY(BakiyeSayisi(2.5).contains(u'5') && !BakiyeSayisi(2.5).startsWith(QLatin1String("25")));
    QCOMPARE(DuyuruBasligi(3), QStringLiteral("3=Duyurular"));
}

void TstTanitimlar::bannerlarVeSayaclar()
{
    // Collects every message box raised during the test. Most tests require it to stay empty.
    MesajKaydi m;
    Pencere w;
    QVERIFY(w.p.oturumAc(dolu_, QStringLiteral("DEMO-BAYI3")));
    // The designed picture is loaded first so that its replacement by the server's banner can be
    // seen.
    w.GifResim1->VeriYukle(tasarimResmi());
    QVERIFY(w.hepsi());
    QVERIFY2(m.mesajlar.isEmpty(), qPrintable(m.mesajlar.value(0).metin));

    // Header banner: the server's animated picture in place of the designed one.
    QVERIFY(w.GifResim1->ResimVar());
    // The size of the server's header picture, not the designed 40×10.
    QCOMPARE(w.GifResim1->ResimBoyutu(), QSize(409, 100));
    QVERIFY(w.GifResim1->isEnabled() && !w.GifResim1->isHidden());
    // The strip takes its picture's height.
    QVERIFY(!w.RxGIFAnimator2->isHidden());
    // The strip's maximum height follows its picture: 36 here.
    QCOMPARE(w.RxGIFAnimator2->maximumHeight(), 36);
    QCOMPARE(w.RxGIFAnimator2->ResimBoyutu().height(), 36);
    // The bottom banner (60 high) scrolls above the text line.
    QCOMPARE(w.Panel5->Image3.height(), 60);
    // 100 is the 60-high bottom banner plus the 40 that Panel5 keeps when it has no banner, as
    // hicbirTanitimYok shows.
    QCOMPARE(w.Panel5->maximumHeight(), 100);
    QVERIFY(!w.Panel5->RealTimeMarquee1->isHidden());
    QVERIFY(w.Panel5->RealTimeMarquee1->Active());
    // The banner marquee holds the bottom picture as an item of its own size.
    QCOMPARE(w.Panel5->RealTimeMarquee1->Items().GetItems(0)->Size(), w.Panel5->Image3.size());

    // The scrolling text as the server has it, one HTML item.
    TRealTimeMarquee *k = w.Panel5->kayanyazi;
    QCOMPARE(k->Items().Count(), 1);
    QCOMPARE(k->Items().GetItems(0)->Style(), msHTML);
    QVERIFY(k->Items().GetItems(0)->Text().startsWith(QStringLiteral("Yeni <b>kampanya</b>")));
    QVERIFY(k->Active());
    // The item's width is measured from the laid-out HTML text, here over 500.
    QVERIFY(k->Items().GetItems(0)->Size().width() > 500);
    QCOMPARE(k->Items().GetItems(0)->Links().GetLinks(0), QStringLiteral("#KAMPANYA#"));

    // Counters: three screens on the announcements tab, the server's counts
    // on the others, and the campaign tab's title changes.
    QCOMPARE(w.acilisadet, 3);
    QCOMPARE(w.p.baslik(w.duyuruSekme), QStringLiteral("3=Duyurular"));
    // A separate call to BalonGetir reads the server's counts for this session, so each tab
    // caption can be checked against them.
    TServerMethods1Client proxy(&w.p.bagc());
    w.p.bagc().Open();
    const kw::Tablo *t = proxy.BalonGetir(std::make_unique<TSonucBilgisi>(w.p.sbilgi()));
    QVERIFY(t && t->satirSayisi() == 1);
    const QVector<QVariant> &s = t->satirlar[0];
    QVERIFY(s[0].toInt() > 0);
    QCOMPARE(w.p.baslik(w.p.sepetSekme), QString::number(s[0].toInt()) + "=Sepet");
    QCOMPARE(w.p.baslik(w.p.yeniSekme), QString::number(s[1].toInt()) + "=Yeni Stoklar");
    QCOMPARE(w.p.baslik(w.p.kampSekme), QString::number(s[2].toInt()) + "=Kampanyalı");
    // Column 4 is read as a double and printed by QString::number, matching BakiyeSayisi's
    // whole-number form.
    QCOMPARE(w.p.baslik(w.bakiyeSekme), QString::number(s[4].toDouble()) + "=Bakiyeler");
    w.p.bagc().Close();

    // The opening screens come up once; closing them follows no link.
    bool goruldu = false;
    // Registered before AcilisEkranlariGoster, because the check after that call expects the
    // callback to have run by the time it returns.
    diyalogda<Tacilisreklam>([&](Tacilisreklam *d) {
        goruldu = true;
        QTRY_COMPARE(d->Label2->text(), QStringLiteral("1 / 3"));
        QTest::keyClick(d, Qt::Key_Escape);
    });
    w.t->AcilisEkranlariGoster();
    QVERIFY(goruldu);
    // Escape leaves the current tab on the stock tab.
    QCOMPARE(w.p.sekmeler->currentWidget(), w.p.stokSekme);
}

void TstTanitimlar::hicbirTanitimYok()
{
    MesajKaydi m;
    Pencere w;
    QVERIFY(w.p.oturumAc(bos_, QStringLiteral("DEMO-BAYI3")));
    w.GifResim1->VeriYukle(tasarimResmi());
    // The state a previous showing may have left.
    w.Panel5->kayanyazi->Items().Add()->SetText(QStringLiteral("eski"));
    QVERIFY(w.hepsi());
    QVERIFY(m.mesajlar.isEmpty());

    QCOMPARE(w.GifResim1->ResimBoyutu(), QSize(40, 10));   // the designed picture stays
    QCOMPARE(w.RxGIFAnimator2->maximumHeight(), 0);
    QVERIFY(w.RxGIFAnimator2->isHidden());
    QCOMPARE(w.Panel5->maximumHeight(), 40);
    QVERIFY(w.Panel5->RealTimeMarquee1->isHidden());
    // The blank text from initTestCase leaves no items.
    QCOMPARE(w.Panel5->kayanyazi->Items().Count(), 0);   // only blanks: an empty line
    QCOMPARE(w.acilisadet, 0);
    QCOMPARE(w.p.baslik(w.duyuruSekme), QStringLiteral("0=Duyurular"));

    // No screens: no dialog.
    bool goruldu = false;
    // Watches for 500 ms; the 700 ms wait below outlasts that window before checking that no
    // dialog came.
    diyalogda<Tacilisreklam>([&](Tacilisreklam *) { goruldu = true; }, 500);
    w.t->AcilisEkranlariGoster();
    QTest::qWait(700);
    QVERIFY(!goruldu);
}

void TstTanitimlar::sunucuYok()
{
    MesajKaydi m;
    Pencere w;
    QVERIFY(w.p.oturumAc(dolu_, QStringLiteral("DEMO-BAYI3")));
    // A port where nothing listens.
    QTcpServer bos;
    // Binding to a free port and closing it leaves a local port that refuses connections.
    QVERIFY(bos.listen(QHostAddress::LocalHost));
    const int port = bos.serverPort();
    bos.close();
    w.p.portAyarla(port);
    // Only the three loaders whose failures are counted below.
    QVERIFY(w.baslangic([](TTanitimlar &t) {
        t.KayanYaziAl();
        t.BannerREsimAlAlt();
        t.AcilisReklamAdetAl();
    }));
    // Each loader: its retries' boxes, then the connection message; the
    // areas and captions stay as designed and no screens are counted.
    QCOMPARE(m.metinler(kt::MesajTipi::Hata),
             QStringList(3, QStringLiteral("Bağlantı Kurulamıyor Lütfen Tekrar Deneyin ...!")));
    // 33 boxes of the special type in total across the three loaders, beside one connection error
    // each.
    QCOMPARE(m.metinler(kt::MesajTipi::Ozel).size(), 33);
    QCOMPARE(w.Panel5->maximumHeight(), 40);
    QCOMPARE(w.Panel5->kayanyazi->Items().Count(), 0);
    QCOMPARE(w.acilisadet, 0);
    // The captions keep their designed text with no "count=" prefix.
    QCOMPARE(w.p.baslik(w.duyuruSekme), QStringLiteral("Duyurular"));
    QCOMPARE(w.p.baslik(w.p.sepetSekme), QStringLiteral("Sepet"));
}

void TstTanitimlar::vadeUyarisi()
{
    MesajKaydi m;
    Pencere w;
    QVERIFY(w.p.oturumAc(dolu_, QStringLiteral("DEMO-BAYI3")));
    QByteArray cevap;
    dolu_.oturumAc(QStringLiteral("DEMO-BAYI3"));
    // Calls the server method directly to get the expected warning, which is the last string in
    // the result array.
    QCOMPARE(dolu_.cagir(QStringLiteral("CariVadeGunGecmismiBul"),
                         QStringLiteral("{\"_parameters\":[%1]}").arg(w.p.sbilgi().CARINO()).toUtf8(), &cevap),
             200);
    const QString beklenen = QJsonDocument::fromJson(cevap).object().value("result").toArray().last().toString();
    QVERIFY2(!beklenen.isEmpty(), cevap.constData());

    // The page has emptied the label; the server's text arrives later.
    w.p.uyari->clear();
    w.t->CariBakiyeUyariBak();
    // QTRY waits because the warning is set after a background call returns.
    QTRY_COMPARE(w.p.uyari->text(), beklenen);

    // The server gone: the label stays empty (the retries' boxes only).
    w.p.uyari->clear();
    QTcpServer bos;
    QVERIFY(bos.listen(QHostAddress::LocalHost));
    w.p.portAyarla(bos.serverPort());
    bos.close();
    w.t->CariBakiyeUyariBak();
    // Waits for the background check to end before asserting that the label stayed empty.
    QTRY_COMPARE_WITH_TIMEOUT(CalisanGorevSayisi(), 0, 30000);
    QVERIFY(w.p.uyari->text().isEmpty());
    // A failed warning check raises no error box.
    QVERIFY(m.metinler(kt::MesajTipi::Hata).isEmpty());
}

void TstTanitimlar::duyurular()
{
    MesajKaydi m;
    Pencere w;
    QVERIFY(w.p.oturumAc(dolu_, QStringLiteral("DEMO-BAYI3")));
    // The page's link callback goes through BaglantiyaGit, so double-clicks follow the same rules
    // as the scrolling text.
    auto *sayfa = new TDuyuruSayfasi(w.p, w.duyuruSekme, [&](const QString &a) { w.t->BaglantiyaGit(a); });
    QSignalSpy yuklendi(sayfa, &TDuyuruSayfasi::yuklendi);
    w.p.show();
    // Showing the tab is what starts the load.
    w.p.sekmeler->setCurrentWidget(w.duyuruSekme);
    QTRY_COMPARE(yuklendi.size(), 1);
    QCOMPARE(yuklendi[0][0].toBool(), false);
    kt::VeriSeti *v = sayfa->duyurular();
    QCOMPARE(v->RecordCount(), 3);
    QCOMPARE(sayfa->resimler().size(), 3);
    for (const QImage &r : sayfa->resimler())
        QCOMPARE(r.size(), QSize(600, 400));
    QCOMPARE(v->deger(2, v->alanNo("BASLIK")).toString(), QStringLiteral("Fren Balatalarında Fırsat"));
    // Only the picture is shown, in rows 405 high.
    QCOMPARE(sayfa->cxGridduyuru()->Tablo()->rowHeight(0), 405);
    QVERIFY(!sayfa->cxGridduyuru()->KolonGorunurMu(1) && !sayfa->cxGridduyuru()->KolonGorunurMu(2));

    // Links: the campaign tab, the new-stock tab, a stock search.
    sayfa->cxGridduyuru()->SatiraGit(0);
    sayfa->cxGridduyuruBandedDuyuruDblClick();
    QCOMPARE(w.p.sekmeler->currentWidget(), w.p.kampSekme);
    sayfa->cxGridduyuru()->SatiraGit(1);
    sayfa->cxGridduyuruBandedDuyuruDblClick();
    QCOMPARE(w.p.sekmeler->currentWidget(), w.p.yeniSekme);
    sayfa->cxGridduyuru()->SatiraGit(2);
    sayfa->cxGridduyuruBandedDuyuruDblClick();
    QCOMPARE(w.p.sekmeler->currentWidget(), w.p.stokSekme);
    QCOMPARE(w.p.ara->text(), QStringLiteral("FREN BALATASI"));

    // Shown again: loaded again from the server.
    w.p.sekmeler->setCurrentWidget(w.duyuruSekme);
    QTRY_COMPARE(yuklendi.size(), 2);
    // Still 3 after the second load, so reloading replaces the records rather than appending.
    QCOMPARE(v->RecordCount(), 3);
    QVERIFY(m.mesajlar.isEmpty());
}

void TstTanitimlar::acilisTuslari()
{
    MesajKaydi m;
    Pencere w;
    QVERIFY(w.p.oturumAc(dolu_, QStringLiteral("DEMO-BAYI3")));
    w.p.show();
    // Opens the dialog and waits until the first page's counter is shown and its loading is done.
    const auto ac = [&](Tacilisreklam &d) {
        d.Ac(&w.p, w.p.bagc(), w.p.sbilgi());
        d.show();
        QTRY_COMPARE(d.Label2->text(), QStringLiteral("1 / 3"));
        QTRY_VERIFY(!d.Yukleniyor());
    };
    {
        Tacilisreklam d(&w.p);
        ac(d);
        QCOMPARE(d.Label1->text(), QStringLiteral("Kış Kampanyası"));
        QCOMPARE(d.cxImage1->resim().size(), QSize(600, 400));
        // At about its own size the zoom slider is hidden. A 2400×1600 picture shows it, and a
        // small picture hides it again and resets it to 100 even after it was set to 200.
        QVERIFY(d.cxImage1->zoom()->isHidden());   // shown at about its own size: nothing to zoom
        {
            QImage buyuk(2400, 1600, QImage::Format_RGB32);
            buyuk.fill(Qt::white);
            d.cxImage1->resimAyarla(buyuk);
            QVERIFY(!d.cxImage1->zoom()->isHidden());
            d.cxImage1->zoom()->setValue(200);
            d.cxImage1->resimAyarla(QImage(300, 200, QImage::Format_RGB32));
            QVERIFY(d.cxImage1->zoom()->isHidden());
            QCOMPARE(d.cxImage1->zoom()->value(), 100);
        }
        QCOMPARE(d.arama, QStringLiteral("#KAMPANYA#"));
        // Left at the first page does nothing.
        QTest::keyClick(&d, Qt::Key_Left);
        QVERIFY(!d.Yukleniyor());
        QCOMPARE(d.Label2->text(), QStringLiteral("1 / 3"));
        // Right twice: the counter at once, the screen when it has come.
        QTest::keyClick(&d, Qt::Key_Right);
        QCOMPARE(d.Label2->text(), QStringLiteral("2 / 3"));
        QTRY_COMPARE(d.Label1->text(), QStringLiteral("Yeni Ürünler"));
        QTRY_VERIFY(!d.Yukleniyor());
        QCOMPARE(d.arama, QStringLiteral("#YENİ#"));
        // Two quick turns: only the page shown last is kept.
        QTest::keyClick(&d, Qt::Key_Right);
        QTest::keyClick(&d, Qt::Key_Left);
        QTest::keyClick(&d, Qt::Key_Right);
        QCOMPARE(d.Label2->text(), QStringLiteral("3 / 3"));
        QTRY_VERIFY(!d.Yukleniyor());
        QCOMPARE(d.Label1->text(), QStringLiteral("Fren Balatalarında Fırsat"));
        QCOMPARE(d.arama, QStringLiteral("FREN BALATASI"));
        // A third Right at the last page does nothing.
        QTest::keyClick(&d, Qt::Key_Right);
        QVERIFY(!d.Yukleniyor());
        QCOMPARE(d.Label2->text(), QStringLiteral("3 / 3"));
        QVERIFY(d.isVisible());
        // A modifier alone closes nothing; Escape closes without a link.
        QTest::keyClick(&d, Qt::Key_Shift);
        QVERIFY(d.isVisible());
        QTest::keyClick(&d, Qt::Key_Escape);
        QVERIFY(!d.isVisible());
        QCOMPARE(d.result(), int(QDialog::Rejected));
    }
    {
        Tacilisreklam d(&w.p);
        ac(d);
        QTest::keyClick(&d, Qt::Key_A);
        QVERIFY(!d.isVisible());
        QCOMPARE(d.result(), int(QDialog::Rejected));
    }
    {
        Tacilisreklam d(&w.p);
        ac(d);
        // The close button also rejects.
        d.Button1xxx->click();   // "Kapat"
        QCOMPARE(d.result(), int(QDialog::Rejected));
    }
    QVERIFY(m.mesajlar.isEmpty());
}

void TstTanitimlar::acilisBaglantilari()
{
    MesajKaydi m;
    Pencere w;
    QVERIFY(w.p.oturumAc(dolu_, QStringLiteral("DEMO-BAYI3")));
    w.p.show();
    // No loaders run here, so the count that AcilisEkranlariGoster reads is set by hand.
    w.acilisadet = 3;

    // A click on the first screen opens the campaign tab.
    diyalogda<Tacilisreklam>([&](Tacilisreklam *d) {
        QTRY_COMPARE(d->Label2->text(), QStringLiteral("1 / 3"));
        // A click inside the picture follows the current screen's link and closes the dialog.
        QTest::mouseClick(d->cxImage1, Qt::LeftButton, {}, QPoint(100, 100));
    });
    w.t->AcilisEkranlariGoster();
    QCOMPARE(w.p.sekmeler->currentWidget(), w.p.kampSekme);

    // The third screen's text is searched as it stands.
    diyalogda<Tacilisreklam>([&](Tacilisreklam *d) {
        QTRY_COMPARE(d->Label2->text(), QStringLiteral("1 / 3"));
        QTest::keyClick(d, Qt::Key_Right);
        // Two presses reach the third screen, whose text is a plain search.
        QTest::keyClick(d, Qt::Key_Right);
        QTRY_COMPARE(d->arama, QStringLiteral("FREN BALATASI"));
        QTRY_VERIFY(!d->Yukleniyor());
        QTest::mouseClick(d->cxImage1, Qt::LeftButton, {}, QPoint(100, 100));
    });
    w.t->AcilisEkranlariGoster();
    QCOMPARE(w.p.sekmeler->currentWidget(), w.p.stokSekme);
    QCOMPARE(w.p.ara->text(), QStringLiteral("FREN BALATASI"));

    // A screen without a link: the click closes the dialog, nothing else.
    QTemporaryDir dir;
    resimDosyasi(dir.filePath("r.png"), Qt::darkCyan);
    // Adds a fourth screen with a title but no link. It is deleted as number 4 at the end, so
    // dolu_ is back to three screens.
    QCOMPARE(dolu_.yonetim({"acilis-ekle", dir.filePath("r.png"), "Bağlantısız"}), 0);
    // The search text and tab are set to values that any followed link would change.
    w.p.ara->setText(QStringLiteral("x"));
    w.p.sekmeler->setCurrentWidget(w.p.yeniSekme);
    w.acilisadet = 4;
    diyalogda<Tacilisreklam>([&](Tacilisreklam *d) {
        QTRY_COMPARE(d->Label2->text(), QStringLiteral("1 / 4"));
        // Three presses reach the fourth page.
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(d, Qt::Key_Right);
        QTRY_COMPARE(d->Label1->text(), QStringLiteral("Bağlantısız"));
        QTRY_VERIFY(!d->Yukleniyor());
        QVERIFY(d->arama.isEmpty());
        QTest::mouseClick(d->cxImage1, Qt::LeftButton, {}, QPoint(100, 100));
        QVERIFY(!d->isVisible());
    });
    w.t->AcilisEkranlariGoster();
    QCOMPARE(w.p.sekmeler->currentWidget(), w.p.yeniSekme);
    QCOMPARE(w.p.ara->text(), QStringLiteral("x"));
    QCOMPARE(dolu_.yonetim({"acilis-sil", "4"}), 0);
    QVERIFY(m.mesajlar.isEmpty());
}

// QTEST_MAIN creates the application and runs initTestCase, then the slots in declaration order.
QTEST_MAIN(TstTanitimlar)
#include "tst_tanitimlar.moc"
