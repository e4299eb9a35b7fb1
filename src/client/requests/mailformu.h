// "Mail Gönder": a subject and a text to the distributor. The server keeps
// the mail in its outbox with the dealer's data of this workstation. The
// mail travels on a worker; meanwhile "Gönder" is disabled and the dialog
// cannot be closed. After a send, failed or not, the texts stay.
#pragma once

#include "beklesinu.h"
#include "baglantiu.h"

#include <QDialog>
#include <QStringList>
#include <memory>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class TBaglanti;

class Tmailform : public QDialog {
    Q_OBJECT
public:
    // The dialog with its own copies of the connection and the session record.
    static Tmailform *Ac(QWidget *owner, const TBaglanti &baglanti, const TSonucBilgisi &bilgi);
    ~Tmailform() override;

    QLineEdit *baslik;        // "Konu:", the subject
    QPlainTextEdit *konu;     // "Mail:", the text
    QPushButton *Button2;     // "Gönder"
    QPushButton *Button1;     // "Kapat"

    void Button1Click();
    void Button2Click();
    bool gonderiliyor() const;

    // Sends one mail on `con` (opened here, closed after); true when it
    // failed. Any thread.
    static bool MailGonder(TBaglanti &con, const QString &idsi, const QString &baslik, const QStringList &satirlar);

signals:
    void gonderildi(bool hata);   // after the result message

public slots:
    void reject() override;       // not while a mail is being sent

protected:
    void closeEvent(QCloseEvent *e) override;

private:
    Tmailform(QWidget *owner, const TBaglanti &baglanti, const TSonucBilgisi &bilgi);
    bool KontrolEt();

    std::unique_ptr<TBaglanti> con;
    TSonucBilgisi Bilgim;
    TIsciSayaci isciler_;
};
