// An edit's input forced to capitals, as the server keeps names and codes.
// Locale-independent: "i" becomes "I", "ı" becomes "I".
#pragma once

#include <QValidator>

namespace kt {

class BuyukHarf : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString &girdi, int &) const override
    {
        girdi = girdi.toUpper();
        return Acceptable;
    }
};

}  // namespace kt
