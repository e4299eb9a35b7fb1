// The collection detail; see ayrinti_tahsilatu.h.
#include "ayrinti_tahsilatu.h"

#include "baglanti.h"
#include "izgara.h"
#include "mesajgoster.h"
#include "proxim.h"
#include "utils.h"
#include "veriseti.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSaveFile>
#include <QUrl>
#include <QVBoxLayout>

namespace hesap {

QString dekontYolu(int sirano)
{
    // Example: sirano 42 gives <Documents>/sanalposodeme42.pdf, so the same payment always maps to
    // the same file.
    return BelgelerKlasoru() + QStringLiteral("/sanalposodeme") + QString::number(sirano) + QStringLiteral(".pdf");
}

bool DekontKaydet(const QString &yol, const QByteArray &akis, qint64 boy)
{
    // A stale receipt must not pass for the new one.
    if (QFile::exists(yol))
        QFile::remove(yol);
    // Example: boy 5000 with 4096 bytes received returns false; since the old file was already
    // removed, nothing is left at `yol`.
    if (boy == 0 || akis.size() != boy)
        return false;
    // Missing parent folders are created so the open below does not fail for a missing directory.
    QDir().mkpath(QFileInfo(yol).absolutePath());
    // QSaveFile writes to a temporary file and replaces `yol` only on commit, so a failed or short
    // write leaves no partial PDF.
    QSaveFile f(yol);
    if (!f.open(QIODevice::WriteOnly) || f.write(akis) != akis.size())
        return false;
    return f.commit();
}

Tayrinti_tahsilat::Tayrinti_tahsilat(QWidget *AOwner) : QDialog(AOwner)
{
    setObjectName(QStringLiteral("ayrinti_tahsilat"));
    setWindowTitle(QStringLiteral("Evrak Ayrıntı"));
    TAH = new kt::VeriSeti(this);
    TAH->setObjectName(QStringLiteral("TAH"));
    cxGrid2 = new kt::Izgara(this);
    cxGrid2->setObjectName(QStringLiteral("cxGrid2"));
    kt::IzgaraStili s;
    s.grupAltlari = false;
    // Group footers are switched off for this grid; the other style settings keep their defaults.
    cxGrid2->StilAyarla(s);
    using K = kt::IzgaraKolonu;
    // Without captions: the headers show the field names.
    cxGrid2->KolonlariKur({K("Tarih"), K("Türü"), K("Cins"), K("Vade"), K("Tutar"), K("Açıklama"),
                           K("EvrakNo").Gizli(), K("Ref").Gizli(), K("Saat").Gizli(), K("Kur").Gizli().SecicideYok(),
                           K("KurTL").Gizli().SecicideYok(), K("Döviz Tutar").Gizli().SecicideYok()});
    cxGrid2->Bagla(TAH);

    Kapat = new QPushButton(QStringLiteral("Kapat"), this);
    Button2 = new QPushButton(QStringLiteral("Excel Kaydet"), this);
    belgeyaz = new QPushButton(QStringLiteral("PDF Al"), this);
    Kapat->setObjectName(QStringLiteral("Kapat"));
    Button2->setObjectName(QStringLiteral("Button2"));
    belgeyaz->setObjectName(QStringLiteral("belgeyaz"));
    // The button stays hidden until EnIyile sees a card payment number.
    belgeyaz->hide();
    auto *tuslar = new QHBoxLayout;
    for (QPushButton *b : {belgeyaz, Button2, Kapat}) {
        b->setMinimumSize(120, 40);
        // With autoDefault off, pressing Enter in the dialog does not click any of these buttons.
        b->setAutoDefault(false);
    }
    tuslar->addWidget(belgeyaz);
    tuslar->addStretch(1);
    tuslar->addWidget(Button2);
    tuslar->addWidget(Kapat);
    auto *dikey = new QVBoxLayout(this);
    dikey->addWidget(cxGrid2, 1);
    dikey->addLayout(tuslar);
    resize(1064, 529);
    connect(Kapat, &QPushButton::clicked, this, &Tayrinti_tahsilat::KapatClick);
    connect(Button2, &QPushButton::clicked, this, &Tayrinti_tahsilat::Button2Click);
    connect(belgeyaz, &QPushButton::clicked, this, &Tayrinti_tahsilat::belgeyazClick);
}

void Tayrinti_tahsilat::EnIyile()
{
    FormatAyarla(*TAH);
    // EnIyile must run after sirano is set, or "PDF Al" stays hidden.
    belgeyaz->setVisible(sirano > 0);
}

void Tayrinti_tahsilat::Button2Click() { cxGrid2->ExcelKaydet(); }

void Tayrinti_tahsilat::belgeyazClick()
{
    // With no connection set, the click does nothing.
    if (!con)
        return;
    const QString yol = dekontYolu(sirano);
    // The old file is removed first, so the existence check at the end can only see a file written
    // by this download.
    if (QFile::exists(yol))
        QFile::remove(yol);
    try {
        con->Open();
    } catch (const EUzakHata &) {
        // When the connection cannot be opened, a message is shown and nothing is downloaded.
        kt::MesajGoster(BaglantiHatasiMetni(), kt::MesajTipi::Hata, {kt::Dugme::Tamam}, kt::Dugme::Tamam);
        return;
    }
    try {
        TServerMethods1Client proxy(con);
        qint64 boy = 0;
        const QByteArray akis = proxy.SAnalPosPdfVer(sirano, boy);
        // The result is not checked here; whether a file now exists decides below whether anything
        // opens.
        DekontKaydet(yol, akis, boy);
    } catch (const EUzakHata &) {
        // A receipt that did not come leaves no file; nothing opens.
    }
    // Close runs after both a successful call and a caught remote error.
    con->Close();
    // Opens the PDF in the desktop's default viewer only when DekontKaydet wrote it.
    if (QFile::exists(yol))
        QDesktopServices::openUrl(QUrl::fromLocalFile(yol));
}

}  // namespace hesap
