// <Kivo.editor>: a plain text area for source text. It accepts the properties of a code editor, so that scripts which
// use them run; each has a fixed answer.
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
