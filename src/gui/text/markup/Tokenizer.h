// Reads the tags of a page as Qt's importer reads them: a tag begins at every "<" but one within an entity, its name
// may hold entities and any characters, and quoted values may hold ">". Of the attributes only those that the bounds
// need are read: classes, id, spans, whether there is a style, and one that may size a font, and whether there is an
// href that is not empty.
#pragma once

#include "gui/text/HtmlEntities.h"
#include "gui/text/markup/Names.h"
#include "gui/text/markup/Tag.h"

#include <QList>
#include <QString>

#include <algorithm>
#include <array>
#include <limits>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace zun::markupdetail {

// Steps through the markup. Text is passed over, and only where an entity may hold a "<" are its entities read.
class Tokenizer {
public:
    // The names of the tags read go to these.
    Tokenizer(QStringView html, Names& names) : m_html(html), m_names(names) {}

    // The names of anchors that are written as Qt reads them, a word without blanks, entities or escapes, go here.
    void keepAnchorNames(std::vector<AnchorName>& into) { m_anchorNames = &into; }

    // Of the last tag read; they are valid until the next one is read.
    QStringView classes() const { return m_classes; }
    QStringView id() const { return m_id; }

    // Into a tag as made, so that the tags of a page are read where they are kept. False at the end of the page.
    bool next(Tag& tag)
    {
        m_at = tagAfter(m_at);
        if (m_at < 0) {
            m_at = m_html.size();
            return false;
        }
        readTag(tag);
        return true;
    }

    // The text as Qt gathers it, entities read, comments left out, and where each of its characters begins.
    static QString textOf(QStringView html, QList<qsizetype>& starts)
    {
        Names names;
        Tokenizer reader(html, names);
        QString text;
        while (reader.m_at < html.size()) {
            if (html[reader.m_at] == u'<') {
                Tag passed;
                reader.readTag(passed);
                continue;
            }
            const qsizetype start = reader.m_at;
            reader.readCharacter(text);
            starts.resize(text.size(), start);
        }
        return text;
    }

private:
    // Where the first tag after the text from `from` begins. Qt reads an entity before it looks for a tag, and the
    // number of an entity ends at a null character, so "&#1", a null and "<;" is one entity and holds no tag.
    qsizetype tagAfter(qsizetype from) const
    {
        const qsizetype found = indexOf(u'<', from);
        if (found < 0 || !nullBefore(found, from))
            return found;
        for (qsizetype at = from; at < m_html.size();) {
            if (m_html[at] == u'<')
                return at;
            const auto entity = m_html[at] == u'&' ? readHtmlEntity(m_html.sliced(at)) : std::nullopt;
            at += entity ? entity->second : 1;
        }
        return -1;
    }

    // Whether a null character stands among the few characters before `at`, from `from` on: only there does an entity
    // whose number that character ends reach past `at`.
    bool nullBefore(qsizetype at, qsizetype from) const
    {
        for (qsizetype near = std::max(from, at - LONGEST_HTML_ENTITY); near < at; ++near) {
            if (m_html[near].isNull())
                return true;
        }
        return false;
    }

    void readTag(Tag& tag)
    {
        tag.start = m_at;
        ++m_at;
        skipBlanks();
        if (isAt(u'!')) {
            ++m_at;
            if (m_html.sliced(m_at).startsWith(u"--")) {
                const qsizetype end = m_html.indexOf(u"-->", m_at + 2);
                m_at = end < 0 ? m_html.size() : end + 3;
            } else {
                skipPast(u'>');
            }
            tag.end = m_at;
            return;
        }
        if (isAt(u'/')) {
            ++m_at;
            tag.kind = Tag::Closing;
            readName(tag, true);
            skipPast(u'>');
            tag.end = m_at;
            return;
        }
        tag.kind = Tag::Opening;
        readName(tag, false);
        m_classes = {};
        m_id = {};
        m_hasClasses = false;
        m_hasId = false;
        skipAttributes(tag);
        // Whatever stands before the ">" is passed over, "<" included, and a "/" among it closes the tag.
        for (; m_at < m_html.size() && m_html[m_at] != u'>'; ++m_at)
            tag.closesItself = tag.closesItself || m_html[m_at] == u'/';
        m_at = std::min(m_at + 1, m_html.size());
        tag.end = m_at;
        tag.endsPage = m_at == m_html.size();
    }

    // A closing tag's name is trimmed, which can only change one written with entities.
    void readName(Tag& tag, bool trimmed)
    {
        tag.nameStart = m_at;
        // Most names are short words of the alphabet, which are read as they stand but for their case.
        std::array<char16_t, 32> lowered;
        qsizetype length = 0;
        for (qsizetype at = m_at;; ++at) {
            if (at == m_html.size() || endsWord(at)) {
                m_at = at;
                setName(tag, QStringView(lowered.data(), length));
                return;
            }
            const char16_t c = m_html[at].unicode();
            if (length == qsizetype(lowered.size()) || c >= 0x80 || c == u'&' || c == u'"' || c == u'\'')
                break;
            lowered[length++] = c >= u'A' && c <= u'Z' ? c - u'A' + u'a' : c;
        }
        QString name = readWord();
        if (std::ranges::any_of(
                name, [](QChar c) { return c.unicode() >= 'A' && (c.unicode() <= 'Z' || c.unicode() > 0x7f); }))
            name = std::move(name).toLower();
        setName(tag, trimmed ? QStringView(name).trimmed() : QStringView(name));
    }

    void setName(Tag& tag, QStringView name)
    {
        tag.nameEnd = m_at;
        tag.name = m_names.intern(name);
        tag.known = Names::knownOf(tag.name);
    }

    // Names and values, as far as a key with no name or a "/" or ">" in place of one.
    void skipAttributes(Tag& tag)
    {
        for (;;) {
            skipBlanks();
            tag.attributesEnd = m_at;
            if (m_at >= m_html.size() || isAt(u'>') || isAt(u'/'))
                return;
            const Key key = readKey();
            if (key == Key::None)
                return;
            tag.keys += tag.keys < std::numeric_limits<std::uint16_t>::max();
            tag.styled = tag.styled || key == Key::Style;
            skipBlanks();
            if (!isAt(u'=')) {
                // Qt gives a key without a value one of its own.
                tag.linked = tag.linked || key == Key::Href;
                m_hasClasses = m_hasClasses || key == Key::Class;
                m_hasId = m_hasId || key == Key::Id;
            } else {
                ++m_at;
                skipBlanks();
                const qsizetype start = m_at;
                if (key == Key::Other || key == Key::Style || key == Key::Href || key == Key::Name) {
                    skipWord();
                    const QStringView value = m_html.sliced(start, m_at - start);
                    tag.sized = tag.sized || (key == Key::Style && mayGiveFont(value));
                    tag.linked = tag.linked || (key == Key::Href && !isEmptyWord(value));
                    if (key == Key::Name && tag.known == Known::A)
                        keepAnchorName(start);
                    continue;
                }
                bool isNumber = false;
                QString number;
                // Qt matches a selector against the first class and the first id that a tag gives.
                const bool firstClasses = key == Key::Class && !std::exchange(m_hasClasses, true);
                const bool firstId = key == Key::Id && !std::exchange(m_hasId, true);
                const QStringView value = readWord(firstClasses ? m_keptClasses : firstId ? m_keptId : number);
                if (key == Key::Id)
                    keepAnchorName(start);
                if (firstClasses)
                    m_classes = value;
                else if (firstId)
                    m_id = value;
                else if (key == Key::Class || key == Key::Id)
                    continue;
                else if (const int cells = value.toInt(&isNumber); isNumber) {
                    // Qt reads the number no further than a null character, so the rest stays as written.
                    const auto [from, to] = numberIn(start);
                    (key == Key::Columns ? tag.columns : tag.rows) = Tag::Span{from, to, std::max(cells, 1)};
                }
            }
        }
    }

    // The value that ends here and begins at `start`, if it is a plain word.
    void keepAnchorName(qsizetype start)
    {
        if (!m_anchorNames || start >= m_at)
            return;
        const QChar first = m_html[start];
        const bool quoted = first == u'"' || first == u'\'';
        if (quoted && (m_at - 1 <= start || m_html[m_at - 1] != first))
            return;
        const qsizetype from = start + quoted;
        const qsizetype to = m_at - quoted;
        const QStringView value = m_html.sliced(from, to - from);
        const auto plain = [](QChar c) {
            return !c.isSpace() && !QStringView(u"&\\\"'/<>").contains(c) && c != QChar(0);
        };
        if (!value.isEmpty() && std::ranges::all_of(value, plain))
            m_anchorNames->push_back({from, to});
    }

    // Whether a word as written, quotes and all, is read as nothing. An entity is never read as nothing.
    static bool isEmptyWord(QStringView word)
    {
        if (word.isEmpty())
            return true;
        const QChar quote = word.front();
        return (quote == u'"' || quote == u'\'') && (word.size() == 1 || (word.size() == 2 && word.back() == quote));
    }

    // Whether a style may name a font's property, which it may also write with entities or escapes.
    static bool mayGiveFont(QStringView style)
    {
        return style.contains(u"font", Qt::CaseInsensitive) || style.contains(u'&') || style.contains(u'\\');
    }

    // The value that ends here within its quotes, which stay, so that what follows is read as before; and of that,
    // only the part before a null character, written as one or as an entity.
    std::pair<qsizetype, qsizetype> numberIn(qsizetype start) const
    {
        const QChar first = m_html[start];
        const bool quoted = first == u'"' || first == u'\'';
        const qsizetype from = start + quoted;
        // A number holds no quote, so one at the end closes it.
        const bool closed = quoted && m_at - 1 > start && m_html[m_at - 1] == first;
        const qsizetype to = m_at - closed;
        Tokenizer value(m_html.sliced(0, to), m_names);
        QString read;
        for (value.m_at = from; value.m_at < to;) {
            const qsizetype at = value.m_at;
            value.readCharacter(read);
            if (read.back() == QChar(0))
                return {from, at};
        }
        return {from, to};
    }

    enum class Key { None, Other, Class, Id, Name, Columns, Rows, Style, Href };

    // The attributes that the bounds read. A key written with entities is read as any other word.
    Key readKey()
    {
        const qsizetype start = m_at;
        qsizetype end = start;
        while (end < m_html.size() && !endsWord(end) && m_html[end] != u'&' && m_html[end] != u'"'
               && m_html[end] != u'\'')
            ++end;
        QString read;
        QStringView key = m_html.sliced(start, end - start);
        if (end == start || (end < m_html.size() && !endsWord(end))) {
            read = readWord().toLower();
            key = read;
        } else {
            m_at = end;
        }
        if (key.isEmpty())
            return Key::None;
        // Only letters of the alphabet lower to these.
        const auto is = [key](std::string_view name) {
            return key.size() == qsizetype(name.size()) && std::ranges::equal(key, name, [](QChar c, char wanted) {
                       const char16_t unit = c.unicode();
                       return (unit >= u'A' && unit <= u'Z' ? unit - u'A' + u'a' : unit) == char16_t(wanted);
                   });
        };
        if (is("id"))
            return Key::Id;
        if (is("class"))
            return Key::Class;
        if (is("colspan"))
            return Key::Columns;
        if (is("rowspan"))
            return Key::Rows;
        if (is("style"))
            return Key::Style;
        if (is("href"))
            return Key::Href;
        if (is("name"))
            return Key::Name;
        return Key::Other;
    }

    // As readWord() does. An entity hides the end of a word only where a null character ends its number, as "&#1", a
    // null, a quote and ";" do.
    void skipWord()
    {
        const qsizetype start = m_at;
        if (isAt(u'"')) {
            ++m_at;
            skipPast(u'"');
            if (m_at == m_html.size() || !nullBefore(m_at - 1, start + 1))
                return;
        } else if (!isAt(u'\'')) {
            while (m_at < m_html.size() && !endsWord(m_at))
                ++m_at;
            if (!nullBefore(m_at, start))
                return;
        }
        m_at = start;
        QString kept;
        readWord(kept);
    }

    // As readWord(), but a word that stands in the page as it is read is not copied. One that does not is kept here.
    QStringView readWord(QString& kept)
    {
        const qsizetype size = m_html.size();
        if (isAt(u'"')) {
            const qsizetype end = indexOf(u'"', m_at + 1);
            const qsizetype stop = end < 0 ? size : end;
            const QStringView word = m_html.sliced(m_at + 1, stop - m_at - 1);
            if (!word.contains(u'&')) {
                m_at = std::min(stop + 1, size);
                return word;
            }
        } else if (isAt(u'\'')) {
            // An escaped quote is kept with its backslash.
            qsizetype at = m_at + 1;
            for (; at < size && m_html[at] != u'\''; ++at)
                at += m_html[at] == u'\\' && at + 1 < size && m_html[at + 1] == u'\'';
            const QStringView word = m_html.sliced(m_at + 1, at - m_at - 1);
            m_at = std::min(at + 1, size);
            return word;
        } else {
            qsizetype end = m_at;
            while (end < size && !endsWord(end) && m_html[end] != u'&')
                ++end;
            if (end == size || endsWord(end)) {
                const QStringView word = m_html.sliced(m_at, end - m_at);
                m_at = end;
                return word;
            }
        }
        kept = readWord();
        return kept;
    }

    // A quoted word runs to its closing quote, whatever it holds: a single quote may be escaped, and only double
    // quotes read entities. Any other word ends at a blank, at one of "<>=", or at a "/" before a ">".
    QString readWord()
    {
        QString word;
        if (isAt(u'"')) {
            ++m_at;
            const qsizetype end = indexOf(u'"', m_at);
            const qsizetype stop = end < 0 ? m_html.size() : end;
            if (!m_html.sliced(m_at, stop - m_at).contains(u'&')) {
                word = m_html.sliced(m_at, stop - m_at).toString();
                m_at = stop;
            }
            while (m_at < m_html.size() && m_html[m_at] != u'"')
                readCharacter(word);
        } else if (isAt(u'\'')) {
            for (++m_at; m_at < m_html.size() && m_html[m_at] != u'\''; ++m_at) {
                if (m_html[m_at] == u'\\' && m_html.sliced(m_at + 1).startsWith(u'\''))
                    word += m_html[m_at++];
                word += m_html[m_at];
            }
        } else {
            qsizetype end = m_at;
            while (end < m_html.size() && !endsWord(end) && m_html[end] != u'&')
                ++end;
            word = m_html.sliced(m_at, end - m_at).toString();
            m_at = end;
            while (m_at < m_html.size() && !endsWord(m_at))
                readCharacter(word);
            return word;
        }
        m_at = std::min(m_at + 1, m_html.size());
        return word;
    }

    bool endsWord(qsizetype at) const
    {
        const QChar c = m_html[at];
        if (c > u'>' && c.unicode() < 0x80) // letters, digits and most signs, quickly
            return false;
        return c.isSpace() || c == u'<' || c == u'>' || c == u'='
               || (c == u'/' && m_html.sliced(at + 1).startsWith(u'>'));
    }

    // A name may be written with entities, as in <&#116;d>. One that Qt would not read stands for its "&".
    void readCharacter(QString& word)
    {
        if (m_html[m_at] != u'&' || !readEntity(word))
            word += m_html[m_at++];
    }

    bool readEntity(QString& word)
    {
        const auto entity = readHtmlEntity(m_html.sliced(m_at));
        if (!entity)
            return false;
        word += entity->first;
        m_at += entity->second;
        return true;
    }

    bool isAt(QChar c) const { return m_at < m_html.size() && m_html[m_at] == c; }

    // Within a tag Qt passes over every blank but the paragraph separator.
    void skipBlanks()
    {
        while (m_at < m_html.size() && m_html[m_at].isSpace() && m_html[m_at] != QChar::ParagraphSeparator)
            ++m_at;
    }

    // Most of what is looked for stands near, where looking at each character is quicker than a search, which is
    // made for long texts.
    qsizetype indexOf(char16_t c, qsizetype from) const
    {
        for (const qsizetype near = std::min(from + 16, m_html.size()); from < near; ++from) {
            if (m_html[from] == c)
                return from;
        }
        return m_html.indexOf(c, from);
    }

    void skipPast(char16_t c)
    {
        const qsizetype found = indexOf(c, m_at);
        m_at = found < 0 ? m_html.size() : found + 1;
    }

    QStringView m_html;
    Names& m_names;
    qsizetype m_at = 0;
    QStringView m_classes; // of the last tag, in the page or in what is kept
    QStringView m_id;
    bool m_hasClasses = false; // whether the tag gave them, if only empty
    bool m_hasId = false;
    QString m_keptClasses;
    QString m_keptId;
    std::vector<AnchorName>* m_anchorNames = nullptr;
};

} // namespace zun::markupdetail
