#include "gui/tags/numeric/GuiField_number.h"

namespace zun {

namespace {

template <class Setting>
auto rule(Setting NumberRules::*setting)
{
    return [setting](GuiField_number& tag) { return tag.getNumericField().rules().*setting; };
}

template <class Setting>
auto toField(void (ZunNumericField::*setter)(Setting))
{
    return [setter](GuiField_number& tag, Setting setting) { (tag.getNumericField().*setter)(setting); };
}

auto toBound(void (ZunNumericField::*setter)(double), double unbounded)
{
    return [=](GuiField_number& tag, const PropWrite& write) {
        (tag.getNumericField().*setter)(write.isNull() ? unbounded : write.toReal());
    };
}

void setToolTip(GuiField_number& tag, const PropWrite& write)
{
    tag.getNumericField().setToolTipTextExplicit(write.isNull() ? std::nullopt : std::optional(write.text()));
}

} // namespace

const PropTable& GuiField_number::props()
{
    using namespace Globals;
    using Field = ZunNumericField;
    const auto toolTip = [](GuiField_number& tag) { return tag.getNumericField().getToolTipText(); };
    // clang-format off
    static const auto table = extend<GuiField_number>(GuiAbsNumeric::props(), {
        {MIN, Kind::Real, rule(&NumberRules::minVal), toBound(&Field::setMinVal, -Field::INFINITE)},
        {MAX, Kind::Real, rule(&NumberRules::maxVal), toBound(&Field::setMaxVal, Field::INFINITE)},
        {DEF, Kind::Real, rule(&NumberRules::defVal), toField(&Field::setDefVal)},
        {PRECISION, Kind::Int, rule(&NumberRules::decimals), toField(&Field::setDecimals)},
        {TOOLTIP, Kind::String, toolTip, setToolTip},
    });
    // clang-format on
    return table;
}

void GuiField_currency::init(Env& env)
{
    GuiField_number::init(env);
    getNumericField().setFormat("$0,000.00");
}

void GuiField_percent::init(Env& env)
{
    GuiField_number::init(env);
    getNumericField().setFormat("0,000.0%");
}

const PropTable& GuiField_time::props()
{
    static const auto table = GuiField_number::props().unlisting({Globals::FORMAT});
    return table;
}

void GuiField_time::init(Env& env)
{
    GuiField_number::init(env);
    getNumericField().setType(ZunNumericField::TIME_TYPE);
}

} // namespace zun
