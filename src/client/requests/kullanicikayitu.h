// "Şifre Değiştirme İsteği": the dealer's firm and user data, pre-filled
// from the server, sent to the distributor as a password-change request.
// Its first line names the workstation ID. Sending leaves the dialog open
// with everything typed in place; a failed send says so in Turkish.
#pragma once

#include "baglantiu.h"

#include <QDialog>
#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
class TBaglanti;

class Tkullanicikayit : public QDialog {
    Q_OBJECT
public:
    // Creates the dialog with its own copies of the connection and the
    // session record and pre-fills it (blocks while the server answers).
    static Tkullanicikayit *Ac(QWidget *owner, const TBaglanti &baglanti, const TSonucBilgisi &bilgi);
    ~Tkullanicikayit() override;

    QLabel *lblid;   // "Bilgisayar ID: …"
    QLineEdit *firmaadi, *adres1, *adres2, *ilce, *sehir, *telefon, *fax, *vd, *vn, *yetkili;
    QLineEdit *kullaniciadi, *sifre, *mail, *kargoambar;
    QPushButton *Button2;   // "Gönder"
    QPushButton *Button1;   // "Kapat"

    void Button1Click();
    void Button2Click();

signals:
    void gonderildi(bool basarili);   // after the result message

private:
    Tkullanicikayit(QWidget *owner, const TBaglanti &baglanti, const TSonucBilgisi &bilgi);
    void BilgiDoldur();
    bool AlanKontrol();
    void SifreIstekGonder();

    QString _idsi;
    std::unique_ptr<TBaglanti> con;
    TSonucBilgisi Bilgim;
};
