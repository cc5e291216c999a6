/*
 * Maps the properties of a component to its widget. The constructor enters the peer in a table by
 * widget address, where of() finds it again; climbs up the parent chain use that to tell
 * components from the inner widgets of a pane or control. Font, colours and border go to face(),
 * but size, visibility and focus to widget(). The destructor hands the widget to WidgetDisposal
 * instead of deleting it.
 */
#include "gui/peer/Peer.h"

#include "gui/layout/ManagedLayout.h"
#include "gui/layout/WidgetState.h"
#include "gui/peer/WidgetDisposal.h"
#include "misc/Ref.h"
#include "platform/window/InnerWindow.h"
#include "platform/window/WindowHost.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QTextDocument>
#include <QTimer>
#include <QToolButton>

namespace zun {

namespace {

QHash<const QWidget*, Peer*>& peersByWidget()
{
    static Immortal<QHash<const QWidget*, Peer*>> peers;
    return *peers;
}

// A font or palette that counts as set in full is never mixed with the parent's.
QFont pinned(QFont font)
{
    font.setResolveMask(QFont::AllPropertiesResolved);
    return font;
}

QPalette pinned(QPalette palette)
{
    palette.setResolveMask(~QPalette::ResolveMask());
    return palette;
}

template <class... Classes>
bool isOneOf(const QWidget& widget)
{
    return (qobject_cast<const Classes*>(&widget) || ...);
}

QPalette::ColorRole backgroundRoleOf(const QWidget& widget)
{
    if (isOneOf<QPushButton, QToolButton, QComboBox>(widget))
        return QPalette::Button;
    // A QScrollArea is a QAbstractScrollArea too, so it has to be excluded by name.
    if (isOneOf<QLineEdit, QAbstractScrollArea, QProgressBar>(widget) && !isOneOf<QScrollArea>(widget))
        return QPalette::Base;
    return QPalette::Window;
}

// The Disabled group keeps its greyed colours, except for Window, so that a disabled panel does
// not lose its background.
void setUsableColour(QWidget& widget, std::initializer_list<QPalette::ColorRole> roles, const QColor& colour)
{
    QPalette palette = widget.palette();
    for (const auto role : roles) {
        palette.setColor(QPalette::Active, role, colour);
        palette.setColor(QPalette::Inactive, role, colour);
        if (role == QPalette::Window)
            palette.setColor(QPalette::Disabled, role, colour);
    }
    widget.setPalette(palette);
}

// Also right for a window that has not been shown yet, and so is not in the host.
QPoint positionInHost(const QWidget* widget)
{
    QPoint position;
    for (; widget && widget != &WindowHost::instance(); widget = widget->parentWidget())
        position += widget->pos();
    return position;
}

// -5 becomes 0, and anything above 16777215, Qt's largest widget size, becomes that.
int limitedLength(int length)
{
    return std::clamp(length, 0, QWIDGETSIZE_MAX);
}

} // namespace

Peer::Peer(QWidget* widget) : m_widget(widget), m_key(widget)
{
    WidgetDisposal::deleteUnshown();
    WidgetDisposal::watch(*widget);
    peersByWidget().insert(m_key, this);
    widget->setFont(pinned(widget->font()));
    widget->setPalette(pinned(widget->palette()));
    // A new QWidget without a parent is 640 by 480; unless it has been given a size, it starts at
    // nothing here.
    if (!widget->testAttribute(Qt::WA_Resized))
        widget->resize(0, 0);
}

Peer::~Peer()
{
    // Goes first, since WidgetDisposal takes a widget that of() knows for that of a living
    // component and detaches it. m_key serves even when m_widget is already null.
    peersByWidget().remove(m_key);
    if (m_widget)
        WidgetDisposal::add(*m_widget);
}

Peer* Peer::of(const QWidget* widget)
{
    return peersByWidget().value(widget);
}

void Peer::detach()
{
    QWidget* container = widget().parentWidget();
    if (!container)
        return;
    if (ManagedLayout* layout = ManagedLayout::of(*container))
        layout->remove(widget());
    // setParent() moves the widget to 0, 0, so its place is put back afterwards.
    const QRect bounds = widget().geometry();
    widget().setParent(nullptr);
    widget().setGeometry(bounds);
}

bool Peer::isVisible() const
{
    return isShown(widget());
}

void Peer::setVisible(bool visible)
{
    if (visible == isShown(widget()))
        return;
    if (widget().parentWidget())
        setShown(widget(), visible);
    else
        widget().setAttribute(Qt::WA_WState_ExplicitShowHide, !visible); // hidden anyway; this is what says why
}

bool Peer::isEnabled() const
{
    // Qt sets this for a setEnabled(false) on the widget itself, whereas QWidget::isEnabled() is
    // also false inside a disabled parent.
    return !widget().testAttribute(Qt::WA_ForceDisabled);
}

void Peer::setEnabled(bool enabled)
{
    if (enabled != isEnabled())
        widget().setEnabled(enabled);
}

bool Peer::isInEnabledContainer() const
{
    // A pane has widgets of its own between itself and its members.
    const QWidget* container = widget().parentWidget();
    while (container && !of(container))
        container = container->parentWidget();
    return !container || !container->testAttribute(Qt::WA_ForceDisabled);
}

void Peer::setFont(const QFont& font)
{
    face().setFont(pinned(font));
}

QColor Peer::foreground() const
{
    return face().palette().color(QPalette::Active, QPalette::Text);
}

void Peer::setForeground(const QColor& colour)
{
    setUsableColour(face(), {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}, colour);
}

QColor Peer::background() const
{
    return face().palette().color(QPalette::Active, backgroundRoleOf(face()));
}

void Peer::setBackground(const QColor& colour)
{
    QWidget& target = face();
    const QPalette::ColorRole role = backgroundRoleOf(target);
    setUsableColour(target, {role, isOneOf<QComboBox>(target) ? QPalette::Base : role}, colour);
    if (role == QPalette::Window) {
        // Without a role of its own the widget would take its parent's and fill with that.
        target.setBackgroundRole(role);
        target.setAutoFillBackground(true);
    }
}

void Peer::blendInto(const Peer& container)
{
    setBackground(container.background());
    // Must come second, as setBackground() turns the filling on for a plain widget. The colour
    // stays in the palette for background() to read.
    face().setAutoFillBackground(false);
}

void Peer::setToolTip(const QString& text)
{
    m_toolTip = text;
    widget().setToolTip(plainToolTip(text));
}

void Peer::clearToolTip()
{
    setToolTip({});
    // setToolTip() has stored an empty text, which toolTip() would report as one that was set.
    m_toolTip.reset();
}

void Peer::setBorder(const Border& border)
{
    m_border = border;
    showBorder(face(), border);
}

void Peer::moveTo(int x, int y)
{
    widget().setGeometry({QPoint(limitedCoordinate(x), limitedCoordinate(y)), widget().size()});
}

void Peer::setWidth(int width)
{
    setPreferredWidth(widget(), limitedLength(width));
    widget().resize(limitedLength(width), widget().height());
}

void Peer::setHeight(int height)
{
    setPreferredHeight(widget(), limitedLength(height));
    widget().resize(widget().width(), limitedLength(height));
}

void Peer::centreOver(const QWidget& other)
{
    // Works in the host's coordinates; the origin of the parent comes off afterwards. A widget 100
    // long over one that starts at 200 and is 400 long goes to (400 + 400 - 100) / 2 = 350. A
    // length of 0 counts as 100, and a negative result becomes 0.
    const auto centred = [](int start, int room, int length) {
        return std::max(0, (2 * start + room - (length > 0 ? length : 100)) / 2);
    };
    const QPoint start = positionInHost(&other);
    const QPoint origin = positionInHost(widget().parentWidget());
    moveTo(centred(start.x(), other.width(), widget().width()) - origin.x(),
           centred(start.y(), other.height(), widget().height()) - origin.y());
}

bool Peer::isLayoutValid() const
{
    return !m_invalidated && !widget().testAttribute(Qt::WA_PendingResizeEvent);
}

void Peer::invalidateLayout()
{
    widget().updateGeometry();
    if (QLayout* layout = face().layout())
        layout->invalidate();
    if (std::exchange(m_invalidated, true))
        return;
    // The widget may outlive its peer, so the timer holds the key and looks the peer up when it
    // fires. If the widget goes first, Qt drops the timer.
    QTimer::singleShot(0, &widget(), [key = m_key] {
        if (Peer* peer = of(key))
            peer->m_invalidated = false;
    });
}

bool Peer::hasFocus() const
{
    // The climb stops at the nearest widget with a peer. Focus in an inner field without one
    // counts for the control around it, but focus in a component within a pane does not count for
    // the pane.
    const QWidget* focus = widget().window()->focusWidget();
    while (focus && focus != m_key && !of(focus))
        focus = focus->parentWidget();
    return focus == m_key && widget().isVisible();
}

void Peer::requestFocus()
{
    InnerWindow::requestFocus(widget());
}

void Peer::passFocusOn()
{
    InnerWindow::passFocusOn(widget());
}

bool Peer::isFocusable() const
{
    return widget().focusPolicy() != Qt::NoFocus;
}

void Peer::setFocusable(bool focusable)
{
    // Asking for what already holds leaves a finer policy, such as Qt::TabFocus, as it is.
    if (focusable != isFocusable())
        widget().setFocusPolicy(focusable ? Qt::StrongFocus : Qt::NoFocus);
}

void layOutNow(QWidget& root)
{
    // A resize listener may change the tree, so nothing of it is held but guarded pointers.
    QList<QPointer<QWidget>> waiting{&root};
    while (!waiting.isEmpty()) {
        const QPointer<QWidget> widget = waiting.takeLast();
        if (widget && widget->testAttribute(Qt::WA_PendingResizeEvent)) {
            // Qt sets this flag when a hidden widget is resized, and would send the event at
            // showing; with the flag cleared it does not come a second time.
            widget->setAttribute(Qt::WA_PendingResizeEvent, false);
            QResizeEvent resized(widget->size(), QSize());
            QCoreApplication::sendEvent(widget, &resized);
        }
        // A parent is settled before its children are collected, because its layout decides their
        // sizes.
        if (widget && widget->layout())
            widget->layout()->activate();
        if (!widget)
            continue;
        for (QWidget* child : widget->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (!child->isWindow() && isShown(*child))
                waiting += child;
        }
    }
}

QString plainToolTip(const QString& text)
{
    // The style keeps the line breaks and runs of spaces that HTML would fold.
    return Qt::mightBeRichText(text) ? "<p style='white-space:pre'>" + text.toHtmlEscaped() + "</p>" : text;
}

} // namespace zun
