// A small HTML subset on one line: a forgiving single-pass parser into a
// tree, and its measuring, drawing and link collection. The scrolling text
// of the bottom strip is written in it (bold or coloured words, pictures,
// links). No line breaks, no block elements, no whitespace collapsing.
//
// Parsing rules worth knowing when writing such a text:
//  - "<" must open a tag, a closing tag or a comment; a literal "<"
//    followed by anything else (a blank, say) ends the parse there, keeping
//    what came before (write "&lt;" instead);
//  - an element that is never closed fails the parse and loses the text
//    after its opening tag;
//  - known character references (&amp; &euro; &#65; …) are replaced; an
//    unknown one stays as written in text and is dropped in an attribute.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QMap>
#include <QPair>
#include <QRect>
#include <QSize>
#include <QString>
#include <QVector>
#include <functional>
#include <memory>
#include <vector>

class QPainter;

// The character a named reference ("amp", "euro") stands for; a null
// QChar when the name is not one of the sixty known.
QChar HtmlVarlik(const QString &ad);

// A colour value of FONT COLOR/BGCOLOR: "#RRGGBB", "#RGB", or one of the
// windowing library's colour names without its "cl" prefix ("Red",
// "MoneyGreen", "BtnFace", "None", "Default"), in any case. False when
// invalid. `varsayilan` is what "Default" stands for; "None" gives a
// transparent colour.
bool HtmlRenk(const QString &deger, const QColor &varsayilan, QColor *renk);

// Link areas of a drawn line, in the order they were collected.
class TSimpleLinks {
public:
    void Add(const QString &link, const QRect &alan) { links_.push_back({link, alan}); }
    void Clear() { links_.clear(); }
    int Count() const { return int(links_.size()); }
    // The first link whose area holds the point; -1 if none.
    int IndexOfLinkAt(int x, int y) const;
    QString GetLinks(int i) const { return links_.value(i).first; }
    QRect Area(int i) const { return links_.value(i).second; }

private:
    QVector<QPair<QString, QRect>> links_;
};

// The drawing state the elements change and put back: font, colours,
// reading direction and super/subscript placement. Measuring needs no
// painter; drawing does.
struct TCanvas {
    enum Yer { Normal, Ust, Alt };   // normal, superscript, subscript

    QFont font;              // its size in pixels (sizes in points convert at 96 dpi)
    QColor yazi{Qt::black};  // text colour
    QColor zemin;            // background behind text; invalid: none
    QColor varsayilanYazi{Qt::black};   // what COLOR="Default" means
    QColor varsayilanZemin;             // what BGCOLOR="Default" means
    bool sagdanSola = false;
    Yer yer = Normal;
    QPainter *painter = nullptr;

    int punto() const;           // font size in points
    void puntoAyarla(int pt);
};

// Saves a canvas's state (and its painter's) and puts it back when it goes.
class TCanvasRecall {
public:
    explicit TCanvasRecall(TCanvas &c);
    ~TCanvasRecall();
    TCanvasRecall(const TCanvasRecall &) = delete;
    TCanvasRecall &operator=(const TCanvasRecall &) = delete;

private:
    TCanvas &c_;
    TCanvas kopya_;
};

class TSimpleHTML;

class TSimpleHTMLNode {
public:
    explicit TSimpleHTMLNode(TSimpleHTMLNode *parent = nullptr, QString tagName = {});
    virtual ~TSimpleHTMLNode();
    TSimpleHTMLNode(const TSimpleHTMLNode &) = delete;
    TSimpleHTMLNode &operator=(const TSimpleHTMLNode &) = delete;

    TSimpleHTMLNode *Parent() const { return fParent; }
    const QString &TagName() const { return fTagName; }   // upper case; empty for text
    const QString &Text() const { return fText; }
    void SetText(const QString &t) { fText = t; }

    TSimpleHTMLNode *AddChild(const QString &tagName);
    void RemoveChild(TSimpleHTMLNode *child);
    void RemoveAllChildren();
    bool HasChildren() const { return !fChildren.empty(); }
    int ChildCount() const { return int(fChildren.size()); }
    TSimpleHTMLNode *GetChildren(int i) const;

    bool HasAttribute(const QString &name) const;
    QString GetAttributes(const QString &name) const;   // empty if absent
    // A repeated name (any case) keeps the last value.
    void SetAttribute(const QString &name, const QString &value);
    int AttributeCount() const { return int(fAttributes.size()); }

    // Extent with the canvas's current state (the node's own style applied
    // on top of it and put back afterwards).
    QSize Extend(TCanvas &c) const;
    // Draws into the rectangle (its height is the line's height).
    void Draw(TCanvas &c, const QRect &r) const;
    // Adds the link areas of A elements with HREF; returns how many.
    int CollectLinks(TCanvas &c, const QRect &r, TSimpleLinks &links) const;

protected:
    const TSimpleHTML *Document() const;

private:
    void StilUygula(TCanvas &c) const;
    bool Resim() const { return fTagName == QLatin1String("IMG"); }
    // Size of an IMG element without its spaces, and HSPACE/VSPACE.
    QSize ResimBoyu(int *hbosluk, int *dbosluk) const;
    // Top of a box of height h in r by the super/subscript placement.
    static int DikeyYer(const TCanvas &c, const QRect &r, int h, int dbosluk);

    TSimpleHTMLNode *fParent;
    QString fTagName;
    QString fText;
    std::vector<std::unique_ptr<TSimpleHTMLNode>> fChildren;
    QVector<QPair<QString, QString>> fAttributes;
};

class TSimpleHTML : public TSimpleHTMLNode {
public:
    // Fills the picture for a source text (the picture starts empty).
    using ResimIstegi = std::function<void(const TSimpleHTML &doc, const QString &src, QImage &resim)>;

    explicit TSimpleHTML(const QString &source, ResimIstegi onGetImage = {});

    bool Parsed() const { return fParsed; }
    // The picture of an IMG source: asked once per exact source text, then
    // kept. Without a handler the text is a file path (missing or bad
    // files give an empty picture).
    const QImage &Picture(const QString &src) const;

private:
    void Parse(const QString &s);

    bool fParsed = false;
    mutable QMap<QString, QImage> fImages;
    ResimIstegi fOnGetImage;
};
