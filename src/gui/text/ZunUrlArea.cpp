#include "gui/text/ZunUrlArea.h"

#include "gui/Browser.h"
#include "gui/Gui.h"
#include "gui/text/HtmlPage.h"
#include "gui/text/PageHeights.h"
#include "gui/text/PageMarkup.h"
#include "gui/text/StyleSheet.h"
#include "gui/util/Fonts.h"
#include "io/PartitionRegistry.h"
#include "io/Paths.h"
#include "io/transfer/Web.h"
#include "platform/image/ImageCodec.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QPointer>
#include <QScopeGuard>
#include <QScrollBar>
#include <QTextFrame>
#include <QTextList>
#include <QTextTable>

#include <array>
#include <unordered_map>

namespace zun {

namespace {

constexpr int PAGE_MARGIN = 8;
// Qt lays out what a table's cells hold twice over, once to find the widths of its columns, so what lies n tables deep
// costs it about 2^n times as much as on the page itself: a paragraph of 1,000 characters 16 tables deep takes it 12 s.
// A page whose tables cost more than this, in characters laid out once more (about three seconds), shows as plain text.
constexpr qint64 MOST_TABLE_COST = 12'000'000;
constexpr qint64 BLOCK_COST = 20; // as many characters, for each paragraph
// And once, for each paragraph in a table, at any depth; each cell holds one, and costs Qt 38 to 50 µs: a table of
// 56,000 cells takes it 2.1 s in two columns and 2.8 s in ten, one of 100,000 cells 4.5 to 7.7 s.
constexpr qint64 CELL_COST = 170;
constexpr int DEEPEST_COSTED_TABLE = 40; // deeper, a single cell costs more than all
constexpr int LAST_STYLED_HEADING = 3;
constexpr int LAST_HEADING = 6;
constexpr int NORMAL_HTML_SIZE = 3; // Qt keeps <font size> as its distance from this
constexpr int LARGEST_HTML_SIZE = 7;

// Qt's layout may never finish a page that reaches past 8,388,607 pixels, the height that it takes for no limit at all.
// And a view that has no width yet lays out each character that may wrap on a line of its own.
constexpr qreal TALLEST_PAGE = 8'000'000;
constexpr int LONGEST_PIECE = 2'000; // characters on a line that does not wrap
constexpr qreal LARGEST_PICTURE = 32'767;
constexpr int CONTINUES_BLOCK = QTextFormat::UserProperty; // a piece of the paragraph before
// Of a part of a numbered list that goes on from the parts before it: the items in those, and the style that Qt is
// left not to draw.
constexpr int NUMBERS_AFTER = QTextFormat::UserProperty + 1;
constexpr int NUMBERS_STYLE = QTextFormat::UserProperty + 2;

class SealedDocument final : public QTextDocument {
public:
    using QTextDocument::QTextDocument;

private:
    // For a picture that it is not given, Qt would try the disk after all.
    QVariant loadResource(int type, const QUrl&) override
    {
        static const QImage blank = makeCanvas(1, 1, Qt::transparent);
        return type == ImageResource ? QVariant(blank) : QVariant(QString(""));
    }
};

// Whether the tables in the frame, which lies this many tables deep, cost Qt more to lay out than is left. What lies
// in no table costs nothing more.
bool tablesCostMore(qint64& left, const QTextFrame& frame, int tables)
{
    if (tables > DEEPEST_COSTED_TABLE)
        return true;
    const auto spend = [&left](qint64 units, qint64 times) {
        if (units > left / std::max(times, qint64(1)))
            return false;
        left -= units * times;
        return true;
    };
    const qint64 times = (qint64(1) << tables) - 1; // as often as outside any table, more
    if (tables == 0) {
        return std::ranges::any_of(frame.childFrames(), [&left](const QTextFrame* inner) {
            return tablesCostMore(left, *inner, bool(qobject_cast<const QTextTable*>(inner)));
        });
    }
    for (auto at = frame.begin(); !at.atEnd(); ++at) {
        if (const QTextFrame* inner = at.currentFrame()) {
            if (tablesCostMore(left, *inner, tables + bool(qobject_cast<const QTextTable*>(inner))))
                return true;
        } else if (!spend(at.currentBlock().length() + BLOCK_COST, times) || !spend(CELL_COST, 1)) {
            return true;
        }
    }
    return false;
}

bool tablesCostTooMuch(const QTextDocument& document)
{
    qint64 left = MOST_TABLE_COST;
    return tablesCostMore(left, *document.rootFrame(), 0);
}

// As intProperty() reads a property: of a page's hundred thousand formats, each property is looked for once.
int intOf(const QVariant& property)
{
    return property.typeId() == QMetaType::Int ? property.toInt() : 0;
}

// Qt lets the relative size of a heading or of <small> override a size in pixels, and knows only seven sizes of <font>.
struct FontSize {
    int html = NORMAL_HTML_SIZE;
    int pixels = 0;

    explicit FontSize(const QTextFormat& format)
        : FontSize(format.property(QTextFormat::FontSizeAdjustment), format.property(QTextFormat::FontPixelSize))
    {}

    FontSize(const QVariant& adjustment, const QVariant& pixelSize)
        : html(std::min(intOf(adjustment), 10'000) + NORMAL_HTML_SIZE), pixels(intOf(pixelSize))
    {}

    bool isSettled(int heading, const StyleSheet& style) const
    {
        const bool isStyled =
            pixels > 0 && (pixels != style.bodyFontSize() || (heading > 0 && heading <= LAST_STYLED_HEADING));
        return !isStyled && html <= LARGEST_HTML_SIZE;
    }
};

void settleFontSize(QTextCharFormat& format, int heading, const StyleSheet& style)
{
    const FontSize size(format);
    if (size.isSettled(heading, style))
        return;
    const int htmlSize = size.html;
    const int pixels = size.pixels;
    QFont font;
    Fonts::setSize(font, htmlSize > LARGEST_HTML_SIZE ? htmlSize : pixels);
    format.clearProperty(QTextFormat::FontSizeAdjustment);
    format.setProperty(QTextFormat::FontPixelSize, font.pixelSize());
}

// Pictures that Qt could not place.
void boundPicture(QTextCharFormat& format)
{
    QTextImageFormat picture = format.toImageFormat();
    if (picture.width() > LARGEST_PICTURE)
        picture.setWidth(LARGEST_PICTURE);
    if (picture.height() > LARGEST_PICTURE)
        picture.setHeight(LARGEST_PICTURE);
    format = picture;
}

// What the style sheet cannot do, in a paragraph of this heading level.
QTextCharFormat finished(QTextCharFormat format, int heading, const StyleSheet& style)
{
    settleFontSize(format, heading, style);
    return format;
}

// Paragraphs do not inherit the body's, and items may be left to the view. Each run of paragraphs outside tables, or in
// one cell, that take the same leading is given it at once; a selection across cells would be one of cells. Each
// stretch of paragraphs of one format takes that format merged with the leading at once: the format that the first
// paragraph of that format became, which Qt takes as it is, where a merge would make and look up a new format for each
// paragraph. But a run of many formats, a few paragraphs each, as the items of many short lists are, takes the leading
// in one merge, which costs Qt less than a call for each stretch. So does a table whose paragraphs all take the leading
// of those around it, with theirs, where its cells would cost a call each: a selection that begins and ends outside
// tables is not one of cells.
class Leadings {
public:
    // Given with the cursor of the edit that they belong to: a cursor made and dropped for each stretch would cost Qt
    // as much again.
    Leadings(const StyleSheet& style, QTextCursor& cursor, const PageMeasures& measures)
        : m_style(style), m_cursor(cursor), m_measures(measures)
    {}

    // A paragraph takes the leading that its format lacks, which a paragraph of the same format lacks alike. Of where
    // it begins, and what stands before it, a paragraph's end or a frame's or cell's beginning or end.
    void see(const QTextBlock& block, int position, bool inCell, QChar before)
    {
        const int format = block.blockFormatIndex();
        const std::optional<int> leading = m_lacks.of(format, [&]() -> std::optional<int> {
            const QTextBlockFormat own = block.blockFormat();
            if (own.hasProperty(QTextFormat::LineHeight))
                return {};
            const bool inList = m_style.itemLeading() && m_measures.listIndent(own.objectIndex());
            return inList ? *m_style.itemLeading() : m_style.bodyLeading();
        });
        // Paragraphs in tables go together only while they lie in one cell, with no frame or cell beginning or ending
        // between them.
        const bool joins =
            inCell ? m_inCell && m_last.isValid() && m_last.next() == block && before == QChar::ParagraphSeparator
                   : !m_inCell;
        if (leading != m_run.leading || !joins)
            close();
        if (!inCell && m_inCell)
            endTable(leading);
        if (!inCell && !m_around.empty() && leading != m_around.front().leading)
            giveAround();
        if (inCell && !m_inCell)
            m_covers = !m_around.empty();
        if (inCell && m_covers && leading != m_around.front().leading)
            uncover();
        if (leading) {
            if (!m_run.first.isValid()) {
                m_run.first = block;
                m_run.firstPosition = position;
                m_run.leading = leading;
                m_run.inCell = inCell;
            }
            m_run.stretches += m_run.paragraphs == 0 || m_lastFormat != format;
            ++m_run.paragraphs;
            m_run.last = block;
            m_run.lastPosition = position;
        }
        m_last = block;
        m_lastFormat = format;
        m_inCell = inCell;
    }

    // To the paragraphs seen since it was last given, at the end of the page.
    void give()
    {
        close();
        if (m_inCell)
            endTable({});
        giveAround();
    }

private:
    // Paragraphs that take one leading together, outside tables or in one cell.
    struct Run {
        QTextBlock first;
        int firstPosition = 0;
        QTextBlock last;
        int lastPosition = 0;
        int stretches = 0; // of paragraphs of one format, since the first
        int paragraphs = 0;
        std::optional<int> leading;
        bool inCell = false;
    };

    // A call to Qt that gives paragraphs a format costs about as much again as merging the leading into six
    // paragraphs' formats, rather than giving them one that is made already.
    static constexpr int PARAGRAPHS_PER_CALL = 6;

    // What giving a run on its own costs, in merges of the leading into a paragraph.
    static qint64 costAlone(const Run& run)
    {
        return std::min<qint64>(qint64(PARAGRAPHS_PER_CALL) * run.stretches, run.paragraphs + PARAGRAPHS_PER_CALL);
    }

    // The run that is open goes with those around tables, or with its table's while that may go with them.
    void close()
    {
        if (!m_run.first.isValid())
            return;
        if (!m_run.inCell)
            m_around.push_back(m_run);
        else if (m_covers)
            m_table.push_back(m_run);
        else
            giveRun(m_run);
        m_run = {};
    }

    // After the last paragraph of a table, before the one that follows it.
    void endTable(std::optional<int> next)
    {
        if (m_covers && next == m_around.front().leading)
            m_around.insert(m_around.end(), m_table.cbegin(), m_table.cend());
        else if (m_covers)
            uncover();
        m_table.clear();
        m_covers = false;
    }

    // A table that has a paragraph of another leading, or one that the paragraph after it has not, takes its own.
    void uncover()
    {
        giveAround();
        for (const Run& run : m_table)
            giveRun(run);
        m_table.clear();
        m_covers = false;
    }

    void giveAround()
    {
        if (m_around.size() == 1)
            giveRun(m_around.front());
        if (m_around.size() > 1) {
            qint64 paragraphs = 0;
            qint64 alone = 0;
            for (const Run& run : m_around) {
                paragraphs += run.paragraphs;
                alone += costAlone(run);
            }
            if (paragraphs + PARAGRAPHS_PER_CALL < alone) {
                merge(m_around.front().firstPosition, m_around.back().lastPosition, *m_around.front().leading);
            } else {
                for (const Run& run : m_around)
                    giveRun(run);
            }
        }
        m_around.clear();
    }

    void giveRun(const Run& run)
    {
        if (run.paragraphs + PARAGRAPHS_PER_CALL < qint64(PARAGRAPHS_PER_CALL) * run.stretches)
            merge(run.firstPosition, run.lastPosition, *run.leading);
        else
            giveByStretches(run);
    }

    void merge(int from, int to, int height)
    {
        m_cursor.setPosition(from);
        m_cursor.setPosition(to, QTextCursor::KeepAnchor);
        QTextBlockFormat leading;
        leading.setLineHeight(height, QTextBlockFormat::LineDistanceHeight);
        m_cursor.mergeBlockFormat(leading);
    }

    void giveByStretches(const Run& run)
    {
        // Their places are counted, for Qt finds each by searching; a paragraph alone is no selection, which Qt would
        // check against the frames around it.
        int from = run.firstPosition;
        for (QTextBlock first = run.first;;) {
            const int old = first.blockFormatIndex();
            QTextBlock last = first;
            int to = from;
            for (; last != run.last && last.next().blockFormatIndex() == old; last = last.next())
                to += last.length();
            m_cursor.setPosition(from);
            if (to != from)
                m_cursor.setPosition(to, QTextCursor::KeepAnchor);
            std::optional<QTextBlockFormat>& given = m_given.of(old, [] { return std::optional<QTextBlockFormat>(); });
            if (!given) {
                QTextBlockFormat merged = first.blockFormat();
                merged.setLineHeight(*run.leading, QTextBlockFormat::LineDistanceHeight); // as a merge would add it
                m_cursor.setBlockFormat(merged);
                given = first.blockFormat(); // Qt's own
            } else {
                m_cursor.setBlockFormat(*given);
            }
            if (last == run.last)
                break;
            from = to + last.length();
            first = last.next();
        }
    }

    const StyleSheet& m_style;
    QTextCursor& m_cursor;
    const PageMeasures& m_measures;
    ByFormat<std::optional<int>> m_lacks;
    ByFormat<std::optional<QTextBlockFormat>> m_given; // the format that paragraphs of a format became
    Run m_run;
    // The runs outside tables of one leading, with the runs of the tables between them that take it all, the first
    // and last outside; and those of the table that is being read, while it may go with them.
    std::vector<Run> m_around;
    std::vector<Run> m_table;
    bool m_covers = false;
    QTextBlock m_last; // the last paragraph seen
    int m_lastFormat = -1;
    bool m_inCell = false;
};

// In a plain text.
bool startsParagraph(QChar c)
{
    return c == u'\n' || c == u'\r' || c == QChar::ParagraphSeparator || c == QChar(0xfdd0) || c == QChar(0xfdd1);
}

// Qt numbers the items of each list from 1, so the view numbers a part of a list that goes on from others itself.
// Tells whether there is one. Most pages have none, which their few formats of lists tell at once.
bool numberOn(const QTextDocument& document)
{
    const auto anyGoesOn = [&document] {
        const QList<QTextFormat> formats = document.allFormats(); // read as it stands, and gone before any changes
        return std::ranges::any_of(formats, [](const QTextFormat& format) {
            return format.isListFormat()
                   && format.stringProperty(QTextFormat::ListNumberPrefix).startsWith(LIST_GOES_ON);
        });
    };
    if (!anyGoesOn())
        return false;
    bool numbers = false;
    QSet<const QTextList*> seen;
    ByFormat<char> looked; // the paragraphs of a format, which belong to one list or none
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        char& formatSeen = looked.of(block.blockFormatIndex(), [] { return char(false); });
        if (formatSeen)
            continue;
        formatSeen = true;
        QTextList* list = block.textList();
        if (!list || seen.contains(list))
            continue;
        seen.insert(list);
        QTextListFormat format = list->format();
        const QString prefix = format.numberPrefix();
        if (!prefix.startsWith(LIST_GOES_ON))
            continue;
        format.clearProperty(QTextFormat::ListNumberPrefix);
        if (format.style() <= QTextListFormat::ListDecimal) {
            format.setProperty(NUMBERS_AFTER, prefix.sliced(LIST_GOES_ON.size()).toLongLong());
            format.setProperty(NUMBERS_STYLE, format.style());
            format.setStyle(QTextListFormat::ListStyleUndefined);
            numbers = true;
        }
        list->setFormat(format);
    }
    return numbers;
}

// As Qt writes the number of an item.
QString itemNumber(int style, qint64 number)
{
    switch (style) {
    case QTextListFormat::ListLowerAlpha:
    case QTextListFormat::ListUpperAlpha: {
        QString letters;
        for (qint64 rest = number; rest > 0; rest /= 26)
            letters.prepend(QChar(u'a' + int(--rest % 26)));
        return style == QTextListFormat::ListUpperAlpha ? letters.toUpper() : letters;
    }
    case QTextListFormat::ListLowerRoman:
    case QTextListFormat::ListUpperRoman: {
        if (number >= 5'000)
            return "?";
        static const std::pair<int, const char*> numerals[] = {
            {1000, "m"}, {900, "cm"}, {500, "d"}, {400, "cd"}, {100, "c"}, {90, "xc"}, {50, "l"},
            {40, "xl"},  {10, "x"},   {9, "ix"},  {5, "v"},    {4, "iv"},  {1, "i"}};
        QString roman;
        qint64 rest = number;
        for (const auto& [value, numeral] : numerals) {
            for (; rest >= value; rest -= value)
                roman += QLatin1StringView(numeral);
        }
        return style == QTextListFormat::ListUpperRoman ? roman.toUpper() : roman;
    }
    default: return QString::number(number);
    }
}

} // namespace

ZunUrlArea::ZunUrlArea(std::function<void(const QString& url)> onLink)
{
    setDocument(new SealedDocument(this));
    document()->setDefaultFont(font());
    document()->setDocumentMargin(PAGE_MARGIN);
    setUndoRedoEnabled(false);
    setOpenLinks(false);
    connect(this, &QTextBrowser::anchorClicked, this, [this, onLink = std::move(onLink)](const QUrl& target) {
        if (const QString clicked = clickedReference(target); clicked.startsWith(HtmlPage::EVENT_PREFIX))
            onLink(adjustUrl(clicked.sliced(HtmlPage::EVENT_PREFIX.size())));
        else if (target.scheme() == u"http" || target.scheme() == u"https")
            Browser::browse(target.toString());
    });
}

void ZunUrlArea::setHtmlText(const QString& html)
{
    const HtmlPage page(html);
    const PageMarkup markup(page.html);
    const StyleSheet style(page.style, markup.counts().elements, markup.counts().shape);
    dropPage();
    document()->setDefaultStyleSheet(style.css());
    const auto layOut = pauseLayout();
    bool paragraphsGoOn = false;
    const QString bounded = markup.bounded(style, &paragraphsGoOn);
    setHtml(bounded);
    if (paragraphsGoOn)
        joinPieces();
    PageMeasures measures(*document());
    chooseBreaksForPage(measures);
    if (tablesCostTooMuch(*document()))
        return showPlainText(getText());
    m_numbersGoOn = numberOn(*document());
    const QSet<QString> pictures = finishFormats(style, measures);
    if (!fitsLayout(&measures))
        return showPlainText(getText());
    for (const QString& source : pictures)
        loadPicture(source);
}

QString ZunUrlArea::getText() const
{
    if (m_textAsGiven)
        return *m_textAsGiven;
    QString text = plainTextOf(*document());
    if (m_inPieces) {
        QString whole;
        qsizetype copied = 0;
        for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
            if (block.blockFormat().boolProperty(CONTINUES_BLOCK)) {
                whole.append(QStringView(text).sliced(copied, block.position() - 1 - copied));
                copied = block.position();
            }
        }
        text = whole.append(QStringView(text).sliced(copied));
    }
    return text.remove(QChar::ObjectReplacementCharacter);
}

void ZunUrlArea::replaceText(const QString& text)
{
    dropPage();
    const auto layOut = pauseLayout();
    showPlainText(text);
}

// Positions in the document count the breaks between the pieces of a paragraph, which the text does not show.
TextComponent::Range ZunUrlArea::getSelection() const
{
    const auto [start, end] = TextEditor::getSelection();
    return {shifted(start, true), shifted(end, true)};
}

void ZunUrlArea::select(int from, int to)
{
    const int length = document()->characterCount();
    TextEditor::select(shifted(std::min(from, length), false), shifted(std::min(to, length), false));
}

// An insertion is checked as a new page is. The caret goes behind it in the text, even where the page is shown anew.
void ZunUrlArea::replaceSelection(const QString& text)
{
    const auto [start, end] = getSelection();
    int caret = start + int(text.size());
    if (m_textAsGiven) {
        replaceText(QString(*m_textAsGiven).replace(start, end - start, text));
        return select(caret, caret);
    }
    {
        const auto layOut = pauseLayout();
        QTextCursor cursor = textCursor();
        const int from = cursor.selectionStart();
        cursor.insertText(text);
        // The paragraphs that its line ends begin take the format of the one that it went into, which may be a piece.
        for (QTextBlock block = document()->findBlock(from).next();
             block.isValid() && block.position() <= cursor.position()
             && block.blockFormat().boolProperty(CONTINUES_BLOCK);
             block = block.next()) {
            QTextBlockFormat paragraph = block.blockFormat();
            paragraph.clearProperty(CONTINUES_BLOCK);
            QTextCursor(block).setBlockFormat(paragraph);
        }
        caret = shifted(cursor.position(), true);
        const bool unwrapped = wordWrapMode() == QTextOption::NoWrap;
        if (!unwrapped)
            chooseBreaksFor(getText());
        if (!(unwrapped ? fitsUnwrapped() : fitsLayout()))
            showPlainText(getText());
    }
    select(caret, caret); // once the page is laid out, so that the caret can be shown
}

// As for the text that the page shows, read from the document's own, which is not copied twice: the breaks between
// paragraphs end words, and pictures, which the text leaves out, are not counted.
void ZunUrlArea::chooseBreaksForPage(const PageMeasures& page)
{
    if (m_inPieces || m_textAsGiven)
        return chooseBreaksFor(getText());
    chooseBreaksFor(page.text(), QChar::ObjectReplacementCharacter, [](QChar c) {
        const char16_t unit = c.unicode();
        return unit == u' ' || unit == u'\n' || unit == QChar::ParagraphSeparator || unit == QChar::LineSeparator
               || unit == 0xfdd0 || unit == 0xfdd1;
    });
}

// Qt lays the page out once, when this ends.
QScopeGuard<std::function<void()>> ZunUrlArea::pauseLayout()
{
    document()->setLayoutEnabled(false);
    return qScopeGuard(std::function<void()>([this] { document()->setLayoutEnabled(true); }));
}

void ZunUrlArea::showPlainText(const QString& text)
{
    m_heightOfPictures = 0;
    setCurrentCharFormat({});
    chooseBreaksFor(text);
    setPlainText(text);
    if (fitsLayout())
        return;
    // So many lines that no layout holds them: they are shown one after the other.
    m_textAsGiven = text;
    QString joined = text;
    std::ranges::replace_if(
        joined, [](QChar c) { return startsLine(c) || startsParagraph(c); }, u' ');
    setPlainText(joined);
    fitsLayout();
}

// Makes the page short enough for Qt: it wraps no narrower than the narrowest width at which it fits, or if the view
// is narrower than that, no line wraps and lines are cut into pieces. Tells whether that was enough.
bool ZunUrlArea::fitsLayout(PageMeasures* measures)
{
    m_room = TALLEST_PAGE - m_heightOfPictures;
    m_fitsFrom = 0;
    m_narrowest.reset();
    m_heightLeft.reset();
    if (fitsAtAnyWidth(*document(), m_room, measures)) {
        settleWidth();
        return true;
    }
    const PageHeights heights(*document(), wordWrapMode() == QTextOption::WrapAnywhere, measures);
    const int shown = viewport()->width();
    const int widest = std::max(shown, sizeHint().width());
    if (!heights.fits(0, m_room)) {
        // How much narrower it fits is found once the view is narrower.
        if (shown > 0 && heights.fits(shown, m_room))
            m_fitsFrom = shown;
        else if (heights.fits(widest, m_room))
            m_fitsFrom = widest;
        if (m_fitsFrom > 0) {
            settleWidth();
            return true;
        }
    }
    settleWidth();
    m_heightLeft = m_room - heights.at(0);
    return *m_heightLeft >= 0 || fitsUnwrapped();
}

// The narrowest width at which the page fits, or 0 at any.
int ZunUrlArea::narrowest()
{
    if (m_fitsFrom <= 0)
        return 0;
    if (!m_narrowest) {
        const PageHeights heights(*document(), wordWrapMode() == QTextOption::WrapAnywhere);
        const auto narrowest = [&](bool asWidest) {
            int fits = m_fitsFrom;
            for (int fails = 0; fits - fails > 1;) {
                const int width = (fails + fits) / 2;
                (heights.at(width, asWidest) <= m_room ? fits : fails) = width;
            }
            return fits;
        };
        // Qt takes long over a run that it must break at no boundary on many narrow lines, so where it can, the page
        // is laid out no narrower than it would fit if each character were as wide as the widest of its font.
        m_narrowest = heights.at(m_fitsFrom, true) <= m_room ? narrowest(true) : narrowest(false);
    }
    return *m_narrowest;
}

// No line wraps, and paragraphs are cut into pieces.
bool ZunUrlArea::fitsUnwrapped()
{
    setWordWrapMode(QTextOption::NoWrap);
    cutIntoPieces();
    m_heightLeft = TALLEST_PAGE - m_heightOfPictures - PageHeights(*document(), true).unwrapped();
    return *m_heightLeft >= 0;
}

qreal ZunUrlArea::heightLeft()
{
    if (!m_heightLeft) {
        const int width = narrowest();
        const PageHeights heights(*document(), wordWrapMode() == QTextOption::WrapAnywhere);
        m_heightLeft = TALLEST_PAGE - m_heightOfPictures - heights.at(width);
    }
    return *m_heightLeft;
}

// A page is never laid out narrower than it fits. A view that is not shown may lose its width at any time, and is told
// so only once it is shown: until then it is laid out at a width at which the page is known to fit.
void ZunUrlArea::settleWidth()
{
    LineWrapMode mode = WidgetWidth;
    int width = 0;
    if (!m_wraps) {
        mode = NoWrap;
    } else if (m_fitsFrom > 0 && (!isVisible() || viewport()->width() < m_fitsFrom)) {
        width = isVisible() ? narrowest() : m_fitsFrom;
        if (!isVisible() || viewport()->width() < width)
            mode = FixedPixelWidth;
    }
    if (width != lineWrapColumnOrWidth())
        setLineWrapColumnOrWidth(width);
    if (mode != lineWrapMode())
        setLineWrapMode(mode);
}

void ZunUrlArea::setWrapsWords(bool wraps)
{
    m_wraps = wraps;
    settleWidth();
}

void ZunUrlArea::resizeEvent(QResizeEvent* event)
{
    settleWidth();
    TextEditor::resizeEvent(event);
}

// A larger font makes the page taller.
void ZunUrlArea::changeEvent(QEvent* event)
{
    if (event->type() != QEvent::FontChange)
        return TextEditor::changeEvent(event);
    const auto layOut = pauseLayout();
    TextEditor::changeEvent(event);
    if (!fitsLayout())
        showPlainText(getText());
}

void ZunUrlArea::showEvent(QShowEvent* event)
{
    settleWidth();
    TextEditor::showEvent(event);
}

void ZunUrlArea::paintEvent(QPaintEvent* event)
{
    TextEditor::paintEvent(event);
    if (!m_numbersGoOn)
        return;
    QPainter painter(viewport());
    const QPoint scrolled(horizontalScrollBar()->value(), verticalScrollBar()->value());
    painter.translate(-scrolled);
    drawNumbers(painter, QRectF(event->rect()).translated(scrolled));
}

// Where and as Qt draws the number of an item: in the font of its paragraph, a blank before its first line.
void ZunUrlArea::drawNumbers(QPainter& painter, const QRectF& area) const
{
    if (!m_numbersGoOn)
        return;
    const QAbstractTextDocumentLayout& layout = *document()->documentLayout();
    const int first = std::max(layout.hitTest(area.topLeft(), Qt::FuzzyHit), 0);
    for (QTextBlock block = document()->findBlock(first); block.isValid(); block = block.next()) {
        const QRectF bounds = layout.blockBoundingRect(block);
        if (bounds.top() > area.bottom())
            break;
        const QTextList* list = block.textList();
        if (!list || !list->format().hasProperty(NUMBERS_AFTER) || block.layout()->lineCount() == 0)
            continue;
        const QTextListFormat format = list->format();
        const QString suffix = format.hasProperty(QTextFormat::ListNumberSuffix) ? format.numberSuffix() : ".";
        const QString number = itemNumber(format.intProperty(NUMBERS_STYLE),
                                          format.property(NUMBERS_AFTER).toLongLong() + list->itemNumber(block) + 1);
        const QTextCharFormat text = block.charFormat();
        const QFontMetrics metrics(text.font());
        const bool leftToRight = block.textDirection() == Qt::LeftToRight;
        const QRectF line = block.layout()->lineAt(0).naturalTextRect();
        QPointF at = bounds.topLeft().toPoint() + line.topLeft().toPoint();
        if (!leftToRight)
            at.rx() += line.width();
        const QString shown = leftToRight ? number + suffix : suffix + number;
        QRectF room(at, QSizeF(metrics.horizontalAdvance(shown), metrics.height()));
        const qreal blank = metrics.horizontalAdvance(u' ');
        room.translate(leftToRight ? -blank - room.width() : blank, 0);
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing);
        const QBrush colour = text.foreground();
        painter.setPen(QPen(colour == Qt::NoBrush ? palette().text() : colour, 0));
        painter.setFont(text.font());
        painter.drawText(room, Qt::AlignLeft | Qt::TextDontClip, shown);
        painter.restore();
    }
}

void ZunUrlArea::cutIntoPieces()
{
    QTextCursor cursor(document());
    cursor.beginEditBlock(); // or each move of the cursor would lay its paragraph out
    const auto done = qScopeGuard([&cursor] { cursor.endEditBlock(); });
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        if (block.length() - 1 <= LONGEST_PIECE)
            continue;
        int cut = block.position() + LONGEST_PIECE;
        if (document()->characterAt(cut).isLowSurrogate())
            ++cut;
        cursor.setPosition(cut);
        const QTextBlockFormat paragraph = cursor.blockFormat();
        cursor.insertBlock();
        makePiece(cursor, paragraph);
    }
}

// The blocks that a paragraph of too many pictures went on in become pieces of it.
void ZunUrlArea::joinPieces()
{
    QTextCursor cursor(document());
    cursor.beginEditBlock();
    const auto done = qScopeGuard([&cursor] { cursor.endEditBlock(); });
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        if (block.userState() != paragraphGoesOn())
            continue;
        block.setUserState(-1);
        const QTextBlock before = block.previous();
        cursor.setPosition(block.position());
        if (before.isValid() && QTextCursor(before).currentFrame() == cursor.currentFrame())
            makePiece(cursor, before.blockFormat());
    }
}

// Makes the block at the cursor a piece of the paragraph before it, of this format: no margin or indent between them,
// and no item of its own.
void ZunUrlArea::makePiece(QTextCursor& cursor, QTextBlockFormat paragraph)
{
    m_inPieces = true;
    const QTextBlock before = cursor.block().previous();
    if (const QTextList* list = before.textList())
        paragraph.setIndent(list->format().indent());
    if (QTextList* list = cursor.block().textList())
        list->remove(cursor.block());
    paragraph.setProperty(CONTINUES_BLOCK, true);
    paragraph.setTopMargin(0);
    paragraph.setTextIndent(0);
    cursor.setBlockFormat(paragraph);
    QTextBlockFormat noMargin;
    noMargin.setBottomMargin(0);
    QTextCursor(before).mergeBlockFormat(noMargin);
}

// From a position in the document to an offset in the text, or back.
int ZunUrlArea::shifted(int offset, bool intoText) const
{
    int breaks = 0;
    for (QTextBlock block = document()->begin(); m_inPieces && block.isValid(); block = block.next()) {
        if (block.position() - 1 - (intoText ? 0 : breaks) >= offset)
            break;
        breaks += block.blockFormat().boolProperty(CONTINUES_BLOCK);
    }
    return intoText ? offset - breaks : offset + breaks;
}

// A click is announced with a QUrl, which has tidied the reference: the link's own is at the mouse, or is the one
// chosen with the keyboard.
QString ZunUrlArea::clickedReference(const QUrl& target) const
{
    QString reference;
    if (m_releasedAt) {
        reference = anchorAt(*m_releasedAt);
    } else if (const QTextCursor chosen = textCursor(); chosen.hasSelection()) {
        QTextCursor inside(document());
        inside.setPosition(chosen.selectionStart() + 1);
        reference = inside.charFormat().anchorHref();
    }
    return QUrl(reference) == target ? reference : target.toString();
}

void ZunUrlArea::mouseReleaseEvent(QMouseEvent* event)
{
    m_releasedAt = event->position().toPoint();
    const auto done = qScopeGuard([this] { m_releasedAt.reset(); });
    TextEditor::mouseReleaseEvent(event);
}

QString ZunUrlArea::adjustUrl(const QString& reference) const
{
    if (!m_filePath || IOUtil::isUrl(reference) || reference.contains(u'{'))
        return reference;
    return IOUtil::pathConc(IOUtil::getFileDir(*m_filePath), reference);
}

void ZunUrlArea::dropPage()
{
    ++m_pageNumber;
    m_inPieces = false;
    m_fitsFrom = 0;
    m_narrowest.reset();
    m_textAsGiven.reset();
    m_heightOfPictures = 0;
    m_unsizedPictures.clear();
    m_numbersGoOn = false;
    document()->clear();
}

// Does what the style sheet cannot, and gives the sources of the page's pictures. A format that is not a picture's
// comes out the same wherever it stands in paragraphs of the same heading level, and whether it changes at all depends
// on its sizes alone, which many formats share (those that differ only in what they link to): so each size is judged
// once for each heading level, and the paragraphs are read by the numbers of their formats alone. No list of the
// formats is kept while any changes, for Qt would copy its own at the first format that it adds.
QSet<QString> ZunUrlArea::finishFormats(const StyleSheet& style, PageMeasures& measures)
{
    QSet<QString> pictures;
    QTextCursor cursor(document());
    cursor.beginEditBlock();
    Leadings leadings(style, cursor, measures);
    const auto formatOf = [this](int number) { return document()->allFormats().at(number); };
    std::optional<QList<QTextFormat>> formats = document()->allFormats(); // by number, as Qt made them
    const qsizetype formatCount = formats->size();
    std::unordered_map<qint64, std::optional<QTextCharFormat>> changes; // by heading level and format number
    ByFormat<int> headings;                                             // of paragraphs of each format
    struct Run {
        int start = 0; // in the document
        int length = 0;
        int number = -1;
    };
    QList<Run> runs;
    const auto changeOf = [&](int number, int heading) -> const std::optional<QTextCharFormat>& {
        const qint64 key = qint64(heading) << 32 | quint32(number);
        auto known = changes.find(key);
        if (known == changes.end()) {
            const QTextFormat format = formatOf(number);
            const QTextCharFormat made = finished(format.toCharFormat(), heading, style);
            known = changes.emplace(key, made == format ? std::nullopt : std::optional(made)).first;
        }
        return known->second;
    };
    // Of each format, the heading levels at which it changes, and whether it is a picture's. Most formats need no look
    // at all, and paragraphs of a level at which none changes and no picture stands are left as they are.
    constexpr quint8 PICTURE = 1 << (LAST_HEADING + 1);
    std::vector<quint8> changing(size_t(formatCount), 0);
    std::array<bool, LAST_HEADING + 1> changesAt{};
    QHash<std::pair<int, int>, quint8> bySize; // the levels at which a format of these sizes changes
    for (int number = 0; number < formatCount; ++number) {
        const QTextFormat& format = formats->at(number); // which, unlike [], leaves the list shared
        if (!format.isCharFormat())
            continue;
        const bool isPicture = format.isImageFormat();
        measures.read(number, format, isPicture);
        if (isPicture) {
            changing[size_t(number)] = PICTURE;
            changesAt.fill(true);
            continue;
        }
        // Each property is looked for once, among all of the format's.
        const QVariant adjustment = format.property(QTextFormat::FontSizeAdjustment);
        const QVariant pixelSize = format.property(QTextFormat::FontPixelSize);
        const FontSize size(adjustment, pixelSize);
        bool settled = true;
        for (int heading = 0; heading <= LAST_HEADING; ++heading)
            settled = settled && size.isSettled(heading, style);
        if (settled)
            continue;
        // Finishing a format clears its relative size and sets its size in pixels: it changes as a format that holds
        // those two alone changes, which is judged once for each pair of them that Qt keeps as numbers.
        const auto levels = [&] {
            QTextCharFormat sizes;
            for (const QTextFormat::Property property : {QTextFormat::FontSizeAdjustment, QTextFormat::FontPixelSize}) {
                if (format.hasProperty(property))
                    sizes.setProperty(property, format.property(property));
            }
            quint8 levels = 0;
            for (int heading = 0; heading <= LAST_HEADING; ++heading) {
                if (!size.isSettled(heading, style) && finished(sizes, heading, style) != sizes)
                    levels |= quint8(1 << heading);
            }
            return levels;
        };
        const auto asNumber = [](const QVariant& property) {
            return !property.isValid() || property.typeId() == QMetaType::Int;
        };
        quint8& levelsOf = changing[size_t(number)];
        if (!asNumber(adjustment) || !asNumber(pixelSize)) {
            levelsOf = levels();
        } else {
            const std::pair key(adjustment.isValid() ? size.html : INT_MIN,
                                pixelSize.isValid() ? size.pixels : INT_MIN);
            auto known = bySize.constFind(key);
            if (known == bySize.cend())
                known = bySize.insert(key, levels());
            levelsOf = *known;
        }
        for (int heading = 0; heading <= LAST_HEADING; ++heading)
            changesAt[heading] = changesAt[heading] || (levelsOf & (1 << heading));
    }
    formats.reset();
    // A long page is surely measured for its height, from the runs of each paragraph's text as they end up, which this
    // walk reads anyway.
    const bool keepRuns = tallerAtAnyWidth(*document(), TALLEST_PAGE, &measures);
    std::vector<TextRun> kept;
    const auto readRuns = [&kept](const QTextBlock& block) {
        kept.clear();
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            const QTextFragment part = fragment.fragment();
            kept.push_back({part.charFormatIndex(), part.length()});
        }
    };
    const auto finish = [&](const QTextBlock& block, qsizetype position, bool inCell, QChar before) {
        leadings.see(block, int(position), inCell, before);
        const auto done = qScopeGuard([&] {
            if (keepRuns)
                measures.keepRuns(block, position, kept);
        });
        const int heading = headings.of(block.blockFormatIndex(), [&] { return block.blockFormat().headingLevel(); });
        if (heading >= 0 && heading <= LAST_HEADING && !changesAt[heading])
            return keepRuns ? readRuns(block) : void();
        const quint8 looked = PICTURE | 1 << (heading >= 0 && heading <= LAST_HEADING ? heading : 0);
        const auto isLooked = [&](int number) {
            return number >= 0 && number < formatCount && (changing[size_t(number)] & looked);
        };
        readRuns(block);
        if (std::ranges::none_of(kept, isLooked, &TextRun::format))
            return;
        // Read before any is changed, which may join fragments.
        runs.clear();
        qsizetype start = position;
        for (const TextRun& part : kept) {
            if (isLooked(part.format))
                runs.append({int(start), part.length, part.format});
            start += part.length;
        }
        bool changed = false;
        for (const Run& run : runs) {
            const QTextFormat format = formatOf(run.number);
            std::optional<QTextCharFormat> change;
            if (format.isImageFormat()) {
                QTextCharFormat picture = format.toCharFormat();
                boundPicture(picture);
                const QTextImageFormat bounded = picture.toImageFormat();
                pictures += bounded.name();
                if (!bounded.hasProperty(QTextFormat::ImageHeight))
                    m_unsizedPictures[bounded.name()] += QList<qreal>(run.length, bounded.width());
                if (picture = finished(picture, heading, style); picture != format)
                    change = picture;
            } else {
                change = changeOf(run.number, heading);
            }
            if (!change)
                continue;
            cursor.setPosition(run.start);
            cursor.setPosition(run.start + run.length, QTextCursor::KeepAnchor);
            cursor.setCharFormat(*change);
            changed = true;
        }
        if (changed && keepRuns)
            readRuns(block);
    };
    // What lies in a table is in a cell, however deep. The paragraphs are read one after the other, their places
    // counted, for Qt finds the place of each and whether a frame begins at it by searching.
    const QString& text = measures.text();
    const QList<QTextFrame*> frames = document()->rootFrame()->childFrames(); // in the order of the page
    auto frame = frames.cbegin();
    std::optional<std::pair<int, int>> framePositions; // the first and last of the frame
    qsizetype position = 0;
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        for (; frame != frames.cend(); ++frame, framePositions.reset()) {
            if (!framePositions)
                framePositions.emplace((*frame)->firstPosition(), (*frame)->lastPosition());
            if (framePositions->second >= position)
                break;
        }
        const bool inFrame = frame != frames.cend() && framePositions->first <= position;
        finish(block, position, inFrame, position > 0 && position <= text.size() ? text[position - 1] : QChar());
        position += block.length();
    }
    leadings.give();
    cursor.endEditBlock();
    return pictures;
}

// A picture with an address on the web comes from there, any other from the partitions, next to the page if that came
// from them.
void ZunUrlArea::loadPicture(const QString& source)
{
    if (!IOUtil::isUrl(source)) {
        const QString path = m_filePath ? IOUtil::pathConc(IOUtil::getFileDir(*m_filePath), source) : source;
        return showPicture(source, PartitionRegistry::getPartFile(path).value_or(QByteArray()));
    }
    Web::send(Gui::env(), {}, {source},
              [view = QPointer(this), source, page = m_pageNumber](const Web::Response& reply) {
                  if (!view || view->m_pageNumber != page)
                      return;
                  view->showPicture(source, reply.body);
                  view->document()->markContentsDirty(0, view->document()->characterCount());
              });
}

// A picture that is missing or damaged leaves a gap, and so does one that would make the page too tall.
void ZunUrlArea::showPicture(const QString& source, const QByteArray& bytes)
{
    const QImage picture = decodeImage(bytes).image;
    if (picture.isNull())
        return;
    qreal added = 0;
    for (const qreal width : m_unsizedPictures.value(source))
        added += width > 0 ? picture.height() * width / picture.width() : picture.height();
    if (added > heightLeft())
        return;
    *m_heightLeft -= added;
    m_heightOfPictures += added;
    document()->addResource(QTextDocument::ImageResource, QUrl(source), picture);
}

} // namespace zun
