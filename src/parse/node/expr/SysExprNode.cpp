/*
 * Binds a pseudo-class member to its attribute or function at analysis, and reads, calls, casts or
 * assigns it at run time. Analysis also decides which routine eval() goes through: a fixed-size
 * one for calls with one to four arguments and no cast, else evalInGeneral(). Both end in
 * callWith(), which turns the C++ exceptions of a system function into script exceptions. What
 * can't be called or read ends in refuse().
 */
#include "parse/node/expr/SysExprNode.h"

#include "Globals.h"
#include "parse/Parser.h"
#include "parse/Scope.h"
#include "parse/node/decl/ClassNode.h"
#include "parse/node/expr/IdNode.h"
#include "parse/node/stmt/VarNode.h"
#include "run/sys/SysCall.h"
#include "run/sys/SysDefs.h"

#include <QVarLengthArray>

namespace zun {

SysExprNode::SysExprNode(Location location) : SysExprNode(location, Globals::SYS, &SysDefs::table()) {}

// The prefix is kept by reference, so the string passed in must outlive the node, as the Globals
// do.
SysExprNode::SysExprNode(Location location, const QString& prefix, PseudoClass* table)
    : MethodCall(location), m_prefix(prefix), m_table(table), m_memName(Globals::UNSPECIFIED)
{}

void SysExprNode::setCast(Ref<TypeNode> cast)
{
    m_cast = std::move(cast);
}

// Analysis

void SysExprNode::analyze(Parser& parser)
{
    // Without a table m_attr, m_fun and m_callable keep their empty defaults, which sends
    // evaluation to refuse().
    if (!m_table)
        return;
    // Built afresh from m_args, so analyzing again does not add the operands twice.
    m_operands = std::vector<Operand>(m_args.begin(), m_args.end());
    for (Operand& operand : m_operands)
        operand.analyze(parser);
    m_attr = m_table->findAttr(m_memName);
    m_fun = m_table->findFun(m_memName);
    // Gathers the checks that a call would otherwise repeat on each run: method syntax, a function
    // that has a body, and a fitting argument count.
    m_callable = m_isMethod && m_fun && m_fun->getBody() && !m_fun->countFault(m_args.size());

    // A missing body is not reported at analysis; refuse() does that when the call is reached.
    if (const QString fault = memberFault(); !fault.isEmpty())
        parser.error(this, fault);
    else if (m_fun)
        m_fun->checkArgs(parser, this, m_args);
    if (m_cast && memberType())
        analyzeCast(parser);

    // The entry for n arguments stands at n - 1: a call with three takes FOR_FEW[2], which reads
    // operands 0, 1 and 2. A call without arguments stays on the general path.
    constexpr std::array FOR_FEW{callWithFew<0>, callWithFew<0, 1>, callWithFew<0, 1, 2>, callWithFew<0, 1, 2, 3>};
    if (m_callable && !m_cast && !m_args.empty() && m_args.size() <= FOR_FEW.size())
        m_eval = FOR_FEW[m_args.size() - 1];
}

// Empty when the member exists and is used as what it is.
QString SysExprNode::memberFault() const
{
    if (!m_attr && !m_fun)
        return "undefined " + m_prefix + (m_isMethod ? " method: " : " attribute: ") + m_memName;
    if (m_attr && m_isMethod)
        return m_prefix + " attribute used as method: " + m_memName;
    if (m_fun && !m_isMethod)
        return m_prefix + " method used as attribute: " + m_memName;
    return {};
}

// A name that means nothing here, such as that of a basic type, is left to the cast at run time.
void SysExprNode::analyzeCast(Parser& parser)
{
    const QString name = m_cast->getName();
    AbsNode* meaning = parser.getScope().findSym(this, name, false);
    if (!meaning)
        return;
    const auto report = [&](const QString& fault) {
        parser.error(this,
                     fault + getQualifiedId() + " from " + memberType()->toString() + " to " + m_cast->toString());
    };
    if (auto* type = meaning->as<TypeNode>()) {
        m_cast = type;
        if (!memberType()->castable(type))
            report("can't cast ");
    } else if (meaning->is<VarNode>()) {
        // The class is known at run time only, so the variable is analyzed here and evaluated by
        // cast(). Until then getType() answers unknown.
        m_castVar = make<IdNode>(this, name);
        m_castVar->analyze(parser);
    } else {
        report("invalid cast of ");
    }
}

// Null without a member.
TypeNode* SysExprNode::memberType() const
{
    if (m_attr)
        return m_attr->getType();
    return m_fun ? m_fun->getType() : nullptr;
}

TypeNode* SysExprNode::getType() const
{
    TypeNode* type = m_cast ? m_cast.get() : memberType();
    return type && !m_castVar ? type : TypeNode::unknownType;
}

bool SysExprNode::assignable() const
{
    // False also for functions and for members that were not found, as both leave m_attr null.
    return m_attr && !m_attr->isReadOnly();
}

// Evaluation

Value SysExprNode::evalInGeneral(Env& env)
{
    if (m_callable) [[likely]]
        return m_cast ? cast(env, callWithAny(env)) : callWithAny(env);
    if (m_attr && !m_isMethod)
        return m_cast ? cast(env, m_attr->getValue()) : m_attr->getValue();
    return refuse(env);
}

// A function whose arguments have thrown, or that is reached while an exception is on its way, does not run. One that
// reports inside a `try` ends at its report, and the exception goes on from here.
[[gnu::always_inline]] inline Value SysExprNode::callWith(Env& env, std::span<const Value> args)
{
    // The callers evaluate all arguments without checking in between, so this test is what stops
    // the call after one has thrown.
    if (env.throwing()) [[unlikely]]
        return NullNode::self;
    Collector::collectIfDue();
    try {
        SysCall call(env, *this, *m_fun, args);
        return m_fun->getBody()(call);
    } catch (const Refused& refused) {
        // The refusal becomes the environment's pending exception; the null returned is a
        // placeholder that callers must not take for a result.
        env.throwRefused(refused);
        return NullNode::self;
    } catch (const Abandoned&) {
        return NullNode::self;
    }
}

// Static, because m_eval is a plain function pointer that takes the node as a parameter.
template <size_t... POSITIONS>
Value SysExprNode::callWithFew(SysExprNode& node, Env& env)
{
    // A braced list evaluates its elements from left to right, which keeps the script's argument
    // order; the arguments of a C++ call would have no such guarantee.
    const Value args[] = {node.m_operands[POSITIONS].value(env)...};
    return node.callWith(env, args);
}

Value SysExprNode::callWithAny(Env& env)
{
    // Room on the stack even for a print of very many pieces.
    QVarLengthArray<Value, 32> args;
    for (const Operand& operand : m_operands)
        args.append(operand.value(env));
    return callWith(env, {args.data(), m_operands.size()});
}

// No argument is evaluated.
Value SysExprNode::refuse(Env& env) const
{
    // Tested first, because without a table memberFault() would call the member undefined.
    if (!m_table || (m_isMethod && m_fun && !m_fun->getBody()))
        return env.error(this, getQualifiedId() + (m_isMethod ? "()" : "") + " not supported in Flash version");
    const QString fault = memberFault();
    // When the member itself has no fault, the argument count is the one reason left for being
    // here.
    env.error(this, fault.isEmpty() ? m_fun->countFault(m_args.size()) : fault);
    return NullNode::self;
}

// A variable that names no class is reported, and the value stays as it is.
Value SysExprNode::cast(Env& env, Value value) const
{
    if (!m_castVar)
        return TypeNode::cast(env, this, std::move(value), *m_cast);
    const Value target = m_castVar->eval(env);
    // The variable may hold the class itself; otherwise its value is taken as a name and looked
    // up.
    ClassNode* klass = target->as<ClassNode>();
    if (!klass)
        klass = ClassNode::findClass(env.getDefaultParser(), this, target->getName());
    if (klass)
        return TypeNode::cast(env, this, std::move(value), *klass);
    env.error(this, "undefined class: " + target->toString());
    return value;
}

// Analysis has reported an assignment to anything else.
Value SysExprNode::assign(Env& env, Value value)
{
    // The value is returned even when nothing is stored, so an enclosing expression still has one
    // to go on with.
    if (assignable() && !env.throwing())
        m_attr->setValue(value);
    return value;
}

// Text

QString SysExprNode::toString() const
{
    return getQualifiedId() + (m_cast ? '@' + m_cast->toString() : QString()) + (m_isMethod ? "()" : "");
}

void SysExprNode::pp(Env& env, int margin, StrBuffer& buffer, PrintFlags flags) const
{
    indent(margin, buffer);
    buffer.append(getQualifiedId());
    if (m_cast)
        buffer.append('@').append(m_cast->toString());
    if (m_isMethod)
        ppExprList(env, m_args, buffer, flags);
}

GuiExprNode::GuiExprNode(Location location) : SysExprNode(location, Globals::GUI, &table()) {}

PseudoClass& GuiExprNode::table()
{
    // A local static is built at first use, so nodes and start-up code reach the same table
    // whichever comes first.
    static Immortal<PseudoClass> table(Globals::GUI);
    return *table;
}

SqlExprNode::SqlExprNode(Location location) : SysExprNode(location, Globals::SQL, nullptr) {}

BomExprNode::BomExprNode(Location location) : SysExprNode(location, Globals::BOM, nullptr) {}

} // namespace zun
