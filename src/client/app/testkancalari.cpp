// Environment hooks for scripted runs; see testkancalari.h.
#include "testkancalari.h"

#include "Unit1.h"
#if __has_include("formistekyeniu.h")
#include "formistekyeniu.h"
#include "webgorunum.h"
#endif
#include "girisformu.h"
#include "izgara.h"
#include "mesajgoster.h"
#include "seccariu.h"
#include "veriseti.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <cstdio>

namespace {

// Matches the answer word case-insensitively. A known word is used only when the dialog offers
// that button; otherwise, and for any other word such as "varsayilan", the dialog's default button
// is returned.
kt::Dugme istenenDugme(const QString &ad, const kt::MesajBilgisi &m)
{
    const QString a = ad.toLower();
    const QList<QPair<QString, kt::Dugme>> adlar{{QStringLiteral("evet"), kt::Dugme::Evet},
                                                 {QStringLiteral("hayir"), kt::Dugme::Hayir},
                                                 {QStringLiteral("tamam"), kt::Dugme::Tamam},
                                                 {QStringLiteral("vazgec"), kt::Dugme::Vazgec}};
    for (const auto &[isim, dugme] : adlar)
        if (a == isim && m.dugmeler.contains(dugme))
            return dugme;
    return m.varsayilan;
}

// Watches for the login dialog, the main window and (when messages are
// answered) the request form being shown.
class Izleyici : public QObject {
public:
    // giris_ holds "AD:SIFRE" or "-". A cikisMs_ of -1 means no exit. Each showing of the customer
    // selection takes one step from the front of cari_.
    Izleyici(QString giris, int cikisMs, bool formuKapat, QStringList cari)
        : giris_(std::move(giris)), cikisMs_(cikisMs), formuKapat_(formuKapat), cari_(std::move(cari))
    {
    }

protected:
    // Reacts only to Show events and always returns false, so every event still reaches its widget
    // as usual.
    bool eventFilter(QObject *nesne, QEvent *olay) override
    {
        if (olay->type() != QEvent::Show)
            return false;
#if __has_include("formistekyeniu.h")
        // Prints the caption and address to stderr, flushing at once so the line survives an early
        // exit. The form's Button1 is clicked on the next turn of the event loop, after the show
        // has finished.
        if (auto *f = qobject_cast<Tformistekyeni *>(nesne); f && formuKapat_) {
            std::fprintf(stderr, "FORM %s: %s\n", f->windowTitle().toUtf8().constData(),
                         f->sitem->adres().toString().toUtf8().constData());
            std::fflush(stderr);
            QTimer::singleShot(0, f, [f]() { f->Button1->click(); });
            return false;
        }
#endif
        // The login is answered only once: giris_ is cleared, so a later showing is left to the
        // user. The QPointer lets the delayed click skip a dialog that has already closed.
        if (auto *g = qobject_cast<Tgirisform *>(nesne); g && !giris_.isEmpty()) {
            const QString g2 = giris_;
            giris_.clear();
            QPointer<Tgirisform> p(g);
            QTimer::singleShot(150, g, [p, g2]() {
                if (!p)
                    return;
                if (g2 == QStringLiteral("-")) {
                    p->Button2->click();
                    return;
                }
                // Text before the first colon is the name and the rest is the password. Without a
                // colon, left(-1) yields the whole string as the name and the password stays
                // empty.
                const qsizetype iki = g2.indexOf(u':');
                p->adi->setText(g2.left(iki));
                p->sifre->setText(iki < 0 ? QString() : g2.mid(iki + 1));
                p->Button1->click();
            });
        } else if (auto *d = qobject_cast<Tseccari *>(nesne); d && !cari_.isEmpty()) {
            // After sBitBtn2 is pressed, a code that Locate cannot find selects nothing and leaves
            // the dialog open, just as "*" does.
            const QString adim = cari_.takeFirst();
            QPointer<Tseccari> p(d);
            QTimer::singleShot(150, d, [p, adim]() {
                if (!p)
                    return;
                if (adim == QStringLiteral("-")) {
                    p->Button2->click();
                    return;
                }
                p->sBitBtn2->click();
                if (adim == QStringLiteral("+")) {
                    p->Button1->click();
                } else if (adim != QStringLiteral("*") && p->CARILER->Locate(QStringLiteral("CARIKOD"), adim)) {
                    p->cxGrid1->SatiraGit(p->CARILER->imlec());
                    p->Button1->click();
                }
            });
        } else if (auto *f = qobject_cast<TForm1 *>(nesne)) {
            // On every showing of the main window while steps remain, "Başka Cari Seç" is pressed
            // after 300 ms.
            if (!cari_.isEmpty())
                QTimer::singleShot(300, f, [f]() { f->musteritus->click(); });
            // The exit timer is armed only on the first showing; cikisMs_ becomes -1 right after.
            if (cikisMs_ >= 0) {
                const int ms = cikisMs_;
                cikisMs_ = -1;
                QTimer::singleShot(ms, f, [f]() { f->G1->trigger(); });
            }
        }
        return false;
    }

private:
    QString giris_;
    int cikisMs_;
    bool formuKapat_;
    QStringList cari_;
};

}  // namespace

// The message hook is installed only when an answer is given. KORVEL_CIKIS_MS counts whenever it
// parses as a number, so "0" exits at once. The watcher filters the whole application's events
// and, parented to qApp, lives as long as it does.
void OrtamKancalariniKur()
{
    const QString cevap = qEnvironmentVariable("KORVEL_MESAJ_CEVAP");
    if (!cevap.isEmpty()) {
        kt::MesajKancasiKur([cevap](const kt::MesajBilgisi &m) {
            std::fprintf(stderr, "MESAJ %d: %s\n", int(m.tip), m.metin.toUtf8().constData());
            std::fflush(stderr);
            return kt::dugmeSonucu(istenenDugme(cevap, m));
        });
    }
    const QString giris = qEnvironmentVariable("KORVEL_GIRIS");
    bool ok = false;
    const int cikis = qEnvironmentVariableIntValue("KORVEL_CIKIS_MS", &ok);
    const QStringList cari = qEnvironmentVariable("KORVEL_CARI").split(u',', Qt::SkipEmptyParts);
    if (!giris.isEmpty() || ok || !cevap.isEmpty() || !cari.isEmpty()) {
        auto *i = new Izleyici(giris, ok ? cikis : -1, !cevap.isEmpty(), cari);
        i->setParent(qApp);
        qApp->installEventFilter(i);
    }
}
