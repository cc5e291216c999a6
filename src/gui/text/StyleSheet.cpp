#include "gui/text/StyleSheet.h"

#include <QRegularExpression>

namespace zun {

namespace {

constexpr char DEFAULTS[] = R"(
    h1, h2, h3 { fontFamily: Arial, Helvetica, _sans; fontWeight: bold }
    h1 { fontSize: 20 }
    h2 { fontSize: 16 }
    h3 { fontSize: 12 }
    body { fontSize: 12; leading: 2px }
    small { fontSize: 10 }
    a { textDecoration: underline; color: #0000FF }
    li { leading: 4px }
    center { textAlign: center }
)";

QString withoutComments(QString text)
{
    static const QRegularExpression comment(R"(/\*.*?(\*/|$))", QRegularExpression::DotMatchesEverythingOption);
    return text.remove(comment);
}

QString hyphenated(QString name)
{
    static const QRegularExpression hump("(?<=[a-z])(?=[A-Z])");
    return name.replace(hump, "-").toLower();
}

// A point is a pixel here, as for every other font.
std::optional<int> pixelsOf(const QString& value)
{
    static const QRegularExpression length(R"(^(-?\d{1,4})(\.\d*)?(px|pt)?$)");
    const QRegularExpressionMatch match = length.match(value);
    return match.hasMatch() ? std::optional(match.captured(1).toInt()) : std::nullopt;
}

bool takesLength(const QString& name)
{
    return name == u"font-size" || name == u"leading" || name == u"text-indent" || name == u"letter-spacing"
           || name.startsWith(u"margin");
}

} // namespace

void PageElements::add(const QString& name, QStringView classes, QStringView id)
{
    ++m_all;
    ++m_names[name];
    for (const QStringView word : classes.split(u' ', Qt::SkipEmptyParts))
        ++m_classes[word.toString().toLower()];
    if (!id.isEmpty())
        ++m_ids[id.toString().toLower()];
}

// Qt keeps the rules whose selector names an id apart for the elements of that id, and so those that name an element
// for the elements of that name; it tests the others against every element. A selector that Qt cannot read costs as
// much as one that it can.
PageElements::Weight PageElements::weightOf(QStringView selectors) const
{
    static const QRegularExpression lastPart(R"(([^\s>+~]*)\s*$)");
    static const QRegularExpression part(R"(([.#]?)(-?[_a-zA-Z\x{80}-\x{10ffff}\\][-\w\x{80}-\x{10ffff}\\]*))");
    const auto count = [](const QHash<QString, qint64>& counts, QStringView word) {
        return counts.value(word.toString().toLower());
    };
    Weight weight;
    for (const QStringView selector : selectors.split(u',')) {
        const QStringView last = lastPart.match(selector.trimmed()).capturedView(1);
        std::optional<qint64> tests;
        bool testsById = false;
        std::optional<qint64> matches;
        // What follows a pseudo-class or an attribute may say what does not match.
        const QStringView plain = last.first(std::ranges::find_first_of(last, QStringView(u":[(")) - last.begin());
        for (const QRegularExpressionMatch& word : part.globalMatch(plain)) {
            const QStringView kind = word.capturedView(1);
            const QStringView name = word.capturedView(2);
            qint64 found = 0;
            if (kind == u"#") {
                found = count(m_ids, name);
                if (!testsById)
                    tests = found;
                testsById = true;
            } else if (kind == u".") {
                found = count(m_classes, name);
            } else if (word.capturedStart() == 0) {
                found = count(m_names, name);
                tests = tests.value_or(found);
            } else {
                continue;
            }
            matches = std::min(matches.value_or(found), found);
        }
        const qint64 tested = tests.value_or(m_all) + 1; // and the page itself
        const qint64 ofSelector = tested + COST_OF_MATCH * std::min(matches.value_or(m_all), tested);
        weight.all += ofSelector;
        weight.dearest = std::max(weight.dearest, ofSelector);
    }
    return weight;
}

qint64 PageElements::costOf(const Weight& weight, qint64 declarations, qsizetype characters)
{
    return std::max(weight.all * std::max(declarations, qint64(1)),
                    weight.dearest * ((qint64(characters) + CHARACTERS_PER_RULE - 1) / CHARACTERS_PER_RULE));
}

// Of two declarations the later one wins, which lets the page override each default on its own. Each rule is written
// as one, since Qt tests each rule against every element that it may apply to.
StyleSheet::StyleSheet(const QString& pageStyle, const PageElements& elements) : m_elements(elements)
{
    addRules(DEFAULTS);
    m_costLeft = MOST_STYLE_COST;
    addRules(withoutComments(pageStyle));
}

void StyleSheet::addRules(const QString& text)
{
    for (const QString& rule : text.split(u'}')) {
        if (rule.count(u'{') != 1)
            continue;
        const QStringList declarations = rule.section(u'{', 1).split(u';');
        const QString selectors = rule.section(u'{', 0, 0).section(u';', -1).trimmed();
        const PageElements::Weight weight = m_costLeft ? m_elements.weightOf(selectors) : PageElements::Weight();
        QStringList written;
        for (const QString& declaration : declarations) {
            if (!declaration.contains(u':'))
                continue;
            QString made = this->declaration(selectors, weight, hyphenated(declaration.section(u':', 0, 0).trimmed()),
                                             declaration.section(u':', 1).trimmed());
            if (!made.isEmpty())
                written += std::move(made);
        }
        if (!written.isEmpty() && (m_costLeft || namesElementOfPage(selectors)))
            m_css += selectors + " { " + written.join("; ") + " }\n";
    }
}

// Qt looks at each sheet that has rules for elements by name again for every element and for each element around it,
// so a default is given only where the page holds an element that it names. Of a page that is not known, all are.
bool StyleSheet::namesElementOfPage(const QString& selectors) const
{
    return m_elements.all() == 0 || std::ranges::any_of(selectors.split(u','), [this](const QString& name) {
               return m_elements.count(name.trimmed()) > 0;
           });
}

// Written as Qt reads it, or nothing once the cost of the page's style has run out. Each declaration is counted as a
// rule of its own.
QString StyleSheet::declaration(const QString& selectors, const PageElements::Weight& weight, const QString& name,
                                QString value)
{
    if (m_costLeft) {
        const qint64 cost = PageElements::costOf(weight, 1, selectors.size() + name.size() + value.size());
        if (cost > *m_costLeft) {
            m_costLeft = 0;
            return {};
        }
        *m_costLeft -= cost;
    }
    if (const std::optional<int> pixels = takesLength(name) ? pixelsOf(value) : std::nullopt) {
        value = QString::number(*pixels) + "px";
        const bool ofBody = QString(selectors).remove(u' ').split(u',').contains(u"body", Qt::CaseInsensitive);
        if (ofBody && name == u"font-size")
            m_bodyFontSize = *pixels;
        if (ofBody && name == u"leading")
            m_bodyLeading = *pixels;
    }
    const QString property = name == u"leading" ? "-qt-line-height-type: line-distance; line-height" : name;
    return property + ": " + value;
}

} // namespace zun
