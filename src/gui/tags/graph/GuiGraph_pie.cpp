/*
 * Draws one wedge and one legend entry for each value of the model and keeps the chart of the last
 * screen pass for the mouse. A pass reads all the values first, because shares need the whole sum,
 * and then asks for colours and titles wedge by wedge until one fails. The mouse methods read the
 * kept chart and change the highlighted index, which the next pass uses for the outlines.
 */
#include "gui/tags/graph/GuiGraph_pie.h"

#include "gui/GuiUtil.h"
#include "gui/tags/graph/ArcModel.h"
#include "misc/Format.h"
#include "misc/Numbers.h"

namespace zun {

const PropTable& GuiGraph_pie::props()
{
    // clang-format off
    static const auto table = extend<GuiGraph_pie>(withModelProps(GuiAbsGraph::props(), &GuiGraph_pie::m_source), {
        {Globals::FORMAT, Kind::String, &GuiGraph_pie::m_format},
        {Globals::DRILLABLE, Kind::Boolean, &GuiGraph_pie::m_drillable},
    });
    // clang-format on
    return table;
}

GuiGraph_pie::GuiGraph_pie()
    : m_source(*this, "Pie graph", {"Pie graph model", "vague", "native pie, symbol cmd, int idx"})
{}

void GuiGraph_pie::setValue(Location location, const Value& value)
{
    // A value of another kind is ignored here, before processData could report it as an error.
    if (value->is<VectorNode>())
        m_source.processData(location, *value);
}

void GuiGraph_pie::trace(Tracer& tracer)
{
    GuiAbsGraph::trace(tracer);
    m_source.trace(tracer);
}

// The pass

void GuiGraph_pie::render(Drawing& drawing)
{
    ArcModel model(m_source);
    const int count = model.getCount();
    std::vector<double> values;
    while (std::ssize(values) < count) {
        const std::optional<double> value = model.getValueAt(int(values.size()));
        if (!value)
            break;
        values.push_back(*value);
    }

    // Without all of the values there are no shares, but the legend can still name those that came.
    const bool hasAll = std::ssize(values) == count;
    // An incomplete list is replaced by count zeros, so that the values that came are not shown as
    // shares of a wrong total.
    PieChart chart(hasAll ? values : std::vector<double>(count),
                   {drawing.size(), drawing.font(), !getGraphTitle().isEmpty(), getLegendLay(), getShowLegend()});
    drawing.setTitle(getGraphTitle(), count == 0 ? QRectF({}, drawing.size()) : chart.grid());
    // drawEntries stands left of hasAll so that the legend is drawn even when values are missing;
    // the outlines need both.
    if (count == 0)
        drawNoGraph(drawing);
    else if (drawEntries(drawing, chart, values) && hasAll)
        chart.drawOutlines(drawing, m_toggledPieIdx);
    // Other passes leave the mouse's chart alone. The chart is moved away here, so this has to
    // stay the last use of it.
    if (drawing.isForScreen())
        m_chart = count == 0 ? std::nullopt : std::optional(std::move(chart));
}

// The wedges and their legend, up to the first that the model fails on. True when it fails on none.
bool GuiGraph_pie::drawEntries(Drawing& drawing, PieChart& chart, const std::vector<double>& values)
{
    const bool hasWedges = !chart.arcs().empty();
    if (!hasWedges && !getShowLegend())
        return true;
    ArcModel model(m_source);
    Legend legend{getLegendLay()};
    for (int idx = 0; idx < std::ssize(values); ++idx) {
        const std::optional<QColor> colour = model.getColorAt(idx);
        // A null pointer means that the question failed and ends the loop; the null value is a
        // real answer, an entry without a title.
        const Value title = colour ? model.getTitleAt(idx) : nullptr;
        if (!title)
            break;
        const QString number = m_format ? formatNumber(values[idx], *m_format) : numberText(values[idx]);
        const QString name = title->toString();
        legend.entries.push_back({name + " (" + number + ")", *colour});
        // Title "Rent" with number "40" gives "Rent (40)" in both places; without a title the
        // wedge shows just "40".
        if (hasWedges)
            chart.drawWedge(drawing, idx, *colour,
                            title->isNull() || name.isEmpty() ? number : legend.entries.back().text);
    }
    chart.keepWedges(legend.entries.size());
    if (getShowLegend())
        legend.draw(drawing, chart.legendOrigin());
    // This compares with the values that came, not with the model's count, so render has to test
    // hasAll as well.
    return legend.entries.size() == values.size();
}

// The mouse

Value GuiGraph_pie::getPtHitRes(const QPoint& point)
{
    const std::optional<int> hit = m_chart ? m_chart->ptHitsPie(point) : std::nullopt;
    return hit ? IntNode::create(*hit) : nullptr;
}

void GuiGraph_pie::onMouseMoved(const QPoint& point)
{
    if (!m_chart || !m_drillable)
        return;
    const std::optional<int> hit = m_chart->ptHitsPie(point);
    highlightPart(hit.value_or(NO_WEDGE));
    GuiUtil::setCompCursor(hit ? std::optional(Qt::PointingHandCursor) : std::nullopt);
}

void GuiGraph_pie::highlightPart(int idx)
{
    // The old index comes back from the exchange, so moving within one wedge costs no new pass.
    if (std::exchange(m_toggledPieIdx, idx) != idx)
        refresh();
}

} // namespace zun
