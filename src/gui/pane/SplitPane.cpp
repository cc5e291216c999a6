/*
 * Divides a pane between two widgets and turns mouse input on the divider into positions.
 * Arrangement holds the position and computes all bounds, while Divider draws itself and goes
 * through setDividerPosition() like any other caller. A new position can be read back at once; the
 * widgets move at the next layout, which the setters request with invalidate(). Until a position
 * is set, each layout derives one from the preferred sizes of the two sides.
 */
#include "gui/pane/SplitPane.h"

#include "gui/layout/ManagedLayout.h"
#include "platform/window/Glyphs.h"
#include "platform/window/Theme.h"

#include <QMouseEvent>
#include <QStyleOption>
#include <QStylePainter>

#include <cmath>
#include <optional>

namespace zun {

namespace {

// The names of the three places, whatever the orientation.
constexpr BorderSide FIRST = BorderSide::West;
constexpr BorderSide BETWEEN = BorderSide::Center;
constexpr BorderSide SECOND = BorderSide::East;

constexpr int ARROW_LENGTH = 18;
constexpr int THICKNESS_WITH_ARROWS = 11;

// Gives null for a place that is empty or whose widget is hidden. sizeAt() then counts it as zero
// wide, so a hidden divider takes up no thickness.
LayoutItem* itemAt(const LayoutItems& items, BorderSide place)
{
    for (const auto& item : items)
        if (item->constraint == Constraint(place) && item->isVisible())
            return item.get();
    return nullptr;
}

} // namespace

// Its code speaks of a horizontal split; see asRow().
class SplitPane::Arrangement final : public LayoutManager {
public:
    explicit Arrangement(const QWidget& pane) : m_pane(pane) {}

    QSize preferredSize(const LayoutItems& items) const override
    {
        const QSize first = sizeAt(items, FIRST);
        const QSize second = sizeAt(items, SECOND);
        // Once a position is set it stands in for the first side's own width, so the pane asks for
        // a size that suits the divider.
        const Length firstWidth = m_given ? std::max(*m_given, 0) : first.width();
        return asRow(limitedSize(firstWidth + sizeAt(items, BETWEEN).width() + second.width(),
                                 std::max(first.height(), second.height())),
                     axis);
    }

    void layOut(const LayoutItems& items, const QRect& area) override
    {
        const QRect row = asRow(area, axis);
        const int thickness = sizeAt(items, BETWEEN).width();
        // Must come before the widths are listed, since it updates both m_position and m_room. The
        // room is held at zero when the divider is thicker than the pane.
        adaptTo(std::max(row.width() - thickness, 0), items);
        const std::pair<BorderSide, Length> widths[] = {
            {FIRST, m_position}, {BETWEEN, thickness}, {SECOND, Length(m_room) - m_position}};
        Length x = row.x();
        for (const auto& [place, width] : widths) {
            if (LayoutItem* item = itemAt(items, place))
                item->setBounds(asRow(limitedRect(x, row.y(), width, row.height()), axis));
            // The place is passed over even when nothing shows there, so a hidden side does not
            // pull the others out of position.
            x += width;
        }
    }

    int position() const { return m_position; }
    int room() const { return m_room; }
    void setPosition(int position)
    {
        // Nothing is clamped here, as the room may not be known yet. With 500 set and room for
        // 300, position() gives 500 until the next layout and 300 after it; m_given keeps the 500,
        // which returns when there is room again.
        m_given = m_position = position;
        m_drift = 0;
    }

    Qt::Orientation axis = Qt::Horizontal;
    double weight = 0;

private:
    QSize sizeAt(const LayoutItems& items, BorderSide place) const
    {
        const LayoutItem* item = itemAt(items, place);
        return item ? asRow(item->preferredSize(), axis) : QSize(0, 0);
    }

    // Limits the weight for use only; weight() still returns what was set. NaN counts as 0, since
    // it fails the comparison.
    double share() const { return weight > 0 ? std::min(weight, 1.0) : 0; }

    // Resizing moves a set divider by its share of the change. Set to 100 with weight 0.5, it goes
    // to 200 when the room grows from 400 to 600, and back to 100 when the room shrinks again. The
    // drift is kept as a fraction apart from the rounded position, so many small steps do not add
    // up rounding errors.
    void adaptTo(int room, const LayoutItems& items)
    {
        // The sizes that a pane goes through before it is first seen must not move a divider that has been set.
        if (m_pane.isVisible() && m_room > 0 && room > 0)
            m_drift += (room - m_room) * share();
        // The drift above needs the old room and naturalPosition() below needs the new one, so the
        // assignment has to stand between them.
        m_room = room;
        const double wanted = m_given ? *m_given + m_drift : naturalPosition(items);
        if (room > 0)
            m_position = int(std::lround(std::clamp<double>(wanted, 0, room)));
    }

    double naturalPosition(const LayoutItems& items) const
    {
        const double first = sizeAt(items, FIRST).width();
        const double both = first + sizeAt(items, SECOND).width();
        // Sides that prefer 300 and 100 get 150 and 50 in a room of 200. In a room of 500 the
        // spare 100 is shared by weight: at 0.5 the divider lies at 350. The division is never by
        // zero, as the sum exceeds a room that is at least 0.
        return both > m_room ? m_room * first / both : first + (m_room - both) * share();
    }

    const QWidget& m_pane;
    std::optional<int> m_given; // kept while the pane is too small for it
    double m_drift = 0;         // how far resizing has moved the divider since then
    int m_position = 0;
    int m_room = 0; // for both sides together
};

class SplitPane::Divider final : public QWidget {
public:
    explicit Divider(SplitPane& pane) : m_pane(pane)
    {
        setAttribute(Qt::WA_Hover);
        // Without tracking, moves would arrive only while a button is down, and the cursor could
        // not change over the arrows.
        setMouseTracking(true);
    }

    QSize sizeHint() const override
    {
        // Square, so the thickness is right in either orientation; the arrangement reads only the
        // side that lies across the divider.
        const int thickness = hasArrows ? THICKNESS_WITH_ARROWS : style()->pixelMetric(QStyle::PM_SplitterWidth);
        return {thickness, thickness};
    }

    bool hasArrows = false;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QStylePainter painter(this);
        QStyleOption option;
        option.initFrom(this);
        painter.drawControl(QStyle::CE_Splitter, option);
        if (!hasArrows)
            return;
        // Covers what the style drew there, so that its handle does not show through the arrows.
        painter.fillRect(arrowRect(First) | arrowRect(Second), palette().window());
        const bool sideways = m_pane.orientation() == Qt::Horizontal;
        drawGlyph(painter, sideways ? Glyph::ArrowLeft : Glyph::ArrowUp, arrowRect(First), 8, Theme::MUTED_TEXT);
        drawGlyph(painter, sideways ? Glyph::ArrowRight : Glyph::ArrowDown, arrowRect(Second), 8, Theme::MUTED_TEXT);
    }

    void mousePressEvent(QMouseEvent* event) override
    {
        // A grip is taken only by a left press beside the arrows. Dragging from an arrow therefore
        // does not move the divider.
        m_grip.reset();
        if (event->button() != Qt::LeftButton)
            return;
        if (const auto slot = arrowAt(event->pos()))
            moveTowards(*slot);
        else
            m_grip = along(event->pos());
    }

    void mouseMoveEvent(QMouseEvent* event) override
    {
        if (m_grip && event->buttons() & Qt::LeftButton) {
            const int start = along(m_pane.contentsRect().topLeft());
            // Measured in the pane's coordinates, because the divider itself moves during the
            // drag. With the mouse at 208, a grip of 3 and contents that start at 5, the position
            // becomes 200.
            m_pane.setDividerPosition(std::clamp(along(mapToParent(event->pos())) - *m_grip - start, 0, room()));
        } else if (arrowAt(event->pos())) {
            setCursor(Qt::ArrowCursor);
        } else {
            setCursor(m_pane.orientation() == Qt::Horizontal ? Qt::SplitHCursor : Qt::SplitVCursor);
        }
    }

private:
    int room() const { return m_pane.m_arrangement->room(); }
    int along(const QPoint& point) const { return m_pane.orientation() == Qt::Horizontal ? point.x() : point.y(); }

    QRect arrowRect(Slot slot) const
    {
        // Relies on First being 0 and Second 1: the arrows cover 0 to 17 and 18 to 35 along the
        // divider.
        return asRow(QRect(0, slot * ARROW_LENGTH, THICKNESS_WITH_ARROWS, ARROW_LENGTH), m_pane.orientation());
    }

    std::optional<Slot> arrowAt(const QPoint& point) const
    {
        for (const Slot slot : {First, Second})
            if (hasArrows && arrowRect(slot).contains(point))
                return slot;
        return std::nullopt;
    }

    void moveTowards(Slot slot)
    {
        const int position = m_pane.dividerPosition();
        const int end = slot == First ? 0 : room();
        // The divider lies at the opposite end, so the other side is folded and this arrow brings
        // it back. With a room of 400 and the divider at 150, the first arrow moves it to 0 and
        // the second then returns it to 150. If no position was remembered, it goes to the middle.
        if (position == room() - end)
            return m_pane.setDividerPosition(std::exchange(m_unfolded, std::nullopt).value_or(room() / 2));
        // A second click on the same arrow must not overwrite the remembered position with the
        // folded one.
        if (position != end)
            m_unfolded = position;
        m_pane.setDividerPosition(end);
    }

    SplitPane& m_pane;
    std::optional<int> m_grip;     // where on its thickness the divider is held
    std::optional<int> m_unfolded; // the position before a side was folded away
};

SplitPane::SplitPane() : m_arrangement(std::make_shared<Arrangement>(*this)), m_divider(new Divider(*this))
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    (new ManagedLayout(*this, m_arrangement))->add(*m_divider, BETWEEN);
}

void SplitPane::place(Slot slot, QWidget& widget)
{
    ManagedLayout::of(*this)->replace(slot == First ? FIRST : SECOND, &widget);
}

Qt::Orientation SplitPane::orientation() const
{
    return m_arrangement->axis;
}

void SplitPane::setOrientation(Qt::Orientation orientation)
{
    m_arrangement->axis = orientation;
    layout()->invalidate();
}

int SplitPane::dividerPosition() const
{
    return m_arrangement->position();
}

void SplitPane::setDividerPosition(int position)
{
    m_arrangement->setPosition(position);
    layout()->invalidate();
}

double SplitPane::weight() const
{
    return m_arrangement->weight;
}

void SplitPane::setWeight(double weight)
{
    m_arrangement->weight = weight;
    layout()->invalidate();
}

bool SplitPane::hasOneTouchControls() const
{
    return m_divider->hasArrows;
}

void SplitPane::setOneTouchControls(bool shown)
{
    // The arrows change the divider's thickness, so the layout has to ask for its size again.
    m_divider->hasArrows = shown;
    m_divider->updateGeometry();
}

} // namespace zun
