/*
 * Stores what a grid's rows, columns and cells were given, each in a style of its own whose fields
 * may be unset, and works out the values in force. Writes change only the element's own style; the
 * inherited getters walk from there to the column, the row and the default cell. That last one
 * gets its values from fillDefaults, which takes them partly from the grid's panel. The helpers
 * that build properties capture a pointer to a style field, so one helper serves many properties.
 */
#include "gui/tags/grid/GridElement.h"

#include "gui/field/NumberRules.h"
#include "gui/tags/Compass.h"
#include "gui/tags/grid/GuiGrid.h"
#include "parse/node/expr/IdNode.h"

namespace zun {

namespace {

constexpr int UNSET = -1;
constexpr double DEFAULT_MIN = 0;
constexpr double DEFAULT_MAX = NumberRules::INFINITE;
constexpr QColor LINK_COLOUR{0x00, 0x00, 0xff};

// The lines have the colour of the text, but are faint. Scripts read colours without their opacity.
constexpr int EDGE_OPACITY = 0x40;

// Serves both directions: setKind looks up a kind by its name, and getKindProp the name of a kind.
const Choices<CellKind>& cellKinds()
{
    using namespace Globals;
    using enum CellKind;
    static const Choices<CellKind> kinds{{TEXT, Text}, {TEXT_AREA, TextArea}, {COMBO, Combo}, {NUMBER, Number},
                                         {DATE, Date}, {TIME, Time},          {TICK, Tick},   {ICON, Icon}};
    return kinds;
}

} // namespace

// Scripts read kind, title, data, model, min and max as the element's own, unset if it was given
// none. The other properties added here read as the inherited value. The table is built at the
// first call and kept.
const PropTable& GridElement::props()
{
    using namespace Globals;
    using Self = GridElement;
    // clang-format off
    static const auto table = extend<Self>(GuiAbsComp::props(), {
        {KIND, Kind::Symbol, &Self::getKindProp, &Self::setKind},
        {TITLE, Kind::String, [](Self& self) { return self.m_own.title; },
                              [](Self& self, const QString& title) { self.m_own.title = title; }},
        {DATA, Kind::Vector, [](Self& self) { return self.m_own.data; }, &Self::setData},
        {MODEL, Kind::Identifier, [](Self& self) { return self.m_own.modelFun; }, &Self::setModelFun},
        {LOCK, Kind::Boolean, &Self::getLock, [](Self& self, bool lock) { self.m_own.lock = lock; }},
        {DIM, Kind::Boolean, &Self::getDim, &Self::setDim},
        {ALIGN, Kind::Symbol, &Self::getAlignProp, &Self::setAlign},
        {FONT, Kind::Native, &Self::getFontProp, &Self::setFont},
        textProp(FORMAT, &Style::format),
        textProp(TOOLTIP, &Style::tooltip),
        colourProp(BG_COLOR, &Style::bgColor),
        colourProp(FG_COLOR, &Style::fgColor),
        colourProp(EG_COLOR, &Style::egColor),
        colourProp(LK_COLOR, &Style::lkColor),
        intProp(SIZE, &Style::size),
        intProp(BORDER, &Style::border),
        intProp(PRECISION, &Style::decimals),
        intProp(MIN_POPUP_WIDTH, &Style::minPopupWidth),
        boundProp(MIN, &Style::min, -NumberRules::INFINITE),
        boundProp(MAX, &Style::max, NumberRules::INFINITE),
    });
    // clang-format on
    return table;
}

GuiGrid* GridElement::getGrid() const
{
    // With a parent, the element's own grid is not looked at, so the cells of a row follow it when
    // its grid is set. If the parent has no grid, the result is null.
    return (m_parent ? m_parent->m_grid : m_grid).get();
}

void GridElement::setGrid(GuiGrid* grid)
{
    m_grid = grid;
}

void GridElement::setTeacher(GuiColumn* column)
{
    m_teacher = column;
}

IdNode* GridElement::getModelFun() const
{
    const Value& method = lookUp(&Style::modelFun);
    return method ? method->as<IdNode>() : nullptr;
}

// A dimmed row locks even a cell that is not dimmed itself, unless the cell or its column says otherwise.
bool GridElement::getLock() const
{
    // Dim is inherited as well, so beneath a dimmed row only a cell or column with a dim of false
    // gets past this test.
    if (getDim())
        return true;
    // Tests whether a lock was given, not what it says. In a dimmed row, a cell with dim false and
    // no lock asks the row and is locked; with a lock of false as well, it stays open.
    if (m_parent && !m_own.lock && !(m_teacher && m_teacher->m_own.lock))
        return m_parent->getLock();
    return lookUp(&Style::lock).value_or(false);
}

int GridElement::getSize() const
{
    // A negative size that is stored, such as -5, counts as 0, whereas -1 never gets stored by a
    // script's write, as it means unset.
    return std::max(0, lookUp(&Style::size).value_or(GuiGrid::DEFAULT_CELL_WIDTH));
}

int GridElement::getBorder() const
{
    return std::clamp(lookUp(&Style::border).value_or(0), 0, CellFace::WIDEST_BORDER);
}

int GridElement::getDecimals() const
{
    return lookUp(&Style::decimals).value_or(NumberRules::DEFAULT_DECIMALS);
}

double GridElement::getMin() const
{
    return lookUpBeforeDefault(&Style::min).value_or(DEFAULT_MIN);
}

double GridElement::getMax() const
{
    return lookUpBeforeDefault(&Style::max).value_or(DEFAULT_MAX);
}

// Cells are painted piecemeal, as they are uncovered, so a change that asked for no paint would show in patches.
Value GridElement::doProp(Env& env, Location location, const QString& name, AbsNode* value)
{
    // A null pointer means that the property is being read, which needs no paint.
    if (value)
        repaint();
    return GuiAbsComp::doProp(env, location, name, value);
}

void GridElement::trace(Tracer& tracer)
{
    GuiAbsComp::trace(tracer);
    tracer(m_own.data, m_grid, m_parent, m_teacher);
}

void GridElement::Key::set(const PropWrite& write)
{
    // A refused key returns before either field is touched, so the previous key stays in force.
    if (!write.isNull() && !write.value.is<SymNode>() && !write.value.is<IdNode>())
        return write.refuse("key must be null or a symbol: ");
    m_written = &write.value;
    m_symbol = write.isNull() ? nullptr : SymNode::define(write.value.getName());
}

void GridElement::fillDefaults(const GuiGrid& grid)
{
    const Peer& panel = *grid.peer();
    QColor edge = panel.foreground();
    edge.setAlpha(EDGE_OPACITY);
    // Replaces the whole style. What is not listed, such as the title, the format and the tooltip,
    // becomes unset even if it was given before.
    m_own = {.kind = CellKind::Text,
             .lock = false,
             .dim = false,
             .size = GuiGrid::DEFAULT_CELL_WIDTH,
             .border = 1,
             .decimals = NumberRules::DEFAULT_DECIMALS,
             .align = Qt::AlignLeft | Qt::AlignVCenter,
             .font = panel.font(),
             .bgColor = panel.background(),
             .fgColor = panel.foreground(),
             .egColor = edge,
             .lkColor = LINK_COLOUR,
             .min = DEFAULT_MIN,
             .max = DEFAULT_MAX};
}

void GridElement::repaint() const
{
    if (GuiGrid* grid = getGrid())
        grid->refresh();
}

// Null until the element has a grid; a lookup made before then ends with the unset field.
const GridElement* GridElement::defaultCell() const
{
    const GuiGrid* grid = getGrid();
    return grid ? grid->getDefElem() : nullptr;
}

// Reads give the inherited text but writes set the element's own, so writing back what was read
// pins the inherited text to this element.
PropOf<GridElement> GridElement::textProp(const QString& name, std::optional<QString> Style::*field)
{
    return {name, Kind::String, [field](GridElement& self) { return self.lookUp(field); },
            [field](GridElement& self, const QString& text) { self.m_own.*field = text; }};
}

PropOf<GridElement> GridElement::colourProp(const QString& name, std::optional<QColor> Style::*field)
{
    const auto set = [field](GridElement& self, const PropWrite& write) {
        self.m_own.*field = write.isNull() ? TRANSPARENT_COL : write.colour();
    };
    return {name, Kind::String, [field](GridElement& self) { return self.lookUp(field); }, set};
}

PropOf<GridElement> GridElement::intProp(const QString& name, std::optional<int> Style::*field)
{
    const auto get = [field](GridElement& self) {
        const std::optional<int>& number = self.lookUp(field);
        // Once the element is in a grid, a number found nowhere reads as -1; before that it reads
        // as unset.
        return self.getGrid() ? number.value_or(UNSET) : number;
    };
    const auto set = [field](GridElement& self, int number) {
        // Writing -1 removes the element's own number, and the lookup goes on. A cell of size 50
        // in a column of size 80 has 80 again after its size is set to -1.
        self.m_own.*field = number == UNSET ? std::nullopt : std::optional(number);
        if (field == &Style::size)
            self.sizeChanged();
    };
    return {name, Kind::Int, get, set};
}

PropOf<GridElement> GridElement::boundProp(const QString& name, std::optional<double> Style::*field, double unbounded)
{
    const auto set = [field, unbounded](GridElement& self, const Value& bound) {
        // Null means no limit on this side and is stored as an infinite bound, which ends the
        // lookup. A min that is unset everywhere gives 0 instead.
        self.m_own.*field = bound->isNull() ? unbounded : bound->asNum();
    };
    return {name, Kind::Real, [field](GridElement& self) { return self.m_own.*field; }, set};
}

std::optional<QString> GridElement::getKindProp() const
{
    return m_own.kind ? cellKinds().nameOf(*m_own.kind) : std::nullopt;
}

void GridElement::setKind(const PropWrite& write)
{
    // An unknown name leaves the element with no kind of its own, so the kind is inherited again.
    m_own.kind = cellKinds().find(write.value.getName());
    if (!m_own.kind)
        write.refuse("invalid kind: ");
}

void GridElement::setData(const PropWrite& write)
{
    m_own.data = write.isNull() ? nullptr : &write.env.checkVector(write.location, write.value);
}

void GridElement::setModelFun(const PropWrite& write)
{
    m_own.modelFun = &write.env.checkId(write.location, write.value);
}

std::optional<QString> GridElement::getAlignProp() const
{
    const std::optional<Qt::Alignment>& align = lookUp(&Style::align);
    return align ? compassPoints().nameOf(*align) : std::nullopt;
}

void GridElement::setAlign(const PropWrite& write)
{
    m_own.align = compassPoints().find(write.value.getName());
    if (!m_own.align)
        write.refuse("invalid alignment: ");
}

Value GridElement::getFontProp() const
{
    const std::optional<QFont> font = lookUp(&Style::font);
    return font ? fontToValue(*font, this) : NullNode::self;
}

void GridElement::setFont(const PropWrite& write)
{
    // When no font can be made of the value, the element keeps the one it had.
    if (const std::optional<QFont> font = fontOf(write))
        m_own.font = font;
}

} // namespace zun
