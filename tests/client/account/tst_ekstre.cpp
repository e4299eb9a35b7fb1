// Account statement: the movement kinds, the running balance and its marker
// in the server's order, the invoice and collection drill-downs, the receipt
// download with its size check, an unreachable server and a second show
// during a load, and the Excel export read back by xlrd.
#include "ayrinti_faturau.h"
#include "ayrinti_tahsilatu.h"
#include "cariekstre.h"
#include "hesaportak.h"
#include "../toolkit/xlsokuyucu.h"
#include "sayibicimi.h"
#include "utils.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>

using hesap::TCariEkstre;

namespace {

// Records the files the program hands to the desktop instead of opening them.
class AcilanDosyalar : public QObject {
    Q_OBJECT
public:
    QStringList yollar;
    AcilanDosyalar() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "ac"); }
    ~AcilanDosyalar() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }
public slots:
    void ac(const QUrl &u) { yollar << u.toLocalFile(); }
};

// HTTP to the real server, with the receipt's announced size changed by
// `fark` bytes (the stream itself comes as the server sent it).
class BoyBozanTasiyici : public Tasiyici {
public:
    explicit BoyBozanTasiyici(qint64 fark) : fark_(fark) {}
    void ac(const QString &host, int port) override { http_.ac(host, port); }
    void kapat() override { http_.kapat(); }
    HttpYanit gonder(const QString &yol, const QByteArray &govde, const QByteArray &yetki) override
    {
        HttpYanit y = http_.gonder(yol, govde, yetki);
        if (yol.endsWith(QLatin1String("SAnalPosPdfVer")) && y.durum == 200) {
            QJsonObject o = QJsonDocument::fromJson(y.govde).object();
            QJsonArray r = o.value(QStringLiteral("result")).toArray();
            r[0] = r[0].toDouble() + double(fark_);
            o[QStringLiteral("result")] = r;
            y.govde = QJsonDocument(o).toJson(QJsonDocument::Compact);
        }
        return y;
    }
    std::unique_ptr<Tasiyici> yeni() const override { return std::make_unique<BoyBozanTasiyici>(fark_); }

private:
    HttpTasiyici http_;
    qint64 fark_;
};

}  // namespace

class TstEkstre : public QObject {
    Q_OBJECT

    kt::SunucuSureci srv{300};
    HesapOrtami o;
    QTemporaryDir belgeler;
    QWidget *sayfa = nullptr;
    TCariEkstre *ekstre = nullptr;

    kw::Tablo sunucuEkstresi()
    {
        return o.tablo([this](TServerMethods1Client &p) { return p.CariEkstreVer(o.w->sbilgi().CARINO()); });
    }
    // Shows the tab and waits for its load.
    void goster()
    {
        QSignalSpy bitti(ekstre, &TCariEkstre::yuklendi);
        o.w->sekmeler->setCurrentWidget(sayfa);
        QVERIFY(bitti.wait(30000));
    }
    // The first statement row of a kind whose IDNO passes `uygun`.
    int satirBul(const kw::Tablo &t, const std::function<bool(const QString &, int)> &uygun)
    {
        for (int r = 0; r < t.satirSayisi(); ++r)
            if (uygun(t.hucre(r, "TURADI").toString(), t.hucre(r, "IDNO").toInt()))
                return r;
        return -1;
    }
    static void dataset(kt::VeriSeti &ds, const QVector<QPair<double, double>> &satirlar)
    {
        ds.AlanlariTemizle();
        ds.Close();
        ds.AlanEkle(QStringLiteral("BORC"), kw::KolonTipi::Double);
        ds.AlanEkle(QStringLiteral("ALACAK"), kw::KolonTipi::Double);
        ds.AlanEkle(QStringLiteral("BAKIYE"), kw::KolonTipi::Double);
        ds.AlanEkle(QStringLiteral("D"), kw::KolonTipi::String);
        ds.Open();
        for (const auto &[b, a] : satirlar) {
            ds.Append();
            ds.FieldByName(QStringLiteral("BORC")).SetAsFloat(b);
            ds.FieldByName(QStringLiteral("ALACAK")).SetAsFloat(a);
            ds.Post();
        }
    }

private slots:
    void initTestCase()
    {
        QVERIFY(belgeler.isValid());
        // The Documents folder of this run: XDG's user directories file.
        QDir(belgeler.path()).mkpath(QStringLiteral("ayar"));
        QFile dirs(belgeler.filePath(QStringLiteral("ayar/user-dirs.dirs")));
        QVERIFY(dirs.open(QIODevice::WriteOnly));
        dirs.write("XDG_DOCUMENTS_DIR=\"" + belgeler.filePath(QStringLiteral("Belgeler")).toUtf8() + "\"\n");
        dirs.close();
        QDir(belgeler.path()).mkpath(QStringLiteral("Belgeler"));
        qputenv("XDG_CONFIG_HOME", belgeler.filePath(QStringLiteral("ayar")).toUtf8());
        QVERIFY2(srv.baslat(), qPrintable(srv.hata()));
    }
    void init()
    {
        QVERIFY(o.kur(srv));
        sayfa = new QWidget;
        o.w->sekmeler->addTab(sayfa, QStringLiteral("Cari Ekstre"));
        ekstre = new TCariEkstre(*o.w, sayfa);
    }

    void hareketTuru_data()
    {
        QTest::addColumn<QString>("turadi");
        QTest::addColumn<int>("tur");
        QTest::newRow("Tahsilat") << "Tahsilat" << 1;
        QTest::newRow("Tediye") << "Tediye" << 1;
        QTest::newRow("Tahsilat ile başlayan") << "Tahsilat Makbuzu" << 0;
        QTest::newRow("küçük harf") << "tahsilat" << 0;
        QTest::newRow("Satış Faturası") << "Satış Faturası" << 2;
        QTest::newRow("Fatura") << "Fatura" << 2;
        QTest::newRow("fatura küçük") << "satış faturası" << 0;
        QTest::newRow("Devir") << "Devir" << 0;
        QTest::newRow("boş") << "" << 0;
    }
    void hareketTuru()
    {
        QFETCH(QString, turadi);
        QFETCH(int, tur);
        QCOMPARE(hesap::HareketTuru(turadi), tur);
    }

    // Debit rows push the balance up ("B"), credit rows down ("A"); back at
    // exactly zero the marker is one blank, also after amounts whose binary
    // sum is not zero.
    void bakiyeYuruyusu()
    {
        kt::VeriSeti ds;
        dataset(ds, {{100, 0}, {0, 40}, {0, 60}, {0.1, 0}, {0.2, 0}, {0, 0.3}, {0, 5.5}, {2.25, 0}});
        hesap::EkstreBakiyeHesapla(ds);
        QStringList bakiye, d;
        for (int r = 0; r < ds.satirSayisi(); ++r) {
            bakiye << QString::number(ds.deger(r, 2).toDouble());
            d << ds.deger(r, 3).toString();
        }
        QCOMPARE(bakiye, (QStringList{"100", "60", "0", "0.1", "0.3", "0", "-5.5", "-3.25"}));
        QCOMPARE(d, (QStringList{"B", "B", " ", "B", "B", " ", "A", "A"}));
        QCOMPARE(ds.RecNo(), 1);
        kt::VeriSeti eksik;
        eksik.AlanEkle(QStringLiteral("BORC"), kw::KolonTipi::Double);
        eksik.Open();
        QVERIFY_THROWS_EXCEPTION(kt::VeriSetiHatasi, hesap::EkstreBakiyeHesapla(eksik));
    }

    // The tab shows the server's rows in its order, with the balance walked
    // top to bottom and the footer sums; the user cannot re-sort it.
    void yukleme()
    {
        MesajKaydi m;
        goster();
        const kw::Tablo t = sunucuEkstresi();
        QVERIFY(t.satirSayisi() > 10);
        QCOMPARE(kolonMetinleri(*ekstre->EKSTRE, QStringLiteral("IDNO")),
                 [&] { QStringList l; for (const QVariant &v : kolonDegerleri(t, QStringLiteral("IDNO"))) l << v.toString(); return l; }());
        double bakiye = 0, borc = 0, alacak = 0;
        const int b = ekstre->EKSTRE->alanNo(QStringLiteral("BAKIYE")), d = ekstre->EKSTRE->alanNo(QStringLiteral("D"));
        for (int r = 0; r < t.satirSayisi(); ++r) {
            bakiye = Yuvarla(bakiye + t.hucre(r, "BORC").toDouble() - t.hucre(r, "ALACAK").toDouble());
            borc += t.hucre(r, "BORC").toDouble();
            alacak += t.hucre(r, "ALACAK").toDouble();
            QCOMPARE(ekstre->EKSTRE->deger(r, b).toDouble(), bakiye);
            QCOMPARE(ekstre->EKSTRE->deger(r, d).toString(),
                     bakiye > 0 ? QStringLiteral("B") : bakiye < 0 ? QStringLiteral("A") : QStringLiteral(" "));
        }
        QCOMPARE(ekstre->cxGrid5->AltBilgiMetni(QStringLiteral("BORC")), kt::sayiBicimle(borc, kt::kTutarBicimi));
        QCOMPARE(ekstre->cxGrid5->AltBilgiMetni(QStringLiteral("ALACAK")), kt::sayiBicimle(alacak, kt::kTutarBicimi));
        QVERIFY(!ekstre->cxGrid5->Stil().siralama);
        QVERIFY(ekstre->cxGrid5->isEnabled());
        QCOMPARE(m.mesajlar.size(), 0);
        QVERIFY(!ekstre->cxGrid5->KolonGorunurMu(ekstre->cxGrid5->KolonNo(QStringLiteral("IDNO"))));

        // One Excel export, read back by an independent reader.
        QTemporaryDir d2;
        QString hata;
        QVERIFY2(ekstre->cxGrid5->ExcelAktar(d2.filePath(QStringLiteral("ekstre")), &hata), qPrintable(hata));
        const QJsonArray kitap = test::xlsOku(d2.filePath(QStringLiteral("ekstre.xls")));
        QCOMPARE(kitap.size(), 1);
        const QJsonArray hucreler = kitap[0].toObject().value(QStringLiteral("hucreler")).toArray();
        QCOMPARE(hucreler.size(), t.satirSayisi() + 1);
        const QJsonArray baslik = hucreler[0].toArray();
        QCOMPARE(baslik[1].toArray()[1].toString(), QStringLiteral("Tür Adı"));
        QCOMPARE(baslik[3].toArray()[1].toString(), QStringLiteral("Borç"));
        const QJsonArray son = hucreler.last().toArray();
        QCOMPARE(son[6].toArray()[0].toInt(), int(test::XlsSayi));
        QCOMPARE(son[6].toArray()[1].toDouble(), bakiye);
    }

    // An invoice row opens "Evrak Ayrıntısı" with its lines, the header of
    // its last line and the server's totals.
    void faturaAyrintisi()
    {
        goster();
        const kw::Tablo t = sunucuEkstresi();
        const int r = satirBul(t, [](const QString &tur, int) { return hesap::HareketTuru(tur) == 2; });
        QVERIFY(r >= 0);
        const int idno = t.hucre(r, "IDNO").toInt();
        const kw::Tablo satirlar = o.tablo([&](TServerMethods1Client &p) { return p.FaturaGetir(o.w->sbilgi().CARINO(), idno); });
        const kw::Tablo alt = o.tablo([&](TServerMethods1Client &p) { return p.FaturaAltGetir(idno); });
        QVERIFY(satirlar.satirSayisi() > 0);
        bool acildi = false;
        diyalogda<hesap::Tayrinti_fatura>([&](hesap::Tayrinti_fatura *f) {
            acildi = true;
            QCOMPARE(f->windowTitle(), QStringLiteral("Evrak Ayrıntısı"));
            QCOMPARE(f->fatura->RecordCount(), satirlar.satirSayisi());
            QCOMPARE(f->geneltoplaml->text(), kt::sayiBicimle(alt.hucre(0, "KDVDAHIL").toDouble(), kt::kTutarBicimi));
            QCOMPARE(f->vergil->text(), kt::sayiBicimle(alt.hucre(0, "KDVTUTAR").toDouble(), kt::kTutarBicimi));
            QCOMPARE(f->nettutarl->text(), kt::sayiBicimle(alt.hucre(0, "MATRAH").toDouble(), kt::kTutarBicimi));
            QCOMPARE(f->_evrakno->text(), satirlar.hucre(satirlar.satirSayisi() - 1, "EVRAKNO").toString());
            QCOMPARE(f->cxGrid2->AltBilgiMetni(QStringLiteral("OEMNO")), QString::number(satirlar.satirSayisi()));
            f->accept();
        });
        ekstre->cxGrid5->SatiraGit(r);
        ekstre->H1->trigger();
        QVERIFY(acildi);
    }

    // A card payment: "PDF Al" writes sanalposodeme<N>.pdf in the Documents
    // folder and opens it; an announced size that differs from the bytes
    // received writes nothing, opens nothing and leaves no older file.
    void dekont()
    {
        goster();
        const kw::Tablo t = sunucuEkstresi();
        int sirano = 0;
        const int r = satirBul(t, [&](const QString &tur, int idno) {
            if (hesap::HareketTuru(tur) != 1)
                return false;
            o.cagir([&](TServerMethods1Client &p) { sirano = p.SanalposSiranoVer(idno); });
            return sirano > 0;
        });
        QVERIFY2(r >= 0, "no card payment in the demo statement");
        const QString yol = belgeler.filePath(QStringLiteral("Belgeler/sanalposodeme%1.pdf").arg(sirano));
        QCOMPARE(hesap::dekontYolu(sirano), yol);
        qint64 boy = 0;
        QByteArray pdf;
        o.cagir([&](TServerMethods1Client &p) { pdf = p.SAnalPosPdfVer(sirano, boy); });
        QVERIFY(pdf.startsWith("%PDF"));

        AcilanDosyalar acilan;
        bool acildi = false;
        diyalogda<hesap::Tayrinti_tahsilat>([&](hesap::Tayrinti_tahsilat *f) {
            acildi = true;
            QCOMPARE(f->sirano, sirano);
            QVERIFY(f->belgeyaz->isVisible());
            QVERIFY(f->TAH->RecordCount() > 0);
            f->belgeyaz->click();
            QCOMPARE(acilan.yollar, QStringList{yol});
            QFile dosya(yol);
            QVERIFY(dosya.open(QIODevice::ReadOnly));
            QCOMPARE(dosya.readAll(), pdf);
            dosya.close();

            // Shorter, longer: the older file goes and nothing is written.
            for (qint64 fark : {qint64(-1), qint64(1), qint64(-pdf.size())}) {
                acilan.yollar.clear();
                TBaglanti bozuk(std::make_unique<BoyBozanTasiyici>(fark));
                bozuk.Params = o.w->bagc().Params;
                bozuk.OturumPaylas(o.w->bagc());
                f->con = &bozuk;
                f->belgeyaz->click();
                QVERIFY2(!QFile::exists(yol), qPrintable(QString::number(fark)));
                QCOMPARE(acilan.yollar, QStringList());
            }
            f->accept();
        });
        ekstre->cxGrid5->SatiraGit(r);
        ekstre->H1Click();
        QVERIFY(acildi);

        // The rule itself: an empty stream with size 0 is no receipt.
        QFile eski(yol);
        QVERIFY(eski.open(QIODevice::WriteOnly));
        eski.write("eski");
        eski.close();
        QVERIFY(!hesap::DekontKaydet(yol, {}, 0));
        QVERIFY(!QFile::exists(yol));
        QVERIFY(hesap::DekontKaydet(yol, "abc", 3));
        QVERIFY(QFile::exists(yol));
    }

    // A row of another kind opens nothing, without a message.
    void baskaTurAcmaz()
    {
        MesajKaydi m;
        goster();
        kt::VeriSeti &e = *ekstre->EKSTRE;
        const int tur = e.alanNo(QStringLiteral("TURADI"));
        int r = -1;
        for (int i = 0; i < e.satirSayisi() && r < 0; ++i)
            if (hesap::HareketTuru(e.deger(i, tur).toString()) == 0)
                r = i;
        if (r < 0) {
            // Every demo row has a document: make one that has none.
            e.SetRecNo(1);
            e.Edit();
            e.FieldByName(QStringLiteral("TURADI")).SetAsString(QStringLiteral("Devir"));
            e.Post();
            r = 0;
        }
        ekstre->cxGrid5->SatiraGit(r);
        ekstre->H1Click();
        QVERIFY(!QApplication::activeModalWidget());
        QCOMPARE(m.mesajlar.size(), 0);
    }

    // Server gone: one connection message after the load, the grid enabled
    // with the rows it had; a second show while a load runs starts none.
    void sunucuYok()
    {
        MesajKaydi m;
        goster();
        const int n = ekstre->EKSTRE->RecordCount();
        QVERIFY(n > 0);
        o.w->sekmeler->setCurrentIndex(0);
        o.sunucuyuKapat();
        QSignalSpy bitti(ekstre, &TCariEkstre::yuklendi);
        o.w->sekmeler->setCurrentWidget(sayfa);
        QVERIFY(ekstre->Yukleniyor());
        ekstre->sccariekstreShow();   // a second show during the load
        QVERIFY(bitti.wait(30000));
        QTest::qWait(200);
        QCOMPARE(bitti.size(), 1);
        QCOMPARE(m.metinler(kt::MesajTipi::Hata), QStringList{BaglantiHatasiMetni()});
        QVERIFY(ekstre->cxGrid5->isEnabled());
        QCOMPARE(ekstre->EKSTRE->RecordCount(), n);
        QCOMPARE(ekstre->cxGrid5->GorunenSatirSayisi(), n);
    }
};

QTEST_MAIN(TstEkstre)
#include "tst_ekstre.moc"
