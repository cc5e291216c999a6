/*
 * Gives a one-line field and the multi-line editors the same offset-based way to read, select and
 * replace text, and decides which keys they keep for themselves. Offsets are clamped to the text
 * before a selection is set. For multi-line text the wrap mode is chosen from the text before it
 * goes into the document, and lines on the screen are counted only after a pending resize has been
 * settled. Appending builds on both, and trims from the top by those counted lines.
 */
#include "gui/text/TextWidgets.h"

#include "gui/layout/LayoutManager.h"
#include "gui/peer/Peer.h"

#include <QAbstractTextDocumentLayout>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextBoundaryFinder>

#include <algorithm>

namespace zun {

namespace {

constexpr int FIELD_PADDING = 12; // the frame and the room inside it, on both sides together
constexpr QSize DEFAULT_TEXT_SIZE{20, 4};

// The defaults fit a one-line field: with both line flags true and multiLine false, isNeeded gives
// up Up, Down, Tab and Enter.
struct Caret {
    bool atStart;
    bool atEnd;
    bool onFirstLine = true;
    bool onLastLine = true;
    bool multiLine = false;
};

// A key is needed unless it would take the caret out of the text.
bool isNeeded(const QKeyEvent& event, const Caret& caret)
{
    switch (event.key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Enter:
    case Qt::Key_Return: return caret.multiLine;
    case Qt::Key_Left: return !caret.atStart;
    case Qt::Key_Right: return !caret.atEnd;
    case Qt::Key_Up: return !caret.onFirstLine;
    case Qt::Key_Down: return !caret.onLastLine;
    default: return true;
    }
}

TextComponent::Range selectionOf(const QLineEdit& field)
{
    // Without a selection QLineEdit reports -1 as its start, so the caret has to stand in for both
    // ends.
    if (field.hasSelectedText())
        return {field.selectionStart(), field.selectionEnd()};
    return {field.cursorPosition(), field.cursorPosition()};
}

Length widthOfColumns(const QWidget& widget, int columns)
{
    return Length(columns) * widget.fontMetrics().horizontalAdvance(u'X');
}

} // namespace

bool privateTextEvent(const QLineEdit& field, const QKeyEvent& event)
{
    const int caret = selectionOf(field).start;
    return isNeeded(event, {.atStart = caret == 0, .atEnd = caret >= field.text().size()});
}

QString plainTextOf(const QTextDocument& document)
{
    constexpr char16_t START_OF_FRAME = 0xfdd0;
    constexpr char16_t END_OF_FRAME = 0xfdd1;
    QString text = document.toRawText();
    for (QChar& c : text) {
        // Each mark is replaced by exactly one line feed, so an index into the result is still a
        // position in the document.
        if (c == QChar::ParagraphSeparator || c == QChar::LineSeparator || c == START_OF_FRAME || c == END_OF_FRAME)
            c = u'\n';
    }
    return text;
}

ZunTextField::ZunTextField()
{
    // QLineEdit would otherwise cut text off after 32767 characters.
    setMaxLength(std::numeric_limits<int>::max());
}

void ZunTextField::replaceText(const QString& text)
{
    // The remembered range belongs to the old text, and its offsets may lie beyond the new one.
    m_selectionLeft.reset();
    setText(text);
}

TextComponent::Range ZunTextField::getSelection() const
{
    return m_selectionLeft.value_or(selectionOf(*this));
}

void ZunTextField::select(int from, int to)
{
    const auto inText = [length = int(text().size())](int offset) { return std::clamp(offset, 0, length); };
    m_selectionLeft.reset();
    setCursorPosition(inText(from));
    // A negative length selects backwards: select(5, 2) in a text of eight characters passes 5 and
    // -3, which leaves the caret at 2.
    setSelection(inText(from), inText(to) - inText(from));
}

void ZunTextField::replaceSelection(const QString& text)
{
    // The range may be the one remembered from before the focus left. Selecting it again makes it
    // the widget's own, so that insert() replaces it.
    const auto [start, end] = getSelection();
    select(start, end);
    insert(text);
}

void ZunTextField::setColumns(int columns)
{
    m_columns = columns;
    setSizePolicy(columns > 0 ? QSizePolicy::Preferred : QSizePolicy::Expanding, QSizePolicy::Fixed);
    updateGeometry();
}

QSize ZunTextField::sizeHint() const
{
    const QSize usual = QLineEdit::sizeHint();
    return m_columns > 0 ? limitedSize(widthOfColumns(*this, m_columns) + FIELD_PADDING, usual.height()) : usual;
}

void ZunTextField::focusInEvent(QFocusEvent* event)
{
    m_selectionLeft.reset();
    QLineEdit::focusInEvent(event);
}

void ZunTextField::focusOutEvent(QFocusEvent* event)
{
    // Must come before the base class handles the event, as the selection may be gone afterwards.
    m_selectionLeft = getSelection();
    QLineEdit::focusOutEvent(event);
}

template <class Editor>
TextComponent::Range TextEditor<Editor>::getSelection() const
{
    const QTextCursor cursor = this->textCursor();
    return {cursor.selectionStart(), cursor.selectionEnd()};
}

template <class Editor>
void TextEditor<Editor>::select(int from, int to)
{
    // characterCount() includes the final paragraph separator, so an empty document counts 1 and
    // its only position is 0.
    const int length = this->document()->characterCount() - 1;
    QTextCursor cursor(this->document());
    cursor.setPosition(std::clamp(from, 0, length));
    cursor.setPosition(std::clamp(to, 0, length), QTextCursor::KeepAnchor);
    this->setTextCursor(cursor);
}

template <class Editor>
void TextEditor<Editor>::replaceSelection(const QString& text)
{
    QTextCursor cursor = this->textCursor();
    cursor.insertText(text);
    this->setTextCursor(cursor);
}

template <class Editor>
bool TextEditor<Editor>::needsKey(const QKeyEvent& event) const
{
    QTextCursor caret(this->document());
    caret.setPosition(TextEditor::getSelection().start); // in the document, however a view counts offsets
    // Each move is tried on a copy, so the four tests all start from the same place. In a wrapped
    // paragraph Up and Down go by lines on the screen.
    const auto canMove = [&caret](QTextCursor::MoveOperation way) { return QTextCursor(caret).movePosition(way); };
    return isNeeded(event,
                    {caret.atStart(), caret.atEnd(), !canMove(QTextCursor::Up), !canMove(QTextCursor::Down), true});
}

template <class Editor>
void TextEditor<Editor>::chooseBreaksFor(QStringView text)
{
    const auto isInWord = [](QChar c) { return c != u' ' && c != u'\n'; };
    for (auto from = text.begin(); from != text.end();) {
        const auto run = std::ranges::search_n(from, text.end(), LONGEST_WORD, true, {}, isInWord);
        if (run.empty())
            break;
        // The run found is just LONGEST_WORD characters long, so it is extended to the end of its
        // word before the breaks inside are looked for.
        const auto end = std::find_if_not(run.begin(), text.end(), isInWord);
        if (holdsHugeWord(QStringView(run.begin(), end), std::nullopt))
            return this->setWordWrapMode(QTextOption::WrapAnywhere);
        from = end;
    }
    this->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
}

template <class Editor>
bool TextEditor<Editor>::holdsHugeWord(QStringView run, std::optional<QChar> nothing)
{
    QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, run);
    qsizetype counted = 0;
    qsizetype at = 0;
    for (;;) {
        const qsizetype next = breaks.toNextBoundary();
        const qsizetype to = next < 0 ? run.size() : next;
        // With no value in `nothing` the comparison holds for every character, so all are counted.
        for (; at < to; ++at)
            counted += run[at] != nothing;
        if (counted >= LONGEST_WORD)
            return true;
        if (next < 0 || next >= run.size())
            return false;
        // A break next to a character that counts for nothing does not end the word. With one
        // break in the middle of 12,000 letters, each half counts 6,000 and the answer is no; if
        // such a character stands at the break, the count runs on past 10,000 and the answer is
        // yes.
        if (run[next - 1] != nothing && run[next] != nothing)
            counted = 0;
    }
}

// The members defined here are compiled for these two editors only; another one needs its own line
// to link.
template class TextEditor<QPlainTextEdit>;
template class TextEditor<QTextBrowser>;

ZunTextArea::ZunTextArea()
{
    // Qt wraps nothing in a viewport without width, so a scroll bar that took all the room would come and go for ever.
    viewport()->setMinimumWidth(1);
    connect(document(), &QTextDocument::contentsChanged, this, [this] { m_textAsGiven.reset(); });
}

QString ZunTextArea::getText() const
{
    return m_textAsGiven ? *m_textAsGiven : plainTextOf(*document());
}

void ZunTextArea::replaceText(const QString& text)
{
    // Comes before setPlainText(), so that a huge word is not laid out in the costly mode first.
    chooseBreaksFor(text);
    setPlainText(text);
    // Can only be stored after setPlainText(), whose contentsChanged signal clears it. A text that
    // reads back unchanged needs no second copy.
    if (plainTextOf(*document()) != text)
        m_textAsGiven = text;
}

void ZunTextArea::setTextSize(const QSize& size)
{
    m_textSize = size;
    updateGeometry();
}

QSize ZunTextArea::sizeHint() const
{
    const int columns = m_textSize.width() > 0 ? m_textSize.width() : DEFAULT_TEXT_SIZE.width();
    const int rows = m_textSize.height() > 0 ? m_textSize.height() : DEFAULT_TEXT_SIZE.height();
    const QMargins around = contentsMargins() + qCeil(document()->documentMargin());
    const int lineHeight = qCeil(QFontMetricsF(font()).lineSpacing());
    // With 4 rows of 17 pixels and 5 pixels around, the height is 4 * 17 + 5 + 5 + 1 = 79.
    return limitedSize(widthOfColumns(*this, columns) + around.left() + around.right(),
                       Length(rows) * lineHeight + around.top() + around.bottom() + 1);
}

int ZunTextArea::lineCount()
{
    if (!settleWrapping())
        return blockCount();
    int count = 0;
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next())
        count += linesOf(block);
    return count;
}

// Nothing of it can be undone, or a log would keep all that it ever held.
void ZunTextArea::append(const QString& text, int maxLines)
{
    QScrollBar& bar = *verticalScrollBar();
    // Has to be read before the insertion, which moves the maximum.
    const bool showedEnd = bar.value() == bar.maximum();
    const bool undoable = isUndoRedoEnabled();
    setUndoRedoEnabled(false);
    // Once a huge word has set WrapAnywhere, appending keeps it, since only the new text is
    // examined and the word may still be in the document.
    if (wordWrapMode() != QTextOption::WrapAnywhere)
        chooseBreaksFor(text);
    QTextCursor cursor(document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(text);
    if (maxLines > 0) {
        // If there are no more lines than maxLines, the start is 0 and the selection is empty, so
        // nothing is removed.
        cursor.setPosition(startOfLastLines(maxLines));
        cursor.setPosition(0, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
    }
    setUndoRedoEnabled(undoable);
    if (showedEnd)
        bar.setValue(bar.maximum());
}

// Tells whether lines wrap, after catching up with a width that a hidden area has not been told of.
bool ZunTextArea::settleWrapping()
{
    if (!wrapsWords() || width() <= 0)
        return false;
    if (testAttribute(Qt::WA_PendingResizeEvent))
        layOutNow(*this);
    return true;
}

// Qt lays a paragraph out only when somebody asks where it is.
int ZunTextArea::linesOf(const QTextBlock& block) const
{
    // Called for its effect alone: it makes the layout fill in the lines that are counted next.
    document()->documentLayout()->blockBoundingRect(block);
    return std::max(1, block.layout()->lineCount());
}

int ZunTextArea::startOfLastLines(int count)
{
    // Without wrapping a paragraph is one line: of 10 blocks the last 3 begin at block number 7,
    // counted from 0.
    if (!settleWrapping())
        return count < blockCount() ? document()->findBlockByNumber(blockCount() - count).position() : 0;
    for (QTextBlock block = document()->lastBlock(); block.isValid(); block = block.previous()) {
        count -= linesOf(block);
        if (count <= 0)
            return block.position() + (count < 0 ? block.layout()->lineAt(-count).textStart() : 0);
    }
    return 0;
}

} // namespace zun
