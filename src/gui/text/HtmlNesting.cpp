#include "gui/text/HtmlNesting.h"

#include <QStringList>

#include <optional>

namespace zun {

namespace {

constexpr qsizetype SENSIBLE_DEPTH = 48; // DEEPEST_NESTING is reached only by ever new names, or made-up tables
constexpr int MOST_PICTURES_IN_PARAGRAPH = 200;
constexpr qsizetype LONGEST_ENTITY = 9; // with its semicolon
// Qt makes every cell that a span covers, and more beside it; a span over rows costs the most.
constexpr int LARGEST_SPAN = 100; // columns times rows
constexpr int TALLEST_SPAN = 10;

// Qt gives these no children, so they end where they begin.
bool holdsNothing(const QString& name)
{
    return name == u"br" || name == u"hr" || name == u"img" || name == u"meta";
}

bool startsParagraph(const QString& name)
{
    static const QStringList names{"p",          "li",  "dt", "dd", "tr", "td", "th", "div", "center",
                                   "blockquote", "pre", "hr", "h1", "h2", "h3", "h4", "h5",  "h6"};
    return names.contains(name);
}

struct Tag {
    enum Kind { Opening, Closing, Other };

    Kind kind = Other;
    qsizetype start = 0; // of its "<"
    qsizetype end = 0;   // behind its ">"
    QString name;        // in small letters
    bool closesItself = false;
    struct Span {
        qsizetype start = 0; // of its value
        qsizetype end = 0;
        int cells = 1;
    };
    std::optional<Span> columns;
    std::optional<Span> rows;
};

// Steps through the markup. Text, and the entities in it, cannot hide a tag, so they are passed over.
class Tokenizer {
public:
    explicit Tokenizer(QStringView html) : m_html(html) {}

    std::optional<Tag> next()
    {
        m_at = m_html.indexOf(u'<', m_at);
        if (m_at < 0) {
            m_at = m_html.size();
            return std::nullopt;
        }
        return readTag();
    }

private:
    Tag readTag()
    {
        Tag tag{.start = m_at};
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
            return tag;
        }
        if (isAt(u'/')) {
            ++m_at;
            tag.kind = Tag::Closing;
            tag.name = readWord().toLower().trimmed();
            skipPast(u'>');
            return tag;
        }
        tag.kind = Tag::Opening;
        tag.name = readWord().toLower();
        skipAttributes(tag);
        // Whatever stands before the ">" is passed over, "<" included, and a "/" among it closes the tag.
        for (; m_at < m_html.size() && m_html[m_at] != u'>'; ++m_at)
            tag.closesItself = tag.closesItself || m_html[m_at] == u'/';
        m_at = std::min(m_at + 1, m_html.size());
        tag.end = m_at;
        return tag;
    }

    // Names and values, as far as a key with no name or a "/" or ">" in place of one.
    void skipAttributes(Tag& tag)
    {
        for (;;) {
            skipBlanks();
            if (m_at >= m_html.size() || isAt(u'>') || isAt(u'/'))
                return;
            const QString key = readWord().toLower();
            if (key.isEmpty())
                return;
            skipBlanks();
            if (isAt(u'=')) {
                ++m_at;
                skipBlanks();
                const qsizetype start = m_at;
                bool isNumber = false;
                const int cells = readWord().toInt(&isNumber);
                if ((key == u"colspan" || key == u"rowspan") && isNumber)
                    (key == u"colspan" ? tag.columns : tag.rows) = Tag::Span{start, m_at, std::max(cells, 1)};
            }
        }
    }

    // A quoted word runs to its closing quote, whatever it holds: a single quote may be escaped, and only double
    // quotes read entities. Any other word ends at a blank, at one of "<>=", or at a "/" before a ">".
    QString readWord()
    {
        QString word;
        if (isAt(u'"')) {
            ++m_at;
            while (m_at < m_html.size() && m_html[m_at] != u'"')
                readCharacter(word);
        } else if (isAt(u'\'')) {
            for (++m_at; m_at < m_html.size() && m_html[m_at] != u'\''; ++m_at) {
                if (m_html[m_at] == u'\\' && m_html.sliced(m_at + 1).startsWith(u'\''))
                    ++m_at;
                word += m_html[m_at];
            }
        } else {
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
        const qsizetype end = m_html.indexOf(u';', m_at + 1);
        if (end < 0 || end - m_at > LONGEST_ENTITY)
            return false;
        const QStringView entity = m_html.sliced(m_at + 1, end - m_at - 1);
        if (entity.isEmpty() || std::ranges::any_of(entity, [](QChar c) { return c.isSpace(); }))
            return false;
        char32_t code = 0;
        if (entity.startsWith(u'#')) {
            const bool hex = entity.size() > 1 && (entity[1] == u'x' || entity[1] == u'X');
            bool ok = false;
            code = entity.sliced(hex ? 2 : 1).toUInt(&ok, hex ? 16 : 10);
            if (!ok || code == 0 || code > 0x10ffff)
                return false;
        } else {
            static const QHash<QString, char32_t> named{{"amp", u'&'},  {"lt", u'<'},    {"gt", u'>'},
                                                        {"quot", u'"'}, {"apos", u'\''}, {"nbsp", 0xa0}};
            code = named.value(entity.toString());
            if (code == 0)
                return false;
        }
        word += QString::fromUcs4(&code, 1);
        m_at = end + 1;
        return true;
    }

    bool isAt(QChar c) const { return m_at < m_html.size() && m_html[m_at] == c; }

    void skipBlanks()
    {
        while (m_at < m_html.size() && m_html[m_at].isSpace())
            ++m_at;
    }

    void skipPast(QChar c)
    {
        const qsizetype found = m_html.indexOf(c, m_at);
        m_at = found < 0 ? m_html.size() : found + 1;
    }

    QStringView m_html;
    qsizetype m_at = 0;
};

// Written so that it is read back as this name.
QString closingTag(const QString& name)
{
    if (std::ranges::all_of(name, [](QChar c) { return c.isLetterOrNumber(); }))
        return "</" + name + '>';
    return "</\"" + QString(name).replace(u'&', "&amp;").replace(u'"', "&quot;") + "\">";
}

// The elements that Qt keeps open, innermost last, including the tables and rows that it makes up for cells and rows
// found outside them.
class OpenElements {
public:
    // Unbounded, it only follows the page.
    explicit OpenElements(bool bounded) : m_bounded(bounded) {}

    struct Opening {
        QString closings;     // to put before the element
        bool defused = false; // the element is to be shown as text, since no closing tag could name it
    };

    Opening open(const QString& name, bool closesItself)
    {
        const bool holds = !name.isEmpty() && !closesItself && !holdsNothing(name);
        if (m_bounded && holds && name != name.trimmed())
            return {.defused = true};
        QString closings;
        if (const qsizetype same = closedBy(name); m_bounded && holds && same >= SENSIBLE_DEPTH) {
            closings = closingTag(name);
            m_names.resize(same);
        }
        for (;;) {
            QStringList after = m_names;
            settle(after, name);
            if (holds)
                after += name;
            if (!m_bounded || after.size() <= DEEPEST_NESTING) {
                m_names = std::move(after);
                return {closings};
            }
            closings += closingTag(m_names.takeLast());
        }
    }

    void close(const QString& name)
    {
        if (const qsizetype depth = closedBy(name); depth >= 0)
            m_names.resize(depth);
    }

    qsizetype depth() const { return m_names.size(); }

private:
    // The element that a closing tag of this name ends, with all that it holds.
    qsizetype closedBy(const QString& name) const { return name.isEmpty() ? -1 : m_names.lastIndexOf(name); }

    // What Qt closes, or makes up, before an element of this name.
    static void settle(QStringList& names, const QString& name)
    {
        const auto nearest = [&names](std::initializer_list<QStringView> wanted) {
            for (qsizetype depth = names.size() - 1; depth >= 0; --depth) {
                if (std::ranges::find(wanted, QStringView(names[depth])) != wanted.end())
                    return depth;
            }
            return qsizetype(-1);
        };
        const auto keepThrough = [&names](qsizetype depth) { names.resize(depth + 1); };
        if (name == u"td" || name == u"th") {
            if (const qsizetype row = nearest({u"tr"}); row >= 0)
                keepThrough(row);
            else
                names << "table"
                      << "tr";
        } else if (name == u"tr") {
            if (nearest({u"table"}) < 0)
                names << "table";
            keepThrough(nearest({u"table", u"thead", u"tbody", u"tfoot"}));
        } else if (name == u"thead" || name == u"tbody" || name == u"tfoot" || name == u"caption") {
            keepThrough(nearest({u"table"}));
        } else if (name == u"dd") {
            keepThrough(nearest({u"dt", u"dl"}));
        } else if (name == u"dt") {
            keepThrough(nearest({u"dl"}));
        } else if (name == u"body") {
            while (!names.isEmpty() && names.last() == u"head")
                names.removeLast();
        } else if ((name == u"p" || name == u"li") && !names.isEmpty() && names.last() == name) {
            names.removeLast();
        }
    }

    bool m_bounded;
    QStringList m_names;
};

// Writes the cell's spans no larger than LARGEST_SPAN cells in all, the columns first, and no more than TALLEST_SPAN
// rows.
void boundSpans(const Tag& cell, const QString& html, QString& result, qsizetype& copied)
{
    const int columns = cell.columns ? cell.columns->cells : 1;
    const int rows = cell.rows ? cell.rows->cells : 1;
    const int boundColumns = std::min(columns, LARGEST_SPAN);
    const int boundRows = std::min({rows, TALLEST_SPAN, LARGEST_SPAN / boundColumns});
    std::vector<std::pair<Tag::Span, int>> written;
    for (const auto& [span, cells] : {std::pair{cell.columns, boundColumns}, {cell.rows, boundRows}}) {
        if (span && span->cells != cells)
            written.emplace_back(*span, cells);
    }
    std::ranges::sort(written, {}, [](const auto& change) { return change.first.start; });
    for (const auto& [span, cells] : written) {
        result.append(QStringView(html).sliced(copied, span.start - copied)).append(QString::number(cells));
        copied = span.end;
    }
}

} // namespace

QString withBoundedNesting(const QString& html)
{
    Tokenizer tags(html);
    OpenElements elements(true);
    QString result;
    qsizetype copied = 0;
    int pictures = 0;
    const auto insertBefore = [&](const Tag& tag, const QString& text) {
        if (text.isEmpty())
            return;
        result.append(QStringView(html).sliced(copied, tag.start - copied)).append(text);
        copied = tag.start;
    };
    while (const std::optional<Tag> tag = tags.next()) {
        if (tag->kind == Tag::Closing) {
            elements.close(tag->name);
        } else if (tag->kind == Tag::Opening) {
            if (startsParagraph(tag->name)) {
                pictures = 0;
            } else if (tag->name == u"img" && ++pictures > MOST_PICTURES_IN_PARAGRAPH) {
                insertBefore(*tag, "<div></div>");
                pictures = 1;
            }
            const auto opening = elements.open(tag->name, tag->closesItself);
            insertBefore(*tag, opening.closings);
            if (opening.defused) {
                result.append(QStringView(html).sliced(copied, tag->start - copied))
                    .append(html.sliced(tag->start, tag->end - tag->start).replace(u'<', "&lt;"));
                copied = tag->end;
            } else if (tag->name == u"td" || tag->name == u"th") {
                boundSpans(*tag, html, result, copied);
            }
        }
    }
    return result.append(QStringView(html).sliced(copied));
}

qsizetype deepestNesting(const QString& html)
{
    Tokenizer tags(html);
    OpenElements elements(false);
    qsizetype deepest = 0;
    while (const std::optional<Tag> tag = tags.next()) {
        if (tag->kind == Tag::Closing)
            elements.close(tag->name);
        else if (tag->kind == Tag::Opening)
            elements.open(tag->name, tag->closesItself);
        deepest = std::max(deepest, elements.depth());
    }
    return deepest;
}

} // namespace zun
