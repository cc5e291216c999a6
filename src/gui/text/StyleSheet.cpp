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

// Of two declarations the later one wins, which lets the page override each default on its own.
StyleSheet::StyleSheet(const QString& pageStyle)
{
    addRules(DEFAULTS);
    m_rulesLeft = MOST_STYLE_RULES;
    addRules(withoutComments(pageStyle));
}

void StyleSheet::addRules(const QString& text)
{
    for (const QString& rule : text.split(u'}')) {
        if (rule.count(u'{') != 1)
            continue;
        const QStringList declarations = rule.section(u'{', 1).split(u';');
        const QString selectors = rule.section(u'{', 0, 0).section(u';', -1).trimmed();
        for (const QString& declaration : declarations) {
            if (declaration.contains(u':'))
                addDeclaration(selectors, hyphenated(declaration.section(u':', 0, 0).trimmed()),
                               declaration.section(u':', 1).trimmed());
        }
    }
}

void StyleSheet::addDeclaration(const QString& selectors, const QString& name, QString value)
{
    if (m_rulesLeft) {
        const qint64 rules = costOfRules(selectors.count(u',') + 1, selectors.size() + name.size() + value.size());
        if (rules > *m_rulesLeft) {
            m_rulesLeft = 0;
            return;
        }
        *m_rulesLeft -= int(rules);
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
    m_css += selectors + " { " + property + ": " + value + " }\n";
}

} // namespace zun
