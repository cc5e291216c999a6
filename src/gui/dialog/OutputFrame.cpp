/*
 * Gathers printed text in a string and copies what is new into a text area while the window shows.
 * setText() and append() change the string and ask catchUpSoon() for a pass, and catchUp() copies
 * whatever lies behind m_shownLength. show() asks for one too, which brings in the text printed
 * while the window was hidden.
 */
#include "gui/dialog/OutputFrame.h"

#include "gui/dialog/TextAreaLog.h"
#include "io/IOUtil.h"
#include "platform/window/InnerWindow.h"
#include "platform/window/LongLines.h"
#include "platform/window/WindowHost.h"

#include <QTextBlock>
#include <QTimer>

namespace zun {

namespace {

constexpr int STRIP_HEIGHT = 200;
constexpr int STRIP_MARGIN = 2;

OutputFrame* theFrame = nullptr;

} // namespace

OutputFrame& OutputFrame::create(Env& env)
{
    if (!theFrame) {
        theFrame = new OutputFrame;
        theFrame->pin();
        IOUtil::setStdStreamTextAreas(env, nullptr, theFrame, theFrame);
    }
    return *theFrame;
}

OutputFrame* OutputFrame::get()
{
    return theFrame;
}

InnerWindow& OutputFrame::show()
{
    if (!m_window)
        makeWindow();
    // Must come before catchUpSoon(), which does nothing for a window that is not shown.
    m_window->show();
    catchUpSoon();
    return *m_window;
}

void OutputFrame::setText(const QString& text)
{
    m_text = text;
    // Zero makes the next catchUp() clear the area before it writes.
    m_shownLength = 0;
    catchUpSoon();
}

void OutputFrame::append(const QString& text)
{
    m_text += text;
    catchUpSoon();
}

void OutputFrame::makeWindow()
{
    m_area = new QPlainTextEdit;
    m_area->setReadOnly(true);
    m_area->setUndoRedoEnabled(false);
    m_area->setFrameShape(QFrame::NoFrame);

    const QSize host = WindowHost::instance().size();
    m_window = new InnerWindow;
    m_window->setTitle("Output");
    m_window->setContent(m_area);
    // In a host of 800 by 600 the strip starts at 2, 400 and measures 796 by 200.
    m_window->setGeometry(STRIP_MARGIN, host.height() - STRIP_HEIGHT, host.width() - 2 * STRIP_MARGIN, STRIP_HEIGHT);
}

void OutputFrame::catchUpSoon()
{
    // The flag is tested last, so it is set only when a pass is really queued. A hundred appends
    // in one turn queue one pass.
    if (m_window && m_window->isShown() && !std::exchange(m_catchingUp, true))
        QTimer::singleShot(0, m_window, [this] { catchUp(); });
}

void OutputFrame::catchUp()
{
    m_catchingUp = false;
    if (m_shownLength == 0)
        m_area->clear();
    // A block's length counts its separator too: a last line "abc" has length 4 and column 3.
    // Breaking then continues from where the line stands.
    const int column = m_area->document()->lastBlock().length() - 1;
    TextAreaLog::appendAtOnce(*m_area, withLongLinesBroken(QStringView(m_text).sliced(m_shownLength), column));
    // Counts characters of m_text, not of the area, which may hold extra line breaks.
    m_shownLength = m_text.size();
}

} // namespace zun
