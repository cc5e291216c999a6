// The base of the tags that draw themselves on a GraphPanel: graphs, gauges and range bars.
//
// Writing a property does not redraw by itself: the tag or the script calls refresh(). Every hook runs under the tag's
// guard, and a pass that throws shows what it had drawn.
#pragma once

#include "gui/graph/GraphPanel.h"
#include "gui/tags/GuiComp.h"

namespace zun {

class GuiDrawn : public GuiComp {
public:
    void refresh() override { getPanel().refresh(); }

    // Whether the pass under way has reported so many errors that it should ask the script no more.
    bool keepsFailing() const;

protected:
    void init(Env& env) override;

    GraphPanel& getPanel() const { return widget<GraphPanel>(); }

    // For texts that follow `fgColor`; grey while the tag is disabled.
    QColor textColour() const;

    // One pass. The drawing comes with its size, font and background. Passes of one tag never nest.
    virtual void render(Drawing& drawing) = 0;

    // The mouse may come before the first pass.
    virtual void onMouseMoved(const QPoint&) {}
    virtual void onMouseDragged(const QPoint&, DragPhase) {}
    virtual void onMouseClicked(const QPoint& /*pressed*/, int /*count*/) {}

private:
    void runPass(Drawing& drawing);

    std::optional<qint64> m_errorsBeforePass;
};

// A property that is a member of a record, which the tag hands to its geometry as a whole.
template <class Tag, class Options, class Member>
PropOf<Tag> optionProp(const QString& name, Kind kind, Options Tag::*options, Member Options::*member)
{
    return {name, kind, [=](Tag& tag) { return tag.*options.*member; },
            [=](Tag& tag, const PropWrite& write) { propdetail::convert(write, tag.*options.*member); }};
}

} // namespace zun
