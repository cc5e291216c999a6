#include "gui/text/HtmlNesting.h"

#include <QRegularExpression>
#include <QStringList>

namespace zun {

namespace {

constexpr qsizetype SENSIBLE_DEPTH = 48;
constexpr qsizetype GREATEST_DEPTH = 64; // reached only by ever new names
constexpr int MOST_PICTURES_IN_PARAGRAPH = 200;

bool holdsNothing(const QString& name)
{
    return name == u"br" || name == u"hr" || name == u"img";
}

// Pages leave these open as a matter of course.
bool endsAtTheNext(const QString& name)
{
    static const QStringList names{"p", "li", "dt", "dd", "tr", "td", "th"};
    return names.contains(name);
}

bool startsParagraph(const QString& name)
{
    static const QStringList names{"div", "center", "blockquote", "pre", "hr", "h1", "h2", "h3", "h4", "h5", "h6"};
    return endsAtTheNext(name) || names.contains(name);
}

class OpenElements {
public:
    // Gives the closing tag that must come before the element, if any.
    QString open(const QString& name)
    {
        const QString ended = endedBy(name);
        close(ended);
        m_names += name;
        return ended.isEmpty() ? QString() : "</" + ended + '>';
    }

    void close(const QString& name)
    {
        if (const qsizetype depth = m_names.lastIndexOf(name); depth >= 0)
            m_names.resize(depth);
    }

private:
    QString endedBy(const QString& name) const
    {
        qsizetype from = m_names.size();
        while (from > 0 && endsAtTheNext(name) && endsAtTheNext(m_names[from - 1]))
            --from;
        if (m_names.indexOf(name, std::min(from, SENSIBLE_DEPTH)) >= 0)
            return name;
        return m_names.size() < GREATEST_DEPTH ? QString() : m_names.last();
    }

    QStringList m_names;
};

} // namespace

QString withBoundedNesting(const QString& html)
{
    static const QRegularExpression markup(R"(<!--.*?(?:-->|$)|<\s*+(/?)([a-zA-Z][^\s<>/]*+)([^<>]*+))",
                                           QRegularExpression::DotMatchesEverythingOption);
    OpenElements elements;
    QString result;
    qsizetype copied = 0;
    int pictures = 0;
    const auto insertBefore = [&](const QRegularExpressionMatch& tag, const QString& text) {
        result.append(QStringView(html).sliced(copied, tag.capturedStart() - copied)).append(text);
        copied = tag.capturedStart();
    };
    for (const QRegularExpressionMatch& tag : markup.globalMatch(html)) {
        const QString name = tag.captured(2).toLower();
        if (startsParagraph(name) && tag.capturedLength(1) == 0) {
            pictures = 0;
        } else if (name == u"img" && ++pictures > MOST_PICTURES_IN_PARAGRAPH) {
            insertBefore(tag, "<div></div>");
            pictures = 1;
        }
        if (name.isEmpty() || holdsNothing(name) || tag.capturedView(3).endsWith(u'/'))
            continue;
        if (tag.capturedLength(1) > 0)
            elements.close(name);
        else
            insertBefore(tag, elements.open(name));
    }
    return result.append(QStringView(html).sliced(copied));
}

} // namespace zun
