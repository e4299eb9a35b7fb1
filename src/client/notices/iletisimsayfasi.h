// The "İletişim" tab: the distributor's contact page, the root page of its
// B2B web site, in an embedded web view. The view (and the web engine with
// it) is made the first time the tab is shown; every showing loads the page
// again. Where the engine cannot run, the view says so in Turkish and
// offers the desktop browser.
#pragma once

#include <QUrl>
#include <QWidget>

namespace kt {
class WebGorunum;
}

namespace bildirim {

class TIletisimSayfasi : public QWidget {
    Q_OBJECT
public:
    explicit TIletisimSayfasi(QWidget *sekme);

    void iletisim_tabShow();
    kt::WebGorunum *WebBrowser1() const { return WebBrowser1_; }
    static QUrl adres();   // the web site's root page

protected:
    void showEvent(QShowEvent *e) override;

private:
    kt::WebGorunum *WebBrowser1_ = nullptr;
};

}  // namespace bildirim
