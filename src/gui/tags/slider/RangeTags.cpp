/*
 * Both tags drive a QAbstractSlider through one base class, which holds the limits, the value and
 * the `action` expression. A subclass creates its widget in init and hands the slider to setUp,
 * which must happen before a property is read or written, as m_range is null until then. From
 * there each valueChanged signal evaluates `action`, whether the user or a script caused it.
 */
#include "gui/tags/slider/RangeTags.h"

#include "gui/slider/ZunProgressBar.h"
#include "gui/slider/ZunSlider.h"
#include "gui/tags/OrientationProp.h"

namespace zun {

// The maximum is set through a pointer to a virtual method, so a slider gets its own setMaximum.
const PropTable& GuiAbsRange::props()
{
    const auto minimum = [](GuiAbsRange& self) { return self.m_range->minimum(); };
    const auto setMinimum = [](GuiAbsRange& self, int limit) { self.m_range->setMinimum(limit); };
    const auto maximum = [](GuiAbsRange& self) { return self.m_range->maximum(); };
    // clang-format off
    static const auto table = extend<GuiAbsRange>(GuiComp::props(), {
        {Globals::MIN, Kind::Int, minimum, setMinimum},
        {Globals::MAX, Kind::Int, maximum, &GuiAbsRange::setMaximum},
        {Globals::ACTION, Kind::Vague, &GuiAbsRange::m_action, &GuiAbsRange::setAction},
    });
    // clang-format on
    return table;
}

Value GuiAbsRange::getValue()
{
    return IntNode::create(m_range->value());
}

void GuiAbsRange::setValue(Location location, const Value& value)
{
    const int number = value->intValue(env(), location);
    // Qt forces the number into the limits in force now: with limits 0 and 99, 150 becomes 99.
    // Limits meant for this value must therefore be set first.
    m_range->setValue(number);
}

void GuiAbsRange::trace(Tracer& tracer)
{
    GuiComp::trace(tracer);
    // The expression is held by this class, so the base trace does not reach it.
    tracer(m_action);
}

void GuiAbsRange::setUp(QAbstractSlider& range)
{
    m_range = &range;
    // The action is read when the signal comes, so one that is set later needs no new connection.
    // A changed limit can set it off too: with the value at 80, a maximum of 50 moves the value to
    // 50.
    listen(m_range, &QAbstractSlider::valueChanged, [this] { evalDelayedExpr(m_actionLocation, m_action); });
}

void GuiAbsRange::setMaximum(int maximum)
{
    m_range->setMaximum(maximum);
}

void GuiAbsRange::setAction(const PropWrite& write)
{
    // Kept as an expression, to be evaluated at each change, with its location beside it for that
    // evaluation.
    m_action = &write.value;
    m_actionLocation = write.location;
}

// Slider

const PropTable& GuiSlider::props()
{
    // The title reads as an empty Value, and writing it shows the scale whatever the map contains.
    const auto nothing = [](GuiSlider&) { return Value(); };
    const auto showScale = [](GuiSlider& self, const Value&) { self.widget<ZunSlider>().showScale(); };
    // clang-format off
    static const auto table = extend<GuiSlider>(GuiAbsRange::props(), {
        {Globals::TITLE, Kind::Map, nothing, showScale},
        orientationProp<GuiSlider, ZunSlider>(),
    });
    // clang-format on
    return table;
}

void GuiSlider::init(Env&)
{
    setUp(own(new ZunSlider));
}

void GuiSlider::setMaximum(int maximum)
{
    GuiAbsRange::setMaximum(maximum);
    // Comes after the base call, so that the ticks are spaced with the new maximum in place.
    widget<ZunSlider>().spaceTicks();
}

// Progress bar

const PropTable& GuiProgressBar::props()
{
    using Self = GuiProgressBar;
    const auto title = [](Self& self) { return self.widget<ZunProgressBar>().text(); };
    const auto setTitle = [](Self& self, const QString& text) { self.widget<ZunProgressBar>().setText(text); };
    const auto indefinite = [](Self& self) { return self.widget<ZunProgressBar>().isIndeterminate(); };
    const auto setIndefinite = [](Self& self, bool on) { self.widget<ZunProgressBar>().setIndeterminate(on); };
    // clang-format off
    static const auto table = extend<Self>(GuiAbsRange::props(), {
        {Globals::TITLE, Kind::String, title, setTitle},
        {Globals::INDEFINITE, Kind::Boolean, indefinite, setIndefinite},
        orientationProp<Self, ZunProgressBar>(),
    });
    // clang-format on
    return table;
}

void GuiProgressBar::init(Env&)
{
    // The bar is the widget, but the slider that holds its limits and value is the one range()
    // returns.
    setUp(own(new ZunProgressBar).range());
}

} // namespace zun
