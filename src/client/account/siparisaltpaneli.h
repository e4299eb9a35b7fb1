// The lower panel that the order detail and the balances form share: the
// order's footer data ("Sipariş Bilgileri"), the two notes, the five totals
// ("Tutar") and the buttons "Kapat", "Excel Kaydet" and "Tekrar Sipariş".
#pragma once

#include "siparistoplam.h"

#include <QString>
#include <QWidget>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class TSiparisDipAyrinti;

namespace hesap {

// The memo "Siparişi Alanın Notu:": our note, and when the representative's
// note holds more than blanks, a line of 22 hyphens, "Satıcı Notu:" and the
// note as it came.
QString alanNotuMetni(const QString &bizimMesaj, const QString &saticiNotu);

class TSiparisAltPaneli : public QWidget {
    Q_OBJECT
public:
    explicit TSiparisAltPaneli(QWidget *parent = nullptr);

    // Footer labels and notes; `saticiNotuyla` adds the representative's
    // note to ours (order detail only).
    void DipYaz(const TSiparisDipAyrinti &asagi, bool saticiNotuyla);
    void ToplamYaz(const SiparisToplamlari &t);

    QLabel *_sipdurun, *_teslimcinsi, *_kargocinsi, *_kargo, *_veren;
    QPlainTextEdit *_sizin, *_bizim;
    QLabel *aratoplaml, *indiriml, *nettutarl, *vergil, *geneltoplaml;
    QPushButton *Button1;   // "Kapat"
    QPushButton *Button2;   // "Excel Kaydet"
    QPushButton *Button3;   // "Tekrar Sipariş" (order detail with a basket; hidden otherwise)
};

}  // namespace hesap
