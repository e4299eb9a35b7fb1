// "Tarih Seç": a small tool window with two date rows and one wide "Seç"
// button that closes it with OK. Both pickers start at the current date and
// time; a caller that needs one date hides Label2 and DateTimePicker2 and
// reads DateTimePicker1 only.
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class QDateTimeEdit;

class Ttarihsec : public QDialog {
    Q_OBJECT
public:
    explicit Ttarihsec(QWidget *owner = nullptr);

    QLabel *Label1;
    QDateTimeEdit *DateTimePicker1;
    QLabel *Label2;
    QDateTimeEdit *DateTimePicker2;
    QPushButton *Button1;   // "Seç"

    // Hides the second row (the one-date reports).
    void TekTarih();
    void Button1Click();

protected:
    void showEvent(QShowEvent *e) override;

private:
    void FormCreate();
};
