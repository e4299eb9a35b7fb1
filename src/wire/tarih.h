// Dates travel as OLE Automation dates: days since 30 December 1899, the
// time of day as the fraction.
#pragma once

#include <QDateTime>

namespace kw {

inline const QDate kOleSifir(1899, 12, 30);

inline double oleTarih(const QDate &d) { return double(kOleSifir.daysTo(d)); }

inline double oleTarih(const QDateTime &t)
{
    const QTime s = t.time();
    return double(kOleSifir.daysTo(t.date())) + s.msecsSinceStartOfDay() / 86400000.0;
}

// Beyond a billion days (or not a number) there is no calendar date, and
// converting such a value to whole days is undefined: it gives an invalid
// date instead.
inline bool oleTakvimde(double ole) { return ole > -1e9 && ole < 1e9; }

inline QDate oleGun(double ole) { return oleTakvimde(ole) ? kOleSifir.addDays(qint64(ole)) : QDate(); }

inline QDateTime oleZaman(double ole)
{
    if (!oleTakvimde(ole))
        return {};
    const qint64 gun = qint64(ole);
    const double kesir = ole - double(gun);
    return QDateTime(kOleSifir.addDays(gun), QTime(0, 0).addMSecs(int(kesir * 86400000.0 + 0.5)));
}

}  // namespace kw
