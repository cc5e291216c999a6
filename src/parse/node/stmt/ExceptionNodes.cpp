#include "parse/node/stmt/ExceptionNodes.h"

#include "misc/ScopedValue.h"
#include "parse/Scope.h"
#include "parse/node/expr/Checks.h"
#include "run/obj/ClassObj.h"
#include "run/sys/SysDefs.h"

namespace zun {
namespace {

bool isException(Parser& parser, TypeNode& type)
{
    return type.isSubclassOf(parser, SysDefs::exceptionClass());
}

} // namespace

void CatchNode::analyze(Parser& parser)
{
    const NestedScope scope(parser.getScope(), *this);
    m_par->analyze(parser);
    TypeNode& type = *getParType();
    if (!type.is<ClassNode>())
        parser.error(m_par.get(), "catch parameter type must be a class: " + type.toString());
    else if (!isException(parser, type))
        parser.error(m_par.get(), "catch parameter not derived from Exception: " + type.toString());
    m_body->analyze(parser);
}

Completion CatchNode::handle(Env& env, Value exception)
{
    m_par->findSlot(env) = std::move(exception);
    return exec(env);
}

void CatchNode::pp(Env& env, int margin, StrBuffer& buffer, PrintFlags flags) const
{
    indent(margin, buffer);
    ppExprList(env, {m_par}, buffer.append("catch "), flags);
    m_body->ppLast(env, margin, buffer, flags);
}

void TryStmtNode::analyze(Parser& parser)
{
    m_body->analyze(parser);
    for (const Ref<CatchNode>& clause : m_catches)
        clause->analyze(parser);
    if (m_finally)
        m_finally->analyze(parser);
}

bool TryStmtNode::returnsValue() const
{
    return m_body->returnsValue() && std::ranges::all_of(m_catches, [](const auto& c) { return c->returnsValue(); });
}

// What was on its way out waits while the finally block runs, and is dropped when that block jumps or throws. A C++
// exception, which only host code and the really exceptional raise, waits as well.
Completion TryStmtNode::exec(Env& env)
{
    // One that an earlier statement has thrown is not this statement's to catch.
    if (env.throwing()) [[unlikely]]
        return Completion::Throw;
    if (!m_finally)
        return execGuarded(env);

    Completion completion = Completion::Normal;
    std::exception_ptr failure;
    try {
        completion = execGuarded(env);
    } catch (const std::exception&) {
        failure = std::current_exception();
    }
    Slot result = std::move(env.returnValue);
    std::optional<ThrownException> thrown;
    if (env.throwing())
        thrown = env.takeThrown();
    if (const Completion own = m_finally->exec(env); own != Completion::Normal)
        return own;
    if (failure)
        std::rethrow_exception(failure);
    if (thrown)
        env.throwAgain(std::move(*thrown));
    env.returnValue = std::move(result);
    return completion;
}

// The body and the catch clauses. An error that is no script exception becomes one here, whether or not it is caught.
Completion TryStmtNode::execGuarded(Env& env)
{
    Completion completion;
    try {
        const ScopedValue inTry(env.inTryBlock, true);
        completion = execCatchingJumps(env, *m_body);
    } catch (const std::exception& error) {
        // Whatever ends an operation that has already started an exception on its way is that exception.
        if (!env.throwing())
            env.throwCaught(error);
        completion = Completion::Throw;
    }
    if (!env.throwing()) [[likely]]
        return completion;

    ThrownException thrown = env.takeThrown();
    Ref<ClassObj> exception = std::move(thrown.exception);
    CatchNode* clause = exception ? findCatch(*exception->getKlass()) : nullptr;

    // The server can send any object as an exception; a clause for Exception then gets a stand-in, as it does for
    // a run-time error.
    if (!clause && (clause = findCatch(*SysDefs::exceptionClass())))
        exception = ZunException::createClassObj(env, thrown.location, thrown.message);
    if (!clause) {
        if (!exception)
            exception = ZunException::createClassObj(env, thrown.location, thrown.message);
        env.throwAgain({std::move(exception), {}, thrown.location});
        return Completion::Throw;
    }
    return clause->handle(env, std::move(exception));
}

CatchNode* TryStmtNode::findCatch(const ClassNode& thrown) const
{
    for (const Ref<CatchNode>& clause : m_catches) {
        if (const auto* caught = clause->getParType()->as<ClassNode>(); caught && thrown.derivesFrom(*caught))
            return clause.get();
    }
    return nullptr;
}

void TryStmtNode::pp(Env& env, int margin, StrBuffer& buffer, PrintFlags flags) const
{
    indent(margin, buffer);
    m_body->ppLast(env, margin, buffer.append("try"), flags);
    for (const Ref<CatchNode>& clause : m_catches)
        clause->pp(env, margin, buffer, flags);
    if (m_finally) {
        indent(margin, buffer);
        m_finally->ppLast(env, margin, buffer.append("finally"), flags);
    }
}

void ThrowStmtNode::analyze(Parser& parser)
{
    m_expr->analyze(parser);
    if (TypeNode* type = resolvedTypeOf(parser, *m_expr); !isException(parser, *type))
        parser.error(lineOr(*m_expr, this), "throw operand must be a subclass of Exception: " + type->toString());
}

Completion ThrowStmtNode::exec(Env& env)
{
    const Value value = m_expr->eval(env);
    if (env.throwing()) [[unlikely]]
        return Completion::Throw;
    if (auto* exception = value->as<ClassObj>())
        env.throwException(this, exception);
    else
        env.throwError(this, "exception object expected: " + env.exprToStr(*value, SHORT_CLASS_FLAG));
    return Completion::Throw;
}

void ThrowStmtNode::pp(Env& env, int margin, StrBuffer& buffer, PrintFlags flags) const
{
    indent(margin, buffer);
    m_expr->pp(env, 0, buffer.append("throw "), flags);
    buffer.append(";\n");
}

void AssertStmtNode::analyze(Parser& parser)
{
    m_expr->analyze(parser);
    expectType(parser, lineOr(*m_expr, this), *m_expr, TypeNode::booleanType, "boolean expression expected: ");
}

Completion AssertStmtNode::exec(Env& env)
{
    if (m_expr->evalBool(env) != Truth::True)
        env.fault(this, "assertion failed: ", m_expr.get());
    return env.outcome();
}

void AssertStmtNode::pp(Env& env, int margin, StrBuffer& buffer, PrintFlags flags) const
{
    indent(margin, buffer);
    m_expr->pp(env, 0, buffer.append("assert "), flags);
    buffer.append(";\n");
}

} // namespace zun
