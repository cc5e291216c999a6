#include "parse/node/decl/FieldNode.h"

#include "misc/ScopedValue.h"
#include "parse/Parser.h"
#include "parse/Scope.h"
#include "run/Env.h"
#include "run/obj/ClassObj.h"

namespace zun {

void FieldNode::analyze(Parser& parser)
{
    const QString subject = "field '" + getQualifiedId() + "'";
    checkQualifiers(parser, FIELD_QUALIFIERS, subject);
    if (isFinal() && (m_qualifiers & QUAL_SETABLE))
        parser.error(this, subject + " can't be setable and final at the same time");
    if (!m_init || m_redefinedBy)
        return;

    // As the current member the field decides whether its initialiser may use the object's other members.
    const NestedScope scope(parser.getScope(), *this);
    m_init->analyze(parser);
    checkInitType(parser);
}

void FieldNode::checkInitType(Parser& parser) const
{
    TypeNode* given = m_init->getType()->resolve(parser);
    if (!given || m_init->isNull() || getType() == TypeNode::unknownType)
        return;
    if (!(m_autoCast ? given->castable(getType()) : given->canConvertTo(parser, m_init.get(), getType()))) {
        parser.error(this, "incompatible field initializer type: " + getType()->toString() + ' ' + getId() + initOpr()
                               + given->toString());
    }
}

void FieldNode::initIn(Env& env, ClassObj& obj)
{
    if (m_redefinedBy) [[unlikely]]
        definition().getKlass()->ensureAnalyzed(env);
    if (const Ref<AbsNode> init = m_init) {
        Value value = init->eval(env);
        if (!env.throwing())
            obj.setObjField(env, getKlass(), *this, TypeNode::cast(env, this, std::move(value), *getType()));
    }
}

Value FieldNode::initStatic(Env& env)
{
    if (m_redefinedBy)
        return definition().evalGetStatic(env);
    getKlass()->ensureAnalyzed(env);
    if (m_initializing) {
        env.error(this, "static field '" + getQualifiedId() + "' is read by its own initializer");
        return NullNode::self;
    }
    if (m_value)
        return m_value; // the analysis has loaded a script that read the field

    StackGuard::check();
    const ScopedValue initializing(m_initializing, true);
    const Ref<AbsNode> init = m_init;
    if (!init)
        return m_value = NullNode::self;
    // One that throws has no value yet, and the next read tries again.
    Value value = init->eval(env);
    return env.throwing() ? value : m_value = std::move(value);
}

Value FieldNode::evalSetStatic(Env&, Value value)
{
    return definition().m_value = std::move(value);
}

// The new declaration's code names its own field, so a static value is kept there for both.
void FieldNode::redefine(MemberNode& other)
{
    FieldNode& field = *other.as<FieldNode>();
    m_redefinedBy = nullptr;
    if (&field.definition() == this)
        return;
    m_redefinedBy = &field;
    m_init = field.m_init;
    m_value = nullptr;
}

void FieldNode::pp(Env& env, int margin, StrBuffer& buffer, PrintFlags flags) const
{
    if (getGrouped() & (QUAL_GROUPED_NEXT | QUAL_GROUPED_LAST)) {
        buffer.append(", ");
    } else {
        indent(margin, buffer);
        buffer.append(qualifiersToStr(m_qualifiers)).append(getOrigType()->toString()).append(' ');
    }
    buffer.append(getId());
    if (m_init)
        m_init->pp(env, 0, buffer.append(initOpr()), flags);
    if (!getGrouped() || (getGrouped() & QUAL_GROUPED_LAST))
        buffer.append(";\n");
}

} // namespace zun
