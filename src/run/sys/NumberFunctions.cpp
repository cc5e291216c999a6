// The `sys` functions on numbers. Angles are in degrees.
#include "misc/Format.h"
#include "run/Util.h"
#include "run/sys/SysFamilies.h"

#include <limits>

namespace zun {

namespace {

// One radius for the whole globe: distance treats the Earth as a sphere.
constexpr double EARTH_RADIUS_KM = 6371;

// The first of the arguments whose number times `sign` is the smallest.
Value extreme(SysCall& call, double sign)
{
    // Stays null when there are no arguments or all of them are null.
    Value best = NullNode::self;
    double bound = std::numeric_limits<double>::max();
    for (const Value& value : call.args()) {
        const auto* date = value->as<DateNode>();
        if (date || value->isNumLike()) {
            // Dates compare by their time, so they can be mixed with numbers. A sign of -1 turns
            // the search for the smallest into one for the largest: of 3 and 7, compared as -3 and
            // -7, the 7 wins. The argument itself is kept, so a date comes back as a date. NaN is
            // below nothing and is never chosen.
            const double number = sign * (date ? date->getTime() : value->asNum());
            if (number < bound) {
                best = value;
                bound = number;
            }
        } else if (!value->isNull()) {
            call.error("number, char, or date expected: " + value->toString());
        }
    }
    return best;
}

Value min(SysCall& call)
{
    return extreme(call, 1);
}

Value max(SysCall& call)
{
    return extreme(call, -1);
}

// The rounding function is a template argument, so each instance is a plain function that fits the
// table. The result is a real even at 0 decimal places.
template <double (*toDecimals)(double, int)>
Value atDecimals(SysCall& call)
{
    const double number = call.real(0);
    return make<RealNode>(toDecimals(number, call.integer(1)));
}

// The domain is not checked, so the results are those of the C++ library: the square root of -1 is
// NaN, and the logarithm, a natural one, of 0 is minus infinity.
template <double (*function)(double)>
Value ofNumber(SysCall& call)
{
    return make<RealNode>(function(call.real(0)));
}

// The library functions take radians, hence a separate template from ofNumber.
template <double (*function)(double)>
Value ofAngle(SysCall& call)
{
    return make<RealNode>(function(Util::toRadians(call.real(0))));
}

// In metres, by the haversine formula.
Value distance(SysCall& call)
{
    const double lat1 = Util::toRadians(call.real(0));
    const double lng1 = Util::toRadians(call.real(1));
    const double lat2 = Util::toRadians(call.real(2));
    const double lng2 = Util::toRadians(call.real(3));
    const double latSine = std::sin((lat2 - lat1) / 2);
    const double lngSine = std::sin((lng2 - lng1) / 2);

    // Rounding takes it beyond 1 for some opposite points.
    const double a = std::clamp(latSine * latSine + std::cos(lat1) * std::cos(lat2) * (lngSine * lngSine), 0.0, 1.0);
    // The clamp above keeps both roots real. From 0, 0 to 0, 90 the longitude sine is that of 45
    // degrees, a is 0.5 and the angle is half of pi, which gives about 10007543 metres.
    const double angle = 2 * std::atan2(std::sqrt(a), std::sqrt(1 - a));
    return make<RealNode>(EARTH_RADIUS_KM * angle * 1000);
}

// A null pointer when the text does not begin with a number. An "e" anywhere makes it a real, even in "0x1E".
Value readLeadingNumber(QStringView text)
{
    // The whole text is searched, not just the number at its start, so "12 km" gives an integer
    // but "12 metres" a real.
    const bool isReal = std::ranges::any_of(text, [](QChar c) { return c == '.' || c == 'e' || c == 'E'; });
    if (!isReal) {
        const auto number = readInteger(text);
        return number ? IntNode::create(*number) : nullptr;
    }
    const auto number = readNumber(text);
    return number ? make<RealNode>(number->value) : nullptr;
}

Value toNum(SysCall& call)
{
    const Value& value = call[0];
    // Numbers come back as the same node, so an integer stays an integer and a real keeps its
    // fraction.
    if (value->is<IntNode>() || value->is<RealNode>())
        return value;
    if (const auto* date = value->as<DateNode>())
        return IntNode::create(date->getTime());
    if (!value->is<StrNode>())
        call.error("string, date, or number expected: ", value.get());
    else if (Value number = readLeadingNumber(Util::trimStr(call.text(0))))
        return number;
    else
        call.error("invalid number: ", value.get());
    // Reached after either error, so a script that carries on gets null rather than 0.
    return NullNode::self;
}

Value format(SysCall& call)
{
    // A missing or null value gives null, not a text that describes it.
    if (!call.has(0))
        return NullNode::self;
    return make<StrNode>(formatValue(*call[0], call.has(1) ? std::optional(call[1]->getName()) : std::nullopt));
}

} // namespace

void addNumberFunctions(PseudoClass& table)
{
    using enum TypeKind;
    // Both decimalPlaces default to 0, so trunc and round work on whole numbers unless told
    // otherwise.
    table.addFuns({
        {"min", Vague, SysFun::VAR_ARGS, min},
        {"max", Vague, SysFun::VAR_ARGS, max},
        {"trunc", Real, {{"number", Real}, {"decimalPlaces", Int, 0}}, atDecimals<Util::truncNum>},
        {"round", Real, {{"number", Real}, {"decimalPlaces", Int, 0}}, atDecimals<Util::roundNum>},
        {"sqrt", Real, {{"number", Vague}}, ofNumber<std::sqrt>},
        {"log", Real, {{"number", Vague}}, ofNumber<std::log>},
        {"sin", Real, {{"number", Vague}}, ofAngle<std::sin>},
        {"cos", Real, {{"number", Vague}}, ofAngle<std::cos>},
        {"tan", Real, {{"number", Vague}}, ofAngle<std::tan>},
        {"distance", Real, {{"lat1", Real}, {"lng1", Real}, {"lat2", Real}, {"lng2", Real}}, distance},
        {"format", String, {{"value", Vague}, {"format", String, nullptr}}, format},
        {"toNum", Vague, {{"value", Vague}}, toNum},
    });
}

} // namespace zun
