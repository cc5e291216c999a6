/*
 * Holds what graph tags share: common properties, the turning of presses and clicks into events,
 * and the picture that a report embeds. A press stores what it hit in m_lastHitRes, and the click
 * that follows only fires the event, so a script that reads `select` gets the result of the press.
 * Subclasses supply that result through getPtHitRes.
 */
#include "gui/tags/graph/GuiAbsGraph.h"

#include "gui/GuiImages.h"
#include "gui/util/ML.h"
#include "io/Files.h"
#include "platform/image/ImageCodec.h"
#include "platform/window/Theme.h"

#include <QDir>

namespace zun {

namespace {

constexpr QSize NOTICE_SIZE(100, 20);

const Choices<LegendLay>& legendLays()
{
    static const Choices<LegendLay> lays{{Globals::EAST, LegendLay::East},
                                         {Globals::SOUTH, LegendLay::South},
                                         {Globals::SOUTH_WIDE, LegendLay::SouthWide}};
    return lays;
}

} // namespace

const PropTable& GuiAbsGraph::props()
{
    const auto getLay = [](GuiAbsGraph& graph) { return legendLays().nameOf(graph.m_legendLay); };
    const auto setLay = [](GuiAbsGraph& graph, const Value& lay) {
        // An unknown name gives SouthWide, although a tag that was never written starts with East.
        graph.m_legendLay = legendLays().find(lay->getName()).value_or(LegendLay::SouthWide);
    };
    // clang-format off
    static const auto table = extend<GuiAbsGraph>(GuiComp::props(), {
        {Globals::TITLE, Kind::String, &GuiAbsGraph::m_title},
        {Globals::LEGEND, Kind::Boolean, &GuiAbsGraph::m_showLegend},
        {Globals::LEGEND_LAY, Kind::Symbol, getLay, setLay},
        {Globals::SELECT, Kind::Vague, &GuiAbsGraph::m_lastHitRes, &GuiAbsGraph::setSelect},
    });
    // clang-format on
    return table;
}

// On the theme's pale grey the grid, which is white on any colour but white, could not be seen.
void GuiAbsGraph::init(Env& env)
{
    // The base call creates the panel, so it comes before the background is set.
    GuiDrawn::init(env);
    peer()->setBackground(Theme::SURFACE);
    m_noGraphText = ML::get("No Graph Available");
    GuiComp::props().write(*this, Globals::TYPE, {env, this, *VectorTypeNode::defaultType()});
}

void GuiAbsGraph::setSelect(const PropWrite& write)
{
    // The value is kept as written, of whatever type, until the next press replaces it; only an
    // int also reaches highlightPart.
    m_lastHitRes = &write.value;
    if (write.value.is<IntNode>())
        highlightPart(write.toInt());
}

void GuiAbsGraph::drawNoGraph(Drawing& drawing) const
{
    // Half of the spare room goes on each side: a drawing of 300 by 200 leaves 200 by 180, so the
    // box starts at (100, 90).
    const QSize room = drawing.size() - NOTICE_SIZE;
    const QRect box(QPoint(room.width() / 2, room.height() / 2), NOTICE_SIZE);
    drawing.add({m_noGraphText, box, drawing.font(), Qt::red, Qt::AlignCenter});
}

void GuiAbsGraph::onMouseDragged(const QPoint& point, DragPhase phase)
{
    // Later phases change nothing here, so `select` keeps the hit of the press however far the
    // pointer moves.
    if (phase != DragPhase::Start)
        return;
    // Each press starts afresh, so ignoring a click never outlasts its own drag.
    m_ignoreNextClick = false;
    m_lastHitRes = getPtHitRes(point);
}

void GuiAbsGraph::onMouseClicked(const QPoint&, int count)
{
    if (count == 2)
        GuiDefs::onPreview(*this);
    // The flag holds back a single click only; a double click still fires `drill`.
    if (!hasEventMethod() || (count == 1 && m_ignoreNextClick))
        return;
    fireEvent(count == 1 ? Globals::SELECT : Globals::DRILL);
    maintainGui();
}

void GuiAbsGraph::toHtml(StrBuffer& buffer, int indent)
{
    // The counter is shared by all graph tags, so no two of them write the same name in one run.
    const QString name = QString("Graph%1.gif").arg(++graphCounter);
    htmlIndent(buffer, indent);
    buffer.append("<img src=\"" + name + "\" alt=\"Graph\"/>");
    guarded([&] { writeReportPicture(name); });
}

void GuiAbsGraph::writeReportPicture(const QString& name)
{
    const QString path = QDir(commonHtmlDir).filePath(name); // the pass may start another report
    QImage canvas = makeCanvas(getPanel().width(), getPanel().height(), Qt::white);
    // A null canvas cannot be drawn on, so the default size steps in.
    if (canvas.isNull())
        canvas = makeCanvas(Globals::DEFAULT_IMAGE_WIDTH, Globals::DEFAULT_IMAGE_HEIGHT, Qt::white);
    renderPicture(canvas);
    Files::write(path, encodeImage(canvas, ImageFormat::Gif));
}

void GuiAbsGraph::trace(Tracer& tracer)
{
    GuiDrawn::trace(tracer);
    tracer(m_lastHitRes);
}

} // namespace zun
