/*
 * Shows a range on a scale and changes it by mouse or by a timer, evaluating the action
 * afterwards. m_scale holds the range; each pass derives m_layout from it, and the mouse methods
 * return early until there is one. The end of a drag also covers plain clicks, on the bar or on a
 * tool, and a tool press starts or stops the timer that advances the range. The room for labels is
 * cached in m_labelRoom, which the size hint and the passes fill and measureAfresh drops.
 */
#include "gui/tags/graph/GuiRangeBar.h"

#include "gui/GuiUtil.h"
#include "gui/graph/GraphMetrics.h"
#include "gui/layout/LayoutManager.h"
#include "gui/layout/WidgetState.h"

namespace zun {

namespace {

constexpr Signature FORMAT_METHOD{"RangeBar format model", "string", "native range, real val"};

const Choices<RangeAlign>& alignments()
{
    using enum RangeAlign;
    static const Choices<RangeAlign> sides{
        {Globals::NORTH, North}, {Globals::SOUTH, South}, {Globals::EAST, East}, {Globals::WEST, West}};
    return sides;
}

// The ends are dragged along the bar, so their arrows follow its direction.
Qt::CursorShape cursorFor(ThumbPart part, const RangeLayout& layout)
{
    if (part == ThumbPart::Centre)
        return Qt::PointingHandCursor;
    return layout.isHorizontal() ? Qt::SizeHorCursor : Qt::SizeVerCursor;
}

} // namespace

// Properties

const PropTable& GuiRangeBar::props()
{
    using namespace Globals;
    using Tag = GuiRangeBar;
    // Makes one property for each field of the scale. The inner lambdas copy the member pointer,
    // as the parameter is gone by the time they run.
    const auto number = [](const QString& name, double RangeScale::*member) {
        return PropOf<Tag>(
            name, Kind::Real, [member](Tag& tag) { return tag.m_scale.*member; },
            [member](Tag& tag, const Value& value) {
                // A step has no sign: -5 is stored as 5. Zero means that the range moves freely.
                tag.m_scale.*member = member == &RangeScale::step ? std::abs(value->asNum()) : value->asNum();
            });
    };
    const auto getAlign = [](Tag& tag) { return alignments().nameOf(tag.m_align); };
    const auto getFormat = [](Tag& tag) { return tag.m_format.getPattern(); };
    // clang-format off
    static const auto table = extend<Tag>(GuiComp::props(), {
        number(MIN, &RangeScale::min),
        number(MAX, &RangeScale::max),
        number(START, &RangeScale::start),
        number(FINISH, &RangeScale::finish),
        number(STEP, &RangeScale::step),
        {ALIGN, Kind::Symbol, getAlign, &Tag::setAlign},
        {FORMAT, Kind::Vague, getFormat, &Tag::setFormat},
        {ACTION, Kind::Vague, &Tag::m_action},
        {DYNAMIC, Kind::Boolean, &Tag::m_dynamic},
        {ELASTIC, Kind::Boolean, &Tag::m_elastic},
        {PAUSE, Kind::Int, &Tag::m_pause, &Tag::setPause},
    });
    // clang-format on
    return table;
}

GuiRangeBar::GuiRangeBar() : m_format(std::nullopt, FORMAT_METHOD) {}

void GuiRangeBar::init(Env& env)
{
    GuiDrawn::init(env);
    peer()->setFocusable(true);
    // The panel may ask when the tag can no longer answer, so the callback holds a TagPointer
    // instead of `this`; the size then stays invalid, which for Qt means no hint.
    getPanel().onSizeHint = [self = TagPointer(this)] {
        QSize size;
        self.guarded([&](GuiRangeBar& bar) { size = bar.calcPreferredSize(); });
        return size;
    };
    measureAfresh();
    // Qt's default coarse timer may be off by some 5 percent, which would make the animation
    // uneven.
    m_timer.setTimerType(Qt::PreciseTimer);
    listen(&m_timer, &QTimer::timeout, [this] { onTimer(); });
}

void GuiRangeBar::setAlign(const PropWrite& write)
{
    const std::optional<RangeAlign> align = alignments().find(write.value.getName());
    if (!align)
        return write.refuse("align expects $north, $south, $east, or $west: ");
    m_align = *align;
    measureAfresh();
}

void GuiRangeBar::setFormat(const PropWrite& write)
{
    m_format.set(write);
    measureAfresh();
}

void GuiRangeBar::setPause(int pause)
{
    // The new value is stored first because setTimerDelay reads it. Going from a positive pause to
    // 0 or less takes the tools away, so a running animation is stopped with them.
    const bool hadTools = std::exchange(m_pause, pause) > 0;
    if (pause > 0)
        setTimerDelay();
    else if (hadTools)
        pauseAnimation();
}

void GuiRangeBar::trace(Tracer& tracer)
{
    GuiDrawn::trace(tracer);
    tracer(m_action);
    m_format.trace(tracer);
}

// Size and pass

void GuiRangeBar::measureAfresh()
{
    m_labelRoom.reset();
    // The bar insists on its size across its length: a horizontal one on its height, a vertical
    // one on its width.
    insistOnHint(getPanel(), orientationOf(m_align) == Qt::Horizontal ? Qt::Vertical : Qt::Horizontal);
}

// Layouts ask often, so only the first asking may run the formatter; after that the passes keep the room up to date.
QSize GuiRangeBar::calcPreferredSize()
{
    const Qt::Orientation orientation = orientationOf(m_align);
    if (!m_labelRoom) {
        m_labelRoom = 0; // the formatter may have the layout ask again
        // A horizontal bar with a format is measured with empty texts, which spares running the
        // formatter. Without a format formatValues gives nothing and the room is 0.
        const bool needsTexts = orientation == Qt::Vertical || !m_format.isGiven();
        m_labelRoom = labelRoomOf(needsTexts ? formatValues(m_scale) : RangeTexts());
    }
    return asRow(QSize(0, RangeLayout::preferredThickness(*m_labelRoom)), orientation);
}

// The scale is taken by value, so the four texts belong to one range even if the formatter changes
// m_scale.
std::optional<RangeTexts> GuiRangeBar::formatValues(RangeScale scale)
{
    if (!m_format.isGiven())
        return std::nullopt;
    const auto text = [this](double value) { return m_format.getFormattedValue(*this, value); };
    return RangeTexts{text(scale.min), text(scale.max), text(scale.start), text(scale.finish)};
}

int GuiRangeBar::labelRoomOf(const std::optional<RangeTexts>& texts) const
{
    return texts ? labelRoomFor(*texts, getPanel().graphFont(), orientationOf(m_align)) : 0;
}

void GuiRangeBar::render(Drawing& drawing)
{
    const std::optional<RangeTexts> texts = formatValues(m_scale);
    const int labelRoom = labelRoomOf(texts);
    // The layout is told just when the room has changed; telling it in each pass could bring on
    // another pass without end.
    if (std::exchange(m_labelRoom, labelRoom) != labelRoom)
        getPanel().updateGeometry();

    const bool enabled = getPanel().isEnabled();
    m_layout = RangeLayout::of(drawing.size(), m_align, m_scale, labelRoom, m_pause > 0 && enabled);
    RangeArtist artist(drawing, *m_layout, m_scale);
    // The tools come before the test, so they are drawn even when no room is left for the bar.
    artist.drawTools(m_tools);
    if (m_layout->barRect.isEmpty())
        return;
    artist.drawBar();
    artist.drawThumb(enabled);
    if (texts)
        artist.drawLabels(*texts, textColour());
}

// The mouse

void GuiRangeBar::onMouseMoved(const QPoint& point)
{
    if (!m_layout)
        return;
    const std::optional<ThumbPart> part = m_layout->ptHitsThumb(point, m_elastic);
    GuiUtil::setCompCursor(part ? std::optional(cursorFor(*part, *m_layout)) : std::nullopt);
    if (const std::optional<int> cell = m_layout->getToolIdx(point))
        peer()->setToolTip(m_tools.tooltipOf(*cell, m_pause));
    else
        peer()->clearToolTip();
}

void GuiRangeBar::onMouseDragged(const QPoint& point, DragPhase phase)
{
    // Start and End both take the old drag out before the early return below, so none survives
    // when the bar is disabled meanwhile.
    const std::optional<Drag> ended = phase == DragPhase::Interim ? std::nullopt : std::exchange(m_drag, std::nullopt);
    // A scale without length would have follow divide by zero.
    if (!m_layout || !getPanel().isEnabled() || m_scale.max == m_scale.min)
        return;
    switch (phase) {
    case DragPhase::Start:
        if (const std::optional<ThumbPart> part = m_layout->ptHitsThumb(point, m_elastic))
            m_drag = {*part, m_layout->turned(point).x()};
        break;
    case DragPhase::Interim:
        if (m_drag && !isStuck(*m_drag))
            follow(*m_drag, point);
        break;
    case DragPhase::End: endDrag(ended, point); break;
    }
}

// A click beside the thumb is a drag of its middle to there.
void GuiRangeBar::endDrag(std::optional<Drag> drag, const QPoint& point)
{
    const QRect thumb = m_layout->thumbRect;
    // The drag starts from the thumb's centre: with the centre at 40 and a click at 100, follow
    // sees a way of 60 pixels.
    if (!drag && m_layout->clickAffectsRect(point, m_layout->barRect) && !m_layout->clickAffectsRect(point, thumb))
        drag = {ThumbPart::Centre, toPixel(QRectF(thumb).center().x())};
    if (drag && isStuck(*drag))
        return;
    // The drag is tested before the tools, so releasing a drag over a tool does not press it.
    if (drag)
        follow(*drag, point);
    else if (const std::optional<int> cell = m_layout->getToolIdx(point))
        return handleToolPress(*cell);
    evalAction();
}

// With steps the range follows in whole ones, and the rest of the mouse's way is kept for the next move.
void GuiRangeBar::follow(Drag& drag, const QPoint& point)
{
    const QRect bar = m_layout->barRect;
    if (bar.isEmpty())
        return;
    const int along = GuiUtil::pullInPt(bar, m_layout->turned(point)).x();
    // Pixels become units of the scale: on a bar 200 wide with a scale of length 100, going from
    // 40 to 55 gives 15 * 100 / 200 = 7.5.
    const std::optional<double> distance =
        m_scale.allowedMove(drag.hitSide, (along - drag.followed) * m_scale.length() / bar.width());
    if (!distance)
        return;
    refresh();
    if (!m_scale.move(drag.hitSide, *distance))
        return;
    // If 5 of those 7.5 units are allowed, the place becomes 40 + 5 * 200 / 100 = 50, and the
    // other 5 pixels count in the next move.
    drag.followed = m_scale.step == 0 ? along : drag.followed + toPixel(*distance * bar.width() / m_scale.length());
    if (m_dynamic)
        evalAction();
}

void GuiRangeBar::onMouseClicked(const QPoint& pressed, int count)
{
    if (count < 2 || !m_elastic || !m_layout || !m_layout->clickAffectsRect(pressed, m_layout->thumbRect))
        return;
    // The tie refers to the fields of m_scale, so assigning to it changes the range itself, and
    // the old range has to be saved before that.
    auto range = std::tie(m_scale.start, m_scale.finish);
    if (!m_scale.isWhole()) {
        m_savedRange = {m_scale.start, m_scale.finish};
        range = std::pair(m_scale.min, m_scale.max);
    } else if (m_savedRange.first != m_savedRange.second) {
        // Equal ends mean that nothing was saved. On a scale from 0 to 100, a range of 20 to 30
        // becomes 0 to 100 and, at the next double click, 20 to 30 again.
        range = m_savedRange;
    } else {
        return;
    }
    refresh();
    evalAction();
}

// The animation

void GuiRangeBar::handleToolPress(int cell)
{
    const double frameTime = m_tools.frameTime(m_pause);
    m_tools.press(cell);
    // Setting the interval of a running QTimer starts its wait afresh, so this is done just when
    // the press has changed the frame time.
    if (m_tools.frameTime(m_pause) != frameTime)
        setTimerDelay();
    if (!m_tools.isPlaying())
        return pauseAnimation();
    if (!m_timer.isActive())
        m_timer.start();
    refresh();
    // Without the focus the next timeout would pause the animation.
    peer()->requestFocus();
}

void GuiRangeBar::setTimerDelay()
{
    // The clamp works on doubles, since casting one beyond the int range is undefined. At least 1
    // ms is kept, as a timer of 0 fires whenever the event loop is idle.
    m_timer.setInterval(int(std::clamp<double>(m_tools.frameTime(m_pause), 1, std::numeric_limits<int>::max())));
}

void GuiRangeBar::pauseAnimation()
{
    m_tools.pause();
    m_timer.stop();
    refresh();
}

void GuiRangeBar::onTimer()
{
    // Without the focus the range is not advanced at all. When it can go no further, the animation
    // pauses without evaluating the action.
    if (!peer()->hasFocus() || !m_scale.advance(m_tools.playsForward(), m_tools.loops()))
        return pauseAnimation();
    evalAction();
    refresh();
}

} // namespace zun
