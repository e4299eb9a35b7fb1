// The smaller platform pieces: style and font mapping, currency and date
// edits in the Turkish locale, the radio group, the animated picture and the
// image lists.
#include "animasyonluresim.h"
#include "paraedit.h"
#include "radyogrubu.h"
#include "simgeler.h"
#include "stil.h"
#include "tarihsecici.h"

#include <QCalendarWidget>
#include <QLineEdit>
#include <QMovie>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QSignalSpy>
#include <QStyle>
#include <QtTest>

using namespace kt;

namespace {

// A 1×1 GIF with two frames (white, then black), 100 ms each, looping.
QByteArray ikiKareliGif()
{
    // The length is passed explicitly because the bytes contain zeros, which would end a plain
    // C-string constructor early.
    QByteArray g("GIF89a\x01\x00\x01\x00\x80\x00\x00\xff\xff\xff\x00\x00\x00", 19);
    g += QByteArray("!\xff\x0bNETSCAPE2.0\x03\x01\x00\x00\x00", 19);
    // Both frames append the same two leading blocks; only the last five-byte block differs
    // between frame 0 and frame 1.
    for (int kare = 0; kare < 2; ++kare) {
        g += QByteArray("!\xf9\x04\x00\x0a\x00\x00\x00", 8);
        g += QByteArray(",\x00\x00\x00\x00\x01\x00\x01\x00\x00", 10);
        g += kare == 0 ? QByteArray("\x02\x02\x44\x01\x00", 5) : QByteArray("\x02\x02\x4c\x01\x00", 5);
    }
    g += ';';
    return g;
}

}  // namespace

class TstBilesenler : public QObject {
    Q_OBJECT

private slots:
    // Runs once before every test here; the expected texts "1.234,50" and "01.03.2024" depend on
    // this Turkish default locale.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey)); }
    void stilVeYaziTipleri();
    void paraEdit();
    void tarihSecici();
    void radyoGrubu();
    void animasyonluResim();
    void simgeListeleri();
};

void TstBilesenler::stilVeYaziTipleri()
{
    QVERIFY(StilUygula(*qApp));
    QCOMPARE(QApplication::palette().color(QPalette::Highlight), QColor(46, 125, 154));
    QVERIFY(qApp->styleSheet().contains(QStringLiteral("QTabBar::tab")));
    // Tahoma's stand-in sets text about as wide as Tahoma (the column weights
    // were drawn for it) and draws every Turkish letter.
    const QFont tahoma(QStringLiteral("Tahoma"));
    // QFontInfo reports the family actually matched, so this passes only where Tahoma and Arial
    // both resolve to Liberation Sans.
    QCOMPARE(QFontInfo(tahoma).family(), QStringLiteral("Liberation Sans"));
    for (const QChar c : QStringLiteral("ĞÜŞİÖÇğüşıöç"))
        QVERIFY(QFontMetrics(tahoma).inFont(c));
    QCOMPARE(QFontInfo(QFont(QStringLiteral("Arial"))).family(), QStringLiteral("Liberation Sans"));
}

void TstBilesenler::paraEdit()
{
    ParaEdit e;
    e.SetValue(1234.5);
    // 1234.5 gets a dot for thousands, a comma for decimals and always two decimals.
    QCOMPARE(e.text(), QStringLiteral("1.234,50"));
    QCOMPARE(e.alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);

    e.show();
    QVERIFY(QTest::qWaitForWindowExposed(&e));
    // Selecting everything first makes the typed digits replace "1.234,50" instead of being
    // inserted into it.
    e.selectAll();
    QTest::keyClicks(&e, "2500");
    // The keypad's decimal key gives the Turkish comma.
    QTest::keyClick(&e, Qt::Key_Period, Qt::KeypadModifier);
    QTest::keyClicks(&e, "75");
    QTest::keyClick(&e, Qt::Key_Return);
    // "2500", the comma and "75" give 2500.75 once Return commits the text.
    QCOMPARE(e.Value(), 2500.75);
    QCOMPARE(e.text(), QStringLiteral("2.500,75"));
    // -0.004 rounds to zero at two decimals and is shown without a minus sign.
    e.SetValue(-0.004);
    QCOMPARE(e.text(), QStringLiteral("0,00"));
}

void TstBilesenler::tarihSecici()
{
    TarihSecici t;
    QCOMPARE(t.Date(), QDate::currentDate());
    QVERIFY(t.calendarPopup());
    t.SetDate(QDate(2024, 3, 1));
    QCOMPARE(t.text(), QStringLiteral("01.03.2024"));
    QCOMPARE(t.calendarWidget()->firstDayOfWeek(), Qt::Monday);
}

void TstBilesenler::radyoGrubu()
{
    RadyoGrubu r(QStringLiteral("Kargo Türleri"));
    QSignalSpy tik(&r, &RadyoGrubu::tiklandi);
    r.SetItems({QStringLiteral("Alıcı Ödemeli"), QStringLiteral("Gönderici Ödemeli"), QStringLiteral("Elden")});
    // New items leave nothing chosen, reported as -1.
    QCOMPARE(r.ItemIndex(), -1);
    r.SetItemIndex(1);
    QCOMPARE(r.ItemIndex(), 1);
    // A choice set from code emits tiklandi too, once, with the index as its argument.
    QCOMPARE(tik.count(), 1);
    QCOMPARE(tik.last().at(0).toInt(), 1);
    r.findChildren<QRadioButton *>().at(2)->click();
    QCOMPARE(r.ItemIndex(), 2);
    QCOMPARE(tik.last().at(0).toInt(), 2);
    r.SetItemIndex(-1);
    QCOMPARE(r.ItemIndex(), -1);
    // Replacing the items drops the old buttons and the selection with them.
    r.SetItems({"A"});
    QCOMPARE(r.ItemIndex(), -1);
    QCOMPARE(r.findChildren<QRadioButton *>().size(), 1);

    // A design width narrower than a choice: the group grows, the choice stays whole.
    QWidget pencere;
    auto *teslim = new RadyoGrubu(QStringLiteral("Teslim Durumu"));
    // The stretching line edit would squeeze the group down to this 60-pixel minimum if the group
    // did not grow for its longest choice.
    teslim->setMinimumWidth(60);
    teslim->SetItems({QStringLiteral("Kargo ile"), QStringLiteral("Ambardan Teslim")});
    auto *duzen = new QHBoxLayout(&pencere);
    duzen->addWidget(teslim);
    duzen->addWidget(new QLineEdit, 1);
    pencere.resize(500, 200);
    pencere.show();
    QVERIFY(QTest::qWaitForWindowExposed(&pencere));
    const QRadioButton *uzun = teslim->findChildren<QRadioButton *>().at(1);
    QVERIFY(teslim->width() > 60);
    QVERIFY(uzun->width() >= uzun->sizeHint().width());
}

void TstBilesenler::animasyonluResim()
{
    AnimasyonluResim a;
    QVERIFY(!a.ResimVar());
    QVERIFY(a.VeriYukle(ikiKareliGif()));
    QVERIFY(a.ResimVar());
    QCOMPARE(a.ResimBoyutu(), QSize(1, 1));
    QCOMPARE(a.movie()->frameCount(), 2);
    // The movie runs only while the widget is shown; hiding or SetAnimate(false) keeps it stopped.
    QVERIFY(a.movie()->state() != QMovie::Running);   // hidden: no animation
    a.show();
    QVERIFY(QTest::qWaitForWindowExposed(&a));
    QCOMPARE(a.movie()->state(), QMovie::Running);
    a.SetAnimate(false);
    QVERIFY(a.movie()->state() != QMovie::Running);

    // Bytes that are not a picture leave the shown picture alone.
    QVERIFY(!a.VeriYukle(QByteArray("bozuk veri")));
    // Empty data fails like bad data, and neither replaces the loaded two-frame picture.
    QVERIFY(!a.VeriYukle({}));
    QVERIFY(a.ResimVar());
    QCOMPARE(a.movie()->frameCount(), 2);

    // The loading state drops the picture and asks for a square of the given side, here 32 × 32.
    a.Yukleniyor(32);
    QVERIFY(!a.ResimVar());
    QCOMPARE(a.sizeHint(), QSize(32, 32));
    a.Temizle();
    QVERIFY(!a.ResimVar());
}

void TstBilesenler::simgeListeleri()
{
    QCOMPARE(durumSimgeleri().size(), 11);
    QCOMPARE(evetHayirSimgeleri().size(), 3);
    QCOMPARE(resimSimgeleri().size(), 1);
    for (const QPixmap &p : durumSimgeleri())
        QCOMPARE(p.deviceIndependentSize().toSize(), QSize(24, 24));
    // The icons that codes use are all different from each other.
    const QList<int> kullanilan{0, 1, 2, 4, 5, 8, 10};
    for (int i : kullanilan)
        for (int j : kullanilan)
            if (i < j)
                QVERIFY2(durumSimgeleri()[i].toImage() != durumSimgeleri()[j].toImage(),
                         qPrintable(QStringLiteral("%1 ve %2 aynı").arg(i).arg(j)));
    QVERIFY(evetHayirSimgeleri()[0].toImage() != evetHayirSimgeleri()[1].toImage());

    const QHash<int, int> h1 = durumSimgeHaritasi();
    // Status code to icon index, e.g. code 0 → icon 4 and code 6 → icon 10; the seven targets are
    // exactly the indices checked as distinct above.
    QCOMPARE(h1.value(0), 4);
    QCOMPARE(h1.value(1), 0);
    QCOMPARE(h1.value(2), 8);
    QCOMPARE(h1.value(3), 2);
    QCOMPARE(h1.value(4), 1);
    QCOMPARE(h1.value(5), 5);
    QCOMPARE(h1.value(6), 10);
    // The short variant (true) has no entry for code 6, and its descriptions are shorter, as code
    // 5 shows.
    QVERIFY(!durumSimgeHaritasi(true).contains(6));
    QCOMPARE(durumAciklamalari(true).value(5), QStringLiteral("Tedarik"));
    QCOMPARE(durumAciklamalari().value(5), QStringLiteral("Tedarik Sürecinde"));
}

// QTEST_MAIN builds a full application object, which the shown widgets and the style calls need.
QTEST_MAIN(TstBilesenler)
#include "tst_bilesenler.moc"
