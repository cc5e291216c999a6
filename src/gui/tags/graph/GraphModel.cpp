/*
 * Turns the tag's data, a vector of value vectors or a model method, into the chart that is drawn,
 * and writes edits back to the same place. A scripted source is asked by command symbol; otherwise
 * values come from the vectors, and what they cannot tell has a default. read() asks for all the
 * counts first, then the samples, then a stack's keys, then the bands, and readLegend() works on
 * the resulting chart. Styles and bands are vectors of maps beside the source, read through a
 * StyleMap in both modes.
 */
#include "gui/tags/graph/GraphModel.h"

#include "gui/GuiUtil.h"
#include "gui/graph/GraphMetrics.h"
#include "gui/util/ML.h"

namespace zun {

namespace {

constexpr Signature MODEL_METHOD{"Graph model", "vague", "native graph, symbol cmd, int series, int idx, real newVal"};

// These are sent for every sample, so they are looked up once.
struct Commands {
    SymNode* key = SymNode::define(Globals::KEY);
    SymNode* value = SymNode::define(Globals::VALUE);
    SymNode* bubble = SymNode::define(Globals::BUBBLE);
    SymNode* label = SymNode::define(Globals::LABEL);
};

const Commands& commands()
{
    static const Commands symbols;
    return symbols;
}

const Choices<PointMarker::Shape>& markerShapes()
{
    using enum PointMarker::Shape;
    static const Choices<PointMarker::Shape> shapes{{Globals::CIRCLE, Circle},
                                                    {Globals::SQUARE, Square},
                                                    {Globals::TRIANGLE, Triangle},
                                                    {Globals::DIAMOND, Diamond}};
    return shapes;
}

double numberOrNone(const AbsNode& value)
{
    // A null is a sample without a value, which must not be mistaken for zero.
    return value.isNull() ? XySample::NONE : value.asNum();
}

// An answer may be one value, or a list of that and a second.
AbsNode& firstOf(AbsNode& answer)
{
    const auto* list = answer.as<PairNode>();
    return list ? *list->getHead() : answer;
}

AbsNode* secondOf(const AbsNode& answer)
{
    // For the list (5 red), firstOf() gives 5 and this gives red; for a plain 5 or the list (5),
    // this gives null.
    const auto* list = answer.as<PairNode>();
    return list && list->getTail() ? list->getTail()->getHead().get() : nullptr;
}

// The map of one series or band. Whatever is missing or, after a report, of the wrong kind has its default.
class StyleMap {
public:
    // An element that is not a map counts as no map, so entry() gives null and the defaults apply.
    StyleMap(GuiDrawn& graph, const Ref<VectorNode>& maps, int index)
        : m_graph(graph), m_map(maps ? maps->get(index)->as<MapNode>() : nullptr)
    {}

    const Ref<MapNode>& map() const { return m_map; }
    Value entry(const QString& key) const { return m_map ? m_map->getNamed(key) : NullNode::self; }
    bool flag(const QString& key) const { return entry(key)->isTrue(); }
    QString text(const QString& key) const { return converted(key, QString(), &AbsNode::strValue); }

    QColor colour() const
    {
        return converted(Globals::COLOR, QColor(Qt::black), [](AbsNode& value, Env& env, Location location) {
            return GuiUtil::parseColor(&env, location, value);
        });
    }

    XyStyle style() const
    {
        return {{colour(), toPixel(converted(Globals::WEIGHT, 1.0, &AbsNode::realValue)),
                 converted(Globals::DASH, 0, &AbsNode::intValue)},
                {markerShapes().find(text(Globals::MARKER)).value_or(PointMarker::Shape::None), flag(Globals::FILL)}};
    }

    // A single series cannot be a stack.
    XyKind type(XyKind graphKind) const
    {
        const std::optional<XyKind> own = xyKinds().find(text(Globals::TYPE));
        // In a line chart a series typed as bar is drawn as bars, while stack or an unknown name
        // falls back to line.
        return own == XyKind::Stack ? graphKind : own.value_or(graphKind);
    }

private:
    template <class T, class Conversion>
    T converted(const QString& key, T result, Conversion conversion) const
    {
        Env& env = m_graph.env();
        // `result` comes in as the default and is assigned only once the conversion has returned,
        // so one that throws leaves the default. A null entry is not converted, nor is anything
        // while the graph keeps failing.
        if (const Value value = entry(key); !value->isNull() && !m_graph.keepsFailing())
            env.catchAll(&m_graph, [&] { result = std::invoke(conversion, *value, env, Location(&m_graph)); });
        return result;
    }

    GuiDrawn& m_graph;
    Ref<MapNode> m_map;
};

LegendEntry lineEntry(const QString& text, const XyStyle& style, bool hasLine)
{
    using enum LegendEntry::Swatch;
    return {text, style.stroke.colour,
            !hasLine                ? NoLine
            : style.stroke.dash > 0 ? DashedLine
                                    : SolidLine,
            style.marker};
}

} // namespace

const Choices<XyKind>& xyKinds()
{
    using enum XyKind;
    static const Choices<XyKind> kinds{
        {Globals::LINE, Line}, {Globals::BAR, Bar}, {Globals::STACK, Stack}, {Globals::BUBBLE, Bubble}};
    return kinds;
}

GraphModel::GraphModel(GuiDrawn& graph) : source(graph, "Graph", MODEL_METHOD), m_graph(graph) {}

// Single questions

// Null in data mode, and after a failure.
Value GraphModel::ask(SymNode* command, const Value& series, const Value& idx, const Value& newVal)
{
    const Value answer = source.isScripted() ? source.ask(command, {series, idx, newVal}) : nullptr;
    // Turning nothing into a null node lets callers use the answer without a test.
    return answer ? answer : NullNode::self;
}

Value GraphModel::askAt(SymNode* command, int series, int idx)
{
    return ask(command, IntNode::create(series), IntNode::create(idx), NullNode::self);
}

Ref<VectorNode> GraphModel::dataOf(int series) const
{
    return source.getData() ? source.getData()->get(series)->as<VectorNode>() : nullptr;
}

int GraphModel::getSeriesCount()
{
    if (source.isScripted())
        return source.askCount(SymNode::define(Globals::SERIES), {NullNode::self, NullNode::self, NullNode::self});
    return source.getData() ? int(source.getData()->size()) : 0;
}

int GraphModel::getSamplesCount(int series)
{
    if (source.isScripted())
        return source.askCount(SymNode::define(Globals::SAMPLES),
                               {IntNode::create(series), NullNode::self, NullNode::self});
    const Ref<VectorNode> values = dataOf(series);
    return values ? int(values->size()) : 0;
}

double GraphModel::getKeyAt(int series, int idx)
{
    // Plain data has no keys, so the index stands in: samples lie at 0, 1, 2 and so on.
    return source.isScripted() ? askAt(commands().key, series, idx)->asNum() : idx;
}

double GraphModel::getValueAt(int series, int idx)
{
    if (source.isScripted())
        return numberOrNone(*askAt(commands().value, series, idx));
    const Ref<VectorNode> values = dataOf(series);
    return values ? numberOrNone(*values->get(idx)) : XySample::NONE;
}

double GraphModel::getBubbleAt(int series, int idx)
{
    return source.isScripted() ? numberOrNone(firstOf(*askAt(commands().bubble, series, idx))) : XySample::NONE;
}

std::optional<QColor> GraphModel::getBubbleColorAt(int series, int idx)
{
    // Held in a variable because secondOf() returns a bare pointer into the list.
    const Value answer = askAt(commands().bubble, series, idx);
    const Value colour = secondOf(*answer);
    return colour ? std::optional(GuiUtil::parseColor(&m_graph.env(), &m_graph, *colour)) : std::nullopt;
}

XyDetails::Labels GraphModel::getLabelsAt(int series, int idx)
{
    const Value answer = askAt(commands().label, series, idx);
    if (!answer->isAtomic() && !answer->is<PairNode>())
        return {};
    const auto textOf = [](const AbsNode* part) { return part && !part->isNull() ? part->toString() : QString(); };
    return {textOf(&firstOf(*answer)), textOf(secondOf(*answer))};
}

QString GraphModel::getSeriesName(int series) const
{
    return StyleMap(m_graph, styles, series).text(Globals::TITLE);
}

Value GraphModel::getBandId(int idx) const
{
    return StyleMap(m_graph, bands, idx).entry(Globals::ID);
}

QColor GraphModel::getBandColor(int idx) const
{
    return StyleMap(m_graph, bands, idx).colour();
}

// The whole chart

XyChart GraphModel::read(XyKind kind)
{
    XyChart chart{kind};
    const std::vector<int> counts = readCounts();
    for (int series = 0; series < std::ssize(counts); ++series)
        chart.series.push_back(readSeries(kind, series, counts[series]));
    if (!chart.hasSamples())
        return chart;
    // Must follow the samples, since it writes into them.
    if (kind == XyKind::Stack)
        readStackKeys(chart);
    for (int idx = 0; bands && idx < bands->size(); ++idx)
        chart.bands.push_back(readBand(idx));
    return chart;
}

std::vector<int> GraphModel::readCounts()
{
    std::vector<int> counts(getSeriesCount());
    // A double, because the sum of several counts may pass the range of an int: two series of
    // 2,000,000,000 make 4,000,000,000. The line that adds also stores the count.
    double total = 0;
    for (int series = 0; series < std::ssize(counts); ++series)
        total += counts[series] = getSamplesCount(series);
    // If the total is refused, no samples are read at all, and read() returns a chart without
    // series.
    return source.isDrawable(total) ? counts : std::vector<int>();
}

XySeries GraphModel::readSeries(XyKind kind, int series, int count)
{
    const StyleMap map(m_graph, styles, series);
    const bool stacked = kind == XyKind::Stack;
    // In a stack the series' own type and `east` flag do not count: they all share one kind and
    // the west axis.
    XySeries read{.type = stacked ? kind : map.type(kind),
                  .axis = !stacked && map.flag(Globals::EAST) ? XyAxis::East : XyAxis::West,
                  .style = map.style(),
                  .labelled = map.flag(Globals::LABEL)};
    read.samples.reserve(count);
    for (int idx = 0; idx < count; ++idx) {
        // A stack's keys are left out here and filled in by readStackKeys(), so they are not asked
        // for once per series.
        read.samples.push_back(
            stacked ? XySample{.value = getValueAt(series, idx)}
                    : XySample{getKeyAt(series, idx), getValueAt(series, idx), getBubbleAt(series, idx)});
    }
    return read;
}

// A stack stands at the key of the first series, even where that has no sample.
void GraphModel::readStackKeys(XyChart& chart)
{
    std::vector<double> keys;
    for (XySeries& series : chart.series) {
        for (int idx = 0; idx < std::ssize(series.samples); ++idx) {
            // Each key is asked for once, when the first series long enough to need it comes up.
            // With series of 2 and 3 samples, the first brings keys 0 and 1 and the second brings
            // key 2, still asked of series 0.
            if (idx == std::ssize(keys))
                keys.push_back(getKeyAt(0, idx));
            series.samples[idx].key = keys[idx];
        }
    }
}

XyBand GraphModel::readBand(int idx) const
{
    const StyleMap map(m_graph, bands, idx);
    // `x` wins if both are given; such a band stands at a key, one with `y` at a value on the west
    // axis.
    if (const Value key = map.entry(Globals::X); !key->isNull())
        return {XyAxis::Key, key->asNum(), map.style()};
    if (const Value value = map.entry(Globals::Y); !value->isNull())
        return {XyAxis::West, value->asNum(), map.style()};
    // With neither, axis and position keep XyBand's defaults.
    return {.style = map.style()};
}

// The legend

std::vector<LegendEntry> GraphModel::readLegend(const XyChart& chart)
{
    std::vector<LegendEntry> entries;
    if (auto bubbles = chart.kind == XyKind::Bubble ? readBubbleEntries() : std::nullopt) {
        entries = std::move(*bubbles);
    } else {
        for (int idx = 0; idx < std::ssize(chart.series); ++idx) {
            const XyStyle& style = chart.series[idx].style;
            const XyKind type = StyleMap(m_graph, styles, idx).type(chart.kind); // here it counts even in a stack
            if (type == XyKind::Bar || type == XyKind::Stack)
                entries.push_back({getSeriesName(idx), style.stroke.colour, LegendEntry::Swatch::ShadedBox});
            else
                entries.push_back(lineEntry(getSeriesName(idx), style, style.stroke.width > 0));
        }
    }
    for (int idx = 0; idx < std::ssize(chart.bands); ++idx) {
        const QString name = StyleMap(m_graph, bands, idx).text(Globals::TITLE);
        // Numbered from 1 by place, so an untitled third band gets the number 3 even if the first
        // two have titles.
        entries.push_back(lineEntry(name.isEmpty() ? ML::get("Band") + ' ' + QString::number(idx + 1) : name,
                                    chart.bands[idx].style, true));
    }
    return entries;
}

// Nothing when the series are to have their own entries.
std::optional<std::vector<LegendEntry>> GraphModel::readBubbleEntries()
{
    const Value answer = ask(SymNode::define(Globals::BUBBLES), NullNode::self, NullNode::self, NullNode::self);
    const auto* elements = answer->as<VectorNode>();
    // A vector without elements counts as no answer. In a filled one, elements that are not maps
    // are skipped, so the entries may still come out empty, and the series then get none.
    if (!elements || elements->isEmpty())
        return std::nullopt;
    std::vector<LegendEntry> entries;
    // Runs over a copy, so that a change to the vector during the loop does not upset it.
    for (const Value& element : NodeList(elements->getVector())) {
        if (const auto* map = element->as<MapNode>(); map && !m_graph.keepsFailing())
            entries.push_back({map->getNamed(Globals::TITLE)->toString(),
                               GuiUtil::parseColor(&m_graph.env(), &m_graph, *map->getNamed(Globals::COLOR)),
                               LegendEntry::Swatch::Bubble});
    }
    return entries;
}

// Editing

bool GraphModel::valueSetable(const GraphHitPt& hit)
{
    // Only an answer that counts as false forbids the change.
    return !askAt(SymNode::define(Globals::PUTABLE), hit.series, hit.idx)->isFalse();
}

double GraphModel::sumBefore(const GraphHitPt& hit)
{
    double sum = 0;
    for (int idx = 0; idx < hit.idx; ++idx) {
        // Samples without a value add nothing: with 2, none and 3 before hit.idx, the sum is 5.
        if (const double value = getValueAt(hit.series, idx); !std::isnan(value))
            sum += value;
    }
    return sum;
}

void GraphModel::updateGraph(const GraphHitPt& hit, bool last)
{
    const Value value = make<RealNode>(hit.value);
    if (source.isScripted()) {
        // Band hits go to the method as well, and `last` decides the command; for plain data it
        // changes nothing.
        ask(SymNode::define(last ? Globals::PUT_LAST : Globals::PUT_NEXT), IntNode::create(hit.series),
            IntNode::create(hit.idx), value);
    } else if (!hit.isBand()) {
        if (const Ref<VectorNode> values = dataOf(hit.series))
            values->set(hit.idx, value);
    } else if (const StyleMap band(m_graph, bands, hit.idx); band.map()) {
        // The axis picks the same entry that readBand() took the position from.
        band.map()->putNamed(hit.axis == XyAxis::Key ? Globals::X : Globals::Y, value);
    }
}

void GraphModel::trace(Tracer& tracer)
{
    source.trace(tracer);
    tracer(styles, bands);
}

} // namespace zun
