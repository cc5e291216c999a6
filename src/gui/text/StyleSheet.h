// The style of an HTML page: its own sheet over the defaults, in the CSS that Qt reads.
//
// Pages may write a name in camel case and a length without its unit, and may set `leading`, the room between lines.
#pragma once

#include <QString>

#include <algorithm>
#include <optional>

namespace zun {

// Qt looks at every rule of a page's style for each element, and applies each declaration of each that matches.
// Declarations beyond these, one for each selector, in the page's own style and then in the style elements that it
// holds, are left out.
constexpr int MOST_STYLE_RULES = 200;

// Qt tests each part of a selector, and reads each value of a declaration, again for every element, so a long rule
// counts as one for every so many characters of it.
constexpr qint64 CHARACTERS_PER_RULE = 128;

inline qint64 costOfRules(qint64 rules, qsizetype characters)
{
    return std::max(rules, (qint64(characters) + CHARACTERS_PER_RULE - 1) / CHARACTERS_PER_RULE);
}

class StyleSheet {
public:
    explicit StyleSheet(const QString& pageStyle);

    const QString& css() const { return m_css; }
    int rulesLeft() const { return m_rulesLeft.value_or(MOST_STYLE_RULES); }

    // In pixels.
    int bodyFontSize() const { return m_bodyFontSize; }
    int bodyLeading() const { return m_bodyLeading; }

private:
    void addRules(const QString& text);
    void addDeclaration(const QString& selectors, const QString& name, QString value);

    QString m_css;
    int m_bodyFontSize = 0;
    int m_bodyLeading = 0;
    std::optional<int> m_rulesLeft; // once the page's own rules are read
};

} // namespace zun
