#include "gui/tags/numeric/GuiField_date.h"

namespace zun {

const PropTable& GuiField_date::props()
{
    // clang-format off
    static const auto table = extend<GuiField_date>(GuiAbsNumeric::props(), {
        {Globals::LIMIT, Kind::Vector, &GuiField_date::m_limit, &GuiField_date::setLimit},
    });
    // clang-format on
    return table;
}

void GuiField_date::trace(Tracer& tracer)
{
    GuiAbsNumeric::trace(tracer);
    tracer(m_limit);
}

void GuiField_date::init(Env& env)
{
    GuiAbsNumeric::init(env);
    getNumericField().setType(ZunNumericField::DATE_TYPE);
}

void GuiField_date::setLimit(const PropWrite& write)
{
    m_limit = &write.env.checkVector(write.location, write.value);
}

} // namespace zun
