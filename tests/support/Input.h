// Plays the user. Mouse and keys enter at the real window, as a display's would, so that they meet whatever covers a
// widget or holds the focus. Each step lets the event loop catch up before and after.
#pragma once

#include <QAbstractButton>
#include <QImage>
#include <QWidget>

#include <functional>
#include <optional>

class QFileDialog;

namespace zun {
class InnerWindow;
}

namespace zun::test {

// A point of a widget; its centre when left out.
using At = std::optional<QPoint>;

// Delivers all that is queued: layouts, paints, completions and deletions.
void settle();

// Runs the event loop until the condition holds; false after five seconds.
bool eventually(const std::function<bool()>& condition);

void click(QWidget* widget, At point = {}, Qt::MouseButton button = Qt::LeftButton,
           Qt::KeyboardModifiers modifiers = {});
void doubleClick(QWidget* widget, At point = {});
void hover(QWidget* widget, At point = {});
void drag(QWidget* widget, QPoint from, QPoint to);

void press(Qt::Key key, Qt::KeyboardModifiers modifiers = {});
void type(const QString& text);

// The topmost shown inner window, or the topmost with this title; null when there is none.
InnerWindow* topWindow();
InnerWindow* windowTitled(const QString& title);

// The button with this text, or else this object name, inside a widget; null when there is none.
QAbstractButton* buttonOf(const QWidget* parent, const QString& text);

// The open file dialog, if any, and typing a name into it followed by Enter.
QFileDialog* shownFileDialog();
void enterName(QFileDialog& dialog, const QString& path);

// What the screen shows of a widget, or of an area of it, so that a part that was changed and never painted again
// shows as it is. A widget that is not shown is painted for the purpose.
QImage shownImage(QWidget* widget, std::optional<QRect> area = {});

// The colour that the user sees at a point of a widget.
QColor colourAt(QWidget* widget, At point = {});

// Saves a picture of the program window, or of one widget, as <name>.png in the folder that ZUNARI_SHOTS names.
// Without that variable it only paints.
void screenshot(const QString& name, QWidget* widget = nullptr);

} // namespace zun::test
