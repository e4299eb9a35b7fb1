// The customer selection against a real demo server: counts, the dealer
// lists of both representative types, the search text the server gets, the
// detail panel, choosing, "Vazgeç", failed calls, and the report PDFs.
#include "izgara.h"
#if __has_include("bakiyesiparisleru.h")
#include "bakiyesiparisleru.h"
#endif
#include "seccariu.h"
#include "tarih.h"
#include "tarihsecu.h"
#include "temsilciortak.h"
#include "utils.h"
#include "veriseti.h"

#include <QApplication>
#include <QDateTimeEdit>
#include <QDir>
#include <QGroupBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QTableView>
#include <QTemporaryDir>
#include <QToolButton>
#include <algorithm>

namespace {

// Returns the "_parameters" array of a recorded JSON request body. A body that is not a JSON
// object, or lacks the key, gives an empty array, and `at(i)` on it gives an undefined value that
// reads as "" or 0.
QJsonArray parametreler(const QByteArray &govde)
{
    return QJsonDocument::fromJson(govde).object().value(QStringLiteral("_parameters")).toArray();
}

// Collects the CARINO of every row in the dataset and sorts them. Sorting lets the result be
// compared with a store query whatever order the grid shows.
QList<int> carinolar(const kt::VeriSeti &v)
{
    QList<int> l;
    const int a = v.alanNo(QStringLiteral("CARINO"));
    for (int r = 0; r < v.satirSayisi(); ++r)
        l << v.deger(r, a).toInt();
    std::sort(l.begin(), l.end());
    return l;
}

// Turns a column read from the store into sorted ints, in the same order `carinolar` uses, so the
// two compare directly with QCOMPARE.
QList<int> tamsayilar(const QVariantList &v)
{
    QList<int> l;
    for (const QVariant &x : v)
        l << x.toInt();
    std::sort(l.begin(), l.end());
    return l;
}

}  // namespace

class TstSecCari : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void sayilar();
    void tumCariler_data();
    void tumCariler();
    void aramaMetni();
    void bosSonuc();
    void durumListeleri_data();
    void durumListeleri();
    void secim();
    void gecersizSatir();
    void vazgecVeCerceve();
    void basarisizCagrilar();
    void raporlar();
    void raporDosyasiDegisir();
    void basarisizRapor_data();
    void basarisizRapor();
    void bakiyeler_data();
    void bakiyeler();
    void bosSayilar();

private:
    // A dialog for the demo user of workstation `idsi`, counts fetched.
    std::unique_ptr<Tseccari> ac(const QString &idsi = QStringLiteral("DEMO-TEMSILCI1"));
    QList<int> temsilcininCarileri(const QString &kullanici) const;
    // Report files are named by number in the test's Documents folder. For example, n = 18 gives
    // "<Documents>/rapor18.pdf".
    QString raporYolu(int n) const { return BelgelerKlasoru() + QStringLiteral("/rapor%1.pdf").arg(n); }

    kt::SunucuSureci srv_{20};
    std::unique_ptr<Depo> depo_;
    std::unique_ptr<KayitliBaglanti> bag_;
    // The session record the open dialog writes into through `bilgim`. Each `ac()` overwrites it,
    // so the tests compare it with a copy taken before acting.
    TSonucBilgisi bilgi_;
    QTemporaryDir ev_;
    // Raised by the program-ending hook in place of a real exit. It is reset per test in `init`,
    // so a count of 1 means exactly one end request in that test.
    int bitirme_ = 0;
    // Paths the file-opening hook received instead of launching a viewer. The report tests compare
    // this list with the expected PDF paths.
    QStringList acilanlar_;
};

void TstSecCari::initTestCase()
{
    // The Documents folder of this test.
    qputenv("HOME", QFile::encodeName(ev_.path()));
    // HOME and XDG_CONFIG_HOME must be set before anything reads the standard paths. Otherwise the
    // Documents folder and settings would land outside the temporary directory, and the check at
    // the end of this method would fail.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(ev_.path() + QStringLiteral("/.config")));
    QVERIFY2(srv_.baslat(), qPrintable(srv_.hata()));
    depo_ = std::make_unique<Depo>(srv_.dbYolu());
    // Both hooks are installed once for the whole run. They only touch members, and `init` clears
    // those members for each test.
    ProgramBitirmeKancasiKur([this] { ++bitirme_; });
    DosyaAcmaKancasiKur([this](const QString &yol) { acilanlar_ << yol; });
    QVERIFY(BelgelerKlasoru().startsWith(ev_.path()));
}

void TstSecCari::init()
{
    bitirme_ = 0;
    acilanlar_.clear();
    // A test's date hook may capture its locals by reference, as `raporlar` does. It is cleared
    // here and in `cleanup` so no hook outlives the test that set it.
    Tseccari::TarihSecimKancasiKur({});
}

void TstSecCari::cleanup() { Tseccari::TarihSecimKancasiKur({}); }

// Each call replaces `bag_` and `bilgi_`, so a dialog from an earlier call would point at a
// destroyed connection. Every test lets its previous dialog go out of scope before calling again.
std::unique_ptr<Tseccari> TstSecCari::ac(const QString &idsi)
{
    bag_ = std::make_unique<KayitliBaglanti>(srv_);
    // The login's own calls are cleared from the record. After this, `govdeler` counts only what
    // the dialog sends.
    bag_->girisYap(idsi);
    // The session is read over a separate, unrecorded connection. Setting `kopuk` on the recording
    // transport therefore never stops this call.
    bilgi_ = oturum(srv_, idsi);
    auto d = std::make_unique<Tseccari>();
    d->bag = bag_->bag.get();
    d->bilgim = &bilgi_;
    // The counts are fetched before the dialog shows, so the tests can read the buttons' texts
    // straight after `ac()`.
    d->SepetSayisiYaz();
    d->TusSonuclari();
    d->show();
    return d;
}

// A type 2 representative (TEMSILCI2) sees every active dealer; any other user sees only the
// active dealers of their own representative. The name goes into the SQL unquoted, so it is only
// called with the fixed demo names.
QList<int> TstSecCari::temsilcininCarileri(const QString &kullanici) const
{
    if (kullanici == QLatin1String("TEMSILCI2"))
        return tamsayilar(depo_->sutun(QStringLiteral("SELECT id FROM cari WHERE aktif=1")));
    return tamsayilar(depo_->sutun(QStringLiteral(
        "SELECT id FROM cari WHERE aktif=1 AND temsilci_id=(SELECT temsilci_id FROM kullanici WHERE adi='%1')")
                                       .arg(kullanici)));
}

// The counts are the store's: dealers of the representative with basket
// lines, and their orders per state.
void TstSecCari::sayilar()
{
    auto d = ac();
    // An SQL condition limiting a query to TEMSILCI1's active dealers. It is appended after WHERE
    // or AND in the queries below.
    const QString kapsam = QStringLiteral(
        "c.aktif=1 AND c.temsilci_id=(SELECT temsilci_id FROM kullanici WHERE adi='TEMSILCI1')");
    // DISTINCT counts a dealer with several basket lines once. The check that follows ensures the
    // demo data gives a nonzero number to compare.
    const int sepetli =
        depo_->deger(QStringLiteral("SELECT COUNT(DISTINCT c.id) FROM sepet s JOIN cari c ON c.id=s.cari_id WHERE ") + kapsam)
            .toInt();
    QVERIFY(sepetli > 0);
    QCOMPARE(d->sepettus->text(), QString::number(sepetli));
    // Buttons 2 … 7 and the order states they count.
    const int durum[] = {0, 0, 1, 3, 2, 4, 5, 6};
    for (int n = 2; n <= 7; ++n) {
        const int adet = depo_->deger(QStringLiteral("SELECT COUNT(*) FROM siparis s JOIN cari c ON c.id=s.cari_id "
                                                     "WHERE s.durum=%1 AND ")
                                          .arg(durum[n]) +
                                      kapsam)
                             .toInt();
        QCOMPARE(d->durumTusu(n)->text(), QString::number(adet));
    }
    QCOMPARE(d->durumTusu(2)->toolTip(), QStringLiteral("Yeni Alınan \r\nSiparişleri Listeler"));
    QCOMPARE(d->sBitBtn2->toolTip(), QStringLiteral("Tüm Carileri Listeler"));
    // Nothing is listed until the user asks.
    QVERIFY(!d->CARILER->Active() || d->CARILER->RecordCount() == 0);
    QVERIFY(d->GroupBox1->isHidden());
}

void TstSecCari::tumCariler_data()
{
    QTest::addColumn<QString>("kullanici");
    QTest::addColumn<bool>("tus");
    QTest::newRow("tip 1, Enter") << "TEMSILCI1" << false;
    QTest::newRow("tip 1, tüm cariler") << "TEMSILCI1" << true;
    QTest::newRow("tip 2, Enter") << "TEMSILCI2" << false;
    QTest::newRow("tip 2, tüm cariler") << "TEMSILCI2" << true;
}

// An empty edit and the all-dealers button list every dealer the
// representative has: type 1 its own, type 2 all. The first row is focused
// and its details shown; the footer counts the rows.
void TstSecCari::tumCariler()
{
    QFETCH(QString, kullanici);
    QFETCH(bool, tus);
    auto d = ac(QStringLiteral("DEMO-") + kullanici);
    // "ÇINAR" is typed first so the test can show that the all-dealers button empties the edit
    // before listing. Enter on an empty edit must give the same rows.
    if (tus) {
        d->NEdit1->setText(QStringLiteral("ÇINAR"));   // the button empties the edit first
        d->sBitBtn2->click();
    } else {
        QTest::keyClick(d->NEdit1, Qt::Key_Return);
    }
    QCOMPARE(d->NEdit1->text(), QString());
    const QList<int> beklenen = temsilcininCarileri(kullanici);
    // At least two dealers are needed, because the panel check below moves the focus to view row
    // 1.
    QVERIFY(beklenen.size() > 1);
    QCOMPARE(carinolar(*d->CARILER), beklenen);
    // Type 1 must see strictly fewer dealers than type 2; otherwise the two data rows of this test
    // would prove the same thing.
    if (kullanici == QLatin1String("TEMSILCI1"))
        QVERIFY(beklenen.size() < temsilcininCarileri(QStringLiteral("TEMSILCI2")).size());
    // The footer under the CARIKOD column shows the row count as plain text.
    QCOMPARE(d->cxGrid1->AltBilgiMetni(QStringLiteral("CARIKOD")), QString::number(beklenen.size()));

    QVERIFY(d->cxGrid1->OdakVar());
    // The focused data row must be the one the view shows first, so the focus follows the grid's
    // sorting rather than the dataset's order.
    QCOMPARE(d->cxGrid1->OdakSatiri(), d->cxGrid1->GorunumSatiriVeri(0));
    QVERIFY(!d->GroupBox1->isHidden());
    const int carino = d->cxGrid1->OdakDegeri(QStringLiteral("CARINO")).toInt();
    QCOMPARE(d->degerler["carikod"]->text(),
             depo_->deger(QStringLiteral("SELECT kod FROM cari WHERE id=%1").arg(carino)).toString());
    QCOMPARE(d->degerler["ilce"]->text(),
             depo_->deger(QStringLiteral("SELECT ilce || '/' || sehir FROM cari WHERE id=%1").arg(carino)).toString());
    // Only checks that the balance is written with a comma decimal separator; the amount itself is
    // not compared.
    QVERIFY(d->degerler["bakiye"]->text().contains(QLatin1Char(',')));
    // The field names are the headers; CARINO is not shown.
    QCOMPARE(d->cxGrid1->KolonBasligi(d->cxGrid1->KolonNo(QStringLiteral("CARIADI"))), QStringLiteral("CARIADI"));
    QVERIFY(!d->cxGrid1->KolonGorunurMu(d->cxGrid1->KolonNo(QStringLiteral("CARINO"))));

    // Moving the focus moves the panel.
    d->cxGrid1->SatiraGit(d->cxGrid1->GorunumSatiriVeri(1));
    QCOMPARE(d->degerler["cariadi"]->text(), d->cxGrid1->OdakDegeri(QStringLiteral("CARIADI")).toString());
}

// The server gets the text with "i" for "ı", trimmed; typed letters become
// capitals.
void TstSecCari::aramaMetni()
{
    auto d = ac(QStringLiteral("DEMO-TEMSILCI2"));
    // Lower-case keystrokes come out as capitals because of the edit's validator, which is removed
    // next so that lower case and spaces reach the server.
    QTest::keyClicks(d->NEdit1, QStringLiteral("ege"));
    QCOMPARE(d->NEdit1->text(), QStringLiteral("EGE"));
    // A text put in by a program, past the edit's capitals.
    d->NEdit1->setValidator(nullptr);
    d->NEdit1->setText(QStringLiteral("  çınar "));
    QTest::keyClick(d->NEdit1, Qt::Key_Return);
    const QList<QByteArray> g = bag_->govdeler(QStringLiteral("CariAra"));
    // Exactly one CariAra call, since `ac()` dropped the login's calls from the record.
    QCOMPARE(g.size(), 1);
    // Parameter 1 is the search text: "  çınar " arrives as "çinar", trimmed, with "ı" turned to
    // "i" and the case kept.
    QCOMPARE(parametreler(g.first()).at(1).toString(), QStringLiteral("çinar"));
    QVERIFY(d->CARILER->RecordCount() > 0);
    for (int r = 0; r < d->CARILER->RecordCount(); ++r)
        QVERIFY(d->CARILER->gosterim(r, d->CARILER->alanNo(QStringLiteral("CARIADI"))).startsWith(QStringLiteral("Çınar")));
    // The whole text is selected afterwards.
    QCOMPARE(d->NEdit1->selectedText(), d->NEdit1->text());
}

// Lists all dealers first so the detail panel is visible. A text that matches no dealer must then
// empty the list, hide the panel and leave the grid without focus.
void TstSecCari::bosSonuc()
{
    auto d = ac();
    d->sBitBtn2->click();
    QVERIFY(!d->GroupBox1->isHidden());
    d->NEdit1->setText(QStringLiteral("YOKBOYLEBIRCARI"));
    QTest::keyClick(d->NEdit1, Qt::Key_Return);
    QCOMPARE(d->CARILER->RecordCount(), 0);
    QVERIFY(d->GroupBox1->isHidden());
    QVERIFY(!d->cxGrid1->OdakVar());
}

void TstSecCari::durumListeleri_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("kosul");
    // Row 1 is the basket button, which lists dealers with at least one basket line.
    QTest::newRow("1 sepet") << 1 << "EXISTS (SELECT 1 FROM sepet WHERE sepet.cari_id=c.id)";
    // The same button-to-state mapping as in `sayilar`, so each row's expected list matches that
    // button's count.
    const int durum[] = {0, 0, 1, 3, 2, 4, 5, 6};
    for (int n = 2; n <= 7; ++n)
        QTest::newRow(qPrintable(QStringLiteral("%1 durum %2").arg(n).arg(durum[n])))
            << n << QStringLiteral("EXISTS (SELECT 1 FROM siparis s WHERE s.cari_id=c.id AND s.durum=%1)").arg(durum[n]);
}

// Each status button lists the representative's dealers behind its count;
// only the basket button selects the edit's text afterwards.
void TstSecCari::durumListeleri()
{
    QFETCH(int, n);
    QFETCH(QString, kosul);
    auto d = ac();
    // The text is set and then deselected, so any selection found afterwards comes from the button
    // click.
    d->NEdit1->setText(QStringLiteral("ABC"));
    d->NEdit1->deselect();
    d->durumTusu(n)->click();
    const QList<int> beklenen = tamsayilar(depo_->sutun(
        QStringLiteral("SELECT c.id FROM cari c WHERE c.aktif=1 AND c.temsilci_id=(SELECT temsilci_id FROM kullanici "
                       "WHERE adi='TEMSILCI1') AND ") + kosul));
    QCOMPARE(carinolar(*d->CARILER), beklenen);
    QCOMPARE(d->GroupBox1->isHidden(), beklenen.isEmpty());
    // Only the basket button leaves the whole text selected; the state buttons leave nothing
    // selected.
    QCOMPARE(d->NEdit1->selectedText(), n == 1 ? QStringLiteral("ABC") : QString());
    const QList<QByteArray> g = bag_->govdeler(QStringLiteral("CariSepetVer"));
    QCOMPARE(g.size(), 1);
    // The request carries the button number, not the state. For example, button 4 sends 4, yet the
    // rows match state 3, so the mapping happens on the server.
    QCOMPARE(parametreler(g.first()).at(1).toInt(), n);
}

// "Seç" and the double click write the row's dealer into the opener's
// session record and close with OK; nothing else of the record changes.
void TstSecCari::secim()
{
    // Runs once through "Seç" and once through a double click, each time on a fresh dialog and
    // session.
    for (const bool cift : {false, true}) {
        auto d = ac();
        const TSonucBilgisi once = bilgi_;
        d->sBitBtn2->click();
        // Different view rows for the two runs. The check after it ensures the chosen dealer
        // differs from the session's, so a write is visible.
        const int satir = d->cxGrid1->GorunumSatiriVeri(cift ? 2 : 1);
        d->cxGrid1->SatiraGit(satir);
        const int carino = d->cxGrid1->OdakDegeri(QStringLiteral("CARINO")).toInt();
        QVERIFY(carino != once.CARINO());
        const QString kod = d->cxGrid1->OdakDegeri(QStringLiteral("CARIKOD")).toString();
        const QString adi = d->cxGrid1->OdakDegeri(QStringLiteral("CARIADI")).toString();
        if (cift) {
            QTableView *t = d->cxGrid1->Tablo();
            const QModelIndex i = t->currentIndex();
            const QPoint p = t->visualRect(i).center();
            // A single click first makes the cell current under the mouse; the double click at the
            // same point then chooses it.
            QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, p);
            QTest::mouseDClick(t->viewport(), Qt::LeftButton, {}, p);
        } else {
            d->Button1->click();
        }
        QCOMPARE(d->result(), int(QDialog::Accepted));
        QVERIFY(!d->isVisible());
        QCOMPARE(bilgi_.CARINO(), carino);
        QCOMPARE(bilgi_.carikod(), kod);
        QCOMPARE(bilgi_.CariAdi(), adi);
        TSonucBilgisi beklenen = once;
        beklenen.setCARINO(carino);
        beklenen.setcarikod(kod);
        beklenen.setCariAdi(adi);
        // The whole record is compared with the old copy plus the three dealer fields. Any other
        // field that changed would fail here.
        QVERIFY(bilgi_ == beklenen);
    }
}

// A row whose dealer number is not above 0, or no row, chooses nothing.
void TstSecCari::gecersizSatir()
{
    auto d = ac();
    const TSonucBilgisi once = bilgi_;
    // With no rows, "Seç" keeps the dialog open and writes nothing.
    d->Button1->click();   // nothing listed yet
    QVERIFY(d->isVisible());
    d->sBitBtn2->click();
    for (const int carino : {0, -5}) {
        // The focused row is located by its current CARINO so the edit lands on it. In the second
        // round this is the 0 written in the first.
        d->CARILER->Locate(QStringLiteral("CARINO"), d->cxGrid1->OdakDegeri(QStringLiteral("CARINO")));
        d->CARILER->Edit();
        d->CARILER->FieldByName(QStringLiteral("CARINO")).SetAsInteger(carino);
        d->CARILER->Post();
        // The grid shows the edited value, so "Seç" below reads 0, and then -5, from the focused
        // row.
        QCOMPARE(d->cxGrid1->OdakDegeri(QStringLiteral("CARINO")).toInt(), carino);
        d->Button1->click();
        QVERIFY(d->isVisible());
        // A result of 0 means the dialog has neither accepted nor rejected.
        QCOMPARE(d->result(), 0);
        QVERIFY(bilgi_ == once);
    }
}

// "Vazgeç" ends the program; the window frame only closes the dialog with
// "cancel", the session record untouched.
void TstSecCari::vazgecVeCerceve()
{
    {
        auto d = ac();
        // "Vazgeç" calls the end hook once. The dialog is destroyed at the end of this block,
        // before the next `ac()`.
        d->Button2->click();
        QCOMPARE(bitirme_, 1);
    }
    auto d = ac();
    const TSonucBilgisi once = bilgi_;
    d->sBitBtn2->click();
    // Closing by the frame gives Rejected. The count staying at 1 shows no second end request.
    d->close();
    QCOMPARE(d->result(), int(QDialog::Rejected));
    QCOMPARE(bitirme_, 1);
    QVERIFY(bilgi_ == once);
}

// A failed search or list says why in Turkish and keeps what was shown; the
// opening counts reach the opener as an error, before anything shows.
void TstSecCari::basarisizCagrilar()
{
    auto d = ac();
    d->sBitBtn2->click();
    const QList<int> once = carinolar(*d->CARILER);
    const QString sepet = d->sepettus->text();
    MesajKaydi m;
    // With `kopuk`, every new open throws, so all three calls below fail the same way and replace
    // nothing.
    bag_->tasiyici->kopuk = true;
    QTest::keyClick(d->NEdit1, Qt::Key_Return);
    d->durumTusu(3)->click();
    d->sBitBtn2->click();
    QCOMPARE(m.metinler(kt::MesajTipi::Hata), QStringList(3, BaglantiHatasiMetni()));
    // The first recorded message is an error; no other kind of message comes before it.
    QCOMPARE(m.mesajlar.first().tip, kt::MesajTipi::Hata);
    QCOMPARE(carinolar(*d->CARILER), once);
    QCOMPARE(d->sepettus->text(), sepet);
    QVERIFY(!d->GroupBox1->isHidden());

    // The server refuses: its own words.
    bag_->tasiyici->kopuk = false;
    // Every answer becomes a 500 whose body carries the server's own error text. The dialog must
    // show that text rather than the connection message.
    bag_->tasiyici->cevabiDegistir = [](const QString &, HttpYanit &y) {
        y.durum = 500;
        y.govde = R"({"error":"Veritabanı meşgul"})";
    };
    d->durumTusu(2)->click();
    QCOMPARE(m.metinler(kt::MesajTipi::Hata).last(), QStringLiteral("Veritabanı meşgul"));
    QCOMPARE(carinolar(*d->CARILER), once);

    bag_->tasiyici->cevabiDegistir = {};
    bag_->tasiyici->kopuk = true;
    // The session comes over the unrecorded connection, so it succeeds while the recording one is
    // cut.
    TSonucBilgisi b = oturum(srv_, QStringLiteral("DEMO-TEMSILCI1"));
    // The opening counts fail here, and the exception reaches the caller of `CariSecimiAc` instead
    // of becoming a message.
    QVERIFY_THROWS_EXCEPTION(EUzakHata, CariSecimiAc(nullptr, *bag_->bag, b));
}

// The three reports: what the server is asked, the file number, the file
// itself and its opening.
void TstSecCari::raporlar()
{
    auto d = ac();
    d->sBitBtn2->click();
    d->cxGrid1->SatiraGit(d->cxGrid1->GorunumSatiriVeri(1));
    const int carino = d->cxGrid1->OdakDegeri(QStringLiteral("CARINO")).toInt();
    const QString satici = d->cxGrid1->OdakDegeri(QStringLiteral("SATICISI")).toString();
    // Fixed dates with times of 17:45 and 08:05. The requests must carry only whole days, so these
    // times must not reach them.
    const QDate g1(2026, 3, 14), g2(2026, 9, 30);
    bool ikinciSatir = true;
    // Stands in for running the date dialog. It records whether the second picker was shown, sets
    // both pickers and accepts.
    Tseccari::TarihSecimKancasiKur([&](Ttarihsec &t) {
        ikinciSatir = !t.DateTimePicker2->isHidden();
        // Both pickers start at the current date and time.
        [&] { QCOMPARE(t.DateTimePicker1->date(), QDate::currentDate()); }();
        t.DateTimePicker1->setDateTime(QDateTime(g1, QTime(17, 45)));
        t.DateTimePicker2->setDateTime(QDateTime(g2, QTime(8, 5)));
        return int(QDialog::Accepted);
    });
    // One report's expectations: its action, file number, report number, the dealer and seller
    // sent, and whether it asks for two dates.
    struct Durum {
        QAction *eylem;
        int dosyaNo, raporno, carino;
        QString satici;
        bool ikiTarih;
    };
    // The dealer summary uses 6 plus the focused dealer, the purchase/sales table uses 7 plus the
    // session's dealer, and the bulk report uses 6 with dealer 0. For example, a focused dealer 12
    // gives rapor18.pdf.
    const QList<Durum> durumlar{
        {d->C1, 6 + carino, 6, carino, satici, false},
        {d->CariAlSatTablosuSatcl1, 7 + bilgi_.CARINO(), 7, bilgi_.CARINO(), satici, true},
        {d->CariTopluAlacakVadeleri1, 6, 6, 0, QStringLiteral("TEMSILCI1"), false},
    };
    for (const Durum &x : durumlar) {
        acilanlar_.clear();
        x.eylem->trigger();
        QCOMPARE(ikinciSatir, x.ikiTarih);
        const QString yol = raporYolu(x.dosyaNo);
        QCOMPARE(acilanlar_, QStringList{yol});
        QFile f(yol);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The file must start with the PDF signature, so the bytes written are a document and not
        // an error text.
        QVERIFY(f.read(5) == "%PDF-");
        // The last RaporGetir request: the report number twice, then Sirano, dealer, seller and
        // two dates. A one-date report sends the first date in both date places.
        const QJsonArray p = parametreler(bag_->govdeler(QStringLiteral("RaporGetir")).last());
        QCOMPARE(p.at(0).toInt(), x.raporno);
        QCOMPARE(p.at(1).toInt(), x.raporno);
        QCOMPARE(p.at(2).toInt(), bilgi_.Sirano());
        QCOMPARE(p.at(3).toInt(), x.carino);
        QCOMPARE(p.at(4).toString(), x.satici);
        // Whole days.
        QCOMPARE(p.at(5).toDouble(), kw::oleTarih(g1));
        QCOMPARE(p.at(6).toDouble(), kw::oleTarih(x.ikiTarih ? g2 : g1));
    }

    // The date dialog left without "Seç": nothing asked, nothing opened.
    const qsizetype istek = bag_->govdeler(QStringLiteral("RaporGetir")).size();
    acilanlar_.clear();
    // Leaving the date dialog without "Seç" must send no request and open nothing; the request
    // count taken just before proves it.
    Tseccari::TarihSecimKancasiKur([](Ttarihsec &) { return int(QDialog::Rejected); });
    d->C1->trigger();
    QCOMPARE(bag_->govdeler(QStringLiteral("RaporGetir")).size(), istek);
    QVERIFY(acilanlar_.isEmpty());

    // The dealer reports need a row; the bulk one does not.
    d->NEdit1->setText(QStringLiteral("YOKBOYLEBIRCARI"));
    QTest::keyClick(d->NEdit1, Qt::Key_Return);
    Tseccari::TarihSecimKancasiKur([](Ttarihsec &) { return int(QDialog::Accepted); });
    // With an empty list, both dealer reports do nothing. The bulk report still runs and opens
    // rapor6.pdf.
    d->C1->trigger();
    d->CariAlSatTablosuSatcl1->trigger();
    QCOMPARE(bag_->govdeler(QStringLiteral("RaporGetir")).size(), istek);
    d->CariTopluAlacakVadeleri1->trigger();
    QCOMPARE(acilanlar_, QStringList{raporYolu(6)});
}

// A summary of dealer n and a purchase/sales table while acting for n - 1
// share a file number: the second replaces the first.
void TstSecCari::raporDosyasiDegisir()
{
    // TEMSILCI2 sees all dealers, so dealer n − 1 can be in the session; the store check below
    // confirms it is active.
    auto d = ac(QStringLiteral("DEMO-TEMSILCI2"));
    QByteArray sonAkis;
    // Keeps the document bytes of each RaporGetir answer, the last element of "result" decoded
    // from base64, without changing the answer. The files can then be compared with exactly what
    // the server sent.
    bag_->tasiyici->cevabiDegistir = [&](const QString &metot, HttpYanit &y) {
        if (metot == QLatin1String("RaporGetir"))
            sonAkis = QByteArray::fromBase64(
                QJsonDocument::fromJson(y.govde).object().value(QStringLiteral("result")).toArray().last().toString().toLatin1());
    };
    Tseccari::TarihSecimKancasiKur([](Ttarihsec &) { return int(QDialog::Accepted); });
    d->sBitBtn2->click();
    d->cxGrid1->SatiraGit(d->cxGrid1->GorunumSatiriVeri(3));
    const int n = d->cxGrid1->OdakDegeri(QStringLiteral("CARINO")).toInt();
    // The session dealer is set to n − 1, so the table's file number 7 + (n − 1) equals the
    // summary's 6 + n. For example, n = 20 makes both rapor26.pdf.
    bilgi_.setCARINO(n - 1);
    QVERIFY(!depo_->deger(QStringLiteral("SELECT id FROM cari WHERE id=%1 AND aktif=1").arg(n - 1)).isNull());

    d->C1->trigger();
    const QString yol = raporYolu(6 + n);
    QFile a(yol);
    QVERIFY(a.open(QIODevice::ReadOnly));
    const QByteArray ozet = a.readAll();
    a.close();
    QCOMPARE(ozet, sonAkis);
    d->CariAlSatTablosuSatcl1->trigger();
    QCOMPARE(acilanlar_, QStringList({yol, yol}));
    QVERIFY(a.open(QIODevice::ReadOnly));
    const QByteArray tablo = a.readAll();
    QCOMPARE(tablo, sonAkis);
    // Different contents prove that the second report really replaced the file rather than leaving
    // the first.
    QVERIFY(tablo != ozet);
}

void TstSecCari::basarisizRapor_data()
{
    QTest::addColumn<QString>("neden");
    QTest::newRow("bildirilen boy uzun") << "boy+1";
    QTest::newRow("bildirilen boy kısa") << "boy-1";
    QTest::newRow("sunucu belge vermedi") << "baska-temsilci";
    QTest::newRow("sunucu yok") << "kopuk";
}

// A report that does not arrive whole opens nothing, and the older file of
// the same number is gone.
void TstSecCari::basarisizRapor()
{
    QFETCH(QString, neden);
    auto d = ac();
    Tseccari::TarihSecimKancasiKur([](Ttarihsec &) { return int(QDialog::Accepted); });
    d->sBitBtn2->click();
    int carino = d->cxGrid1->OdakDegeri(QStringLiteral("CARINO")).toInt();
    // The focused row's CARINO is replaced by the first active dealer of another representative,
    // for which the server makes no document.
    if (neden == QLatin1String("baska-temsilci")) {
        // A dealer of another representative: the server makes no document.
        carino = depo_->deger(QStringLiteral("SELECT id FROM cari WHERE aktif=1 AND temsilci_id<>(SELECT temsilci_id "
                                             "FROM kullanici WHERE adi='TEMSILCI1')")).toInt();
        d->CARILER->Locate(QStringLiteral("CARINO"), d->cxGrid1->OdakDegeri(QStringLiteral("CARINO")));
        d->CARILER->Edit();
        d->CARILER->FieldByName(QStringLiteral("CARINO")).SetAsInteger(carino);
        d->CARILER->Post();
    } else if (neden == QLatin1String("kopuk")) {
        bag_->tasiyici->kopuk = true;
    } else {
        // Moves the first number of RaporGetir's "result" up or down by one, so it no longer
        // agrees with the document that follows it.
        const int fark = neden == QLatin1String("boy+1") ? 1 : -1;
        bag_->tasiyici->cevabiDegistir = [fark](const QString &metot, HttpYanit &y) {
            if (metot != QLatin1String("RaporGetir"))
                return;
            QJsonObject o = QJsonDocument::fromJson(y.govde).object();
            QJsonArray r = o.value(QStringLiteral("result")).toArray();
            r[0] = r[0].toDouble() + fark;
            o.insert(QStringLiteral("result"), r);
            y.govde = QJsonDocument(o).toJson(QJsonDocument::Compact);
        };
    }
    const QString yol = raporYolu(6 + carino);
    // A stale file is written under the same number first, so the test can show that a failed
    // report removes it.
    QDir().mkpath(BelgelerKlasoru());
    QFile eski(yol);
    QVERIFY(eski.open(QIODevice::WriteOnly));
    eski.write("eski rapor");
    eski.close();

    MesajKaydi m;
    d->C1->trigger();
    QVERIFY(!QFile::exists(yol));
    QVERIFY(acilanlar_.isEmpty());
    // The failure must open nothing and show no message.
    QVERIFY(m.mesajlar.isEmpty());   // silently
    // Except when cut, exactly one request went out, so the failure comes from handling the
    // answer. When cut, the open throws before any call is recorded.
    if (neden != QLatin1String("kopuk"))
        QCOMPARE(bag_->govdeler(QStringLiteral("RaporGetir")).size(), 1);
}

void TstSecCari::bakiyeler_data()
{
    QTest::addColumn<QString>("kullanici");
    QTest::addColumn<bool>("fiyat");
    QTest::newRow("tip 1") << "TEMSILCI1" << false;
    QTest::newRow("tip 2: fiyat değiştirir") << "TEMSILCI2" << true;
}

// "Bakiyelerini Göster" opens the focused dealer's open balances for a copy
// of the session; the representative's own session stays as it was.
void TstSecCari::bakiyeler()
{
    QFETCH(QString, kullanici);
    QFETCH(bool, fiyat);
    auto d = ac(QStringLiteral("DEMO-") + kullanici);
#if __has_include("bakiyesiparisleru.h")
    // Dealers with an open order line: not cancelled, less delivered than ordered, and in states 1
    // to 6.
    const QList<int> acik = tamsayilar(depo_->sutun(QStringLiteral(
        "SELECT DISTINCT s.cari_id FROM siparis_satir ss JOIN siparis s ON s.id=ss.siparis_id "
        "WHERE ss.iptal=0 AND ss.teslim < ss.miktar AND s.durum BETWEEN 1 AND 6")));
    d->sBitBtn2->click();
    int carino = 0;
    // Takes the first listed dealer with an open balance that is not the session's own, so a
    // change leaking into the session would show.
    for (int r = 0; r < d->CARILER->RecordCount() && !carino; ++r) {
        const int c = d->CARILER->deger(r, d->CARILER->alanNo(QStringLiteral("CARINO"))).toInt();
        if (acik.contains(c) && c != bilgi_.CARINO())
            carino = c;
    }
    QVERIFY(carino > 0);
    QVERIFY(d->CARILER->Locate(QStringLiteral("CARINO"), carino));
    d->cxGrid1->SatiraGit(d->CARILER->imlec());
    const TSonucBilgisi once = bilgi_;
    int formCari = 0, satir = 0;
    // The defaults are the opposite of what is expected, so if the balances form never shows, the
    // comparisons below fail.
    bool fiyatVar = !fiyat, ilkFiyat = !fiyat;
    diyalogda<hesap::Tbakiyesiparisler>([&](hesap::Tbakiyesiparisler *b) {
        formCari = b->bilgi().CARINO();
        satir = b->bakiyesepet->RecordCount();
        fiyatVar = b->F1->isVisible();
        ilkFiyat = b->cxGrid2->KolonGorunurMu(b->cxGrid2->KolonNo(QStringLiteral("ILKFIYAT")));
    });
    QVERIFY(d->B1->isEnabled());
    d->B1->trigger();
    QCOMPARE(formCari, carino);
    QVERIFY(satir > 0);
    // The price controls and the ILKFIYAT column are visible only for the type 2 representative.
    QCOMPARE(fiyatVar, fiyat);
    QCOMPARE(ilkFiyat, fiyat);
    QVERIFY(bilgi_ == once);
#else
    Q_UNUSED(fiyat);
    // Without the balances form, the action is disabled.
    QVERIFY(!d->B1->isEnabled());
#endif
}

// No basket line anywhere and no order in the six states: the basket button
// shows no number, the state buttons "0".
void TstSecCari::bosSayilar()
{
    // These statements change the store for the rest of the process. The slot is declared last,
    // and QtTest runs slots in declaration order.
    QVERIFY(depo_->calistir(QStringLiteral("DELETE FROM sepet")));
    // State 7 is outside the six states the buttons count, so every count becomes 0.
    QVERIFY(depo_->calistir(QStringLiteral("UPDATE siparis SET durum=7")));
    for (const char *idsi : {"DEMO-TEMSILCI1", "DEMO-TEMSILCI2"}) {
        auto d = ac(QLatin1String(idsi));
        // An empty basket count leaves the button blank rather than showing "0".
        QCOMPARE(d->sepettus->text(), QString());
        for (int n = 2; n <= 7; ++n)
            QCOMPARE(d->durumTusu(n)->text(), QStringLiteral("0"));
        d->sepettus->click();
        QCOMPARE(d->CARILER->RecordCount(), 0);
        QVERIFY(d->GroupBox1->isHidden());
    }
}

QTEST_MAIN(TstSecCari)
#include "tst_seccari.moc"
