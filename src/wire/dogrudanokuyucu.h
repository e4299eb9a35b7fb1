// Answers decoded straight from their bytes: tables go cell by cell into
// their rows without a QJsonDocument tree in between (a 10,000-row search or
// a long statement spent most of its decoding building and walking that
// tree). It takes only bodies it can decode exactly as the tree would; for
// anything else — malformed JSON, a wrong type, a rare form of a number or
// text — it gives up and the caller decodes through the tree, so every
// answer and every refusal stays what it was.
#pragma once

#include "deger.h"
#include "metotlar.h"

#include <optional>

namespace kw {

std::optional<QVector<Deger>> cevapDogrudanOku(const Metot &m, const QByteArray &govde);

}  // namespace kw
