// The opening screens dialog; see acilisreklamu.h.
#include "acilisreklamu.h"

#include "animasyonluresim.h"
#include "baglanti.h"
#include "baglantiu.h"
#include "beklesinu.h"
#include "proxim.h"
#include "simgeler.h"
#include "tanitimkurallari.h"
#include "utils.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QResizeEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QSlider>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace bildirim {

// ---- TResimGosterici

TResimGosterici::TResimGosterici(QWidget *parent) : QWidget(parent), zoom_(new QSlider(Qt::Horizontal, this))
{
    // The slider value is the zoom in percent, 100 to 300, applied in paintEvent as value / 100;
    // it takes no focus, so the arrow keys are not taken by it.
    setCursor(Qt::PointingHandCursor);
    zoom_->setObjectName(QStringLiteral("zoom"));
    zoom_->setRange(100, 300);
    zoom_->setValue(100);
    zoom_->setCursor(Qt::ArrowCursor);
    zoom_->setFocusPolicy(Qt::NoFocus);
    auto *d = new QVBoxLayout(this);
    d->setContentsMargins(0, 0, 0, 0);
    // The stretches push the slider into the bottom right corner.
    d->addStretch(1);
    auto *y = new QHBoxLayout;
    y->addStretch(1);
    zoom_->setFixedWidth(160);
    y->addWidget(zoom_);
    d->addLayout(y);
    // Every zoom change repaints.
    connect(zoom_, &QSlider::valueChanged, this, qOverload<>(&QWidget::update));
}

void TResimGosterici::resimAyarla(const QImage &r)
{
    resim_ = r;
    // The slider's visibility is decided again for the new picture before it is painted.
    zoomGoster();
    update();
}

void TResimGosterici::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    zoomGoster();
}

// Example: an 800×600 picture in a 600×400 widget passes 2400 ≤ 2400 but fails 1800 ≤ 1600, so the
// slider shows. A null picture counts as fitting, and fitting resets the zoom to 100.
void TResimGosterici::zoomGoster()
{
    // Shown at three quarters of its own size or more, a picture fits: a
    // zoom would only blur it. A large one shrunk further keeps the zoom.
    const bool sigar = resim_.isNull() || (resim_.width() * 3 <= width() * 4 && resim_.height() * 3 <= height() * 4);
    if (sigar)
        zoom_->setValue(100);
    zoom_->setVisible(!sigar);
}

void TResimGosterici::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Base));
    if (resim_.isNull())
        return;
    // Fitted into the area above the track bar, keeping its proportions,
    // then zoomed about the centre.
    const QRect alan = !zoom_->isHidden() ? rect().adjusted(0, 0, 0, -zoom_->height()) : rect();
    QSizeF boy = QSizeF(resim_.size()).scaled(QSizeF(alan.size()), Qt::KeepAspectRatio);
    boy *= zoom_->value() / 100.0;
    QRectF hedef(QPointF(0, 0), boy);
    hedef.moveCenter(QRectF(alan).center());
    p.setClipRect(alan);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(hedef, resim_);
}

void TResimGosterici::mouseReleaseEvent(QMouseEvent *e)
{
    QWidget::mouseReleaseEvent(e);
    // A press dragged off the picture before release emits nothing.
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
        emit tiklandi();
}

// ---- Tacilisreklam

Tacilisreklam::Tacilisreklam(QWidget *owner) : QDialog(owner, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("acilisreklam"));
    // Frameless and of fixed size, the dialog draws its own white background and border.
    setStyleSheet(QStringLiteral("QDialog#acilisreklam { background: white; border: 1px solid #8a9aa8; }"));
    setFixedSize(606, 480);

    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignCenter);
    QFont bf = Label1->font();
    bf.setPixelSize(17);
    bf.setBold(true);
    Label1->setFont(bf);

    cxImage1 = new TResimGosterici(this);
    cxImage1->setObjectName(QStringLiteral("cxImage1"));

    // Builds the flat icon buttons, kept out of focus so keys reach the dialog.
    const auto tus = [this](const char *ad, QStyle::StandardPixmap simge, const QString &ipucu) {
        auto *t = new QToolButton(this);
        t->setObjectName(QString::fromLatin1(ad));
        t->setIcon(style()->standardIcon(simge));
        t->setIconSize(QSize(28, 28));
        t->setToolTip(ipucu);
        t->setFocusPolicy(Qt::NoFocus);
        t->setAutoRaise(true);
        return t;
    };
    Button1 = tus("Button1", QStyle::SP_ArrowLeft, QStringLiteral("Önceki"));
    Button2 = tus("Button2", QStyle::SP_ArrowRight, QStringLiteral("Sonraki"));
    gifstokara = new kt::AnimasyonluResim(this);
    gifstokara->setObjectName(QStringLiteral("gifstokara"));
    gifstokara->Yukleniyor(24);
    gifstokara->hide();
    Label2 = new QLabel(this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Button1xxx = new QPushButton(QStringLiteral("Kapat"), this);
    Button1xxx->setObjectName(QStringLiteral("Button1xxx"));
    Button1xxx->setFocusPolicy(Qt::NoFocus);
    Button1xxx->setAutoDefault(false);

    auto *alt = new QHBoxLayout;
    alt->setContentsMargins(8, 4, 8, 8);
    alt->addWidget(Button1);
    alt->addWidget(Button2);
    alt->addWidget(gifstokara);
    alt->addSpacing(6);
    alt->addWidget(Label2, 0, Qt::AlignVCenter);
    alt->addStretch(1);
    alt->addWidget(Button1xxx);

    auto *d = new QVBoxLayout(this);
    d->setContentsMargins(0, 10, 0, 0);
    d->setSpacing(10);
    d->addWidget(Label1);
    d->addWidget(cxImage1, 1);
    d->addLayout(alt);

    connect(Button1, &QToolButton::clicked, this, &Tacilisreklam::Button1Click);
    connect(Button2, &QToolButton::clicked, this, &Tacilisreklam::Button2Click);
    connect(Button1xxx, &QPushButton::clicked, this, &Tacilisreklam::Button1xxxClick);
    connect(cxImage1, &TResimGosterici::tiklandi, this, &Tacilisreklam::cxImage1Click);
}

Tacilisreklam::~Tacilisreklam() = default;

void Tacilisreklam::showEvent(QShowEvent *e)
{
    // After the base show the dialog is centred on its parent's top-level window and takes focus,
    // so key presses come to FormKeyDown.
    QDialog::showEvent(e);
    // Centred on the main window.
    if (QWidget *p = parentWidget())
        move(p->window()->frameGeometry().center() - rect().center());
    setFocus();
}

void Tacilisreklam::Ac(QWidget *owner, const TBaglanti &baglanti, const TSonucBilgisi &bilgi)
{
    // setParent with the present flags keeps the frameless dialog a window; without them Qt would
    // reset the flags. Page 1 is set and loaded; the old count stays until a load brings a new
    // one.
    if (owner && owner != parentWidget())
        setParent(owner, windowFlags());
    con_ = baglanti.CloneConnection();
    Bilgim_ = std::make_unique<TSonucBilgisi>(bilgi);
    sirasi_ = 1;
    REsimGoster(1);
}

void Tacilisreklam::REsimGoster(int i)
{
    // The buttons stay off and the animation on while yuklenen_, the number of running loads, is
    // above 0; the arrow keys still page meanwhile.
    Button1->setEnabled(false);
    Button2->setEnabled(false);
    gifstokara->show();
    ++yuklenen_;
    // Each load on its own copy: loads of pages turned quickly may overlap.
    std::shared_ptr<TBaglanti> bag(con_->CloneConnection().release());
    // The worker checks this pointer before touching the dialog, which may be gone by then.
    QPointer<Tacilisreklam> ben = this;
    AsyncBaslat([bag, i, ben] {
        // EkranYukle
        if (!BaglantiAc(*bag, 1))
            return;
        try {
            TServerMethods1Client p(bag.get());
            // Screen i is asked for by index i − 1; the count comes from the same load.
            const int adet = p.AcilisReklamAdet();
            const TAcilisEkran *e = p.AcilisREklamVer(i - 1);
            // No screen: nothing on the dialog changes.
            if (!e) {
                bag->Close();
                return;
            }
            const std::optional<QByteArray> veri = HexCevir(e->Resim());
            QImage resim;
            // Only data that decodes from hex and reads as JPEG counts as a picture.
            const bool okundu = veri && resim.loadFromData(*veri, "JPEG");
            const QString baslik = e->Baslik(), hedef = e->Arama();
            ArayuzdeCalistir([&] {
                // Only the page shown last counts.
                if (!ben || ben->sirasi_ != i)
                    return;
                // A picture that cannot be read leaves the previous title,
                // picture and counter; the link is the fetched screen's.
                if (okundu) {
                    ben->adet_ = adet;
                    ben->Label1->setText(baslik);
                    ben->cxImage1->resimAyarla(resim);
                    ben->sayaciYaz();
                }
                ben->arama = hedef;
            });
        } catch (const std::exception &) {
            // The previous title, picture and counter stay.
        }
        bag->Close();
    })->Await(this, [this] {
        if (--yuklenen_ == 0) {
            Button1->setEnabled(true);
            Button2->setEnabled(true);
            gifstokara->hide();
        }
        emit yuklendi();
    });
}

// Example: page 2 of 3 shows "2 / 3"; the count is that of the last screen read successfully, 0
// before any.
void Tacilisreklam::sayaciYaz() { Label2->setText(QString::number(sirasi_) + QStringLiteral(" / ") + QString::number(adet_)); }

void Tacilisreklam::Button1Click()
{
    // Page 1 has no previous page. The counter is written at once with the old count, before the
    // new picture arrives.
    if (sirasi_ == 1)
        return;
    --sirasi_;
    REsimGoster(sirasi_);
    sayaciYaz();
}

void Tacilisreklam::Button2Click()
{
    // Example: with a count of 3, page 3 stops here; with 0, before any screen was read, every
    // press stops.
    if (sirasi_ >= adet_)   // also before the count has come
        return;
    ++sirasi_;
    REsimGoster(sirasi_);
    sayaciYaz();
}

void Tacilisreklam::Button1xxxClick() { reject(); }

void Tacilisreklam::cxImage1Click()
{
    // A blank link closes as rejected, any other as accepted; the caller reads arama.
    if (arama.trimmed().isEmpty())
        reject();
    else
        accept();
}

void Tacilisreklam::keyPressEvent(QKeyEvent *e) { FormKeyDown(e); }

void Tacilisreklam::FormKeyDown(QKeyEvent *e)
{
    // Left and right page as the buttons do; every event is accepted, so none passes on to the
    // parent.
    switch (e->key()) {
    case Qt::Key_Left:
        Button1Click();
        break;
    case Qt::Key_Right:
        Button2Click();
        break;
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_Meta:
    case Qt::Key_AltGr:
        break;   // a modifier alone is not a key of its own yet
    default:
        reject();
        break;
    }
    e->accept();
}

}  // namespace bildirim
