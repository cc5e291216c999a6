// A font with its measure. A text is measured with a little air around it, which the layouts of all drawn tags count
// on: texts whose boxes touch do not, and a text is centred on y when its box starts at y - size() / 2 - 3.
#pragma once

#include <QFontMetrics>

namespace zun {

class GraphFont {
public:
    static constexpr int SIDE_AIR = 2;
    static constexpr int TOP_AIR = 3;

    explicit GraphFont(const QFont& font = {});

    const QFont& font() const { return m_font; }
    int size() const { return m_size; }
    int half() const { return m_size / 2; }

    GraphFont bold() const;
    GraphFont resized(int size) const;

    // The empty text has no width.
    int width(const QString& text) const;
    int height() const { return m_size + 2 * TOP_AIR; }
    QSize measure(const QString& text) const { return {width(text), height()}; }

private:
    QFont m_font;
    QFontMetrics m_metrics;
    int m_size;
};

} // namespace zun
