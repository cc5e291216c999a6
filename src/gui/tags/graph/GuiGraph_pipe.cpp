/*
 * Draws the rows of the model as bars of segments and fits the panel's height to them. A pass has
 * plotFor read the rows and work out the value range, then draws the resulting plot, which gets
 * colours and titles through faceOf. A screen pass hands the plot to keepPlot, and the mouse
 * methods look up segments in it, asking the model afresh for the texts of a hint. Without a plot
 * the pass draws the empty graph and the mouse hits nothing.
 */
#include "gui/tags/graph/GuiGraph_pipe.h"

#include "gui/GuiUtil.h"
#include "gui/layout/WidgetState.h"
#include "gui/tags/graph/PipeGraphModel.h"

namespace zun {

namespace {

constexpr Signature MODEL_METHOD{.subject = "Pipe graph model",
                                 .result = "vague",
                                 .parameters = "native graph, symbol cmd, int row, int segment",
                                 .lastIsFree = true,
                                 .analysed = true};

// The getter and the setter of the property both use this table, so a name that can be written
// reads back the same.
const Choices<PipeTitlePos>& titlePositions()
{
    using enum PipeTitlePos;
    static const Choices<PipeTitlePos> positions{{Globals::NORTH, North}, {Globals::WEST, West}, {Globals::NONE, None}};
    return positions;
}

} // namespace

// Properties

const PropTable& GuiGraph_pipe::props()
{
    using namespace Globals;
    using Tag = GuiGraph_pipe;
    const auto getTitlePos = [](Tag& tag) { return titlePositions().nameOf(tag.m_options.titlePos); };
    // The vector is kept as it is; its elements are looked at in each pass by readLegend.
    const auto setLegend = [](Tag& tag, const PropWrite& write) {
        tag.m_legend = &write.env.checkVector(write.location, write.value);
    };
    // clang-format off
    static const auto table = extend<Tag>(withModelProps(GuiAbsGraph::props(), &Tag::m_source), {
        {MIN_VALUE, Kind::Real, &Tag::m_minValue},
        {MAX_VALUE, Kind::Real, &Tag::m_maxValue},
        {HINT, Kind::Boolean, &Tag::m_showHint},
        optionProp(GRID, Kind::Boolean, &Tag::m_options, &PipeOptions::showGrid),
        optionProp(GRADIENT, Kind::Boolean, &Tag::m_options, &PipeOptions::gradient),
        optionProp(X_TITLE, Kind::String, &Tag::m_options, &PipeOptions::xTitle),
        formatProp(X_FORMAT, &Tag::m_xFormat),
        {LEGEND, Kind::Vector, &Tag::m_legend, setLegend},
        {PIPE_TITLE_POS, Kind::Symbol, getTitlePos, &Tag::setTitlePos},
    });
    // clang-format on
    return table;
}

GuiGraph_pipe::GuiGraph_pipe() : m_source(*this, "Pipe graph", MODEL_METHOD) {}

void GuiGraph_pipe::setValue(Location location, const Value& value)
{
    if (value->is<VectorNode>())
        m_source.processData(location, *value);
}

void GuiGraph_pipe::setTitlePos(const PropWrite& write)
{
    // A null write counts as $none and is not asked for a name. A refused one leaves the old
    // position in place.
    if (const auto position = titlePositions().find(write.isNull() ? Globals::NONE : write.value.getName()))
        m_options.titlePos = *position;
    else
        write.refuse("invalid 'pipeTitlePos' value ($north, $west, or $none expected): ");
}

void GuiGraph_pipe::trace(Tracer& tracer)
{
    GuiAbsGraph::trace(tracer);
    tracer(m_legend, m_minValue, m_maxValue);
    m_source.trace(tracer);
    m_xFormat.trace(tracer);
}

// The pass

void GuiGraph_pipe::render(Drawing& drawing)
{
    std::optional<PipePlot> plot = plotFor(drawing);
    if (plot) {
        drawing.setTitle(getGraphTitle(), plot->grid());
        plot->draw(drawing, std::bind_front(&GuiGraph_pipe::faceOf, this));
    } else {
        drawNoGraph(drawing);
    }
    if (drawing.isForScreen())
        keepPlot(std::move(plot));
}

std::optional<PipePlot> GuiGraph_pipe::plotFor(const Drawing& drawing)
{
    std::vector<PipeRow> rows = PipeGraphModel(m_source).readRows();
    ValueRange range = PipePlot::rangeOf(rows);
    // A bound that is not set enters as 0.
    range.lower(m_minValue ? m_minValue->asNum() : 0);
    range.raise(m_maxValue ? m_maxValue->asNum() : 0);
    // The |= keeps the flag once it is set, so a later pass with small numbers gives no plot
    // either, though it still reads the rows.
    m_switchedOff |= range.isTooLarge();
    if (m_switchedOff || rows.empty())
        return std::nullopt;
    range.settle();
    const auto formatValue = [this](double value) { return m_xFormat.getFormattedValue(*this, value); };
    // bool(m_legend) tells a legend that was given empty from none at all, which the entries alone
    // could not.
    return PipePlot(std::move(rows), range,
                    {drawing.size().width(), drawing.font(), m_options, bool(m_legend), readLegend(), formatValue});
}

// It ends at the first element that is no map, but those after that still take room.
Legend GuiGraph_pipe::readLegend() const
{
    Legend legend{getLegendLay()};
    bool ended = false;
    for (const Value& element : m_legend ? NodeList(m_legend->getVector()) : NodeList()) {
        const bool isMap = element->is<MapNode>();
        const auto colour = isMap && !ended ? m_source.parseColor(*entryOf(*element, Globals::COLOR)) : std::nullopt;
        // A colour that cannot be had ends the legend too. After that no colour is parsed, so this
        // stays true: of a good map, a number and another good map, the second entry has no title
        // and no valid colour, and the third has its title but no valid colour.
        ended = !colour;
        legend.entries.push_back(
            {isMap ? entryOf(*element, Globals::TITLE)->toString() : QString(), colour.value_or(QColor())});
    }
    return legend;
}

PipePlot::Face GuiGraph_pipe::faceOf(int row, int segment)
{
    PipeGraphModel model(m_source);
    const Value text = model.itemAt(Globals::COLOR, row, segment);
    QColor colour = Qt::white;
    // White remains when the parse fails, and when the pass keeps failing and the parse is
    // skipped.
    if (!keepsFailing())
        env().catchAll(this, [&] { colour = GuiUtil::parseColor(&env(), this, *text); });
    return {colour, model.itemAt(Globals::TITLE, row, segment)->toString()};
}

// A layout that has made the panel higher than it asked for has its way, or the two would never agree.
void GuiGraph_pipe::keepPlot(std::optional<PipePlot> plot)
{
    m_plot = std::move(plot);
    // Qt allows no widget higher than QWIDGETSIZE_MAX, so the plot's height is capped before the
    // comparison. Otherwise a higher plot would seem changed in each pass and set the height
    // again.
    if (m_plot && preferredSize(getPanel()).height() != std::min(m_plot->height(), QWIDGETSIZE_MAX))
        peer()->setHeight(m_plot->height());
}

// The mouse

Value GuiGraph_pipe::getPtHitRes(const QPoint& point)
{
    const std::optional<PipeHitPt> hit = m_plot ? m_plot->ptHitsSegment(point) : std::nullopt;
    // The answer is a list of the two indexes, row first, or a null pointer off the segments.
    return hit ? PairNode::list({IntNode::create(hit->pipe), IntNode::create(hit->segment)}) : nullptr;
}

void GuiGraph_pipe::onMouseMoved(const QPoint& point)
{
    const std::optional<PipeHitPt> hit = m_plot ? m_plot->ptHitsSegment(point) : std::nullopt;
    GuiUtil::setCompCursor(hit ? std::optional(Qt::PointingHandCursor) : std::nullopt);
    // hintFor may call the script's method, so it runs just when a hint will be shown. Leaving the
    // segments clears the hint.
    getPanel().setHint(hit && m_showHint ? std::optional(hintFor(*hit)) : std::nullopt);
}

Hint GuiGraph_pipe::hintFor(const PipeHitPt& hit)
{
    PipeGraphModel model(m_source);
    QString text = model.itemAt(Globals::TITLE, hit.pipe, hit.segment)->toString();
    text += " (" + m_xFormat.getFormattedValue(*this, hit.value) + ")";
    // Title "Disk", value text "3.5" and hint "nearly full" give "Disk (3.5): nearly full"; a
    // missing or empty hint leaves out the colon as well.
    if (const Value hint = model.itemAt(Globals::HINT, hit.pipe, hit.segment);
        !hint->isNull() && !hint->toString().isEmpty())
        text += ": " + hint->toString();
    return {text};
}

} // namespace zun
