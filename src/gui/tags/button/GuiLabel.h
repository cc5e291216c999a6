// <Label>: a text and a picture. Its `title` takes any value as it prints; its `value` takes a symbol by its name.
#pragma once

#include "gui/tags/button/GuiCaptioned.h"

namespace zun {

class GuiLabel final : public GuiCaptioned {
public:
    static const PropTable& props();

    Value getValue() override { return make<StrNode>(getTitle()); }
    void setValue(Location location, const Value& value) override;
    QString getHtmlTdId() const override { return {}; }

private:
    void init(Env& env) override;
    void registerEvent() override;
    void followMouse(const QMouseEvent& event);

    bool m_listens = false;
    bool m_pressed = false;
};

} // namespace zun
