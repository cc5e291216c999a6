#include "gui/text/PageHeights.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPaintDevice>
#include <QScopeGuard>
#include <QScreen>
#include <QTextBlock>
#include <QTextBoundaryFinder>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextList>
#include <QTextTable>

#include <algorithm>
#include <array>
#include <climits>
#include <cstring>
#include <numeric>
#include <optional>
#include <span>
#include <unordered_map>
#include <vector>

namespace zun {

namespace {

qreal positive(qreal length)
{
    return std::max(length, 0.0);
}

constexpr char16_t FIRST_PRINTABLE = u' ';
constexpr char16_t LAST_PRINTABLE = u'~';

// What the estimate takes of a font. Formats that differ but in what they link to share one.
class FontMeasures {
public:
    explicit FontMeasures(const QFont& font) : m_metrics(font)
    {
        m_line = std::ceil(m_metrics.lineSpacing()); // as Qt rounds lines
        m_above = std::max(m_metrics.ascent(), m_metrics.ascent() + m_metrics.leading());
        if (font.letterSpacingType() == QFont::PercentageSpacing)
            m_stretched = std::max(font.letterSpacing(), 100.0) / 100;
        else
            m_added = positive(font.letterSpacing());
        // Fallback fonts may advance by as much as a line is tall.
        m_widest = std::max(m_metrics.maxWidth(), m_metrics.lineSpacing()) * m_stretched + m_added;
        m_added += positive(font.wordSpacing());
        m_widest += positive(font.wordSpacing());
    }

    qreal line() const { return m_line; }
    // Of the baseline, with the leading.
    qreal above() const { return m_above; }
    qreal below() const { return m_metrics.descent(); }
    qreal widest() const { return m_widest; }

    // Of the characters from a blank to a tilde.
    qreal widestPrintable()
    {
        readPrintable();
        return m_widestPrintable;
    }
    qreal narrowestPrintable()
    {
        readPrintable();
        return m_narrowestPrintable;
    }
    // Of each character, by its code, those from a blank to a tilde read.
    std::span<const qreal> printableAdvances()
    {
        readPrintable();
        return std::span(m_latin1).first(ASCII);
    }

    // A little more than Qt gives a run of such characters, which may be less for kerning and ligatures.
    qreal advance(char32_t c)
    {
        if (c < m_latin1.size() && m_latin1[c] > 0) [[likely]]
            return m_latin1[c];
        return measured(c);
    }

private:
    void readPrintable()
    {
        if (m_printableRead)
            return;
        m_printableRead = true;
        m_narrowestPrintable = advance(FIRST_PRINTABLE);
        for (char32_t c = FIRST_PRINTABLE; c <= LAST_PRINTABLE; ++c) {
            m_widestPrintable = std::max(m_widestPrintable, advance(c));
            m_narrowestPrintable = std::min(m_narrowestPrintable, advance(c));
        }
    }

    // Read once for each character, the first time that it is asked for.
    Q_NEVER_INLINE qreal measured(char32_t c)
    {
        if (c >= ASCII) {
            if (const auto found = m_others.constFind(c); found != m_others.cend())
                return *found;
        }
        // Printable ASCII takes no shaping, so its advance is read from the font alone, far faster. That advance leaves
        // out the font's spacing, which is added here; a shaped one holds it already, and so takes it twice.
        const qreal advance = c >= FIRST_PRINTABLE && c <= LAST_PRINTABLE
                                  ? m_metrics.horizontalAdvance(QChar(char16_t(c)))
                                  : m_metrics.horizontalAdvance(QString::fromUcs4(&c, 1));
        const qreal width = std::max(advance, c == u'\t' ? TAB : 0.0) * m_stretched * SPARE + m_added;
        if (c < ASCII)
            m_latin1[c] = std::max(width, 1e-9);
        else if (c < m_latin1.size() && width > 0)
            m_latin1[c] = width;
        else
            m_others.insert(c, width);
        return width;
    }

    static constexpr qreal SPARE = 1.01;
    static constexpr char32_t ASCII = 128;
    static constexpr qreal TAB = 80; // Qt's default tab stop

    QFontMetricsF m_metrics;
    qreal m_line = 0;
    qreal m_above = 0;
    qreal m_widest = 0;
    qreal m_added = 0;                 // letter and word spacing
    qreal m_stretched = 1;             // by a letter spacing in per cent
    std::array<qreal, 256> m_latin1{}; // 0 until read, and of Latin-1 beyond ASCII, if the character takes no room
    QHash<char32_t, qreal> m_others;
    bool m_printableRead = false;
    qreal m_widestPrintable = 0;
    qreal m_narrowestPrintable = 0;
};

// The height of the lines of a paragraph, by the rule of its format.
struct LineRule {
    explicit LineRule(const QTextBlockFormat& format)
        : type(format.lineHeightType()), rule(std::max(format.lineHeight(), 0.0))
    {}

    int type = QTextBlockFormat::SingleHeight;
    qreal rule = 0;
};

// Of lines whose text is so tall, in a paragraph of this rule.
qreal ofLines(qreal tallest, const LineRule& line)
{
    const qreal rule = line.rule;
    switch (line.type) {
    case QTextBlockFormat::ProportionalHeight: return tallest * std::max(rule, 100.0) / 100;
    case QTextBlockFormat::FixedHeight:
    case QTextBlockFormat::MinimumHeight: return std::max(tallest, rule);
    case QTextBlockFormat::LineDistanceHeight: return tallest + rule;
    default: return tallest;
    }
}

// What a frame's margins, padding and border add above and below what it holds.
qreal downOf(const QTextFrameFormat& format)
{
    return positive(format.topMargin()) + positive(format.bottomMargin()) + 2 * positive(format.padding())
           + 2 * positive(format.border());
}

// What the spacing, padding and borders of a table's cells add above, between and below its rows.
qreal rowsDownOf(const QTextTableFormat& format, int rows)
{
    return (rows + 1)
           * (positive(format.cellSpacing()) + 2 * positive(format.cellPadding()) + 2 * positive(format.border()));
}

// What a cell's own format gives it around its text. Qt makes a new copy of a cell's format whenever it is asked for
// it, and a page's cells share a few formats, so each of those is read once.
class CellFormats {
public:
    explicit CellFormats(const QList<QTextFormat>& formats) : m_formats(formats) {}

    struct Of {
        std::array<std::optional<qreal>, 4> padding; // left, right, top and bottom, where the cell gives them
        qreal across = 0;                            // its borders, left and right
        qreal down = 0;                              // above and below
        qreal addsDown = 0;                          // its own padding above and below, if any, and borders
        int columns = 1;
    };

    Of of(const QTextTableCell& cell)
    {
        const int number = cell.tableCellFormatIndex();
        return m_read.of(number, [&] {
            const QTextTableCellFormat own =
                (number >= 0 && number < m_formats.size() ? m_formats.at(number) : QTextFormat()).toTableCellFormat();
            Of read{.across = positive(own.leftBorder()) + positive(own.rightBorder()),
                    .down = positive(own.topBorder()) + positive(own.bottomBorder()),
                    .columns = own.tableCellColumnSpan()};
            read.addsDown = positive(own.topPadding()) + positive(own.bottomPadding()) + read.down;
            constexpr std::array sides{QTextFormat::TableCellLeftPadding, QTextFormat::TableCellRightPadding,
                                       QTextFormat::TableCellTopPadding, QTextFormat::TableCellBottomPadding};
            for (std::size_t side = 0; side < sides.size(); ++side) {
                if (own.hasProperty(sides[side]))
                    read.padding[side] = positive(own.doubleProperty(sides[side]));
            }
            return read;
        });
    }

private:
    const QList<QTextFormat> m_formats; // by number, as the document holds them while it is read
    ByFormat<Of> m_read;
};

// Whether the cell begins at this place. Where a cell spans rows or columns, Qt finds it in each place that it covers.
bool beginsAt(const QTextTable& table, const QTextTableCell& cell, int row, int column)
{
    return cell.isValid() && !(row > 0 && table.cellAt(row - 1, column) == cell)
           && !(column > 0 && table.cellAt(row, column - 1) == cell);
}

using FrameHeights = PageMeasures::FrameHeights;

// A cell's characters are those of its paragraphs, ends included: up to where the next begins, or the table ends.
FrameHeights frameHeights(const QTextFrame& frame, CellFormats& cells, bool beside, bool inTable = false)
{
    FrameHeights total{downOf(frame.frameFormat())};
    const auto* table = qobject_cast<const QTextTable*>(&frame);
    if (table) {
        total.down += rowsDownOf(table->format(), table->rows());
        struct Begun {
            qsizetype first = 0;
            int row = 0;
        };
        std::vector<Begun> begun;
        for (int row = 0; row < table->rows(); ++row) {
            for (int column = 0; column < table->columns(); ++column) {
                const QTextTableCell cell = table->cellAt(row, column);
                if (!beginsAt(*table, cell, row, column))
                    continue;
                total.down += cells.of(cell).addsDown;
                if (beside && !inTable) // what a table in a cell holds is counted in that cell
                    begun.push_back({cell.firstPosition(), row});
            }
        }
        if (!std::ranges::is_sorted(begun, {}, &Begun::first))
            std::ranges::sort(begun, {}, &Begun::first);
        std::vector<qsizetype> most(size_t(table->rows()), 0);
        for (std::size_t at = 0; at < begun.size(); ++at) {
            const qsizetype end = at + 1 < begun.size() ? begun[at + 1].first : table->lastPosition() + 1;
            const qsizetype characters = end - begun[at].first;
            qsizetype& row = most[size_t(begun[at].row)];
            total.beside += std::min(row, characters);
            row = std::max(row, characters);
        }
    }
    for (const QTextFrame* inner : frame.childFrames()) {
        const FrameHeights of = frameHeights(*inner, cells, beside, inTable || table);
        total.down += of.down;
        total.beside += of.beside;
    }
    return total;
}

// Plain prose: letters, blanks and the commonest marks, the signs that break lines as letters do, which code and the
// names in it are full of, and blanks that hold words together.
bool isProse(QStringView run)
{
    static constexpr std::array<bool, 128> PROSE = [] {
        std::array<bool, 128> prose{};
        for (char16_t letter = u'a'; letter <= u'z'; ++letter)
            prose[letter] = prose[letter - u'a' + u'A'] = true;
        for (const char16_t mark : std::u16string_view(u" .,;:'&()_=*<>@#~^`"))
            prose[mark] = true;
        return prose;
    }();
    return std::ranges::all_of(run, [](QChar c) {
        const char16_t unit = c.unicode();
        return unit < PROSE.size() ? PROSE[unit] : unit == 0xa0;
    });
}

// Where Qt may break a line of prose, as QTextBoundaryFinder finds it, which takes long to read a text: behind blanks,
// but for those before a mark that cannot begin a line and those behind an opening parenthesis or before one behind a
// quote; and between a mark and an opening parenthesis. Tried against Qt for every text of up to four of these
// characters, of up to five of all but the capitals, and for 300,000 longer ones at random.
template <class AddBreak>
void proseBreaks(QStringView run, AddBreak addBreak)
{
    const auto closes = [](char16_t c) { return c == u'.' || c == u',' || c == u';' || c == u':' || c == u')'; };
    qsizetype lastMark = -1; // before the blanks that run up to here
    for (qsizetype at = 1; at < run.size(); ++at) {
        const char16_t before = run[at - 1].unicode();
        const char16_t next = run[at].unicode();
        if (before != u' ')
            lastMark = at - 1;
        if (next == u'(' && closes(before)) {
            addBreak(at);
        } else if (before == u' ' && next != u' ' && !closes(next)) {
            const char16_t held = lastMark < 0 ? 0 : run[lastMark].unicode();
            if (held != u'(' && !(held == u'\'' && next == u'('))
                addBreak(at);
        }
    }
    if (!run.isEmpty())
        addBreak(run.size());
}

} // namespace

// Four at a time, as the lanes of one word. Below 0x80, adding 0x8000 less the first printable character sets a lane's
// top bit where the character is no smaller, and adding 0x8000 less the one after the last, where it is larger; neither
// sum carries into the next lane.
bool allPrintable(QStringView text)
{
    constexpr auto lanes = [](quint64 unit) { return unit * 0x0001'0001'0001'0001; };
    constexpr quint64 TOP = lanes(0x8000);
    constexpr quint64 BEYOND_ASCII = lanes(0xff80);
    constexpr quint64 FROM_FIRST = lanes(0x8000 - FIRST_PRINTABLE);
    constexpr quint64 PAST_LAST = lanes(0x8000 - (LAST_PRINTABLE + 1));
    const char16_t* at = text.utf16();
    const char16_t* const end = at + text.size();
    for (; end - at >= 4; at += 4) {
        quint64 units = 0;
        std::memcpy(&units, at, sizeof units);
        if ((units & BEYOND_ASCII) || ((units + FROM_FIRST) & TOP) != TOP || ((units + PAST_LAST) & TOP))
            return false;
    }
    return std::all_of(at, end, [](char16_t unit) { return unit >= FIRST_PRINTABLE && unit <= LAST_PRINTABLE; });
}

// Each format of a document, by its number: the measures of its font, and how tall a line of it can be. Qt copies the
// list of all formats whenever it adds one while a copy of it is kept, so each is read from the document when asked.
class FormatMeasures {
public:
    explicit FormatMeasures(const QTextDocument& document) : m_document(document)
    {
        // At once: growing it in a heap left in pieces costs much. Nearly every format is one of characters.
        m_byNumber.reserve(size_t(document.allFormats().size()) + 1);
    }

    struct Of {
        FontMeasures* font = nullptr;
        qreal line = 0;  // the tallest that a line of text in it alone can be
        qreal above = 0; // of the baseline, with the leading, for a line that holds others too
        qreal below = 0;
    };

    const Of& of(int number)
    {
        return of(number, [&] { return formatOf(number); }, {});
    }

    // Of a format at hand, which may be known to be a picture's or not.
    const Of& of(int number, const QTextFormat& format, std::optional<bool> isPicture = {})
    {
        return of(
            number, [&]() -> const QTextFormat& { return format; }, isPicture);
    }

    // As wide as the page makes a picture of this format.
    qreal pictureWidth(int number) const { return positive(formatOf(number).toImageFormat().width()); }

private:
    // A format's properties are searched one by one, and of a hundred thousand formats few are pictures.
    template <class Format>
    const Of& of(int number, const Format& formatOf, std::optional<bool> isPicture)
    {
        const std::size_t slot = std::size_t(number + 1); // a paragraph that is not valid has none
        if (slot >= m_byNumber.size())
            m_byNumber.resize(slot + 1);
        Of& known = m_byNumber[slot];
        if (!known.font) {
            const QTextCharFormat format = formatOf().toCharFormat();
            FontMeasures& font = fontOf(format.font());
            // Until it has come, a picture is a square dot, as wide as the page wants it.
            qreal pictureHeight = 0;
            if ((isPicture ? *isPicture : format.isImageFormat())
                && (format.hasProperty(QTextFormat::ImageHeight) || format.hasProperty(QTextFormat::ImageWidth))) {
                const QTextImageFormat picture = format.toImageFormat();
                pictureHeight = picture.height() > 0 ? picture.height() : picture.width();
            }
            // A picture stands on the baseline.
            known =
                Of{&font, std::max(font.line(), pictureHeight), std::max(font.above(), pictureHeight), font.below()};
        }
        return known;
    }

    QTextFormat formatOf(int number) const
    {
        const QList<QTextFormat> formats = m_document.allFormats();
        return number >= 0 && number < formats.size() ? formats[number] : QTextFormat(QTextFormat::CharFormat);
    }

    FontMeasures& fontOf(const QFont& font)
    {
        // Neighbouring formats mostly share one of a few fonts, which is cheaper to compare than to find.
        for (const auto& recent : m_recent) {
            if (recent && recent->first == font)
                return recent->second;
        }
        auto found = m_fonts.find(font);
        if (found == m_fonts.end())
            found = m_fonts.emplace(font, FontMeasures(font)).first;
        std::rotate(m_recent.begin(), m_recent.end() - 1, m_recent.end());
        m_recent.front() = &*found;
        return found->second;
    }

    struct FontHash {
        std::size_t operator()(const QFont& font) const { return qHash(font); }
    };
    const QTextDocument& m_document;
    std::vector<Of> m_byNumber; // those not yet read have no font
    std::unordered_map<QFont, FontMeasures, FontHash> m_fonts;
    std::array<std::pair<const QFont, FontMeasures>*, 4> m_recent{};
};

PageMeasures::PageMeasures(const QTextDocument& document)
    : m_document(document), m_formats(std::make_unique<FormatMeasures>(document))
{}

PageMeasures::~PageMeasures() = default;

const QString& PageMeasures::text() const
{
    if (!m_text)
        m_text = m_document.toRawText(); // which the blocks' texts lie in, one behind the other
    return *m_text;
}

void PageMeasures::read(int number, const QTextFormat& format, bool isPicture)
{
    m_formats->of(number, format, isPicture);
}

void PageMeasures::keepRuns(const QTextBlock& block, qsizetype position, std::span<const TextRun> runs)
{
    if (m_keptBlocks.empty()) { // at once, for the same reason
        m_keptBlocks.reserve(size_t(m_document.blockCount()));
        m_kept.reserve(2 * size_t(m_document.blockCount()));
    }
    m_keptBlocks.push_back({block.fragmentIndex(), position, m_kept.size()});
    m_kept.insert(m_kept.end(), runs.begin(), runs.end());
}

std::optional<PageMeasures::Kept> PageMeasures::keptRuns(const QTextBlock& block) const
{
    const int asked = block.fragmentIndex();
    qsizetype at = qsizetype(m_nextKept);
    if (at >= qsizetype(m_keptBlocks.size()) || m_keptBlocks[size_t(at)].block != asked) {
        if (m_keptByBlock.empty() && !m_keptBlocks.empty()) {
            const auto last = std::ranges::max(m_keptBlocks, {}, &KeptBlock::block).block;
            m_keptByBlock.assign(size_t(std::max(last, 0)) + 1, -1);
            for (size_t kept = 0; kept < m_keptBlocks.size(); ++kept) {
                if (m_keptBlocks[kept].block >= 0)
                    m_keptByBlock[size_t(m_keptBlocks[kept].block)] = qsizetype(kept);
            }
        }
        at = asked >= 0 && size_t(asked) < m_keptByBlock.size() ? m_keptByBlock[size_t(asked)] : -1;
        if (at < 0)
            return std::nullopt;
    }
    m_nextKept = size_t(at) + 1;
    const KeptBlock& kept = m_keptBlocks[size_t(at)];
    const std::size_t end = m_nextKept < m_keptBlocks.size() ? m_keptBlocks[m_nextKept].firstRun : m_kept.size();
    return Kept{kept.position, std::span(m_kept).subspan(kept.firstRun, end - kept.firstRun)};
}

std::optional<int> PageMeasures::listIndent(int object) const
{
    return m_listIndents.of(object, [&]() -> std::optional<int> {
        const auto* list = qobject_cast<const QTextList*>(m_document.object(object));
        return list ? std::optional(list->format().indent()) : std::nullopt;
    });
}

namespace {

// Qt lays the margins between paragraphs out larger on a device of more dots to the inch than the screen, which it
// counts as 96 or as the primary screen's; the larger of the two scales is taken.
qreal marginScaleOf(const QTextDocument& document)
{
    const QPaintDevice* device = document.documentLayout()->paintDevice();
    if (!device)
        return 1;
    const QScreen* screen = QGuiApplication::primaryScreen();
    const qreal dpi = device->logicalDpiY();
    return std::max({1.0, dpi / 96, screen ? dpi / screen->logicalDotsPerInchY() : 1.0});
}

// With the characters beside the tallest cells of rows, read once for a page, as the document does not change between
// the two that ask; without them, only where those were not read.
FrameHeights frameHeightsOf(const QTextDocument& document, const QList<QTextFormat>& formats, PageMeasures* measures,
                            bool beside)
{
    const auto read = [&](bool besides) {
        CellFormats cells(formats);
        return frameHeights(*document.rootFrame(), cells, besides);
    };
    if (!measures)
        return read(beside);
    if (beside || measures->readFrameHeights())
        return measures->frameHeights([&] { return read(true); });
    return read(false);
}

// As mostHeightOf(), but the rows of tables and the margins of each paragraph are read only where the page does not fit
// in this room without them.
qreal mostHeightIn(std::optional<qreal> room, const QTextDocument& document, PageMeasures* measures)
{
    qreal tallestLine = 0;
    std::optional<PageMeasures> own;
    FormatMeasures& lines = (measures ? *measures : own.emplace(document)).formats();
    const QList<QTextFormat> formats = document.allFormats();
    for (qsizetype number = 0; number < formats.size(); ++number) {
        if (formats[number].isCharFormat())
            tallestLine = std::max(tallestLine, lines.of(int(number), formats[number]).line);
    }
    qreal line = tallestLine;
    qreal widest = 0;
    std::vector<qreal> marginsOf(size_t(formats.size()), 0); // of a paragraph of each format
    for (qsizetype number = 0; number < formats.size(); ++number) {
        if (!formats[number].isBlockFormat())
            continue;
        const QTextBlockFormat paragraph = formats[number].toBlockFormat();
        line = std::max(line, ofLines(tallestLine, LineRule(paragraph)));
        marginsOf[size_t(number)] = positive(paragraph.topMargin()) + positive(paragraph.bottomMargin());
        widest = std::max(widest, marginsOf[size_t(number)]);
    }
    const qreal scale = marginScaleOf(document);
    const auto heightWith = [&](const FrameHeights& frames, qreal margins) {
        return 2 * document.documentMargin() + frames.down + scale * margins
               + qreal(document.characterCount() - frames.beside) * line;
    };
    if (room) {
        const qreal most =
            heightWith(frameHeightsOf(document, formats, measures, false), document.blockCount() * widest);
        if (most <= *room)
            return most;
    }
    // Each paragraph with both of its own margins, of which Qt leaves the larger between two.
    qreal margins = 0;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (const int number = block.blockFormatIndex(); number >= 0 && number < formats.size())
            margins += marginsOf[size_t(number)];
    }
    return heightWith(frameHeightsOf(document, formats, measures, true), margins);
}

} // namespace

qreal mostHeightOf(const QTextDocument& document, PageMeasures* measures)
{
    return mostHeightIn({}, document, measures);
}

bool tallerAtAnyWidth(const QTextDocument& document, qreal room, PageMeasures* measures)
{
    // Each character takes at least a line as tall as the first paragraph's format makes it, which is far cheaper to
    // find than the tallest line of all, and enough for a long page; but a table's cells lie side by side.
    const QTextBlock first = document.begin();
    const int number = first.charFormatIndex();
    const QList<QTextFormat> formats = document.allFormats();
    const QTextFormat format = formats.value(number);
    if (!format.isCharFormat())
        return false;
    std::optional<PageMeasures> own;
    FormatMeasures& lines = (measures ? *measures : own.emplace(document)).formats();
    const qreal line = lines.of(number, format).line;
    const auto tallerWith = [&](qsizetype characters) {
        return 2 * document.documentMargin() + qreal(characters) * line > room;
    };
    if (!tallerWith(document.characterCount()) || document.rootFrame()->childFrames().isEmpty())
        return tallerWith(document.characterCount());
    return tallerWith(document.characterCount() - frameHeightsOf(document, formats, measures, true).beside);
}

bool fitsAtAnyWidth(const QTextDocument& document, qreal room, PageMeasures* measures)
{
    return !tallerAtAnyWidth(document, room, measures) && mostHeightIn(room, document, measures) <= room;
}

class PageHeights::Page {
public:
    Page(const QTextDocument& document, bool breaksAnywhere, PageMeasures* measures)
        : m_document(document), m_breaksAnywhere(breaksAnywhere),
          m_measures(measures ? *measures : m_ownMeasures.emplace(document)), m_formats(m_measures.formats()),
          m_allFormats(document.allFormats()), m_cells(m_allFormats)
    {
        const QTextFrame& root = *document.rootFrame();
        const QTextFrameFormat page = root.frameFormat();
        m_marginScale = marginScaleOf(document);
        m_fixed = 2 * document.documentMargin() + downOf(page);
        m_inset = 2 * (document.documentMargin() + positive(page.padding()) + positive(page.border()));
        m_everything = 2 * document.documentMargin() + downOf(page);
        // At once, for the same reason.
        m_blocks.reserve(size_t(document.blockCount()));
        if (!m_measures.keepsRuns())
            m_runs.reserve(2 * size_t(document.blockCount()));
        Walk walk{document.begin(), 0};
        std::size_t next = 0;
        read(walk, root.lastPosition(), innerOf(root), next, m_root);
        for (const Block& block : m_blocks)
            m_everything += block.margins;
        m_eachCharacter = m_fixed + eachCharacterOf(m_root);
    }

    qreal at(qreal width, bool asWidest) const
    {
        if (width <= 0)
            return m_eachCharacter;
        return m_fixed + heightOf(m_root, width - m_inset, asWidest ? Count::AsWidest : Count::Exactly);
    }

    // Most pages fit by far, which a count of the lines at most shows without finding where they may break. That count
    // reads the advance of each character, so it is not made where even the fewest lines that it could come to would
    // not fit.
    bool fits(qreal width, qreal room) const
    {
        if (width <= 0)
            return m_eachCharacter <= room;
        const qreal inside = width - m_inset;
        const auto fitsAs = [&](Count count) { return m_fixed + heightOf(m_root, inside, count) <= room; };
        return fitsAs(Count::Roughly) || (fitsAs(Count::FewestAtMost) && fitsAs(Count::AtMost))
               || at(width, false) <= room;
    }

    qreal unwrapped() const
    {
        qreal unwrapped = m_everything;
        for (const Block& block : m_blocks)
            unwrapped += qreal(1 + std::ranges::count_if(textOf(block), startsLine)) * block.line;
        return unwrapped;
    }

private:
    static constexpr int NO_FORMAT = INT_MIN;
    struct Block {
        qsizetype position = 0; // in the document
        qsizetype length = 0;
        int format = NO_FORMAT;        // of the paragraph, where a line of it holds no text
        const TextRun* kept = nullptr; // its runs of text in one format, if they were kept for the page
        qsizetype firstRun = 0;        // or among those read here
        qsizetype runs = 0;
        qreal line = 0;
        qreal inset = 0;                   // its margins and indents, left and right
        qreal margins = 0;                 // above and below, of what the paragraph before does not give
        mutable qreal widest = 0;          // advance of a character
        mutable qreal widestOfFonts = 0;   // that the fonts of the block give any character, fallbacks included
        mutable qreal least = 0;           // the widest character or picture, where Qt may break a line of it
        mutable qreal most = 0;            // all of it on one line, as Qt takes it even where its lines are broken
        mutable bool extentKnown = false;  // the four above
        mutable qsizetype firstPiece = -1; // of its text, among those of the page
        mutable qsizetype pieces = 0;
        bool unwrapped = false;       // Qt wraps none of its lines, as those of <pre>
        mutable qsizetype lines = -1; // then
        // Of each run of its text that the lines that it begins end, the width on one line; among those of the page.
        mutable qsizetype firstWidth = -1;
        mutable qsizetype widths = 0;
        bool printable = false;             // its text is all printable ASCII, which begins no line
        mutable qreal widestPrintable = -1; // of the fonts of its runs, if its text is all printable ASCII, or 0
        mutable qreal narrowestPrintable = 0;
    };
    using Run = TextRun;
    // What is asked of the lines of a paragraph: their number; their number as if each character were as wide as the
    // widest of its font; no fewer than their number; no fewer than that, found without the advance of each character;
    // or no more than the count of no fewer than their number, found without the advances too.
    enum class Count { Exactly, AsWidest, AtMost, Roughly, FewestAtMost };
    // What a paragraph's format makes of it.
    struct Paragraph {
        LineRule lines;
        qreal inset = 0;
        qreal top = 0; // margin
        qreal bottom = 0;
        bool unwrapped = false;
    };
    // A block or a table, in the order in which they follow one another in a frame or a cell.
    struct Item {
        bool isTable = false;
        qsizetype index = 0;
    };
    using Flow = std::vector<Item>;
    struct Cell {
        int row = 0;
        int column = 0;
        int columns = 1;
        qreal across = 0; // its padding and borders, left and right
        qreal down = 0;   // above and below
        Flow flow;
    };
    // How wide what a flow holds is at the least, and at the most, all on one line; of empty paragraphs alone Qt knows
    // no most.
    struct Extent {
        qreal least = 0;
        std::optional<qreal> most;
    };
    // Those of the columns of a table, without its own width.
    struct Columns {
        std::vector<qreal> least;
        std::vector<std::optional<qreal>> most;
    };
    struct Table {
        int rows = 0;
        int columns = 0;
        qreal across = 0; // the margins, borders and padding of its frame, on both sides
        qreal down = 0;
        qreal spacing = 0;
        qreal border = 0;
        qreal padding = 0;
        QTextLength width;
        QList<QTextLength> constraints;    // of each column
        std::vector<Cell> cells;           // in the order of the page, as its paragraphs are kept
        std::vector<std::size_t> byColumn; // of the cells, column by column, each from the top
        mutable std::optional<Columns> columnsOf;
    };
    static constexpr qreal LINE_ENDS = -1;
    static constexpr qreal ROUNDING = 1e-9; // of sums of the same widths taken in another order
    static constexpr qreal SLACK = 1e-6;    // of a sum of many widths, against their number times the least
    // Text between breaks, or where the line must end.
    struct Piece {
        qreal width = LINE_ENDS;
        qreal blank = 0; // at its end
        qsizetype length = qsizetype(LINE_ENDS);
    };

    // A frame or table inside another, and where it begins and ends.
    struct Inner {
        const QTextFrame* frame = nullptr;
        qsizetype first = 0;
        qsizetype last = 0; // where it ends, at its last character
    };
    // Those of a frame, or those in the cells of a table, in their order.
    static std::vector<Inner> innerOf(const QTextFrame& frame)
    {
        std::vector<Inner> inner;
        for (const QTextFrame* child : frame.childFrames())
            inner.push_back({child, child->firstPosition(), child->lastPosition()});
        std::ranges::sort(inner, {}, &Inner::first);
        return inner;
    }

    // Where the walk over the paragraphs of the page stands, which follows them one after the other: Qt finds where a
    // paragraph begins and whether a frame begins there, which its own walk asks at each one, by searching.
    struct Walk {
        QTextBlock block;
        qsizetype position = 0;
    };

    // What a frame or a cell holds, up to its last character: its paragraphs, and the frames that begin among them,
    // taken from those inside it in their order.
    void read(Walk& walk, qsizetype last, const std::vector<Inner>& inner, std::size_t& next, Flow& flow)
    {
        // Between two paragraphs with no frame between them, Qt leaves the larger of the one's margin below and the
        // other's above, not both.
        std::optional<qreal> bottomBefore;
        while (walk.block.isValid() && walk.position <= last) {
            while (next < inner.size() && inner[next].first < walk.position)
                ++next; // which no walk leaves behind
            if (next < inner.size() && inner[next].first == walk.position) {
                const Inner& frame = inner[next++];
                m_everything += downOf(frame.frame->frameFormat());
                if (const auto* table = qobject_cast<const QTextTable*>(frame.frame)) {
                    flow.push_back({true, readTable(*table, walk, frame.last)});
                } else {
                    m_fixed += downOf(frame.frame->frameFormat());
                    const std::vector<Inner> itsOwn = innerOf(*frame.frame);
                    std::size_t first = 0;
                    read(walk, frame.last, itsOwn, first, flow);
                }
                goOnFrom(walk, frame.last + 1);
                bottomBefore.reset();
                continue;
            }
            bottomBefore = readBlock(walk, flow, bottomBefore);
            walk.position += walk.block.length();
            walk.block = walk.block.next();
        }
    }

    // Should the walk not have come to where a frame or a cell ends or begins.
    void goOnFrom(Walk& walk, qsizetype position) const
    {
        if (walk.position != position)
            walk = {m_document.findBlock(int(position)), position};
    }

    // Gives its margin below.
    qreal readBlock(const Walk& walk, Flow& flow, std::optional<qreal> bottomBefore)
    {
        const QTextBlock& block = walk.block;
        const int formatNumber = block.blockFormatIndex();
        const Paragraph& paragraph = m_paragraphs.of(formatNumber, [&] {
            // Read where the document keeps it: Qt copies a paragraph's format twice whenever it is asked for it.
            const QTextBlockFormat format =
                (formatNumber >= 0 && formatNumber < m_allFormats.size() ? m_allFormats.at(formatNumber)
                                                                         : QTextFormat())
                    .toBlockFormat();
            const int indent = format.indent() + m_measures.listIndent(format.objectIndex()).value_or(0);
            return Paragraph{
                .lines = LineRule(format),
                .inset = positive(format.leftMargin()) + positive(format.rightMargin()) + positive(format.textIndent())
                         + indent * m_document.indentWidth(),
                .top = positive(format.topMargin()),
                .bottom = positive(format.bottomMargin()),
                .unwrapped = format.nonBreakableLines(),
            };
        });
        const std::optional<PageMeasures::Kept> kept = m_measures.keptRuns(block);
        // Qt lays out a line in the paragraph's own format only where the line holds no text: in an empty paragraph,
        // or behind a line end. Finding that format costs Qt a search, so it is read only there.
        const QStringView text = QStringView(m_measures.text()).sliced(walk.position, block.length() - 1);
        const bool printable = allPrintable(text);
        const bool hasLineEnd = !printable && std::ranges::any_of(text, startsLine);
        Block& added = m_blocks.emplace_back(Block{
            .position = walk.position,
            .length = block.length(),
            .format = text.isEmpty() || hasLineEnd ? block.charFormatIndex() : NO_FORMAT,
            .kept = kept ? kept->runs.data() : nullptr,
            .firstRun = qsizetype(m_runs.size()),
            .runs = kept ? qsizetype(kept->runs.size()) : 0,
            .inset = paragraph.inset,
            .margins = m_marginScale * (paragraph.bottom + std::max(paragraph.top - bottomBefore.value_or(0), 0.0)),
            .unwrapped = paragraph.unwrapped,
            .printable = printable,
        });
        flow.push_back({false, qsizetype(m_blocks.size()) - 1});
        if (!kept) {
            for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
                const QTextFragment part = fragment.fragment();
                m_runs.push_back({part.charFormatIndex(), part.length()});
            }
            added.runs = qsizetype(m_runs.size()) - added.firstRun;
        }
        // Qt sets a line as tall as the most that its runs reach above the baseline, leadings included, and below it.
        qreal tallest = 0;
        qreal above = 0;
        qreal below = 0;
        if (added.format != NO_FORMAT) {
            const FormatMeasures::Of& own = m_formats.of(added.format);
            tallest = own.line;
            above = own.above;
            below = own.below;
        }
        for (const Run& run : runsOf(added)) {
            const FormatMeasures::Of& of = m_formats.of(run.format);
            tallest = std::max(tallest, of.line);
            above = std::max(above, of.above);
            below = std::max(below, of.below);
        }
        added.line = ofLines(std::max(tallest, std::ceil(above + below)), paragraph.lines);
        return paragraph.bottom;
    }

    // Its cells are read and kept in the order of the page, which is row by row, and are also told column by column,
    // each from the top, the order in which Qt reads them for the widths of the columns.
    qsizetype readTable(const QTextTable& table, Walk& walk, qsizetype last)
    {
        const QTextTableFormat format = table.format();
        Table made{
            .rows = table.rows(),
            .columns = table.columns(),
            .across = positive(format.leftMargin()) + positive(format.rightMargin())
                      + 2 * (positive(format.border()) + positive(format.padding())),
            .down = downOf(format),
            .spacing = positive(format.cellSpacing()),
            .border = positive(format.border()),
            .padding = positive(format.padding()),
            .width = format.width(),
            .constraints = format.columnWidthConstraints(),
        };
        made.constraints.resize(made.columns);
        const qreal padding = positive(format.cellPadding());
        const auto paddingOf = [padding](const CellFormats::Of& cell, std::size_t side) {
            return cell.padding[side].value_or(padding);
        };
        m_everything += rowsDownOf(format, made.rows);
        struct Placed {
            QTextTableCell cell;
            int row = 0;
            int column = 0;
            qsizetype first = 0;
        };
        std::vector<Placed> cells;
        for (int row = 0; row < made.rows; ++row) {
            for (int column = 0; column < made.columns; ++column) {
                if (const QTextTableCell cell = table.cellAt(row, column); beginsAt(table, cell, row, column))
                    cells.push_back({cell, row, column, cell.firstPosition()});
            }
        }
        if (!std::ranges::is_sorted(cells, {}, &Placed::first))
            std::ranges::stable_sort(cells, {}, &Placed::first);
        const std::vector<Inner> inner = innerOf(table);
        std::size_t next = 0;
        made.cells.reserve(cells.size());
        for (std::size_t at = 0; at < cells.size(); ++at) {
            const auto& [cell, row, column, first] = cells[at];
            const CellFormats::Of own = m_cells.of(cell);
            m_everything += own.addsDown;
            Cell& added = made.cells.emplace_back(Cell{
                .row = row,
                .column = column,
                .columns = std::clamp(own.columns, 1, made.columns - column),
                .across = paddingOf(own, 0) + paddingOf(own, 1) + own.across,
                .down = paddingOf(own, 2) + paddingOf(own, 3) + own.down,
            });
            // A cell ends with the character that begins the next.
            goOnFrom(walk, first);
            read(walk, at + 1 < cells.size() ? cells[at + 1].first - 1 : last, inner, next, added.flow);
        }
        made.byColumn = byColumn(made.cells, made.columns);
        m_tables.push_back(std::move(made));
        return qsizetype(m_tables.size()) - 1;
    }

    // Where each cell stands among them, column by column, each from the top. No two cells begin at one place.
    static std::vector<std::size_t> byColumn(const std::vector<Cell>& cells, int columns)
    {
        std::vector<std::size_t> starts(size_t(columns) + 1, 0);
        for (const Cell& cell : cells)
            ++starts[size_t(cell.column) + 1];
        std::partial_sum(starts.begin(), starts.end(), starts.begin());
        std::vector<std::size_t> sorted(cells.size());
        for (std::size_t at = 0; at < cells.size(); ++at)
            sorted[starts[size_t(cells[at].column)]++] = at;
        const auto fromTheTop = [&cells](std::size_t one, std::size_t other) {
            return cells[one].row < cells[other].row;
        };
        for (auto first = sorted.begin(); first != sorted.end();) {
            const int column = cells[*first].column;
            const auto last =
                std::ranges::find_if(first, sorted.end(), [&](std::size_t at) { return cells[at].column != column; });
            if (!std::is_sorted(first, last, fromTheTop))
                std::sort(first, last, fromTheTop);
            first = last;
        }
        return sorted;
    }

    // With a line for each character, as where Qt has no width at all: each row of a table as tall as its tallest
    // cell, as at any width.
    qreal eachCharacterOf(const Flow& flow) const
    {
        qreal total = 0;
        for (const Item& item : flow) {
            if (item.isTable) {
                total += eachCharacterOf(m_tables[size_t(item.index)]);
                continue;
            }
            const Block& block = m_blocks[size_t(item.index)];
            total += block.margins + qreal(block.length) * block.line;
        }
        return total;
    }

    qreal eachCharacterOf(const Table& table) const
    {
        std::vector<qreal> rows(size_t(table.rows), 0);
        for (const Cell& cell : table.cells) {
            qreal& row = rows[size_t(cell.row)];
            row = std::max(row, cell.down + eachCharacterOf(cell.flow));
        }
        return std::accumulate(rows.begin(), rows.end(), tableDown(table));
    }

    // What a table adds above and below its rows, and between them.
    static qreal tableDown(const Table& table)
    {
        return table.down + table.spacing + table.rows * (2 * table.border + table.spacing);
    }

    qreal heightOf(const Flow& flow, qreal width, Count count) const
    {
        qreal total = 0;
        for (const Item& item : flow) {
            if (item.isTable) {
                total += heightOf(m_tables[size_t(item.index)], width, count);
                continue;
            }
            const Block& block = m_blocks[size_t(item.index)];
            total += block.margins + qreal(linesOf(block, width - block.inset, count)) * block.line;
        }
        return total;
    }

    // Each row as tall as its tallest cell, and a cell that spans rows in the first of them.
    qreal heightOf(const Table& table, qreal width, Count count) const
    {
        const std::vector<qreal> widths = widthsOf(table, width);
        std::vector<qreal> rows(size_t(table.rows), 0);
        const qreal between = 2 * table.border + table.spacing;
        for (const Cell& cell : table.cells) {
            const auto first = widths.begin() + cell.column;
            const qreal room = std::accumulate(first, first + cell.columns, 0.0) + (cell.columns - 1) * between;
            qreal& row = rows[size_t(cell.row)];
            row = std::max(row, cell.down + heightOf(cell.flow, room - cell.across, count));
        }
        return std::accumulate(rows.begin(), rows.end(), tableDown(table));
    }

    qsizetype linesOf(const Block& block, qreal room, Count count) const
    {
        if (block.unwrapped)
            return linesOf(block);
        if (room <= 0)
            return block.length;
        if (count == Count::Roughly && block.firstPiece < 0)
            return roughLinesOf(block, room);
        if (count == Count::FewestAtMost && block.firstPiece < 0)
            return fewestLinesOf(block, room);
        if (count == Count::AtMost && block.firstPiece < 0)
            return mostLinesOf(block, room);
        measure(block);
        const std::span<const Piece> pieces(m_pieces.data() + block.firstPiece, size_t(block.pieces));
        if (count == Count::AsWidest)
            return room > block.widestOfFonts ? linesOf(pieces, qsizetype(room / block.widestOfFonts)) : block.length;
        return room > block.widest ? linesOf(pieces, room, block.widest) : block.length;
    }

    // No fewer than the lines that linesOf(pieces, room, widest) counts, from the widths alone. A run between the lines
    // that the text begins takes one line where all of it fits. Otherwise, of two lines that follow one another, the
    // first and the piece that begins the second are wider than the room, and pieces wider than it are cut into lines
    // that each hold the room but for the widest character; so the lines take less than five times the run's width.
    qsizetype mostLinesOf(const Block& block, qreal room) const
    {
        if (block.firstWidth < 0 && readPrintable(block)) {
            // Printable ASCII begins no line and holds no picture, so the text is one run between the lines that it
            // begins, and the fonts' tables hold the advance of each of its characters, each more than none.
            const QStringView text = textOf(block);
            qreal widest = 0;
            qreal width = 0;
            qsizetype from = 0;
            for (const Run& run : runsOf(block)) {
                const std::span<const qreal> advances = m_formats.of(run.format).font->printableAdvances();
                const qsizetype to = std::min(from + run.length, text.size());
                for (qsizetype at = from; at < to; ++at) {
                    const qreal advance = advances[text[at].unicode()];
                    widest = std::max(widest, advance);
                    width += advance;
                }
                from += run.length;
            }
            block.firstWidth = qsizetype(m_widths.size());
            m_widths.push_back(width);
            block.widths = 1;
            block.widest = widest;
        }
        if (block.firstWidth < 0) {
            block.firstWidth = qsizetype(m_widths.size());
            const QStringView text = textOf(block);
            qreal widest = 0;
            qreal width = 0;
            eachAdvance(block, text, [&](qsizetype at, qreal advance) {
                widest = at == 0 ? advance : std::max(widest, advance);
                const QChar c = text[at];
                if (startsLine(c) || c == QChar::ObjectReplacementCharacter) {
                    m_widths.push_back(width);
                    width = 0;
                    if (c == QChar::ObjectReplacementCharacter)
                        m_widths.push_back(advance); // a picture stands on a line of its own
                    return;
                }
                width += advance;
            });
            m_widths.push_back(width);
            block.widths = qsizetype(m_widths.size()) - block.firstWidth;
            block.widest = widest;
        }
        if (room <= block.widest)
            return block.length;
        qsizetype lines = 0;
        for (const qreal width : std::span(m_widths).subspan(size_t(block.firstWidth), size_t(block.widths)))
            lines += width <= room * (1 - ROUNDING) ? 1 : 2 + qsizetype(5 * width / (room - block.widest));
        return lines;
    }

    // No fewer than mostLinesOf() counts. Text of printable ASCII alone begins no line and holds no picture, so it is
    // one run that is no wider than if each character were as wide as the widest of those in the fonts of its runs,
    // and its widest character is no wider than that. Pages are mostly such text, which is read far faster so.
    qsizetype roughLinesOf(const Block& block, qreal room) const
    {
        readPrintable(block);
        const qreal widest = block.widestPrintable;
        if (widest <= 0 || room <= widest)
            return mostLinesOf(block, room);
        const qreal width = qreal(block.length - 1) * widest;
        return width <= room * (1 - ROUNDING) ? 1 : 2 + qsizetype(5 * width / (room - widest));
    }

    // No more than mostLinesOf() counts. Of text of printable ASCII, each character and so the widest is no narrower
    // than the narrowest of those in the fonts of its runs; the width is taken a little narrower still, for the sum
    // of many advances added one by one may come out a little below their number times the least of them.
    qsizetype fewestLinesOf(const Block& block, qreal room) const
    {
        if (block.firstWidth >= 0)
            return mostLinesOf(block, room);
        readPrintable(block);
        if (block.widestPrintable <= 0)
            return 1;
        const qreal narrowest = block.narrowestPrintable;
        if (room <= narrowest)
            return block.length;
        const qreal width = qreal(block.length - 1) * narrowest * (1 - SLACK);
        if (width <= room * (1 - ROUNDING))
            return 1;
        return std::min(block.length, 2 + qsizetype(5 * width / (room - narrowest)));
    }

    // Whether its text is all printable ASCII, and then the widest and narrowest of those characters in its fonts.
    bool readPrintable(const Block& block) const
    {
        if (block.widestPrintable >= 0)
            return block.widestPrintable > 0;
        block.widestPrintable = 0;
        if (!block.printable)
            return false;
        for (const Run& run : runsOf(block)) {
            FontMeasures& font = *m_formats.of(run.format).font;
            block.narrowestPrintable = block.widestPrintable > 0
                                           ? std::min(block.narrowestPrintable, font.narrowestPrintable())
                                           : font.narrowestPrintable();
            block.widestPrintable = std::max(block.widestPrintable, font.widestPrintable());
        }
        return block.widestPrintable > 0;
    }

    // Qt takes the widest of the paragraphs at the most, but the narrowest of the tables, if that is wider.
    // Of a block whose lines do not wrap: those that its text begins.
    qsizetype linesOf(const Block& block) const
    {
        if (block.lines < 0) {
            const QStringView text = textOf(block);
            block.lines = 1 + std::ranges::count_if(text, startsLine);
        }
        return block.lines;
    }

    QStringView textOf(const Block& block) const
    {
        return QStringView(m_measures.text()).sliced(block.position, block.length - 1);
    }

    Extent extentOf(const Flow& flow) const
    {
        Extent extent;
        std::optional<qreal> tables;
        for (const Item& item : flow) {
            if (item.isTable) {
                const Extent table = extentOf(m_tables[size_t(item.index)]);
                extent.least = std::max(extent.least, table.least);
                tables = std::min(tables.value_or(*table.most), *table.most);
                continue;
            }
            const Block& block = m_blocks[size_t(item.index)];
            measureExtent(block);
            extent.least = std::max(extent.least, block.least + block.inset);
            if (const qreal most = block.most + block.inset; most > 0)
                extent.most = std::max(extent.most.value_or(most), most);
        }
        if (tables)
            extent.most = std::max(extent.most.value_or(*tables), *tables);
        return extent;
    }

    Extent extentOf(const Table& table) const
    {
        const Columns& columns = columnsOf(table);
        const qreal between = 2 * table.border + table.spacing;
        Extent extent{table.across + table.spacing, table.across + table.spacing};
        for (int column = 0; column < table.columns; ++column) {
            extent.least += columns.least[size_t(column)] + between;
            if (const auto most = columns.most[size_t(column)])
                *extent.most += *most + between;
        }
        return extent;
    }

    // The least that each column takes is what its widest cell takes at the least, the cells that span columns shared
    // out over them; the same for the most.
    const Columns& columnsOf(const Table& table) const
    {
        std::optional<Columns>& known = table.columnsOf;
        if (known)
            return *known;
        Columns columns{std::vector<qreal>(size_t(table.columns), 1),
                        std::vector<std::optional<qreal>>(size_t(table.columns))};
        for (const std::size_t at : table.byColumn) {
            const Cell& cell = table.cells[at];
            const Extent extent = extentOf(cell.flow);
            qreal left = extent.least + cell.across;
            for (int n = 0; n < cell.columns; ++n) {
                qreal& least = columns.least[size_t(cell.column + n)];
                least = std::ceil(std::max(least, left / (cell.columns - n)));
                left -= least;
                if (left <= 0)
                    break;
            }
            std::optional<qreal> most = columns.most[size_t(cell.column)];
            if (extent.most)
                most = std::max(most.value_or(0), *extent.most + cell.across);
            if (!most)
                continue;
            left = std::ceil(*most);
            for (int n = 0; n < cell.columns; ++n) {
                const size_t at = size_t(cell.column + n);
                std::optional<qreal>& shared = columns.most[at];
                shared = std::max(columns.least[at], std::max(shared.value_or(0), left / (cell.columns - n)));
                left -= *shared;
                if (left <= 0)
                    break;
            }
        }
        return known.emplace(std::move(columns));
    }

    // As Qt gives the columns their widths in the room that the table has: each its least, then what is left shared
    // out evenly up to the most of each. A table that does not fit even so reaches past its room.
    std::vector<qreal> widthsOf(const Table& table, qreal room) const
    {
        const qreal contents = table.width.value(room) - table.across;
        const auto count = size_t(table.columns);
        const Columns& columns = columnsOf(table);
        std::vector<qreal> least = columns.least;
        std::vector<qreal> widths(count, 0);
        qreal left = contents - table.columns * 2 * table.border - (table.columns + 1) * table.spacing;
        const qreal shared = left;
        qreal percent = 0;
        qreal leastOfAll = 0;
        int variable = 0;
        for (size_t column = 0; column < count; ++column) {
            const QTextLength length = table.constraints[qsizetype(column)];
            if (length.type() == QTextLength::FixedLength) {
                widths[column] = least[column] = std::max(length.rawValue(), least[column]);
                left -= widths[column];
            } else if (length.type() == QTextLength::PercentageLength) {
                percent += length.rawValue();
            } else {
                ++variable;
                widths[column] = least[column];
                left -= least[column];
            }
            leastOfAll += least[column];
        }
        qreal leastLeft = leastOfAll;
        for (size_t column = 0; column < count; ++column) {
            leastLeft -= least[column];
            const QTextLength length = table.constraints[qsizetype(column)];
            if (length.type() != QTextLength::PercentageLength)
                continue;
            // A share of the room, within what is left; shares of nothing at all leave Qt all that is left.
            const qreal widest = std::max(least[column], left - leastLeft);
            const qreal wanted = percent > 0 ? shared * length.rawValue() / 100 : widest;
            widths[column] = std::clamp(wanted, least[column], widest);
            left -= widths[column];
        }
        if (variable > 0 && left > 0)
            shareOut(table, columns, widths, left, variable);
        qreal error = 0;
        for (qreal& width : widths) {
            const qreal exact = width;
            width = std::round(width - error);
            error = width - exact;
        }
        return widths;
    }

    // What is left goes to the columns that do not yet have their most, evenly; beyond that, to a table of a width of
    // its own, to all that have none.
    static void shareOut(const Table& table, const Columns& columns, std::vector<qreal>& widths, qreal left,
                         int variable)
    {
        std::vector<size_t> growing;
        for (size_t column = 0; column < widths.size(); ++column) {
            if (table.constraints[qsizetype(column)].type() == QTextLength::VariableLength && columns.most[column])
                growing.push_back(column);
        }
        for (qreal before = left; left > 0; before = left) {
            for (size_t k = 0; k < growing.size(); ++k) {
                const size_t column = growing[k];
                const qreal grown = std::min(*columns.most[column] - widths[column], left / qreal(growing.size() - k));
                widths[column] += grown;
                left -= grown;
            }
            if (left == before)
                break;
        }
        if (left <= 0 || (table.width.type() == QTextLength::VariableLength && table.width.rawValue() <= 0))
            return;
        for (size_t column = 0; column < widths.size(); ++column) {
            if (table.constraints[qsizetype(column)].type() == QTextLength::VariableLength)
                widths[column] += left / variable;
        }
    }

    static qsizetype linesOf(std::span<const Piece> pieces, qsizetype perLine)
    {
        qsizetype lines = 1;
        qsizetype filled = 0;
        for (const Piece& part : pieces) {
            const qsizetype piece = part.length;
            if (piece == LINE_ENDS) {
                ++lines;
                filled = 0;
            } else if (filled + piece <= perLine) {
                filled += piece;
            } else {
                lines += (filled > 0) + (piece - 1) / perLine;
                filled = piece - (piece - 1) / perLine * perLine;
            }
        }
        return lines;
    }

    // A word longer than the line is cut where a character no longer fits, so each line of it holds at least the room
    // but for the widest character, and as many characters as the widest leaves room for.
    // The blanks that end a piece may reach past the end of the line.
    static qsizetype linesOf(std::span<const Piece> pieces, qreal room, qreal widest)
    {
        qsizetype lines = 1;
        qreal filled = 0;
        for (const Piece& part : pieces) {
            const qreal piece = part.width;
            if (piece == LINE_ENDS) {
                ++lines;
                filled = 0;
            } else if (filled + piece - part.blank <= room) {
                filled += piece;
            } else if (piece - part.blank <= room) {
                ++lines;
                filled = piece;
            } else {
                const qsizetype perLine = widest > 0 ? qsizetype(room / widest) : part.length;
                lines +=
                    (filled > 0)
                    + std::min(qsizetype(std::ceil(piece / (room - widest))), (part.length + perLine - 1) / perLine)
                    - 1;
                filled = room;
            }
        }
        return lines;
    }

    // What a table's columns take of the block, as measure() finds it, but from the advances alone where it can: the
    // breaks between the pieces of a line do not change how wide it is. Qt counts the blanks that end each line in
    // the width of all of it on one line, and in that of a line that does not wrap. But the estimate takes a tab as
    // wider than Qt makes it, wherever it stands, so a line that holds one is taken without the blanks that end it,
    // and one where a tab is among those, which may begin a piece of its own, is measured by its pieces.
    void measureExtent(const Block& counted) const
    {
        if (counted.extentKnown)
            return;
        const QStringView text = textOf(counted);
        const QList<qreal>& advances = advancesOf(counted, text);
        if (!extentFromAdvances(counted, text, advances))
            measure(counted);
    }

    // Unless a character goes back. The widths of the runs between the lines that the text begins are those that
    // mostLinesOf() reads, which are kept for it.
    bool extentFromAdvances(const Block& counted, QStringView text, const QList<qreal>& advances) const
    {
        if (m_breaksAnywhere || (!advances.isEmpty() && *std::ranges::min_element(advances) < 0))
            return false;
        const bool keepsWidths = counted.firstWidth < 0;
        const auto firstWidth = qsizetype(m_widths.size());
        auto fails = qScopeGuard([&] {
            if (keepsWidths)
                m_widths.resize(size_t(firstWidth));
        });
        qreal line = 0; // so far, of all its text
        qreal most = 0;
        qreal least = 0; // the widest line, if they do not wrap
        qsizetype from = 0;
        const auto addLine = [&](qsizetype to) {
            qreal blank = 0;
            qsizetype at = to - 1;
            for (; at >= from && text[at] == u' '; --at)
                blank += advances[at];
            if (at >= from && text[at] == u'\t')
                return false;
            const qreal width = std::accumulate(advances.begin() + from, advances.begin() + to, 0.0);
            if (keepsWidths)
                m_widths.push_back(width);
            most = std::max(most, line + width);
            const bool tabbed = blank > 0 && text.sliced(from, at + 1 - from).contains(u'\t');
            least = std::max(least, tabbed ? width - blank : width);
            line += width;
            return true;
        };
        for (qsizetype at = 0; at < text.size(); ++at) {
            const QChar c = text[at];
            if (!startsLine(c) && c != QChar::ObjectReplacementCharacter)
                continue;
            if (!addLine(at))
                return false;
            from = at;
            if (c == QChar::ObjectReplacementCharacter)
                addLine(at + 1); // a picture stands on a line of its own
            from = at + 1;
        }
        if (!addLine(text.size()))
            return false;
        fails.dismiss();
        if (keepsWidths) {
            counted.firstWidth = firstWidth;
            counted.widths = qsizetype(m_widths.size()) - firstWidth;
        }
        setExtent(counted, advances);
        counted.most = most;
        if (counted.unwrapped)
            counted.least = least;
        widenForPictures(counted, text);
        counted.extentKnown = true;
        return true;
    }

    void setExtent(const Block& counted, const QList<qreal>& advances) const
    {
        counted.widest = advances.isEmpty() ? 0 : *std::ranges::max_element(advances);
        counted.least = counted.unwrapped ? 0 : counted.widest; // or its widest line, if they do not wrap
        counted.most = 0;
        counted.widestOfFonts = widestOfFonts(counted);
    }

    // A picture is as wide as the page makes it, whatever its character advances.
    void widenForPictures(const Block& counted, QStringView text) const
    {
        qsizetype at = 0;
        for (const Run& run : runsOf(counted)) {
            if (at < text.size() && text[at] == QChar::ObjectReplacementCharacter) {
                const qreal width = m_formats.pictureWidth(run.format);
                counted.least = std::max(counted.least, width);
                counted.most = std::max(counted.most, width);
            }
            at += run.length;
        }
    }

    // The pieces of its text between the places where Qt may break its lines, and its extent if that is not known.
    void measure(const Block& counted) const
    {
        if (counted.firstPiece >= 0)
            return;
        const QStringView text = textOf(counted);
        const QList<qreal>& advances = advancesOf(counted, text);
        const bool hasExtent = counted.extentKnown;
        if (!hasExtent)
            setExtent(counted, advances);
        if (m_pieces.capacity() == 0) // at once, for there is a piece for each word, and most blocks are measured
            m_pieces.reserve(size_t(m_measures.text().size() / 4));
        counted.firstPiece = qsizetype(m_pieces.size());
        qreal line = 0;      // so far, of all its text
        qreal lineSoFar = 0; // of its line
        bool tabbed = false; // whether its line holds a tab so far
        const auto addPiece = [&](qsizetype from, qsizetype to) {
            Piece& piece = m_pieces.emplace_back();
            piece.width = std::accumulate(advances.begin() + from, advances.begin() + to, 0.0);
            for (qsizetype at = to - 1; at >= from && (text[at] == u' ' || text[at] == u'\t'); --at)
                piece.blank += advances[at];
            piece.length = to - from;
            if (!hasExtent) {
                counted.most = std::max(counted.most, line + piece.width);
                lineSoFar += piece.width;
                tabbed = tabbed || text.sliced(from, to - from).contains(u'\t');
                if (counted.unwrapped)
                    counted.least = std::max(counted.least, lineSoFar - piece.blank);
                line += piece.width;
            }
        };
        // A line that does not wrap takes the blanks that end it, unless it holds a tab.
        const auto closeLine = [&] {
            if (!hasExtent && counted.unwrapped && !tabbed)
                counted.least = std::max(counted.least, lineSoFar);
            lineSoFar = 0;
            tabbed = false;
        };
        const auto endLine = [&] {
            closeLine();
            m_pieces.emplace_back();
        };
        qsizetype from = 0;
        const auto addRun = [&](qsizetype to) {
            const QStringView run = text.sliced(from, to - from);
            if (m_breaksAnywhere || run.isEmpty()) {
                for (qsizetype at = from; at < to; ++at)
                    addPiece(at, at + 1);
                if (run.isEmpty())
                    addPiece(from, from);
                return;
            }
            qsizetype last = 0;
            const auto addBreak = [&](qsizetype next) {
                addPiece(from + last, from + next);
                last = next;
            };
            if (isProse(run))
                return proseBreaks(run, addBreak);
            QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, run.data(), run.size());
            for (qsizetype next = breaks.toNextBoundary(); next > 0; next = breaks.toNextBoundary())
                addBreak(next);
        };
        for (qsizetype at = 0; at < text.size(); ++at) {
            const QChar c = text[at];
            if (!startsLine(c) && c != QChar::ObjectReplacementCharacter)
                continue;
            addRun(at);
            endLine();
            if (c == QChar::ObjectReplacementCharacter) {
                addPiece(at, at + 1);
                endLine();
            }
            from = at + 1;
        }
        addRun(text.size());
        closeLine();
        counted.pieces = qsizetype(m_pieces.size()) - counted.firstPiece;
        if (!hasExtent)
            widenForPictures(counted, text);
        counted.extentKnown = true;
    }

    std::span<const Run> runsOf(const Block& block) const
    {
        if (block.kept)
            return std::span(block.kept, size_t(block.runs));
        return std::span(m_runs).subspan(size_t(block.firstRun), size_t(block.runs));
    }

    // Of the characters of the block, one for each character but the second of a pair of surrogates.
    // They stay until the next block is measured.
    const QList<qreal>& advancesOf(const Block& block, QStringView text) const
    {
        m_advances.resize(text.size());
        eachAdvance(block, text,
                    [advances = m_advances.data()](qsizetype at, qreal advance) { advances[at] = advance; });
        return m_advances;
    }

    // Gives each character of the text its advance in their order: a pair of surrogates has one for the first and
    // none for the second, unless a run begins there, and what no run covers has none.
    template <class Take>
    void eachAdvance(const Block& block, QStringView text, const Take& take) const
    {
        qsizetype from = 0;
        for (const Run& run : runsOf(block)) {
            FontMeasures& font = *m_formats.of(run.format).font;
            const qsizetype to = std::min(from + run.length, text.size());
            for (qsizetype at = from; at < to; ++at) {
                const char32_t c = text[at].isHighSurrogate() && at + 1 < text.size()
                                       ? QChar::surrogateToUcs4(text[at], text[at + 1])
                                       : text[at].unicode();
                take(at, font.advance(c));
                if (c > 0xffff && ++at < to)
                    take(at, 0.0);
            }
            from += run.length;
        }
        for (qsizetype at = from; at < text.size(); ++at)
            take(at, 0.0);
    }

    // That the fonts of the block give any character.
    qreal widestOfFonts(const Block& block) const
    {
        qreal widest = block.format != NO_FORMAT ? m_formats.of(block.format).font->widest() : 0;
        for (const Run& run : runsOf(block))
            widest = std::max(widest, m_formats.of(run.format).font->widest());
        return widest;
    }

    const QTextDocument& m_document;
    bool m_breaksAnywhere;
    qreal m_marginScale = 1;   // of the paragraphs' margins
    qreal m_fixed = 0;         // what the page's frames add above and below what they hold
    qreal m_inset = 0;         // and on either side
    qreal m_everything = 0;    // what all frames, cells and paragraphs add above and below their lines
    qreal m_eachCharacter = 0; // the height with a line for each character
    Flow m_root;
    std::vector<Block> m_blocks;
    std::vector<Table> m_tables;
    std::vector<Run> m_runs;
    ByFormat<Paragraph> m_paragraphs;
    std::optional<PageMeasures> m_ownMeasures;
    PageMeasures& m_measures;
    FormatMeasures& m_formats;
    const QList<QTextFormat> m_allFormats; // by number, as the document holds them while it is read
    CellFormats m_cells;
    mutable QList<qreal> m_advances;     // of the block measured last
    mutable std::vector<Piece> m_pieces; // of the blocks measured
    mutable std::vector<qreal> m_widths; // of the blocks whose lines were counted at most
};

PageHeights::PageHeights(const QTextDocument& document, bool breaksAnywhere, PageMeasures* measures)
    : m_page(std::make_unique<Page>(document, breaksAnywhere, measures))
{}

PageHeights::~PageHeights() = default;

qreal PageHeights::at(qreal width, bool asWidest) const
{
    return m_page->at(width, asWidest);
}

bool PageHeights::fits(qreal width, qreal room) const
{
    return m_page->fits(width, room);
}

qreal PageHeights::unwrapped() const
{
    return m_page->unwrapped();
}

} // namespace zun
