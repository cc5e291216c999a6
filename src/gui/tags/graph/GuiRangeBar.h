// <RangeBar>: a range on a scale, which the user drags, resizes or lets run, and an `action` that follows it.
//
// Its thickness is its own, whatever `width` or `height` say. The mouse works on the layout of the last pass.
#pragma once

#include "gui/range/RangeArtist.h"
#include "gui/tags/graph/GuiDrawn.h"
#include "gui/tags/graph/ValueFormat.h"

#include <QTimer>

namespace zun {

class GuiRangeBar final : public GuiDrawn {
public:
    static const PropTable& props();

    GuiRangeBar();

    void trace(Tracer& tracer) override;

private:
    struct Drag {
        ThumbPart hitSide;
        int followed; // the place along the bar that the range last followed
    };

    void init(Env& env) override;
    void setAlign(const PropWrite& write);
    void setFormat(const PropWrite& write);
    void setPause(int pause);

    void measureAfresh();
    QSize calcPreferredSize();
    std::optional<RangeTexts> formatValues(RangeScale scale);
    int labelRoomOf(const std::optional<RangeTexts>& texts) const;
    void render(Drawing& drawing) override;

    void onMouseMoved(const QPoint& point) override;
    void onMouseDragged(const QPoint& point, DragPhase phase) override;
    void onMouseClicked(const QPoint& pressed, int count) override;
    void endDrag(std::optional<Drag> drag, const QPoint& point);
    bool isStuck(const Drag& drag) const { return drag.hitSide == ThumbPart::Centre && m_scale.isWhole(); }
    void follow(Drag& drag, const QPoint& point);
    void evalAction() { evalDelayedExpr(this, m_action); }

    void handleToolPress(int cell);
    void setTimerDelay();
    void pauseAnimation();
    void onTimer();

    RangeScale m_scale;
    std::pair<double, double> m_savedRange; // what a double click has put aside
    RangeAlign m_align = RangeAlign::South;
    ValueFormat m_format;
    Value m_action;
    bool m_dynamic = false;
    bool m_elastic = true;
    int m_pause = 0;

    std::optional<int> m_labelRoom; // as last measured
    std::optional<RangeLayout> m_layout;
    std::optional<Drag> m_drag;
    RangeTools m_tools;
    QTimer m_timer;
};

} // namespace zun
