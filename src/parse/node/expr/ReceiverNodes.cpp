/*
 * Resolves the class behind `this` and `super` at analysis and yields the object at run time. Both
 * receivers share one eval() that reads the object from the frame on top; they differ in the type
 * they report. The receiver for parameter defaults instead evaluates or chooses an object and
 * checks its class before handing it on.
 */
#include "parse/node/expr/ReceiverNodes.h"

#include "parse/Parser.h"
#include "parse/Scope.h"
#include "run/Env.h"
#include "run/obj/ClassObj.h"

namespace zun {

bool ReceiverNode::findClass(Parser& parser, const char* keyword)
{
    // A class given at construction is kept; the scope is asked when there is none. On failure the
    // error is reported here, so callers need not report again.
    if (!m_class)
        m_class = parser.getScope().findClass(this, m_id->toString());
    if (!m_class)
        parser.error(this, QString("can't determine the class for '%1'").arg(keyword));
    return m_class != nullptr;
}

Value ReceiverNode::eval(Env& env)
{
    AbsNode* dis = env.currentFrame().getDis().get();
    // A frame without an object yields the null node, so callers get a node in either case.
    return dis ? dis : NullNode::self;
}

void ThisNode::analyze(Parser& parser)
{
    findClass(parser, "this");
}

TypeNode* ThisNode::getType() const
{
    return getKlass() ? getKlass() : TypeNode::unknownType;
}

void ThisNode::pp(Env&, int margin, StrBuffer& buffer, PrintFlags) const
{
    indent(margin, buffer);
    buffer.append("this");
}

void SuperNode::setOrigBase(Ref<NamedTypeNode> base)
{
    m_origBase = std::move(base);
    // Stays null if the named type is not itself a class node yet; analyze() then resolves it by
    // name.
    m_base = m_origBase->as<ClassNode>();
}

void SuperNode::analyze(Parser& parser)
{
    // The bases can't be counted without a class. After this or a later error m_base may stay
    // null, and getType() answers unknown.
    if (!findClass(parser, "super"))
        return;
    ClassNode& klass = *getKlass();
    // An explicit base is taken before the bases are counted, so super@Base works in a class with
    // several.
    if (m_origBase)
        m_base = m_origBase->resolveClass(parser);
    else if (klass.countBases() == 0)
        parser.error(this, "'super' used in a root-level class: " + klass.getName());
    else if (klass.countBases() > 1)
        parser.error(this, "uncasted 'super' used in a class with multiple base classes: " + klass.getName());
    else
        m_base = klass.getBaseClass(parser, 0);
}

TypeNode* SuperNode::getType() const
{
    return m_base ? m_base : TypeNode::unknownType;
}

void SuperNode::pp(Env&, int margin, StrBuffer& buffer, PrintFlags) const
{
    indent(margin, buffer);
    buffer.append("super");
    if (m_origBase)
        buffer.append('@').append(m_origBase->getName());
}

DefaultReceiverNode::DefaultReceiverNode(Location location, Ref<AbsNode> object, const ClassNode& owner)
    : DebugNode(location), m_object(std::move(object)), m_owner(owner)
{}

Ref<DefaultReceiverNode> DefaultReceiverNode::ofField(Location location, Ref<AbsNode> object, const FieldLike& field)
{
    auto node = make<DefaultReceiverNode>(location, std::move(object), *field.getKlass());
    // The field is borrowed, so it must outlive the node. It also tells eval() which kind of
    // refusal to give.
    node->m_field = &field;
    return node;
}

Ref<DefaultReceiverNode> DefaultReceiverNode::ofCall(Location location, Ref<AbsNode> object, const MethodNode& method,
                                                     const MethodNode* implicit, QString unresolved)
{
    auto node = make<DefaultReceiverNode>(location, std::move(object), *method.getKlass());
    node->m_implicit = implicit;
    node->m_unresolved = std::move(unresolved);
    return node;
}

Value DefaultReceiverNode::eval(Env& env)
{
    // With an implicit method, objectForDefault() makes the choice, and neither m_object nor the
    // class check below is used.
    if (m_implicit) {
        AbsNode* chosen = objectForDefault(env, m_owner, *m_implicit);
        return chosen ? chosen : NullNode::self;
    }
    Value object = m_object->eval(env);
    const auto* obj = object->as<ClassObj>();
    // The check concerns class objects. Null and other kinds of value pass through for the access
    // or call to deal with.
    if (obj && !obj->getKlass()->derivesFrom(m_owner)) {
        if (m_field)
            obj->refuseField(this, *m_field);
        throw ZunThrow(this, m_unresolved);
    }
    return object;
}

} // namespace zun
