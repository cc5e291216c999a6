#include "parse/node/expr/IdNode.h"

#include "io/Paths.h"
#include "parse/Parser.h"
#include "parse/Scope.h"
#include "parse/node/decl/FieldNode.h"
#include "parse/node/decl/ScriptNode.h"
#include "parse/node/stmt/VarNode.h"
#include "parse/node/value/StrNode.h"
#include "run/obj/ClassObj.h"

namespace zun {

Ref<IdNode> IdNode::create(Location location, const QString& prefix, const QString& name)
{
    if (prefix.isEmpty())
        return make<IdNode>(location, name);
    return make<QualIdNode>(location, prefix, name);
}

Ref<IdNode> IdNode::createAnonymousClassId(const ScriptNode& script, int line) const
{
    const QString title = IOUtil::getFileTitle(script.getPath().value_or(QString()));
    const QString name = m_id + '$' + title + '$' + QString::number(line);

    // A class is registered only at the end of its body, which is too late for one that is nested in it.
    static QHash<QString, int> uses;
    const int use = ++uses[script.getDomain() + '\\' + name];
    return create(this, script.getDomain(), use == 1 ? name : name + '$' + QString::number(use));
}

void IdNode::setNode(Ref<AbsNode> node)
{
    m_node = std::move(node);
    m_var = m_node ? m_node->as<VarNode>() : nullptr;
    m_field = m_node ? m_node->as<FieldLike>() : nullptr;
    m_plainField = m_field;
    auto* field = m_field ? m_field->as<FieldNode>() : nullptr;
    m_staticPlace = field && field->isStatic() ? &field->staticSlot() : nullptr;
}

void IdNode::analyzeName(Parser& parser, bool methodOk)
{
    Scope& scope = parser.getScope();
    if (!m_node)
        setNode(scope.findSym(this, m_id, methodOk));
    if (!m_node)
        setNode(scope.findBypassScopeClass(this, m_id));

    const MethodNode* defaultsOf = scope.defaultsOf();
    if (!m_node) {
        parser.error(this, "identifier not defined: " + m_id);
    } else if (m_field && !m_field->isStatic()) {
        checkField(parser);
        m_defaultOf = defaultsOf;
        if (m_defaultOf)
            m_plainField = nullptr;
    } else if (m_var && m_var->getInMethod() && defaultsOf) {
        m_defaultOf = defaultsOf;
    } else if (m_var && m_var->getInMethod() && m_var->getInMethod() == scope.getCurrMemberScope()) {
        m_localOrd = m_var->getOrd();
    }
}

void IdNode::checkField(Parser& parser) const
{
    const MemberNode* member = parser.getScope().getCurrMemberScope();
    if (!member || member->isStatic())
        parser.error(this, "can't access non-static field '" + m_field->getQualifiedId() + "' from static context");
    m_field->checkAccess(this, parser);
}

TypeNode* IdNode::getType() const
{
    return m_node ? m_node->getType() : TypeNode::unknownType;
}

bool IdNode::assignable() const
{
    return m_var ? !m_var->isFinal() : m_field && !m_field->isFinal();
}

Value* IdNode::findPlace(Env& env) const
{
    if (m_staticPlace)
        return *m_staticPlace ? m_staticPlace : nullptr;
    const ClassObj* dis = env.currentFrame().getDis().get();
    return m_plainField && dis && !dis->getAnonymCreator() ? dis->findPlainSlot(*m_plainField) : nullptr;
}

// Null after a report.
ClassObj* IdNode::findOwner(Env& env) const
{
    const ClassNode& klass = *m_field->getKlass();
    if (m_defaultOf)
        return env.objectOrFault(this, objectForDefault(env, klass, *m_defaultOf));
    ClassObj* dis = env.currentFrame().getDis().get();
    return env.objectOrFault(this, dis ? dis->relevantFor(klass) : nullptr);
}

// A variable named in a default is looked for from the frame being filled, never from the caller's: a parameter lies
// in it, and a variable of the code around an anonymous class in its receiver's creator.
Slot& IdNode::findVarSlot(Env& env) const
{
    if (!m_defaultOf)
        return m_var->findSlot(env);
    StackFrame* filling = m_defaultOf->frameBeingFilled(env);
    if (!filling)
        env.currentFrame().raisePrematureCall();
    return m_var->findSlot(env, *filling);
}

Value IdNode::eval(Env& env)
{
    if (const Value* place = findPlace(env))
        return *place;
    return evalElsewhere(env);
}

Number IdNode::evalNumber(Env& env)
{
    if (const Value* place = findPlace(env))
        return env.unbox(**place);
    return AbsNode::evalNumber(env);
}

Truth IdNode::evalBool(Env& env)
{
    if (StackFrame& frame = env.currentFrame(); frame.hasSlot(m_localOrd))
        return frame.slot(m_localOrd).node()->truth();
    if (const Value* place = findPlace(env))
        return (*place)->truth();
    return AbsNode::evalBool(env);
}

Value IdNode::evalElsewhere(Env& env)
{
    if (m_var) {
        StackFrame& frame = env.currentFrame();
        return (frame.hasSlot(m_localOrd) ? frame.slot(m_localOrd) : findVarSlot(env)).node();
    }
    if (m_field && m_field->isStatic())
        return m_field->evalGetStatic(env);
    if (m_field) {
        ClassObj* owner = findOwner(env);
        return owner ? owner->getObjField(env, this, *m_field) : NullNode::self;
    }
    if (m_node && m_node->is<ClassNode>())
        return m_node;
    return env.error(this, "don't know how to evaluate identifier: " + m_id);
}

Value IdNode::assign(Env& env, Value value)
{
    if (Value* place = findPlace(env))
        *place = value;
    else if (m_var)
        findVarSlot(env) = value;
    else if (m_field && m_field->isStatic())
        m_field->evalSetStatic(env, value);
    else if (ClassObj* owner = m_field ? findOwner(env) : nullptr)
        owner->setObjField(env, this, *m_field, value);
    return value;
}

void IdNode::assignNumber(Env& env, Number number)
{
    if (Value* place = findPlace(env))
        NumberNode::store(*place, number);
    else
        AbsNode::assignNumber(env, number);
}

bool IdNode::equals(const AbsNode& other) const
{
    return other.is<IdNode>() && toString() == other.toString();
}

int IdNode::compareTo(const AbsNode& other) const
{
    return other.is<IdNode>() ? toString().compare(other.toString()) : compareClasses(other);
}

void IdNode::pp(Env&, int margin, StrBuffer& buffer, PrintFlags) const
{
    indent(margin, buffer);
    buffer.append(toString());
}

bool QualIdNode::similarTo(const IdNode& other) const
{
    return other.is<QualIdNode>() ? equals(other) : IdNode::similarTo(other);
}

void QualIdNode::analyzeName(Parser& parser, bool)
{
    Scope& scope = parser.getScope();
    if (!getNode())
        setNode(scope.findClass(this, toString()));
    if (!getNode())
        setNode(scope.findBypassScopeClass(this, getId()));
    if (!getNode())
        parser.error(this, "identifier not defined: " + toString());
}

Value QualIdNode::assign(Env& env, Value)
{
    return env.error(this, "can't assign to: " + toString());
}

bool QualIdNode::equals(const AbsNode& other) const
{
    return other.is<QualIdNode>() && IdNode::equals(other);
}

void ClassNameAtLocationNode::ppNameAndPath(const QString& name, const QString& path, StrBuffer& buffer,
                                            PrintFlags flags)
{
    buffer.append(name).append("@@");
    StrNode::ppText(path, buffer, flags);
}

void ClassNameAtLocationNode::analyzeName(Parser& parser, bool)
{
    if (!getNode())
        setNode(parser.getScope().findClass(this, getId()));
    if (!getNode()) {
        try {
            parser.getEnv().loadOne(this, IOUtil::unixPath(m_path), nullptr, 0);
            setNode(parser.getScope().findClass(this, getId()));
        } catch (const std::exception& caught) {
            parser.errorWrap(this, caught);
        }
    }
    if (!getNode())
        parser.error(this, "class not defined: " + getId());
}

Value ClassNameAtLocationNode::eval(Env& env)
{
    return getNode() ? getNode() : env.error(this, "don't know how to evaluate: ");
}

void ClassNameAtLocationNode::pp(Env&, int margin, StrBuffer& buffer, PrintFlags flags) const
{
    indent(margin, buffer);
    ppNameAndPath(getId(), m_path, buffer, flags);
}

} // namespace zun
