// <Slider> and <ProgressBar>: an int between two limits. They have no events; whoever changes the value, `action` runs.
#pragma once

#include "gui/tags/GuiComp.h"

class QAbstractSlider;

namespace zun {

class GuiAbsRange : public GuiComp {
public:
    static const PropTable& props();

    Value getValue() override;
    void setValue(Location location, const Value& value) override;
    void trace(Tracer& tracer) override;

protected:
    void setUp(QAbstractSlider& range);
    virtual void setMaximum(int maximum);

private:
    void setAction(const PropWrite& write);

    QAbstractSlider* m_range = nullptr;
    Value m_action;
    Location m_actionLocation;
};

class GuiSlider final : public GuiAbsRange {
public:
    static const PropTable& props();

private:
    void init(Env& env) override;
    void setMaximum(int maximum) override;
};

class GuiProgressBar final : public GuiAbsRange {
public:
    static const PropTable& props();

    void toHtml(StrBuffer&, int) override {}

private:
    void init(Env& env) override;
};

} // namespace zun
