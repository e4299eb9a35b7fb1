// The rules of the request dialogs, apart from their windows.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace istek {

// The lines of a memo's text: a final line break ends the last line and
// opens no empty one after it.
QStringList MemoSatirlari(const QString &metin);

// The memo's lines as one comma-separated text, as the distributor's mail
// reader splits it again: a line holding a blank, a control character, a
// comma or a double quote is written inside double quotes with each inner
// double quote doubled; other lines, empty ones too, as they are.
QString VirgulluMetin(const QStringList &satirlar);

// What a mail still lacks, checked in this order: the subject, then the
// text (blank after trimming counts as missing).
enum class MailEksigi { Yok, Baslik, Konu };
MailEksigi MailKontrolu(const QString &baslik, const QString &metin);
QString MailEksigiMesaji(MailEksigi e);   // "Lütfen Başlık Giriniz !" …

// The fields a password-change request must carry, in the order they are
// checked, with the message of each.
struct ZorunluAlan {
    QString ad;      // the edit's name
    QString mesaj;
};
const QList<ZorunluAlan> &SifreIstegiZorunluAlanlari();

}  // namespace istek
