#include "gui/text/HtmlPage.h"

#include "io/Paths.h"
#include "misc/Ascii.h"

#include <QList>

namespace zun {

namespace {

// Searches one text for one name, from ever later positions. Every position here may be -1, which is passed on.
class Finder {
public:
    Finder(const QString& text, const QString& name) : m_text(text), m_name(name) {}

    qsizetype next(qsizetype from)
    {
        if (from < 0)
            return -1;
        const qsizetype found = m_text.indexOf(m_name, from);
        if (found >= 0)
            return found;
        m_name = m_name.toUpper(); // for good, or a page in capitals would be read to its end each time
        return m_text.indexOf(m_name, from);
    }

private:
    const QString& m_text;
    QString m_name;
};

constexpr QStringView QUOTES = u"'\"";

// The position behind the next character that is no blank, if that is one of these.
qsizetype behindNext(const QString& text, QStringView characters, qsizetype from)
{
    if (from < 0)
        return -1;
    while (from < text.size() && Ascii::isWhitespace(text[from].unicode()))
        ++from;
    return from < text.size() && characters.contains(text[from]) ? from + 1 : -1;
}

struct Attribute {
    qsizetype tagStart;
    qsizetype valueStart;
    qsizetype valueEnd;
};

// Each tag with the next such attribute, wherever that stands. A quote of either kind ends the value.
QList<Attribute> attributesOf(const QString& html, const QString& tagName, const QString& name)
{
    QList<Attribute> found;
    Finder tags(html, '<' + tagName);
    Finder names(html, name);
    for (qsizetype from = 0;;) {
        const qsizetype tag = tags.next(from);
        const qsizetype attribute = names.next(tag);
        const qsizetype start =
            attribute < 0 ? -1 : behindNext(html, QUOTES, behindNext(html, u"=", attribute + name.size()));
        if (start < 0)
            return found;
        from = std::find_first_of(html.begin() + start, html.end(), QUOTES.begin(), QUOTES.end()) - html.begin();
        if (from == html.size())
            return found;
        found += {tag, start, from};
    }
}

QString withInserted(QStringView text, QStringView insertion, const QList<qsizetype>& positions)
{
    QString result;
    qsizetype copied = 0;
    for (const qsizetype position : positions) {
        result.append(text.sliced(copied, position - copied)).append(insertion);
        copied = position;
    }
    return result.append(text.sliced(copied));
}

// Cuts the first such element out and gives what it held.
QString takeElement(QString& html, const QString& name, bool withOpeningTag)
{
    const QString closing = "</" + name + '>';
    const qsizetype start = Finder(html, '<' + name).next(0);
    const qsizetype opened = start >= 0 && withOpeningTag ? html.indexOf(u'>', start) : start;
    const qsizetype end = Finder(html, closing).next(opened);
    if (end < 0)
        return {};
    const QString content = html.sliced(opened + 1, end - opened - 1);
    html.remove(start, end + closing.size() - start);
    return content;
}

QString transformImages(const QString& html)
{
    QList<qsizetype> starts;
    for (const Attribute& source : attributesOf(html, "img", "src"))
        starts += source.tagStart;
    return withInserted(html, u"&nbsp;", starts);
}

QString transformAnchors(const QString& html)
{
    QList<qsizetype> starts;
    for (const Attribute& reference : attributesOf(html, "a", "href")) {
        if (!IOUtil::isUrl(html.sliced(reference.valueStart, reference.valueEnd - reference.valueStart)))
            starts += reference.valueStart;
    }
    return withInserted(html, HtmlPage::EVENT_PREFIX, starts);
}

} // namespace

HtmlPage::HtmlPage(QString source)
{
    takeElement(source, "title", false);
    style = takeElement(source, "style", true);
    html = transformAnchors(transformImages(source));
}

} // namespace zun
