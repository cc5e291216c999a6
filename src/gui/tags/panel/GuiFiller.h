// <Filler>: keeps room free in a layout. Its `width` and `height` are the size that it asks for, no more and no less.
#pragma once

#include "gui/tags/GuiComp.h"

namespace zun {

class GuiFiller final : public GuiComp {
public:
    static const PropTable& props();

    void toHtml(StrBuffer& buffer, int indent) override;

private:
    void init(Env& env) override;

    int getWidth() const;
    int getHeight() const;
    void setWidth(int width) { setSize(width, getHeight()); }
    void setHeight(int height) { setSize(getWidth(), height); }
    void setSize(int width, int height);
};

} // namespace zun
