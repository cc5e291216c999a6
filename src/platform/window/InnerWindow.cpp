/*
 * Runs a window that lives inside the host widget: its state, geometry, frame parts, focus memory
 * and painting. Setters that affect the look store a field and then go through arrange() or
 * updateChrome(), which bring the title bar, resize border and shadow in line with the fields.
 * Showing leads from setVisible() to enterHost(), which builds those parts the first time, puts
 * the window on the host's stack and activates it; hiding leads to leaveHost(). m_shown changes
 * before Qt's own visibility does, so the steps in between can rely on it.
 */
#include "platform/window/InnerWindow.h"

#include "platform/window/ProgramWindow.h"
#include "platform/window/WindowChrome.h"
#include "platform/window/WindowHost.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>

namespace zun {

namespace {

constexpr int ICONIFIED_WIDTH = 240;

// A widget may ask for the focus before it is in any window. It then carries the number of its request.
constexpr char EARLY_FOCUS_REQUEST[] = "earlyFocusRequest";
// Counts up from 1, so 0, which a widget without the property yields, means that it never asked.
qint64 earlyFocusRequests = 0;

QWidget* latestEarlyRequester(const QWidget& window)
{
    // The highest number wins, so the latest request counts. As long as nobody has asked early,
    // the search through all children is spared and the empty list gives null.
    const auto number = [](const QWidget* widget) { return widget->property(EARLY_FOCUS_REQUEST).toLongLong(); };
    const QList<QWidget*> widgets = earlyFocusRequests ? window.findChildren<QWidget*>() : QList<QWidget*>();
    const auto latest = std::ranges::max_element(widgets, {}, number);
    return latest != widgets.end() && number(*latest) ? *latest : nullptr;
}

} // namespace

InnerWindow::InnerWindow()
{
    ProgramWindow::instance(); // installs the theme
    setAttribute(Qt::WA_NoMousePropagation);
    setGeometry(0, 0, 0, 0);
}

InnerWindow::~InnerWindow()
{
    if (m_shown)
        WindowHost::instance().withdraw(*this);
    // Qt's clean-up of children does not reach the shadow. The QPointer is null if it was never
    // made or is already gone, and deleting null does nothing.
    delete m_shadow;
}

InnerWindow* InnerWindow::containing(const QWidget* widget)
{
    // The search starts at the widget itself, so a window contains itself, and ends at the nearest
    // window. Null gives null.
    for (; widget; widget = widget->parentWidget()) {
        if (const auto* window = qobject_cast<const InnerWindow*>(widget))
            return const_cast<InnerWindow*>(window);
    }
    return nullptr;
}

void InnerWindow::requestFocus(QWidget& widget)
{
    // Inside a window the wish is kept in m_lastFocus, which takeFocus() reads; outside, the
    // widget is numbered for latestEarlyRequester() to find later.
    InnerWindow* window = containing(&widget);
    if (window)
        window->m_lastFocus = &widget;
    else
        widget.setProperty(EARLY_FOCUS_REQUEST, ++earlyFocusRequests);
    if (widget.isVisible() && !WindowHost::instance().isBlocked(&widget))
        widget.setFocus(Qt::OtherFocusReason);
}

void InnerWindow::passFocusOn(QWidget& widget)
{
    const InnerWindow* window = containing(&widget);
    // With a proxy, it is the proxy that really holds the focus, so the walk along the chain
    // starts there.
    QWidget* from = widget.focusProxy() ? widget.focusProxy() : &widget;
    if (QWidget* next = window ? window->nextTabStop(from, true) : nullptr)
        requestFocus(*next);
}

void InnerWindow::setTitle(const QString& title)
{
    m_title = title;
    setAccessibleName(title);
    updateChrome();
}

void InnerWindow::setIcon(const QPixmap& icon)
{
    m_icon = icon;
    updateChrome();
}

void InnerWindow::setContent(QWidget* content)
{
    adopt(m_content, content);
    content->setAutoFillBackground(true);
}

// Its owner may have put the bar somewhere else since.
QWidget* InnerWindow::menuBar() const
{
    return m_menuBar && m_menuBar->parentWidget() == this ? m_menuBar.data() : nullptr;
}

void InnerWindow::setMenuBar(QWidget* menuBar)
{
    adopt(m_menuBar, menuBar);
}

void InnerWindow::adopt(QPointer<QWidget>& place, QWidget* widget)
{
    // The old widget is let go only while it is still a child of this window. Passing the same
    // widget again keeps it, and null merely clears the place.
    if (place && place != widget && place->parentWidget() == this)
        place->setParent(nullptr);
    place = widget;
    if (widget && widget->parentWidget() != this) {
        widget->setParent(this);
        // Qt hides what moves into a shown widget; only what was hidden on purpose is to stay so.
        if (widget->isHidden() && !widget->testAttribute(Qt::WA_WState_ExplicitShowHide))
            widget->show();
    }
    arrange();
}

QPushButton* InnerWindow::defaultButton() const
{
    return m_defaultButton;
}

void InnerWindow::setDefaultButton(QPushButton* button)
{
    if (m_defaultButton)
        m_defaultButton->setDefault(false);
    m_defaultButton = button;
    if (button)
        button->setDefault(true);
}

void InnerWindow::setOwner(InnerWindow* owner)
{
    // An owner that is this window, or is owned by it through any number of steps, is refused: the
    // ring would keep the loop in isOwnedBy() from ending. If A is owned by B, then B.setOwner(A)
    // changes nothing. Null clears the owner.
    if (owner != this && !(owner && owner->isOwnedBy(*this)))
        m_owner = owner;
}

bool InnerWindow::isOwnedBy(const InnerWindow& window) const
{
    const InnerWindow* owner = m_owner;
    while (owner && owner != &window)
        owner = owner->m_owner;
    return owner;
}

void InnerWindow::setModal(bool modal)
{
    // std::exchange() stores the new value and returns the old one. A window that is not shown
    // only remembers it.
    if (std::exchange(m_modal, modal) == modal || !m_shown)
        return;
    modal ? bringToFront() : WindowHost::instance().restack();
    updateChrome();
}

void InnerWindow::setResizable(bool resizable)
{
    m_resizable = resizable;
    arrange();
}

void InnerWindow::setDecorated(bool decorated)
{
    m_decorated = decorated;
    arrange();
}

void InnerWindow::setClosable(bool closable)
{
    m_closable = closable;
    updateChrome();
}

void InnerWindow::requestClose()
{
    // A copy, since the action may replace itself.
    if (const auto action = m_closeAction)
        action();
    else
        hide();
}

void InnerWindow::setMaximised(bool maximised)
{
    // Read before the field changes, because only the step out of the normal state may save the
    // bounds. A window that is maximised and then iconified keeps those from before both.
    const bool wasNormal = !m_maximised && !m_iconified;
    if (std::exchange(m_maximised, maximised) != maximised)
        applyState(wasNormal);
}

void InnerWindow::setIconified(bool iconified)
{
    const bool wasNormal = !m_maximised && !m_iconified;
    if (std::exchange(m_iconified, iconified) != iconified)
        applyState(wasNormal);
}

void InnerWindow::applyState(bool wasNormal)
{
    if (wasNormal)
        m_normalBounds = geometry();
    // From normal bounds of 400 x 300 at (50, 60), maximising gives the screen at (0, 0), and
    // iconifying as well gives a bar 240 wide at (0, 0). Undoing both, in either order, ends at
    // (50, 60) with 400 x 300 again.
    QRect bounds = m_maximised ? QRect(QPoint(), screenSize()) : m_normalBounds;
    if (m_iconified)
        bounds.setSize({ICONIFIED_WIDTH, TitleBar::HEIGHT + 1});
    if (m_content)
        m_content->setVisible(!m_iconified);
    setGeometry(bounds);
    m_shown ? validate() : arrange();
}

void InnerWindow::setVisible(bool visible)
{
    // A repeated call stops here. The two paths below call QWidget::setVisible() directly, so they
    // do not come back through this override.
    if (std::exchange(m_shown, visible) == visible)
        return;
    visible ? enterHost() : leaveHost();
    // Showing runs listeners, and one of them may have hidden the window again.
    if (m_shown == visible)
        Q_EMIT shownChanged(visible);
}

void InnerWindow::enterHost()
{
    WindowHost& host = WindowHost::instance();
    if (!m_shadow) {
        // setParent() moves a widget to (0, 0) of its new parent, so the bounds are taken before
        // it and put back after it.
        const QRect bounds = geometry();
        setParent(&host);
        setGeometry(bounds);
        makeChrome();
    }
    // Bounds that were given after the window had been maximised are the ones to come back to.
    if (m_maximised && !m_iconified && size() != screenSize())
        applyState(true);
    // On the stack first, so that a window which a listener opens meanwhile comes to lie above this one.
    host.putOnTop(*this);
    validate();
    // m_shown is read afresh at each step: if a listener hides the window meanwhile, the remaining
    // steps must not show it again.
    QWidget::setVisible(m_shown);
    m_shadow->setVisible(m_shown && m_decorated);
    host.activateTop(*this);
}

void InnerWindow::leaveHost()
{
    // The focus goes first; Qt would pass it on like a Tab key, and a field takes that as the end of its edit.
    WindowHost::instance().withdraw(*this);
    QWidget::setVisible(m_shown);
    m_shadow->setVisible(m_shown && m_decorated);
}

bool InnerWindow::isActive() const
{
    return m_shown && WindowHost::instance().activeWindow() == this;
}

void InnerWindow::bringToFront()
{
    if (!m_shown)
        return;
    WindowHost::instance().putOnTop(*this);
    WindowHost::instance().activateTop(*this);
}

void InnerWindow::validate()
{
    // isEmpty() is true if either side is missing, but only that side is filled in: 300 x 0 keeps
    // its width of 300 and takes the preferred height, at most the host's.
    if (size().isEmpty()) {
        const QSize wanted = sizeHint().boundedTo(WindowHost::instance().size());
        resize(width() > 0 ? width() : wanted.width(), height() > 0 ? height() : wanted.height());
    }
    arrange();
}

void InnerWindow::centreOver(const QWidget* reference)
{
    // Centring needs the final size, so missing sides are filled in first.
    validate();
    const WindowHost& host = WindowHost::instance();
    const QRect sight = host.visibleArea();
    const bool usable = reference && reference->isVisible() && host.isAncestorOf(reference);
    const QRect area = usable ? QRect(reference->mapTo(&host, QPoint()), reference->size()) : sight;
    // The lower limit is applied last, so a window too large for the room lines up with its left
    // or top edge. In a room from 0 to 800, a length of 200 wanted at 650 starts at 600, and a
    // length of 1000 wanted at -100 starts at 0.
    const auto fit = [](int start, int length, int low, int room) {
        return std::max(low, std::min(start, low + room - length));
    };
    move(fit(area.x() + (area.width() - width()) / 2, width(), sight.x(), sight.width()),
         fit(area.y() + (area.height() - height()) / 2, height(), sight.y(), sight.height()));
}

QMargins InnerWindow::decoration() const
{
    return m_decorated ? QMargins(1, TitleBar::HEIGHT, 1, 1) : QMargins();
}

QSize InnerWindow::sizeHint() const
{
    // The menu bar sets a least width and adds its height: content of 300 x 200 with a bar of 350
    // x 24 makes 350 x 224, to which the decoration is added.
    const QSize least(menuBarHeight() > 0 ? menuBar()->sizeHint().width() : 0, 0);
    const QSize inside = m_content ? m_content->sizeHint().expandedTo(least) : least;
    const QSize whole = (inside + QSize(0, menuBarHeight())).grownBy(decoration());
    return m_decorated ? whole.expandedTo(ResizeBorder::SMALLEST_WINDOW) : whole;
}

int InnerWindow::menuBarHeight() const
{
    const QWidget* bar = menuBar();
    // isHidden() and not isVisible(), so that the bar already counts before the window itself is
    // on screen.
    return bar && !bar->isHidden() ? bar->sizeHint().height() : 0;
}

void InnerWindow::makeChrome()
{
    m_titleBar = new TitleBar(*this);
    m_resizeBorder = new ResizeBorder(*this);
    m_shadow = new WindowShadow(*this);
}

void InnerWindow::updateChrome()
{
    // Before the first showing there is nothing to update; arrange() brings the new parts up to
    // date once they are made.
    if (!m_shadow)
        return;
    m_titleBar->follow();
    m_shadow->update();
}

void InnerWindow::arrange()
{
    if (m_shadow) {
        m_titleBar->setGeometry(0, 0, width(), TitleBar::HEIGHT);
        m_titleBar->setVisible(m_decorated);
        m_titleBar->follow();
        m_resizeBorder->setGeometry(rect());
        m_resizeBorder->setVisible(m_decorated && m_resizable && !m_maximised && !m_iconified);
        // Raised each time, since a content widget or menu bar adopted later would otherwise lie
        // above it.
        m_resizeBorder->raise();
        m_shadow->setGeometry(geometry() + WindowShadow::REACH);
        m_shadow->setVisible(m_decorated && isVisible());
    }
    // When rolled up, content and menu bar keep their last geometry and are not squeezed into the
    // title bar's height.
    if (m_iconified)
        return;
    const QRect inside = rect() - decoration();
    const int barHeight = menuBarHeight();
    if (QWidget* bar = menuBar())
        bar->setGeometry(inside.x(), inside.y(), inside.width(), barHeight);
    if (m_content)
        m_content->setGeometry(inside.adjusted(0, barHeight, 0, 0));
}

bool InnerWindow::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::Move:
        // The shadow is no child of the window and does not move along by itself.
        if (m_shadow)
            m_shadow->setGeometry(geometry() + WindowShadow::REACH);
        break;
    case QEvent::Resize:
    case QEvent::LayoutRequest: arrange(); break;
    case QEvent::Wheel: event->accept(); return true; // or the whole host would scroll
    default: break;
    }
    return QWidget::event(event);
}

void InnerWindow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The border colour fills everything under the title bar, and the background then covers all
    // but one pixel at the left, right and bottom. The order matters.
    const QRect below = rect().adjusted(0, decoration().top(), 0, 0);
    if (m_decorated)
        painter.fillRect(below, TitleBar::BORDER);
    painter.fillRect(rect() - decoration(), palette().window());
}

// Keys that no widget of the window wanted end here; passed on, they would scroll the host.
void InnerWindow::keyPressEvent(QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // The button may have been hidden or moved to another window since it was set; then Enter does
    // nothing here.
    if (enter && m_defaultButton && m_defaultButton->isVisibleTo(this) && containing(m_defaultButton) == this)
        m_defaultButton->click();
    event->accept();
}

bool InnerWindow::focusNextPrevChild(bool next)
{
    QWidget* focus = window()->focusWidget();
    // The walk starts at the focused widget if it is in this window, else at the window itself.
    // Returning true even without a stop keeps Qt from carrying the focus on to another window.
    if (QWidget* stop = nextTabStop(isAncestorOf(focus) ? focus : this, next)) {
        window()->setAttribute(Qt::WA_KeyboardFocusChange);
        stop->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    }
    return true;
}

void InnerWindow::takeFocus()
{
    // The remembered widget comes first, then the latest early request, then the first Tab stop,
    // and last the window itself. A choice that has since left the window, been disabled or been
    // hidden is passed over.
    QWidget* target = m_lastFocus && m_lastFocus != this ? m_lastFocus.data() : latestEarlyRequester(*this);
    if (!target || !isAncestorOf(target) || !target->isEnabled() || !target->isVisibleTo(this))
        target = nextTabStop(this, true);
    (target ? target : this)->setFocus(Qt::ActiveWindowFocusReason);
}

// All inner windows share the focus chain of the one real window; this walks it and skips what belongs to others.
QWidget* InnerWindow::nextTabStop(QWidget* from, bool forward) const
{
    QWidget* candidate = from;
    do {
        candidate = forward ? candidate->nextInFocusChain() : candidate->previousInFocusChain();
        // A widget whose proxy is the start would hand the focus straight back, and Tab would seem
        // stuck. The chain is a ring, so the start itself is tested last and is returned if it is
        // the only stop.
        const bool standsForStart = candidate->focusProxy() == from;
        if (candidate->focusPolicy() & Qt::TabFocus && !standsForStart && isAncestorOf(candidate)
            && candidate->isEnabled() && candidate->isVisibleTo(this))
            return candidate;
    } while (candidate != from);
    return nullptr;
}

} // namespace zun
