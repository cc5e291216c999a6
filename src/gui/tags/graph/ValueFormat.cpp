/*
 * Turns a number into text by a method, a date pattern or a number pattern, tried in that order,
 * and as plain number text when none is set.
 */
#include "gui/tags/graph/ValueFormat.h"

#include "misc/Format.h"
#include "misc/Numbers.h"
#include "parse/node/expr/IdNode.h"
#include "run/Util.h"

namespace zun {

void ValueFormat::set(const PropWrite& write)
{
    // An identifier leaves the old pattern and date formatter in place, since the method outranks
    // them. Writing a pattern empties the method again.
    if (auto* name = write.value.as<IdNode>()) {
        m_method.setIdentifier(*name);
        return m_method.forgetChoice();
    }
    m_pattern = write.text();
    m_dates =
        Util::isDateFormat(*m_pattern) ? std::optional(ZunDateFormatter::forScriptPattern(*m_pattern)) : std::nullopt;
    m_method = {};
}

QString ValueFormat::getFormattedValue(GuiAbsComp& tag, double value)
{
    if (m_method)
        return askFormatter(tag, m_method, m_signature, make<RealNode>(value));
    if (m_dates)
        return m_dates->format(value);
    return m_pattern ? formatNumber(value, *m_pattern) : numberText(value);
}

QString askFormatter(GuiAbsComp& tag, ScriptMethod& method, const Signature& signature, const Value& argument)
{
    QString text;
    tag.env().catchAll(&tag, [&] { text = method.call(tag, signature, {&tag, argument})->strValue(tag.env(), &tag); });
    return text;
}

} // namespace zun
