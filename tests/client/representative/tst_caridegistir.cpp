// The representative's session in the main window against a real demo
// server: the dealer chosen at login, the window's refresh after "Başka
// Cari Seç", a full run that orders for two dealers, and what loaded for an
// old dealer never passes for the new one's.
#include "Unit1.h"
#include "ONAYSIPU.h"
#include "girisformu.h"
#include "izgara.h"
#include "radyogrubu.h"
#include "sayiedit.h"
#include "seccariu.h"
#include "sekmecizici.h"
#include "sepetsayfasi.h"
#include "stokayarintiU.h"
#include "stoklistesi.h"
#include "temsilciortak.h"
#include "utils.h"
#include "veriseti.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QToolButton>

namespace {

// Logs in with the demo user's name: the login on its own window, then
// `secici` on the customer selection.
bool girisYap(TForm1 &f, const QString &kullanici, std::function<void(Tseccari *)> secici)
{
    diyalogda<Tgirisform>([kullanici, secici](Tgirisform *g) {
        diyalogda<Tseccari>(secici);
        g->adi->setText(kullanici);
        g->sifre->setText(QStringLiteral("1234"));
        g->Button1->click();
        QTRY_VERIFY_WITH_TIMEOUT(!g->isVisible(), 30000);
    });
    return f.FormCreate();
}

// Chooses the listed dealer with this number.
void cariSec(Tseccari *d, int carino)
{
    d->sBitBtn2->click();
    QVERIFY(d->CARILER->Locate(QStringLiteral("CARINO"), carino));
    d->cxGrid1->SatiraGit(d->CARILER->imlec());
    d->Button1->click();
}

}  // namespace

class TstCariDegistir : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void girisVeIkiCari();
    void giristeVazgec();
    void cerceveyleKapatma();
    void sayilarAlinamadi();
    void eskiAramaGosterilmez();
    void eskiSekmeYuklemesi();
    void sepetBirCarinin();

private:
    // The representative's dealers that have no basket lines and no orders.
    QList<int> bosCariler(int adet) const;
    std::unique_ptr<TForm1> oturum(int carino);
    kw::Tablo sepetVer(int carino);
    void siparisVer(TForm1 &f, const QString &aranan, int adet);

    QTemporaryDir ev_;
    kt::SunucuSureci srv_{300};
    std::unique_ptr<Depo> depo_;
    int bitirme_ = 0;
};

void TstCariDegistir::initTestCase()
{
    qputenv("HOME", QFile::encodeName(ev_.path()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(ev_.path() + QStringLiteral("/.config")));
    QVERIFY2(srv_.baslat(), qPrintable(srv_.hata()));
    // The demo's opening screens would wait for a key after the login;
    // they have tests of their own.
    for (const char *no : {"1", "2", "3"})
        QCOMPARE(srv_.yonetim({QStringLiteral("acilis-sil"), QLatin1String(no)}), 0);
    qputenv("KORVEL_SERVER", QStringLiteral("127.0.0.1:%1").arg(srv_.port()).toUtf8());
    depo_ = std::make_unique<Depo>(srv_.dbYolu());
    QCOMPARE(srv_.yonetim({QStringLiteral("register"), QStringLiteral("TEMSILCI1"), BilgisayarIdAl(), QStringLiteral("test")}), 0);
    ProgramBitirmeKancasiKur([this] { ++bitirme_; });
}

void TstCariDegistir::init() { bitirme_ = 0; }

void TstCariDegistir::cleanup() { QTRY_COMPARE_WITH_TIMEOUT(CalisanGorevSayisi(), 0, 30000); }

QList<int> TstCariDegistir::bosCariler(int adet) const
{
    QList<int> l;
    for (const QVariant &v : depo_->sutun(QStringLiteral(
             "SELECT c.id FROM cari c WHERE c.aktif=1 AND c.temsilci_id=(SELECT temsilci_id FROM kullanici WHERE "
             "adi='TEMSILCI1') AND c.id NOT IN (SELECT cari_id FROM sepet) ORDER BY c.id")))
        if (l.size() < adet)
            l << v.toInt();
    return l;
}

kw::Tablo TstCariDegistir::sepetVer(int carino)
{
    auto b = kt::oturumluBaglanti(srv_, QStringLiteral("DEMO-TEMSILCI1"));
    TServerMethods1Client p(b.get());
    return p.SepetVer2(carino);
}

// Logged in as TEMSILCI1 acting for `carino`.
std::unique_ptr<TForm1> TstCariDegistir::oturum(int carino)
{
    auto f = std::make_unique<TForm1>();
    if (!girisYap(*f, QStringLiteral("TEMSILCI1"), [carino](Tseccari *d) { cariSec(d, carino); }))
        return nullptr;
    f->resize(1366, 768);
    f->show();
    f->activateWindow();
    if (!QTest::qWaitForWindowActive(f.get()))
        return nullptr;
    return f;
}

// Searches `aranan`, puts `adet` rows into the basket through the line
// entry, selects every line and sends the order.
void TstCariDegistir::siparisVer(TForm1 &f, const QString &aranan, int adet)
{
    auto *liste = f.findChild<katalog::TStokListesi *>();
    auto *sepet = f.findChild<sepet::TSepetSayfasi *>();
    QSignalSpy bitti(liste, &katalog::TStokListesi::aramaBitti);
    f.araedit()->setText(aranan);
    f.aratus->click();
    QVERIFY(bitti.wait(30000));
    QVERIFY(liste->stok().RecordCount() >= adet);
    for (int r = 0; r < adet; ++r) {
        liste->cxGrid1()->SatiraGit(r);
        diyalogda<katalog::Tstokayarinti>([r](katalog::Tstokayarinti *d) {
            d->adet->setValue(r + 2);
            QTest::keyClick(d->adet, Qt::Key_Return);
        });
        liste->cxGrid1DBTableView1DblClick();
    }
    f.sekmeyeGec(f.ssepet);
    QTRY_VERIFY_WITH_TIMEOUT(!sepet->Yukleniyor(), 30000);
    QCOMPARE(sepet->sepet().RecordCount(), adet);
    sepet->Button4Click();
    MesajKaydi m;
    diyalogda<sepet::TONAYSIP>([](sepet::TONAYSIP *d) {
        d->boxkargo->SetItemIndex(int(d->boxkargo->Items().indexOf(QStringLiteral("Anlaşmalı Kargo"))));
        d->Button1->click();
    });
    sepet->Button1Click();
    QCOMPARE(m.metinler(kt::MesajTipi::Bilgi), QStringList{QStringLiteral("Siparişiniz Gönderildi !")});
}

// The representative chooses a dealer at login, orders for it, switches to
// a second dealer through "Başka Cari Seç" and orders again: the window
// follows each change and the server holds each order on its own account.
void TstCariDegistir::girisVeIkiCari()
{
    const QList<int> c = bosCariler(2);
    QCOMPARE(c.size(), 2);
    const int a = c[0], b = c[1];
    const QString adA = depo_->deger(QStringLiteral("SELECT adi FROM cari WHERE id=%1").arg(a)).toString();
    const QString adB = depo_->deger(QStringLiteral("SELECT adi FROM cari WHERE id=%1").arg(b)).toString();
    const QVariant sonSiparis = depo_->deger(QStringLiteral("SELECT COALESCE(MAX(id), 0) FROM siparis"));

    auto f = oturum(a);
    QVERIFY(f);
    QCOMPARE(bitirme_, 0);
    QCOMPARE(f->sbilgi().CARINO(), a);
    QCOMPARE(f->sbilgi().CariAdi(), adA);
    QTRY_COMPARE(f->cariadilbl->text(), adA);

    siparisVer(*f, QStringLiteral("FİLTRE"), 2);
    auto *liste = f->findChild<katalog::TStokListesi *>();
    auto *sepet = f->findChild<sepet::TSepetSayfasi *>();
    // Something for the refresh to clear: a list and a line for b waiting.
    QSignalSpy bitti(liste, &katalog::TStokListesi::aramaBitti);
    f->araedit()->setText(QStringLiteral("FİLTRE"));
    f->aratus->click();
    QVERIFY(bitti.wait(30000));
    QVERIFY(liste->stok().RecordCount() > 0);
    f->sekmeyeGec(f->ssepet);

    diyalogda<Tseccari>([b](Tseccari *d) { cariSec(d, b); });
    f->musteritus->click();
    QCOMPARE(f->sbilgi().CARINO(), b);
    QCOMPARE(f->cariadilbl->text(), adB);
    QCOMPARE(f->kullanicilbl->text(), QStringLiteral("TEMSILCI1"));
    QCOMPARE(liste->stok().RecordCount(), 0);
    QCOMPARE(f->PageControl1->currentWidget(), f->sstoklistesi);
    QCOMPARE(f->PageControl1->tabText(f->PageControl1->indexOf(f->sstoklistesi)), QStringLiteral("0=Stok Listesi"));
    QCOMPARE(f->focusWidget(), f->araedit());
    QCOMPARE(f->araedit()->selectedText(), f->araedit()->text());
    QTRY_VERIFY_WITH_TIMEOUT(!sepet->Yukleniyor(), 30000);
    QVERIFY(sepet->SepetGuncel());
    QCOMPARE(sepet->sepet().RecordCount(), sepetVer(b).satirSayisi());

    siparisVer(*f, QStringLiteral("FİLTRE"), 1);

    // Two new orders: the first on a with two lines, the second on b with one.
    const QVariantList yeni = depo_->sutun(
        QStringLiteral("SELECT cari_id FROM siparis WHERE id>%1 ORDER BY id").arg(sonSiparis.toInt()));
    QCOMPARE(yeni, QVariantList({a, b}));
    const auto satirlar = [&](int cari) {
        return depo_->deger(QStringLiteral("SELECT COUNT(*) FROM siparis_satir ss JOIN siparis s ON s.id=ss.siparis_id "
                                           "WHERE s.id>%1 AND s.cari_id=%2")
                                .arg(sonSiparis.toInt())
                                .arg(cari))
            .toInt();
    };
    QCOMPARE(satirlar(a), 2);
    QCOMPARE(satirlar(b), 1);
    QCOMPARE(sepetVer(a).satirSayisi(), 0);
    QCOMPARE(sepetVer(b).satirSayisi(), 0);
}

// Leaving the selection at login in any way but a choice ends the program.
void TstCariDegistir::giristeVazgec()
{
    for (const bool cerceve : {false, true}) {
        bitirme_ = 0;
        TForm1 f;
        const bool acildi = girisYap(f, QStringLiteral("TEMSILCI1"), [cerceve](Tseccari *d) {
            if (cerceve)
                d->close();
            else
                d->Button2->click();
        });
        QVERIFY(!acildi);
        QVERIFY(bitirme_ > 0);
    }
}

// Closed by its frame from the main window, the selection leaves the dealer
// and the program running; the window is still refreshed.
void TstCariDegistir::cerceveyleKapatma()
{
    const int a = bosCariler(1).value(0);
    auto f = oturum(a);
    QVERIFY(f);
    auto *liste = f->findChild<katalog::TStokListesi *>();
    QSignalSpy bitti(liste, &katalog::TStokListesi::aramaBitti);
    f->araedit()->setText(QStringLiteral("FİLTRE"));
    f->aratus->click();
    QVERIFY(bitti.wait(30000));
    f->sekmeyeGec(f->syeniler);

    diyalogda<Tseccari>([](Tseccari *d) {
        d->sBitBtn2->click();
        d->close();
    });
    f->musteritus->click();
    QCOMPARE(bitirme_, 0);
    QCOMPARE(f->sbilgi().CARINO(), a);
    QCOMPARE(liste->stok().RecordCount(), 0);
    QCOMPARE(f->PageControl1->currentWidget(), f->sstoklistesi);

    // "Vazgeç" ends the program from here too.
    diyalogda<Tseccari>([](Tseccari *d) { d->Button2->click(); });
    f->musteritus->click();
    QCOMPARE(bitirme_, 1);
}

// Counts that cannot be fetched: a Turkish message, the window as it was
// and usable.
void TstCariDegistir::sayilarAlinamadi()
{
    const int a = bosCariler(1).value(0);
    auto f = oturum(a);
    QVERIFY(f);
    QTRY_VERIFY(!f->cariadilbl->text().isEmpty());
    const QString baslik = f->cariadilbl->text();
    const QString port = f->bagc().Params.value(QStringLiteral("Port"));
    QTcpServer kapali;
    kapali.listen(QHostAddress::LocalHost, 0);
    const quint16 bos = kapali.serverPort();
    kapali.close();
    f->bagc().Params[QStringLiteral("Port")] = QString::number(bos);
    MesajKaydi m;
    f->musteritus->click();
    QCOMPARE(m.metinler(kt::MesajTipi::Hata), QStringList{BaglantiHatasiMetni()});
    QVERIFY(!QApplication::activeModalWidget());
    QCOMPARE(f->cariadilbl->text(), baslik);
    QCOMPARE(f->sbilgi().CARINO(), a);
    QVERIFY(f->isEnabled() && f->musteritus->isEnabled() && f->araedit()->isEnabled());

    // Back on the server, the same button works.
    f->bagc().Params[QStringLiteral("Port")] = port;
    const int b = bosCariler(2).value(1);
    diyalogda<Tseccari>([b](Tseccari *d) { cariSec(d, b); });
    f->musteritus->click();
    QCOMPARE(f->sbilgi().CARINO(), b);
}

// A search still running when the dealer changes does not fill the list.
void TstCariDegistir::eskiAramaGosterilmez()
{
    const QList<int> c = bosCariler(2);
    auto f = oturum(c[0]);
    QVERIFY(f);
    auto *liste = f->findChild<katalog::TStokListesi *>();
    QSignalSpy bitti(liste, &katalog::TStokListesi::aramaBitti);
    f->araedit()->setText(QStringLiteral("FİLTRE"));
    f->aratus->click();
    QVERIFY(liste->Ariyor());
    // What CariDegistir does once a dealer is chosen, while the worker runs.
    f->sbilgi().setCARINO(c[1]);
    f->stokListesiniTemizle();
    QVERIFY(bitti.wait(30000));
    QCOMPARE(liste->stok().Active() ? liste->stok().RecordCount() : 0, 0);
    QVERIFY(f->araedit()->isEnabled());

    // The next search is the new dealer's and shows.
    f->aratus->click();
    QVERIFY(bitti.wait(30000));
    QVERIFY(liste->stok().RecordCount() > 0);
}

// A tab whose load ends after the dealer changed shows nothing of the old
// dealer and says nothing; its next show loads the new dealer's rows.
void TstCariDegistir::eskiSekmeYuklemesi()
{
    const QList<int> c = bosCariler(2);
    auto f = oturum(c[0]);
    QVERIFY(f);
    auto *yeniler = f->findChild<kt::VeriSeti *>(QStringLiteral("YENILER"));
    QVERIFY(yeniler);
    MesajKaydi m;
    f->sekmeyeGec(f->syeniler);
    f->sbilgi().setCARINO(c[1]);
    QTRY_COMPARE_WITH_TIMEOUT(CalisanGorevSayisi(), 0, 30000);
    QCOMPARE(yeniler->Active() ? yeniler->RecordCount() : 0, 0);
    QVERIFY(m.mesajlar.isEmpty());
    f->sekmeyeGec(f->sstoklistesi);
    f->sekmeyeGec(f->syeniler);
    QTRY_COMPARE_WITH_TIMEOUT(CalisanGorevSayisi(), 0, 30000);
    QVERIFY(yeniler->RecordCount() > 0);
}

// The basket view belongs to the dealer it was loaded for: after a change
// it is no longer current, and a reload that fails leaves no line of the old
// dealer on the screen.
void TstCariDegistir::sepetBirCarinin()
{
    // a has a line waiting in its basket.
    const QList<int> c = bosCariler(2);
    auto f = oturum(c[0]);
    QVERIFY(f);
    auto *sepet = f->findChild<sepet::TSepetSayfasi *>();
    auto *liste = f->findChild<katalog::TStokListesi *>();
    QSignalSpy bitti(liste, &katalog::TStokListesi::aramaBitti);
    f->araedit()->setText(QStringLiteral("FİLTRE"));
    f->aratus->click();
    QVERIFY(bitti.wait(30000));
    liste->cxGrid1()->SatiraGit(0);
    diyalogda<katalog::Tstokayarinti>([](katalog::Tstokayarinti *d) { QTest::keyClick(d->adet, Qt::Key_Return); });
    liste->cxGrid1DBTableView1DblClick();
    QVERIFY(sepet->SepetGuncel());
    QCOMPARE(sepet->sepet().RecordCount(), 1);

    f->sbilgi().setCARINO(c[1]);
    QVERIFY(!sepet->SepetGuncel());

    // The new dealer's basket cannot be read: the old lines go anyway.
    MesajKaydi m;
    const QString port = f->bagc().Params.value(QStringLiteral("Port"));
    QTcpServer kapali;
    kapali.listen(QHostAddress::LocalHost, 0);
    f->bagc().Params[QStringLiteral("Port")] = QString::number(kapali.serverPort());
    kapali.close();
    QVERIFY(!sepet->SepetGetir());
    QCOMPARE(sepet->sepet().Active() ? sepet->sepet().RecordCount() : 0, 0);
    QVERIFY(!sepet->SepetGuncel());
    f->bagc().Params[QStringLiteral("Port")] = port;

    // The same item for b becomes b's own line, a's line stays a's.
    liste->cxGrid1()->SatiraGit(0);
    diyalogda<katalog::Tstokayarinti>([](katalog::Tstokayarinti *d) { QTest::keyClick(d->adet, Qt::Key_Return); });
    liste->cxGrid1DBTableView1DblClick();
    QCOMPARE(sepetVer(c[0]).satirSayisi(), 1);
    QCOMPARE(sepetVer(c[1]).satirSayisi(), 1);
    QCOMPARE(sepet->sepet().RecordCount(), 1);
    QCOMPARE(sepet->sepet().FieldByName(QStringLiteral("CARINO")).AsInteger(), c[1]);
}

QTEST_MAIN(TstCariDegistir)
#include "tst_caridegistir.moc"
