#include "gui/dialog/TextAreaLog.h"

#include "gui/text/TextWidgets.h"
#include "platform/window/LongLines.h"

#include <QScrollBar>

namespace zun {

QString TextAreaLog::text() const
{
    return m_area ? plainTextOf(*m_area->document()) : QString();
}

void TextAreaLog::setText(const QString& text)
{
    if (m_area)
        m_area->clear();
    append(text);
}

void TextAreaLog::append(const QString& text)
{
    if (!m_area)
        return;
    // The text must read back as it was printed, so it cannot be broken here; but looking for words is what is slow.
    if (text.size() > LONGEST_SHOWN_LINE && withLongLinesBroken(text).size() > text.size())
        m_area->setWordWrapMode(QTextOption::WrapAnywhere);
    QTextCursor end(m_area->document());
    end.movePosition(QTextCursor::End);
    end.insertText(text);
    m_area->verticalScrollBar()->triggerAction(QAbstractSlider::SliderToMaximum);
}

} // namespace zun
