// The footer row under a grid: one summary text per column, aligned with
// the header sections as they are resized, hidden or scrolled. A summary
// never wraps and never loses its leading digits: when its column is too
// narrow it is shortened at the right and shown whole in the tooltip.
#pragma once

#include "izgarakolon.h"

#include <QStringList>
#include <QWidget>

class QTableView;

namespace kt {

class IzgaraAltBilgi : public QWidget {
    Q_OBJECT
public:
    IzgaraAltBilgi(QTableView *tablo, const IzgaraStili *stil, QWidget *parent = nullptr);
    void metinleriAyarla(const QStringList &metinler);
    const QStringList &metinler() const { return metinler_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *) override;
    bool event(QEvent *e) override;

private:
    QFont yaziTipi() const;
    int solKenar() const;          // x of the table's viewport in this widget
    QRect metinAlani(int c) const; // where column c's summary is drawn
    QTableView *tablo_;
    const IzgaraStili *stil_;
    QStringList metinler_;
};

}  // namespace kt
