// The date dialog; see tarihsecu.h.
#include "tarihsecu.h"

#include <QCalendarWidget>
#include <QDateTime>
#include <QDateTimeEdit>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>

// The constructor lays out a three-row grid of two labelled date pickers and a button spanning
// both columns, then fills the pickers, so they never show an unset date.
Ttarihsec::Ttarihsec(QWidget *owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("tarihsec"));
    setWindowTitle(QStringLiteral("Tarih Seç"));
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);

    auto *izgara = new QGridLayout(this);
    izgara->setContentsMargins(14, 12, 14, 12);
    izgara->setHorizontalSpacing(10);
    izgara->setVerticalSpacing(8);
    // Each picker shows only day.month.year and has a pop-up calendar that starts on Monday. The
    // time of day is still held and comes from the clock reading in FormCreate.
    const auto secici = [this](const char *ad) {
        auto *d = new QDateTimeEdit(this);
        d->setObjectName(QLatin1String(ad));
        d->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
        d->setCalendarPopup(true);
        d->calendarWidget()->setFirstDayOfWeek(Qt::Monday);
        d->setMinimumWidth(150);
        return d;
    };
    Label1 = new QLabel(QStringLiteral("Tarih 1:"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    DateTimePicker1 = secici("DateTimePicker1");
    // Both rows carry the same caption, as the system has them.
    Label2 = new QLabel(QStringLiteral("Tarih 1:"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    DateTimePicker2 = secici("DateTimePicker2");
    Button1 = new QPushButton(QStringLiteral("Seç"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setMinimumHeight(32);
    Button1->setDefault(true);
    izgara->addWidget(Label1, 0, 0);
    izgara->addWidget(DateTimePicker1, 0, 1);
    izgara->addWidget(Label2, 1, 0);
    izgara->addWidget(DateTimePicker2, 1, 1);
    izgara->addWidget(Button1, 2, 0, 1, 2);
    connect(Button1, &QPushButton::clicked, this, &Ttarihsec::Button1Click);
    // FormCreate runs last because it writes into both pickers, which must already exist.
    FormCreate();
}

void Ttarihsec::FormCreate()
{
    // The clock is read once, so both pickers hold exactly the same moment.
    const QDateTime simdi = QDateTime::currentDateTime();
    DateTimePicker1->setDateTime(simdi);
    DateTimePicker2->setDateTime(simdi);
}

void Ttarihsec::TekTarih()
{
    // Hiding keeps DateTimePicker2's value. adjustSize in showEvent then shrinks the dialog to the
    // rows still shown.
    Label2->hide();
    DateTimePicker2->hide();
}

void Ttarihsec::Button1Click() { accept(); }

void Ttarihsec::showEvent(QShowEvent *e)
{
    // The size is fixed before the move so the centring uses the final size. Without an owner the
    // dialog stays where Qt puts it.
    adjustSize();
    // Centred on its owner.
    if (QWidget *o = parentWidget())
        move(o->mapToGlobal(o->rect().center()) - rect().center());
    QDialog::showEvent(e);
}
