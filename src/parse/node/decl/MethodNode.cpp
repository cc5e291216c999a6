// A method's signature, its analysis and its printed form. Calling it is in MethodInvocation.cpp.

#include "parse/node/decl/MethodNode.h"

#include "misc/ScopedValue.h"
#include "parse/Parser.h"
#include "parse/Scope.h"
#include "parse/node/decl/ClassNode.h"
#include "parse/node/stmt/BlockNode.h"
#include "parse/node/stmt/VarNode.h"
#include "run/Env.h"
#include "run/obj/ClassObj.h"

namespace zun {
namespace {

// An argument that counts as the parameter's empty value passes in both modes, before types are
// looked at. Beyond that, strict asks for an equivalent type and the loose mode settles for one
// that can be converted.
bool argMatches(Parser& parser, const AbsNode& arg, const ParamNode& param, bool strict)
{
    if (arg.equivalentEmptyValue(parser, param))
        return true;
    if (strict)
        return arg.equivalentType(parser, param);
    // The given type may resolve to null, and such an argument is no match. The parameter's type
    // is resolved only after that test.
    TypeNode* given = arg.getType()->resolve(parser);
    return given && given->canConvertTo(parser, &arg, param.getType()->resolve(parser));
}

} // namespace

// Leaves the id unset and makes no block. A method counts as remote when its class is, even if it
// doesn't say so itself.
MethodNode::MethodNode(Location location, ClassNode* klass, Qualifiers qualifiers, Ref<TypeNode> type)
    : MemberNode(location, NodeKind::Method, klass, qualifiers, std::move(type), {}),
      m_remoteBody(isRemote() || klass->isRemote())
{}

MethodNode::MethodNode(Location location, ClassNode* klass, Qualifiers qualifiers, Ref<TypeNode> type, QString id,
                       bool isConstructor)
    : MethodNode(location, klass, qualifiers, std::move(type))
{
    setId(std::move(id));
    m_constructor = isConstructor;
    // The test reads the qualifiers that the delegated constructor has stored. An abstract method
    // keeps a null body, which getBody() passes on.
    if (!isAbstract())
        m_body = make<BlockNode>(location, BlockNode::METHOD_BODY);
}

BlockNode* MethodNode::getBody() const
{
    return m_body.get();
}

int MethodNode::addVar(VarNode& var)
{
    // The index of the new entry is its slot: the first variable gets 0, the next 1. Slots stay
    // valid because entries are only appended.
    m_vars.emplace_back(&var);
    return getVarCount() - 1;
}

// Signature

void MethodNode::addParam(Parser& parser, Ref<ParamNode> param)
{
    if (std::ranges::any_of(m_pars, [&](const Ref<ParamNode>& held) { return held->getId() == param->getId(); }))
        parser.error(param.get(), "duplicate parameter name '" + param->getId() + "' in method '" + callName() + "'");
    else
        m_pars.push_back(std::move(param));
}

// Compares with each method from the given one to the chain's end. This method must not be in that
// chain yet, as it would match itself.
void MethodNode::checkUniqueSignature(Parser& parser, const MethodNode& chain) const
{
    for (const MethodNode* other = &chain; other; other = other->m_next) {
        if (parsMatch(*other))
            parser.error(this, "method '" + callName() + "' defined more than once");
    }
}

bool MethodNode::parsMatch(const MethodNode& other) const
{
    // Differing counts make the ranges unequal, so (int, int) doesn't match (int). Names, default
    // values and the return type play no part, so overloads can't differ in those alone.
    return std::ranges::equal(m_pars, other.m_pars,
                              [](const auto& a, const auto& b) { return a->getType()->equals(*b->getType()); });
}

bool MethodNode::signatureMatch(const MethodNode& other, Qualifiers mask) const
{
    // The XOR leaves the bits that just one of the two methods has, and the mask picks those the
    // caller cares about. If only one is static, the match fails when the mask holds that bit and
    // is unaffected when it doesn't.
    return parsMatch(other) && getType()->equals(*other.getType()) && !((m_qualifiers ^ other.m_qualifiers) & mask);
}

bool MethodNode::argsMatch(Parser& parser, const NodeList& args, bool strict) const
{
    if (m_varPars)
        return true;
    if (args.size() > m_pars.size())
        return false;
    for (size_t i = 0; i < args.size(); ++i) {
        if (!argMatches(parser, *args[i], *m_pars[i], strict))
            return false;
    }
    // With fewer arguments than parameters, the first one left out must have a default. For (a, b
    // = 1, c = 2), one argument leads to b and matches, while none leads to a and doesn't. The
    // size test comes first because an equal count would index past the end.
    return args.size() == m_pars.size() || m_pars[args.size()]->getInitExpr();
}

// Analysis

void MethodNode::analyzeTypes(Parser& parser)
{
    MemberNode::analyzeTypes(parser);
    for (const Ref<ParamNode>& param : m_pars)
        param->analyzeTypes(parser);
}

void MethodNode::analyze(Parser& parser)
{
    // The flag is set before the work starts, so a request that arrives while this analysis is
    // still running returns at once instead of recursing.
    if (std::exchange(m_analyzed, true))
        return;
    // Only an anonymous class stands inside the code whose analysis it interrupts.
    std::optional<ScopedValue<bool>> hidden;
    // This has to be read before the scope below makes this method the current one. The optional
    // is declared outside the if so that the interrupted member stays hidden until the body is
    // done.
    if (MemberNode* interrupted = parser.getScope().getCurrMemberScope(); interrupted && !getKlass()->isAnonymous())
        hidden.emplace(interrupted->skipScope, true);
    const NestedScope scope(parser.getScope(), *this);

    checkOwnQualifiers(parser);
    checkSide(parser);
    // Parameters are declared before the body is analyzed, so they take the lowest slots and the
    // locals follow.
    declarePars(parser);
    for (const MethodNode* overridden : getKlass()->findOverridensBy(*this))
        checkOverriding(parser, *overridden);
    // The signature has been checked by now, and these methods have no body of their own to run
    // here. They keep NOT_PLAIN.
    if (isAbstract() || m_remoteBody || m_redefinedBy)
        return;
    analyzeBody(parser);
    // A subclass may have no block, and "..." needs its arguments gathered in a list, so neither
    // is plain. A count of 0 is a valid plain count, hence the -1 for "not plain".
    if (m_body && !m_varPars)
        m_plainParCount = countPars();
}

void MethodNode::checkOwnQualifiers(Parser& parser) const
{
    const QString name = callName();
    if (m_constructor)
        checkQualifiers(parser, CONSTRUCTOR_QUALIFIERS, "constructor " + name);
    else
        checkQualifiers(parser, METHOD_QUALIFIERS, "method " + name);

    if (isAbstract() && isFinal())
        parser.error(this, "method " + name + " can't be and final at the same time");
    else if (isAbstract() && !getKlass()->isAbstract())
        parser.error(this, "method " + name + " not expected in concrete class: " + getKlass()->getName());
    if (isStatic() && (m_qualifiers & QUAL_SYNCHRONIZED))
        parser.error(this, "synchronized method " + name + " can't be static");
}

// The class's side limits what its methods may declare. In a clocal class, an slocal method hits
// the second row and is reported, while a clocal one passes. The first row that applies ends the
// search, so a method gets one such error at most.
void MethodNode::checkSide(Parser& parser) const
{
    static constexpr struct {
        Qualifiers side;
        Qualifiers refused;
        const char* words;
    } RULES[] = {
        {QUAL_REMOTE, QUAL_ALL_SIDES, "clocal, slocal or remote"},
        {QUAL_CLOCAL, QUAL_SLOCAL | QUAL_REMOTE, "slocal or remote"},
        {QUAL_SLOCAL, QUAL_CLOCAL | QUAL_REMOTE, "clocal or remote"},
    };
    for (const auto& [side, refused, words] : RULES) {
        if ((getKlass()->getQualifiers() & side) && (m_qualifiers & refused)) {
            parser.error(this, qualifiersToStr(side) + "class method " + callName() + " can't be declared " + words);
            return;
        }
    }
}

void MethodNode::declarePars(Parser& parser)
{
    // Goes ahead of the parameters because the argument list belongs in slot 0.
    if (m_varPars)
        make<VarNode>(this, false, TypeNode::vagueType, "...")->allocateIn(*this);
    const ScopedValue declaring(parser.getScope().parametersOf, this);
    for (const Ref<ParamNode>& param : m_pars)
        param->analyze(parser);
}

void MethodNode::checkOverriding(Parser& parser, const MethodNode& overridden) const
{
    const QString own = callName();
    const QString other = overridden.callName();
    // The types must be equal; a narrower return type isn't accepted.
    if (!getType()->equals(*overridden.getType()))
        parser.error(this, "return type for " + own + " isn't the same as overriden method " + other);
    if (overridden.isFinal())
        parser.error(this, "final method " + other + " can't be overriden by " + own);
    if (isAbstract() && overridden.isAbstract())
        parser.error(this, "method " + other + " redundantly overriden by method " + own);
    else if (isAbstract())
        parser.error(this, "concrete method " + other + " can't be overriden by method " + own);
    // Abstract and final are left out because the tests above deal with them. A difference in
    // another method qualifier, such as static on one side only, is an error.
    if ((m_qualifiers ^ overridden.m_qualifiers) & METHOD_QUALIFIERS & ~(QUAL_ABSTRACT | QUAL_FINAL))
        parser.error(this,
                     "method " + own + " can't override mismatching qualifiers of " + overridden.getQualifiedId());
}

// Needs a block, so a subclass without one must override this. The constructor test comes first,
// which is why a constructor is never asked for a return value, whatever its type.
void MethodNode::analyzeBody(Parser& parser)
{
    m_body->analyze(parser);
    if (m_constructor)
        m_body->validateConstructor(parser, *this);
    else if (getType()->isReturnable())
        m_body->expectReturnValue(parser, *this);
}

// Redefinition. Both functions take the whole chain that starts at this method.

bool MethodNode::match(const MemberNode& other) const
{
    const auto samePar = [](const auto& a, const auto& b) { return a->match(*b); };
    const MethodNode* own = this;
    const MethodNode* partner = other.as<MethodNode>();
    // Both chains are walked in step, so overloads must come in the same order as well as agree in
    // signature. Bodies aren't compared here.
    for (; own && partner; own = own->m_next, partner = partner->m_next) {
        // The qualified call reaches the base version. A virtual call would come back to this
        // function and never end.
        if (!own->MemberNode::match(*partner) || !std::ranges::equal(own->m_pars, partner->m_pars, samePar)
            || own->m_varPars != partner->m_varPars || own->m_constructor != partner->m_constructor)
            return false;
    }
    // Both must run out together: a chain of two against one of three leaves a partner over and
    // fails. A node that is no method gives a null partner and ends here too.
    return !own && !partner;
}

// The new body's variables live in frames of the new method, so calls are handed on to that method.
void MethodNode::redefine(MemberNode& other)
{
    MethodNode* partner = other.as<MethodNode>();
    // Relies on match() having accepted the other chain, since the partner isn't tested for null.
    for (MethodNode* own = this; own; own = own->m_next, partner = partner->m_next) {
        // Cleared first, so that a partner whose definition leads back here stops at this method.
        // If A already points to B and B is then redefined by A, A's definition is B itself. B
        // stays unlinked, as a link to A would make definition() go round forever.
        own->m_redefinedBy = nullptr;
        if (&partner->definition() != own)
            own->m_redefinedBy = partner;
        // Turns off the shortcut for plain calls, which would bind and run this method's own
        // block.
        own->m_plainParCount = NOT_PLAIN;
    }
}

// Text

QString MethodNode::toString() const
{
    QStringList types;
    for (const Ref<ParamNode>& param : m_pars)
        types << param->getType()->toString();
    return getId() + " (" + types.join(", ") + ')';
}

void MethodNode::ppPars(Env& env, StrBuffer& buffer, PrintFlags flags) const
{
    ppExprList(env, NodeList(m_pars.begin(), m_pars.end()), buffer.append(getId()).append(' '), flags);
}

void MethodNode::pp(Env& env, int margin, StrBuffer& buffer, PrintFlags flags) const
{
    indent(margin, buffer);
    buffer.append(qualifiersToStr(m_qualifiers));
    if (!m_constructor)
        buffer.append(getOrigType()->toString()).append(' ');
    ppPars(env, buffer, flags);
    // The signature printed is this declaration's, but the body is that of the latest definition.
    // Without a block the declaration ends in a semicolon.
    if (const BlockNode* body = definition().getBody())
        body->ppAlt(env, margin, buffer, flags);
    else
        buffer.append(';');
    buffer.append('\n');
}

// Static blocks

StaticInitNode::StaticInitNode(Location location, ClassNode* klass)
    : MethodNode(location, klass, QUAL_STATIC, TypeNode::voidType, {}, false)
{}

// A static block has no parameters, return value or overriding to check, so only its body is
// analyzed, in a scope that gives its locals slots in this node.
void StaticInitNode::analyze(Parser& parser)
{
    const NestedScope scope(parser.getScope(), *this);
    getBody()->analyze(parser);
}

void StaticInitNode::run(Env& env)
{
    // Analysis hands out the slots of the locals, so it must be over before a frame is made for
    // this block.
    getKlass()->ensureAnalyzed(env);
    const FrameScope frame(env, make<StackFrame>(nullptr, this, nullptr));
    env.evalForHost(*getBody());
}

void StaticInitNode::pp(Env& env, int margin, StrBuffer& buffer, PrintFlags flags) const
{
    indent(margin, buffer);
    getBody()->ppAlt(env, margin, buffer.append("static"), flags);
    buffer.append('\n');
}

} // namespace zun
