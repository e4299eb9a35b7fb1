// The one-line HTML subset; see simplehtml.h.
#include "simplehtml.h"

#include <QFileInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHash>
#include <QPainter>
#include <QPalette>
#include <QTextOption>
#include <cmath>

namespace {

// Integer multiply-then-divide with rounding to the nearest, halves away
// from zero (the windowing library's MulDiv).
int carpBol(int a, int b, int c)
{
    // A zero divisor yields 0 rather than dividing.
    if (c == 0)
        return 0;
    // The product is taken in 64 bits, so int inputs such as a pixel size times 96 cannot overflow
    // before the division.
    const long long p = static_cast<long long>(a) * b;
    // Rounds the magnitude by adding half the divisor before truncating: carpBol(10, 72, 96) gives
    // p = 720 and (1440 + 96) / 192 = 8, where the exact value is 7.5.
    const long long y = (std::llabs(p) * 2 + std::llabs(c)) / (2 * std::llabs(c));
    // The sign is put back afterwards, so carpBol(-10, 72, 96) gives -8, the mirror of the
    // positive case.
    return static_cast<int>(((p < 0) != (c < 0)) ? -y : y);
}

const QHash<QString, QChar> &varliklar()
{
    // Built once, on the first call, from the table below; later calls reuse the same hash.
    static const QHash<QString, QChar> t = [] {
        static const struct {
            const char *ad;
            ushort kod;
        } liste[] = {
            {"nbsp", 160},    {"copy", 169},    {"reg", 174},     {"trade", 8482},  {"sup1", 185},
            {"sup2", 178},    {"sup3", 179},    {"quot", 34},     {"amp", 38},      {"lt", 60},
            {"gt", 62},       {"ndash", 8211},  {"mdash", 8212},  {"lsquo", 8216},  {"rsquo", 8217},
            {"ldquo", 8220},  {"rdquo", 8221},  {"bull", 8226},   {"dagger", 8224}, {"Dagger", 8225},
            {"prime", 8242},  {"Prime", 8243},  {"lsaquo", 8249}, {"rsaquo", 8250}, {"tilde", 732},
            {"circ", 710},    {"spades", 9824}, {"clubs", 9827},  {"hearts", 9829}, {"diams", 9830},
            {"loz", 9674},    {"larr", 8592},   {"rarr", 8594},   {"uarr", 8593},   {"darr", 8595},
            {"harr", 8596},   {"not", 172},     {"frac14", 188},  {"frac12", 189},  {"frac34", 190},
            {"plusmn", 177},  {"laquo", 171},   {"raquo", 187},   {"deg", 176},     {"ordf", 170},
            {"ordm", 186},    {"iexcl", 161},   {"iquest", 191},  {"euro", 8364},   {"cent", 162},
            {"pound", 163},   {"yen", 165},     {"curren", 164},  {"sect", 167},    {"para", 182},
            {"macr", 175},    {"middot", 183},  {"micro", 181},   {"times", 215},   {"divide", 247},
        };
        QHash<QString, QChar> h;
        // Names are stored exactly as written, so lookups are case-sensitive: "Dagger" and
        // "dagger" are separate keys.
        for (const auto &v : liste)
            h.insert(QString::fromLatin1(v.ad), QChar(v.kod));
        return h;
    }();
    return t;
}

// A reference starting at s[i] == '&': its character and the length it
// takes ("&amp;" → 5); a null QChar when it is not a known reference.
// `sonu` gets the position after its ";" when there is one.
QChar referans(const QString &s, qsizetype i, qsizetype *sonu)
{
    // Takes the first ";" anywhere after the "&", so in "a & b; c" the name tried is " b", which
    // matches nothing.
    const qsizetype nokta = s.indexOf(u';', i + 1);
    *sonu = nokta < 0 ? -1 : nokta + 1;
    if (nokta < 0)
        return {};
    const QString ad = s.mid(i + 1, nokta - i - 1);
    // A numeric reference takes decimal digits only, so "&#x41;" is rejected and its "&" is kept
    // as text by the callers.
    if (ad.startsWith(u'#')) {
        const QString rakamlar = ad.mid(1);
        if (rakamlar.isEmpty())
            return {};
        for (QChar c : rakamlar)
            if (c < u'0' || c > u'9')
                return {};
        bool ok = false;
        const uint kod = rakamlar.toUInt(&ok);
        // Overflow (toUInt fails), zero, and values beyond a single UTF-16 unit are all treated as
        // unknown.
        if (!ok || kod == 0 || kod > 0xFFFF)
            return {};
        return QChar(char16_t(kod));
    }
    // Named references go through the shared table; an unknown name yields a null QChar, which the
    // callers take as "not a reference".
    return HtmlVarlik(ad);
}

// Tag and attribute names accept any Unicode letter or digit, not only ASCII.
bool harfRakam(QChar c) { return c.isLetterOrNumber(); }
// Only these four characters count as blanks between attributes.
bool bosluk(QChar c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; }

QColor sistemRengi(QPalette::ColorGroup g, QPalette::ColorRole r)
{
    // Read from the application palette at call time, so system colour names follow the palette in
    // force when the HTML is laid out.
    return QGuiApplication::palette().color(g, r);
}

}  // namespace

// QHash::value returns a default QChar, which is null, for a missing name.
QChar HtmlVarlik(const QString &ad) { return varliklar().value(ad); }

bool HtmlRenk(const QString &deger, const QColor &varsayilan, QColor *renk)
{
    if (deger.startsWith(u'#')) {
        const QString h = deger.mid(1);
        bool ok = false;
        const uint v = h.toUInt(&ok, 16);
        // A hex value needs exactly 3 or 6 digits.
        if (!ok || (h.size() != 6 && h.size() != 3))
            return false;
        for (QChar c : h)   // toUInt would take a sign or blanks
            if (!c.isDigit() && !QStringLiteral("abcdefABCDEF").contains(c))
                return false;
        // Three digits are widened by multiplying each nibble by 17: "#F0A" gives (255, 0, 170).
        if (h.size() == 6)
            *renk = QColor((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF);
        else
            *renk = QColor(((v >> 8) & 0xF) * 17, ((v >> 4) & 0xF) * 17, (v & 0xF) * 17);
        return true;
    }
    using P = QPalette;
    struct Ad {
        const char *ad;
        QRgb rgb;                 // a fixed colour …
        P::ColorGroup grup;       // … or a system colour when rol != NColorRoles
        P::ColorRole rol;
    };
    // NColorRoles is not a real role, so it marks the entries whose rgb field is used directly.
    constexpr P::ColorRole sabit = P::NColorRoles;
    static const Ad liste[] = {
        {"Black", 0x000000, P::Active, sabit},   {"Maroon", 0x800000, P::Active, sabit},
        {"Green", 0x008000, P::Active, sabit},   {"Olive", 0x808000, P::Active, sabit},
        {"Navy", 0x000080, P::Active, sabit},    {"Purple", 0x800080, P::Active, sabit},
        {"Teal", 0x008080, P::Active, sabit},    {"Gray", 0x808080, P::Active, sabit},
        {"Silver", 0xC0C0C0, P::Active, sabit},  {"Red", 0xFF0000, P::Active, sabit},
        {"Lime", 0x00FF00, P::Active, sabit},    {"Yellow", 0xFFFF00, P::Active, sabit},
        {"Blue", 0x0000FF, P::Active, sabit},    {"Fuchsia", 0xFF00FF, P::Active, sabit},
        {"Aqua", 0x00FFFF, P::Active, sabit},    {"White", 0xFFFFFF, P::Active, sabit},
        {"MoneyGreen", 0xC0DCC0, P::Active, sabit}, {"SkyBlue", 0xA6CAF0, P::Active, sabit},
        {"Cream", 0xFFFBF0, P::Active, sabit},   {"MedGray", 0xA0A0A4, P::Active, sabit},
        {"ActiveBorder", 0, P::Active, P::Window},
        {"ActiveCaption", 0, P::Active, P::Highlight},
        {"AppWorkSpace", 0, P::Active, P::Mid},
        {"Background", 0, P::Active, P::Dark},
        {"BtnFace", 0, P::Active, P::Button},
        {"BtnHighlight", 0, P::Active, P::Light},
        {"BtnShadow", 0, P::Active, P::Mid},
        {"BtnText", 0, P::Active, P::ButtonText},
        {"CaptionText", 0, P::Active, P::HighlightedText},
        {"GradientActiveCaption", 0, P::Active, P::Midlight},
        {"GradientInactiveCaption", 0, P::Inactive, P::Midlight},
        {"GrayText", 0, P::Disabled, P::Text},
        {"Highlight", 0, P::Active, P::Highlight},
        {"HighlightText", 0, P::Active, P::HighlightedText},
        {"HotLight", 0, P::Active, P::Link},
        {"InactiveBorder", 0, P::Inactive, P::Window},
        {"InactiveCaption", 0, P::Inactive, P::Mid},
        {"InactiveCaptionText", 0, P::Inactive, P::Text},
        {"InfoBk", 0, P::Active, P::ToolTipBase},
        {"InfoText", 0, P::Active, P::ToolTipText},
        {"Menu", 0, P::Active, P::Window},
        {"MenuBar", 0, P::Active, P::Window},
        {"MenuHighlight", 0, P::Active, P::Highlight},
        {"MenuText", 0, P::Active, P::WindowText},
        {"ScrollBar", 0, P::Active, P::Midlight},
        {"3DDkShadow", 0, P::Active, P::Shadow},
        {"3DLight", 0, P::Active, P::Midlight},
        {"Window", 0, P::Active, P::Base},
        {"WindowFrame", 0, P::Active, P::Shadow},
        {"WindowText", 0, P::Active, P::WindowText},
    };
    // The library's identifiers carry the "cl" prefix; the value may be
    // written either way.
    const QString ad = QStringLiteral("cl") + deger;
    // None and Default are checked before the table, case-insensitively: None gives a fully
    // transparent colour, Default the caller's fallback.
    if (ad.compare(QLatin1String("clNone"), Qt::CaseInsensitive) == 0) {
        *renk = QColor(Qt::transparent);
        return true;
    }
    if (ad.compare(QLatin1String("clDefault"), Qt::CaseInsensitive) == 0) {
        *renk = varsayilan;
        return true;
    }
    for (const Ad &a : liste) {
        // Both sides carry the "cl" prefix, so this is a case-insensitive match on the bare name:
        // "red", "RED" and "Red" all find Red.
        if (ad.compare(QLatin1String("cl") + QLatin1String(a.ad), Qt::CaseInsensitive) != 0)
            continue;
        *renk = a.rol == sabit ? QColor::fromRgb(a.rgb) : sistemRengi(a.grup, a.rol);
        return true;
    }
    return false;
}

// ---- TSimpleLinks

int TSimpleLinks::IndexOfLinkAt(int x, int y) const
{
    // The first matching rectangle wins, so where link areas overlap, the one added earlier is
    // reported.
    for (int i = 0; i < links_.size(); ++i)
        if (links_[i].second.contains(x, y))
            return i;
    return -1;
}

// ---- TCanvas

int TCanvas::punto() const
{
    // Qt reports -1 here when the font was sized in pixels; then the size is converted at 96
    // pixels per 72 points, e.g. 16 px gives 12 pt.
    if (font.pointSize() > 0)
        return font.pointSize();
    return carpBol(font.pixelSize(), 72, 96);
}

// Sizes are always stored in pixels, at least 1: 12 pt becomes carpBol(12, 96, 72) = 16 px.
void TCanvas::puntoAyarla(int pt) { font.setPixelSize(qMax(1, carpBol(pt, 96, 72))); }

// Snapshots both the painter state and the whole canvas, so styles applied inside a node's scope
// do not leak to its siblings.
TCanvasRecall::TCanvasRecall(TCanvas &c) : c_(c), kopya_(c)
{
    if (c_.painter)
        c_.painter->save();
}

TCanvasRecall::~TCanvasRecall()
{
    if (c_.painter)
        c_.painter->restore();
    // The painter pointer in use now is kept, so restoring the copy brings back the font, colours
    // and direction but not the old pointer.
    QPainter *p = c_.painter;
    c_ = kopya_;
    c_.painter = p;
}

// ---- TSimpleHTMLNode

TSimpleHTMLNode::TSimpleHTMLNode(TSimpleHTMLNode *parent, QString tagName)
    : fParent(parent), fTagName(std::move(tagName))
{
}

TSimpleHTMLNode::~TSimpleHTMLNode() = default;

TSimpleHTMLNode *TSimpleHTMLNode::AddChild(const QString &tagName)
{
    // Tag names are stored upper-case, which the checks in StilUygula rely on; text nodes are
    // children with an empty name.
    fChildren.push_back(std::make_unique<TSimpleHTMLNode>(this, tagName.toUpper()));
    return fChildren.back().get();
}

void TSimpleHTMLNode::RemoveChild(TSimpleHTMLNode *child)
{
    for (auto i = fChildren.begin(); i != fChildren.end(); ++i)
        if (i->get() == child) {
            // Erasing the owning pointer destroys the child, so the pointer passed in must not be
            // used afterwards; an unknown pointer changes nothing.
            fChildren.erase(i);
            return;
        }
}

void TSimpleHTMLNode::RemoveAllChildren() { fChildren.clear(); }

TSimpleHTMLNode *TSimpleHTMLNode::GetChildren(int i) const
{
    // Out-of-range indices give null instead of failing.
    return i >= 0 && i < int(fChildren.size()) ? fChildren[size_t(i)].get() : nullptr;
}

bool TSimpleHTMLNode::HasAttribute(const QString &name) const
{
    for (const auto &a : fAttributes)
        if (a.first.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

QString TSimpleHTMLNode::GetAttributes(const QString &name) const
{
    for (const auto &a : fAttributes)
        if (a.first.compare(name, Qt::CaseInsensitive) == 0)
            return a.second;
    return {};
}

void TSimpleHTMLNode::SetAttribute(const QString &name, const QString &value)
{
    for (auto &a : fAttributes)
        if (a.first.compare(name, Qt::CaseInsensitive) == 0) {
            // A case-insensitive repeat replaces the earlier entry in place, taking the new
            // spelling, so for a duplicated attribute the last value wins.
            a = {name, value};
            return;
        }
    fAttributes.push_back({name, value});
}

const TSimpleHTML *TSimpleHTMLNode::Document() const
{
    const TSimpleHTMLNode *n = this;
    while (n->fParent)
        n = n->fParent;
    // Walks to the root; the result is null when the root is not a TSimpleHTML, and then pictures
    // cannot be looked up.
    return dynamic_cast<const TSimpleHTML *>(n);
}

void TSimpleHTMLNode::StilUygula(TCanvas &c) const
{
    // DIR is honoured on every tag, not only FONT; values other than RTL and LTR leave the
    // direction unchanged.
    if (HasAttribute(QStringLiteral("DIR"))) {
        const QString d = GetAttributes(QStringLiteral("DIR"));
        if (d.compare(QLatin1String("RTL"), Qt::CaseInsensitive) == 0)
            c.sagdanSola = true;
        else if (d.compare(QLatin1String("LTR"), Qt::CaseInsensitive) == 0)
            c.sagdanSola = false;
    }
    const QString &t = fTagName;
    if (t == QLatin1String("FONT")) {
        if (HasAttribute(QStringLiteral("FACE")))
            c.font.setFamily(GetAttributes(QStringLiteral("FACE")));
        // Sizes are in points and are converted to pixels by puntoAyarla.
        if (HasAttribute(QStringLiteral("SIZE"))) {
            const QString s = GetAttributes(QStringLiteral("SIZE")).trimmed();
            // A signed SIZE is relative to the current size: "+2" on 12 pt gives 14 pt. A
            // non-numeric rest, as in "+x", counts as 0 and keeps the size.
            if (s.startsWith(u'+') || s.startsWith(u'-')) {
                const int fark = s.mid(1).toInt();
                c.puntoAyarla(c.punto() + (s.startsWith(u'-') ? -fark : fark));
            } else {
                // An unsigned SIZE that does not parse is ignored.
                bool ok = false;
                const int pt = s.toInt(&ok);
                if (ok)
                    c.puntoAyarla(pt);
            }
        }
        QColor r;
        // A colour name that HtmlRenk rejects leaves the inherited colour in place; "Default"
        // picks the canvas's default text or background colour.
        if (HasAttribute(QStringLiteral("COLOR")) && HtmlRenk(GetAttributes(QStringLiteral("COLOR")), c.varsayilanYazi, &r))
            c.yazi = r;
        if (HasAttribute(QStringLiteral("BGCOLOR"))
            && HtmlRenk(GetAttributes(QStringLiteral("BGCOLOR")), c.varsayilanZemin, &r))
            c.zemin = r;
    } else if (t == QLatin1String("B") || t == QLatin1String("STRONG")) {
        c.font.setBold(true);
    } else if (t == QLatin1String("I")) {
        c.font.setItalic(true);
    } else if (t == QLatin1String("U")) {
        c.font.setUnderline(true);
    } else if (t == QLatin1String("S") || t == QLatin1String("STRIKE")) {
        c.font.setStrikeOut(true);
    } else if (t == QLatin1String("SUP") || t == QLatin1String("SUB")) {
        // Raised and lowered text shrinks to 70%, rounded: 12 pt gives 8 pt.
        c.puntoAyarla(carpBol(c.punto(), 70, 100));
        c.yer = t == QLatin1String("SUP") ? TCanvas::Ust : TCanvas::Alt;
    } else if (t == QLatin1String("SMALL")) {
        c.puntoAyarla(carpBol(c.punto(), 75, 100));
    } else if (t == QLatin1String("BIG")) {
        c.puntoAyarla(carpBol(c.punto(), 125, 100));
    }
    // The painter is brought in line last, after every change above, so drawing uses the node's
    // final style.
    if (c.painter) {
        c.painter->setFont(c.font);
        c.painter->setPen(c.yazi);
        c.painter->setLayoutDirection(c.sagdanSola ? Qt::RightToLeft : Qt::LeftToRight);
    }
}

QSize TSimpleHTMLNode::ResimBoyu(int *hbosluk, int *dbosluk) const
{
    const TSimpleHTML *doc = Document();
    static const QImage bos;
    // The empty static stands in when there is no document, so the reference stays valid. Looking
    // up a picture may run the loader and fills the cache.
    const QImage &resim = doc ? doc->Picture(GetAttributes(QStringLiteral("SRC"))) : bos;
    // A present but non-numeric attribute reads as 0, not as the default.
    const auto sayi = [this](const char *ad, int yoksa) {
        const QString n = QString::fromLatin1(ad);
        return HasAttribute(n) ? GetAttributes(n).trimmed().toInt() : yoksa;
    };
    *hbosluk = sayi("HSPACE", 0);
    *dbosluk = sayi("VSPACE", 0);
    // WIDTH and HEIGHT fall back to the picture's own size; either may be given alone.
    return {sayi("WIDTH", resim.width()), sayi("HEIGHT", resim.height())};
}

int TSimpleHTMLNode::DikeyYer(const TCanvas &c, const QRect &r, int h, int dbosluk)
{
    // The bottom edge is computed as top + height, one past QRect::bottom().
    const int alt = r.top() + r.height();
    switch (c.yer) {
    case TCanvas::Ust:
        return r.top() + dbosluk;
    case TCanvas::Alt:
        return alt - h - dbosluk;
    case TCanvas::Normal:
        break;
    }
    // The normal position centres the item and ignores the vertical space: top 0, height 20 and h
    // 10 give 5.
    return (r.top() + alt - h) / 2;
}

QSize TSimpleHTMLNode::Extend(TCanvas &c) const
{
    // Measured under the node's own style inside a scoped copy, so the caller's canvas is
    // unchanged on return.
    TCanvasRecall geri(c);
    StilUygula(c);
    // A picture's size includes its spacing on both sides: 40 wide with HSPACE 3 gives 46.
    if (Resim()) {
        int hb = 0, db = 0;
        const QSize b = ResimBoyu(&hb, &db);
        return {b.width() + 2 * hb, b.height() + 2 * db};
    }
    // Children sit in one line, so widths add up and the tallest child sets the height.
    if (HasChildren()) {
        QSize toplam(0, 0);
        for (const auto &k : fChildren) {
            const QSize b = k->Extend(c);
            toplam.rwidth() += b.width();
            toplam.setHeight(qMax(toplam.height(), b.height()));
        }
        return toplam;
    }
    // A childless element whose text was stored on itself is measured here in its own style, the
    // same as a text node.
    if (fText.isEmpty())
        return {0, 0};
    const QFontMetrics fm(c.font);
    return {fm.horizontalAdvance(fText), fm.height()};
}

void TSimpleHTMLNode::Draw(TCanvas &c, const QRect &r) const
{
    TCanvasRecall geri(c);
    StilUygula(c);
    QPainter *p = c.painter;
    if (Resim()) {
        int hb = 0, db = 0;
        const QSize b = ResimBoyu(&hb, &db);
        // In right-to-left mode the picture is placed against the right edge, inset by its
        // horizontal space.
        const int sol = c.sagdanSola ? r.left() + r.width() - b.width() - hb : r.left() + hb;
        const QRect hedef(sol, DikeyYer(c, r, b.height(), db), b.width(), b.height());
        const TSimpleHTML *doc = Document();
        if (p && doc) {
            const QImage &resim = doc->Picture(GetAttributes(QStringLiteral("SRC")));
            // drawImage scales the picture to the target rectangle, so WIDTH and HEIGHT stretch
            // it.
            if (!resim.isNull() && !hedef.isEmpty())
                p->drawImage(hedef, resim);
        }
        return;
    }
    // Children are drawn one after another into what is left of the rectangle, from the left, or
    // from the right when right-to-left.
    if (HasChildren()) {
        QRect kalan = r;
        for (const auto &k : fChildren) {
            k->Draw(c, kalan);
            // Measured with the canvas back in the parent's style (the child's own Draw restored
            // it), which is the style the child's Extend starts from.
            const int w = k->Extend(c).width();
            if (c.sagdanSola)
                kalan.setRight(kalan.right() - w);
            else
                kalan.setLeft(kalan.left() + w);
        }
        return;
    }
    if (fText.isEmpty() || !p)
        return;
    const QFontMetrics fm(c.font);
    const QSize b(fm.horizontalAdvance(fText), fm.height());
    // Centred by default; raised text is set to the top and lowered text to the bottom of the
    // rectangle.
    int ust = (r.top() + r.top() + r.height() - b.height()) / 2;
    if (c.yer == TCanvas::Ust)
        ust = r.top();
    else if (c.yer == TCanvas::Alt)
        ust = r.top() + r.height() - b.height();
    const int sol = c.sagdanSola ? r.left() + r.width() - b.width() : r.left();
    const QRect hucre(sol, ust, b.width(), b.height());
    // The background covers only the text cell, and only when a visible colour was set.
    if (c.zemin.isValid() && c.zemin.alpha() > 0)
        p->fillRect(hucre, c.zemin);
    QTextOption o(c.sagdanSola ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignLeft | Qt::AlignVCenter);
    o.setWrapMode(QTextOption::NoWrap);
    o.setTextDirection(c.sagdanSola ? Qt::RightToLeft : Qt::LeftToRight);
    p->drawText(QRectF(hucre), fText, o);
}

// Lays the children out as Draw does and records each link area in the same coordinates; returns
// how many links were added.
int TSimpleHTMLNode::CollectLinks(TCanvas &c, const QRect &r, TSimpleLinks &links) const
{
    TCanvasRecall geri(c);
    StilUygula(c);
    // A link anchor is taken as one area as wide as its whole content, and anchors inside it are
    // not visited.
    if (fTagName == QLatin1String("A") && HasAttribute(QStringLiteral("HREF"))) {
        // The whole element is the link: its extent at the current edge.
        const QSize b = Extend(c);
        const int sol = c.sagdanSola ? r.left() + r.width() - b.width() : r.left();
        links.Add(GetAttributes(QStringLiteral("HREF")), QRect(sol, DikeyYer(c, r, b.height(), 0), b.width(), b.height()));
        return 1;
    }
    // Pictures and leaf text hold no links.
    if (!HasChildren() || Resim())
        return 0;
    int n = 0;
    QRect kalan = r;
    for (const auto &k : fChildren) {
        n += k->CollectLinks(c, kalan, links);
        const int w = k->Extend(c).width();
        if (c.sagdanSola)
            kalan.setRight(kalan.right() - w);
        else
            kalan.setLeft(kalan.left() + w);
    }
    return n;
}

// ---- TSimpleHTML

TSimpleHTML::TSimpleHTML(const QString &source, ResimIstegi onGetImage)
    : TSimpleHTMLNode(nullptr, QStringLiteral("HTML")), fOnGetImage(std::move(onGetImage))
{
    // Parsed at construction; fParsed tells whether the whole source was accepted.
    Parse(source);
}

const QImage &TSimpleHTML::Picture(const QString &src) const
{
    // Pictures are cached by source string, so each source is loaded at most once.
    auto i = fImages.find(src);
    if (i != fImages.end())
        return *i;
    // The entry is stored before loading, so a source that fails stays empty and is not tried
    // again.
    i = fImages.insert(src, QImage());
    // When the handler is set it replaces file loading entirely, even for an existing file path.
    if (fOnGetImage)
        fOnGetImage(*this, src, *i);
    else if (!src.isEmpty() && QFileInfo(src).isFile())
        i->load(src);   // a bad file leaves the picture empty
    return *i;
}

void TSimpleHTML::Parse(const QString &s)
{
    // Stays false on every early return; the nodes built up to that point remain in the tree.
    fParsed = false;
    TSimpleHTMLNode *cur = this;
    QString bekleyen;
    const qsizetype n = s.size();
    qsizetype i = 0;

    // The pending text before a "<": a text node, or the element's own text
    // when a closing tag follows and the element has no children yet.
    const auto bosalt = [&](bool kapanis) {
        if (bekleyen.isEmpty())
            return;
        if (cur->HasChildren() || !kapanis)
            cur->AddChild(QString())->SetText(bekleyen);
        else
            cur->SetText(bekleyen);
        bekleyen.clear();
    };
    const auto bosluklar = [&] {
        while (i < n && bosluk(s[i]))
            ++i;
    };
    // Names are upper-cased here, so closing tags match regardless of case.
    const auto ad = [&] {
        const qsizetype bas = i;
        while (i < n && harfRakam(s[i]))
            ++i;
        return s.mid(bas, i - bas).toUpper();
    };

    while (i < n) {
        const QChar c = s[i];
        if (c == u'&') {
            qsizetype sonu = -1;
            // An unknown reference keeps its "&" as text and scanning resumes after it, so the
            // rest of the name also shows as plain text.
            const QChar k = referans(s, i, &sonu);
            if (!k.isNull()) {
                bekleyen += k;
                i = sonu;
            } else {
                bekleyen += c;
                ++i;
            }
            continue;
        }
        // Any other character, including a stray ">", is taken as text.
        if (c != u'<') {
            bekleyen += c;
            ++i;
            continue;
        }

        // The pending text must be flushed before the tag is read, and how it is stored depends on
        // whether this is a closing tag.
        const bool kapanis = i + 1 < n && s[i + 1] == u'/';
        bosalt(kapanis);
        ++i;
        // A comment is skipped up to "-->", or to the end of the input when it is never closed.
        if (s.mid(i, 3) == QLatin1String("!--")) {
            const qsizetype son = s.indexOf(QLatin1String("-->"), i + 3);
            i = son < 0 ? n : son + 3;
            continue;
        }
        if (kapanis) {
            ++i;
            const QString etiket = ad();
            while (i < n && s[i] == u' ')
                ++i;
            // Nothing is open at the document's level: its closing tag fails.
            if (i >= n || s[i] != u'>' || etiket != cur->TagName() || cur == this)
                return;
            // Only the innermost open element can be closed; a mismatched or unfinished closing
            // tag stops the parse.
            ++i;
            cur = cur->Parent();
            continue;
        }
        const QString etiket = ad();
        // A "<" not followed by a letter or digit stops the parse.
        if (etiket.isEmpty())
            return;   // "<" followed by a blank or a sign
        QVector<QPair<QString, QString>> nitelikler;
        for (;;) {
            bosluklar();
            if (i >= n)
                return;
            // The attribute list ends at ">" or at "/" for an empty element.
            if (s[i] == u'>' || s[i] == u'/')
                break;
            // An attribute name may hold only letters and digits; any other character, such as
            // "-", stops the parse.
            const qsizetype adBas = i;
            while (i < n && harfRakam(s[i]))
                ++i;
            const QString nitelik = s.mid(adBas, i - adBas);
            if (nitelik.isEmpty())
                return;
            bosluklar();
            // An attribute without "=" is kept with an empty value.
            QString deger;
            if (i < n && s[i] == u'=') {
                ++i;
                while (i < n && s[i] == u' ')
                    ++i;
                QString ham;
                // A quoted value runs to the next matching quote, so the other kind of quote may
                // appear inside it.
                if (i < n && (s[i] == u'"' || s[i] == u'\'')) {
                    const qsizetype son = s.indexOf(s[i], i + 1);
                    if (son < 0)
                        return;
                    ham = s.mid(i + 1, son - i - 1);
                    i = son + 1;
                } else {
                    // An unquoted value runs to a space or ">", so a "/" right before ">" becomes
                    // part of the value.
                    const qsizetype bas = i;
                    while (i < n && s[i] != u' ' && s[i] != u'>')
                        ++i;
                    if (i >= n)
                        return;
                    ham = s.mid(bas, i - bas);
                }
                // Known references replaced, unknown ones dropped.
                for (qsizetype j = 0; j < ham.size();) {
                    // References in values differ from text: a known one is replaced, an unknown
                    // one with a ";" is dropped up to its ";", and a bare "&" with no ";" after it
                    // is kept.
                    if (ham[j] != u'&') {
                        deger += ham[j++];
                        continue;
                    }
                    qsizetype sonu = -1;
                    const QChar k = referans(ham, j, &sonu);
                    if (!k.isNull())
                        deger += k;
                    else if (sonu < 0)
                        deger += ham[j];   // no ";" at all: an ordinary ampersand
                    // With no ";" the scan moves one character on, otherwise it jumps past the
                    // ";".
                    j = k.isNull() && sonu < 0 ? j + 1 : sonu;
                }
            }
            // Attributes are gathered first and attached only once the tag is known to be
            // complete.
            nitelikler.push_back({nitelik, deger});
            bosluklar();
        }
        // "/" must be followed directly by ">".
        const bool bos = s[i] == u'/';
        if (bos && (i + 1 >= n || s[i + 1] != u'>'))
            return;
        i += bos ? 2 : 1;
        // The element is added before the parse descends into it; an empty element never becomes
        // the current one.
        TSimpleHTMLNode *yeni = cur->AddChild(etiket);
        for (const auto &a : nitelikler)
            yeni->SetAttribute(a.first, a.second);
        if (!bos)
            cur = yeni;
    }
    // Text that is still pending is dropped too, as is the rest of the element.
    if (cur != this)
        return;   // an element left open: its pending text is lost
    // Text left at the end becomes the root's own text when there are no elements, and otherwise a
    // final text child.
    if (!bekleyen.isEmpty()) {
        if (HasChildren())
            AddChild(QString())->SetText(bekleyen);
        else
            SetText(bekleyen);
    }
    // Reached only when the whole input was consumed and every element was closed.
    fParsed = true;
}
