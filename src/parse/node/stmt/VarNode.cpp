/*
 * Declares variables, stores into them and prints them. Analysis settles the type, checks the
 * initialiser and decides where the value lives: in a numbered slot of the method's stack frame,
 * or in a slot of the node's own outside any method. Along with the type goes a mask of the node
 * kinds it takes unchanged, and exec writes straight to the frame when the mask allows it.
 * Everything else takes the longer way through storeAnyhow. bindValue and bindAnyhow put arguments
 * into a frame given by the caller, after conversion.
 */
#include "parse/node/stmt/VarNode.h"

#include "parse/Scope.h"
#include "parse/node/expr/Checks.h"
#include "run/obj/ClassObj.h"

namespace zun {
namespace {

// One bit for each kind, so kinds numbered 0 and 3 would give 1 + 8 = 9. A kind must be below 64
// to fit.
template <NodeKind... KINDS>
constexpr uint64_t BITS = ((uint64_t{1} << static_cast<unsigned>(KINDS)) | ...);

// The kinds a variable of this type can hold with no further look. Null suits them all. A missing
// bit does not mean the value is refused, only that it needs the full check: an Int meant for a
// real variable, or any object under the default case.
uint64_t kindsKeptBy(const TypeNode& type)
{
    using enum NodeKind;
    switch (type.getKind()) {
    case TypeKind::Int: return BITS<Null, Int>;
    case TypeKind::Real: return BITS<Null, Real>;
    case TypeKind::Char: return BITS<Null, Char>;
    case TypeKind::Boolean: return BITS<Null, True, False>;
    case TypeKind::String: return BITS<Null, Str>;
    case TypeKind::Symbol: return BITS<Null, Sym>;
    case TypeKind::Vague:
    case TypeKind::Unknown: return ~uint64_t{0};
    default: return BITS<Null>;
    }
}

} // namespace

// A variable declared without a type gets unknownType. m_origType keeps the type as declared, for
// printing and equals, while m_type may be replaced when it is resolved.
VarNode::VarNode(Location location, bool isFinal, Ref<TypeNode> type, QString id)
    : StmtNode(location, NodeKind::Var), m_origType(type ? std::move(type) : Ref<TypeNode>(TypeNode::unknownType)),
      m_id(std::move(id)), m_final(isFinal)
{
    setType(m_origType);
}

// The type and its mask must change together, or exec would store values by the rules of the old
// type.
void VarNode::setType(Ref<TypeNode> type)
{
    m_type = std::move(type);
    m_keptKinds = kindsKeptBy(*m_type);
}

TypeNode* VarNode::getType() const
{
    return m_type.get();
}

TypeNode* VarNode::getOrigType() const
{
    return m_origType.get();
}

void VarNode::resolveType(Parser& parser)
{
    setType(resolved(parser, m_type.get()));
}

// findSlot later needs both: the method to recognise the right frame, and the number to find the
// slot in it.
void VarNode::allocateIn(MethodNode& method)
{
    m_method = &method;
    m_ord = method.addVar(*this);
}

void VarNode::analyze(Parser& parser)
{
    resolveType(parser);
    if (m_init) {
        m_init.analyze(parser);
        checkInitType(parser);
    }
    if (MethodNode* method = parser.getScope().getCurrMethodScope())
        allocateIn(*method);
    else
        m_ownSlot = std::make_unique<Slot>();
    // Added only after the initialiser has been analysed, so an initialiser that uses the same
    // name does not find this variable.
    parser.getScope().addSym(this, m_id, *this, DUPLICATE_IS_ERR);
}

void VarNode::checkInitType(Parser& parser) const
{
    if (m_type != TypeNode::unknownType && !suits(parser, *m_init, m_type.get(), m_autoCast))
        parser.error(this, "incompatible var initializer type: " + m_type->getName() + ' ' + m_id + initOpr()
                               + resolvedTypeOf(parser, *m_init)->getName());
}

Slot& VarNode::findSlot(Env& env, StackFrame& start) const
{
    if (m_ownSlot)
        return *m_ownSlot;
    // Code in an anonymous object may use variables of the method that created it. The search
    // therefore climbs from a frame to the creator of its object until it meets a frame of
    // m_method.
    for (StackFrame* frame = &start; frame && m_method;) {
        if (frame->getMethod() == m_method)
            return frame->slot(m_ord);
        frame = frame->getDis() ? frame->getDis()->getAnonymCreator() : nullptr;
    }
    env.currentFrame().raisePrematureCall();
}

Value VarNode::cast(Env& env, const AbsNode& source, Value value) const
{
    return isOfType(*value, *m_type) ? std::move(value)
                                     : TypeNode::castOrFault(env, &source, std::move(value), *m_type);
}

Completion VarNode::exec(Env& env)
{
    if (!m_init.computesNumber())
        return storeValue(env);
    const Number number = m_init.glance<Operand::Form::Other>(env);
    StackFrame& frame = env.currentFrame();
    // The direct store needs all of this: a number, of a kind the type keeps, a frame that has the
    // slot, and no exception on its way. An empty number tells storeAnyhow to take the value from
    // env.nonNumber.
    if (!number || !keeps(NodeKind(number.kind)) || !frame.hasSlot(m_ord) || env.throwing()) [[unlikely]]
        return storeAnyhow(env, number);
    frame.slot(m_ord) = number;
    return env.outcome();
}

[[gnu::noinline]] Completion VarNode::storeAnyhow(Env& env, Number computed) const
{
    // A variable whose initialiser has thrown keeps what it held: an anonymous object may read it later.
    if (env.throwing())
        return Completion::Throw;
    store(env, computed ? Slot(computed) : Slot(std::move(env.nonNumber)));
    return env.outcome();
}

[[gnu::noinline]] Completion VarNode::storeValue(Env& env) const
{
    // A declaration without an initialiser stores nothing.
    if (!m_init)
        return Completion::Normal;
    Value value = m_init.value(env);
    if (env.throwing()) [[unlikely]]
        return Completion::Throw;
    StackFrame& frame = env.currentFrame();
    if (!keeps(value->kind()) || !frame.hasSlot(m_ord)) [[unlikely]] {
        // storeAnyhow takes a value that is not a plain number from env.nonNumber, so it is put
        // there and an empty Number passed.
        env.nonNumber = std::move(value);
        return storeAnyhow(env, Number());
    }
    frame.slot(m_ord) = std::move(value);
    return env.outcome();
}

void VarNode::bindAnyhow(Env& env, const Operand& argument, StackFrame& frame, int index, Number computed) const
{
    Slot value = computed ? Slot(computed) : Slot(std::move(env.nonNumber));
    // Converted before the slot is written, so the frame receives only the finished value.
    convert(env, *argument, value);
    frame.slot(index) = std::move(value);
}

void VarNode::bindValue(Env& env, const Operand& argument, StackFrame& frame, int index) const
{
    Slot value = argument.value(env);
    convert(env, *argument, value);
    frame.slot(index) = std::move(value);
}

Value VarNode::assign(Env& env, Value value)
{
    store(env, value);
    return value;
}

bool VarNode::equals(const AbsNode& other) const
{
    const auto* var = other.as<VarNode>();
    return var && m_final == var->m_final && m_origType->equals(*var->m_origType) && m_id == var->m_id;
}

// Orders by name alone, so 0 does not imply equals, which also compares the type and final.
int VarNode::compareTo(const AbsNode& other) const
{
    const auto* var = other.as<VarNode>();
    return var ? m_id.compare(var->m_id) : compareClasses(other);
}

void VarNode::pp(Env& env, int margin, StrBuffer& buffer, PrintFlags flags) const
{
    ppAlt2(env, margin, buffer, flags);
    buffer.append(";\n");
}

void VarNode::ppAlt2(Env& env, int margin, StrBuffer& buffer, PrintFlags flags) const
{
    indent(margin, buffer);
    buffer.append(m_final ? "final " : "").append(m_origType->toString()).append(' ');
    ppDeclarator(env, buffer, flags);
}

void VarNode::ppDeclarator(Env& env, StrBuffer& buffer, PrintFlags flags) const
{
    buffer.append(m_id);
    if (m_init) {
        buffer.append(initOpr());
        m_init->pp(env, 0, buffer, flags);
    }
}

// Of the initialisers only their presence counts: two parameters with different default values
// still match.
bool ParamNode::match(const ParamNode& other) const
{
    return isFinal() == other.isFinal() && getId() == other.getId()
           && TypeNode::matchTypes(*getType(), *other.getType()) && !getInitExpr() == !other.getInitExpr();
}

} // namespace zun
