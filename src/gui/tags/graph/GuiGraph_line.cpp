/*
 * Draws an x-y graph and lets the mouse inspect and edit it. A pass goes from the model's XyChart
 * through XyRanges and XySetting to an immutable XyPlot, which is drawn and, for the screen, kept.
 * The mouse hooks test points against the kept plot. A drag turns the point into a value, hands it
 * to the model and refreshes, so the next pass shows what the model then answers. Between passes,
 * m_room and m_drag carry the layout forward.
 */
#include "gui/tags/graph/GuiGraph_line.h"

#include "gui/GuiUtil.h"
#include "gui/graph/XyAxes.h"
#include "parse/node/expr/IdNode.h"

namespace zun {

namespace {

constexpr Signature BAND_METHOD{"Graph band format model", "string", "native graph, int idx"};

Ref<TypeNode> vectorOf(TypeNode* element)
{
    return VectorTypeNode::create({}, element);
}

} // namespace

// Properties

const PropTable& GuiGraph_line::props()
{
    using namespace Globals;
    using Tag = GuiGraph_line;
    const auto option = [](const QString& name, Kind kind, auto XyOptions::*member) {
        return optionProp(name, kind, &Tag::m_options, member);
    };
    const auto maps = [](const QString& name, Ref<VectorNode> GraphModel::*member) {
        return PropOf<Tag>(
            name, vectorOf(MapTypeNode::defaultType()), [member](Tag& tag) { return tag.m_model.*member; },
            [member](Tag& tag, const PropWrite& write) {
                tag.m_model.*member = &write.env.checkVector(write.location, write.value);
            });
    };
    const auto setData = [](Tag& tag, const PropWrite& write) { tag.setValue(write.location, &write.value); };
    const auto getModel = [](Tag& tag) { return tag.m_model.source.getMethod().identifier(); };
    const auto setModel = [](Tag& tag, const PropWrite& write) { tag.m_model.source.processModel(write); };
    // With no kind stored, `kind` reads as Bubble.
    const auto getKind = [](Tag& tag) { return xyKinds().nameOf(tag.m_kind.value_or(XyKind::Bubble)); };
    // The property can only be written; reading it reports an error at the place of the read.
    const auto getBandFormat = [](Tag&, Location at) {
        return env().error(at, "bandFormat is not a getable property");
    };
    const auto getOrientation = [](Tag& tag) { return tag.m_options.xLabelsVertical ? VERTICAL : HORIZONTAL; };
    const auto setOrientation = [](Tag& tag, const Value& way) {
        // Every name but VERTICAL means horizontal.
        tag.m_options.xLabelsVertical = way->getName() == VERTICAL;
    };
    // clang-format off
    static const auto table = extend<Tag>(GuiAbsGraph::props(), {
        {KIND, Kind::Symbol, getKind, &Tag::setGraphKind},
        {DATA, vectorOf(VectorTypeNode::defaultType()), &Tag::getValue, setData},
        {MODEL, Kind::Identifier, getModel, setModel},
        maps(STYLE, &GraphModel::styles),
        maps(BANDS, &GraphModel::bands),
        {MIN_KEY, Kind::Real, &Tag::m_minKey},
        {MAX_KEY, Kind::Real, &Tag::m_maxKey},
        {MIN_VALUE, Kind::Real, &Tag::m_minValue},
        {MAX_VALUE, Kind::Real, &Tag::m_maxValue},
        {CUMULATIVE, Kind::Boolean, &Tag::m_cumulative},
        {EDITABLE, Kind::Boolean, &Tag::m_editable},
        {HINT, Kind::Boolean, &Tag::m_showHint},
        option(GRID, Kind::Boolean, &XyOptions::showGrid),
        option(PAD, Kind::Boolean, &XyOptions::padded),
        option(SHOW_MINOR_STEPS, Kind::Boolean, &XyOptions::showMinorSteps),
        option(X_TITLE, Kind::String, &XyOptions::xTitle),
        option(Y_TITLE, Kind::String, &XyOptions::yTitle),
        option(Y_EAST_TITLE, Kind::String, &XyOptions::yEastTitle),
        option(X_MARGIN, Kind::Int, &XyOptions::xMargin),
        option(Y_MARGIN, Kind::Int, &XyOptions::yMargin),
        {X_ORIENTATION, Kind::Symbol, getOrientation, setOrientation},
        formatProp(X_FORMAT, &Tag::m_xFormat),
        formatProp(Y_FORMAT, &Tag::m_yFormat),
        formatProp(Y_EAST_FORMAT, &Tag::m_yEastFormat),
        {BAND_FORMAT, Kind::Identifier, getBandFormat, &Tag::setBandFormat},
    }).unlisting({CUMULATIVE});
    // clang-format on
    return table;
}

Value GuiGraph_line::getValue()
{
    return m_model.source.getDataOrNull();
}

void GuiGraph_line::setValue(Location location, const Value& value)
{
    m_model.source.processData(location, *value);
}

void GuiGraph_line::setGraphKind(const PropWrite& write)
{
    // A refused name leaves the former kind in force. An accepted one also revives a graph whose
    // kind a pass has cleared.
    if (const std::optional<XyKind> kind = xyKinds().find(write.value.getName()))
        m_kind = kind;
    else
        write.refuse("invalid graph type: ");
}

void GuiGraph_line::setBandFormat(const PropWrite& write)
{
    auto* name = write.value.as<IdNode>();
    if (!name)
        return write.refuse("band format method ID expected: ");
    m_bandFormat.setIdentifier(*name);
    m_bandFormat.forgetChoice();
}

void GuiGraph_line::trace(Tracer& tracer)
{
    GuiAbsGraph::trace(tracer);
    tracer(m_minKey, m_maxKey, m_minValue, m_maxValue);
    m_model.trace(tracer);
    for (ValueFormat* format : {&m_xFormat, &m_yFormat, &m_yEastFormat})
        format->trace(tracer);
    m_bandFormat.trace(tracer);
}

// The pass

void GuiGraph_line::render(Drawing& drawing)
{
    // Without a kind the chart is empty and the model is not asked.
    XyChart chart = m_kind ? m_model.read(*m_kind) : XyChart();
    // This comes before the ranges, which must cover the sums that are drawn and not the single
    // values.
    chart.accumulate(m_cumulative);
    const std::optional<XyRanges> ranges = XyRanges::of(chart, explicitBounds());
    // Clearing the kind keeps later passes from reading the model again until `kind` is written.
    if (!ranges)
        m_kind.reset();
    if (!ranges || !chart.hasSamples()) {
        // A pass for a picture leaves the plot alone, since the mouse still works on what the
        // screen shows.
        if (drawing.isForScreen())
            m_plot.reset();
        return drawNoGraph(drawing);
    }
    // The legend is read from the chart here, so this must precede the move of the chart into the
    // plot.
    const XySetting setting = settingFor(drawing, chart);
    const auto plot = std::make_shared<const XyPlot>(std::move(chart), *ranges, setting);
    // A picture may have another size than the panel, and keeping its plot would shift every hit.
    // The local pointer keeps the plot alive for drawing in either case.
    if (drawing.isForScreen())
        keepPlot(plot);
    drawPlot(drawing, *plot, setting);
}

XyBounds GuiGraph_line::explicitBounds() const
{
    const auto number = [](const Value& bound) {
        // A bound that was never written and one written as null both count as absent.
        return bound && !bound->isNull() ? std::optional(bound->asNum()) : std::nullopt;
    };
    return {number(m_minKey), number(m_maxKey), number(m_minValue), number(m_maxValue)};
}

// A label is measured first and drawn later, but its formatter is asked once.
XySetting GuiGraph_line::settingFor(const Drawing& drawing, const XyChart& chart)
{
    auto formatOnce = [this, known = QHash<std::pair<int, double>, QString>()](XyAxis axis, double value) mutable {
        // The axis is part of the key because the same number may be formatted differently on each
        // axis. The cache lives in the setting, so it lasts for one pass and a new format takes
        // effect in the next.
        const std::pair key(int(axis), value);
        return known.contains(key) ? known.value(key) : *known.insert(key, formatValue(axis, value));
    };
    return {.size = drawing.size(),
            .font = drawing.font(),
            .options = m_options,
            .legend = getShowLegend() ? std::optional(Legend{getLegendLay(), m_model.readLegend(chart)}) : std::nullopt,
            .formatValue = std::move(formatOnce),
            .previous = m_room,
            .frozen = m_drag.has_value()};
}

void GuiGraph_line::keepPlot(std::shared_ptr<const XyPlot> plot)
{
    m_plot = std::move(plot);
    m_room = m_plot->layout().room;
    // The drag follows the scale now on screen, so the next point is converted by what the user
    // sees. An empty grid has no scale to convert by, so the former layout stays.
    if (m_drag && !m_plot->layout().grid.isEmpty())
        m_drag->layout = m_plot->layout();
}

void GuiGraph_line::drawPlot(Drawing& drawing, const XyPlot& plot, const XySetting& setting)
{
    const XyLayout& layout = plot.layout();
    const QRectF& grid = layout.grid;
    // The title is set before the check, so it is there even when no room is left for the grid.
    drawing.setTitle(getGraphTitle(), grid);
    if (grid.isEmpty())
        return;
    drawXyAxes(drawing, layout, setting);
    // The model goes along because labels and bubble colours are asked for while the marks are
    // drawn.
    drawXyMarks(drawing, plot, m_model);
    if (!setting.legend)
        return;
    const int gap = drawing.font().half();
    // East stands to the right of the grid, past the east axis: with the grid's right edge at 400,
    // a margin of 30 and a gap of 6, it starts at 436. The other two start at the grid's left
    // edge, below the axis title.
    setting.legend->draw(drawing, setting.legend->lay == LegendLay::East
                                      ? grid.topRight() + QPointF(layout.room.eastAxisMargin + gap, 0)
                                      : QPointF(grid.left(), layout.yTitleBase + gap / 2));
}

QString GuiGraph_line::formatValue(XyAxis axis, double value)
{
    ValueFormat& format = axis == XyAxis::Key ? m_xFormat : axis == XyAxis::West ? m_yFormat : m_yEastFormat;
    return format.getFormattedValue(*this, value);
}

// The mouse

std::optional<GraphHitPt> GuiGraph_line::hitAt(const QPoint& point) const
{
    return m_plot ? m_plot->ptHitsGraphValueOrBand(point) : std::nullopt;
}

Value GuiGraph_line::getPtHitRes(const QPoint& point)
{
    const std::optional<GraphHitPt> hit = hitAt(point);
    if (!hit)
        return nullptr;
    // A sample gives its series and index, so series 0 and index 2 read as a list of 0 and 2. A
    // band gives its id from the model in place of the series.
    const Value first = hit->isBand() ? m_model.getBandId(hit->idx) : Value(IntNode::create(hit->series));
    return PairNode::list({first, IntNode::create(hit->idx)});
}

void GuiGraph_line::onMouseMoved(const QPoint& point)
{
    const std::optional<GraphHitPt> hit = hitAt(point);
    GuiUtil::setCompCursor(hit ? std::optional(cursorFor(*hit)) : std::nullopt);
    showHintFor(hit);
}

bool GuiGraph_line::allowsDrag() const
{
    return m_editable && m_kind != XyKind::Stack && m_kind != XyKind::Bubble;
}

// The knob of a band shows the arrows even in a kind of graph that lets nothing be dragged.
Qt::CursorShape GuiGraph_line::cursorFor(const GraphHitPt& hit)
{
    // The order matters: valueSetable may run script code, and it is not asked while the graph is
    // not editable.
    if (!m_editable || !m_model.valueSetable(hit) || !hit.onKnob || !(hit.isBand() || allowsDrag()))
        return Qt::PointingHandCursor;
    return hit.axis == XyAxis::Key ? Qt::SizeHorCursor : Qt::SizeVerCursor;
}

void GuiGraph_line::onMouseDragged(const QPoint& point, DragPhase phase)
{
    // The base clears the ignore flag on a press and records the hit, so it must run before the
    // code below can set that flag.
    GuiAbsGraph::onMouseDragged(point, phase);
    // An interim move works on a copy, so m_drag stays set and the pass it causes is frozen. Start
    // and End take the drag out, even if dragging is no longer allowed, so the pass after the
    // release is laid out freely.
    std::optional<Drag> drag = phase == DragPhase::Interim ? m_drag : std::exchange(m_drag, std::nullopt);
    if (!allowsDrag())
        return;
    if (phase == DragPhase::Start) {
        // A press beside every mark stores no drag, so the later phases have nothing to change.
        if (const std::optional<GraphHitPt> hit = hitAt(point))
            m_drag = {*hit, m_plot->layout()};
        return;
    }
    // Any movement cancels the `select`, even if the press grabbed nothing. In a graph that allows
    // no dragging this is not reached, and the click still counts.
    if (phase == DragPhase::Interim)
        ignoreNextClick();
    if (drag) {
        storeDraggedValue(*drag, point, phase == DragPhase::End);
        refresh();
    }
    // The hit now holds the value just stored, so the hint shows the new number.
    showHintFor(drag ? std::optional(drag->hit) : std::nullopt);
}

// A band stays inside the plotting area. A value may leave it, and its axis then grows.
void GuiGraph_line::storeDraggedValue(Drag& drag, const QPoint& point, bool last)
{
    GraphHitPt& hit = drag.hit;
    // A band moves by its knob alone; a sample moves wherever it was grabbed, unless it is a
    // bubble.
    if (hit.isBand() ? !hit.onKnob : hit.isBubble)
        return;
    hit.value =
        drag.layout.valueAt(hit.axis, hit.isBand() ? GuiUtil::pullInPt(drag.layout.grid.toRect(), point) : point);
    // The pointer gives a running sum, but the script holds single values. With samples 2, 3 and
    // 4, dragging the third to 10 stores 10 - 5 = 5. A band limit is no sum and stays as it is.
    if (m_cumulative && !hit.isBand())
        hit.value -= m_model.sumBefore(hit);
    m_model.updateGraph(hit, last);
}

void GuiGraph_line::showHintFor(const std::optional<GraphHitPt>& hit)
{
    // With hints off, hintFor is not called, so no formatter runs, and a hint still showing is
    // withdrawn.
    getPanel().setHint(hit && m_showHint ? std::optional(hintFor(*hit)) : std::nullopt);
}

Hint GuiGraph_line::hintFor(const GraphHitPt& hit)
{
    if (hit.isBand()) {
        return {m_bandFormat ? askFormatter(*this, m_bandFormat, BAND_METHOD, IntNode::create(hit.idx))
                             : "No bandFormat defined",
                m_model.getBandColor(hit.idx)};
    }
    const QString key = formatValue(XyAxis::Key, hit.key);
    // The axis of the hit picks the format, so the hint writes a value as the labels of its own
    // axis do.
    const QString value = formatValue(hit.axis, hit.value);
    return {m_model.getSeriesName(hit.series) + ": " + key + " => " + value};
}

} // namespace zun
