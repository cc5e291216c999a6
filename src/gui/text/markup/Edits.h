// What the bounds write into a page: changes kept in the order of their places, however late each is found, and the
// tags written of their own.
#pragma once

#include <QString>

#include <algorithm>
#include <utility>
#include <vector>

namespace zun::markupdetail {

// Qt makes a sheet of a style element's text at any closing tag that comes while that text is all the element holds.
// Written in front of closing tags of our own, an element that holds nothing, and so nests no deeper, keeps them from
// doing so.
constexpr QStringView ENDS_STYLE_TEXT = u"<br>";

// Qt looks for the ";" of an entity across tags, and stops at a blank: put where a tag goes, turns into text or gains
// tags in front, a comment that holds one keeps an "&" before it from reaching a ";" brought closer, and shows nothing.
constexpr QStringView SEPARATES_ENTITIES = u"<!-- -->";

// Changes to the page, made in the order of their places, however late each one is found.
class Edits {
public:
    // Positions are in a text that the one edited begins at this place of.
    explicit Edits(qsizetype origin = 0) : m_origin(origin) {}

    // Puts the text in place of [from, to), in front of what else goes there if `early`. Gives a number for textOf().
    qsizetype replace(qsizetype from, qsizetype to, QString text, bool early = false)
    {
        m_edits.push_back({from, to, std::move(text), early});
        return qsizetype(m_edits.size()) - 1;
    }

    qsizetype insert(qsizetype at, QString text, bool early = false) { return replace(at, at, std::move(text), early); }
    QString& textOf(qsizetype edit) { return m_edits[edit].text; }

    QString appliedTo(QStringView html)
    {
        std::ranges::stable_sort(m_edits, {}, [](const Edit& edit) { return std::pair(edit.from, !edit.early); });
        QString result;
        qsizetype copied = 0;
        for (const Edit& edit : m_edits) {
            const qsizetype from = std::max(edit.from - m_origin, copied);
            result.append(html.sliced(copied, from - copied)).append(edit.text);
            copied = std::max(from, edit.to - m_origin);
        }
        return result.append(html.sliced(copied));
    }

private:
    struct Edit {
        qsizetype from;
        qsizetype to;
        QString text;
        bool early;
    };
    qsizetype m_origin;
    std::vector<Edit> m_edits;
};

// Written so that it is read back as this name.
inline QString closingTag(const QString& name)
{
    if (std::ranges::all_of(name, [](QChar c) { return c.isLetterOrNumber(); }))
        return "</" + name + '>';
    return "</\"" + QString(name).replace(u'&', "&amp;").replace(u'"', "&quot;") + "\">";
}

} // namespace zun::markupdetail
