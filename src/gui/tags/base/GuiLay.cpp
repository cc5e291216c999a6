/*
 * Holds one component together with the grid bag constraints that place it. doPart() puts the
 * component in or takes it out, and the property setters write into m_cell and then call
 * cellChanged(), which has the component's widget laid out again. For alignment and fill, names
 * become constraint values through choose(), and the getters search the same lists the other way
 * round.
 */
#include "gui/tags/base/GuiLay.h"

namespace zun {

namespace {

using Cell = GridBagConstraints;

// Read in both directions, by name in setAlign() and by value in getAlign(). Each value stands
// here once, so reading gives back the name that was written.
const Choices<Cell::Anchor>& anchors()
{
    using namespace Globals;
    static const Choices<Cell::Anchor> names{
        {CENTER, Cell::CENTER}, {NORTH, Cell::NORTH},          {NORTH_EAST, Cell::NORTHEAST},
        {EAST, Cell::EAST},     {SOUTH_EAST, Cell::SOUTHEAST}, {SOUTH, Cell::SOUTH},
        {WEST, Cell::WEST},     {SOUTH_WEST, Cell::SOUTHWEST}, {NORTH_WEST, Cell::NORTHWEST}};
    return names;
}

const Choices<Cell::Fill>& fills()
{
    using namespace Globals;
    static const Choices<Cell::Fill> names{
        {NONE, Cell::NONE}, {BOTH, Cell::BOTH}, {HORIZONTAL, Cell::HORIZONTAL}, {VERTICAL, Cell::VERTICAL}};
    return names;
}

// A name that is none of the choices is reported, and stands for the fallback.
template <class Meaning>
Meaning choose(const Choices<Meaning>& choices, const PropWrite& write, const char* complaint, Meaning fallback)
{
    const QString name = write.text();
    const std::optional<Meaning> meaning = choices.find(name);
    if (!meaning)
        write.error(complaint + name);
    return meaning.value_or(fallback);
}

} // namespace

// Field comes from the member pointer and is also the type of the setter's parameter, so the
// member's own type settles what a written value is converted to.
template <class Field>
PropOf<GuiLay> GuiLay::cellField(const QString& name, Kind kind, Field Cell::*field)
{
    const auto set = [field](GuiLay& lay, Field value) {
        (*lay.m_cell).*field = value;
        lay.cellChanged();
    };
    return {name, kind, [field](GuiLay& lay) { return (*lay.m_cell).*field; }, set};
}

const PropTable& GuiLay::props()
{
    // clang-format off
    static const auto table = extend<GuiLay>(GuiAbsComp::props(), {
        cellField(Globals::COL, Kind::Int, &Cell::gridx),
        cellField(Globals::ROW, Kind::Int, &Cell::gridy),
        cellField(Globals::COL_SPAN, Kind::Int, &Cell::gridwidth),
        cellField(Globals::ROW_SPAN, Kind::Int, &Cell::gridheight),
        cellField(Globals::WEIGHT, Kind::Real, &Cell::weightx),
        {Globals::ALIGN, Kind::Symbol, &GuiLay::getAlign, &GuiLay::setAlign},
        {Globals::FILL, Kind::Symbol, &GuiLay::getFill, &GuiLay::setFill},
        {Globals::MARGIN, Kind::Int, &GuiLay::getMargin, &GuiLay::setMargin},
    });
    // clang-format on
    return table;
}

Value GuiLay::doPart(Env& env, Location location, bool add, AbsNode& part)
{
    // A part that is unsuitable, or a second one, is reported and leaves the cell as it was. To
    // replace the content, the present component must be removed first.
    GuiComp* component = GuiComp::allowedCompPart(part);
    if (!component)
        env.error(location, "invalid cell content: ", &part);
    else if (add && m_inner)
        env.error(&part, "cell content has already been specified");
    else
        m_inner = add ? component : nullptr;
    return this;
}

void GuiLay::trace(Tracer& tracer)
{
    GuiAbsComp::trace(tracer);
    tracer(m_inner);
}

std::optional<QString> GuiLay::getAlign() const
{
    return anchors().nameOf(m_cell->anchor);
}

void GuiLay::setAlign(const PropWrite& write)
{
    // The name is looked up before the assignment. Inside a `try` the report ends the write, so
    // the earlier alignment stays; elsewhere an unknown name gives CENTER.
    m_cell->anchor = choose(anchors(), write, "invalid alignment: ", Cell::CENTER);
    cellChanged();
}

std::optional<QString> GuiLay::getFill() const
{
    return fills().nameOf(m_cell->fill);
}

void GuiLay::setFill(const PropWrite& write)
{
    m_cell->fill = choose(fills(), write, "invalid fill: ", Cell::NONE);
    cellChanged();
}

void GuiLay::setMargin(int margin)
{
    // Starts from zero margins, so the new value replaces the old insets instead of adding to
    // them: 5 gives 5 on all four sides.
    m_cell->insets = QMargins() + margin;
    cellChanged();
}

void GuiLay::cellChanged()
{
    // Properties may be set while the cell is still empty, and then there is no widget to notify.
    // With one, updateGeometry() tells the layout around it to place it anew.
    if (m_inner)
        m_inner->getComp()->updateGeometry();
}

} // namespace zun
