#include "parse/node/expr/CreationNodes.h"

#include "parse/node/decl/FieldNode.h"
#include "parse/node/expr/Checks.h"
#include "parse/node/value/Values.h"
#include "run/obj/ActualObj.h"

namespace zun {
namespace {

// The type that all elements have, or vague.
class CommonType {
public:
    void analyze(Parser& parser, AbsNode& element)
    {
        element.analyze(parser);
        TypeNode* type = resolvedTypeOf(parser, element);
        if (!m_type)
            m_type = type;
        else if (!m_type->equals(*type))
            m_type = TypeNode::vagueType;
    }

    // Null without elements.
    TypeNode* get() const { return m_type; }

private:
    TypeNode* m_type = nullptr;
};

} // namespace

void ObjectCreateExprNode::analyze(Parser& parser)
{
    m_class = m_origType ? m_origType->resolveClass(parser) : nullptr;
    if (!m_class)
        return;
    m_class->checkInstantiable(parser, this);
    for (Entry& entry : m_entries)
        analyzeEntry(parser, entry);
}

void ObjectCreateExprNode::analyzeEntry(Parser& parser, Entry& entry)
{
    entry.value->analyze(parser);
    entry.field = m_class->findFieldLike(parser, entry.name);
    if (!entry.field) {
        parser.error(this, "invalid field name: " + m_class->getName() + '.' + entry.name);
    } else if (TypeNode* type = resolvedTypeOf(parser, *entry.field); !suits(parser, *entry.value, type)) {
        parser.error(this, "field " + entry.field->getQualifiedId() + " expects value of type " + type->toString()
                               + " but received " + entry.value->getType()->toString());
    }
}

TypeNode* ObjectCreateExprNode::getType() const
{
    return m_class ? m_class : TypeNode::unknownType;
}

Value ObjectCreateExprNode::eval(Env& env)
{
    if (!m_class)
        return NullNode::self;
    Ref<ActualObj> obj = ActualObj::create(env, *m_class);
    for (const Entry& entry : m_entries) {
        Value value = entry.value->eval(env);
        if (!entry.field)
            continue;
        value = TypeNode::cast(env, this, std::move(value), *entry.field->getType());
        if (entry.field->isStatic())
            entry.field->evalSetStatic(env, std::move(value));
        else
            obj->setObjField(env, this, *entry.field, std::move(value));
    }
    return obj;
}

void ObjectCreateExprNode::pp(Env& env, int margin, StrBuffer& buffer, PrintFlags flags) const
{
    indent(margin, buffer);
    buffer.append("object(").append(m_origType ? m_origType->getName() : getType()->getName());
    for (const Entry& entry : m_entries) {
        buffer.append(',').append(entry.name).append("=>");
        entry.value->pp(env, 0, buffer, flags);
    }
    buffer.append(')');
}

ListOrVectorCreateExprNode::ListOrVectorCreateExprNode(bool isList, Location location, NodeList args)
    : DebugNode(location), m_args(std::move(args)), m_vectorType(isList ? nullptr : VectorTypeNode::defaultType())
{}

void ListOrVectorCreateExprNode::analyze(Parser& parser)
{
    CommonType elementType;
    for (const Ref<AbsNode>& arg : m_args)
        elementType.analyze(parser, *arg);
    if (m_vectorType)
        m_vectorType = VectorTypeNode::create(this, elementType.get());
}

TypeNode* ListOrVectorCreateExprNode::getType() const
{
    return m_vectorType ? m_vectorType.get() : TypeNode::listType;
}

Value ListOrVectorCreateExprNode::eval(Env& env)
{
    Collector::collectIfDue();
    NodeList elements;
    elements.reserve(m_args.size());
    for (const Ref<AbsNode>& arg : m_args)
        elements.push_back(arg->eval(env));
    if (m_vectorType)
        return make<VectorNode>(std::move(elements), m_vectorType, this);
    return elements.empty() ? Value(NullNode::self) : Value(PairNode::list(elements));
}

void ListOrVectorCreateExprNode::pp(Env& env, int margin, StrBuffer& buffer, PrintFlags flags) const
{
    indent(margin, buffer);
    buffer.append(m_vectorType ? "vector" : "list");
    ppExprList(env, m_args, buffer, flags);
}

MapCreateExprNode::MapCreateExprNode(Location location) : DebugNode(location), m_type(MapTypeNode::defaultType()) {}

void MapCreateExprNode::analyze(Parser& parser)
{
    CommonType keyType;
    CommonType valueType;
    for (const Entry& entry : m_entries) {
        keyType.analyze(parser, *entry.key);
        valueType.analyze(parser, *entry.value);
    }
    m_type = MapTypeNode::create(this, keyType.get(), valueType.get());
}

TypeNode* MapCreateExprNode::getType() const
{
    return m_type.get();
}

Value MapCreateExprNode::eval(Env& env)
{
    Collector::collectIfDue();
    auto map = make<MapNode>(nullptr, nullptr, this);
    for (const Entry& entry : m_entries) {
        Value key = entry.key->eval(env);
        Value value = entry.value->eval(env);
        map->put(std::move(key), std::move(value));
    }
    return map;
}

void MapCreateExprNode::pp(Env& env, int margin, StrBuffer& buffer, PrintFlags flags) const
{
    indent(margin, buffer);
    buffer.append("map(");
    for (const char* separator = ""; const Entry& entry : m_entries) {
        buffer.append(std::exchange(separator, ", "));
        entry.key->pp(env, 0, buffer, flags);
        buffer.append(" => ");
        entry.value->pp(env, 0, buffer, flags);
    }
    buffer.append(')');
}

} // namespace zun
