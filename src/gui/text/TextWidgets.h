// The widgets of the text tags, behind one interface; Qt's three text editors have no base in common.
//
// Offsets count characters. Any number will do for one: it is brought into the text.
#pragma once

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextBrowser>

#include <optional>

namespace zun {

// Whether a field needs the key itself, or a grid may take it to move on.
bool privateTextEvent(const QLineEdit& field, const QKeyEvent& event);

// With line feeds for all breaks. toPlainText() would turn no-break spaces into blanks.
QString plainTextOf(const QTextDocument& document);

class TextComponent {
public:
    struct Range {
        int start;
        int end;
    };

    virtual QString getText() const = 0;
    virtual void replaceText(const QString& text) = 0;

    virtual bool isEditable() const = 0;
    virtual void setEditable(bool editable) = 0;

    // Without a selection, both ends are the caret.
    virtual Range getSelection() const = 0;
    virtual void select(int from, int to) = 0;

    // Leaves the caret behind the new text. It works also where the user may not edit.
    virtual void replaceSelection(const QString& text) = 0;

    virtual bool needsKey(const QKeyEvent& event) const = 0;

protected:
    ~TextComponent() = default;
};

class MultiLineText : public TextComponent {
public:
    virtual bool wrapsWords() const = 0;
    virtual void setWrapsWords(bool wraps) = 0;

protected:
    ~MultiLineText() = default;
};

class ZunTextField final : public QLineEdit, public TextComponent {
public:
    ZunTextField();

    QString getText() const override { return text(); }
    void replaceText(const QString& text) override;
    bool isEditable() const override { return !isReadOnly(); }
    void setEditable(bool editable) override { setReadOnly(!editable); }
    Range getSelection() const override;
    void select(int from, int to) override;
    void replaceSelection(const QString& text) override;
    bool needsKey(const QKeyEvent& event) const override { return privateTextEvent(*this, event); }

    // The preferred width in characters; without one the field takes what room there is.
    int columns() const { return m_columns; }
    void setColumns(int columns);
    QSize sizeHint() const override;

private:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

    int m_columns = 0;

    // Qt drops the selection with the focus, but a button's action still wants to work on it.
    std::optional<Range> m_selectionLeft;
};

// For QPlainTextEdit and QTextBrowser, which are alike in all but their ancestry.
template <class Editor>
class TextEditor : public Editor, public MultiLineText {
public:
    Range getSelection() const override;
    void select(int from, int to) override;
    void replaceSelection(const QString& text) override;
    bool needsKey(const QKeyEvent& event) const override;
    bool wrapsWords() const override { return this->lineWrapMode() != Editor::NoWrap; }
    void setWrapsWords(bool wraps) override { this->setLineWrapMode(wraps ? Editor::WidgetWidth : Editor::NoWrap); }

protected:
    // For each line Qt measures the whole rest of a word, up to where it may next break a line, so with a huge one in
    // the text lines break anywhere.
    void chooseBreaksFor(QStringView text);

    // The same, for a text whose characters `endsWord` tells apart from those of a word, and that holds some that count
    // for nothing. A huge word fills all of the LONGEST_WORD characters from where it begins, so among those the last
    // that ends a word is sought backwards, and the search goes on behind it: in prose, a few looks for every ten
    // thousand characters. Only where none ends a word are the characters counted one by one, and only a run that
    // long is read for where Qt may break it otherwise (after a slash or a hyphen, between ideographs).
    template <class EndsWord>
    void chooseBreaksFor(QStringView text, QChar nothing, const EndsWord& endsWord)
    {
        const auto mode = [&] {
            for (qsizetype from = 0; text.size() - from >= LONGEST_WORD;) {
                qsizetype end = from + LONGEST_WORD;
                while (end > from && !endsWord(text[end - 1]))
                    --end;
                if (end > from) {
                    from = end;
                    continue;
                }
                const qsizetype start = from;
                qsizetype counted = 0;
                for (; from < text.size() && !endsWord(text[from]); ++from)
                    counted += text[from] != nothing;
                if (counted >= LONGEST_WORD && holdsHugeWord(text.sliced(start, from - start), nothing))
                    return QTextOption::WrapAnywhere;
            }
            return QTextOption::WrapAtWordBoundaryOrAnywhere;
        };
        this->setWordWrapMode(mode());
    }

private:
    static constexpr qsizetype LONGEST_WORD = 10'000;

    // Whether LONGEST_WORD characters of a run that holds no blank follow one another with nowhere that Qt may break a
    // line between them. Beside a character that counts for nothing, none counts.
    static bool holdsHugeWord(QStringView run, std::optional<QChar> nothing);
};

class ZunTextArea final : public TextEditor<QPlainTextEdit> {
public:
    ZunTextArea();

    QString getText() const override;
    void replaceText(const QString& text) override;
    bool isEditable() const override { return !isReadOnly(); }
    void setEditable(bool editable) override { setReadOnly(!editable); }

    // The preferred size in characters and lines; a side that is not positive has a default.
    QSize textSize() const { return m_textSize; }
    void setTextSize(const QSize& size);
    QSize sizeHint() const override;

    // Lines are those on the screen. An area that has no width yet wraps nothing.
    int lineCount();

    // Then keeps only the last `maxLines` lines, if that is positive. A view of the end stays at the end.
    void append(const QString& text, int maxLines);

private:
    bool settleWrapping();
    int linesOf(const QTextBlock& block) const;
    int startOfLastLines(int count);

    QSize m_textSize{0, 0};

    // The document turns carriage returns into line breaks. Until it is edited, such a text reads back as it was given.
    std::optional<QString> m_textAsGiven;
};

} // namespace zun
