/*
 * Stores a widget's set size and hinted direction as dynamic properties of that widget, and works
 * out from them the size that a layout asks for. The size setters share one function, which stores
 * the size and calls updateGeometry() to make the parent's layout look again. Showing and hiding
 * switch that layout off meanwhile.
 */
#include "gui/layout/WidgetState.h"

#include "gui/layout/LayoutManager.h"

#include <QLayout>
#include <QPointer>
#include <QWidget>

namespace zun {

namespace {

constexpr char PREFERRED_SIZE[] = "preferredSize";
constexpr char HINTED_DIRECTION[] = "hintedDirection";

// A side that has not been set is negative.
QSize givenSize(const QWidget& widget)
{
    return widget.dynamicPropertyNames().isEmpty() ? QSize() : widget.property(PREFERRED_SIZE).toSize();
}

// With 80 by 20 set and Qt::Horizontal hinted this gives -1 by 20, so preferredSize() takes the
// width from the hint and keeps the height.
QSize givenSizeInForce(const QWidget& widget)
{
    const QSize given = givenSize(widget);
    const int hinted = given == QSize() ? 0 : widget.property(HINTED_DIRECTION).toInt();
    return {hinted == Qt::Horizontal ? -1 : given.width(), hinted == Qt::Vertical ? -1 : given.height()};
}

void setGivenSize(QWidget& widget, const QSize& size)
{
    if (size == givenSize(widget))
        return;
    widget.setProperty(PREFERRED_SIZE, size);
    widget.updateGeometry();
}

} // namespace

QSize preferredSize(const QWidget& widget)
{
    const QSize given = givenSizeInForce(widget);
    const QSize hint = given.isValid() ? given : widget.sizeHint();
    return limitedSize(given.width() < 0 ? hint.width() : given.width(),
                       given.height() < 0 ? hint.height() : given.height());
}

bool hasPreferredLength(const QWidget& widget, Qt::Orientation direction)
{
    const QSize given = givenSize(widget);
    return (direction == Qt::Horizontal ? given.width() : given.height()) >= 0;
}

void setPreferredWidth(QWidget& widget, int width)
{
    setGivenSize(widget, {std::max(width, 0), givenSize(widget).height()});
}

void setPreferredHeight(QWidget& widget, int height)
{
    setGivenSize(widget, {givenSize(widget).width(), std::max(height, 0)});
}

void setPreferredSize(QWidget& widget, const QSize& size)
{
    // Negative sides become 0, so this cannot unset a side: -5 by 30 is stored as 0 by 30.
    setGivenSize(widget, size.expandedTo({0, 0}));
}

void insistOnHint(QWidget& widget, Qt::Orientation direction)
{
    widget.setProperty(HINTED_DIRECTION, int(direction));
    widget.updateGeometry();
}

bool isShown(const QWidget& widget)
{
    // Qt has a new child hidden before anyone has shown or hidden it; the second test counts such
    // a child as shown.
    return !widget.isHidden() || !widget.testAttribute(Qt::WA_WState_ExplicitShowHide);
}

void setShown(QWidget& widget, bool shown)
{
    // Showing a widget can run code that deletes the layout, hence the guarded pointer. A layout
    // that is already off stays off.
    const QPointer<QLayout> layout = widget.parentWidget()->layout();
    if (!layout || !layout->isEnabled())
        return widget.setVisible(shown);
    layout->setEnabled(false);
    widget.setVisible(shown);
    if (layout)
        layout->setEnabled(true);
}

int limitedCoordinate(int coordinate)
{
    return std::clamp(coordinate, -QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
}

} // namespace zun
