// The demo's benchmark mode (`korvel-server --demo-kiyas`): one dealer with
// a long history, for measuring the client's statement and previous-orders
// tabs. Amounts are whole cents from our own random stream, dates lie in the
// 18 months before the demo's reference day, so every run writes the same.

#include "admin.h"
#include "demoic.h"

#include <QElapsedTimer>
#include <cstdio>

namespace ks {

namespace {

// This returns the first column of the first row as an int: 0 when no row comes back, and also 0
// for NULL.
int sayi(const QSqlDatabase &db, const QString &sql, std::initializer_list<QVariant> v)
{
    Sorgu s(db, sql);
    s.bagla(v).calistir();
    return s.sonraki() ? s.deger(0).toInt() : 0;
}

}  // namespace

// This tops up BAYI3's dealer to hareketSayisi movements and siparisSayisi orders inside one write
// transaction. Existing rows are counted and kept, so a rerun adds only the rows still missing.
void demoKiyasCarisi(Depo &d, int hareketSayisi, int siparisSayisi)
{
    QElapsedTimer sure;
    sure.start();
    Islem t(d);
    const QSqlDatabase db = t.db();
    const int kullanici = sayi(db, QStringLiteral("SELECT id FROM kullanici WHERE adi=?"), {QStringLiteral("BAYI3")});
    // With no BAYI3 (kullanici 0), or a BAYI3 without a dealer, this gives 0 and the function
    // stops.
    const int cari = sayi(db, QStringLiteral("SELECT COALESCE(cari_id, 0) FROM kullanici WHERE id=?"), {kullanici});
    const int stoklar = sayi(db, QStringLiteral("SELECT COUNT(*) FROM stok"), {});
    if (!cari || !stoklar) {
        std::fprintf(stderr, "korvel-server: no demo dealer BAYI3 for the benchmark mode\n");
        return;
    }
    // With an empty table, MIN gives NULL, which becomes 0 and is later bound as NULL.
    const int teslim = sayi(db, QStringLiteral("SELECT MIN(id) FROM teslim_cinsi"), {});
    const int kargo = sayi(db, QStringLiteral("SELECT MIN(id) FROM kargo_cinsi"), {});
    const QDate son = demo::referansTarihi();
    // These are the days in the 18 months before the reference day: 548, from 2025-06-10.
    const int gunler = int(son.addMonths(-18).daysTo(son));

    const int varHareket = sayi(db, QStringLiteral("SELECT COUNT(*) FROM cari_hareket WHERE cari_id=?"), {cari});
    demo::Rastgele r = demo::akis(0x4B49594153ULL, quint64(cari));
    Sorgu hareket(db, QStringLiteral("INSERT INTO cari_hareket(cari_id, tarih, vade, turadi, evrakno, aciklama, borc, "
                                     "alacak) VALUES(?, ?, ?, ?, ?, ?, ?, ?)"));
    // Each row keeps its place in the spread. For example, i = 0 lies 548 days back, and half-way
    // through lies about 274 days back. The qint64 product avoids overflow for large counts.
    for (int i = varHareket; i < hareketSayisi; ++i) {
        // Invoices and collections in turn; a collection pays most of what
        // the invoice before it asked.
        const QDate g = son.addDays(-gunler + qint64(i) * gunler / hareketSayisi);
        // Even i writes an invoice and odd i a collection. A collection's credit is 97% of its own
        // draw.
        const bool fatura = i % 2 == 0;
        // Amounts run from 10.00 to 25000.00 in whole cents.
        const double tutar = r.aralik(1000, 2500000) / 100.0;
        hareket.bagla({cari, demo::gunMetni(g), demo::gunMetni(g.addDays(60)),
                       fatura ? QStringLiteral("Satış Faturası") : QStringLiteral("Tahsilat"),
                       QStringLiteral("K%1").arg(i, 7, 10, QLatin1Char('0')),
                       fatura ? QStringLiteral("Kıyas faturası") : QStringLiteral("Kıyas tahsilatı"), fatura ? tutar : 0.0,
                       fatura ? 0.0 : tutar * 0.97})
            .calistir();
    }

    const int varSiparis = sayi(db, QStringLiteral("SELECT COUNT(*) FROM siparis WHERE cari_id=?"), {cari});
    Sorgu siparis(db, QStringLiteral("INSERT INTO siparis(cari_id, veren_id, tarih, teslim_id, kargo_cinsi_id, aciklama, "
                                     "bizim_mesaj, durum) VALUES(?, ?, ?, ?, ?, ?, ?, ?)"));
    // Price and VAT are copied from the stok row. If no stok row has the drawn id, no line is
    // written.
    Sorgu satir(db, QStringLiteral("INSERT INTO siparis_satir(siparis_id, stok_id, miktar, teslim, birimfiyat, ind1, kdv, "
                                   "veren_id, verilis) SELECT ?, id, ?, ?, listefiyat1, ?, kdv, ?, ? FROM stok WHERE id=?"));
    for (int i = varSiparis; i < siparisSayisi; ++i) {
        const QDate g = son.addDays(-gunler + qint64(i) * gunler / siparisSayisi);
        const QString an = demo::anMetni(g, 9 * 3600 + r.aralik(0, 8 * 3600));
        const int durum = r.aralik(1, 7);
        siparis.bagla({cari, kullanici, an, teslim ? QVariant(teslim) : QVariant(), kargo ? QVariant(kargo) : QVariant(),
                       QStringLiteral("Kıyas siparişi %1").arg(i + 1), QStringLiteral("Alındı"), durum})
            .calistir();
        const qint64 id = siparis.sonEklenen();
        for (int k = 0; k < 3; ++k) {
            const int miktar = r.aralik(1, 20);
            // Status 7 delivers the whole quantity; any other status delivers 0 up to the ordered
            // amount.
            satir.bagla({id, miktar, durum == 7 ? miktar : r.aralik(0, miktar), r.yuzde(50) ? 10.0 : 0.0, kullanici,
                         an, 1 + int(r.alt(quint32(stoklar)))})
                .calistir();
        }
    }
    t.onayla();
    // Existing rows are never removed, so the totals are the larger of the existing count and the
    // target.
    std::fprintf(stderr, "korvel-server: benchmark dealer has %d movements and %d orders (%.1f s)\n",
                 std::max(varHareket, hareketSayisi), std::max(varSiparis, siparisSayisi),
                 double(sure.elapsed()) / 1000.0);
}

}  // namespace ks
