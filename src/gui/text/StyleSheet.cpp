#include "gui/text/StyleSheet.h"

#include <QRegularExpression>
#include <QSet>

#include <cmath>

namespace zun {

namespace {

// Each for one element, since the page's style may give some of a default's properties and not others.
constexpr QStringView BODY = u"body";
constexpr QStringView ITEM = u"li";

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

// Calls `seen` with each character of the text and its place, but for those in quotes and those that a backslash
// escapes, as Qt reads a sheet: a quote runs to the same quote or to the end of its line. Stops once `seen` answers
// false.
template <typename Seen>
void eachPlainCharacter(QStringView css, Seen&& seen)
{
    std::optional<QChar> quote;
    for (qsizetype at = 0; at < css.size(); ++at) {
        const QChar c = css[at];
        if (c == u'\\')
            ++at;
        else if (quote && (c == *quote || c == u'\n'))
            quote.reset();
        else if (!quote && (c == u'"' || c == u'\''))
            quote = c;
        else if (!quote && !seen(at, c))
            return;
    }
}

QString withoutComments(QStringView css)
{
    QString text;
    text.reserve(css.size());
    std::optional<QChar> quote;
    for (qsizetype at = 0; at < css.size(); ++at) {
        const QChar c = css[at];
        if (!quote && c == u'/' && css.sliced(at).startsWith(u"/*")) {
            const qsizetype end = css.indexOf(u"*/", at + 2);
            at = end < 0 ? css.size() : end + 1;
            continue;
        }
        text += c;
        if (c == u'\\' && at + 1 < css.size())
            text += css[++at];
        else if (quote && (c == *quote || c == u'\n'))
            quote.reset();
        else if (!quote && (c == u'"' || c == u'\''))
            quote = c;
    }
    return text;
}

// A statement of a sheet: a rule, or an at-rule with a block; what ends with ";" before any block is passed over, and
// a block that the sheet leaves open runs to its end.
struct Statement {
    QStringView prelude;
    QStringView block;
};

QList<Statement> statementsOf(QStringView css)
{
    QList<Statement> statements;
    qsizetype start = 0;
    qsizetype open = 0;
    int depth = 0;
    eachPlainCharacter(css, [&](qsizetype at, QChar c) {
        if (c == u'{' && depth++ == 0) {
            open = at;
        } else if (c == u'}' && depth > 0 && --depth == 0) {
            statements.append({css.sliced(start, open - start), css.sliced(open + 1, at - open - 1)});
            start = at + 1;
        } else if ((c == u';' || c == u'}') && depth == 0) {
            start = at + 1;
        }
        return true;
    });
    if (depth > 0)
        statements.append({css.sliced(start, open - start), css.sliced(open + 1)});
    return statements;
}

bool holdsBlock(QStringView css)
{
    bool holds = false;
    eachPlainCharacter(css, [&holds](qsizetype, QChar c) { return !(holds = c == u'{'); });
    return holds;
}

enum class Media { ForScreen, ForOthers, Unreadable };

// Qt applies the rules of a media block for the screen, that is of a list of media names that holds "screen". It
// reads no other kind of list, nor what the sheet holds after it.
std::optional<Media> mediaOf(QStringView prelude)
{
    static const QRegularExpression media(R"(^@media\s+-?[_a-zA-Z][-\w]*\s*(,\s*-?[_a-zA-Z][-\w]*\s*)*$)",
                                          QRegularExpression::CaseInsensitiveOption);
    constexpr QStringView keyword = u"@media";
    if (!prelude.startsWith(keyword, Qt::CaseInsensitive)
        || (prelude.size() > keyword.size() && !prelude[keyword.size()].isSpace()))
        return std::nullopt;
    if (!media.match(prelude.toString()).hasMatch())
        return Media::Unreadable;
    const bool forScreen = std::ranges::any_of(prelude.sliced(6).split(u','), [](QStringView name) {
        return name.trimmed().compare(u"screen", Qt::CaseInsensitive) == 0;
    });
    return forScreen ? Media::ForScreen : Media::ForOthers;
}

QString hyphenated(QString name)
{
    static const QRegularExpression hump("(?<=[a-z])(?=[A-Z])");
    if (std::ranges::any_of(name, [](QChar c) { return c >= u'A' && c <= u'Z'; }))
        name.replace(hump, "-");
    return name.toLower();
}

// The declarations of a block that have a value, by their names as Qt reads them.
struct Declaration {
    QString name;
    QString value;
};

QList<Declaration> declarationsOf(QStringView block)
{
    QList<Declaration> declarations;
    qsizetype start = 0;
    const auto take = [&](qsizetype end) {
        const QStringView text = block.sliced(start, end - start);
        if (const qsizetype colon = text.indexOf(u':'); colon >= 0)
            declarations.append(
                {hyphenated(text.first(colon).trimmed().toString()), text.sliced(colon + 1).trimmed().toString()});
        start = end + 1;
    };
    eachPlainCharacter(block, [&](qsizetype at, QChar c) {
        if (c == u';')
            take(at);
        return true;
    });
    take(block.size());
    return declarations;
}

// A point is a pixel here, as for every other font.
std::optional<double> pixelsOf(const QString& value)
{
    static const QRegularExpression length(R"(^-?\d{1,4}(\.\d*)?(?=(px|pt)?$))");
    const QRegularExpressionMatch match = length.match(value);
    return match.hasMatch() ? std::optional(match.captured().toDouble()) : std::nullopt;
}

bool takesLength(const QString& name)
{
    return name == u"font-size" || name == u"leading" || name == u"text-indent" || name == u"letter-spacing"
           || name.startsWith(u"margin");
}

// Qt reads the rules of a media block for the screen before all others, and of two of them with selectors that weigh
// the same, it lets the first win. At a list of media that it cannot read, it stops reading the sheet.
QList<Statement> rulesOf(const QString& text)
{
    QList<Statement> forScreen;
    QList<Statement> rules;
    for (const Statement& statement : statementsOf(text)) {
        if (const std::optional<Media> media = mediaOf(statement.prelude.trimmed())) {
            if (*media == Media::Unreadable)
                break;
            for (const Statement& rule :
                 *media == Media::ForScreen ? statementsOf(statement.block) : QList<Statement>()) {
                if (!rule.prelude.trimmed().startsWith(u'@') && !holdsBlock(rule.block))
                    forScreen.append(rule);
            }
        } else if (!holdsBlock(statement.block)) {
            rules.append(statement);
        }
    }
    std::ranges::reverse(forScreen);
    return forScreen + rules;
}

// The properties that the rules give to each of these elements where a selector names it alone, by the element's
// name in small letters.
QHash<QString, QSet<QString>> propertiesOf(const QList<Statement>& rules, const QSet<QString>& elements)
{
    QHash<QString, QSet<QString>> given;
    for (const Statement& rule : rules) {
        QStringList named;
        for (const QStringView selector : rule.prelude.split(u',')) {
            if (QString name = selector.trimmed().toString().toLower(); elements.contains(name))
                named += std::move(name);
        }
        if (named.isEmpty())
            continue;
        QSet<QString> properties;
        for (const Declaration& declaration : declarationsOf(rule.block))
            properties += declaration.name;
        for (const QString& name : named)
            given[name] += properties;
    }
    return given;
}

// The names of elements in the selectors in small letters, and nothing else: not classes, ids, pseudo-classes,
// attributes or quoted text.
QString withNamesInSmallLetters(QStringView selectors)
{
    QString written = selectors.toString();
    bool startsPart = true;
    bool inName = false;
    int brackets = 0;
    std::optional<QChar> quote;
    for (QChar& c : written) {
        if (quote) {
            if (c == *quote)
                quote.reset();
        } else if (c == u'"' || c == u'\'') {
            quote = c;
        } else if (c == u'[') {
            ++brackets;
        } else if (c == u']') {
            brackets = std::max(brackets - 1, 0);
        } else if (brackets > 0) {
        } else if (c.isSpace() || c == u'>' || c == u'+' || c == u'~' || c == u',' || c == u'(') {
            startsPart = true;
            inName = false;
            continue;
        } else if (startsPart || inName) {
            inName = c.isLetterOrNumber() || c == u'-' || c == u'_';
            if (inName)
                c = c.toLower();
        }
        startsPart = false;
        if (quote || c == u'[')
            inName = false;
    }
    return written;
}

} // namespace

void PageElements::add(const QString& name, QStringView classes, QStringView id)
{
    ++m_all;
    ++m_names[name];
    for (qsizetype start = 0; start < classes.size();) {
        const qsizetype blank = classes.indexOf(u' ', start);
        const qsizetype end = blank < 0 ? classes.size() : blank;
        if (end > start)
            ++m_classes[classes.sliced(start, end - start).toString().toLower()];
        start = end + 1;
    }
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
        bool namesClass = false;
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
                namesClass = true;
            } else if (word.capturedStart() == 0) {
                found = count(m_names, name);
                tests = tests.value_or(found);
            } else {
                continue;
            }
            matches = std::min(matches.value_or(found), found);
        }
        const qint64 tested = tests.value_or(m_all) + 1; // and the page itself
        const qint64 ofSelector = COST_OF_READING + tested * (namesClass ? COST_OF_CLASS_TEST : 1)
                                  + COST_OF_MATCH * std::min(matches.value_or(m_all), tested);
        weight.all += ofSelector;
        weight.dearest = std::max(weight.dearest, ofSelector);
    }
    return weight;
}

qint64 PageElements::costOf(const Weight& weight, qint64 declarations, qsizetype characters)
{
    const qint64 counted = std::max(declarations, qint64(1));
    const qint64 beyondShort = std::max(qint64(characters) - CHARACTERS_OF_SHORT_RULE * counted, qint64(0));
    return std::max(weight.all * counted,
                    weight.dearest * (1 + (beyondShort + CHARACTERS_PER_RULE - 1) / CHARACTERS_PER_RULE));
}

// The defaults, read once: each rule's element, and its declarations as written for Qt with the property of each.
struct StyleSheet::Defaults {
    struct Rule {
        QString name;
        QList<std::pair<QString, QString>> declarations;
    };
    QList<Rule> rules;
    QSet<QString> names;
    int bodyFontSize = 0;
    int bodyLeading = 0;
    int itemLeading = 0;
};

const StyleSheet::Defaults& StyleSheet::defaults()
{
    static const Defaults read = [] {
        StyleSheet sheet;
        Defaults made;
        const QString text(DEFAULTS);
        for (const Statement& rule : statementsOf(text)) {
            Defaults::Rule ofElement{rule.prelude.trimmed().toString(), {}};
            for (const auto& [name, value] : declarationsOf(rule.block)) {
                if (ofElement.name == ITEM && name == u"leading")
                    made.itemLeading = int(pixelsOf(value).value_or(0));
                const QString written = sheet.declaration(ofElement.name, {}, name, value);
                if (!written.isEmpty())
                    ofElement.declarations.append({name, written});
            }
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
// A page without rules of its own and without styles on its elements has only those of the defaults, so what the body
// holds takes the body's from the body as it would from the sheet, unless a body lies in a heading or small print,
// whose rule Qt would give what the body holds again; and an item's leading, where items hold nothing else that
// begins a paragraph, is that of each item that Qt makes of an element.
StyleSheet::StyleSheet(const QString& pageStyle, const PageElements& elements, const PageShape& shape)
    : m_elements(&elements)
{
    const Defaults& given = defaults();
    m_bodyFontSize = given.bodyFontSize;
    m_bodyLeading = given.bodyLeading;
    const QString text = withoutComments(pageStyle);
    const QList<Statement> rules = rulesOf(text);
    const QHash<QString, QSet<QString>> pageGives = propertiesOf(rules, given.names);
    const bool defaultsAlone = rules.isEmpty() && shape.unstyled && elements.all() > 0 && elements.count(u"style") == 0;
    for (const Defaults::Rule& rule : given.rules) {
        if (!namesElementOfPage({rule.name}))
            continue;
        QStringList written;
        for (const auto& [property, declaration] : rule.declarations) {
            if (!pageGives.value(rule.name).contains(property))
                written += declaration;
        }
        if (defaultsAlone && shape.bodiesFirst && rule.name == BODY) {
            m_bodyStyle = written.join("; ");
        } else if (defaultsAlone && shape.plainItems && rule.name == ITEM) {
            m_itemLeading = given.itemLeading;
        } else if (!written.isEmpty()) {
            m_css += rule.name + " { " + written.join("; ") + " }\n";
        }
    }
    m_costLeft = MOST_STYLE_COST;
    // Qt reads a name of an element in a document's sheet only in small letters, as HTML writes it in any case.
    for (const Statement& rule : rules) {
        if (m_costLeft == 0)
            break; // no rule costs nothing
        const QString selectors = withNamesInSmallLetters(rule.prelude.trimmed());
        const QStringList declarations =
            written(selectors, m_costLeft ? m_elements->weightOf(selectors) : PageElements::Weight(), rule.block);
        if (!declarations.isEmpty())
            m_css += selectors + " { " + declarations.join("; ") + " }\n";
    }
}

QStringList StyleSheet::written(const QString& selectors, const PageElements::Weight& weight, QStringView block)
{
    QStringList written;
    for (const auto& [name, value] : declarationsOf(block)) {
        QString made = declaration(selectors, weight, name, value);
        if (!made.isEmpty())
            written += std::move(made);
    }
    return written;
}

// Qt looks at each sheet that has rules for elements by name again for every element and for each element around it,
// so a default is given only where the page holds an element that it names. Of a page that is not known, all are.
bool StyleSheet::namesElementOfPage(const QStringList& names) const
{
    return m_elements->all() == 0
           || std::ranges::any_of(names, [this](const QString& name) { return m_elements->count(name) > 0; });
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
    if (const std::optional<double> pixels = takesLength(name) ? pixelsOf(value) : std::nullopt) {
        // The view's own formats take a font's size and a leading in whole pixels.
        const bool whole = name == u"font-size" || name == u"leading";
        value = QString::number(whole ? std::trunc(*pixels) : *pixels) + "px";
        const bool ofBody = QString(selectors).remove(u' ').split(u',').contains(u"body", Qt::CaseInsensitive);
        if (ofBody && name == u"font-size")
            m_bodyFontSize = int(*pixels);
        if (ofBody && name == u"leading")
            m_bodyLeading = int(*pixels);
        // Qt would give what lies in the body only a least height of lines; the view gives each paragraph the leading.
        if (ofBody && name == u"leading" && QStringView(selectors).trimmed().compare(u"body", Qt::CaseInsensitive) == 0)
            return {};
    }
    const QString property = name == u"leading" ? "-qt-line-height-type: line-distance; line-height" : name;
    return property + ": " + value;
}

} // namespace zun
