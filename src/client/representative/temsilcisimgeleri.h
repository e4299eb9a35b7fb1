// The pictures of the customer selection's top bar (48×48) and the small
// picture beside its search edit, drawn at run time.
#pragma once

#include <QIcon>

namespace temsilci {

// 0: all dealers; 1 … 7: the list codes of the status buttons.
QIcon tusSimgesi(int kod);
QIcon aramaSimgesi();

}  // namespace temsilci
