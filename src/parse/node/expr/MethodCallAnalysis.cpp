// The analysis of a call: its receiver, its arguments and the choice among the overloads.

#include "parse/Scope.h"
#include "parse/node/decl/ClassNode.h"
#include "parse/node/expr/Checks.h"
#include "parse/node/expr/MethodCallExprNode.h"
#include "parse/node/expr/ReceiverNodes.h"

namespace zun {

void MethodCallExprNode::analyze(Parser& parser)
{
    supplyReceiver(parser);
    if (!m_primary) {
        parser.error(this, callName() + " invoked outside a class context");
    } else {
        analyzeArgs(parser);
        m_target->analyze(parser);
        analyzeReceiver(parser);
        if (!m_resolved) {
            resolveMethod(parser);
            checkResolved(parser);
        }
    }
    if (m_resolved) {
        m_resolved->checkAccess(this, parser);
        guardDefaultReceiver(parser);
    }
}

// In a default the receiver is the caller's object, which must have the method; see DefaultReceiverNode.
void MethodCallExprNode::guardDefaultReceiver(Parser& parser)
{
    const MethodNode* defaultsOf = parser.getScope().defaultsOf();
    if (!defaultsOf || m_resolved->isStatic() || m_onClass || !m_primary || m_primary->is<DefaultReceiverNode>())
        return;
    const MethodNode* implicit = m_origPrimary == m_origMethod ? defaultsOf : nullptr;
    m_primary = Operand(DefaultReceiverNode::ofCall(this, m_primary.get(), *m_resolved, implicit, unresolvedText()));
    m_onThis = false;
}

void MethodCallExprNode::supplyReceiver(Parser& parser)
{
    const MemberNode* member = parser.getScope().getCurrMemberScope();
    if (isConstructor() || !member || !member->getKlass() || (m_primary && m_method != m_primary.get()))
        return;
    ClassNode* klass = member->getKlass();
    if (member->isStatic())
        setPrimary(make<IdNode>(this, klass->getName()));
    else
        setPrimary(make<ThisNode>(this, klass->getClassId(), klass));
}

void MethodCallExprNode::analyzeArgs(Parser& parser)
{
    m_operands = std::vector<Operand>(m_args.begin(), m_args.end());
    m_operandCount = getArgsCount();
    for (size_t i = 0; i < m_operands.size(); ++i) {
        m_operands[i].analyze(parser);
        if (m_operands[i]->getType()->isVoid())
            parser.error(this, callName() + " argument " + QString::number(i + 1) + " is of type void");
    }
}

// A name that stands for a class is replaced by the class, which makes the call static.
void MethodCallExprNode::analyzeReceiver(Parser& parser)
{
    if (!m_primary->is<TypeNode>())
        m_primary.analyze(parser);
    TypeNode* type = resolvedTypeOf(parser, *m_primary);
    auto* klass = type->as<ClassNode>();
    if (!klass) {
        const QString subject = isConstructor() ? "new used" : "method " + getMethodId(false) + "() invoked";
        parser.error(this, subject + " on a non-class: " + type->toString());
        return;
    }

    if (isConstructor()) {
        klass->checkInstantiable(parser, this);
        if (!m_target->isNull())
            parser.error(this, "target stream not allowed for constructor call");
    }
    const auto* id = m_primary->as<IdNode>();
    if (m_primary->is<TypeNode>() || (id && id->getNode() == klass))
        setPrimary(klass);
}

void MethodCallExprNode::checkResolved(Parser& parser) const
{
    if (!m_resolved)
        return;
    if (m_onClass && !m_resolved->isStatic() && !isConstructor())
        parser.error(this, "non-static " + callName() + " called statically");
    if (m_target->isNull())
        return;
    if (!m_resolved->isRemote())
        parser.error(this, "non-remote " + callName() + " called with a target stream");
    if (const TypeNode* type = m_target->getType(); type != TypeNode::streamType)
        parser.error(m_target.get(),
                     "target stream for " + getMethodId(true) + "() is not a stream: " + type->toString());
}

void MethodCallExprNode::resolveMethod(Parser& parser)
{
    if (!m_primary)
        return;
    if (!m_method)
        nameConstructor(parser);
    TypeNode* type = m_method && m_method->is<IdNode>() ? m_primary->getType()->resolve(parser) : nullptr;
    auto* klass = type ? type->as<ClassNode>() : nullptr;
    if (!klass)
        return;
    if (isConstructor() && klass->isAnonymous())
        klass = &klass->resolveAnonymousClassBase(parser, this);

    const std::vector<MethodNode*> candidates = findCandidates(parser, *klass);
    if (!candidates.empty())
        setMethod(candidates.front());
    else if (!isConstructor() || !m_args.empty() || klass->hasConstructor())
        parser.error(this, "undefined " + getKind() + ": " + signature());
    if (candidates.size() > 1)
        parser.error(this, "ambiguous method call to: " + signature() + " (matches "
                               + QString::number(candidates.size()) + ' ' + getKind() + "s)");
}

// this(...) and super(...) call the method that is named after their class.
void MethodCallExprNode::nameConstructor(Parser& parser)
{
    const auto* receiver = m_primary->as<ReceiverNode>();
    ClassNode* klass = receiver ? receiver->getKlass() : nullptr;
    if (!klass)
        return;
    if (const auto* named = receiver->getType()->as<ClassNode>())
        return setMethod(named->getClassId());

    setMethod(make<MethodNode>(this, klass, QUAL_PUBLIC, TypeNode::voidType, klass->getShortName(), true));
    parser.error(this, "'super' used for a class that has no base class: " + klass->getName());
}

std::vector<MethodNode*> MethodCallExprNode::findCandidates(Parser& parser, ClassNode& klass) const
{
    const QString name = m_method->getName();
    std::vector<MethodNode*> found = klass.findMethods(parser, name, m_args);
    if (found.empty() && klass.notAnalyzed()) {
        klass.baseClassesAnalyzed(parser);
        found = klass.findMethods(parser, name, m_args);
    }
    for (ClassNode* outer = klass.getParentIfAnonym(); outer && found.empty(); outer = outer->getParentIfAnonym())
        found = outer->findMethods(parser, name, m_args);
    return found;
}

} // namespace zun
