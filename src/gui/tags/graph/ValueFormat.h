// A format property of a drawn tag: a number pattern, a date pattern, or the name of a method that gives the texts.
//
// Any pattern with a date letter in it is a date pattern, "0.0 kg" too. The tag must trace it.
#pragma once

#include "gui/tags/GuiAbsComp.h"
#include "misc/ZunDateFormatter.h"

namespace zun {

class ValueFormat {
public:
    static constexpr Signature AXIS_METHOD{"Graph axis format model", "string", "native graph, real val"};

    explicit ValueFormat(std::optional<QString> pattern, const Signature& signature = AXIS_METHOD)
        : m_signature(signature), m_pattern(std::move(pattern))
    {}

    // The last one given, also while a method is in force.
    const std::optional<QString>& getPattern() const { return m_pattern; }
    bool isGiven() const { return m_pattern || m_method; }
    void set(const PropWrite& write);

    // A method that fails is reported and gives the empty text.
    QString getFormattedValue(GuiAbsComp& tag, double value);

    void trace(Tracer& tracer) { m_method.trace(tracer); }

private:
    Signature m_signature;
    std::optional<QString> m_pattern;
    std::optional<ZunDateFormatter> m_dates;
    ScriptMethod m_method;
};

template <class Tag>
PropOf<Tag> formatProp(const QString& name, ValueFormat Tag::*format)
{
    return {name, Kind::Vague, [format](Tag& tag) { return (tag.*format).getPattern(); },
            [format](Tag& tag, const PropWrite& write) { (tag.*format).set(write); }};
}

// The text that a formatter method gives for the argument. A failure is reported and gives the empty text.
QString askFormatter(GuiAbsComp& tag, ScriptMethod& method, const Signature& signature, const Value& argument);

} // namespace zun
