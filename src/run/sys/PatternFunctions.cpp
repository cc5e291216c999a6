// The `sys` functions on regular expressions. An invalid expression is reported and finds nothing.
#include "misc/Pattern.h"
#include "run/sys/SysFamilies.h"

#include <QCache>

namespace zun {

namespace {

using PatternValue = HostValue<Pattern>;

// Runs what may raise one of Pattern's errors; after the report the result is empty.
template <class Action>
std::invoke_result_t<Action> reportingErrors(SysCall& call, Action action)
{
    try {
        return action();
    } catch (const Error& error) {
        call.error(error.getMessage());
        return {};
    }
}

// Compiling takes longer than most searches, and a script mostly uses the same few expressions again and again.
Pattern patternOf(const QString& source)
{
    static QCache<QString, Pattern> recent(32);
    if (const Pattern* known = recent.object(source))
        return *known;
    const Pattern pattern(source);
    recent.insert(source, new Pattern(pattern));
    return pattern;
}

// Searches the first argument for the second, a string or a pattern value, into `match`; false when nothing is found.
bool search(SysCall& call, int start, Pattern::Match& match)
{
    const auto* compiled = call[1]->as<PatternValue>();
    if (!compiled && !call[1]->is<StrNode>()) {
        call.error("string or native pattern expected: " + call.text(1));
        return false;
    }
    const QString& text = call.text(0);
    return reportingErrors(call, [&] {
        return compiled ? compiled->getNativeVal().find(text, start, match)
                        : patternOf(call.text(1)).find(text, start, match);
    });
}

// Where a search writes its match: its groups keep their storage from one call to the next.
Pattern::Match& lastMatch()
{
    thread_local Pattern::Match match;
    return match;
}

Value strPattern(SysCall& call)
{
    const QString& source = call.text(0);
    const Value pattern = reportingErrors(call, [&] { return make<PatternValue>("RegExp", Pattern(source)); });
    return pattern ? pattern : NullNode::self;
}

// Puts the groups into the vector. A string that only the vector holds takes the new text in its place, since nobody
// can tell it from a new one: a loop over matches then makes no new strings.
void fillGroups(VectorNode& vector, const Pattern::Match::Groups& groups)
{
    NodeList& elements = vector.getVector();
    elements.resize(size_t(groups.size()), NullNode::self);
    for (qsizetype i = 0; i < groups.size(); ++i) {
        Value& slot = elements[size_t(i)];
        if (!groups[i]) {
            slot = NullNode::self;
        } else if (slot->kind() == NodeKind::Str && slot->refCount() == 1) {
            QString& text = slot->as<StrNode>()->unseenValue();
            if (text.size() != groups[i]->size())
                text.resize(groups[i]->size());
            std::copy(groups[i]->begin(), groups[i]->end(), text.data());
        } else {
            slot = make<StrNode>(groups[i]->toString());
        }
    }
}

Value strFind(SysCall& call)
{
    const int start = call.integer(2);
    VectorNode* groups = call.optionalVector(3);
    Pattern::Match& match = lastMatch();
    if (!search(call, start, match)) {
        if (groups)
            groups->clear();
        return NullNode::self;
    }
    if (groups)
        fillGroups(*groups, match.groups);
    return IntNode::create(match.position);
}

Value strMatch(SysCall& call)
{
    return AbsNode::asTrueFalse(search(call, 0, lastMatch()));
}

} // namespace

void addPatternFunctions(PseudoClass& table)
{
    using enum TypeKind;
    const SysType strings = VectorTypeNode::strVecType();
    table.addFuns({
        {"strPattern", Native, {{"reg", String}}, strPattern},
        {"strFind", Int, {{"str", String}, {"reg", Vague}, {"start", Int, 0}, {"groups", strings, nullptr}}, strFind},
        {"strMatch", Boolean, {{"str", String}, {"reg", Vague}}, strMatch},
    });
}

} // namespace zun
