// How tall a page of the HTML view can be once Qt has laid it out, found far faster than by the layout itself. Qt's
// layout may never finish a page taller than its coordinates hold, so the view asks before Qt lays a page out.
//
// Lines hold what the advances of their characters leave room for, a little less than Qt puts on them. A table's
// columns are as wide as Qt makes them from what their cells hold at the least and at the most, so the text of a cell
// wraps where Qt wraps it; each row is as tall as its tallest cell.
#pragma once

#include <QChar>
#include <QString>
#include <QStringView>

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

class QTextBlock;
class QTextDocument;
class QTextFormat;

namespace zun {

inline bool startsLine(QChar c)
{
    const char16_t unit = c.unicode();
    return (unit >= u'\n' && unit <= u'\r') || unit == 0x85 || unit == QChar::LineSeparator; // \n \v \f \r
}

// Whether each character is printable ASCII, from the space to the tilde, which none of begins a line.
bool allPrintable(QStringView text);

// Something of each format of a document, which keeps each format once, by its number. A page may hold a hundred
// thousand formats and only a few of a kind, so each number takes no more than a place in a list of slots. What is
// given stays where it is until the next is made.
template <class Value>
class ByFormat {
public:
    template <class Make>
    Value& of(int number, const Make& make)
    {
        const std::size_t slot = std::size_t(number + 1); // a block that is not valid has none
        if (slot >= m_slots.size())
            m_slots.resize(slot + 1, NONE);
        if (m_slots[slot] == NONE) {
            m_slots[slot] = std::uint32_t(m_values.size());
            m_values.push_back(make());
        }
        return m_values[m_slots[slot]];
    }

private:
    static constexpr std::uint32_t NONE = ~std::uint32_t(0);
    std::vector<std::uint32_t> m_slots;
    std::vector<Value> m_values;
};

class FormatMeasures;

// A run of a paragraph's text in one format, as Qt keeps it.
struct TextRun {
    int format = -1;
    int length = 0; // as Qt counts a fragment's
};

// What the height estimate reads of a document, once for all who ask while it stays as it is: its text, which Qt copies
// whenever it is asked, and of each format, by its number, the measures of its font and how tall a line of it can be. A
// page may hold a hundred thousand formats, which differ in their links and share a few fonts, and reading each costs
// about as much as the estimate itself; so each is read by whoever comes to it first. Qt only ever adds formats to a
// document, so what is read of them holds until the document is cleared.
class PageMeasures {
public:
    explicit PageMeasures(const QTextDocument& document);
    ~PageMeasures();

    const QString& text() const;

    // The format of this number, while it is at hand, and whether it is a picture's.
    void read(int number, const QTextFormat& format, bool isPicture);

    FormatMeasures& formats() const { return *m_formats; }

    // Whoever walks the paragraphs in their order, once they are as the estimate will find them, may keep the runs of
    // their text here, and their places: Qt takes long to find where a paragraph and the runs of its text begin.
    void keepRuns(const QTextBlock& block, qsizetype position, std::span<const TextRun> runs);

    struct Kept {
        qsizetype position = 0;
        std::span<const TextRun> runs;
    };
    bool keepsRuns() const { return !m_keptBlocks.empty(); }

    // Those of the paragraph, if they were kept.
    std::optional<Kept> keptRuns(const QTextBlock& block) const;

    // The indent of the list of this number of an object, or none where the object is no list. Qt finds each list
    // among all of a page's objects, and the paragraphs of a list take several formats, so each is looked for once.
    std::optional<int> listIndent(int object) const;

    // What the frames and cells of the page add above and below its text; and of its characters, those that lie in a
    // cell beside the one of each row that holds the most, which take no line of their own, as the cells of a row lie
    // side by side. Read once for the page.
    struct FrameHeights {
        qreal down = 0;
        qsizetype beside = 0;
    };
    template <class Read>
    const FrameHeights& frameHeights(const Read& read) const
    {
        if (!m_frameHeights)
            m_frameHeights = read();
        return *m_frameHeights;
    }
    bool readFrameHeights() const { return m_frameHeights.has_value(); }

private:
    struct KeptBlock {
        int block = -1; // as Qt tells it apart from the others
        qsizetype position = 0;
        std::size_t firstRun = 0;
    };

    const QTextDocument& m_document;
    mutable std::optional<QString> m_text;
    std::unique_ptr<FormatMeasures> m_formats;
    std::vector<KeptBlock> m_keptBlocks; // in their order
    std::vector<TextRun> m_kept;
    mutable std::size_t m_nextKept = 0;           // where the paragraph asked for next most likely stands
    mutable std::vector<qsizetype> m_keptByBlock; // where each stands, found for those asked for in another order
    mutable ByFormat<std::optional<int>> m_listIndents;
    mutable std::optional<FrameHeights> m_frameHeights;
};

// Whether the page is surely taller than this at any width, as its length and the lines of its first paragraph tell
// at once.
bool tallerAtAnyWidth(const QTextDocument& document, qreal room, PageMeasures* measures = nullptr);

// The most that the page can be tall at any width, as its formats tell: each character on a line of its own, but those
// of a row of a table's cells only as many as the cell that holds the most, each line as tall as the tallest that any
// format makes, and each paragraph with both of its margins. Far cheaper than the heights themselves, and enough for
// most pages.
qreal mostHeightOf(const QTextDocument& document, PageMeasures* measures = nullptr);

// Whether the page is no taller than this at any width, as mostHeightOf() tells, found at once for a page that is
// surely taller.
bool fitsAtAnyWidth(const QTextDocument& document, qreal room, PageMeasures* measures = nullptr);

// How tall the page can be when laid out at a width. A line breaks only where the text allows, unless a word is longer
// than the line, and holds what the advances of its characters leave room for; a picture may take a line of its own.
class PageHeights {
public:
    PageHeights(const QTextDocument& document, bool breaksAnywhere, PageMeasures* measures = nullptr);
    ~PageHeights();

    // At no width, each character takes a line. As if each were as wide as the widest of its font, lines hold fewer.
    qreal at(qreal width, bool asWidest = false) const;

    // Whether the page is no taller than this at a width, as at() tells.
    bool fits(qreal width, qreal room) const;

    // No line wraps.
    qreal unwrapped() const;

private:
    class Page;
    std::unique_ptr<Page> m_page;
};

} // namespace zun
