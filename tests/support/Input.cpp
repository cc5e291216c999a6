/*
 * Turns points of a widget into points of its real window and sends Qt test events there, with
 * helpers that find windows and buttons and read back what was painted. Mouse steps pass through
 * aimAt(), which settles the event loop, checks the widget and settles again. Keys go to the open
 * popup, or else to the program window.
 */
#include "support/Input.h"

#include "platform/window/InnerWindow.h"
#include "platform/window/ProgramWindow.h"
#include "platform/window/WindowHost.h"

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

namespace zun::test {

namespace {

// For a widget at (400, 20) in its window, the point (100, 14) becomes (500, 34).
QPoint inWindow(const QWidget& widget, At point)
{
    return widget.mapTo(widget.window(), point.value_or(widget.rect().center()));
}

// Runs a mouse step with the real window of a widget, which must be on the screen.
void aimAt(QWidget* widget, const std::function<void(QWindow*)>& step)
{
    settle();
    // A failed assertion leaves only this function: the step is skipped and the failure recorded,
    // but the calling test runs on.
    ASSERT_TRUE(widget && widget->isVisible()) << "the widget is not on the screen";
    step(widget->window()->windowHandle());
    settle();
}

QWindow* keyboardWindow()
{
    QWidget* popup = QApplication::activePopupWidget();
    return (popup ? popup : &ProgramWindow::instance())->windowHandle();
}

} // namespace

void settle()
{
    // What is delivered queues more: a change asks for a layout, and that for a paint.
    for (int round = 0; round < 4; ++round) {
        QCoreApplication::processEvents();
        // processEvents() leaves deferred deletions waiting when called from outside an event
        // loop, so they are sent explicitly.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

bool eventually(const std::function<bool()>& condition)
{
    return QTest::qWaitFor(condition, 5000);
}

void click(QWidget* widget, At point, Qt::MouseButton button, Qt::KeyboardModifiers modifiers)
{
    // The point is worked out inside the step, after the layout has settled and the widget is
    // known not to be null.
    aimAt(widget, [&](QWindow* window) { QTest::mouseClick(window, button, modifiers, inWindow(*widget, point)); });
}

void doubleClick(QWidget* widget, At point)
{
    aimAt(widget, [&](QWindow* window) { QTest::mouseDClick(window, Qt::LeftButton, {}, inWindow(*widget, point)); });
}

void hover(QWidget* widget, At point)
{
    aimAt(widget, [&](QWindow* window) { QTest::mouseMove(window, inWindow(*widget, point)); });
}

void drag(QWidget* widget, QPoint from, QPoint to)
{
    aimAt(widget, [&](QWindow* window) {
        // Both ends are fixed before the press, because the widget may move with the drag. From
        // (100, 14) to (150, 114) in a window at (400, 20), the pointer goes from (500, 34) over
        // (525, 84) to (550, 134).
        const QPoint start = inWindow(*widget, from);
        const QPoint end = inWindow(*widget, to);
        QTest::mouseMove(window, start);
        QTest::mousePress(window, Qt::LeftButton, {}, start);
        QTest::mouseMove(window, (start + end) / 2);
        QTest::mouseMove(window, end);
        QTest::mouseRelease(window, Qt::LeftButton, {}, end);
    });
}

void press(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    settle();
    QTest::keyClick(keyboardWindow(), key, modifiers);
    settle();
}

void type(const QString& text)
{
    settle();
    // The window is looked up for each letter, so a popup that opens midway gets the rest. Qt's
    // key codes for Latin letters are those of the capitals, while the text keeps its case.
    for (const QChar letter : text)
        QTest::sendKeyEvent(QTest::Click, keyboardWindow(), Qt::Key(letter.toUpper().unicode()), letter, {});
    settle();
}

InnerWindow* topWindow()
{
    const auto& windows = WindowHost::instance().windows();
    return windows.isEmpty() ? nullptr : windows.last();
}

InnerWindow* windowTitled(const QString& title)
{
    const auto& windows = WindowHost::instance().windows();
    // Searched from the end, where the topmost window is, so that it wins among equal titles.
    const auto found = std::find_if(windows.rbegin(), windows.rend(), [&](auto* w) { return w->title() == title; });
    return found == windows.rend() ? nullptr : *found;
}

QAbstractButton* buttonOf(const QWidget* parent, const QString& text)
{
    // Lets a null from topWindow() pass through to click(), which reports it as a failure.
    if (!parent)
        return nullptr;
    for (QAbstractButton* button : parent->findChildren<QAbstractButton*>()) {
        if (button->text() == text)
            return button;
    }
    return parent->findChild<QAbstractButton*>(text);
}

QFileDialog* shownFileDialog()
{
    settle();
    return ProgramWindow::instance().findChild<QFileDialog*>();
}

void enterName(QFileDialog& dialog, const QString& path)
{
    // This is the object name inside Qt's own file dialog; a native dialog has no such child. The
    // key goes straight to the field, whatever holds the focus.
    auto* name = dialog.findChild<QLineEdit*>("fileNameEdit");
    name->setText(path);
    QTest::keyClick(name, Qt::Key_Return);
}

QImage shownImage(QWidget* widget, std::optional<QRect> area)
{
    settle();
    QWidget* window = widget->window();
    // The origin is passed explicitly, since an empty point would mean the centre.
    const QRect part(inWindow(*widget, area ? area->topLeft() : QPoint()), area ? area->size() : widget->size());
    const QPixmap picture = widget->isVisible() ? window->screen()->grabWindow(window->winId(), part.x(), part.y(),
                                                                               part.width(), part.height())
                                                : window->grab(part);
    return picture.toImage();
}

QColor colourAt(QWidget* widget, At point)
{
    return shownImage(widget, QRect(point.value_or(widget->rect().center()), QSize(1, 1))).pixelColor(0, 0);
}

void screenshot(const QString& name, QWidget* widget)
{
    settle();
    // Painted before the variable is read, so the painting code runs either way.
    const QPixmap picture = (widget ? widget : &ProgramWindow::instance())->grab();
    if (const QString folder = qEnvironmentVariable("ZUNARI_SHOTS"); !folder.isEmpty())
        picture.save(folder + '/' + name + ".png");
}

} // namespace zun::test
