#include "platform/window/WindowHost.h"

#include "platform/window/InnerWindow.h"
#include "platform/window/ProgramWindow.h"
#include "platform/window/Theme.h"

#include <QApplication>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>

namespace zun {

namespace {

// A shortcut is delivered to its QShortcut or QAction.
const QWidget* nearestWidget(const QObject* object)
{
    while (object && !object->isWidgetType())
        object = object->parent();
    return static_cast<const QWidget*>(object);
}

} // namespace

WindowHost& WindowHost::instance()
{
    return ProgramWindow::instance().host();
}

WindowHost::WindowHost() : m_shield(new QWidget(this))
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_shield->setAttribute(Qt::WA_NoMousePropagation);
    m_shield->hide();
    qApp->installEventFilter(this);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* focus) { followFocus(focus); });
}

bool WindowHost::isBlocked(const QWidget* widget) const
{
    const qsizetype modal = topModalIndex();
    if (modal < 0 || !widget || widget == this || !isAncestorOf(widget))
        return false;
    return m_stack.indexOf(InnerWindow::containing(widget)) < modal;
}

void WindowHost::setBackdrop(QWidget* backdrop)
{
    m_backdrop = backdrop;
    backdrop->setParent(this);
    backdrop->setGeometry(rect());
    backdrop->lower();
    backdrop->show();
}

QRect WindowHost::visibleArea() const
{
    return rect() & parentWidget()->rect().translated(-pos());
}

bool WindowHost::eventFilter(QObject* receiver, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Shortcut:
    case QEvent::InputMethod: return isBlocked(nearestWidget(receiver));
    case QEvent::MouseButtonPress:
        // The shield is not enough: a press first moves the focus, and that alone can open a modal warning.
        if (isBlocked(nearestWidget(receiver)))
            return true;
        if (auto* widget = qobject_cast<QWidget*>(receiver))
            followPress(*widget, static_cast<QMouseEvent*>(event)->position().toPoint());
        return false;
    default: return false;
    }
}

void WindowHost::paintEvent(QPaintEvent* event)
{
    QPainter(this).fillRect(event->rect(), Theme::DESKTOP);
}

void WindowHost::resizeEvent(QResizeEvent*)
{
    m_shield->setGeometry(rect());
    if (m_backdrop)
        m_backdrop->setGeometry(rect());
}

// Windows keep the Tab key to themselves, so this is asked only from the backdrop or when nothing has the focus.
bool WindowHost::focusNextPrevChild(bool next)
{
    if (m_active)
        return m_active->focusNextPrevChild(next);
    return QWidget::focusNextPrevChild(next);
}

// A window takes the windows that it owns along, so that they stay above it.
void WindowHost::putOnTop(InnerWindow& window)
{
    m_stack.removeOne(&window);
    const auto owned = std::stable_partition(m_stack.begin(), m_stack.end(),
                                             [&](const InnerWindow* other) { return !other->isOwnedBy(window); });
    m_stack.insert(owned, &window);
    restack();
}

// Activates a window that was put on top, unless it has been hidden or covered by a modal one since.
void WindowHost::activateTop(InnerWindow& window)
{
    if (window.isShown())
        activate(isBlocked(&window) ? m_stack.last() : &window);
}

void WindowHost::withdraw(InnerWindow& window)
{
    if (!m_stack.removeOne(&window))
        return;
    restack();
    if (m_active == &window)
        activate(m_stack.isEmpty() ? nullptr : m_stack.last());
}

void WindowHost::restack()
{
    const qsizetype modal = topModalIndex();
    // Downwards from the top: Qt repaints a widget only when its place really changes.
    QWidget* above = nullptr;
    const auto placeNext = [&](QWidget* widget) {
        above ? widget->stackUnder(above) : widget->raise();
        above = widget;
    };
    for (qsizetype i = m_stack.size() - 1; i >= 0; --i) {
        placeNext(m_stack[i]);
        placeNext(m_stack[i]->m_shadow);
        if (i == modal)
            placeNext(m_shield);
    }
    m_shield->setVisible(modal >= 0);
}

void WindowHost::activate(InnerWindow* window)
{
    // A field that is being left may open a message. Qt then never tells where the focus was going.
    if (QWidget* focus = QApplication::focusWidget(); m_active && m_active != window && m_active->isAncestorOf(focus))
        m_active->m_lastFocus = focus;
    markActive(window);
    if (window)
        window->takeFocus();
    else
        (m_backdropFocus ? m_backdropFocus.data() : this)->setFocus(Qt::ActiveWindowFocusReason);
}

void WindowHost::markActive(InnerWindow* window)
{
    if (window == m_active)
        return;
    for (InnerWindow* changed : {std::exchange(m_active, window), window}) {
        if (changed)
            changed->updateChrome();
    }
}

// Windows are deleted with the host. They must not hand the focus round or call back while that happens.
void WindowHost::shutDown()
{
    qApp->removeEventFilter(this);
    disconnect(qApp, nullptr, this, nullptr);
    for (InnerWindow* window : std::exchange(m_stack, {}))
        window->m_shown = false;
    m_active = nullptr;
}

qsizetype WindowHost::topModalIndex() const
{
    qsizetype i = m_stack.size() - 1;
    while (i >= 0 && !m_stack[i]->isModal())
        --i;
    return i;
}

void WindowHost::followFocus(QWidget* focus)
{
    if (!focus || focus == this || !isAncestorOf(focus))
        return;
    InnerWindow* window = InnerWindow::containing(focus);
    (window ? window->m_lastFocus : m_backdropFocus) = focus;
    if (isBlocked(focus) || (window && !window->isShown()))
        activate(m_active);
    else
        markActive(window);
}

void WindowHost::followPress(QWidget& receiver, const QPoint& position)
{
    // A press comes by again for each parent that it is passed to, and by then it may have opened another window.
    if (receiver.childAt(position))
        return;
    InnerWindow* window = InnerWindow::containing(&receiver);
    if (window && window->isShown() && (window != m_active || window != m_stack.last()))
        window->bringToFront();
}

} // namespace zun
