#include "gui/text/StyleSheet.h"

#include "gui/text/SheetReading.h"

#include <QBrush>
#include <QColor>
#include <QGuiApplication>
#include <QPalette>
#include <QSet>
#include <QStringTokenizer>

#include <cmath>

namespace zun {

namespace {

// Each for one element, since the page's style may give some of a default's properties and not others.
constexpr QStringView BODY = u"body";
constexpr QStringView ITEM = u"li";
constexpr QStringView LINK = u"a";

constexpr char DEFAULTS[] = R"(
    h1 { fontFamily: Arial, Helvetica, _sans; fontSize: 20; fontWeight: bold }
    h2 { fontFamily: Arial, Helvetica, _sans; fontSize: 16; fontWeight: bold }
    h3 { fontFamily: Arial, Helvetica, _sans; fontSize: 12; fontWeight: bold }
    body { fontSize: 12; leading: 2px }
    small { fontSize: 10 }
    a { textDecoration: underline; color: #0000FF }
    li { leading: 4px }
    center { textAlign: center }
)";

bool takesLength(QStringView name)
{
    return name == u"font-size" || name == u"leading" || name == u"text-indent" || name == u"letter-spacing"
           || name.startsWith(u"margin");
}

// The properties that the rules give to each of these elements where a selector names it alone, by the element's
// name in small letters.
QHash<QString, QSet<QString>> propertiesOf(const QList<css::Statement>& rules, const QSet<QString>& elements)
{
    QHash<QString, QSet<QString>> given;
    QString name;
    for (const css::Statement& rule : rules) {
        QStringList named;
        for (const QStringView selector : QStringTokenizer(rule.prelude, u',')) {
            if (elements.contains(css::inSmallLetters(selector.trimmed(), name)))
                named += name;
        }
        if (named.isEmpty())
            continue;
        QSet<QString> properties;
        css::eachDeclaration(rule.block,
                             [&properties](QStringView name, QStringView) { properties += name.toString(); });
        for (const QString& element : named)
            given[element] += properties;
    }
    return given;
}

} // namespace

// The defaults, read once: each rule's element, and its declarations as written for Qt with the property of each.
struct StyleSheet::Defaults {
    struct Rule {
        QString name;
        QList<std::pair<QString, QString>> declarations;
    };
    QList<Rule> rules;
    QSet<QString> names;
    // Where the rule for `a` gives a link no more than Qt gives it itself, an underline and a colour: that colour.
    std::optional<QColor> linkColour;
    int bodyFontSize = 0;
    int bodyLeading = 0;
    int itemLeading = 0;
};

// What all the declarations of a rule share: its weight, and whether it is the body's, which only lengths ask.
struct StyleSheet::Rule {
    Rule(QStringView selectors, const PageElements::Weight& weight) : selectors(selectors), weight(weight) {}

    QStringView selectors;
    PageElements::Weight weight;

    bool ofBody()
    {
        if (!m_ofBody)
            m_ofBody = css::namesBody(selectors);
        return *m_ofBody;
    }
    bool ofBodyAlone() const { return selectors.trimmed().compare(u"body", Qt::CaseInsensitive) == 0; }

private:
    std::optional<bool> m_ofBody;
};

const StyleSheet::Defaults& StyleSheet::defaults()
{
    static const Defaults read = [] {
        StyleSheet sheet;
        Defaults made;
        const QString text(DEFAULTS);
        for (const css::Statement& rule : css::statementsOf(text)) {
            Defaults::Rule ofElement{rule.prelude.trimmed().toString(), {}};
            Rule of{ofElement.name, {}};
            bool linkLike = ofElement.name == LINK;
            css::eachDeclaration(rule.block, [&](QStringView name, QStringView value) {
                if (ofElement.name == ITEM && name == u"leading")
                    made.itemLeading = int(css::pixelsOf(value).value_or(0));
                if (ofElement.name == LINK && name == u"color")
                    made.linkColour = QColor(value.trimmed());
                else
                    linkLike = linkLike && name == u"text-decoration" && value.trimmed() == u"underline";
                if (QString written; sheet.declare(written, {}, of, name, value))
                    ofElement.declarations.append({name.toString(), written});
            });
            if (ofElement.name == LINK && (!linkLike || !made.linkColour || !made.linkColour->isValid()))
                made.linkColour.reset();
            made.names += ofElement.name;
            made.rules.append(std::move(ofElement));
        }
        made.bodyFontSize = sheet.m_bodyFontSize;
        made.bodyLeading = sheet.m_bodyLeading;
        return made;
    }();
    return read;
}

// The defaults are merged in element by element: a default is given only for a property that the page's style gives
// no rule for that element alone, since Qt gives what lies inside an element the declarations of the rules for it
// again in reverse order, so that of two the first would win there. Each rule of the page is written as one, since Qt
// tests each rule against every element that it may apply to.
//
// A page without rules of its own has only those of the defaults, and any rule by name costs Qt a look at every
// element and at each one around it. Where the attributes cost Qt less than those looks, no style of an element may
// size a font, and no body has a style, each element of a default's name takes the default as a style attribute in
// place of the rule, in front of a style of its own, which Qt reads after the sheet's rules as it reads it after this
// one: what the element holds takes the fonts from it as it would from the sheet, unless a body lies in a heading or
// small print, whose rule Qt would give what the body holds again, or an element of a heading lies in one whose tag
// gives it a font family (as <code> does), which the heading's rule would give it again; otherwise only the body takes
// its defaults so. A size that a style gives an element would not reach what it holds, since Qt gives each element
// again the sizes that the rules of the elements around it declare, and not those of their styles; and they all go,
// for a rule left in the sheet would give its sizes again inside those of the tags. A link needs none where Qt's own
// underline and colour for it are the default's. Where no element has a style at all, an item's leading, where items
// hold nothing else that begins a paragraph, is that of each item that Qt makes of an element; otherwise an item's tag
// takes it, and each element inside an item the least height of lines that the sheet would give it again.
StyleSheet::StyleSheet(const QString& pageStyle, const PageElements& elements, const PageShape& shape)
    : m_elements(&elements)
{
    const Defaults& given = defaults();
    m_bodyFontSize = given.bodyFontSize;
    m_bodyLeading = given.bodyLeading;
    const QString text = css::withoutComments(pageStyle);
    const QList<css::Statement> rules = css::rulesOf(text);
    m_testsIdsOrAttributes = css::mayTestIdsOrAttributes(text);
    const QHash<QString, QSet<QString>> pageGives = propertiesOf(rules, given.names);
    const bool defaultsAlone = rules.isEmpty() && elements.all() > 0 && elements.count(u"style") == 0;
    const bool bodyInTags = defaultsAlone && shape.unsized && shape.bodiesFirst;
    // Qt takes the colour of a link from the palette as it reads the page, which only an application of a GUI has.
    const bool linksLookAsDefault = given.linkColour && qobject_cast<QGuiApplication*>(QCoreApplication::instance())
                                    && QGuiApplication::palette().link() == QBrush(*given.linkColour);
    const bool inTags =
        bodyInTags && shape.plainHeadings && attributesCostLess(given, elements, shape, linksLookAsDefault);
    m_css.reserve(text.size() + 512);
    for (const Defaults::Rule& rule : given.rules) {
        if (!namesElementOfPage(rule.name))
            continue;
        const auto gives = pageGives.constFind(rule.name);
        QString written;
        for (const auto& [property, declaration] : rule.declarations) {
            if (gives != pageGives.cend() && gives->contains(property))
                continue;
            if (!written.isEmpty())
                written += u"; ";
            written += declaration;
        }
        if (defaultsAlone && shape.unstyled && shape.plainItems && rule.name == ITEM) {
            m_itemLeading = given.itemLeading;
        } else if (inTags || (bodyInTags && rule.name == BODY)) {
            if (written.isEmpty())
                continue;
            m_tagStyles.give(rule.name, written);
            if (rule.name == LINK && !linksLookAsDefault)
                m_tagStyles.giveLinks(written);
            // Qt gives what an item holds the leading again, as the least height of its lines.
            if (rule.name == ITEM)
                m_tagStyles.giveInItems(QString("line-height: %1px").arg(given.itemLeading));
        } else if (!written.isEmpty()) {
            m_looks.add(rule.name, written);
            m_css += rule.name;
            m_css += u" { ";
            m_css += written;
            m_css += u" }\n";
        }
    }
    m_costLeft = MOST_STYLE_COST;
    // Qt reads a name of an element in a document's sheet only in small letters, as HTML writes it in any case.
    for (const css::Statement& rule : rules) {
        if (m_costLeft == 0)
            break; // no rule costs nothing
        write(css::withNamesInSmallLetters(rule.prelude.trimmed()), rule.block);
    }
}

// A rule of the page, unless none of its declarations is written.
void StyleSheet::write(const QString& selectors, QStringView block)
{
    const qsizetype before = m_css.size();
    m_css += selectors;
    m_css += u" { ";
    const qsizetype opened = m_css.size();
    m_unread = m_unread || css::stopsQtReading(selectors);
    Rule rule{selectors, m_unread ? PageElements::Weight() : m_elements->weightAmong(selectors, m_walked)};
    css::eachDeclaration(block, [&](QStringView name, QStringView value) {
        declare(m_css, m_css.size() > opened ? u"; " : u"", rule, name, value);
    });
    if (m_css.size() <= opened) {
        m_css.truncate(before);
        return;
    }
    m_looks.add(selectors, QStringView(m_css).sliced(opened));
    m_css += u" }\n";
}

// Qt looks at each sheet that has rules for elements by name again for every element and for each element around it,
// so a default is given only where the page holds an element that it names. Of a page that is not known, all are.
bool StyleSheet::namesElementOfPage(const QString& name) const
{
    return m_elements->all() == 0 || m_elements->count(name) > 0;
}

// Written as Qt reads it after the separator, or nothing once the cost of the page's style has run out. Each
// declaration is counted as a rule of its own.
bool StyleSheet::declare(QString& to, QStringView separator, Rule& rule, QStringView name, QStringView value)
{
    if (m_costLeft) {
        const qint64 cost = PageElements::costOf(rule.weight, 1, rule.selectors.size() + name.size() + value.size());
        if (cost > *m_costLeft) {
            m_costLeft = 0;
            return false;
        }
        *m_costLeft -= cost;
        rule.weight.walks = 0; // once for the rule's tests
        rule.weight.looks = 0;
    }
    const std::optional<double> pixels = takesLength(name) ? css::pixelsOf(value) : std::nullopt;
    if (pixels && rule.ofBody()) {
        if (name == u"font-size")
            m_bodyFontSize = int(*pixels);
        // Qt would give what lies in the body only a least height of lines; the view gives each paragraph the leading.
        if (name == u"leading") {
            m_bodyLeading = int(*pixels);
            if (rule.ofBodyAlone())
                return false;
        }
    }
    to += separator;
    to += name == u"leading" ? u"-qt-line-height-type: line-distance; line-height" : name;
    to += u": ";
    if (pixels) {
        // The view's own formats take a font's size and a leading in whole pixels.
        const bool whole = name == u"font-size" || name == u"leading";
        css::appendNumber(to, whole ? std::trunc(*pixels) : *pixels);
        to += u"px";
    } else {
        to += value;
    }
    return true;
}

// Whether the style attributes that the defaults would give the tags cost Qt less than the looks that a sheet of their
// rules makes it take at every element and at each one around it. Plain items take none, as the view gives them their
// leading.
bool StyleSheet::attributesCostLess(const Defaults& given, const PageElements& elements, const PageShape& shape,
                                    bool linksLookAsDefault)
{
    if (!elements.looksAtAll)
        return false;
    qint64 tags = 0;
    for (const Defaults::Rule& rule : given.rules) {
        if (rule.name == ITEM)
            tags += shape.unstyled && shape.plainItems ? 0 : elements.count(rule.name) + shape.inItems;
        else if (rule.name != BODY)
            tags += elements.count(rule.name) - (rule.name == LINK && linksLookAsDefault ? shape.links : 0);
    }
    return tags * LOOKS_OF_STYLE_ATTRIBUTE < elements.looksAtAll();
}

const QString& TagStyles::of(const QString& name) const
{
    static const QString none;
    const auto found = m_byName.constFind(name);
    return found == m_byName.cend() ? none : *found;
}

} // namespace zun
