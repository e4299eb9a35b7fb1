// The rules of the customer selection, apart from its window: the search
// text, the dealer lists behind the top-bar buttons, the texts of the
// "Cari Bilgileri" panel, the three report requests and the report file.
#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <QVector>
#include <functional>
#include <optional>

class QIODevice;
class TSonucBilgisi;

namespace temsilci {

// Every dotless "ı" becomes "i" (the server's dealer names are searched
// with the dotted letter).
QString IHarfDuzelt(const QString &metin);
// What a text search sends: IHarfDuzelt, then trimmed at both ends.
QString aramaMetni(const QString &edit);

// The seven dealer lists of the top bar, by the list code `n` of
// CariSepetVer: caption source, hint and object name of each button.
struct DurumTusu {
    int kod;               // 1 … 7
    const char *ad;        // object name ("sepettus" …)
    QString ipucu;         // hint, "\r\n" as the system writes it
};
const QVector<DurumTusu> &durumTuslari();

// The caption of the basket button: empty below 1.
QString sepetSayisiMetni(int adet);

// One value text of the panel as the value comes: a missing value gives an
// empty text, numbers their plain decimal form.
QString degerMetni(const QVariant &v);
// The balance line: TLBAKIYE with "#,###,##0.00", one blank, then DURUM.
QString bakiyeMetni(const QVariant &tlbakiye, const QVariant &durum);

// The texts of the panel's value labels for one dealer row, by label name
// (carikod, cariadi, yetkili, ozelkod, anagrup, altgrup, adres1, adres2,
// ilce, vergi, telefon1, telefon2, fax1, fax2, gsm, email, indirim, vade,
// bakiye). `alan` gives a field's value of the row.
QVector<QPair<QString, QString>> cariBilgileri(const std::function<QVariant(const QString &)> &alan);

// The three reports of the pop-up menu.
enum class Rapor { CariOzeti, AlisSatisTablosu, TopluAlacakVadeleri };

struct RaporIstegi {
    int raporno = 0;       // also the `bolum` of RaporGetir
    int carino = 0;
    QString saticiadi;
    bool ikiTarih = false; // the date dialog shows both rows
};

// What a report asks of the server. The dealer reports need a focused row
// with CARINO > 0 (empty result otherwise): the summary is for that row, the
// purchase/sales table for the dealer the session acts for. `satirVar` tells
// whether a row is focused.
std::optional<RaporIstegi> raporIstegi(Rapor rapor, bool satirVar, int satirCarino, const QString &satirSaticisi,
                                       const TSonucBilgisi &bilgi);

// Documents + "/rapor" + (raporno + carino) + ".pdf".
QString raporDosyaYolu(const QString &belgeler, int raporno, int carino);

// Reads the report stream in blocks of 1024 bytes until a read returns
// fewer; the bytes when they are exactly `boy` (and `boy` is not 0),
// nothing otherwise.
std::optional<QByteArray> raporAkisiniOku(QIODevice &akis, qint64 boy);

}  // namespace temsilci
