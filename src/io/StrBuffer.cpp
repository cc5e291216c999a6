#include "io/StrBuffer.h"

#include "Globals.h"

#include <algorithm>

namespace zun {
namespace {

int widthOf(QStringView text, int max)
{
    qint64 width = 0;
    for (const QChar unit : text) {
        width += unit == '\t' ? StrBuffer::tabSize() : 1;
        if (width > max)
            break;
    }
    return static_cast<int>(std::min<qint64>(width, std::numeric_limits<int>::max()));
}

} // namespace

void StrBuffer::setString(QString text)
{
    m_text = std::move(text);
    m_readPos = 0;
}

void StrBuffer::setLength(qsizetype length)
{
    m_text.truncate(length);
    if (length == 0)
        m_readPos = 0;
}

int StrBuffer::tabSize()
{
    return std::clamp(Globals::DEFAULT_TAB_SIZE, 0, 1000);
}

int StrBuffer::outputColsThreshold()
{
    return static_cast<int>(3LL * Globals::MAX_OUTPUT_COLS / 4);
}

QString StrBuffer::offsetStr(int columns)
{
    if (columns <= 0)
        return {};
    const int tabs = tabSize() > 0 ? (columns - 1) / tabSize() : 0;
    return QString(tabs, '\t') + QString(columns - tabs * tabSize(), ' ');
}

qsizetype StrBuffer::startOfLastLine() const
{
    return m_text.lastIndexOf('\n') + 1;
}

int StrBuffer::physicalLineLength(qsizetype start, int max) const
{
    return widthOf(QStringView(m_text).mid(start), max);
}

int StrBuffer::physicalLastLineBlankPrefix(int max) const
{
    const QStringView line = QStringView(m_text).mid(startOfLastLine());
    const auto end = std::ranges::find_if(line, [](QChar unit) { return unit != ' ' && unit != '\t'; });
    return widthOf(line.first(end - line.begin()), max);
}

bool StrBuffer::newLinePhysicalOffsetTo(int column, bool between, bool shifted)
{
    const auto writeMarker = [&](char arrow) {
        append("\n\t// ").append(arrow).append(QString(std::max(0, column - tabSize() - 4), '-')).append(arrow);
    };
    if (between && column > outputColsThreshold()) {
        if (!shifted)
            writeMarker('<');
        column = tabSize();
        shifted = true;
    } else if (!between && shifted) {
        writeMarker('>');
    }
    append('\n').append(offsetStr(column));
    return shifted;
}

} // namespace zun
