// <Image>: a picture with markers that can be selected. The mouse selects only once there is an event method.
#pragma once

#include "gui/tags/GuiComp.h"
#include "gui/util/Images.h"

namespace zun {

class PicturePanel;

class GuiImage final : public GuiComp {
public:
    static const PropTable& props();

    void trace(Tracer& tracer) override;

private:
    void init(Env& env) override;
    PicturePanel& panel() const;

    void setImage(const PropWrite& write);
    void setMarkers(const PropWrite& write);
    std::optional<int> getSelect() const;
    void setSelect(const PropWrite& write);
    void selectMarker(int index);
    void followMouse(const QMouseEvent& event);

    ImageProperty m_image;
    Ref<VectorNode> m_markers;
};

} // namespace zun
