// The style of an HTML page: its own sheet over the defaults, in the CSS that Qt reads.
//
// Pages may write a name in camel case and a length without its unit, and may set `leading`, the room between lines.
#pragma once

#include "gui/text/StyleCosts.h"

#include <QHash>
#include <QSet>
#include <QString>

#include <optional>

namespace zun {

// What the markup of a page shows of whether the view can give it some defaults itself, which Qt would otherwise look
// for at every element and again at each element around it. None of it is known of a page that is not read.
struct PageShape {
    bool unstyled = false;    // no element has a style of its own
    bool unsized = false;     // no style of an element may size a font, and no body has one at all
    bool plainItems = false;  // list items hold text, inline elements and lists, and nothing behind a list
    bool bodiesFirst = false; // no body comes after a heading or small print, whose size a body inside would not take
    // no element of a heading lies in one whose tag gives a font family, which the heading's rule would give it again
    bool plainHeadings = false;
    qint64 links = 0;   // `a` elements with an href that is not empty
    qint64 inItems = 0; // elements inside list items, about
};

// The defaults that a page's tags are given as a style attribute, in place of rules, each for the elements of a name;
// for a link, an `a` that Qt reads an href of, none where the link that Qt makes itself looks as the default; and for
// each element inside an item, what the items' rule would give it again.
class TagStyles {
public:
    bool isEmpty() const { return m_byName.isEmpty(); }
    void give(const QString& name, const QString& style) { m_byName.insert(name, style); }
    void giveLinks(const QString& style) { m_ofLinks = style; }
    void giveInItems(const QString& style) { m_inItems = style; }

    // Empty for none.
    const QString& of(const QString& name) const;
    const QString& ofLinks() const { return m_ofLinks; }
    // What every element inside an item is given first, as the sheet would give it the item's leading again.
    const QString& inItems() const { return m_inItems; }

private:
    QHash<QString, QString> m_byName;
    QString m_ofLinks;
    QString m_inItems;
};

class StyleSheet {
public:
    explicit StyleSheet(const QString& pageStyle, const PageElements& elements = {}, const PageShape& shape = {});

    const QString& css() const { return m_css; }
    qint64 costLeft() const { return m_costLeft.value_or(MOST_STYLE_COST); }

    // In pixels.
    int bodyFontSize() const { return m_bodyFontSize; }
    int bodyLeading() const { return m_bodyLeading; }

    // Of a page that has no rules of its own, the defaults go to the tags as their style attribute, which Qt passes on
    // to what each holds; empty where they are in the sheet.
    const TagStyles& tagStyles() const { return m_tagStyles; }
    // And if its items are plain, their leading is given to each item by the view, in pixels.
    std::optional<int> itemLeading() const { return m_itemLeading; }

    // What its rules add to Qt's looks at the elements of a page.
    const SheetLooks& looks() const { return m_looks; }
    // Whether a rule of the page's style may test an element's id or attributes.
    bool testsIdsOrAttributes() const { return m_testsIdsOrAttributes; }

private:
    struct Defaults;
    static const Defaults& defaults();
    static inline const PageElements UNKNOWN;

    struct Rule;

    StyleSheet() = default;
    void write(const QString& selectors, QStringView block);
    bool namesElementOfPage(const QString& name) const;
    static bool attributesCostLess(const Defaults& given, const PageElements& elements, const PageShape& shape,
                                   bool linksLookAsDefault);
    bool declare(QString& to, QStringView separator, Rule& rule, QStringView name, QStringView value);

    QString m_css;
    SheetLooks m_looks;
    int m_bodyFontSize = 0;
    int m_bodyLeading = 0;
    TagStyles m_tagStyles;
    std::optional<int> m_itemLeading;
    const PageElements* m_elements = &UNKNOWN;
    std::optional<qint64> m_costLeft; // once the page's own rules are read
    bool m_unread = false;            // Qt has stopped reading them, and what follows costs it nothing
    bool m_testsIdsOrAttributes = false;
    qint64 m_walked = 0; // what the walks of the rules so far cost, as far as the root
};

} // namespace zun
