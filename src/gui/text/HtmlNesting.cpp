#include "gui/text/HtmlNesting.h"

#include "gui/text/HtmlEntities.h"

#include <QHash>
#include <QRandomGenerator>
#include <QStringTokenizer>

#include <array>
#include <cstdint>
#include <deque>
#include <limits>
#include <map>
#include <optional>
#include <ranges>
#include <span>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

namespace zun {

namespace {

// Each element costs Qt a look at all those around it, from 25 ns for inline elements to 70 ns for lists where the page
// has no sheet, and more by what its sheets hold for each element looked at (LookCosts). Elements nest as the page has
// them while those looks cost Qt no more than this many without a sheet (one to three seconds), and no deeper than
// DEEPEST_NESTING; beyond it, an element follows the last of its name instead of lying inside it once that lies this
// deep, and none lies deeper than the deepest that stays costly.
constexpr qint64 MOST_NESTING_COST = 40'000'000 * SheetLooks::PLAIN;
constexpr qint64 MOST_LOOKS_COUNTED = std::numeric_limits<qint64>::max() / 4;
constexpr qsizetype SENSIBLE_DEPTH = 48;
constexpr qsizetype DEEPEST_COSTLY_NESTING = 64; // reached only by ever new names, or made-up tables
// Qt reads the whole paragraph at each picture, so a paragraph costs it the square of its pictures: beyond this many
// (about two seconds, with the room that each is given), it goes on in a block of its own, which the view joins to it
// again.
constexpr int MOST_PICTURES_IN_PARAGRAPH = 3'000;
// Qt makes every cell that a span covers, and more beside it: spans are left as written while the cells that they
// may make on the page cost no more than this (a second or two), and beyond it make no more than are left.
constexpr qint64 MOST_SPANNED_CELLS = 500'000;
constexpr qint64 WIDEST_SPAN = 20'480; // Qt reads a wider span over columns as this
// Each item that Qt adds to a list costs it a look at all the items before it, so a list costs Qt the square of its
// items: lists are left whole while the squares of their items, summed over the page, cost no more than this (some
// seconds), and beyond it go on in new ones, all as long as that sum allows but no shorter than the shortest part,
// whose numbers count on (LIST_GOES_ON).
constexpr qint64 MOST_LIST_COST = 100'000'000;
constexpr qint64 SHORTEST_LIST_PART = 100;
// Each style sheet costs Qt a look at every element after it: style elements stay where they are while the sheets that
// they make, each times the elements after it, cost no more than this (about a second).
constexpr qint64 MOST_SHEET_LOOKS = 4'000'000;
constexpr QStringView FRAGMENT_START = u"<!--StartFragment-->";
// Qt makes a sheet of a style element's text at any closing tag that comes while that text is all the element holds.
// Written in front of closing tags of our own, an element that holds nothing, and so nests no deeper, keeps them from
// doing so.
constexpr QStringView ENDS_STYLE_TEXT = u"<br>";

// The names that the reader treats apart, told by a number so that each tag is compared once.
enum class Known : std::uint8_t {
    Other,
    A,
    Blockquote,
    Body,
    Br,
    Caption,
    Center,
    Dd,
    Div,
    Dl,
    Dt,
    H1,
    H2,
    H3,
    H4,
    H5,
    H6,
    Head,
    Hr,
    Img,
    Li,
    Meta,
    Ol,
    P,
    Pre,
    Qt,
    Script,
    Style,
    Table,
    Tbody,
    Td,
    Tfoot,
    Th,
    Thead,
    Title,
    Tr,
    Ul,
};

struct KnownName {
    std::u16string_view name;
    Known known;
};

constexpr KnownName KNOWN_NAMES[] = {
    {u"a", Known::A},
    {u"blockquote", Known::Blockquote},
    {u"body", Known::Body},
    {u"br", Known::Br},
    {u"caption", Known::Caption},
    {u"center", Known::Center},
    {u"dd", Known::Dd},
    {u"div", Known::Div},
    {u"dl", Known::Dl},
    {u"dt", Known::Dt},
    {u"h1", Known::H1},
    {u"h2", Known::H2},
    {u"h3", Known::H3},
    {u"h4", Known::H4},
    {u"h5", Known::H5},
    {u"h6", Known::H6},
    {u"head", Known::Head},
    {u"hr", Known::Hr},
    {u"img", Known::Img},
    {u"li", Known::Li},
    {u"meta", Known::Meta},
    {u"ol", Known::Ol},
    {u"p", Known::P},
    {u"pre", Known::Pre},
    {u"qt", Known::Qt},
    {u"script", Known::Script},
    {u"style", Known::Style},
    {u"table", Known::Table},
    {u"tbody", Known::Tbody},
    {u"td", Known::Td},
    {u"tfoot", Known::Tfoot},
    {u"th", Known::Th},
    {u"thead", Known::Thead},
    {u"title", Known::Title},
    {u"tr", Known::Tr},
    {u"ul", Known::Ul},
};
constexpr std::size_t KNOWN_COUNT = std::size(KNOWN_NAMES) + 1;

// The names of a page's tags, in small letters, each held once and told by its number, so that tags and elements
// compare names as numbers. A known name has the number of its Known, and the empty name that of Known::Other.
using NameId = std::uint32_t;

class Names {
public:
    NameId intern(QStringView name)
    {
        // Most tags repeat a few names, which are found again without a search.
        NameId& recent = m_recent[recentSlot(name)];
        if (isNamed(recent, name))
            return recent;
        const std::optional<NameId> found = find(name);
        recent = found ? *found : add(name);
        return recent;
    }

    std::optional<NameId> find(QStringView name) const
    {
        for (const Table* table : {&m_known, &m_others}) {
            if (const auto found = table->ids.constFind(name); found != table->ids.cend())
                return *found;
        }
        return std::nullopt;
    }

    const QString& text(NameId name) const
    {
        return name < KNOWN_COUNT ? m_known.texts[name] : m_others.texts[name - KNOWN_COUNT];
    }

    std::size_t size() const { return KNOWN_COUNT + m_others.texts.size(); }

    static Known knownOf(NameId name) { return name < KNOWN_COUNT ? Known(name) : Known::Other; }

private:
    struct Table {
        std::vector<QString> texts;
        QHash<QStringView, NameId> ids; // of each text, whose characters stay where they are as the texts grow
    };

    static const Table& knownNames()
    {
        static const Table known = [] {
            Table table;
            table.texts.resize(KNOWN_COUNT);
            for (const KnownName& name : KNOWN_NAMES)
                table.texts[std::size_t(name.known)] =
                    QString::fromUtf16(name.name.data(), qsizetype(name.name.size()));
            for (std::size_t id = 0; id < KNOWN_COUNT; ++id)
                table.ids.insert(table.texts[id], NameId(id));
            return table;
        }();
        return known;
    }

    static constexpr std::size_t RECENT = 64;

    static std::size_t recentSlot(QStringView name)
    {
        return name.isEmpty()
                   ? 0
                   : (std::size_t(name.size()) + 3 * name.front().unicode() + 5 * name.back().unicode()) % RECENT;
    }

    bool isNamed(NameId id, QStringView name) const
    {
        const QString& text = this->text(id);
        return text.size() == name.size() && std::equal(name.begin(), name.end(), text.begin());
    }

    NameId add(QStringView name)
    {
        const auto id = NameId(size());
        m_others.texts.push_back(name.toString());
        m_others.ids.insert(m_others.texts.back(), id);
        return id;
    }

    const Table& m_known = knownNames();
    Table m_others;
    std::array<NameId, RECENT> m_recent{}; // by a slot that each name gives
};

// Qt gives these no children, so they end where they begin.
bool holdsNothing(Known name)
{
    return name == Known::Br || name == Known::Hr || name == Known::Img || name == Known::Meta;
}

bool startsParagraph(Known name)
{
    switch (name) {
    case Known::P:
    case Known::Li:
    case Known::Dt:
    case Known::Dd:
    case Known::Td:
    case Known::Th:
    case Known::Div:
    case Known::Center:
    case Known::Blockquote:
    case Known::Pre:
    case Known::Hr:
    case Known::H1:
    case Known::H2:
    case Known::H3:
    case Known::H4:
    case Known::H5:
    case Known::H6: return true;
    default: return false;
    }
}

bool isList(Known name)
{
    return name == Known::Ul || name == Known::Ol;
}

// Holds no text of its own, so that the tags of a page are cheap to keep.
struct Tag {
    enum Kind : std::uint8_t { Opening, Closing, Other };

    qsizetype start = 0; // of its "<"
    qsizetype end = 0;   // behind its ">"
    qsizetype nameStart = 0;
    qsizetype nameEnd = 0;
    qsizetype attributesEnd = 0; // where Qt stops reading attributes
    NameId name = 0;
    Kind kind = Other;
    Known known = Known::Other;
    bool closesItself = false;
    bool styled = false;    // has a style attribute
    bool endsPage = false;  // nothing follows it
    std::uint16_t keys = 0; // the attributes read, as many as this counts
    qint32 attributes = -1; // the index of its classes and its id, where it has either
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
    // The names of the tags read go to these.
    Tokenizer(QStringView html, Names& names) : m_html(html), m_names(names) {}

    // Of the last tag read; they are valid until the next one is read.
    QStringView classes() const { return m_classes; }
    QStringView id() const { return m_id; }

    // Into a tag as made, so that the tags of a page are read where they are kept. False at the end of the page.
    bool next(Tag& tag)
    {
        m_at = indexOf(u'<', m_at);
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
                m_hasClasses = m_hasClasses || key == Key::Class;
                m_hasId = m_hasId || key == Key::Id;
            } else {
                ++m_at;
                skipBlanks();
                const qsizetype start = m_at;
                if (key == Key::Other || key == Key::Style) {
                    skipWord();
                    continue;
                }
                bool isNumber = false;
                QString number;
                // Qt matches a selector against the first class and the first id that a tag gives.
                const bool firstClasses = key == Key::Class && !std::exchange(m_hasClasses, true);
                const bool firstId = key == Key::Id && !std::exchange(m_hasId, true);
                const QStringView value = readWord(firstClasses ? m_keptClasses : firstId ? m_keptId : number);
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

    enum class Key { None, Other, Class, Id, Columns, Rows, Style };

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
        return Key::Other;
    }

    // As readWord() does. Entities are made of letters, digits, "#" and ";", so they never hide the end of a word.
    void skipWord()
    {
        if (isAt(u'"')) {
            ++m_at;
            skipPast(u'"');
        } else if (isAt(u'\'')) {
            QString kept;
            readWord(kept);
        } else {
            while (m_at < m_html.size() && !endsWord(m_at))
                ++m_at;
        }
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
};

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
QString closingTag(const QString& name)
{
    if (std::ranges::all_of(name, [](QChar c) { return c.isLetterOrNumber(); }))
        return "</" + name + '>';
    return "</\"" + QString(name).replace(u'&', "&amp;").replace(u'"', "&quot;") + "\">";
}

// Of a list, or of what its items lie in, once a break has opened it again.
struct ListPart {
    qsizetype goesOn;   // the edit that opened it
    QString numbering;  // the style that tells that part where its numbers go on from
    QString reopening;  // the tag that it wrote, up to its attributes' end
    qsizetype start;    // of the part
    qint64 itemsBefore; // in the parts before
};

// Kept small, as one is made for each element of the page: what few elements need lies apart.
struct Element {
    NameId name = 0;
    Known known = Known::Other;
    bool isClosed = false;        // by a bound, where the page keeps it open
    bool hides = false;           // what it holds
    qsizetype depth = 0;          // the elements open around it
    qint64 lookCost = 0;          // of each look that Qt takes at it
    std::uint32_t stops = 0;      // at which walks out from elements inside it stop
    qint64 children = 0;          // the nodes that Qt has made in it so far
    qint64 lastStop = -1;         // of those, the last at which a walk back over siblings stops
    const Tag* opening = nullptr; // none for what Qt makes up
    qsizetype sameName = -1;      // the index of the last element of its name before it
    // Of a list, and what its items lie in:
    qint64 items = 0; // since it began or went on
    std::unique_ptr<ListPart> part;
    // Of a style element, whose own text runs to its first element:
    std::optional<qsizetype> textEnd;
    std::vector<const Tag*> strayClosings; // within that text, closing nothing
};

// An element's classes and its id, as written.
struct Attributes {
    QStringView classes;
    QStringView id;
};

// What Qt reads of an element's classes at each test of a class, in pieces of a short class: it parts them at each
// blank, empty pieces and all, and compares each piece as long as it is.
constexpr qsizetype CHARACTERS_OF_CLASS_PIECE = 32;

qint64 classPiecesOf(QStringView classes)
{
    return classes.isEmpty() ? 0 : classes.count(u' ') + 1 + classes.size() / CHARACTERS_OF_CLASS_PIECE;
}

// What each look that Qt takes at an open element costs, by what the page's sheets hold for its name, its classes and
// its id, in the units of SheetLooks. A rule that walks out from its subject to an element that a compound matches
// stops at the nearest such that is open, and else at the page's root.
class LookCosts {
public:
    LookCosts() = default; // of a page without a sheet
    LookCosts(SheetLooks sheet, const Names& names, std::span<const Attributes> attributes)
        : m_sheet(std::move(sheet)), m_attributes(attributes), m_named(names.size()), m_stopsOfName(names.size())
    {
        for (NameId name = 1; name < names.size(); ++name)
            m_named[name] = m_sheet.ofName(names.text(name));
        const QList<SheetLooks::Stop>& stops = m_sheet.stops();
        for (int stop = 0; stop < stops.size(); ++stop) {
            const SheetLooks::Stop& of = stops[stop];
            const std::optional<NameId> name = of.name.isEmpty() ? NameId(0) : names.find(of.name);
            if (!name) {
                continue; // no element has it
            } else if (of.classes.isEmpty()) {
                m_stopsOfName[*name].push_back(stop);
            } else if (QList<Stop>& ofClass = m_stopsOfClass[of.classes.front()];
                       ofClass.size() < MOST_STOPS_OF_CLASS) {
                ofClass.append({stop, *name, of.classes.sliced(1)});
            }
        }
    }

    qsizetype stops() const { return m_sheet.stops().size(); }

    // Of an element that has so many open around it, given the steps from it to the nearest open element at which
    // a walk stops.
    template <typename StepsTo>
    qint64 of(NameId name, const Tag* tag, qsizetype depth, StepsTo&& stepsTo) const
    {
        qint64 cost = m_sheet.each();
        qint64 steps = 0;
        const auto add = [&](const SheetLooks::Subject* subject) {
            if (!subject)
                return;
            cost += subject->cost;
            steps += subject->walks * depth;
            for (const int stop : subject->nearest)
                steps += stepsTo(stop);
        };
        const SheetLooks::Subject* named = name < m_named.size() ? m_named[name] : nullptr;
        add(named);
        add(&m_sheet.ofEvery());
        if (tag && tag->attributes >= 0 && m_sheet.namesClassesOrIds()) {
            const Attributes& attributes = m_attributes[tag->attributes];
            qint64 classes = 0;
            for (const QStringView word : QStringTokenizer(attributes.classes, u' ', Qt::SkipEmptyParts)) {
                if (++classes <= MOST_CLASSES_READ)
                    add(m_sheet.ofClass(word));
            }
            if (const qint64 pieces = classPiecesOf(attributes.classes); pieces > 0) {
                const qint64 tests = m_sheet.classTests() + (named ? named->classTests : 0);
                cost += tests * (SheetLooks::CLASS_TEST + pieces * SheetLooks::HALF_CLASS_WORD / 2);
            }
            if (!attributes.id.isEmpty())
                add(m_sheet.ofId(attributes.id));
        }
        if (tag && tag->keys > 1) {
            const qint64 tests = m_sheet.attributeTests() + (named ? named->classTests : 0);
            cost += tests * SheetLooks::attributesRead(tag->keys);
        }
        return cost + steps * SheetLooks::WALK_STEP;
    }

    // The stops that an element is, into `stops`.
    void stopsAt(NameId name, const Tag* tag, std::vector<int>& stops) const
    {
        if (name < m_stopsOfName.size())
            stops.insert(stops.end(), m_stopsOfName[name].begin(), m_stopsOfName[name].end());
        if (m_stopsOfClass.isEmpty() || !tag || tag->attributes < 0)
            return;
        // Qt matches classes in their own case.
        QList<QStringView> words = m_attributes[tag->attributes].classes.split(u' ', Qt::SkipEmptyParts);
        words.resize(std::min(words.size(), MOST_CLASSES_READ));
        for (const QStringView word : std::as_const(words)) {
            const auto found = m_stopsOfClass.constFind(word.toString());
            if (found == m_stopsOfClass.cend())
                continue;
            for (const Stop& stop : *found) {
                if ((stop.name == 0 || stop.name == name)
                    && std::ranges::all_of(stop.moreClasses,
                                           [&words](const QString& more) { return words.contains(more); }))
                    stops.push_back(stop.id);
            }
        }
    }

private:
    // Of an element's classes, so many are read; a stop of a class is followed for so many rules.
    static constexpr qsizetype MOST_CLASSES_READ = 64;
    static constexpr qsizetype MOST_STOPS_OF_CLASS = 32;

    struct Stop {
        int id = 0;
        NameId name = 0; // or any
        QList<QString> moreClasses;
    };

    SheetLooks m_sheet;
    std::span<const Attributes> m_attributes;
    std::vector<const SheetLooks::Subject*> m_named; // by name
    std::vector<std::vector<int>> m_stopsOfName;     // by name, of those without classes
    QHash<QString, QList<Stop>> m_stopsOfClass;      // by the first class
};

// The elements that Qt keeps open, innermost last, including the tables and rows that it makes up for cells and rows
// found outside them. Beside them lie those that a bound closed early: the page's closing tag for one of these closes
// only what opened inside it since, and never an element around it of the same name, which would show what a hidden
// element holds.
class OpenElements {
public:
    // Unbounded, it only follows the page. The tags opened and closed, and these names, outlive it.
    OpenElements(bool bounded, const Names& names, LookCosts costs = {})
        : m_bounded(bounded), m_names(names), m_costs(std::move(costs)), m_stopsOpen(m_costs.stops()),
          m_lastOfName(names.size(), -1), m_openOfName(names.size())
    {}

    const Names& names() const { return m_names; }

    struct Opening {
        QString closings;     // to put before the element
        bool defused = false; // the tag is to be shown as text, which a hidden element hides
        bool dropped = false; // or left out, since no closing tag could end what it lies in
        bool emptied = false; // or made to close itself, since no closing tag could end it
    };

    // Once a bound has acted, an element that no closing tag could end is made to close itself where it would lie
    // deeper than is sensible, unless it opens again a part of a list, has an attribute, which may give what follows
    // it a style or a direction, or nothing follows it: Qt shows nothing of it. One with an attribute stays open as
    // deep as a bound allows.
    Opening open(const Tag& tag, bool again = false)
    {
        const NameId name = tag.name;
        const bool holds = name != 0 && !tag.closesItself && !holdsNothing(tag.known);
        if (m_hasActed && !again && !tag.endsPage && tag.keys == 0 && holds && isUnclosable(name, tag.known)
            && depth() >= SENSIBLE_DEPTH)
            return {.emptied = true};
        const bool endsStyleText = holdsStyleTextAt(tag.start);
        // What a hidden element holds stays in it, and an element that no closing tag could end stays open: a bound
        // closes nothing around either.
        const qsizetype hiddenFloor = m_hidden.empty() ? 0 : m_hidden.back() + 1;
        const qsizetype floor = std::max(hiddenFloor, m_unclosable.empty() ? 0 : m_unclosable.back() + 1);
        QString closings;
        const bool costly = m_looks > MOST_NESTING_COST;
        m_looks = std::min(m_looks + m_openCost, MOST_LOOKS_COUNTED);
        const qsizetype deepest = costly ? DEEPEST_COSTLY_NESTING : DEEPEST_NESTING;
        if (m_bounded && holds && costly) {
            if (const qsizetype same = openDepthOf(name); same >= SENSIBLE_DEPTH && same >= floor) {
                closings = closingTag(m_names.text(name));
                closeEarly(same);
            }
        }
        for (;;) {
            const Settled settled = settle(tag.known);
            if (!m_bounded || settled.kept + qsizetype(settled.madeUp.size()) + holds <= deepest) {
                keepOpen(settled.kept);
                for (const Known madeUp : settled.madeUp)
                    push(NameId(madeUp), madeUp);
                if (holds)
                    push(name, tag.known, &tag);
                if (endsStyleText && !closings.isEmpty())
                    closings.prepend(ENDS_STYLE_TEXT);
                return {closings};
            }
            if (depth() <= floor) {
                // What nests no deeper stays, and so does an element that nothing follows.
                if ((!holds || tag.endsPage) && settled.madeUp.empty()) {
                    keepOpen(settled.kept);
                    return {closings};
                }
                // Shown as text, which the hidden element hides, or left out; its closing tag closes nothing.
                if (holds)
                    push(name, tag.known, &tag, true);
                const bool hidden = hiddenFloor == floor;
                return {(endsStyleText ? ENDS_STYLE_TEXT.toString() : QString()) + closings, hidden, !hidden};
            }
            closings += closingTag(m_names.text(openAt(depth() - 1).name));
            closeEarly(depth() - 1);
        }
    }

    struct Closing {
        QString closings; // to put before the tag
        QString unnaming; // to put in front of its name
    };

    // What to write, if Qt would read the page's closing tag otherwise: where it closes an element that a bound closed
    // early, only those opened since are closed, and the page's tag is made to name none.
    std::optional<Closing> close(const Tag& tag)
    {
        const qsizetype index = indexOf(tag);
        if (index < 0)
            return std::nullopt;
        if (!m_elements[index].isClosed) {
            drop(index);
            return std::nullopt;
        }
        Closing closing;
        QString& closings = closing.closings;
        for (qsizetype depth = this->depth() - 1; depth >= 0 && m_open[depth] > index; --depth)
            closings += closingTag(m_names.text(openAt(depth).name));
        if (!closings.isEmpty() && holdsStyleTextAt(tag.start))
            closings.prepend(ENDS_STYLE_TEXT);
        drop(index);
        closing.unnaming = "!";
        // A name that no tag has is no open element's.
        for (std::optional<NameId> unnamed;
             (unnamed = m_names.find(closing.unnaming + m_names.text(tag.name))) && openDepthOf(*unnamed) >= 0;)
            closing.unnaming += '!';
        return closing;
    }

    // Closes the list, with all inside it.
    void closeList(const Element& list) { drop(&list - m_elements.data()); }

    // Whether the innermost element is a style element whose own text runs as far as here.
    bool holdsStyleTextAt(qsizetype at) const
    {
        if (m_open.empty() || openAt(depth() - 1).known != Known::Style)
            return false;
        const std::optional<qsizetype>& textEnd = openAt(depth() - 1).textEnd;
        return !textEnd || *textEnd >= at;
    }

    qsizetype depth() const { return qsizetype(m_open.size()); }
    Element* last() { return m_open.empty() ? nullptr : &m_elements[m_open.back()]; }
    Element* openElement(qsizetype depth) { return depth < 0 ? nullptr : &m_elements[m_open[depth]]; }

    // That each look at an element costs more, from now on; and what all the looks so far cost.
    void addLookCost(Element& element, qint64 cost)
    {
        element.lookCost += cost;
        if (!element.isClosed)
            m_openCost += cost;
    }
    qint64 looks() const { return m_looks; }

    // The element that a closing tag of this name ends, with all that it holds, if Qt keeps it open.
    Element* closing(const Tag& tag)
    {
        const qsizetype index = indexOf(tag);
        return index < 0 || m_elements[index].isClosed ? nullptr : &m_elements[index];
    }

    // Whether a closing tag of this name ends something, open or closed early.
    bool closesAny(const Tag& tag) const { return indexOf(tag) >= 0; }

    // The list that Qt adds an item to. Qt shows some elements even inside a hidden one, so an item counts wherever
    // it stands.
    Element* innermostList()
    {
        const qsizetype depth = std::max(openDepthOf(NameId(Known::Ul)), openDepthOf(NameId(Known::Ol)));
        return depth < 0 ? nullptr : &m_elements[m_open[depth]];
    }

    // Whether an element opened now may be hidden, so that a paragraph there may not end the one that is shown.
    bool insideHidden() const { return !m_hidden.empty(); }

    // The list and the elements that its next item would open inside, but for other items and what Qt made up.
    QList<Element*> withItems(Element& list)
    {
        QList<Element*> elements{&list};
        for (const qsizetype index : m_open) {
            Element& element = m_elements[index];
            if (index > &list - m_elements.data() && element.known != Known::Li && element.opening
                && element.opening->end > element.opening->start)
                elements.append(&element);
        }
        return elements;
    }

private:
    static bool isHidden(Known name)
    {
        return name == Known::Style || name == Known::Script || name == Known::Head || name == Known::Title;
    }

    const Element& openAt(qsizetype depth) const { return m_elements[m_open[depth]]; }

    // From an element at this depth, that Qt takes to the nearest open element at which a walk stops, or else to the
    // root.
    qsizetype stepsTo(int stop, qsizetype depth) const
    {
        const std::vector<qsizetype>& open = m_stopsOpen[stop];
        return open.empty() ? depth : depth - m_elements[open.back()].depth;
    }

    // Of the open element at this index, which is the last to have stops.
    void forgetStops(qsizetype index)
    {
        for (std::uint32_t stop = std::exchange(m_elements[index].stops, 0); stop > 0; --stop) {
            m_stopsOpen[m_openStops.back()].pop_back();
            m_openStops.pop_back();
        }
    }

    // Qt drops the blanks at the ends of a closing tag's name, so none names this element.
    bool isUnclosable(NameId name, Known known) const
    {
        if (!m_bounded || known != Known::Other)
            return false;
        const QString& text = m_names.text(name);
        return text.front().isSpace() || text.back().isSpace();
    }

    void push(NameId name, Known known, const Tag* opening = nullptr, bool isClosed = false)
    {
        const auto index = qsizetype(m_elements.size());
        Element& element = m_elements.emplace_back();
        element.name = name;
        element.known = known;
        element.opening = opening;
        element.depth = depth();
        if (m_bounded && !isClosed) {
            element.lookCost = m_costs.of(name, opening, element.depth,
                                          [this, &element](int stop) { return stepsTo(stop, element.depth); });
            const std::size_t before = m_openStops.size();
            m_costs.stopsAt(name, opening, m_openStops);
            element.stops = std::uint32_t(m_openStops.size() - before);
            for (std::size_t stop = before; stop < m_openStops.size(); ++stop)
                m_stopsOpen[m_openStops[stop]].push_back(index);
        }
        element.sameName = std::exchange(m_lastOfName[name], index);
        element.isClosed = isClosed;
        element.hides = isHidden(known);
        if (!isClosed && element.hides)
            m_hidden.push_back(depth());
        if (!isClosed && isUnclosable(name, known))
            m_unclosable.push_back(depth());
        if (!isClosed) {
            m_open.push_back(index);
            m_openOfName[name].push_back(element.depth);
            m_openCost += element.lookCost;
        }
        m_hasActed |= isClosed;
    }

    // Drops the element at this index, with all after it.
    void drop(qsizetype index)
    {
        while (!m_open.empty() && m_open.back() >= index) {
            m_openCost -= m_elements[m_open.back()].lookCost;
            m_openOfName[m_elements[m_open.back()].name].pop_back();
            forgetStops(m_open.back());
            m_open.pop_back();
        }
        while (qsizetype(m_elements.size()) > index) {
            const Element& last = m_elements.back();
            m_lastOfName[last.name] = last.sameName;
            m_elements.pop_back();
        }
        forgetHidden();
    }

    // Of those that are no longer open.
    void forgetHidden()
    {
        while (!m_hidden.empty() && m_hidden.back() >= depth())
            m_hidden.pop_back();
        while (!m_unclosable.empty() && m_unclosable.back() >= depth())
            m_unclosable.pop_back();
    }

    // Qt closes the open elements from this depth on.
    void keepOpen(qsizetype depth)
    {
        if (depth < this->depth())
            drop(m_open[depth]);
    }

    // A bound closes them; the page still may.
    void closeEarly(qsizetype depth)
    {
        for (qsizetype inner = this->depth() - 1; inner >= depth; --inner) {
            m_elements[m_open[inner]].isClosed = true;
            m_openCost -= m_elements[m_open[inner]].lookCost;
            m_openOfName[m_elements[m_open[inner]].name].pop_back();
            forgetStops(m_open[inner]);
        }
        m_open.resize(depth);
        forgetHidden();
        m_hasActed = true;
    }

    // Of the innermost element of this name, open or closed early.
    qsizetype indexOf(const Tag& tag) const { return tag.name == 0 ? -1 : m_lastOfName[tag.name]; }

    qsizetype openDepthOf(NameId name) const
    {
        const std::vector<qsizetype>& open = m_openOfName[name];
        return open.empty() ? -1 : open.back();
    }

    // What Qt takes for a block when it looks for the paragraph that a new one ends. Style has no say in it, and a
    // paragraph counts as inline.
    static constexpr Known BLOCKS[] = {
        Known::Blockquote, Known::Body, Known::Caption, Known::Center, Known::Dd,    Known::Div,
        Known::Dl,         Known::Dt,   Known::H1,      Known::H2,     Known::H3,    Known::H4,
        Known::H5,         Known::H6,   Known::Li,      Known::Ol,     Known::Pre,   Known::Qt,
        Known::Tbody,      Known::Td,   Known::Tfoot,   Known::Th,     Known::Thead, Known::Ul,
    };

    struct Settled {
        qsizetype kept;
        std::span<const Known> madeUp = {};
    };

    // What Qt closes, or makes up, before an element of this name.
    Settled settle(Known name) const
    {
        static constexpr Known TABLE[] = {Known::Table};
        static constexpr Known TABLE_AND_ROW[] = {Known::Table, Known::Tr};
        const auto nearest = [this](std::initializer_list<Known> wanted) {
            qsizetype depth = -1;
            for (const Known name : wanted)
                depth = std::max(depth, openDepthOf(NameId(name)));
            return depth;
        };
        const qsizetype all = depth();
        switch (name) {
        case Known::Td:
        case Known::Th:
            if (const qsizetype row = nearest({Known::Tr}); row >= 0)
                return {row + 1, {}};
            if (name == Known::Th)
                return {0, {}};
            return {all, TABLE_AND_ROW};
        case Known::Tr:
            if (nearest({Known::Table}) < 0)
                return {all, TABLE};
            return {nearest({Known::Table, Known::Thead, Known::Tbody, Known::Tfoot}) + 1, {}};
        case Known::Thead:
        case Known::Tbody:
        case Known::Tfoot:
        case Known::Caption: return {nearest({Known::Table}) + 1, {}};
        case Known::Dd: return {nearest({Known::Dt, Known::Dl}) + 1, {}};
        case Known::Dt: return {nearest({Known::Dl}) + 1, {}};
        default: break;
        }
        qsizetype kept = all;
        if (name == Known::Body || name == Known::Qt) {
            while (kept > 0 && openAt(kept - 1).known == Known::Head)
                --kept;
        } else if (name == Known::P) {
            // A paragraph ends the one that it stands in, and the inline elements that it holds.
            const qsizetype paragraph = openDepthOf(NameId(Known::P));
            qsizetype block = -1;
            for (const Known other : BLOCKS)
                block = std::max(block, openDepthOf(NameId(other)));
            if (paragraph > block)
                kept = paragraph;
        } else if (name == Known::Li && kept > 0 && openAt(kept - 1).known == name) {
            --kept;
        }
        return {kept, {}};
    }

    bool m_bounded;
    const Names& m_names;
    LookCosts m_costs;
    qint64 m_looks = 0;                               // what the looks that Qt would take at the elements so far cost
    qint64 m_openCost = 0;                            // of a look at each open element
    std::vector<int> m_openStops;                     // of the open elements, in order
    std::vector<std::vector<qsizetype>> m_stopsOpen;  // by stop, the open elements that are one, innermost last
    std::vector<Element> m_elements;                  // open or closed early
    std::vector<qsizetype> m_open;                    // of those, what Qt keeps open
    std::vector<qsizetype> m_hidden;                  // the depths among them of those that hide what they hold
    std::vector<qsizetype> m_unclosable;              // and of those that no closing tag could end
    bool m_hasActed = false;                          // a bound has closed an element, or made one close nothing
    std::vector<qsizetype> m_lastOfName;              // the index of the last element of each name among them, or -1
    std::vector<std::vector<qsizetype>> m_openOfName; // the depths of the open elements of each name, innermost last
};

// The spans of cells, within what they may cost Qt: a span over columns makes every row of its table as wide, and one
// over rows covers as many as its table has. A row that Qt makes up for a cell lies in a table of its own, made as wide
// as the cells that it covers.
class Spans {
public:
    explicit Spans(const PageElements& elements) : m_rows(std::max(elements.count(u"tr"), qint64(1))) {}

    // Writes the cell's spans as they are while they cost no more cells than are left, else no more than that, the
    // columns first. A cell that a list's break writes again lies in a table of its own, which its span widens apart
    // from the page's rows.
    void bound(const Tag& cell, Edits& edits, bool again = false)
    {
        const qint64 columns = cell.columns ? std::min(qint64(cell.columns->cells), WIDEST_SPAN) : 1;
        const qint64 rows = cell.rows ? cell.rows->cells : 1;
        qint64 boundColumns = 1;
        if (again) {
            boundColumns = std::clamp(m_cellsLeft, qint64(1), columns);
            m_cellsLeft -= boundColumns - 1;
        } else {
            boundColumns = std::clamp(m_widest + m_cellsLeft / m_rows, qint64(1), columns);
            m_cellsLeft -= std::max(boundColumns - m_widest, qint64(0)) * m_rows;
            m_widest = std::max(m_widest, boundColumns);
        }
        const bool rowsFit = std::min(rows, m_rows) * boundColumns <= m_cellsLeft;
        const qint64 boundRows = rowsFit ? rows : std::clamp(m_cellsLeft / boundColumns, qint64(1), rows);
        m_cellsLeft = std::max(m_cellsLeft - std::min(boundRows, m_rows) * boundColumns, qint64(0));
        for (const auto& [span, cells, asRead] :
             {std::tuple{cell.columns, boundColumns, columns}, {cell.rows, boundRows, rows}}) {
            if (span && cells != asRead)
                edits.replace(span->start, span->end, QString::number(cells));
        }
    }

private:
    qint64 m_rows;
    qint64 m_widest = 1; // span over columns so far
    qint64 m_cellsLeft = MOST_SPANNED_CELLS;
};

// What of a style sheet's text stays: the statements before the first that the text leaves unfinished, which Qt
// drops, or before the first whose rules are more than are left. Qt applies each declaration of a rule for each of its
// selectors, so each of these counts as a rule, and so does each stretch of a long statement (costOfRules).
struct SheetPart {
    qsizetype length = 0;
    bool isWhole = false;
    bool isOverBudget = false;
};

SheetPart partOf(QStringView css, const PageElements& elements, qint64& costLeft, qint64& walked)
{
    bool escaped = false;
    bool inComment = false;
    std::optional<QChar> quote;
    QList<bool> blocks;      // open, and whether each holds rules rather than declarations
    qsizetype statement = 0; // where the statement that is being read began
    qint64 cost = 0;         // of that statement
    qsizetype ruleStart = 0; // of the rule being read
    QStringView selectors;   // of that rule
    qsizetype charactersBefore = 0;
    std::optional<bool> isAtRule;
    qint64 declarations = 0;
    bool declares = false;    // the declaration being read has a name
    qsizetype characters = 0; // of the statement, but for comments, which Qt reads once
    bool unread = false;      // Qt has stopped reading the sheet, and what follows costs it nothing
    const auto holdsRules = [&blocks] { return blocks.isEmpty() || blocks.last(); };
    const auto endDeclaration = [&] {
        declarations += declares;
        declares = false;
    };
    const auto beginRule = [&](qsizetype at) {
        ruleStart = at;
        charactersBefore = characters;
        isAtRule.reset();
    };
    for (qsizetype at = 0; at < css.size(); ++at) {
        const QChar c = css[at];
        const bool pairs = at + 1 < css.size();
        bool ends = false;
        characters += !inComment && !(c == u'/' && pairs && css[at + 1] == u'*');
        if (escaped) {
            escaped = false;
        } else if (inComment) {
            if (c == u'*' && pairs && css[at + 1] == u'/') {
                inComment = false;
                ++at;
            }
        } else if (c == u'\\') {
            escaped = true;
        } else if (quote) {
            if (c == *quote || c == u'\n')
                quote.reset();
        } else if (c == u'/' && pairs && css[at + 1] == u'*') {
            inComment = true;
            ++at;
        } else if (c == u'"' || c == u'\'') {
            quote = c;
        } else if (c == u'{') {
            const bool nested = holdsRules() && isAtRule.value_or(false);
            if (holdsRules()) { // a block within declarations leaves them counted
                declarations = 0;
                declares = false;
                selectors = css.sliced(ruleStart, at - ruleStart);
            }
            blocks.append(nested);
            if (nested)
                beginRule(at + 1);
        } else if (c == u'}' && !blocks.isEmpty()) {
            const bool declared = !blocks.takeLast();
            if (declared && holdsRules()) {
                endDeclaration();
                unread = unread || css::stopsQtReading(selectors);
                if (!unread)
                    cost += PageElements::costOf(elements.weightAmong(selectors, walked), declarations,
                                                 characters - charactersBefore);
            }
            if (holdsRules())
                beginRule(at + 1);
            ends = blocks.isEmpty();
        } else if (c == u';') {
            if (!holdsRules())
                endDeclaration();
            else
                beginRule(at + 1);
            ends = blocks.isEmpty();
        } else if (c == u':' && !holdsRules()) {
            declares = true;
        } else if (holdsRules() && !isAtRule
                   && (css.sliced(at).startsWith(u"-->") || css.sliced(at).startsWith(u"<!--"))) {
            at += css[at] == u'-' ? 2 : 3; // a statement may follow what HTML takes for the ends of a comment
            beginRule(at + 1);
        } else if (holdsRules() && !isAtRule && !c.isSpace()) {
            isAtRule = c == u'@';
        } else if (blocks.isEmpty() && c.isSpace() && statement == at) {
            statement = at + 1;
        }
        if (ends) {
            cost = std::max(cost, qint64(1));
            if (cost > costLeft)
                return {.length = statement, .isOverBudget = true};
            costLeft -= cost;
            cost = 0;
            statement = at + 1;
        }
    }
    const bool isWhole = !escaped && !inComment && !quote && blocks.isEmpty() && statement == css.size();
    return {.length = isWhole ? css.size() : statement, .isWhole = isWhole};
}

// Qt makes a style sheet of each style element that holds no other, and every element after it looks at all of them,
// and at all their rules. Once those looks would cost too much, the text of each that follows goes to one more element,
// behind the last that stays, and the element itself becomes a script, which Qt hides as it did. Rules beyond the most
// that Qt is given stay behind in a script too, and so does what a text leaves unfinished, which Qt would have dropped.
class StyleElements {
public:
    StyleElements(const QString& html, Edits& edits, const PageElements& elements, qint64 costLeft)
        : m_html(html), m_edits(edits), m_elements(elements), m_costLeft(costLeft)
    {}

    // Notes whether the innermost element still holds text alone.
    void see(const Tag& tag, OpenElements& elements)
    {
        Element* last = elements.last();
        if (!last || last->known != Known::Style || last->textEnd || tag.kind == Tag::Other)
            return;
        if (tag.kind == Tag::Opening)
            last->textEnd = tag.start;
        else if (!elements.closesAny(tag))
            last->strayClosings.push_back(&tag);
    }

    // Of an element after which so many elements follow.
    void close(const Element& style, const Tag& closing, qint64 elementsAfter)
    {
        if (style.textEnd)
            return;
        QList<std::pair<qsizetype, qsizetype>> pieces;
        qsizetype from = style.opening->end;
        for (const Tag* stray : style.strayClosings) {
            pieces.append({from, stray->start});
            from = stray->end;
        }
        pieces.append({from, closing.start});

        QString text;
        QList<qsizetype> starts;
        for (const auto& [start, end] : pieces) {
            QList<qsizetype> own;
            text += Tokenizer::textOf(QStringView(m_html).sliced(start, end - start), own);
            for (const qsizetype at : own)
                starts.append(start + at);
        }
        // Qt makes a sheet of all the text so far at each stray closing tag in it, and of the whole at the end; the
        // text joined to another holds none.
        const qint64 sheets = qint64(style.strayClosings.size()) + 1;
        const bool stays = !m_joins && sheets * std::max(elementsAfter, qint64(0)) <= m_looksLeft;
        m_joins = !stays;
        if (stays)
            m_looksLeft -= sheets * std::max(elementsAfter, qint64(0));
        const qint64 copies = stays ? sheets : 1;
        qint64 costLeft = m_costLeft / copies;
        const qint64 given = costLeft;
        const SheetPart part = partOf(text, m_elements, costLeft, m_walked);
        m_costLeft -= (given - costLeft) * copies;
        const qsizetype cut = part.length < text.size() ? starts[part.length] : closing.start;
        if (stays) {
            m_joinAt = closing.end;
            if (part.isOverBudget) {
                m_edits.insert(cut, "</style><script>");
                rename(closing);
            }
            return;
        }
        for (qsizetype piece = 0; piece < pieces.size(); ++piece) {
            const qsizetype start = pieces[piece].first;
            const qsizetype end = std::min(pieces[piece].second, cut);
            if (start >= end)
                break;
            QString raw = m_html.sliced(start, end - start);
            // An entity cut by a closing tag was never read as one, and must not be once the pieces meet.
            const qsizetype amp = raw.lastIndexOf(u'&');
            if (end < cut && amp >= 0 && raw.size() - amp <= LONGEST_HTML_ENTITY + 1 && !raw.sliced(amp).contains(u';'))
                raw.replace(amp, 1, "&amp;");
            m_text += raw;
            m_edits.replace(start, end, {});
        }
        m_text += '\n';
        rename(*style.opening);
        rename(closing);
    }

    // Of a style element that a bound leaves out, whose text up to here Qt would read as a sheet and hide: that
    // text goes behind the last that stays, and what the budget leaves of it, to a script there.
    void leaveOut(const Tag& style, qsizetype textEnd)
    {
        QList<qsizetype> starts;
        const QString text = Tokenizer::textOf(QStringView(m_html).sliced(style.end, textEnd - style.end), starts);
        const SheetPart part = partOf(text, m_elements, m_costLeft, m_walked);
        const qsizetype cut = part.length < text.size() ? style.end + starts[part.length] : textEnd;
        m_text += m_html.sliced(style.end, cut - style.end) + '\n';
        m_leftOver += m_html.sliced(cut, textEnd - cut);
        m_edits.replace(style.start, textEnd, {});
    }

    void finish()
    {
        if (m_joins || !m_text.isEmpty())
            m_edits.insert(m_joinAt, "<style>" + m_text + "</style>", true);
        if (!m_leftOver.isEmpty())
            m_edits.insert(m_joinAt, "<script>" + m_leftOver + "</script>", true);
    }

private:
    // A quoted name stays quoted, so that what is written behind it is not read as part of it.
    void rename(const Tag& tag)
    {
        const QChar first = m_html[tag.nameStart];
        const bool quoted = first == u'"' || first == u'\'';
        m_edits.replace(tag.nameStart, tag.nameEnd, quoted ? first + u"script"_qs + first : u"script"_qs);
    }

    const QString& m_html;
    Edits& m_edits;
    const PageElements& m_elements;
    qint64 m_looksLeft = MOST_SHEET_LOOKS;
    bool m_joins = false; // once a sheet would cost more looks than are left
    qint64 m_costLeft;
    qint64 m_walked = 0;    // by the rules so far, to the root
    qsizetype m_joinAt = 0; // behind the last element that stays
    QString m_text;         // of those that follow
    QString m_leftOver;     // of those left out, beyond the budget
};

// Qt adds each item of a list to all the others.
class Lists {
    static constexpr QStringView TOP_MARGIN = u" style=\"margin-top:0";
    static constexpr QStringView BOTTOM_MARGIN = u" style=\"margin-bottom:0\"";
    static constexpr QStringView BOTH_MARGINS = u" style=\"margin-top:0;margin-bottom:0";
    static constexpr qsizetype REOPENING_ROOM = 4;

public:
    Lists(const QString& html, Edits& edits, Spans& spans, const QList<qint64>& items)
        : m_html(html), m_edits(edits), m_spans(spans), m_roomLeft(REOPENING_ROOM * html.size()),
          m_longest(longestPart(items))
    {}

    // Before an item opens, ends its list if that is long enough, and opens it again at once, with all that its items
    // lie in. Neither part adds its margin between the two.
    void beforeItem(const Tag& item, OpenElements& elements)
    {
        Element* list = elements.innermostList();
        if (!list)
            return;
        // Counted on the page before, the lists may lie otherwise in what Qt is given: the sum holds all the same.
        const qint64 added = 2 * list->items + 1;
        if (list->items < m_longest && (list->items < SHORTEST_LIST_PART || m_spent + added <= MOST_LIST_COST)) {
            ++list->items;
            m_spent += added;
            return;
        }
        ++list->items;
        ++m_spent;
        const qint64 before = (list->part ? list->part->itemsBefore : 0) + list->items - 1;
        // What is written again takes no more than a few times the room that the list's last part did, nor, with all
        // the breaks of the lists around it, more than a few times the page.
        const qsizetype part = item.start - (list->part ? list->part->start : list->opening->end);
        qsizetype room = std::min(REOPENING_ROOM * part, m_roomLeft);
        const qsizetype roomGiven = room;
        struct Reopening {
            const Tag* tag;
            QString text;
            QString numbering;
        };
        QList<Reopening> reopenings;
        for (Element* element : elements.withItems(*list)) {
            QString reopening = prefixOf(*element->opening);
            if (reopening.size() > room && element == list)
                reopening = '<' + elements.names().text(list->name);
            else if (reopening.size() > room)
                break;
            const QString numbering = element == list ? u";-qt-list-number-prefix:'"_qs + LIST_GOES_ON.toString()
                                                            + QString::number(before) + '\''
                                                      : QString();
            room -= reopening.size() + TOP_MARGIN.size() + BOTTOM_MARGIN.size() + numbering.size();
            if (const ListPart* part = element->part.get())
                m_edits.textOf(part->goesOn) = part->reopening + BOTH_MARGINS.toString() + part->numbering + "\">";
            else
                m_edits.insert(element->opening->attributesEnd, BOTTOM_MARGIN.toString());
            reopenings.append({element->opening, std::move(reopening), numbering});
        }
        m_roomLeft -= std::min(roomGiven - room, m_roomLeft);
        if (elements.holdsStyleTextAt(item.start))
            m_edits.insert(item.start, ENDS_STYLE_TEXT.toString());
        m_edits.insert(item.start, closingTag(elements.names().text(list->name)));
        elements.closeList(*list);
        for (Reopening& reopening : reopenings) {
            m_edits.insert(item.start, elements.open(*reopening.tag, true).closings);
            Element* reopened = elements.last();
            reopened->textEnd = item.start; // it holds the item, so a style element here is no sheet
            const qsizetype goesOn =
                m_edits.insert(item.start, reopening.text + TOP_MARGIN.toString() + reopening.numbering + "\">");
            reopened->part = std::make_unique<ListPart>(
                ListPart{goesOn, std::move(reopening.numbering), std::move(reopening.text), item.start, before});
            reopened->items = 1;
        }
    }

private:
    // The longest part that lists of so many items may be cut into while all their parts, squared, cost no more than
    // Qt is given.
    static qint64 longestPart(const QList<qint64>& items)
    {
        const auto cost = [&items](qint64 longest) {
            qint64 total = 0;
            for (const qint64 count : items) {
                const qint64 whole = std::min(count / longest, MOST_LIST_COST);
                total += whole * longest * longest + (count % longest) * (count % longest);
                if (total > MOST_LIST_COST)
                    break;
            }
            return total;
        };
        const qint64 longest = items.isEmpty() ? 0 : *std::ranges::max_element(items);
        if (longest <= SHORTEST_LIST_PART || cost(longest) <= MOST_LIST_COST)
            return std::numeric_limits<qint64>::max();
        qint64 fits = SHORTEST_LIST_PART;
        for (qint64 fails = longest; fails - fits > 1;) {
            const qint64 part = fits + (fails - fits) / 2;
            (cost(part) <= MOST_LIST_COST ? fits : fails) = part;
        }
        return fits;
    }

    // The tag as far as its attributes go, with the spans of a cell bounded.
    QString prefixOf(const Tag& tag)
    {
        Edits bounded(tag.start);
        if (tag.known == Known::Td || tag.known == Known::Th)
            m_spans.bound(tag, bounded, true);
        return bounded.appliedTo(QStringView(m_html).sliced(tag.start, tag.attributesEnd - tag.start));
    }

    const QString& m_html;
    Edits& m_edits;
    Spans& m_spans;
    qsizetype m_roomLeft;
    qint64 m_longest;   // part of a list
    qint64 m_spent = 0; // of the cost of lists
};

} // namespace

QString textOfPage(QStringView html)
{
    QList<qsizetype> starts;
    return Tokenizer::textOf(html, starts);
}

QString pageQtReads(const QString& html)
{
    const qsizetype start = html.indexOf(FRAGMENT_START);
    if (start < 0)
        return html;
    const qsizetype end = html.indexOf(u"<!--EndFragment-->");
    QString fragment = end > start ? html.sliced(start, end - start) : html.sliced(start);
    if (constexpr QStringView header = u"<meta name=\"qrichtext\" content=\"1\" />"; html.contains(header))
        fragment.prepend(header);
    return fragment;
}

struct PageMarkup::Tags {
    QString html;
    std::vector<Tag> tags;
    Names names;
    std::vector<Attributes> attributes;
    std::deque<QString> decoded; // of attributes whose entities make them differ from the markup
};

// Elements that make a paragraph of their own inside an item, besides lists and items.
bool breaksItem(Known name)
{
    switch (name) {
    case Known::Table:
    case Known::Tbody:
    case Known::Thead:
    case Known::Tfoot:
    case Known::Tr:
    case Known::Caption:
    case Known::Dl:
    case Known::Body:
    case Known::Qt: return true;
    default: return startsParagraph(name) && name != Known::Li;
    }
}

// Lists are counted as their items come, in the lists that Qt would keep open by their own tags and their items'. The
// items are plain while nothing but items stands in a list, and an item holds no element that makes a paragraph of its
// own but lists, and nothing behind a list.
namespace {

// Whether a tag may be an element that a compound of a selector matches: by its name, classes and id. What else the
// compound asks of it is taken to match, unless `strictly`.
class CompoundTest {
public:
    explicit CompoundTest(QStringView compound)
    {
        const QStringView plain =
            compound.first(std::ranges::find_first_of(compound, QStringView(u":[(")) - compound.begin());
        m_extras = plain.size() < compound.size();
        for (std::optional<css::Word> word = css::nextWord(plain, 0); word;
             word = css::nextWord(plain, word->name.end() - plain.begin())) {
            const QString name = word->name.toString();
            if (word->mark == u"#")
                m_ids.append(name);
            else if (word->mark == u".")
                m_classes.append(name);
            else if (word->start == 0)
                m_name = name.toLower();
        }
        m_nothing = compound.startsWith(u'*'); // Qt reads "*" as a name that no element has
        // Of a compound of many classes, an element is taken to be one and to be no stop, unread.
        m_manyClasses = m_classes.size() > MOST_CLASSES_TESTED;
    }

    bool matches(const Tag& tag, const Names& names, std::span<const Attributes> attributes, bool strictly) const
    {
        if (m_nothing || (strictly && (m_extras || m_manyClasses))
            || (!m_name.isEmpty() && names.text(tag.name) != m_name))
            return false;
        if ((m_classes.isEmpty() || m_manyClasses) && m_ids.isEmpty())
            return true;
        if (tag.attributes < 0)
            return false;
        // Qt matches classes and ids in their own case; an element that may match is one in any case.
        const Qt::CaseSensitivity cases = strictly ? Qt::CaseSensitive : Qt::CaseInsensitive;
        const Attributes& of = attributes[tag.attributes];
        const QList<QStringView> own = of.classes.split(u' ', Qt::SkipEmptyParts);
        const auto hasClass = [&](const QString& name) {
            return std::ranges::any_of(own, [&](QStringView word) { return word.compare(name, cases) == 0; });
        };
        return (m_manyClasses || std::ranges::all_of(m_classes, hasClass))
               && std::ranges::all_of(m_ids, [&](const QString& id) { return of.id.compare(id, cases) == 0; });
    }

private:
    QString m_name;
    QList<QString> m_classes;
    QList<QString> m_ids;
    bool m_extras = false;
    bool m_nothing = false;
    bool m_manyClasses = false;
    static constexpr qsizetype MOST_CLASSES_TESTED = 8;
};

// Each step back costs Qt as much as nine tests, and finding a node among its parent's children one more for every
// 30 before it: 4,000 sibling divs under a rule "p ~ div" take it 5.8 s, and 3,500 bold words under "u ~ b" 5 s; 45
// bold words nested, each behind 4,000 line breaks, 12.6 s under "u + b".
constexpr qint64 SIBLING_STEP = 9;
constexpr qint64 SIBLINGS_PER_TEST = 30;
constexpr qint64 MOST_WALKS = std::numeric_limits<qint64>::max() / 4;

// What Qt takes, in tests, for a rule "before ~ subject", or "before + subject" where `adjacent`, as PageElements
// asks. Qt makes a node for each element, and one for text that follows the end of an element or an element that holds
// nothing; the walk goes back over these to the nearest earlier sibling that `before` matches, or to the first, or
// only to the one before, at each look at the element.
qint64 siblingWalks(const std::vector<Tag>& tags, const Names& names, std::span<const Attributes> attributes,
                    QStringView before, QStringView subject, bool adjacent)
{
    const CompoundTest stop(before);
    const CompoundTest of(subject);
    OpenElements elements(false, names);
    Element root;
    qint64 own = 0;          // of the looks at the elements that the subject matches themselves
    qsizetype textFrom = -1; // where text would make a node of its own
    for (const Tag& tag : tags) {
        if (textFrom >= 0 && tag.start > textFrom) {
            Element* const innermost = elements.last();
            ++(innermost ? *innermost : root).children;
        }
        textFrom = -1;
        if (tag.kind == Tag::Closing) {
            elements.close(tag);
            textFrom = tag.end;
            continue;
        }
        if (tag.kind != Tag::Opening || tag.name == 0)
            continue;
        elements.open(tag);
        Element* const last = elements.last();
        const bool opened = last && last->opening == &tag;
        Element* const parent = opened ? elements.openElement(elements.depth() - 2) : last;
        Element& siblings = parent ? *parent : root;
        const qint64 at = siblings.children++;
        if (!opened)
            textFrom = tag.end;
        if (opened && of.matches(tag, names, attributes, false)) {
            const qint64 from = adjacent ? std::max(at - 1, qint64(0)) : siblings.lastStop + 1;
            const qint64 walk =
                std::min((at - from) * SIBLING_STEP + (at + from + 1) * (at - from) / 2 / SIBLINGS_PER_TEST,
                         MOST_WALKS / 100'000'000);
            own = std::min(own + walk, MOST_WALKS);
            elements.addLookCost(*last, walk);
        }
        if (stop.matches(tag, names, attributes, true))
            siblings.lastStop = at;
    }
    return std::min(own + elements.looks(), MOST_WALKS);
}

// A page asks this for only so many rules; beyond them, each walks back over all the siblings before every element.
constexpr int MOST_SIBLING_RULES = 8;

// Each element looks at itself and at each element open around it: how many looks the page's elements take, and what
// they come to at the weight of each element looked at.
template <typename Weight>
std::pair<qint64, qint64> weighedLooks(const std::vector<Tag>& tags, const Names& names, Weight&& weightOf)
{
    OpenElements elements(false, names);
    qint64 looks = 0;
    qint64 own = 0; // of the looks at the elements themselves
    for (const Tag& tag : tags) {
        if (tag.kind == Tag::Closing)
            elements.close(tag);
        if (tag.kind != Tag::Opening || tag.name == 0)
            continue;
        elements.open(tag);
        Element* const last = elements.last();
        if (!last || last->opening != &tag)
            continue;
        looks = std::min(looks + last->depth + 1, MOST_LOOKS_COUNTED);
        if (const qint64 weight = weightOf(tag); weight > 0) {
            own = std::min(own + weight, MOST_LOOKS_COUNTED);
            elements.addLookCost(*last, weight);
        }
    }
    return {looks, std::min(own + elements.looks(), MOST_LOOKS_COUNTED)};
}

// A look at an element with classes costs each test of a rule for a class more, by its classes; one at an element of
// many attributes costs each test of a rule for a class or an attribute more, by its attributes.
PageElements::Looks looksOf(const std::vector<Tag>& tags, const Names& names, std::span<const Attributes> attributes)
{
    PageElements::Looks looks;
    bool attributed = false;
    std::tie(looks.all, looks.classed) = weighedLooks(tags, names, [&](const Tag& tag) -> qint64 {
        attributed = attributed || tag.keys > 1;
        if (tag.attributes < 0)
            return 0;
        const qint64 pieces = classPiecesOf(attributes[tag.attributes].classes);
        return pieces > 0 ? SheetLooks::CLASS_TEST + pieces * SheetLooks::HALF_CLASS_WORD / 2 : 0;
    });
    if (attributed)
        looks.attributed =
            weighedLooks(tags, names, [](const Tag& tag) { return SheetLooks::attributesRead(tag.keys); }).second;
    return looks;
}

// Each element that Qt keeps open is looked at by itself and by each element opened inside it, and a walk out from it
// steps to each element around it, as far as the nearest that the stop matches, if there is one.
PageElements::WalksOut walksOutOf(const std::vector<Tag>& tags, const Names& names,
                                  std::span<const Attributes> attributes, QStringView stop)
{
    struct Open {
        NameId name = 0;
        const Tag* opening = nullptr;
        qint64 openedBefore = 0; // the elements opened before it
        qint64 classed = 0;      // what the elements around it add to a step that tests for a class
        qint64 ownClassed = 0;   // and what it adds
        bool stops = false;
        PageElements::Walks walk; // out from it
    };
    using Walks = PageElements::Walks;
    const auto add = [](Walks& to, const Walks& walks) {
        to.looks = std::min(to.looks + walks.looks, MOST_LOOKS_COUNTED);
        to.steps = std::min(to.steps + walks.steps, MOST_LOOKS_COUNTED);
        to.classed = std::min(to.classed + walks.classed, MOST_LOOKS_COUNTED);
    };
    const auto times = [](qint64 looks, qint64 each) {
        return each > 0 && looks > MOST_LOOKS_COUNTED / each ? MOST_LOOKS_COUNTED : looks * each;
    };
    const std::optional<CompoundTest> stopTest =
        stop.isEmpty() ? std::nullopt : std::optional<CompoundTest>(std::in_place, stop);
    PageElements::WalksOut out;
    std::vector<Walks> byName(names.size());
    std::vector<Open> open;
    std::vector<qsizetype> stopsOpen; // of the open elements that the stop matches, innermost last
    qint64 opened = 0;
    const auto leave = [&] {
        const Open& element = open.back();
        const qint64 looks = opened - element.openedBefore;
        const Walks walks{
            .looks = looks, .steps = times(looks, element.walk.steps), .classed = times(looks, element.walk.classed)};
        add(out.all, walks);
        add(byName[element.name], walks);
        if (element.opening && element.opening->attributes >= 0) {
            const Attributes& own = attributes[element.opening->attributes];
            for (const QStringView word : QStringTokenizer(own.classes, u' ', Qt::SkipEmptyParts))
                add(out.classes[word.toString().toLower()], walks);
            if (!own.id.isEmpty())
                add(out.ids[own.id.toString().toLower()], walks);
        }
        if (element.stops)
            stopsOpen.pop_back();
        open.pop_back();
    };
    const auto enter = [&](const Element& element) {
        qint64 own = 0;
        qint64 others = 0; // attributes but the classes and the id
        if (const Tag* tag = element.opening; tag && tag->attributes >= 0) {
            const Attributes& of = attributes[tag->attributes];
            own = PageElements::CLASS_WORD_STEP * classPiecesOf(of.classes);
            others = std::max(qint64(tag->keys) - !of.classes.isEmpty() - !of.id.isEmpty(), qint64(0));
        } else if (tag) {
            others = tag->keys;
        }
        if (others > 0)
            own += PageElements::OTHER_ATTRIBUTE_STEP + (others - 1) * PageElements::FURTHER_ATTRIBUTE_STEP;
        const auto depth = qint64(open.size());
        const qint64 classed =
            open.empty() ? 0 : std::min(open.back().classed + open.back().ownClassed, MOST_LOOKS_COUNTED);
        // To the stop and past its test, or to the root.
        Walks walk{.steps = depth, .classed = classed};
        if (!stopsOpen.empty()) {
            const Open& nearest = open[std::size_t(stopsOpen.back())];
            walk = {.steps = depth - qint64(stopsOpen.back()), .classed = classed - nearest.classed};
        }
        const bool stops = stopTest && element.opening && stopTest->matches(*element.opening, names, attributes, true);
        open.push_back({element.name, element.opening, opened++, classed, own, stops, walk});
        if (stops)
            stopsOpen.push_back(depth);
    };
    OpenElements elements(false, names);
    const auto follow = [&] {
        // Qt only closes and opens elements innermost first.
        auto kept = std::min(qsizetype(open.size()), elements.depth());
        while (kept > 0) {
            const Element& element = *elements.openElement(kept - 1);
            const Open& was = open[std::size_t(kept) - 1];
            if (was.opening == element.opening && was.name == element.name)
                break;
            --kept;
        }
        while (qsizetype(open.size()) > kept)
            leave();
        for (qsizetype depth = kept; depth < elements.depth(); ++depth)
            enter(*elements.openElement(depth));
    };
    for (const Tag& tag : tags) {
        if (tag.kind == Tag::Closing)
            elements.close(tag);
        else if (tag.kind == Tag::Opening && tag.name != 0)
            elements.open(tag);
        else
            continue;
        follow();
    }
    while (!open.empty())
        leave();
    for (NameId name = 1; name < names.size(); ++name) {
        if (byName[name].looks > 0)
            out.names.insert(names.text(name), byName[name]);
    }
    return out;
}

// A page asks this for walks to so many stops; beyond them, each walks out to the root.
constexpr qsizetype MOST_STOPS_WALKED = 8;

} // namespace

PageMarkup::PageMarkup(const QString& page)
{
    auto tags = std::make_unique<Tags>();
    tags->html = pageQtReads(page);
    Tokenizer reader(tags->html, tags->names);
    struct Open {
        Known name;
        qsizetype list = -1; // of a list, its count
        bool after = false;  // of an item, whether a list in it has ended
    };
    std::vector<Open> lists;         // open lists and items
    std::array<qsizetype, 3> open{}; // of each of these names
    const auto slot = [](Known name) { return name == Known::Ul ? 0 : name == Known::Ol ? 1 : 2; };
    const auto closeTo = [&](Known name) {
        if (open[slot(name)] == 0)
            return;
        for (Known last = Known::Other; last != name; lists.pop_back()) {
            last = lists.back().name;
            --open[slot(last)];
        }
        if (!lists.empty() && lists.back().name == Known::Li && name != Known::Li)
            lists.back().after = true;
    };
    PageShape& shape = m_counts.shape;
    shape = {.unstyled = true, .plainItems = true, .bodiesFirst = true};
    bool sized = false; // a heading or small print has begun
    qsizetype textFrom = 0;
    for (;;) {
        Tag& tag = tags->tags.emplace_back();
        if (!reader.next(tag)) {
            tags->tags.pop_back();
            break;
        }
        const Known name = tag.known;
        // What an item or a list holds besides its items, and what an item holds behind a list.
        if (!lists.empty() && (lists.back().name != Known::Li || lists.back().after)) {
            const QStringView text = QStringView(tags->html).sliced(textFrom, tag.start - textFrom);
            shape.plainItems =
                shape.plainItems && std::ranges::all_of(text, [](QChar c) { return c.isSpace(); })
                && (tag.kind != Tag::Opening || name == Known::Li || (isList(name) && lists.back().name == Known::Li));
        }
        if (!lists.empty() && lists.back().name == Known::Li && tag.kind != Tag::Other && breaksItem(name))
            shape.plainItems = false;
        textFrom = tag.end;
        if (tag.kind == Tag::Opening && tag.name != 0) {
            const QString& tagName = tags->names.text(tag.name);
            m_counts.elements.add(tagName, reader.classes(), reader.id(),
                                  tag.keys > !reader.classes().isEmpty() + !reader.id().isEmpty());
            if (!reader.classes().isEmpty() || !reader.id().isEmpty()) {
                const auto kept = [&tags](QStringView value) {
                    const QStringView html(tags->html);
                    if (value.isEmpty() || (value.data() >= html.data() && value.data() < html.data() + html.size()))
                        return value;
                    return QStringView(tags->decoded.emplace_back(value.toString()));
                };
                tag.attributes = qint32(tags->attributes.size());
                tags->attributes.push_back({kept(reader.classes()), kept(reader.id())});
            }
            shape.unstyled = shape.unstyled && !tag.styled;
            shape.bodiesFirst = shape.bodiesFirst && !(sized && name == Known::Body);
            sized = sized || name == Known::H1 || name == Known::H2 || name == Known::H3 || tagName == u"small";
            if (name == Known::Li) {
                if (!lists.empty() && lists.back().name == Known::Li)
                    closeTo(Known::Li);
                const auto list = std::ranges::find_if(lists | std::views::reverse,
                                                       [](const Open& open) { return open.name != Known::Li; });
                if (list != (lists | std::views::reverse).end())
                    ++m_counts.listItems[list->list];
                else
                    shape.plainItems = false; // Qt makes no list of it
            }
            if ((isList(name) || name == Known::Li) && !tag.closesItself) {
                ++open[slot(name)];
                lists.push_back({name, isList(name) ? m_counts.listItems.size() : -1});
                if (isList(name))
                    m_counts.listItems.append(0);
            }
        } else if (tag.kind == Tag::Closing && (isList(name) || name == Known::Li)) {
            closeTo(name);
        }
    }
    m_tags = std::move(tags);
    m_counts.elements.siblingWalks = [tags = m_tags, asked = std::make_shared<QHash<QString, qint64>>()](
                                         QStringView before, QStringView subject, bool adjacent) {
        const bool beyond = asked->size() >= MOST_SIBLING_RULES;
        const QString key = beyond ? QString() : before.toString() + (adjacent ? u'+' : u'~') + subject.toString();
        if (const auto known = asked->constFind(key); known != asked->cend())
            return *known;
        const qint64 walks = siblingWalks(tags->tags, tags->names, tags->attributes, beyond ? u"*" : before,
                                          beyond ? QStringView() : subject, adjacent && !beyond);
        asked->insert(key, walks);
        return walks;
    };
    // Kept where they lie, as a caller may hold one while it asks for another.
    m_counts.elements.walksOut = [tags = m_tags, asked = std::make_shared<std::map<QString, PageElements::WalksOut>>()](
                                     QStringView stop) -> const PageElements::WalksOut& {
        QString key = stop.toString();
        if (!asked->contains(key) && qsizetype(asked->size()) > MOST_STOPS_WALKED)
            key.clear();
        auto known = asked->find(key);
        if (known == asked->end())
            known = asked->emplace(key, walksOutOf(tags->tags, tags->names, tags->attributes, key)).first;
        return known->second;
    };
    m_counts.elements.looks = [tags = m_tags, seen = std::make_shared<std::optional<PageElements::Looks>>()] {
        if (!*seen)
            *seen = looksOf(tags->tags, tags->names, tags->attributes);
        return **seen;
    };
}

PageMarkup::~PageMarkup() = default;

namespace {

// The text of each style element, to its closing tag.
void addStyleElements(SheetLooks& sheets, const QString& html, const std::vector<Tag>& all)
{
    for (auto tag = all.begin(); tag != all.end(); ++tag) {
        if (tag->kind != Tag::Opening || tag->known != Known::Style || tag->closesItself)
            continue;
        const auto closing = std::find_if(tag + 1, all.end(), [](const Tag& next) {
            return next.kind == Tag::Closing && next.known == Known::Style;
        });
        const qsizetype end = closing == all.end() ? html.size() : closing->start;
        sheets.addSheet(html.sliced(tag->end, end - tag->end));
        tag = closing == all.end() ? std::prev(all.end()) : closing;
    }
}

} // namespace

PageElements elementsOf(const QString& page)
{
    return PageMarkup(page).counts().elements;
}

int paragraphGoesOn()
{
    static const int state = int(QRandomGenerator::system()->bounded(1 << 24, 1 << 30));
    return state;
}

QString withBoundedNesting(const QString& page)
{
    return PageMarkup(page).bounded(MOST_STYLE_COST);
}

QString withBoundedNesting(const QString& page, const PageCounts& counts, qint64 styleCostLeft)
{
    return PageMarkup(page).bounded(counts, styleCostLeft);
}

QString PageMarkup::bounded(const PageCounts& counts, qint64 styleCostLeft, const QString& bodyStyle,
                            const StyleSheet* sheet) const
{
    const QString& html = m_tags->html;
    const Names& names = m_tags->names;
    // The rules of every style element count from the page's start.
    SheetLooks sheets = sheet ? sheet->looks() : SheetLooks();
    if (counts.elements.count(u"style") > 0)
        addStyleElements(sheets, html, m_tags->tags);
    OpenElements elements(true, names,
                          sheets.isEmpty() ? LookCosts() : LookCosts(std::move(sheets), names, m_tags->attributes));
    Edits edits;
    StyleElements styles(html, edits, counts.elements, styleCostLeft);
    Spans spans(counts.elements);
    Lists lists(html, edits, spans, counts.listItems);
    // The text of a style element up to its next tag, which Qt would read as its sheet.
    const auto sheetEnd = [&](const Tag& tag) {
        const std::vector<Tag>& all = m_tags->tags;
        const auto next = std::find_if(all.begin() + (&tag - all.data()) + 1, all.end(),
                                       [](const Tag& after) { return after.kind != Tag::Other; });
        return next == all.end() ? html.size() : next->start;
    };
    int pictures = 0;
    qint64 seen = 0; // elements, as elementsOf() counts them
    for (const Tag& read : m_tags->tags) {
        const Tag* const tag = &read;
        styles.see(*tag, elements);
        seen += tag->kind == Tag::Opening && tag->name != 0;
        if (tag->kind == Tag::Closing) {
            // What follows the end of a paragraph lies in a block of its own, which no break may join to it.
            if (startsParagraph(tag->known) && elements.closesAny(*tag) && !elements.insideHidden())
                pictures = 0;
            if (const Element* style = tag->known == Known::Style ? elements.closing(*tag) : nullptr)
                styles.close(*style, *tag, counts.elements.all() - seen);
            if (const auto closing = elements.close(*tag)) {
                edits.insert(tag->start, closing->closings);
                const QChar first = html[tag->nameStart];
                edits.insert(tag->nameStart + (first == u'"' || first == u'\''), closing->unnaming);
            }
        } else if (tag->kind == Tag::Opening) {
            if (startsParagraph(tag->known) && !elements.insideHidden()) {
                pictures = 0;
            } else if (tag->known == Known::Img && ++pictures > MOST_PICTURES_IN_PARAGRAPH) {
                edits.insert(tag->start, QString("<div style=\"-qt-user-state:%1\"></div>").arg(paragraphGoesOn()));
                pictures = 1;
            }
            if (tag->known == Known::Li)
                lists.beforeItem(*tag, elements);
            const auto opening = elements.open(*tag);
            if (!opening.closings.isEmpty())
                edits.insert(tag->start, opening.closings);
            if (opening.defused)
                edits.replace(tag->start, tag->end,
                              html.sliced(tag->start, tag->end - tag->start).replace(u'<', "&lt;"));
            else if (opening.dropped && tag->known == Known::Style && !tag->closesItself)
                styles.leaveOut(*tag, sheetEnd(*tag));
            else if (opening.dropped)
                edits.replace(tag->start, tag->end, {});
            else if (opening.emptied)
                edits.insert(tag->end - 1, u"/"_qs);
            else if (tag->known == Known::Td || tag->known == Known::Th)
                spans.bound(*tag, edits);
            else if (tag->known == Known::Body && !bodyStyle.isEmpty())
                edits.insert(tag->nameEnd, " style=\"" + bodyStyle + '"');
        }
    }
    styles.finish();
    // Qt cuts no part of what it is given.
    return edits.appliedTo(html).replace(FRAGMENT_START.toString(), u"<!--StartFragment -->"_qs);
}

qsizetype deepestNesting(const QString& page)
{
    const QString html = pageQtReads(page);
    Names names;
    Tokenizer reader(html, names);
    std::vector<Tag> tags(1);
    while (reader.next(tags.back()))
        tags.emplace_back();
    tags.pop_back();
    OpenElements elements(false, names);
    qsizetype deepest = 0;
    for (const Tag& tag : tags) {
        if (tag.kind == Tag::Closing)
            elements.close(tag);
        else if (tag.kind == Tag::Opening)
            elements.open(tag);
        deepest = std::max(deepest, elements.depth());
    }
    return deepest;
}

} // namespace zun
