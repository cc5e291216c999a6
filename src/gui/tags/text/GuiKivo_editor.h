// <Kivo.editor>: a place for source text. Here it is a plain text area, which accepts the properties of a real editor
// so that scripts written for one run; each has a fixed answer.
#pragma once

#include "gui/tags/GuiComp.h"

namespace zun {

class GuiKivo_editor final : public GuiComp {
public:
    static const PropTable& props();

    Value getValue() override;
    void setValue(Location location, const Value& value) override;
    void selectAll() override;
    void toHtml(StrBuffer&, int) override {}

private:
    void init(Env& env) override;
    void applyEnable(bool on) override { peer()->setEnabled(on); }
};

} // namespace zun
