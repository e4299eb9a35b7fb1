// "Dosya İndir": the server publishes another installer version than this
// client's. The dialog downloads the installer with progress, saves it in
// the user's local data folder, starts it with "/silent" and ends the
// program so that the installer can replace it. There is no way round the
// update: a failed download says why and ends the program too.
//
// Only an answer 200 whose body is as long as announced is started; the
// file is written under a temporary name, made executable for the user
// only and then renamed, so a partial or foreign answer never runs. Where
// the file cannot be written the dialog says so and stays open; closing it
// lets the login go on.
#pragma once

#include <QDialog>
#include <QUrl>
#include <functional>
#include <memory>

class QLabel;
class QNetworkAccessManager;
class QNetworkReply;
class QProgressBar;
class QTemporaryFile;
class TBaglanti;

class Tdosyaindir : public QDialog {
    Q_OBJECT
public:
    // The dialog for the server's version `_y`; the download starts when it
    // first shows.
    static Tdosyaindir *Yeni(QWidget *owner, int _y);
    ~Tdosyaindir() override;

    TBaglanti *bag = nullptr;   // set by the opener; the download does not use it

    QLabel *sLabel1;              // the notice
    QLabel *bilgi;                // progress line
    QProgressBar *ProgressBar1;

    QUrl adres;                   // the installer location
    QString dosya;                // the local file
    // Starts the saved installer; QProcess::startDetached unless a test
    // replaces it. False when it could not be started.
    std::function<bool(const QString &program, const QStringList &argumanlar)> baslatici;

    // The dialog has ended the program (seen only where a test's end hook
    // lets the program go on).
    bool ProgramBitti() const { return programBitti_; }

    void NetHTTPClient1ReceiveData(qint64 okunan, qint64 toplam);
    void NetHTTPClient1RequestError(const QString &hata);

signals:
    void bitti();   // the program has been ended, or the dialog stays open after a file error

public slots:
    void reject() override;   // not while the download runs: the update cannot be skipped

protected:
    void showEvent(QShowEvent *e) override;

private:
    explicit Tdosyaindir(QWidget *owner);
    void FormActivate();
    void Indir();
    void IndirmeBitti();
    void DosyaHatasi(const QString &metin);
    void KurulumBaslat(const QString &yol);
    void Bitir();

    bool basladi = false;
    bool programBitti_ = false;
    QNetworkAccessManager *NetHTTPClient1;
    QNetworkReply *cevap_ = nullptr;
    std::unique_ptr<QTemporaryFile> gecici_;
    qint64 alinan_ = 0;   // bytes of the body so far
    bool yazmaHatasi_ = false;
};
