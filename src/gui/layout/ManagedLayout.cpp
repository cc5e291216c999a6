/*
 * Connects a LayoutManager to Qt's layout system: sizeHint() and setGeometry() hand the children
 * to the manager, which sees each widget through a Child. add() and remove() also tell the manager
 * about changes, in both cases while the child is in the list. A call to the manager can run
 * scripts that change this layout, so it is made through a copied pointer that keeps the manager
 * alive.
 */
#include "gui/layout/ManagedLayout.h"

#include "gui/layout/FreeLayout.h"
#include "gui/layout/WidgetState.h"

#include <QPointer>
#include <QWidget>

namespace zun {

// A pass that is under way may still hold a child that has left; such a child does nothing.
class ManagedLayout::Child final : public LayoutItem {
public:
    // The handle is owned here until leave() gives it up. The widget pointer becomes null by
    // itself when the widget is destroyed.
    explicit Child(QLayoutItem* handle) : m_handle(handle), m_widget(handle->widget()) {}

    QWidget* widget() const { return m_widget; }
    QLayoutItem* handle() const { return m_handle.get(); }
    // Gives the handle to the caller and forgets the widget, so that a pass still holding this
    // child finds it hidden and of size 0.
    QLayoutItem* leave()
    {
        m_widget.clear();
        return m_handle.release();
    }

    bool isVisible() const override { return m_widget && isShown(*m_widget); }
    void setVisible(bool visible) override
    {
        if (m_widget)
            setShown(*m_widget, visible);
    }

    QSize preferredSize() const override { return m_widget ? zun::preferredSize(*m_widget) : QSize(0, 0); }
    Stretch stretch(Qt::Orientation direction) const override;

    QPoint position() const override { return m_widget ? m_widget->pos() : QPoint(); }
    void setBounds(const QRect& bounds) override
    {
        if (m_widget)
            m_widget->setGeometry(bounds);
    }

private:
    std::unique_ptr<QLayoutItem> m_handle;
    QPointer<QWidget> m_widget;
};

LayoutItem::Stretch ManagedLayout::Child::stretch(Qt::Orientation direction) const
{
    if (!m_widget)
        return Stretch::Refuses;
    const QSizePolicy both = m_widget->sizePolicy();
    const int policy = direction == Qt::Horizontal ? both.horizontalPolicy() : both.verticalPolicy();
    if (!(policy & QSizePolicy::GrowFlag))
        return Stretch::Refuses;
    // Tested before the wish for more room, so such a widget never answers Wants, even if its
    // policy expands or its content wants room.
    if (hasPreferredLength(*m_widget, direction))
        return Stretch::Accepts;
    // Wishes travel up through nested containers: an expanding widget in an inner box makes that
    // box want room as well, while an inner FlowLayout stops the wish.
    const ManagedLayout* inner = of(*m_widget);
    return policy & QSizePolicy::ExpandFlag || (inner && inner->wantsRoom(direction)) ? Stretch::Wants
                                                                                      : Stretch::Accepts;
}

ManagedLayout::ManagedLayout(QWidget& container, std::shared_ptr<LayoutManager> manager) : QLayout(&container)
{
    // Otherwise Qt could force a minimum size on the container and add the margins of the style.
    setSizeConstraint(SetNoConstraint);
    setContentsMargins(0, 0, 0, 0);
    setManager(std::move(manager));
}

ManagedLayout* ManagedLayout::of(const QWidget& container)
{
    return dynamic_cast<ManagedLayout*>(container.layout());
}

void ManagedLayout::setManager(std::shared_ptr<LayoutManager> manager)
{
    // The manager is never null after this, so the other methods call it without a test. Children
    // already present keep their constraints and are not announced through added().
    m_manager = manager ? std::move(manager) : std::make_shared<FreeLayout>();
    invalidate();
}

void ManagedLayout::add(QWidget& widget, Constraint constraint)
{
    // A container cannot become the child of its own descendant.
    if (widget.isAncestorOf(parentWidget()))
        return;
    // Must precede setParent(), while the former manager can still find the child in its list. It
    // also applies to a widget already in this container, which thereby moves to the end.
    if (ManagedLayout* former = widget.parentWidget() ? of(*widget.parentWidget()) : nullptr)
        former->remove(widget);
    widget.setParent(parentWidget());
    if (!widget.testAttribute(Qt::WA_Resized))
        widget.resize(0, 0); // not Qt's arbitrary first size: scripts read it before the first layout
    addItem(new QWidgetItem(&widget));

    // addItem() has just appended this child. The constraint has to be set before added(), where
    // CardLayout reads it.
    const std::shared_ptr<LayoutItem> child = m_items.constLast();
    child->constraint = std::move(constraint);
    std::shared_ptr(m_manager)->added(*child, items());
    // Qt hides a widget that moves into a container on screen.
    if (widget.isHidden() && child->isVisible())
        child->setVisible(true);
}

void ManagedLayout::remove(QWidget& widget)
{
    const int index = indexOf(&widget);
    if (index < 0)
        return;
    std::shared_ptr(m_manager)->removing(*m_items.at(index), items());
    // Gets to takeAt() through Qt, which then deletes the handle.
    removeWidget(&widget);
}

void ManagedLayout::replace(BorderSide side, QWidget* widget)
{
    for (const auto& item : items()) {
        // A widget that already has this side keeps its parent here, as add() moves it itself. A
        // null widget merely empties the side.
        QWidget* former = static_cast<Child&>(*item).widget();
        if (former && former != widget && item->constraint == Constraint(side))
            former->setParent(nullptr);
    }
    if (widget)
        add(*widget, side);
}

void ManagedLayout::addItem(QLayoutItem* item)
{
    m_items.append(std::make_shared<Child>(item));
    invalidate();
}

QLayoutItem* ManagedLayout::itemAt(int index) const
{
    // Qt walks a layout by counting up until it gets null, so an index past the end is a normal
    // call.
    return index >= 0 && index < count() ? childAt(index).handle() : nullptr;
}

QLayoutItem* ManagedLayout::takeAt(int index)
{
    if (index < 0 || index >= count())
        return nullptr;
    // Ownership of the handle passes to the caller, as Qt expects of takeAt().
    QLayoutItem* handle = childAt(index).leave();
    m_items.removeAt(index);
    return handle;
}

QSize ManagedLayout::sizeHint() const
{
    return std::shared_ptr(m_manager)->preferredSize(items());
}

void ManagedLayout::setGeometry(const QRect& area)
{
    // Lets Qt record the rectangle before the children are placed.
    QLayout::setGeometry(area);
    std::shared_ptr(m_manager)->layOut(items(), area);
}

ManagedLayout::Child& ManagedLayout::childAt(int index) const
{
    return static_cast<Child&>(*m_items.at(index));
}

bool ManagedLayout::wantsRoom(Qt::Orientation direction) const
{
    // Hidden children have no say, and a manager that does not pass room on ends the search at
    // once.
    return m_manager->passesOnRoom(direction) && std::ranges::any_of(m_items, [&](const auto& item) {
               return item->isVisible() && item->stretch(direction) == LayoutItem::Stretch::Wants;
           });
}

} // namespace zun
