#include "gui/text/HtmlPage.h"

#include "io/Paths.h"
#include "misc/Ascii.h"

#include <QList>

#include <algorithm>
#include <bit>
#include <functional>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace zun {

namespace {

struct Places {
    qsizetype name = -1;
    qsizetype other = -1;
};

// The first place at or behind `from` where the name stands, or -1, and if the name stands nowhere there, the first
// place of the other one, which is as long: a search in small letters finds the capitals in the same pass. Qt's
// search for a name this short looks at the page one character at a time; here eight places at a time are tested for
// the first and last characters of either name, and only the places that have them are compared.
Places placesOf(QStringView text, QStringView name, QStringView other, qsizetype from)
{
    Q_ASSERT(other.size() == name.size());
    const qsizetype last = text.size() - name.size(); // where a name may begin at the latest
    const char16_t* const chars = text.utf16();
    Places places;
    // Whether the search is done at this place.
    const auto isDone = [&](qsizetype at) {
        if (std::equal(name.begin(), name.end(), chars + at)) {
            places.name = at;
            return true;
        }
        if (places.other < 0 && std::equal(other.begin(), other.end(), chars + at))
            places.other = at;
        return false;
    };
    qsizetype at = from;
#ifdef __SSE2__
    const auto load = [chars](qsizetype at) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(chars + at)); };
    const auto either = [](QChar one, QChar other, __m128i characters) {
        return _mm_or_si128(_mm_cmpeq_epi16(characters, _mm_set1_epi16(short(one.unicode()))),
                            _mm_cmpeq_epi16(characters, _mm_set1_epi16(short(other.unicode()))));
    };
    for (; at + 7 <= last; at += 8) {
        const __m128i both = _mm_and_si128(either(name.front(), other.front(), load(at)),
                                           either(name.back(), other.back(), load(at + name.size() - 1)));
        // Two bits for each place.
        for (auto candidates = unsigned(_mm_movemask_epi8(both)); candidates != 0;) {
            const int bit = std::countr_zero(candidates);
            if (isDone(at + bit / 2))
                return places;
            candidates &= ~(3U << bit);
        }
    }
#endif
    for (; at <= last; ++at) {
        if (isDone(at))
            return places;
    }
    return places;
}

// Searches one text for one name, from ever later positions. Every position here may be -1, which is passed on. The
// name is of letters and signs of ASCII.
class Finder {
public:
    Finder(const QString& text, const QString& name) : m_text(text), m_name(name), m_capitals(name.toUpper()) {}

    qsizetype next(qsizetype from)
    {
        if (from < 0)
            return -1;
        if (m_inCapitals)
            return placesOf(m_text, m_capitals, m_capitals, from).name;
        const Places found = placesOf(m_text, m_name, m_capitals, from);
        // In capitals for good, or a page in capitals would be read to its end each time.
        m_inCapitals = found.name < 0;
        return m_inCapitals ? found.other : found.name;
    }

private:
    const QString& m_text;
    const QString m_name;
    const QString m_capitals;
    bool m_inCapitals = false;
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

// Each tag with the next such attribute, wherever that stands. A quote of either kind ends the value. The search for
// the next tag goes on from where `resume` says, given the attribute found.
QList<Attribute> attributesOf(const QString& html, const QString& tagName, const QString& name,
                              const std::function<qsizetype(const Attribute&)>& resume)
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
        const qsizetype end =
            std::find_first_of(html.begin() + start, html.end(), QUOTES.begin(), QUOTES.end()) - html.begin();
        if (end == html.size())
            return found;
        found += {tag, start, end};
        from = resume(found.last());
    }
}

using Insertions = QList<std::pair<qsizetype, QString>>; // in the order of their positions

QString withInserted(const QString& text, const Insertions& insertions)
{
    if (insertions.isEmpty())
        return text;
    qsizetype size = text.size();
    for (const auto& [position, insertion] : insertions)
        size += insertion.size();
    QString result;
    result.reserve(size);
    qsizetype copied = 0;
    for (const auto& [position, insertion] : insertions) {
        result.append(QStringView(text).sliced(copied, position - copied)).append(insertion);
        copied = position;
    }
    return result.append(QStringView(text).sliced(copied));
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

QString imageId(QString source)
{
    std::ranges::replace_if(
        source, [](QChar c) { return c == u'.' || c == u'/' || c == u'\\'; }, u'_');
    return source;
}

// Each picture gets room before it, and an id after its source that the page's style may name.
QString transformImages(const QString& html)
{
    Insertions insertions;
    for (const Attribute& source :
         attributesOf(html, "img", "src", [](const Attribute& found) { return found.valueEnd + 1; })) {
        insertions += {source.tagStart, "&nbsp;"};
        const QString id = imageId(html.sliced(source.valueStart, source.valueEnd - source.valueStart));
        insertions += {source.valueEnd + 1, " id='" + id + '\''};
    }
    return withInserted(html, insertions);
}

// The search goes on behind a web address, and from the start of a reference that became an event link, which may
// hold another link.
QString transformAnchors(const QString& html)
{
    Insertions insertions;
    const auto resume = [&](const Attribute& found) {
        // A web address holds the colon of its scheme, so a relative link, the most common, is told without a copy.
        const QStringView value = QStringView(html).sliced(found.valueStart, found.valueEnd - found.valueStart);
        if (value.contains(u':') && IOUtil::isUrl(value.toString()))
            return found.valueEnd;
        insertions += {found.valueStart, HtmlPage::EVENT_PREFIX.toString()};
        return found.valueStart;
    };
    attributesOf(html, "a", "href", resume);
    return withInserted(html, insertions);
}

} // namespace

HtmlPage::HtmlPage(QString source)
{
    takeElement(source, "title", false);
    style = takeElement(source, "style", true);
    html = transformAnchors(transformImages(source));
}

} // namespace zun
