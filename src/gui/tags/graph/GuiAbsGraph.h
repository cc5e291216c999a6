// The base of the graph tags: title, legend settings, the `select` and `drill` events, previews and reports.
//
// `select` holds what the last press hit, whether or not there is an event method.
#pragma once

#include "gui/graph/Legend.h"
#include "gui/tags/TagRoles.h"
#include "gui/tags/graph/GuiDrawn.h"

namespace zun {

class GuiAbsGraph : public GuiDrawn, public GraphRole {
public:
    static const PropTable& props();

    void renderPicture(QImage& canvas) override { getPanel().renderPicture(canvas); }

    // Also writes the picture that the report refers to.
    void toHtml(StrBuffer& buffer, int indent) override;
    void trace(Tracer& tracer) override;

protected:
    void init(Env& env) override;
    void afterBind() override { refresh(); }

    QString getGraphTitle() const { return m_title.value_or(QString()); }
    bool getShowLegend() const { return m_showLegend; }
    LegendLay getLegendLay() const { return m_legendLay; }

    // The notice that a pass draws in place of a graph.
    void drawNoGraph(Drawing& drawing) const;

    // What `select` is to read after a press there; a null pointer for nothing.
    virtual Value getPtHitRes(const QPoint& point) = 0;

    // The script has written an int to `select`.
    virtual void highlightPart(int) {}

    // An override calls this one first.
    void onMouseDragged(const QPoint& point, DragPhase phase) override;

    // The drag under way is not to end in a `select`.
    void ignoreNextClick() { m_ignoreNextClick = true; }

private:
    void onMouseClicked(const QPoint& pressed, int count) final;
    void setSelect(const PropWrite& write);
    void writeReportPicture(const QString& name);

    static inline int graphCounter = 0;

    QString m_noGraphText;
    std::optional<QString> m_title;
    bool m_showLegend = true;
    LegendLay m_legendLay = LegendLay::East;
    Value m_lastHitRes;
    bool m_ignoreNextClick = false;
};

} // namespace zun
