/*
 * Holds a cell's value and carries it between scripts, records, the grid's editor and the painted
 * face. bind fetches the value from a record under the cell's key and save puts it back, while
 * calculate renews it from the cell's expression. All of them leave a cell alone that lacks the
 * key or expression they need. A change that reaches the cell while it is being edited is passed
 * on to the grid. For painting, chooseLook settles the look beforehand and getFace gathers the
 * rest.
 */
#include "gui/tags/grid/GuiCell.h"

#include "gui/GuiUtil.h"
#include "gui/tags/grid/GuiGrid.h"
#include "misc/Format.h"
#include "parse/node/decl/GuiDefNode.h"
#include "run/Records.h"

namespace zun {

namespace {

// No cell has room for more, and measuring it at every paint would be slow.
constexpr qsizetype LONGEST_SHOWN_TEXT = 10'000;

// A written null is stored as a null pointer, so that plain tests of m_calc and m_link see no
// expression.
auto expressionInto(Value GuiCell::*member)
{
    return [member](GuiCell& cell, const Value& expression) {
        cell.*member = expression->isNull() ? Value() : expression;
    };
}

} // namespace

const PropTable& GuiCell::props()
{
    using namespace Globals;
    using Self = GuiCell;
    // clang-format off
    static const auto table = extend<Self>(GridElement::props(), {
        {KEY, Kind::Symbol, [](Self& self) { return self.m_key.asWritten(); },
                            [](Self& self, const PropWrite& write) { self.m_key.set(write); }},
        {VALUE, Kind::Vague, &Self::getValue, [](Self& self, const Value& value) { self.setValue(&self, value); }},
        {CALC, Kind::Vague, &Self::m_calc, expressionInto(&Self::m_calc)},
        {LINK, Kind::Vague, &Self::m_link, expressionInto(&Self::m_link)},
        {COL_SPAN, Kind::Int, &Self::m_colSpan, &Self::setColSpan},
        {IMAGE, Kind::Vague, [](Self& self) { return self.m_image.source(); }, &Self::setImage},
    });
    // clang-format on
    return table;
}

GuiRow* GuiCell::getRow() const
{
    // The cast is unchecked, so a cell's parent must be a row or null.
    return static_cast<GuiRow*>(getParent());
}

std::optional<Sheet::Place> GuiCell::placeIn(const GuiGrid& grid) const
{
    // A removed row still knows its grid, so the grid alone does not prove that the cell has a
    // place; the row must have an index too.
    if (!getRow() || getGrid() != &grid || !getRow()->getIndex())
        return std::nullopt;
    return Sheet::Place{*getRow()->getIndex(), m_index};
}

void GuiCell::setValue(Location, const Value& value)
{
    // Compared before the assignment, while the old value is still there. The grid is told
    // afterwards, so that it finds the new one.
    const bool changes = isBeingEdited() && !getValue()->equals(*value);
    m_value = value;
    if (changes)
        getGrid()->activeValueChanged();
}

bool GuiCell::isEquivalentTo(const AbsNode& value)
{
    const Value own = getValue();
    // A null cell also matches a value whose name is empty.
    return own->equals(value) || (own->isNull() && value.getName().isEmpty());
}

bool GuiCell::hasActiveLink() const
{
    return m_link && getGrid() && getGrid()->isEnabled() && !getDim();
}

bool GuiCell::isBeingEdited() const
{
    const GuiGrid* grid = getGrid();
    return grid && grid->isEditing(*this);
}

// The cell must be in a grid, which is used here without a test.
CellFace GuiCell::getFace() const
{
    CellFace face{.enabled = getGrid()->isEnabled() && !getDim(),
                  .font = getFont(),
                  .foreground = getTextColour(),
                  .background = getBgColor(),
                  .edge = getEgColor(),
                  .border = getBorder()};
    // The caption stays empty during an edit, as the editor shows the value.
    if (isBeingEdited()) {
        face.outlined = getKind() == CellKind::Tick; // the other editors have an outline of their own
        return face;
    }
    // The stored look is used, so a change of kind between a label and a tick box shows only after
    // the next chooseLook. An icon has the look of a label and is told apart by its present kind.
    face.look = m_look.value_or(CellFace::Look::Label);
    face.caption.align = getAlign();
    const bool isLabel = face.look == CellFace::Look::Label || face.look == CellFace::Look::Combo;
    if (face.look == CellFace::Look::Tick) {
        face.caption.text = getTitle();
        face.ticked = m_value && m_value->isTrue();
    } else if (isLabel && getKind() == CellKind::Icon) {
        face.caption.picture = m_picture;
    } else {
        face.caption.text = getText().left(LONGEST_SHOWN_TEXT);
        if (isLabel && hasActiveLink() && getGrid()->getUnderlineLink())
            face.font.setUnderline(true);
    }
    return face;
}

void GuiCell::calculate(GuiGrid& grid)
{
    if (!m_calc && !m_dimExpression)
        return;
    const DisFrame frame(*this);
    // The local copy holds on to the expression even if the code it runs writes a new one to the
    // cell.
    const Value calc = m_calc;
    const auto calculating = grid.setCalcCell(calc ? this : nullptr);
    if (calc)
        setValue(this, env().evalForHost(*calc));
    // Evaluated after the value is set, so that the expression can depend on the new value.
    if (m_dimExpression)
        setDim(env().evalForHost(*m_dimExpression)->isTrue());
}

void GuiCell::bind(Location location, AbsNode& record)
{
    if (!m_key.symbol())
        return;
    // Assigned directly and not through setValue, so the grid is not told of a changed value; an
    // open editor is reloaded instead.
    m_value = Util::getKeyVal(env(), location, record, *m_key.symbol());
    if (isBeingEdited())
        getGrid()->reloadEditor();
}

void GuiCell::save(Location location, AbsNode& record)
{
    if (m_key.symbol())
        Util::putKeyVal(env(), location, record, m_key.symbol(), getValue());
}

void GuiCell::clear()
{
    // A locked cell keeps its value only if it has neither key nor expression, since nothing would
    // fill it again. With either, bind or calculate can.
    if (getLock() && !m_key.symbol() && !m_calc)
        return;
    m_value = nullptr;
    if (isBeingEdited())
        getGrid()->reloadEditor();
}

void GuiCell::toHtml(StrBuffer& buffer, int indent)
{
    const Value value = getValue();
    QString text = value->isNull() ? QString() : formatValue(*value);
    htmlIndent(buffer, indent);
    buffer.append(text.isEmpty() ? HTML_BLANK : text.replace('\n', "<br>"));
}

void GuiCell::trace(Tracer& tracer)
{
    GridElement::trace(tracer);
    tracer(m_value, m_calc, m_link);
    m_image.trace(tracer);
}

void GuiCell::init(Env&)
{
    // Keeps the expression and not its result, so that calculate can evaluate it anew each time.
    if (getDef().getTag().hasProp(Globals::DIM))
        m_dimExpression = &getProperty(Globals::DIM);
}

void GuiCell::sizeChanged()
{
    if (GuiRow* row = getRow())
        row->sizeChanged();
}

void GuiCell::chooseLook()
{
    switch (getKind()) {
    case CellKind::TextArea: m_look = CellFace::Look::TextArea; break;
    case CellKind::Combo: m_look = CellFace::Look::Combo; break;
    case CellKind::Tick: m_look = CellFace::Look::Tick; break;
    // Texts, numbers, dates, times and icons are all painted as labels.
    default: m_look = CellFace::Look::Label; break;
    }
}

QString GuiCell::getText() const
{
    if (!m_value || m_value->isNull())
        return {};
    const bool isNumber = m_value->is<IntNode>() || m_value->is<RealNode>();
    // A number in a time cell is written as a time and ignores the cell's format. Any other value,
    // even a text in a time cell, goes through the format.
    return isNumber && getKind() == CellKind::Time ? formatTime(m_value->asNum()) : formatValue(*m_value, getFormat());
}

// No colour hides a value.
QColor GuiCell::getTextColour() const
{
    // An active link comes first. An unlocked cell takes the field colour unless it, its column or
    // its row sets a colour; the default cell's colour reaches only locked cells.
    const QColor colour = hasActiveLink()                          ? getLkColor()
                          : getLock() || hasFgColorBeforeDefault() ? getFgColor()
                                                                   : GuiUtil::FIELD_FOREGROUND;
    return colour.alpha() > 0 ? colour : getGrid()->peer()->foreground();
}

void GuiCell::setColSpan(int span)
{
    m_colSpan = span;
    // A new span shifts the cells that follow, so the row numbers them again from this one on.
    if (GuiRow* row = getRow())
        row->renumberFrom(m_index);
}

void GuiCell::setImage(const PropWrite& write)
{
    m_image.set(*this, write, [this](const QImage& image) {
        // Converted once here, so that getFace can hand out the pixmap at each paint.
        m_picture = QPixmap::fromImage(image);
        repaint();
    });
}

void GuiCell_default::becomeDefaultOf(GuiGrid& grid)
{
    // This cell has no row to take a grid from, so it needs its own reference for getGrid to work.
    setGrid(&grid);
    fillDefaults(grid);
}

void GuiCell_default::setLogicalParent(GuiAbsComp* parent)
{
    if (auto* grid = parent ? parent->as<GuiGrid>() : nullptr)
        becomeDefaultOf(*grid);
}

} // namespace zun
