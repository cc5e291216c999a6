// The style of an HTML page: its own sheet over the defaults, in the CSS that Qt reads.
//
// Pages may write a name in camel case and a length without its unit, and may set `leading`, the room between lines.
#pragma once

#include <QString>

namespace zun {

class StyleSheet {
public:
    explicit StyleSheet(const QString& pageStyle);

    const QString& css() const { return m_css; }

    // In pixels.
    int bodyFontSize() const { return m_bodyFontSize; }
    int bodyLeading() const { return m_bodyLeading; }

private:
    void addRules(const QString& text);
    void addDeclaration(const QString& selectors, const QString& name, QString value);

    QString m_css;
    int m_bodyFontSize = 0;
    int m_bodyLeading = 0;
};

} // namespace zun
