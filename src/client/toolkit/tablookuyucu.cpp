// Spreadsheet and CSV reading; see tablookuyucu.h.
#include "tablookuyucu.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLocale>
#include <QXmlStreamReader>
#include <freexl.h>
#include <zip.h>

#include <memory>

namespace kt {

namespace {

// Up to 15 significant digits in the C locale give a dot as the decimal mark and no trailing
// zeros. For example, 2.5 gives "2.5" and 6001603190.0 gives "6001603190".
QString sayiMetni(double d) { return QLocale::c().toString(d, 'g', 15); }

void hucreKoy(QVector<QStringList> &satirlar, int satir, int kolon, const QString &deger)
{
    // Empty values and negative coordinates are dropped, so a row only reaches as far as its last
    // filled cell. Gaps before it are padded with empty rows and empty strings.
    if (satir < 0 || kolon < 0 || deger.isEmpty())
        return;
    while (satirlar.size() <= satir)
        satirlar.push_back({});
    QStringList &s = satirlar[satir];
    while (s.size() <= kolon)
        s << QString();
    s[kolon] = deger;
}

std::optional<QVector<QStringList>> xlsOku(const QString &yol, QString *hata)
{
    const void *h = nullptr;
    if (freexl_open(QFile::encodeName(yol).constData(), &h) != FREEXL_OK) {
        // A failed open may still hand back a handle, so it is closed here before returning.
        if (h)
            freexl_close(h);
        if (hata)
            *hata = QStringLiteral("Excel dosyası açılamadı");
        return std::nullopt;
    }
    // From here on the handle is closed on every return path.
    std::unique_ptr<const void, int (*)(const void *)> kapat(h, freexl_close);
    unsigned int satirSayisi = 0;
    unsigned short kolonSayisi = 0;
    // Only worksheet 0 is read; its dimensions bound both loops.
    if (freexl_select_active_worksheet(h, 0) != FREEXL_OK ||
        freexl_worksheet_dimensions(h, &satirSayisi, &kolonSayisi) != FREEXL_OK) {
        if (hata)
            *hata = QStringLiteral("Excel dosyasında sayfa yok");
        return std::nullopt;
    }
    QVector<QStringList> l;
    for (unsigned int r = 0; r < satirSayisi; ++r)
        for (unsigned short c = 0; c < kolonSayisi; ++c) {
            FreeXL_CellValue v;
            // A cell that cannot be read is skipped and stays empty.
            if (freexl_get_cell_value(h, r, c, &v) != FREEXL_OK)
                continue;
            QString s;
            switch (v.type) {
            case FREEXL_CELL_INT: s = QString::number(v.value.int_value); break;
            case FREEXL_CELL_DOUBLE: s = sayiMetni(v.value.double_value); break;
            case FREEXL_CELL_TEXT:
            case FREEXL_CELL_SST_TEXT:
            case FREEXL_CELL_DATE:
            case FREEXL_CELL_DATETIME:
            // Dates and times come through as the text FreeXL gives for them, not as numbers.
            case FREEXL_CELL_TIME: s = QString::fromUtf8(v.value.text_value); break;
            // Any other type leaves the text empty, and hucreKoy then ignores the cell.
            default: break;
            }
            hucreKoy(l, int(r), int(c), s.trimmed());
        }
    return l;
}

std::optional<QByteArray> zipParcasi(zip_t *z, const char *ad)
{
    zip_stat_t st;
    // A part must exist, report its size and be no larger than 200 MiB, because the buffer is
    // allocated from that reported size before reading.
    if (zip_stat(z, ad, 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE) || st.size > 200u * 1024 * 1024)
        return std::nullopt;
    zip_file_t *f = zip_fopen(z, ad, 0);
    if (!f)
        return std::nullopt;
    QByteArray b(qsizetype(st.size), Qt::Uninitialized);
    const zip_int64_t n = zip_fread(f, b.data(), st.size);
    zip_fclose(f);
    // A short read counts as a failure, so a part is returned only whole.
    if (n != zip_int64_t(st.size))
        return std::nullopt;
    return b;
}

// "B12" → column 1.
int kolonNo(QStringView ref)
{
    int k = 0;
    for (const QChar c : ref) {
        if (c < u'A' || c > u'Z')
            break;
        // Letters are read as base 26 with A = 1: "AB12" gives 1·26 + 2 = 28, minus 1 is column
        // 27. Reading stops at the first digit. A reference with no letters gives −1, which
        // hucreKoy drops.
        k = k * 26 + (c.unicode() - 'A' + 1);
    }
    return k - 1;
}

// The path of the workbook's first sheet: workbook.xml names it, its
// relationships give the file.
QString ilkSayfa(zip_t *z)
{
    const auto kitap = zipParcasi(z, "xl/workbook.xml");
    const auto iliski = zipParcasi(z, "xl/_rels/workbook.xml.rels");
    QString id;
    if (kitap) {
        QXmlStreamReader x(*kitap);
        // Scanning stops at the first sheet element that carries an id. The attribute is matched
        // by its local name, so the prefix in front of "id" does not matter.
        while (!x.atEnd() && id.isEmpty())
            if (x.readNext() == QXmlStreamReader::StartElement && x.name() == u"sheet")
                for (const QXmlStreamAttribute &a : x.attributes())
                    if (a.name() == u"id")
                        id = a.value().toString();
    }
    if (iliski && !id.isEmpty()) {
        QXmlStreamReader x(*iliski);
        while (!x.atEnd())
            if (x.readNext() == QXmlStreamReader::StartElement && x.name() == u"Relationship" &&
                x.attributes().value(QLatin1String("Id")) == id) {
                QString hedef = x.attributes().value(QLatin1String("Target")).toString();
                // A target starting with "/" is taken from the archive root; any other target is
                // relative to the xl/ folder.
                if (hedef.startsWith(u'/'))
                    return hedef.mid(1);
                return QStringLiteral("xl/") + hedef;
            }
    }
    // The usual first-sheet path is used when the workbook or its relationships are missing or do
    // not name the sheet.
    return QStringLiteral("xl/worksheets/sheet1.xml");
}

std::optional<QVector<QStringList>> xlsxOku(const QString &yol, QString *hata)
{
    int kod = 0;
    zip_t *z = zip_open(QFile::encodeName(yol).constData(), ZIP_RDONLY, &kod);
    if (!z) {
        if (hata)
            *hata = QStringLiteral("Excel dosyası açılamadı");
        return std::nullopt;
    }
    std::unique_ptr<zip_t, void (*)(zip_t *)> kapat(z, zip_discard);
    QStringList ortak;
    // Shared strings are optional. Each si element may hold several t runs, and they are joined
    // into one string. List position is the index that cells of type "s" refer to.
    if (const auto paylasilan = zipParcasi(z, "xl/sharedStrings.xml")) {
        QXmlStreamReader x(*paylasilan);
        QString si;
        bool icinde = false;
        while (!x.atEnd()) {
            const auto t = x.readNext();
            if (t == QXmlStreamReader::StartElement && x.name() == u"si") {
                icinde = true;
                si.clear();
            } else if (t == QXmlStreamReader::StartElement && x.name() == u"t" && icinde) {
                si += x.readElementText();
            } else if (t == QXmlStreamReader::EndElement && x.name() == u"si") {
                icinde = false;
                ortak << si;
            }
        }
    }
    const QString sayfaAdi = ilkSayfa(z);
    const auto sayfa = zipParcasi(z, sayfaAdi.toUtf8().constData());
    if (!sayfa) {
        if (hata)
            *hata = QStringLiteral("Excel dosyasında sayfa yok");
        return std::nullopt;
    }
    QVector<QStringList> l;
    QXmlStreamReader x(*sayfa);
    int satir = -1, kolon = -1;
    QString tur, deger;
    while (!x.atEnd()) {
        const auto t = x.readNext();
        if (t == QXmlStreamReader::StartElement) {
            if (x.name() == u"row") {
                const QString r = x.attributes().value(QLatin1String("r")).toString();
                // A row's r attribute is 1-based; a row without it follows the previous one.
                satir = r.isEmpty() ? satir + 1 : r.toInt() - 1;
            } else if (x.name() == u"c") {
                kolon = kolonNo(x.attributes().value(QLatin1String("r")));
                // The type decides how the value is read: "s" is a shared-string index, empty or
                // "n" is a number, "inlineStr" carries its text in a t element, and any other type
                // keeps the raw value text.
                tur = x.attributes().value(QLatin1String("t")).toString();
                deger.clear();
            } else if (x.name() == u"v" || (x.name() == u"t" && tur == u"inlineStr")) {
                deger += x.readElementText();
            }
        } else if (t == QXmlStreamReader::EndElement && x.name() == u"c") {
            QString s = deger;
            if (tur == u"s")
                s = ortak.value(deger.toInt());
            else if (tur.isEmpty() || tur == u"n") {
                bool tamam = false;
                // A numeric value is re-rendered through sayiMetni so stored forms come out plain.
                // If it does not parse as a number, the raw text stays.
                const double d = deger.toDouble(&tamam);
                if (tamam)
                    s = sayiMetni(d);
            }
            hucreKoy(l, satir, kolon, s.trimmed());
        }
    }
    // An XML error anywhere discards the rows already collected.
    if (x.hasError()) {
        if (hata)
            *hata = QStringLiteral("Excel dosyası bozuk");
        return std::nullopt;
    }
    return l;
}

}  // namespace

QVector<QStringList> csvAyir(const QString &metin)
{
    QString m = metin;
    // A byte-order mark is removed so it does not stick to the first cell.
    if (m.startsWith(QChar(0xFEFF)))
        m.remove(0, 1);
    // The separator comes from the first line alone: the most frequent of ';', tab and ','. Ties
    // go to the earlier one, so a line with none of them gives ';'. For example, "a,b;c,d" has two
    // commas against one semicolon and gives ','.
    const QString ilk = m.section(u'\n', 0, 0);
    QChar ayrac = u';';
    qsizetype enCok = -1;
    for (const QChar c : {u';', u'\t', u','})
        if (ilk.count(c) > enCok) {
            enCok = ilk.count(c);
            ayrac = c;
        }
    QVector<QStringList> l;
    QStringList satir;
    QString hucre;
    // `tirnak` means inside quotes. `dolu` marks a row that has seen a separator or a quote, so a
    // row of empty cells is kept while a blank line is not.
    bool tirnak = false, dolu = false;
    for (qsizetype i = 0; i < m.size(); ++i) {
        const QChar c = m[i];
        if (tirnak) {
            // Inside quotes, a doubled quote stands for one literal quote.
            if (c == u'"' && i + 1 < m.size() && m[i + 1] == u'"') {
                hucre += u'"';
                ++i;
            } else if (c == u'"') {
                tirnak = false;
            } else {
                // Separators and line ends inside quotes are cell content, so a quoted cell can
                // span lines.
                hucre += c;
            }
        } else if (c == u'"') {
            tirnak = true;
            dolu = true;
        } else if (c == ayrac) {
            // Trimming applies to the whole cell, so spaces inside quotes at its ends are removed
            // too.
            satir << hucre.trimmed();
            hucre.clear();
            dolu = true;
        } else if (c == u'\n' || c == u'\r') {
            // CR LF counts as one line end; a lone CR or LF also ends a line.
            if (c == u'\r' && i + 1 < m.size() && m[i + 1] == u'\n')
                ++i;
            if (dolu || !hucre.isEmpty())
                l.push_back(satir << hucre.trimmed());
            satir.clear();
            hucre.clear();
            dolu = false;
        } else {
            hucre += c;
        }
    }
    // The last row is kept even without a final line end.
    if (dolu || !hucre.isEmpty())
        l.push_back(satir << hucre.trimmed());
    return l;
}

std::optional<QVector<QStringList>> TabloOku(const QString &yol, QString *hata)
{
    // The extension is lower-cased, so ".XLSX" and ".xlsx" are read alike.
    const QString uzanti = QFileInfo(yol).suffix().toLower();
    if (!QFileInfo::exists(yol)) {
        if (hata)
            *hata = QStringLiteral("Dosya bulunamadı");
        return std::nullopt;
    }
    if (uzanti == u"xls")
        return xlsOku(yol, hata);
    if (uzanti == u"xlsx")
        return xlsxOku(yol, hata);
    // A .txt file is read as CSV as well.
    if (uzanti == u"csv" || uzanti == u"txt") {
        QFile f(yol);
        if (!f.open(QIODevice::ReadOnly)) {
            if (hata)
                *hata = f.errorString();
            return std::nullopt;
        }
        // The file is decoded as UTF-8 whatever its actual encoding.
        return csvAyir(QString::fromUtf8(f.readAll()));
    }
    if (hata)
        *hata = QStringLiteral("Yalnız .xlsx, .xls ve .csv dosyaları okunur");
    return std::nullopt;
}

}  // namespace kt
