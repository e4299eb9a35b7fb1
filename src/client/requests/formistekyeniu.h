// The distributor's web request form inside the program: an unregistered
// workstation fills and sends it there. The opener sets the caption and
// the page (sitem->Ac); "Kapat" closes the dialog, and what follows is the
// opener's.
#pragma once

#include <QDialog>

class QPushButton;
namespace kt {
class WebGorunum;
}

class Tformistekyeni : public QDialog {
    Q_OBJECT
public:
    explicit Tformistekyeni(QWidget *owner = nullptr);

    kt::WebGorunum *sitem;
    QPushButton *Button1;   // "Kapat"

    void Button1Click();
};

