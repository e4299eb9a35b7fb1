// Order line grid; see siparissatirlari.h.
#include "siparissatirlari.h"

#include "simgeler.h"

namespace hesap {

// Builds the column table in this order: the shown columns, the columns of one list only, hidden
// columns the chooser offers, hidden columns it does not offer, and last the hidden columns of one
// list only. The integer after the caption is the width weight, and 0 gives no share of the width.
QVector<kt::IzgaraKolonu> siparisSatirKolonlari(SatirListesi liste)
{
    using K = kt::IzgaraKolonu;
    const bool bakiye = liste == SatirListesi::Bakiyeler;
    QVector<K> k;
    k << K("VERILISTARIHI", "Sipariş Tarihi", 1).Ozet(kt::OzetTuru::Sayi) << K("BARKOD", "Barkod", 2)
      << K("FINISHKOD", "FinishKod", 2) << K("OEMNO", "OEMNo", 2) << K("STOKADI", "Stok Açıklama", 3)
      << K("MIKTAR", "Miktar", 1).Ozet(kt::OzetTuru::Toplam) << K("BIRIMFIYAT", "Birim Fiyat", 1)
      << K("TUTAR", "Tutar", 1) << K("INDIRIMYAZI", "İn.Oranı%", 2).Ortala() << K("NETBIRIMFIYAT", "Net Fiyat", 1)
      << K("KDV", {}, 1) << K("VERGITUTARI", "Vergi Tutarı", 1) << K("NETTUTAR", "Net Tutar", 1)
      << K("VEREN", "Veren", 1) << K("TESLIMEDILEN", "Teslim Edilen", 1)
      << K("KALAN", "Kalan Bakiye", 1).Ozet(kt::OzetTuru::Toplam);
    // Balances only. The status column uses the shared icon map and descriptions with key 6
    // removed from both, so that status gets neither an icon nor a text here.
    if (bakiye) {
        QHash<int, int> durum = kt::durumSimgeHaritasi();
        durum.remove(6);
        QHash<int, QString> aciklama = kt::durumAciklamalari();
        aciklama.remove(6);
        k << K("DURUM", "Durum", 1).Durum(durum, aciklama);
        // Kept hidden and out of the chooser, because the opener of the balances decides whether
        // to show them.
        k << K("ILKFIYAT", "İlk Fiyat", 1).Gizli().SecicideYok() << K("ELDEKI", "Eldeki", 1).Gizli().SecicideYok()
          << K("ALINANSIPARIS", {}, 1).Gizli().SecicideYok() << K("VERILENSIPARIS", {}, 1).Gizli().SecicideYok();
    } else {
        // In the order detail the order number is hidden but offered. The balances get their
        // SIPARISNO later as hidden and not offered, so each list has exactly one SIPARISNO
        // column.
        k << K("SIPARISNO", "Sipariş No", 0).Gizli();
    }
    // Hidden, offered by the chooser.
    k << K("TARIH", "Tarih", 1).Gizli() << K("INDIRIMORANI1", "İn.Oranı%", 1).Gizli()
      << K("INDIRIMORANI2", {}, 1).Gizli() << K("INDIRIMORANI3", {}, 1).Gizli() << K("INDIRIMORANI4", {}, 1).Gizli()
      << K("KUR", "Kur", 1).Gizli() << K("SAAT", "Saat", 1).Gizli() << K("ACIKLAMA", "Açıklama", 1).Gizli()
      << K("OEM1", {}, 1).Gizli() << K("OEM2", {}, 1).Gizli() << K("OEM3", {}, 1).Gizli() << K("OEM4", {}, 1).Gizli()
      << K("DIGERADI", {}, 1).Gizli() << K("DPKOD", {}, 1).Gizli() << K("MARKA", "Marka", 1).Gizli()
      << K("MODEL", "Model", 1).Gizli() << K("ANAGRUP", "Ana Grup", 1).Gizli()
      << K("OZELKOD", "Özel Kod", 1).Gizli() << K("PKOD", {}, 1).Gizli();
    // Hidden, never offered.
    const auto gizli = [](const char *alan, const QString &baslik = {}, int agirlik = 1) {
        // The default weight is 1, and a caption can be left empty. These fields stay in the table
        // so that their values can still be read from the rows without ever showing.
        return K(QLatin1String(alan), baslik, agirlik).Gizli().SecicideYok();
    };
    k << gizli("SIRANO", {}, 0) << gizli("AKTAR", {}, 0) << gizli("STOKNO", {}, 0) << gizli("TESLIM", {}, 0)
      << gizli("KARGO", {}, 0) << gizli("INDIRIMTUTAR", QStringLiteral("İndirim Tutar")) << gizli("KURTL")
      << gizli("VERENIDNO") << gizli("TESLIMID") << gizli("KARGOID") << gizli("IDNO") << gizli("VERENSIRANO")
      << gizli("CARIKOD", QStringLiteral("Cari Kod")) << gizli("CARIADI", QStringLiteral("Cari Adı"))
      << gizli("STOK_STOKNO") << gizli("URETICIKODU");
    // The final list-specific hidden fields: STOKHAR_NO and SIPARISNO for the balances, CARINO for
    // the order detail.
    if (bakiye)
        k << gizli("SIPARISNO", QStringLiteral("Sipariş No"), 0) << gizli("STOKHAR_NO", {}, 0);
    else
        k << gizli("CARINO");
    return k;
}

kt::IzgaraStili siparisSatirStili()
{
    // Starts from the grid's default style and changes only these four settings. Row selection is
    // off, so a single cell takes the focus, and group footers are off.
    kt::IzgaraStili s;
    s.baslikYuksekligi = 40;
    s.satirYuksekligi = 40;
    s.satirSecimi = false;
    s.grupAltlari = false;
    return s;
}

}  // namespace hesap
