// The tag-weighted column fitting: every visible column carries an integer
// weight; one unit of width is the whole-number part of
// (grid width − 30) / sum of the visible weights; a column gets weight × unit.
// A column that shows numbers never gets less than the room they need (its
// floor): what the floors take is shared out of the other columns.
#pragma once

#include <QString>
#include <QVector>

class QFontMetrics;

namespace kt {

// 0 when the columns cannot be fitted: no weight to share (sum ≤ 0) or a
// grid too narrow to give a unit of at least one pixel. Callers then leave
// the widths as they are instead of dividing by zero or collapsing them.
int agirlikBirimi(int izgaraGenisligi, int agirlikToplami);

// Widths for the given weights (visible columns only, in order); a column of
// weight 0 still gets `enAz` pixels so that it stays visible. Empty when
// agirlikBirimi is 0.
//
// `tabanlar` (one per column, or empty) are floors: a column whose weighted
// width is below its floor gets the floor, and the unit is computed again
// over the remaining columns and the remaining width, until every floor
// holds. Without a floor above the weighted width the result is exactly
// weight × unit. When the floors alone are wider than the grid the other
// columns get `enAz` and the grid scrolls.
QVector<int> agirlikliGenislikler(const QVector<int> &agirliklar, int izgaraGenisligi, int enAz = 20,
                                  const QVector<int> &tabanlar = {});

// A number as it fits a cell `genislik` pixels wide: whole when it fits,
// otherwise cut at the right end with an ellipsis, so that the leading
// (most significant) digits stay in view; never wrapped and never cut at the
// left. Callers offer the whole text as the tooltip when it was shortened.
QString sayiSigdir(const QString &metin, const QFontMetrics &fm, int genislik);

}  // namespace kt
