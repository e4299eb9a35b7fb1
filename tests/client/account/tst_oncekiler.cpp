// Previous orders: the list as the server gives it, the order detail with
// its step-wise totals from the lines' own VAT, the footer with the seller
// note, and an unreachable server.
#include "ayrinti_siparisu.h"
#include "hesaportak.h"
#include "oncekisiparisler.h"
#include "siparisaltpaneli.h"
#include "siparistoplam.h"
#include "utils.h"

#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>

using hesap::TOncekiSiparisler;

// init sets up the shared environment again before every slot and adds a new tab page with its own
// previous-orders view, while the server process started once in initTestCase serves all slots.
class TstOncekiler : public QObject {
    Q_OBJECT

    kt::SunucuSureci srv{300};
    HesapOrtami o;
    // Both pointers are replaced by init before each slot; the view is built on sayfa, a page of
    // the main window's tabs.
    QWidget *sayfa = nullptr;
    TOncekiSiparisler *onceki = nullptr;

    kw::Tablo siparisler()
    {
        // The dealer's order list taken straight from the server, which the view's grid must
        // reproduce row for row.
        return o.tablo([this](TServerMethods1Client &p) { return p.OncekiSiparisler(o.w->sbilgi().CARINO()); });
    }
    kw::Tablo satirlar(int idno)
    {
        return o.tablo([&](TServerMethods1Client &p) { return p.SiparisAyrintisi2(o.w->sbilgi().CARINO(), idno); });
    }
    void goster()
    {
        // The spy exists before the tab switch, so a yuklendi emitted while the page becomes
        // current is still caught.
        QSignalSpy bitti(onceki, &TOncekiSiparisler::yuklendi);
        o.w->sekmeler->setCurrentWidget(sayfa);
        // A load that has not finished within 30 s fails the slot.
        QVERIFY(bitti.wait(30000));
    }
    // Opens the detail of list row `r` and hands the dialog to `adim`.
    void ayrinti(int r, const std::function<void(hesap::Tayrinti_siparis *)> &adim)
    {
        // Stays false unless the dialog handler ran, so a detail that never opens fails at the
        // final check instead of passing silently.
        bool acildi = false;
        diyalogda<hesap::Tayrinti_siparis>([&](hesap::Tayrinti_siparis *f) {
            acildi = true;
            adim(f);
            // Accepting closes the modal dialog, which lets the trigger below return.
            f->accept();
        });
        // Row r of the grid is row r of the server list, whose order the liste slot checks.
        onceki->cxGrid3->SatiraGit(r);
        onceki->S1->trigger();
        QVERIFY(acildi);
    }

private slots:
    void initTestCase() { QVERIFY2(srv.baslat(), qPrintable(srv.hata())); }
    void init()
    {
        QVERIFY(o.kur(srv));
        sayfa = new QWidget;
        o.w->sekmeler->addTab(sayfa, QStringLiteral("Önceki Siparişler"));
        onceki = new TOncekiSiparisler(*o.w, sayfa);
    }

    void liste()
    {
        MesajKaydi m;
        goster();
        const kw::Tablo t = siparisler();
        // The demo data must hold at least four orders.
        QVERIFY(t.satirSayisi() > 3);
        QStringList beklenen;
        for (const QVariant &v : kolonDegerleri(t, QStringLiteral("IDNO")))
            beklenen << v.toString();
        QCOMPARE(kolonMetinleri(*onceki->ONCEKILER, QStringLiteral("IDNO")), beklenen);
        kt::Izgara *g = onceki->cxGrid3;
        // Both note columns are 200 wide, and the dealer code column stays hidden.
        QCOMPARE(g->KolonGenisligiAl(g->KolonNo(QStringLiteral("VERENINNOTU"))), 200);
        QCOMPARE(g->KolonGenisligiAl(g->KolonNo(QStringLiteral("ALANNOTU"))), 200);
        QCOMPARE(g->KolonBasligi(g->KolonNo(QStringLiteral("IDNO"))), QStringLiteral("Sipariş No"));
        QVERIFY(!g->KolonGorunurMu(g->KolonNo(QStringLiteral("CARIKOD"))));
        // A successful load raises no message box at all.
        QCOMPARE(m.mesajlar.size(), 0);
    }

    // The detail's totals are the step-wise sums of the lines with their
    // own VAT; an order holding a line at 10 % or 1 % VAT shows the grand
    // total the list (and the dealer's order) carries.
    void ayrintiToplamlari()
    {
        kw::Tablo arama;
        // The assertion below requires at least one found item under 20 % VAT; the search table
        // goes along to siparisVer.
        const QVector<QVector<QVariant>> dusuk = o.stokBul(false, 1, &arama);
        QVERIFY2(!dusuk.isEmpty(), "no item below 20 % VAT found");
        const int idno = o.siparisVer(dusuk, arama, 7);
        QVERIFY(idno > 0);
        goster();
        const kw::Tablo t = siparisler();
        // r is the new order's position in the list, -1 if the list lacks it.
        const int r = kolonDegerleri(t, QStringLiteral("IDNO")).indexOf(idno);
        QVERIFY(r >= 0);
        const kw::Tablo s = satirlar(idno);
        QCOMPARE(s.satirSayisi(), 1);
        QVector<hesap::SiparisSatiri> ss;
        for (int j = 0; j < s.satirSayisi(); ++j)
            ss.push_back({s.hucre(j, "TUTAR").toDouble(), s.hucre(j, "INDIRIMTUTAR").toDouble(),
                          s.hucre(j, "VERGITUTARI").toDouble()});
        // Expected totals come from the same step-wise helper, fed each line's amount, discount
        // and own VAT.
        const hesap::SiparisToplamlari x = hesap::SiparisToplamHesapla(ss);
        QCOMPARE(x.genel, t.hucre(r, "TUTAR").toDouble());
        QVERIFY(qAbs(x.vergi - Yuvarla(x.ara * 0.2)) >= 0.01);   // a fixed 20 % would be wrong here
        ayrinti(r, [&](hesap::Tayrinti_siparis *f) {
            QCOMPARE(f->windowTitle(), QStringLiteral("Sipariş Ayrıntısı"));
            QCOMPARE(f->sepet->RecordCount(), s.satirSayisi());
            QCOMPARE(f->alt->aratoplaml->text(), hesap::toplamMetni(x.toplam));
            QCOMPARE(f->alt->vergil->text(), hesap::toplamMetni(x.vergi));
            QCOMPARE(f->alt->geneltoplaml->text(), hesap::genelToplamMetni(x.genel));
            // The footer of the date column counts the lines.
            QCOMPARE(f->cxGrid2->AltBilgiMetni(QStringLiteral("VERILISTARIHI")), QString::number(s.satirSayisi()));
        });
    }

    // The footer: the order's data, our note and, when the representative
    // wrote more than blanks, the separator, "Satıcı Notu:" and the note.
    void dipVeSaticiNotu()
    {
        goster();
        const kw::Tablo t = siparisler();
        int notlu = -1, bos = -1;
        TSiparisDipAyrinti dipNotlu, dipBos;
        // The search stops as soon as one order with a seller note and one without have been
        // found.
        for (int i = 0; i < t.satirSayisi() && (notlu < 0 || bos < 0); ++i) {
            TSiparisDipAyrinti d;
            o.cagir([&](TServerMethods1Client &p) {
                if (auto *x = p.SiparisAytintisiDip(0, t.hucre(i, "IDNO").toInt()))
                    d = *x;
            });
            // A note of only blanks counts as empty, as in the footer rule.
            if (notlu < 0 && !d.SaticiNotu().trimmed().isEmpty()) {
                notlu = i;
                dipNotlu = d;
            } else if (bos < 0 && d.SaticiNotu().trimmed().isEmpty()) {
                bos = i;
                dipBos = d;
            }
        }
        // The demo data must hold both kinds of order.
        QVERIFY(notlu >= 0 && bos >= 0);
        ayrinti(notlu, [&](hesap::Tayrinti_siparis *f) {
            QCOMPARE(f->alt->_sipdurun->text(), dipNotlu.Durumu());
            QCOMPARE(f->alt->_kargo->text(), dipNotlu.Kargo());
            QCOMPARE(f->alt->_veren->text(), dipNotlu.Veren());
            QCOMPARE(f->alt->_sizin->toPlainText(), dipNotlu.SizinMesaj());
            QCOMPARE(f->alt->_bizim->toPlainText(), hesap::alanNotuMetni(dipNotlu.BizimMesaj(), dipNotlu.SaticiNotu()));
            // Pins the separator and heading literally, beyond what the shared helper builds.
            QVERIFY(f->alt->_bizim->toPlainText().contains(QStringLiteral("----------------------\nSatıcı Notu:\n")));
        });
        // Without a seller note, our field shows only our own message, with no separator.
        ayrinti(bos, [&](hesap::Tayrinti_siparis *f) { QCOMPARE(f->alt->_bizim->toPlainText(), dipBos.BizimMesaj()); });
    }

    // Server gone: the list keeps its rows with one message; the detail
    // does not open empty.
    void sunucuYok()
    {
        MesajKaydi m;
        goster();
        const int n = onceki->ONCEKILER->RecordCount();
        // Leaving the page makes the later goster switch back to it and load again, now without a
        // server.
        o.w->sekmeler->setCurrentIndex(0);
        o.sunucuyuKapat();
        goster();
        // Exactly one connection-error message for the failed reload.
        QCOMPARE(m.metinler(kt::MesajTipi::Hata), QStringList{BaglantiHatasiMetni()});
        // The rows from the first load remain.
        QCOMPARE(onceki->ONCEKILER->RecordCount(), n);
        QVERIFY(onceki->cxGrid3->isEnabled());
        // Cleared so the next check counts only the detail's message.
        m.temizle();
        onceki->cxGrid3->SatiraGit(0);
        // The slot is called directly rather than through the S1 action.
        onceki->S1Click();
        // No dialog is left open after the failed detail load.
        QVERIFY(!QApplication::activeModalWidget());
        QCOMPARE(m.metinler(kt::MesajTipi::Hata), QStringList{BaglantiHatasiMetni()});
    }
};

// QTest's main creates the application and runs the private slots in declaration order, with init
// before each.
QTEST_MAIN(TstOncekiler)
#include "tst_oncekiler.moc"
