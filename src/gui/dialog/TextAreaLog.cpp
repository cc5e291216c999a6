#include "gui/dialog/TextAreaLog.h"

#include "gui/text/TextWidgets.h"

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
    QTextCursor end(m_area->document());
    end.movePosition(QTextCursor::End);
    end.insertText(text);
    m_area->verticalScrollBar()->triggerAction(QAbstractSlider::SliderToMaximum);
}

} // namespace zun
