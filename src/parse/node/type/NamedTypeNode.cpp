#include "parse/node/type/NamedTypeNode.h"

#include "parse/Parser.h"
#include "parse/Scope.h"
#include "parse/node/decl/ClassNode.h"
#include "parse/node/expr/IdNode.h"

namespace zun {

NamedTypeNode::NamedTypeNode(Location location, Ref<IdNode> classId)
    : NamedTypeNode(location, std::move(classId), NodeKind::NamedType)
{}

NamedTypeNode::NamedTypeNode(Location location, Ref<IdNode> classId, NodeKind kind)
    : TypeNode(location, kind, TypeKind::Class), m_classId(std::move(classId)), m_fullName(m_classId->toString())
{}

IdNode* NamedTypeNode::getClassId() const
{
    return m_classId.get();
}

QString NamedTypeNode::getShortName() const
{
    return m_classId->getId();
}

QString NamedTypeNode::getDomain() const
{
    return m_classId->getPrefix();
}

ClassNode* NamedTypeNode::resolveNoErr(Parser& parser)
{
    if (!m_resolvedTo)
        m_resolvedTo = ClassNode::findClass(parser, this, m_fullName);
    return m_resolvedTo;
}

ClassNode* NamedTypeNode::resolveClass(Parser& parser)
{
    if (!resolveNoErr(parser))
        m_resolvedTo = parser.getScope().findBypassScopeClass(getClassId(), getShortName());
    if (!m_resolvedTo)
        parser.error(getClassId(), "undefined class: ", getClassId());
    return m_resolvedTo;
}

TypeNode* NamedTypeNode::resolve(Parser& parser)
{
    return resolveClass(parser);
}

bool NamedTypeNode::canConvertTo(Parser& parser, const AbsNode*, TypeNode* target)
{
    auto* named = target ? target->as<NamedTypeNode>() : nullptr;
    if (!named)
        return target == vagueType;
    ClassNode* own = resolveNoErr(parser);
    return own && own->isSubclassOf(parser, named->resolveNoErr(parser));
}

bool NamedTypeNode::equivalent(Parser&, TypeNode* other)
{
    return other && equals(*other);
}

TypeNode* NamedTypeNode::getType() const
{
    return m_resolvedTo ? m_resolvedTo : TypeNode::getType();
}

bool NamedTypeNode::equals(const AbsNode& other) const
{
    const auto* named = other.as<NamedTypeNode>();
    return named && named->m_fullName == m_fullName;
}

} // namespace zun
