#include "gui/dialog/TextAreaLog.h"

#include "gui/text/TextWidgets.h"
#include "platform/window/LongLines.h"

#include <QScrollBar>
#include <QTextBlock>
#include <QTimer>

namespace zun {

QString TextAreaLog::text() const
{
    catchUp();
    return m_area ? plainTextOf(*m_area->document()) : QString();
}

void TextAreaLog::setText(const QString& text)
{
    m_gathered.clear();
    if (m_area)
        m_area->clear();
    append(text);
}

void TextAreaLog::append(const QString& text)
{
    if (!m_area || text.isEmpty())
        return;
    if (m_gathered.isEmpty())
        QTimer::singleShot(0, m_area, [log = Ref(this)] { log->catchUp(); });
    m_gathered += text;
}

void TextAreaLog::catchUp() const
{
    if (const QString text = std::exchange(m_gathered, {}); m_area && !text.isEmpty())
        appendAtOnce(*m_area, text);
}

void TextAreaLog::appendAtOnce(QPlainTextEdit& area, const QString& text)
{
    // The text must read back as it was printed, so it cannot be broken here; but looking for words is what is slow.
    if (withLongLinesBroken(text, area.document()->lastBlock().length() - 1).size() > text.size())
        area.setWordWrapMode(QTextOption::WrapAnywhere);
    QTextCursor end(area.document());
    end.movePosition(QTextCursor::End);
    end.insertText(text);
    area.verticalScrollBar()->triggerAction(QAbstractSlider::SliderToMaximum);
}

} // namespace zun
