// The search box's key filter; see aramafiltresi.h.
#include "aramafiltresi.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QValidator>

namespace katalog {

// Each character is mapped on its own. The result is the same case as the input, except the
// dotless ı, which comes back as an upper-case 'I'.
QChar araeditKeyPress(QChar tus)
{
    // The switch uses the single UTF-16 code unit. Only the twelve listed letters change; anything
    // else, including half of a surrogate pair, is returned unchanged.
    switch (tus.unicode()) {
    case 0x011F: return u'g';   // ğ
    case 0x00FC: return u'u';   // ü
    case 0x015F: return u's';   // ş
    case 0x00F6: return u'o';   // ö
    case 0x00E7: return u'c';   // ç
    case 0x011E: return u'G';   // Ğ
    case 0x00DC: return u'U';   // Ü
    case 0x015E: return u'S';   // Ş
    case 0x0130: return u'I';   // İ
    case 0x00D6: return u'O';   // Ö
    case 0x00C7: return u'C';   // Ç
    case 0x0131: return u'I';   // ı
    default: return tus;
    }
}

namespace {

// The box's upper-case rule, applied to whatever reaches it.
QString buyuk(const QString &s) { return s.toUpper(); }

// The validator never refuses input. It rewrites the text in place and returns Acceptable, so
// whatever the line edit validates ends up upper-cased.
class BuyukHarf : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString &girdi, int &) const override
    {
        girdi = buyuk(girdi);
        return Acceptable;
    }
};

}  // namespace

// Filtering runs before upper-casing. For example, "çiğ" becomes "cig" and then "CIG", matching
// what the box would show after typing those keys.
QString yazilmisMetin(const QString &metin)
{
    QString s;
    s.reserve(metin.size());
    for (QChar c : metin)
        s += araeditKeyPress(c);
    return buyuk(s);
}

AramaKutusuFiltresi::AramaKutusuFiltresi(QLineEdit *kutu, std::function<void()> ara, QObject *parent,
                                         std::function<void()> asagi)
    : QObject(parent), kutu_(kutu), ara_(std::move(ara)), asagi_(std::move(asagi))
{
    // The validator is parented to the box, so the box deletes it.
    kutu_->setValidator(new BuyukHarf(kutu_));
    kutu_->installEventFilter(this);
}

bool AramaKutusuFiltresi::eventFilter(QObject *nesne, QEvent *olay)
{
    if (nesne != kutu_ || olay->type() != QEvent::KeyPress)
        return QObject::eventFilter(nesne, olay);
    auto *tus = static_cast<QKeyEvent *>(olay);
    // Enter is consumed even when the box is disabled, so a key pressed during a running search
    // starts nothing and the box itself never sees Return.
    if (tus->key() == Qt::Key_Return || tus->key() == Qt::Key_Enter) {
        if (kutu_->isEnabled() && ara_)
            ara_();
        return true;
    }
    if (tus->key() == Qt::Key_Down && asagi_) {
        asagi_();
        return true;
    }
    const QString metin = tus->text();
    // Keys with no text (arrows, function keys) and Ctrl or Alt combinations go to the box
    // untouched.
    if (metin.isEmpty() || (tus->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        return false;
    QString cevrilmis;
    for (QChar c : metin)
        cevrilmis += araeditKeyPress(c);
    // Returning false lets QLineEdit insert the key itself.
    if (cevrilmis == metin)
        return false;   // the box handles it (and upper-cases it)
    // The converted text is inserted at the cursor, replacing any selection, as a typed key would
    // be.
    kutu_->insert(cevrilmis);
    return true;
}

}  // namespace katalog
