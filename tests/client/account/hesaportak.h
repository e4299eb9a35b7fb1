// What the account tests share: a window logged in as a demo user of a real
// server, raw calls on a connection of their own, and the message recorder.
#pragma once

#include "../catalogue/testpencere.h"
#include "izgara.h"
#include "veriseti.h"

#include <QSignalSpy>
#include <QTableView>
#include <QtTest>

struct HesapOrtami {
    std::unique_ptr<TestPencere> w;

    // The window of the demo user whose workstation is `idsi`, acting for
    // `carino` when given (representatives choose a dealer at login).
    bool kur(const kt::SunucuSureci &srv, const QString &idsi = QStringLiteral("DEMO-BAYI3"), int carino = 0)
    {
        w = std::make_unique<TestPencere>();
        if (!w->oturumAc(srv, idsi))
            return false;
        if (carino)
            w->sbilgi().setCARINO(carino);
        w->show();
        return true;
    }
    // One call on a connection of its own.
    void cagir(const std::function<void(TServerMethods1Client &)> &f)
    {
        // A copy shares the window's session.
        auto b = w->bagc().CloneConnection();
        b->Open();
        TServerMethods1Client p(b.get());
        f(p);
    }
    template <class F>
    kw::Tablo tablo(F f)
    {
        kw::Tablo t;
        cagir([&](TServerMethods1Client &p) {
            if (const kw::Tablo *x = f(p))
                t = *x;
        });
        return t;
    }
    // The connection pointed at a port where nothing listens.
    void sunucuyuKapat() { w->portAyarla(1); }
};

// The display texts of one column of a dataset, in row order.
inline QStringList kolonMetinleri(const kt::VeriSeti &ds, const QString &alan)
{
    QStringList l;
    const int a = ds.alanNo(alan);
    for (int r = 0; r < ds.satirSayisi(); ++r)
        l << ds.deger(r, a).toString();
    return l;
}

inline QVariantList kolonDegerleri(const kw::Tablo &t, const QString &alan)
{
    QVariantList l;
    for (int r = 0; r < t.satirSayisi(); ++r)
        l << t.hucre(r, alan);
    return l;
}
