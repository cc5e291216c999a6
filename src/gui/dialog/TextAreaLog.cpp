#include "gui/dialog/TextAreaLog.h"

#include <QScrollBar>

namespace zun {

// toPlainText() would turn no-break spaces into blanks.
QString TextAreaLog::text() const
{
    return m_area ? m_area->document()->toRawText().replace(QChar::ParagraphSeparator, u'\n') : QString();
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
