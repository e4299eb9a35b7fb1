// Object-level authorization of the remote methods: before a method runs,
// every dealer account, basket line, order, order line, statement movement
// and card receipt it names is checked against the caller's session, and
// the caller's identity in the call (the user of a session record, the giver
// of a line, the user of a report) is taken from the session, never from
// what the caller sent. A refusal (YetkiHatasi, 403) comes before anything
// is written.
#pragma once

#include <QSqlDatabase>

namespace ks {

class Cagri;

void yetkiDenetle(const QSqlDatabase &db, Cagri &c);

}  // namespace ks
