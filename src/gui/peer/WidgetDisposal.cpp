#include "gui/peer/WidgetDisposal.h"

#include "gui/peer/Peer.h"
#include "misc/Ref.h"
#include "platform/window/InnerWindow.h"

#include <QCoreApplication>

namespace zun::WidgetDisposal {

namespace {

using Widgets = QList<QPointer<QWidget>>;

constexpr char WAS_SHOWN[] = "wasShown";

// Qt itself forgets this when a widget changes its parent.
class ShowingRecorder final : public QObject {
    bool eventFilter(QObject* widget, QEvent* event) override
    {
        if (event->type() == QEvent::Show)
            widget->setProperty(WAS_SHOWN, true);
        return false;
    }
};

bool wasShown(const QWidget& widget)
{
    return widget.property(WAS_SHOWN).isValid();
}

struct Waiting {
    Widgets unshown;
    Widgets shown;
    bool scheduled = false;
};

Waiting& waiting()
{
    static Immortal<Waiting> widgets;
    return *widgets;
}

// A dead container must not take along the widgets of living components, nor those that have to wait longer than it.
void detachSurvivors(const QWidget& container, bool spareShown)
{
    for (QWidget* child : container.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (Peer* survivor = Peer::of(child))
            survivor->detach();
        else if (spareShown && wasShown(*child))
            child->setParent(nullptr);
        else
            detachSurvivors(*child, spareShown);
    }
}

// Outermost first: Qt deletes a whole tree far faster than it takes the children out one by one.
void deleteAll(Widgets& list)
{
    const Widgets widgets = std::exchange(list, {});
    for (const bool outermostOnly : {true, false}) {
        for (const QPointer<QWidget>& widget : widgets) {
            if (!widget || (outermostOnly && widget->parentWidget() && !qobject_cast<InnerWindow*>(widget)))
                continue;
            detachSurvivors(*widget, !wasShown(*widget));
            delete widget;
        }
    }
}

void deleteEverything()
{
    waiting().scheduled = false;
    deleteAll(waiting().shown);
    deleteAll(waiting().unshown);
}

} // namespace

void watch(QWidget& widget)
{
    static Immortal<ShowingRecorder> recorder;
    widget.installEventFilter(&*recorder);
}

void add(QWidget& widget)
{
    (wasShown(widget) ? waiting().shown : waiting().unshown) += &widget;
    if (qApp && !std::exchange(waiting().scheduled, true))
        QMetaObject::invokeMethod(qApp, deleteEverything, Qt::QueuedConnection);
}

void deleteUnshown()
{
    if (!waiting().unshown.isEmpty())
        deleteAll(waiting().unshown);
}

} // namespace zun::WidgetDisposal
