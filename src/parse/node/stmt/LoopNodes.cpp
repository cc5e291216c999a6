/*
 * Runs the four loops through one engine, LoopNode::repeat. Each loop hands it a callback that is
 * asked before a pass whether there is another, and that also does the work due between passes,
 * such as the updates or storing the next element. Jumps reach repeat either as the completion of
 * the body or as a thrown BreakThrow or ContinueThrow, and mean the same both ways. For a for
 * loop, analyze also picks the runner that exec later calls through m_run.
 */
#include "parse/node/stmt/LoopNodes.h"

#include "parse/Scope.h"
#include "parse/node/expr/Checks.h"
#include "parse/node/value/Values.h"
#include "run/Component.h"

namespace zun {
namespace {

constexpr const char* NO_COLLECTION = "for-in-loop expects a vector, map, or GUI container: ";

// The nodes of a large vector may lie anywhere in memory, so a loop asks for them so many passes ahead.
constexpr size_t PREFETCH_DISTANCE = 8;

// The initialisers or updates of a for loop. Variables share the type of the first.
void ppParts(Env& env, const NodeList& parts, StrBuffer& buffer, PrintFlags flags)
{
    // Two int variables i and j without initialisers come out as `int i, j`: the first prints its
    // type, the later one only its declarator.
    for (size_t i = 0; i < parts.size(); ++i) {
        buffer.append(i > 0 ? ", " : "");
        if (const auto* var = parts[i]->as<VarNode>(); var && i > 0)
            var->ppDeclarator(env, buffer, flags);
        else
            parts[i]->ppAlt2(env, 0, buffer, flags);
    }
}

} // namespace

// Looks at the type of m_expr, so the callers analyse the condition first; a for loop without one
// must not call this.
void LoopNode::checkCondition(Parser& parser, const char* message) const
{
    expectType(parser, lineOr(*m_expr, this), *m_expr, TypeNode::booleanType, message);
}

// The handlers are for the rare jump that has crossed a call or an expression. An exception in the condition or the
// update ends the loop before its body can run again.
[[gnu::always_inline]] inline Completion LoopNode::repeat(Env& env, auto goesOn) const
{
    // `first` lives outside the try block, so after a ContinueThrow the loop is entered again with
    // false: a for loop then does its updates and a do loop tests its condition, as after a plain
    // continue.
    for (bool first = true;;) {
        try {
            // throwing() is asked after goesOn, because an exception raised there leaves an answer
            // that means nothing.
            while (goesOn(std::exchange(first, false)) && !env.throwing()) {
                const Completion completion = m_body.exec(env);
                if (completion == Completion::Break)
                    break;
                // Counts on the order of Completion: Return and Throw leave the loop with their
                // completion, while Normal and Continue fall through to the next pass.
                if (completion >= Completion::Return)
                    return completion;
            }
            // A false condition, a break and an exception raised in goesOn all end up here, so env
            // is asked which completion it is.
            return env.outcome();
        } catch (const BreakThrow&) {
            return Completion::Normal;
        } catch (const ContinueThrow&) {
            continue;
        }
    }
}

void WhileStmtNode::analyze(Parser& parser)
{
    m_expr.analyze(parser);
    m_body->analyze(parser);
    checkCondition(parser, "while-loop condition must be of type boolean: ");
}

// The inherited eval still runs the loop and turns a jump into an exception; only the value
// differs, null in place of void.
Value WhileStmtNode::eval(Env& env)
{
    StmtNode::eval(env);
    return NullNode::self;
}

Completion WhileStmtNode::exec(Env& env)
{
    return repeat(env, [&](bool) { return m_expr.holds(env); });
}

void WhileStmtNode::pp(Env& env, int margin, StrBuffer& buffer, PrintFlags flags) const
{
    indent(margin, buffer);
    ppExprList(env, {m_expr.get()}, buffer.append("while "), flags);
    m_body.ppLast(env, margin, buffer, flags);
}

void DoStmtNode::analyze(Parser& parser)
{
    m_body->analyze(parser);
    m_expr.analyze(parser);
    checkCondition(parser, "do-while-loop condition must be a boolean: ");
}

Completion DoStmtNode::exec(Env& env)
{
    // The first pass is granted without a look at the condition, so a condition that is false from
    // the start still gives one pass: true for the first question, false for the second.
    return repeat(env, [&](bool first) { return first || m_expr.holds(env); });
}

void DoStmtNode::pp(Env& env, int margin, StrBuffer& buffer, PrintFlags flags) const
{
    indent(margin, buffer);
    m_body.ppBefore("while ", env, margin, buffer.append("do "), flags);
    ppExprList(env, {m_expr.get()}, buffer, flags);
    buffer.append(";\n");
}

void ForStmtNode::analyze(Parser& parser)
{
    // Opened before the initialisers are analysed, so that what they declare is known to the
    // condition, the updates and the body, and to nothing after the loop.
    const NestedScope scope(parser.getScope(), *this);
    for (const Ref<AbsNode>& part : m_init)
        part->analyze(parser);
    if (m_expr) {
        m_expr.analyze(parser);
        checkCondition(parser, "for-loop condition must be a boolean: ");
    }
    for (const Ref<AbsNode>& part : m_update)
        part->analyze(parser);
    m_body->analyze(parser);

    using enum Comparison;
    // The plain runner stays unless a countWith below succeeds. Two updates, as in `i++, j--`,
    // rule that out at once.
    m_run = runPlain;
    auto* step = m_update.size() == 1 ? m_update[0]->as<StepNode>() : nullptr;
    if (m_expr && step && step->operand().form() == Operand::Form::Local) {
        AbsNode& condition = *m_expr.get();
        // countWith records its own success, so the result of the chain is dropped; it only stops
        // the search at the first comparison that fits.
        countWith<Less>(condition, *step) || countWith<LessOrEqual>(condition, *step)
            || countWith<More>(condition, *step) || countWith<MoreOrEqual>(condition, *step)
            || countWith<NotEqual>(condition, *step) || countWith<Equal>(condition, *step);
    }
}

// Changes nothing unless it returns true. `i < n` and `i < 10` fit when they compare numbers and i
// and n are locals; `i < n + 1` does not. The left side need not be the variable that is stepped,
// since both operands are read afresh for each test. The pointers lead into the condition and
// update nodes, so they hold only while the loop keeps those nodes.
template <Comparison OP>
bool ForStmtNode::countWith(AbsNode& condition, StepNode& step)
{
    const auto* test = condition.as<ComparisonNode<OP>>();
    if (!test || !test->comparesNumbers() || test->left().form() != Operand::Form::Local)
        return false;
    if (test->right().form() == Operand::Form::Local)
        m_run = runCounted<OP, Operand::Form::Local>;
    else if (test->right().form() == Operand::Form::Literal)
        m_run = runCounted<OP, Operand::Form::Literal>;
    else
        return false;
    m_counter = &test->left();
    m_limit = &test->right();
    m_step = &step;
    return true;
}

// The initialisers run here once, before either runner, and one that does not complete normally
// ends the statement before any pass.
Completion ForStmtNode::exec(Env& env)
{
    for (const Ref<AbsNode>& part : m_init) {
        if (const Completion completion = part->exec(env); completion != Completion::Normal)
            return completion;
    }
    return m_run(*this, env);
}

Completion ForStmtNode::runPlain(ForStmtNode& loop, Env& env)
{
    return loop.repeat(env, [&](bool first) {
        // The updates run ahead of the next test, not at the end of the body, so a continue cannot
        // skip them. With `i = 0; i < 2; i++` the tests see 0, 1 and 2, and the body runs twice. A
        // missing condition counts as true.
        if (!first) {
            for (const Ref<AbsNode>& part : loop.m_update)
                part->exec(env);
        }
        return !loop.m_expr || loop.m_expr.holds(env);
    });
}

// Two numbers are compared as the condition would compare them; anything else is left to the condition.
template <Comparison OP, Operand::Form LIMIT>
Completion ForStmtNode::runCounted(ForStmtNode& loop, Env& env)
{
    return loop.repeat(
        env, [&](bool first) __attribute__((always_inline)) {
            if (!first)
                loop.m_step->execInPlace(env);
            const Number counter = loop.m_counter->glance<Operand::Form::Local>(env);
            // The limit is read again for each test because the body may assign to it.
            const Number limit = loop.m_limit->glance<LIMIT>(env);
            if (counter && limit) [[likely]]
                return compare<OP>(counter.value, limit.value) == Truth::True;
            return loop.m_expr.holds(env);
        });
}

void ForStmtNode::pp(Env& env, int margin, StrBuffer& buffer, PrintFlags flags) const
{
    indent(margin, buffer);
    ppParts(env, m_init, buffer.append("for ("), flags);
    // A blank follows a semicolon only when something comes after it, so a loop with no parts
    // prints as `for (;;)`.
    buffer.append(m_expr ? "; " : ";");
    if (m_expr)
        m_expr->pp(env, 0, buffer, flags);
    ppParts(env, m_update, buffer.append(m_update.empty() ? ";" : "; "), flags);
    m_body.ppLast(env, margin, buffer.append(')'), flags);
}

void ForEachStmtNode::analyze(Parser& parser)
{
    const NestedScope scope(parser.getScope(), *this);
    m_var->analyze(parser);
    m_expr.analyze(parser);
    // A literal null has no element type to check; when run, it gives no passes.
    if (!m_expr->isNull())
        checkCollection(parser);
    m_body->analyze(parser);
}

void ForEachStmtNode::checkCollection(Parser& parser) const
{
    const TypeNode* type = resolvedTypeOf(parser, *m_expr);
    const auto* vector = type->as<VectorTypeNode>();
    const auto* map = type->as<MapTypeNode>();
    // A map is walked by its keys, so the loop variable must accept the key type. A type with no
    // elements is an error here unless it is native: what a native value holds is found out in
    // exec.
    TypeNode* element = vector ? vector->getElemType() : map ? map->getKeyType() : nullptr;
    if (element && !element->canConvertTo(parser, nullptr, m_var->getType()))
        parser.error(m_var.get(), "loop variable type (" + m_var->getType()->toString()
                                      + ") incompatible with collection element type (" + element->toString() + ')');
    if (!element && type != TypeNode::nativeType)
        parser.error(lineOr(*m_expr, this), NO_COLLECTION + type->toString());
}

// Visits no more elements than there were at the start, and stops early when there are fewer by then.
Completion ForEachStmtNode::walkElements(Env& env, const auto& elements) const
{
    const size_t count = elements.size();
    size_t index = 0;
    return repeat(env, [&](bool) {
        // The size is asked each time because `elements` is the live collection. With 3 elements
        // at the start, a body that appends on each pass still gets 3 passes; one that removes an
        // element in the first pass gets 2.
        if (index >= std::min(count, elements.size()))
            return false;
        // The test keeps the index inside the vector: with 10 elements only the passes at index 0
        // and 1 look ahead.
        if (index + PREFETCH_DISTANCE < elements.size())
            __builtin_prefetch(elements[index + PREFETCH_DISTANCE].get());
        // The index moves on before the body runs, so a continue cannot repeat an element.
        m_var->store(env, Value(elements[index++]));
        return true;
    });
}

Completion ForEachStmtNode::walkKeys(Env& env, const MapNode& map) const
{
    // Kept outside the callback, so the walk holds its place from pass to pass; an empty key marks
    // its end.
    TreeMap::KeyWalk keys(map.getMap());
    return repeat(env, [&](bool) {
        Value key = keys.next();
        if (!key)
            return false;
        m_var->store(env, std::move(key));
        return true;
    });
}

Completion ForEachStmtNode::exec(Env& env)
{
    // Held until the loop is over, since the walks refer into it: the body may give the variable
    // that named the collection another value.
    const Value collection = m_expr.value(env);
    if (env.throwing()) [[unlikely]]
        return Completion::Throw;
    if (const auto* vector = collection->as<VectorNode>())
        return walkElements(env, vector->getVector());
    if (const auto* map = collection->as<MapNode>())
        return walkKeys(env, *map);
    if (const auto* component = collection->as<Component>(); component && component->getMembers())
        return walkElements(env, *component->getMembers());
    // Null is an empty collection. A component whose getMembers() is null is reported like any
    // other unfit value.
    if (!collection->isNull())
        env.fault(lineOr(*m_expr, this), NO_COLLECTION, collection.get());
    return env.outcome(); // inside a `try` the report ends the statement
}

void ForEachStmtNode::pp(Env& env, int margin, StrBuffer& buffer, PrintFlags flags) const
{
    indent(margin, buffer);
    m_var->ppAlt2(env, 0, buffer.append("for ("), flags);
    m_expr->pp(env, 0, buffer.append(" in "), flags);
    m_body.ppLast(env, margin, buffer.append(')'), flags);
}

} // namespace zun
