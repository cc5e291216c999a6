// The growable text that every node prints into and every buffer stream reads from. It also measures lines, with a
// tab as Globals::DEFAULT_TAB_SIZE columns wherever it stands, for the printer of composite values.
#pragma once

#include <QSet>
#include <QString>

#include <limits>

namespace zun {

class AbsNode;

class StrBuffer {
public:
    StrBuffer() = default;
    explicit StrBuffer(QString text) : m_text(std::move(text)) {}

    const QString& getString() const { return m_text; }
    qsizetype length() const { return m_text.size(); }

    void setString(QString text);
    void flush() { setString({}); }
    void setLength(qsizetype length);

    template <class Text>
    StrBuffer& append(const Text& text)
    {
        m_text.append(text);
        return *this;
    }

    // The next UTF-16 unit, or -1 at the end.
    int read() { return m_readPos < m_text.size() ? m_text.at(m_readPos++).unicode() : -1; }
    void reset() { m_readPos = 0; }

    // Scripts can set any tab size; this is that size within bounds fit for counting.
    static int tabSize();

    // Columns beyond this one are too far right for the elements of a composite.
    static int outputColsThreshold();

    // The tabs and blanks that fill so many columns.
    static QString offsetStr(int columns);

    qsizetype startOfLastLine() const;

    // The width of the text from `start` to its end; counting stops once it exceeds `max`.
    int physicalLineLength(qsizetype start, int max) const;
    int physicalLastLineLength(int max) const { return physicalLineLength(startOfLastLine(), max); }
    int physicalLastLineBlankPrefix(int max) const;

    // Starts a line at the column. Elements that would stand beyond the threshold are shifted to the left, between two
    // comment lines; the answer tells whether they are, and is passed back in as `shifted`.
    bool newLinePhysicalOffsetTo(int column, bool between, bool shifted);

    // The state of the print in progress; see Printing.h.
    struct PrintState {
        QSet<const AbsNode*> visited;
        qsizetype giveUpAt = std::numeric_limits<qsizetype>::max();
    };
    PrintState printState;

private:
    QString m_text;
    qsizetype m_readPos = 0;
};

} // namespace zun
