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
};

class StyleSheet {
public:
    explicit StyleSheet(const QString& pageStyle, const PageElements& elements = {}, const PageShape& shape = {});

    const QString& css() const { return m_css; }
    qint64 costLeft() const { return m_costLeft.value_or(MOST_STYLE_COST); }

    // In pixels.
    int bodyFontSize() const { return m_bodyFontSize; }
    int bodyLeading() const { return m_bodyLeading; }

    // Of a page that has no rules of its own, the body's defaults go to the body as its style attribute, which Qt
    // passes on to what the body holds; empty where they are in the sheet.
    const QString& bodyStyle() const { return m_bodyStyle; }
    // And if its items are plain, their leading is given to each item by the view, in pixels.
    std::optional<int> itemLeading() const { return m_itemLeading; }

    // What its rules add to Qt's looks at the elements of a page.
    const SheetLooks& looks() const { return m_looks; }

private:
    struct Defaults;
    static const Defaults& defaults();
    static inline const PageElements UNKNOWN;

    struct Rule;

    StyleSheet() = default;
    void write(const QString& selectors, QStringView block);
    bool namesElementOfPage(const QString& name) const;
    bool declare(QString& to, QStringView separator, Rule& rule, QStringView name, QStringView value);

    QString m_css;
    SheetLooks m_looks;
    int m_bodyFontSize = 0;
    int m_bodyLeading = 0;
    QString m_bodyStyle;
    std::optional<int> m_itemLeading;
    const PageElements* m_elements = &UNKNOWN;
    std::optional<qint64> m_costLeft; // once the page's own rules are read
    bool m_unread = false;            // Qt has stopped reading them, and what follows costs it nothing
    qint64 m_walked = 0;              // what the walks of the rules so far cost, as far as the root
};

} // namespace zun
