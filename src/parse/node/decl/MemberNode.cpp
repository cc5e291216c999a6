#include "parse/node/decl/MemberNode.h"

#include "parse/Parser.h"
#include "parse/Scope.h"
#include "parse/node/decl/ClassNode.h"
#include "run/Env.h"

namespace zun {
namespace {

bool mayAccess(Parser& parser, ClassNode& user, const MemberNode& member)
{
    ClassNode& owner = *member.getKlass();
    if (user.equals(owner))
        return true;
    if (!(member.getQualifiers() & QUAL_ALL_ACCESS))
        return user.getDomain() == owner.getDomain();
    if (user.isSubclassOf(parser, &owner))
        return member.getQualifiers() & QUAL_PROTECTED;
    return user.isAnonymous() && user.getScript() == owner.getScript();
}

} // namespace

MemberNode::MemberNode(Location location, NodeKind kind, ClassNode* klass, Qualifiers qualifiers, Ref<TypeNode> type,
                       QString id)
    : DebugNode(location, kind), m_qualifiers(qualifiers), m_klass(klass), m_type(type), m_origType(std::move(type)),
      m_id(std::move(id))
{
    pin();
}

QString MemberNode::getQualifiedId() const
{
    return m_klass->getShortName() + '.' + m_id;
}

void MemberNode::checkAccess(Location location, Parser& parser) const
{
    ClassNode* user = parser.getScope().getCurrClassScope();
    if (!(m_qualifiers & QUAL_PUBLIC) && user && !mayAccess(parser, *user, *this))
        parser.error(location, "can't access non-public member '" + getQualifiedId() + "'");
}

void MemberNode::checkQualifiers(Parser& parser, Qualifiers allowed, const QString& subject) const
{
    if (const QString words = invalidQualifiers(allowed, m_qualifiers); !words.isEmpty())
        parser.error(this, subject + " has invalid qualifier(s): " + words);
}

void MemberNode::addIdToScope(Scope& scope)
{
    scope.addSym(this, m_id, *this, DUPLICATE_IS_OK);
}

void MemberNode::analyzeTypes(Parser& parser)
{
    TypeNode* resolved = m_type->resolve(parser);
    m_type = resolved ? resolved : TypeNode::unknownType;
}

bool MemberNode::match(const MemberNode& other) const
{
    return typeid(*this) == typeid(other) && m_klass->equals(*other.m_klass) && m_qualifiers == other.m_qualifiers
           && TypeNode::matchTypes(*m_type, *other.m_type) && m_id == other.m_id;
}

Value MemberNode::eval(Env& env)
{
    return env.error(this, "not for direct evaluation");
}

Value FieldLike::getStaticForHost(Env& env)
{
    Value value = evalGetStatic(env);
    env.raiseThrown();
    return value;
}

} // namespace zun
