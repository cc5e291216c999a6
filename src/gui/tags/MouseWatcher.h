// Lets a container see the mouse wherever it is inside it. Qt's widgets keep presses to themselves and get moves only
// on request, so one filter on the application tells every watcher around the widget that is hit, innermost first.
#pragma once

#include <QPoint>

class QWidget;

namespace zun {

struct MouseNotice {
    enum Kind {
        Press,
        Move,
        DoubleClick, // when the second click is complete
        Crossing,    // the pointer has entered or left a widget
    };

    Kind kind;
    const QWidget& target;
    QPoint globalPosition;
};

// A component that also derives from this gets the notices, under its guard and before the target gets the event.
class MouseWatcher {
public:
    virtual void mouseInside(const MouseNotice& notice) = 0;

protected:
    MouseWatcher();
    ~MouseWatcher() = default;
};

} // namespace zun
