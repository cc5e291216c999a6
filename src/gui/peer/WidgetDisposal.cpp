#include "gui/peer/WidgetDisposal.h"

#include "gui/peer/Peer.h"
#include "misc/Ref.h"
#include "platform/window/InnerWindow.h"

#include <QCoreApplication>

namespace zun::WidgetDisposal {

namespace {

using Widgets = QList<QPointer<QWidget>>;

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

// The widgets of living components must not go with a dead container that still shows them.
void detachSurvivors(const QWidget& container)
{
    for (const QWidget* child : container.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (Peer* survivor = Peer::of(child))
            survivor->detach();
        else
            detachSurvivors(*child);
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
            detachSurvivors(*widget);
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

void add(QWidget& widget)
{
    (widget.testAttribute(Qt::WA_WState_Created) ? waiting().shown : waiting().unshown) += &widget;
    if (qApp && !std::exchange(waiting().scheduled, true))
        QMetaObject::invokeMethod(qApp, deleteEverything, Qt::QueuedConnection);
}

void deleteUnshown()
{
    if (!waiting().unshown.isEmpty())
        deleteAll(waiting().unshown);
}

} // namespace zun::WidgetDisposal
