// What the representative tests share: a demo server, the session of a demo
// representative, a connection whose every call is recorded (and whose
// answers a test may alter), and SQL on the server's store for fixtures
// and independent checks. The message recorder and the dialog stepper are
// the page tests' (testpencere.h).
#pragma once

#include "../catalogue/testpencere.h"
#include "baglanti.h"
#include "baglantiu.h"
#include "mesajgoster.h"
#include "proxim.h"
#include "girisdestegi.h"
#include "sunucusureci.h"
#include "tasiyici.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>
#include <QtTest>
#include <functional>
#include <memory>

// Forwards to the real HTTP transport and keeps each call's method and body;
// `cevabiDegistir` may rewrite an answer before the client reads it.
class KayitliTasiyici : public Tasiyici {
public:
    struct Cagri {
        QString metot;
        QByteArray govde;
    };
    std::shared_ptr<QList<Cagri>> cagrilar = std::make_shared<QList<Cagri>>();
    std::function<void(const QString &metot, HttpYanit &y)> cevabiDegistir;
    bool kopuk = false;   // nothing answers

    void ac(const QString &host, int port) override
    {
        if (kopuk)
            throw EUzakHata(QStringLiteral("bağlantı reddedildi"));
        ic_.ac(host, port);
    }
    void kapat() override { ic_.kapat(); }
    HttpYanit gonder(const QString &yol, const QByteArray &govde, const QByteArray &yetki) override
    {
        const QString metot = yol.section(u'/', -1);
        cagrilar->append({metot, govde});
        HttpYanit y = ic_.gonder(yol, govde, yetki);
        if (cevabiDegistir)
            cevabiDegistir(metot, y);
        return y;
    }
    std::unique_ptr<Tasiyici> yeni() const override { return std::make_unique<HttpTasiyici>(); }

private:
    HttpTasiyici ic_;
};

// A connection to `srv` over a recording transport.
struct KayitliBaglanti {
    KayitliTasiyici *tasiyici;
    std::unique_ptr<TBaglanti> bag;

    explicit KayitliBaglanti(const kt::SunucuSureci &srv)
    {
        auto t = std::make_unique<KayitliTasiyici>();
        tasiyici = t.get();
        bag = std::make_unique<TBaglanti>(std::move(t));
        bag->Params.insert(QStringLiteral("HostName"), QStringLiteral("127.0.0.1"));
        bag->Params.insert(QStringLiteral("Port"), QString::number(srv.port()));
    }
    // Logs in as the user of `idsi`; the login is not among the recorded calls.
    void girisYap(const QString &idsi)
    {
        kt::girisBilgisiVer(*bag, idsi);
        bag->Open();
        TServerMethods1Client(bag.get()).BuyukGetir(idsi);
        bag->Close();
        tasiyici->cagrilar->clear();
    }
    // The bodies of the calls of one method, in order.
    QList<QByteArray> govdeler(const QString &metot) const
    {
        QList<QByteArray> l;
        for (const auto &c : *tasiyici->cagrilar)
            if (c.metot == metot)
                l << c.govde;
        return l;
    }
};

// The session the server gives the workstation `idsi` ("DEMO-TEMSILCI1" …).
inline TSonucBilgisi oturum(const kt::SunucuSureci &srv, const QString &idsi)
{
    TBaglanti b;
    b.Params.insert(QStringLiteral("HostName"), QStringLiteral("127.0.0.1"));
    b.Params.insert(QStringLiteral("Port"), QString::number(srv.port()));
    b.Open();
    TServerMethods1Client p(&b);
    TSonucBilgisi s;
    if (const TSonucBilgisi *r = p.BuyukGetir(idsi))
        s = *r;
    b.Close();
    return s;
}

// SQL on the server's store, beside the running server.
class Depo {
public:
    explicit Depo(const QString &yol) : ad_(QUuid::createUuid().toString())
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), ad_);
        db.setDatabaseName(yol);
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=10000"));
        db.open();
    }
    ~Depo() { QSqlDatabase::removeDatabase(ad_); }

    bool calistir(const QString &sql) const
    {
        QSqlQuery q(QSqlDatabase::database(ad_));
        if (!q.exec(sql)) {
            qWarning() << q.lastError().text() << sql;
            return false;
        }
        return true;
    }
    // The first column of every row.
    QVariantList sutun(const QString &sql) const
    {
        QSqlQuery q(QSqlDatabase::database(ad_));
        QVariantList l;
        if (!q.exec(sql))
            qWarning() << q.lastError().text() << sql;
        while (q.next())
            l << q.value(0);
        return l;
    }
    QVariant deger(const QString &sql) const
    {
        const QVariantList l = sutun(sql);
        return l.isEmpty() ? QVariant() : l.first();
    }

private:
    QString ad_;
};
