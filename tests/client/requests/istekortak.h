// What the request tests share: a session of a demo user on a real server,
// the outbox rows the server stored, and a recorder of message dialogs.
#pragma once

#include "../catalogue/testpencere.h"
#include "girisdestegi.h"

#include <QHostAddress>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTcpServer>
#include <QUuid>
#include <QVariantMap>

// The connection and session record of the demo user registered for `idsi`.
struct IstekOturumu {
    TBaglanti bag;
    TSonucBilgisi bilgi;

    bool ac(const kt::SunucuSureci &srv, const QString &idsi)
    {
        portAyarla(srv.port());
        kt::girisBilgisiVer(bag, idsi);
        bag.Open();
        TServerMethods1Client p(&bag);
        const TSonucBilgisi *b = p.BuyukGetir(idsi);
        if (b)
            bilgi = *b;
        bag.Close();
        return b && b->Varmi();
    }
    void portAyarla(int port)
    {
        bag.Params.insert(QStringLiteral("HostName"), QStringLiteral("127.0.0.1"));
        bag.Params.insert(QStringLiteral("Port"), QString::number(port));
    }
    TMobilCariBilgisi cari()
    {
        bag.Open();
        TServerMethods1Client p(&bag);
        TMobilCariBilgisi c;
        if (const TMobilCariBilgisi *r = p.MobilCariBilgisiGetir(0, bilgi.BILGISAYARID()))
            c = *r;
        bag.Close();
        return c;
    }
};

// The outbox rows of the store, newest first, each as column → text.
inline QList<QVariantMap> gidenPosta(const QString &dbYolu)
{
    const QString ad = QUuid::createUuid().toString();
    QList<QVariantMap> satirlar;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), ad);
        db.setDatabaseName(dbYolu);
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=10000"));
        if (db.open()) {
            QSqlQuery q(db);
            q.exec(QStringLiteral("SELECT * FROM giden_posta ORDER BY id DESC"));
            while (q.next()) {
                QVariantMap m;
                for (int i = 0; i < q.record().count(); ++i)
                    m.insert(q.record().fieldName(i), q.value(i).toString());
                satirlar << m;
            }
        }
    }
    QSqlDatabase::removeDatabase(ad);
    return satirlar;
}

// A loopback port on which nothing listens.
inline int bosPort()
{
    QTcpServer s;
    s.listen(QHostAddress::LocalHost);
    return s.serverPort();
}
