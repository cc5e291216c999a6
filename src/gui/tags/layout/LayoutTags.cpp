#include "gui/tags/layout/LayoutTags.h"
#include "misc/ScopedValue.h"

#include <map>

namespace zun {

namespace {

// A report needs memory for every empty row and cell, whatever numbers a script names.
constexpr int MOST_EMPTY_ROWS = 10'000;
constexpr Length MOST_GRID_BAG_CELLS = 1'000'000;

constexpr char TOP_CELL[] = "<td valign=top";

void writeAt(StrBuffer& buffer, int depth, const QString& text)
{
    GuiAbsComp::htmlIndent(buffer, depth);
    buffer.append(text);
}

void writeCell(StrBuffer& buffer, GuiComp& member, const QString& opening = TOP_CELL, const QString& spans = {})
{
    buffer.append(opening + member.getHtmlTdId() + spans + '>');
    member.toHtml(buffer, 0);
    buffer.append("</td>");
}

template <class Rows>
void writeTable(StrBuffer& buffer, int depth, Rows writeRows)
{
    buffer.append("\n");
    writeAt(buffer, depth, "<table>\n");
    writeRows();
    writeAt(buffer, depth, "</table>\n");
}

// A row in one line; null stands for no cell.
void writeRow(StrBuffer& buffer, int depth, std::span<const Ref<GuiComp>> members)
{
    writeAt(buffer, depth, "<tr>");
    for (const Ref<GuiComp>& member : members) {
        if (member)
            writeCell(buffer, *member);
    }
    buffer.append("</tr>\n");
}

const Choices<FlowLayout::Alignment>& flowAlignments()
{
    using enum FlowLayout::Alignment;
    static const Choices<FlowLayout::Alignment> alignments{
        {Globals::CENTER, Center}, {Globals::WEST, Left}, {Globals::EAST, Right}};
    return alignments;
}

// The members of a grid-bag layout by their places, written row after row.
class GridBagReport {
public:
    GridBagReport(const GuiContainer& container, Length columns) : m_coveredUntil(columns)
    {
        for (const Ref<GuiComp>& member : container.members()) {
            if (const auto* cell = std::get_if<GridBagCell>(&member->getWhere()))
                m_members[{(*cell)->gridy, (*cell)->gridx}] = {member, (*cell)->gridwidth, (*cell)->gridheight};
        }
    }

    void writeCells(StrBuffer& buffer, int depth, Length row)
    {
        for (Length column = 0; column < std::ssize(m_coveredUntil);) {
            const auto found = m_members.find({row, column});
            if (found != m_members.end())
                column += writeMember(buffer, depth, found->second, row, column);
            else if (m_coveredUntil[column++] <= row)
                writeAt(buffer, depth, "<td></td>\n");
        }
    }

private:
    struct Placed {
        Ref<GuiComp> member;
        int columns;
        int rows;
    };

    static QString spanAttribute(const char* name, int span)
    {
        return span > 1 ? name + QString::number(span) : QString();
    }

    // Answers the number of columns that the cell takes.
    Length writeMember(StrBuffer& buffer, int depth, const Placed& placed, Length row, Length column)
    {
        GuiAbsComp::htmlIndent(buffer, depth);
        writeCell(buffer, *placed.member, TOP_CELL,
                  spanAttribute(" colspan=", placed.columns) + spanAttribute(" rowspan=", placed.rows));
        buffer.append("\n");
        const Length width = std::clamp<Length>(placed.columns, 1, std::ssize(m_coveredUntil) - column);
        std::fill_n(m_coveredUntil.begin() + column, width, row + placed.rows);
        return width;
    }

    std::map<std::pair<Length, Length>, Placed> m_members;
    std::vector<Length> m_coveredUntil; // for each column, the first row that no cell above reaches into
};

} // namespace

void toHtmlBox(StrBuffer& buffer, int depth, const GuiContainer& container, Qt::Orientation axis)
{
    if (axis == Qt::Vertical) {
        return writeTable(buffer, depth, [&] {
            for (const Ref<GuiComp>& member : container.members())
                writeRow(buffer, depth + 1, {&member, 1});
        });
    }
    buffer.append("\n");
    writeAt(buffer, depth, "<table><tr>");
    for (const Ref<GuiComp>& member : container.members()) {
        GuiAbsComp::htmlIndent(buffer, depth + 1);
        writeCell(buffer, *member);
        buffer.append("\n");
    }
    buffer.append("</tr></table>\n");
}

const PropTable& GuiLayout_grid::props()
{
    static const auto table = extend<GuiLayoutOf>(
        gapProps(), {setting(Globals::ROWS, &GridLayout::rows), setting(Globals::COLS, &GridLayout::cols)});
    return table;
}

void GuiLayout_grid::toHtmlLayout(StrBuffer& buffer, int depth, GuiContainer& container)
{
    const std::vector<Ref<GuiComp>> members = container.members();
    const size_t columns = std::max(manager().cols, 0);
    writeTable(buffer, depth, [&] {
        std::span rest(members);
        for (auto rows = std::min<qsizetype>(manager().rows, std::ssize(members) + MOST_EMPTY_ROWS); rows > 0; --rows) {
            const size_t count = std::min(columns, rest.size());
            writeRow(buffer, depth + 1, rest.first(count));
            rest = rest.subspan(count);
        }
    });
}

const PropTable& GuiLayout_flow::props()
{
    static const auto table = extend<GuiLayout_flow>(
        gapProps(), {{Globals::ALIGN, Kind::Symbol, &GuiLayout_flow::getAlign, &GuiLayout_flow::setAlign}});
    return table;
}

void GuiLayout_flow::toHtmlLayout(StrBuffer& buffer, int depth, GuiContainer& container)
{
    container.toHtmlFlow(buffer, depth);
}

std::optional<QString> GuiLayout_flow::getAlign() const
{
    return flowAlignments().nameOf(manager().alignment);
}

void GuiLayout_flow::setAlign(const PropWrite& write)
{
    const QString name = write.text();
    const std::optional<FlowLayout::Alignment> alignment = flowAlignments().find(name);
    if (!alignment)
        return write.error("invalid alignment: " + name);
    manager().alignment = *alignment;
    managerChanged();
}

const PropTable& GuiLayout_border::props()
{
    static const auto table = gapProps();
    return table;
}

void GuiLayout_border::toHtmlLayout(StrBuffer& buffer, int depth, GuiContainer& container)
{
    if (container.countMembers() == 1) {
        htmlIndent(buffer, depth);
        return container.members().front()->toHtml(buffer, 0);
    }
    const auto at = [&](BorderSide side) { return Ref(container.findCompWithConstraint(side)); };
    const Ref<GuiComp> north = at(BorderSide::North);
    const Ref<GuiComp> middle[] = {at(BorderSide::West), at(BorderSide::Center), at(BorderSide::East)};
    const Ref<GuiComp> south = at(BorderSide::South);
    const auto span = std::ranges::count_if(middle, [](const Ref<GuiComp>& member) { return bool(member); });
    const auto writeEdge = [&](const Ref<GuiComp>& member) {
        if (!member)
            return;
        writeAt(buffer, depth + 1, "<tr>");
        writeCell(buffer, *member, "<td", " colspan=" + QString::number(span > 0 ? span : 1));
        buffer.append("</tr>\n");
    };
    writeTable(buffer, depth, [&] {
        writeEdge(north);
        if (span > 0)
            writeRow(buffer, depth + 1, middle);
        writeEdge(south);
    });
}

void GuiLayout_gridBag::toHtmlLayout(StrBuffer& buffer, int depth, GuiContainer& container)
{
    const Length rows = std::ssize(manager().getLayoutDimensions().rowHeights);
    const Length columns = std::ssize(manager().getLayoutDimensions().columnWidths);
    if (rows * columns > MOST_GRID_BAG_CELLS) {
        env().error(this, "gridBag layout has too many cells for a report");
        return;
    }
    GridBagReport report(container, columns);
    writeTable(buffer, depth, [&] {
        for (Length row = 0; row < rows; ++row) {
            writeAt(buffer, depth + 1, "<tr>\n");
            report.writeCells(buffer, depth + 2, row);
            writeAt(buffer, depth + 1, "</tr>\n");
        }
    });
}

const PropTable& GuiLayout_card::props()
{
    static const auto table = extend<GuiLayout_card>(
        gapProps(), {{Globals::TOP, Kind::Native, &GuiLayout_card::m_visibleCard, &GuiLayout_card::setTop}});
    return table;
}

void GuiLayout_card::cardAdded(GuiContainer& card)
{
    if (!m_visibleCard)
        m_visibleCard = &card;
}

// The manager has turned to the next card by now.
void GuiLayout_card::memberRemoved(const GuiContainer& container, const GuiComp& member)
{
    if (m_visibleCard != &member)
        return;
    m_visibleCard = nullptr;
    for (const Ref<GuiComp>& card : container.members()) {
        if (!m_visibleCard && card->getComp()->parentWidget() == &container.getCont() && card->peer()->isVisible())
            m_visibleCard = card->as<GuiContainer>();
    }
}

void GuiLayout_card::toHtmlLayout(StrBuffer& buffer, int depth, GuiContainer&)
{
    // `top` may name the deck itself, or a container around it.
    if (const Ref<GuiContainer> card = m_visibleCard; card && !m_reporting) {
        const ScopedValue reporting(m_reporting, true);
        card->toHtml(buffer, depth);
    }
}

void GuiLayout_card::trace(Tracer& tracer)
{
    GuiLayout::trace(tracer);
    tracer(m_visibleCard);
}

void GuiLayout_card::setTop(const PropWrite& write)
{
    AbsNode& value = derefVal(write.value);
    const Ref<GuiContainer> card = value.as<GuiContainer>();
    if (!card) {
        write.env.error(this, "card layout 'top' property expects a container: ", &value);
        return;
    }
    m_visibleCard = card;
    if (const Ref<GuiContainer> deck = m_deckPanel.lock())
        CardLayout::show(deck->getManagedLayout().items(), card->getId());
}

} // namespace zun
