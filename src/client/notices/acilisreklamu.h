// The opening screens: the distributor's pictures shown once after the
// start-up, paged with the arrow buttons or keys and a "1 / 3" counter. A
// click on the picture follows its link (the caller applies it); "Kapat" or
// any other key closes without following.
//
// Each page turn loads the count and the screen from the server on a worker
// with its own copy of the connection. Paging is never blocked: when pages
// are turned during a load, only the load of the page shown last is used.
#pragma once

#include <QDialog>
#include <QImage>
#include <QString>
#include <memory>

class QLabel;
class QSlider;
class QToolButton;
class QPushButton;
class TBaglanti;
class TSonucBilgisi;
namespace kt {
class AnimasyonluResim;
}

namespace bildirim {

// The picture of a screen: fitted into its area and zoomed by the track bar
// under it; the hand cursor tells that it can be clicked. The track bar shows
// only for a picture that had to be shrunk well below its own size to fit:
// one shown at about its own size has nothing to zoom into.
class TResimGosterici : public QWidget {
    Q_OBJECT
public:
    explicit TResimGosterici(QWidget *parent = nullptr);
    void resimAyarla(const QImage &r);
    const QImage &resim() const { return resim_; }
    QSlider *zoom() const { return zoom_; }

signals:
    void tiklandi();

protected:
    void paintEvent(QPaintEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;

private:
    void zoomGoster();

    QImage resim_;
    QSlider *zoom_;
};

class Tacilisreklam : public QDialog {
    Q_OBJECT
public:
    explicit Tacilisreklam(QWidget *owner = nullptr);
    ~Tacilisreklam() override;

    // Takes its own copies of the connection and the session record and
    // starts loading screen 1.
    void Ac(QWidget *owner, const TBaglanti &baglanti, const TSonucBilgisi &bilgi);
    void REsimGoster(int i);

    void Button1Click();       // previous
    void Button2Click();       // next
    void Button1xxxClick();    // "Kapat"
    void cxImage1Click();      // follow the link

    QString arama;             // link target of the shown screen

    QLabel *Label1;            // title
    TResimGosterici *cxImage1;
    QToolButton *Button1, *Button2;
    kt::AnimasyonluResim *gifstokara;
    QLabel *Label2;            // "2 / 3"
    QPushButton *Button1xxx;   // "Kapat"

    int sirasi() const { return sirasi_; }
    int adet() const { return adet_; }
    bool Yukleniyor() const { return yuklenen_ > 0; }

signals:
    void yuklendi();   // a load has ended (used or not)

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void showEvent(QShowEvent *e) override;

private:
    void FormKeyDown(QKeyEvent *e);
    void sayaciYaz();

    int adet_ = 0;
    std::unique_ptr<TBaglanti> con_;
    std::unique_ptr<TSonucBilgisi> Bilgim_;
    int sirasi_ = 1;
    int yuklenen_ = 0;
};

}  // namespace bildirim
