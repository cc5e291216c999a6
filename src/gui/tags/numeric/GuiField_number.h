// <Field.number>, and the tags that are a number field with a preset: <Field.currency>, <Field.percent>, <Field.time>.
#pragma once

#include "gui/tags/numeric/GuiAbsNumeric.h"

namespace zun {

class GuiField_number : public GuiAbsNumeric {
public:
    static const PropTable& props();
};

class GuiField_currency final : public GuiField_number {
    void init(Env& env) override;
};

// The value is the percentage itself: 12.5 shows as 12.5%.
class GuiField_percent final : public GuiField_number {
    void init(Env& env) override;
};

// The value, the bounds and the default are seconds.
class GuiField_time final : public GuiField_number {
public:
    static const PropTable& props();

private:
    void init(Env& env) override;
};

} // namespace zun
