// The embedded web view; see webgorunum.h.
#include "webgorunum.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLibraryInfo>
#include <QPushButton>
#include <QStackedLayout>
#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <unistd.h>

namespace {

// Runs before main(), so before any QApplication exists: the engine reads
// both settings when it starts.
struct MotorHazirligi {
    // The constructor of the global object below runs during static initialisation of this file.
    MotorHazirligi()
    {
        // Chromium refuses its sandbox as root, and CI containers lack the
        // namespaces it needs.
        const bool kok = ::geteuid() == 0;
        // CI counts only when it is set to a non-empty value.
        const bool ci = !qEnvironmentVariableIsEmpty("CI");
        // A value the user has set, even an empty one, is left untouched.
        if ((kok || ci) && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
            qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
        // This attribute has to be set before the application object is created, which static
        // initialisation ensures.
        QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    }
} motorHazirligi;

QString yardimciSurec()
{
    // The environment variable is checked first; otherwise the helper is looked for in Qt's
    // library executables folder.
    const QString ortam = qEnvironmentVariable("QTWEBENGINEPROCESS_PATH");
    if (!ortam.isEmpty())
        return ortam;
    return QLibraryInfo::path(QLibraryInfo::LibraryExecutablesPath) + QStringLiteral("/QtWebEngineProcess");
}

}  // namespace

namespace kt {

QString WebGorunum::baslatmaEngeli()
{
    // The engine needs a real window system; on these platforms it aborts.
    const QString platform = QGuiApplication::platformName();
    if (platform == QLatin1String("offscreen") || platform == QLatin1String("minimal"))
        return QStringLiteral("Bu ortamda ekran bulunmadığından web sayfası program içinde gösterilemiyor.");
    // A missing helper process ends the whole program inside the engine.
    if (!QFileInfo(yardimciSurec()).isExecutable())
        return QStringLiteral("Web görüntüleme bileşeni (QtWebEngineProcess) bulunamadı; "
                              "web sayfası program içinde gösterilemiyor.");
    // An empty string means nothing blocks the engine.
    return {};
}

WebGorunum::WebGorunum(QWidget *ebeveyn) : QWidget(ebeveyn)
{
    // The stack switches between the notice page and the view. The notice page is added first, so
    // it is what shows when no view is ever added.
    yigin_ = new QStackedLayout(this);
    yigin_->setContentsMargins(0, 0, 0, 0);

    uyariSayfasi_ = new QWidget(this);
    uyariSayfasi_->setObjectName(QStringLiteral("webUyari"));
    auto *dikey = new QVBoxLayout(uyariSayfasi_);
    dikey->setContentsMargins(24, 24, 24, 24);
    dikey->addStretch(1);
    uyariYazisi_ = new QLabel(uyariSayfasi_);
    uyariYazisi_->setObjectName(QStringLiteral("webUyariYazisi"));
    uyariYazisi_->setWordWrap(true);
    uyariYazisi_->setAlignment(Qt::AlignCenter);
    // The text can be selected so the reason or address can be copied.
    uyariYazisi_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    dikey->addWidget(uyariYazisi_);
    auto *tuslar = new QHBoxLayout;
    tuslar->addStretch(1);
    tarayiciTusu_ = new QPushButton(QStringLiteral("Tarayıcıda Aç"), uyariSayfasi_);
    tarayiciTusu_->setObjectName(QStringLiteral("tarayiciTusu"));
    tekrarTusu_ = new QPushButton(QStringLiteral("Tekrar Dene"), uyariSayfasi_);
    tekrarTusu_->setObjectName(QStringLiteral("tekrarTusu"));
    tuslar->addWidget(tarayiciTusu_);
    tuslar->addWidget(tekrarTusu_);
    tuslar->addStretch(1);
    dikey->addLayout(tuslar);
    dikey->addStretch(2);
    yigin_->addWidget(uyariSayfasi_);

    connect(tarayiciTusu_, &QPushButton::clicked, this, &WebGorunum::TarayicidaAc);
    // Retry reloads the last address through Ac.
    connect(tekrarTusu_, &QPushButton::clicked, this, [this]() { Ac(adres_); });

    // With an obstacle no view is created at all: gorunum_ stays null and the notice is shown
    // without a retry button.
    const QString engel = baslatmaEngeli();
    if (engel.isEmpty())
        gorunumKur();
    else
        uyariGoster(engel, false);
}

void WebGorunum::gorunumKur()
{
    gorunum_ = new QWebEngineView(this);
    gorunum_->setObjectName(QStringLiteral("webSayfasi"));
    yigin_->addWidget(gorunum_);
    yigin_->setCurrentWidget(gorunum_);
    // Each load's end decides what shows. Success returns to the view and clears the notice, so
    // uyari() becomes empty again.
    connect(gorunum_, &QWebEngineView::loadFinished, this, [this](bool tamam) {
        if (tamam) {
            yigin_->setCurrentWidget(gorunum_);
            uyariYazisi_->clear();
        } else {
            uyariGoster(QStringLiteral("Sayfa açılamadı:\n%1\nBağlantınızı kontrol edip tekrar deneyin ya da "
                                       "sayfayı tarayıcıda açın.")
                            .arg(adres_.toString()),
                        true);
        }
        emit yuklendi(tamam);
    });
    connect(gorunum_->page(), &QWebEnginePage::renderProcessTerminated, this,
            [this](QWebEnginePage::RenderProcessTerminationStatus durum, int) {
                // A normal exit of the renderer is not reported.
                if (durum == QWebEnginePage::NormalTerminationStatus)
                    return;
                uyariGoster(QStringLiteral("Web görüntüleme bileşeni çalışamadı (grafik desteği veya ekran "
                                           "bulunamıyor olabilir); sayfa program içinde gösterilemiyor."),
                            true);
                emit yuklendi(false);
            });
}

void WebGorunum::Ac(const QUrl &adres)
{
    adres_ = adres;
    // The tooltip shows the address the browser button would open.
    tarayiciTusu_->setToolTip(adres.toString());
    if (!gorunum_) {
        // Without an engine only the failure signal is sent; the notice set in the constructor
        // stays.
        emit yuklendi(false);
        return;
    }
    // The view comes back to the front before loading, so an earlier failure notice goes away
    // while the new page loads.
    yigin_->setCurrentWidget(gorunum_);
    uyariYazisi_->clear();
    gorunum_->load(adres);
}

bool WebGorunum::gomulu() const { return gorunum_ && yigin_->currentWidget() == gorunum_; }

QString WebGorunum::uyari() const { return gomulu() ? QString() : uyariYazisi_->text(); }

void WebGorunum::uyariGoster(const QString &metin, bool tekrarDenenebilir)
{
    uyariYazisi_->setText(metin);
    // Retry is offered only when a view exists to reload into.
    tekrarTusu_->setVisible(tekrarDenenebilir && gorunum_);
    yigin_->setCurrentWidget(uyariSayfasi_);
}

void WebGorunum::TarayicidaAc()
{
    // An address that is empty or invalid, as before any Ac call, opens nothing.
    if (adres_.isValid())
        QDesktopServices::openUrl(adres_);
}

}  // namespace kt
