// The installer download; see dosyaindiru.h.
#include "dosyaindiru.h"

#include "indirmekurallari.h"
#include "mesajgoster.h"
#include "utils.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QProcess>
#include <QProgressBar>
#include <QShowEvent>
#include <QTemporaryFile>
#include <QTimer>
#include <QVBoxLayout>
#include <cstdio>
#include <unistd.h>

namespace {

constexpr int kZamanAsimi = 60000;
constexpr int kCubukOlcegi = 10000;   // the bar counts in ten-thousandths

}  // namespace

Tdosyaindir::Tdosyaindir(QWidget *owner)
    : QDialog(owner, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      NetHTTPClient1(new QNetworkAccessManager(this))
{
    setObjectName(QStringLiteral("dosyaindir"));
    setWindowTitle(QStringLiteral("Dosya İndir"));
    setFixedSize(543, 309);

    sLabel1 = new QLabel(this);
    sLabel1->setObjectName(QStringLiteral("sLabel1"));
    sLabel1->setAlignment(Qt::AlignCenter);
    sLabel1->setWordWrap(true);
    QFont f = sLabel1->font();
    f.setPixelSize(17);
    f.setBold(true);
    sLabel1->setFont(f);

    bilgi = new QLabel(this);
    bilgi->setObjectName(QStringLiteral("bilgi"));
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setFixedHeight(30);
    ProgressBar1->setRange(0, kCubukOlcegi);
    ProgressBar1->setValue(0);
    ProgressBar1->setTextVisible(false);

    auto *ana = new QVBoxLayout(this);
    ana->addWidget(sLabel1, 1);
    ana->addWidget(bilgi);
    ana->addWidget(ProgressBar1);

    baslatici = [](const QString &program, const QStringList &argumanlar) {
        // The installer outlives this program: it must not write into the
        // program's standard channels, which close when it ends.
        QProcess p;
        p.setProgram(program);
        p.setArguments(argumanlar);
        p.setWorkingDirectory(QFileInfo(program).absolutePath());
        p.setStandardInputFile(QProcess::nullDevice());
        p.setStandardOutputFile(QProcess::nullDevice());
        p.setStandardErrorFile(QProcess::nullDevice());
        return p.startDetached();
    };
}

Tdosyaindir::~Tdosyaindir()
{
    if (cevap_) {
        cevap_->disconnect(this);
        cevap_->abort();
    }
}

Tdosyaindir *Tdosyaindir::Yeni(QWidget *owner, int _y)
{
    auto *d = new Tdosyaindir(owner);
    d->sLabel1->setText(GuncellemeNotu(_y));
    d->adres = guncelleme::KurulumAdresi();
    d->dosya = guncelleme::KurulumDosyasi();
    d->basladi = false;
    return d;
}

void Tdosyaindir::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // Once the dialog is on screen, so the notice shows while it loads.
    QTimer::singleShot(0, this, &Tdosyaindir::FormActivate);
}

void Tdosyaindir::FormActivate() { Indir(); }

void Tdosyaindir::Indir()
{
    if (basladi)
        return;
    basladi = true;

    // An installer of an earlier update goes first.
    if (QFileInfo::exists(dosya) && !QFile::remove(dosya)) {
        DosyaHatasi(QStringLiteral("Eski kurulum dosyası silinemedi:\n") + dosya);
        return;
    }
    const QFileInfo hedef(dosya);
    QDir().mkpath(hedef.absolutePath());
    // Written under a name of its own and renamed only when complete.
    gecici_ = std::make_unique<QTemporaryFile>(hedef.absoluteFilePath() + QStringLiteral(".XXXXXX.part"));
    if (!gecici_->open()) {
        DosyaHatasi(QStringLiteral("Kurulum dosyası yazılamıyor:\n") + hedef.absolutePath() + u'\n' +
                    gecici_->errorString());
        return;
    }

    QNetworkRequest istek(adres);
    istek.setTransferTimeout(kZamanAsimi);
    istek.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    istek.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    istek.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    istek.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    istek.setRawHeader("Accept",
                       "text/html,application/xhtml+xml,application/xml;q=0.9,image/webp,image/apng,*/*;q=0.8");
    // Accept-Encoding is left to the network layer: it asks for gzip and
    // deflate itself and then also unpacks the answer.
    istek.setRawHeader("Accept-Language", "en-US,tr-TR;q=0.8,tr;q=0.6,en;q=0.4");
    istek.setRawHeader("User-Agent", "Mozilla/5.0 (Windows NT 10.0; Win64; x64) AppleWebKit/537.36 (KHTML, like Gecko) "
                                     "Chrome/60.0.3112.32 Safari/537.36");
    cevap_ = NetHTTPClient1->get(istek);
    // Progress counts what has arrived against the announced length, on
    // every piece: the network layer's own progress signal skips pieces
    // that follow each other closely, and gives a total at the end of an
    // answer that announced none.
    QNetworkReply *c = cevap_;
    connect(c, &QNetworkReply::readyRead, this, [this, c]() {
        const QByteArray parca = c->readAll();
        alinan_ += parca.size();
        if (!yazmaHatasi_ && gecici_->write(parca) != parca.size())
            yazmaHatasi_ = true;
        const QVariant uzunluk = c->header(QNetworkRequest::ContentLengthHeader);
        NetHTTPClient1ReceiveData(alinan_, uzunluk.isValid() ? uzunluk.toLongLong() : -1);
    });
    connect(cevap_, &QNetworkReply::finished, this, &Tdosyaindir::IndirmeBitti);
}

void Tdosyaindir::NetHTTPClient1ReceiveData(qint64 okunan, qint64 toplam)
{
    if (toplam <= 0)
        return;
    bilgi->setText(guncelleme::IlerlemeMetni(okunan, toplam));
    ProgressBar1->setValue(int(double(okunan) / double(toplam) * kCubukOlcegi));
}

void Tdosyaindir::IndirmeBitti()
{
    QNetworkReply *c = cevap_;
    cevap_ = nullptr;
    c->deleteLater();
    const QByteArray kalan = c->readAll();
    alinan_ += kalan.size();
    if (!yazmaHatasi_ && gecici_->write(kalan) != kalan.size())
        yazmaHatasi_ = true;

    const QVariant durum = c->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!durum.isValid()) {
        // No answer at all: refused, unreachable, timed out.
        gecici_.reset();
        NetHTTPClient1RequestError(c->errorString());
        return;
    }
    qint64 duyurulan = -1;
    const QVariant uzunluk = c->header(QNetworkRequest::ContentLengthHeader);
    const QByteArray kodlama = c->rawHeader("Content-Encoding").trimmed().toLower();
    if (uzunluk.isValid() && (kodlama.isEmpty() || kodlama == "identity"))
        duyurulan = uzunluk.toLongLong();
    QString engel = guncelleme::BaslatmaEngeli(
        durum.toInt(), c->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString(), duyurulan, alinan_);
    if (engel.isEmpty() && c->error() != QNetworkReply::NoError)
        engel = c->errorString();
    if (!engel.isEmpty()) {
        gecici_.reset();
        NetHTTPClient1RequestError(engel);
        return;
    }
    if (yazmaHatasi_ || !gecici_->flush() || ::fsync(gecici_->handle()) != 0) {
        DosyaHatasi(QStringLiteral("Kurulum dosyası yazılamadı:\n") + dosya + u'\n' + gecici_->errorString());
        gecici_.reset();
        return;
    }
    gecici_->setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString geciciAd = gecici_->fileName();
    gecici_->close();
    if (::rename(QFile::encodeName(geciciAd).constData(), QFile::encodeName(dosya).constData()) != 0) {
        DosyaHatasi(QStringLiteral("Kurulum dosyası kaydedilemedi:\n") + dosya);
        gecici_.reset();
        return;
    }
    gecici_->setAutoRemove(false);
    gecici_.reset();
    KurulumBaslat(dosya);
}

void Tdosyaindir::DosyaHatasi(const QString &metin)
{
    // The dialog stays; there is no new attempt, only "close".
    kt::MesajGoster(metin, kt::MesajTipi::Hata, {kt::Dugme::Tamam}, kt::Dugme::Tamam);
    emit bitti();
}

void Tdosyaindir::KurulumBaslat(const QString &yol)
{
    if (!baslatici(yol, {QStringLiteral("/silent")}))
        DuzMesaj(QStringLiteral("Hata Oluştu !\r\nHata: Kurulum başlatılamadı: ") + yol);
    Bitir();
}

void Tdosyaindir::NetHTTPClient1RequestError(const QString &hata)
{
    DuzMesaj(QStringLiteral("Hata Oluştu !\r\nHata: ") + hata);
    Bitir();
}

void Tdosyaindir::Bitir()
{
    programBitti_ = true;
    ProgramiBitir();
    // Only reached where a test's end hook let the program go on.
    emit bitti();
    reject();
}
