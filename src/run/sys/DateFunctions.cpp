// The `sys` functions that build dates and take them apart, in local time.
#include "Globals.h"
#include "misc/Calendar.h"
#include "parse/Lexer.h"
#include "run/sys/SysFamilies.h"

namespace zun {

namespace {

// 0 after a report.
double instantOf(SysCall& call, const AbsNode& value)
{
    // A number is taken as the instant itself, with no conversion, while text goes through the
    // lexer's own date parser. The type tests must come first, because the last step treats
    // whatever is left as text.
    if (value.is<IntNode>())
        return value.asNum();
    if (const auto* date = value.as<DateNode>())
        return date->getTime();
    if (!value.is<StrNode>()) {
        call.error("date or number expected: " + value.toString());
        return 0;
    }
    try {
        return Lexer::parseDate(value.toString()).time;
    } catch (const Error& malformed) {
        call.env().errorWrap(call.location(), malformed);
        return 0;
    }
}

// Parts that lie beyond the calendar have no instant.
Value dateAt(SysCall& call, double instant, int nanos = 0)
{
    // The node's constructor is what rejects an instant. The handler returns nothing, so abandon
    // has to leave the function by throwing.
    try {
        return make<DateNode>(instant, nanos);
    } catch (const Error& invalid) {
        call.abandon(invalid.getMessage());
    }
}

Value dateFromInstant(SysCall& call)
{
    const double instant = instantOf(call, *call[0]);
    // Only a second argument that isn't false cuts the time of day off. The instant is split into
    // local fields and rebuilt from year, month and day alone; if it has no local fields, it goes
    // on to dateAt unchanged.
    const bool toMidnight = call.count() == 2 && !call[1]->isFalse();
    const auto day = toMidnight ? Calendar::localFields(instant) : std::nullopt;
    return dateAt(call, day ? Calendar::localInstant(day->year, day->month, day->day) : instant);
}

// year, month, day [, hour [, minute [, second [, millionths]]]]
Value dateFromParts(SysCall& call)
{
    const double year = call[0]->longValue(call.env(), call.location());
    if (year < 0)
        call.error("negative year: " + numberText(year));
    // Parts that the script leaves out stay 0, so three arguments give midnight. Arguments after
    // the seventh are ignored.
    std::array<int, 6> parts{};
    for (int i = 1; i < std::min(call.count(), 7); ++i)
        parts[i - 1] = call.integer(i);

    const auto [month, day, hour, minute, second, millionths] = parts;
    // Splits the millionths into whole milliseconds and a rest from 0 to 999, for negative input
    // too: 1234567 gives 1234 and 567, and -1 gives -1 and 999, which is one millisecond back and
    // 999 millionths forward.
    const int nanos = (millionths % 1000 + 1000) % 1000;
    const double milliseconds = std::floor(millionths / 1000.0);
    // Years 0 to 99 count from 1900, so 24 means 1924, while 100 stays the year 100.
    const double fullYear = year >= 0 && year < 100 ? year + 1900 : year;
    return dateAt(call, Calendar::localInstant(fullYear, month, day, hour, minute, second, milliseconds), nanos);
}

Value date(SysCall& call)
{
    if (call.count() == 0)
        return make<DateNode>(Calendar::now());
    // The number of arguments alone picks the reading, so dateFromParts can rely on having year,
    // month and day.
    return call.count() <= 2 ? dateFromInstant(call) : dateFromParts(call);
}

Value dateParts(SysCall& call)
{
    const auto* date = call[0]->as<DateNode>();
    const auto fields = date ? Calendar::localFields(date->getTime()) : std::nullopt;
    if (!fields)
        return NullNode::self;
    // Weekdays go out one higher than the calendar's own number. The last entry joins what
    // dateFromParts split: 234 milliseconds and a rest of 567 give 234567.
    const std::pair<const QString&, int> parts[] = {
        {Globals::YEAR, fields->year},
        {Globals::MONTH, fields->month},
        {Globals::DAY, fields->day},
        {Globals::WEEK_DAY, fields->weekDay + 1},
        {Globals::YEAR_DAY, fields->yearDay},
        {Globals::HOUR, fields->hour},
        {Globals::MINUTE, fields->minute},
        {Globals::SECOND, fields->second},
        {Globals::NANO, fields->millisecond * 1000 + date->getNanos()},
    };

    // The second argument picks the form of the answer: a map is filled in place and returned, no
    // argument gives a new map, and a symbol gives just the number of that name.
    Ref<MapNode> map = call[1]->as<MapNode>();
    if (!call.has(1))
        map = make<MapNode>(MapTypeNode::create({}, TypeNode::symbolType, TypeNode::intType));
    for (const auto& [name, number] : parts) {
        // With a map the loop runs through all the parts; without one it returns at the first
        // match, so reaching its end without a map means that the argument named no part.
        if (map)
            map->putNamed(name, IntNode::create(number));
        else if (SymNode::isSymNamed(*call[1], name))
            return IntNode::create(number);
    }
    return map ? Value(map) : call.error("symbol, or map expected: " + call.text(1));
}

} // namespace

void addDateFunctions(PseudoClass& table)
{
    using enum TypeKind;
    table.addFuns({
        {"date", Date, SysFun::VAR_ARGS, date},
        {"dateParts", Vague, {{"d", Date}, {"parts", Vague, nullptr}}, dateParts},
    });
}

} // namespace zun
