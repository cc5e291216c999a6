// <Field.date>. Its `limit` is the script's own vector, so what the script adds to it later counts too.
#pragma once

#include "gui/tags/numeric/GuiAbsNumeric.h"

namespace zun {

class GuiField_date final : public GuiAbsNumeric {
public:
    static const PropTable& props();

    const VectorNode* getLimit() const override { return m_limit.get(); }
    void trace(Tracer& tracer) override;

private:
    void init(Env& env) override;
    void setLimit(const PropWrite& write);

    Ref<VectorNode> m_limit;
};

} // namespace zun
