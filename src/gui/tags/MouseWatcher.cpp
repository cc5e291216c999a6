/*
 * Turns the application's mouse events into notices for the watchers around the widget that is
 * hit. The first watcher to be constructed installs the one filter. eventFilter() has kindOf()
 * sort the event, and tellWatchers() then climbs from the hit widget through its parents, stopping
 * short of the window. The filter itself answers false throughout, so the event goes on to its
 * receiver.
 */
#include "gui/tags/MouseWatcher.h"

#include "gui/tags/GuiComp.h"

#include <QApplication>
#include <QMouseEvent>

namespace zun {

namespace {

class MouseRouter final : public QObject {
public:
    MouseRouter() : QObject(qApp) { qApp->installEventFilter(this); }

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override
    {
        if (!receiver->isWidgetType())
            return false;
        if (const std::optional<MouseNotice::Kind> kind = kindOf(*event)) {
            // Enter and Leave do not arrive as QMouseEvent, so the cast holds for the other kinds
            // only and a crossing carries a null point.
            const QPoint position = *kind == MouseNotice::Crossing
                                        ? QPoint()
                                        : static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
            tellWatchers({*kind, *static_cast<QWidget*>(receiver), position});
        }
        return false;
    }

private:
    std::optional<MouseNotice::Kind> kindOf(const QEvent& event)
    {
        if (event.type() == QEvent::Enter || event.type() == QEvent::Leave)
            return MouseNotice::Crossing;
        // An event that a widget ignores comes again for each of its parents, but no longer as spontaneous.
        if (!event.spontaneous())
            return std::nullopt;
        switch (event.type()) {
        case QEvent::MouseMove: return MouseNotice::Move;
        case QEvent::MouseButtonPress: m_inSecondClick = false; return MouseNotice::Press;
        case QEvent::MouseButtonDblClick: m_inSecondClick = true; return MouseNotice::Press;
        case QEvent::MouseButtonRelease:
            // Qt sends press, release, double-click, release. The first release finds the flag
            // false and gives no notice; the second finds it true, gives DoubleClick and clears
            // it.
            return std::exchange(m_inSecondClick, false) ? std::optional(MouseNotice::DoubleClick) : std::nullopt;
        default: return std::nullopt;
        }
    }

    static void tellWatchers(const MouseNotice& notice)
    {
        // The watchers are collected before any is told, because a notice may change the widget
        // tree that the loop walks. The Refs keep them alive meanwhile.
        std::vector<Ref<GuiComp>> watchers;
        for (const QWidget* widget = &notice.target; widget && !widget->isWindow(); widget = widget->parentWidget()) {
            const Peer* peer = Peer::of(widget);
            if (peer && !peer->component()->isDying() && peer->component()->is<MouseWatcher>())
                watchers.emplace_back(peer->component());
        }
        for (const Ref<GuiComp>& watcher : watchers)
            watcher->guarded([&] { watcher->as<MouseWatcher>()->mouseInside(notice); });
    }

    bool m_inSecondClick = false;
};

} // namespace

MouseWatcher::MouseWatcher()
{
    [[maybe_unused]] static const auto* router = new MouseRouter;
}

} // namespace zun
