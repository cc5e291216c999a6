// A class as it is declared, and as a type.

#include "parse/node/decl/ClassNode.h"

#include "misc/Errors.h"
#include "parse/Parser.h"
#include "parse/Scope.h"
#include "parse/node/decl/ClassWalk.h"
#include "parse/node/decl/ScriptNode.h"
#include "parse/node/expr/IdNode.h"

namespace zun {
namespace {

uint32_t identityOf(const QString& fullName)
{
    static QHash<QString, uint32_t> identities;
    // Looking up a new name inserts it with 0, so size() already counts it: the first name gets 1,
    // the second 2, and 0 means not yet numbered. A second class of the same full name gets the
    // number of the first.
    uint32_t& identity = identities[fullName];
    if (identity == 0)
        identity = static_cast<uint32_t>(identities.size());
    return identity;
}

// Constant initialisation makes the list usable even while other static objects are still being
// constructed.
constinit std::vector<ClassNode*> builtIns;

} // namespace

ClassNode::ClassNode(Location location, ScriptNode* script, Qualifiers qualifiers, Ref<IdNode> classId)
    : NamedTypeNode(location, std::move(classId), NodeKind::Class), m_identity(identityOf(getName())),
      m_qualifiers(qualifiers), m_script(script)
{
    m_resolvedTo = this;
    pin();
}

void ClassNode::setBuiltIn()
{
    m_qualifiers |= QUAL_BUILT_IN;
    builtIns.push_back(this);
}

const std::vector<ClassNode*>& ClassNode::builtInClasses()
{
    return builtIns;
}

ZunStream* ClassNode::getSource() const
{
    return m_script ? m_script->getSource() : nullptr;
}

ClassNode* ClassNode::findClass(Parser& parser, Location location, const QString& name)
{
    return parser.getScope().findClass(location, name);
}

// Members

void ClassNode::addMember(Parser& parser, MemberNode& member)
{
    // Members and static blocks draw from one counter, and ppBody() sorts by it to print them in
    // source order.
    member.seq = m_nextSeq++;
    if (member.getId().isEmpty()) {
        parser.error(&member, "class member must have an indentifier");
        return;
    }
    if (member.getId() == u"toString")
        parser.error(&member, "'toString' member not allowed in flash mode, please use a different name!");
    if (const MemberNode* held = findOwnMember(member.getId())) {
        if (held->is<MethodNode>() && member.is<MethodNode>())
            member.as<MethodNode>()->checkUniqueSignature(parser, *held->as<MethodNode>());
        else
            parser.error(&member, "duplicate definition of: " + member.getQualifiedId());
    }
    link(member);
}

// A method goes in front of the methods of its name; in every other case the newcomer takes the name over.
void ClassNode::link(MemberNode& member)
{
    // The old head has to be read before its entry is overwritten. After f(int) and then
    // f(String), m_members holds one entry for f, the second method, whose next is the first.
    if (auto* method = member.as<MethodNode>())
        method->setNext(findOwnMethods(member.getId()));
    // A new name gets the size of the list as its position, which sends it to the end. A known
    // name keeps its place, so an overload does not disturb the order of the members.
    const size_t position = m_memberPositions.value(member.getId(), m_members.size());
    if (position < m_members.size()) {
        m_members[position] = &member;
    } else {
        m_memberPositions.insert(member.getId(), position);
        m_members.push_back(&member);
    }
}

void ClassNode::addStaticInit(StaticInitNode& block)
{
    block.seq = m_nextSeq++;
    m_staticInits.push_back(&block);
}

MemberNode* ClassNode::findOwnMember(const QString& name) const
{
    const auto position = m_memberPositions.constFind(name);
    return position == m_memberPositions.cend() ? nullptr : m_members[*position];
}

MethodNode* ClassNode::findOwnMethods(const QString& name) const
{
    MemberNode* member = findOwnMember(name);
    return member ? member->as<MethodNode>() : nullptr;
}

std::vector<MemberNode*> ClassNode::membersWithOverloads() const
{
    std::vector<MemberNode*> members;
    members.reserve(m_members.size());
    for (MemberNode* member : m_members) {
        members.push_back(member);
        for (auto* method = member->as<MethodNode>(); method && method->getNext(); method = method->getNext())
            members.push_back(method->getNext());
    }
    return members;
}

// Bases

void ClassNode::addBase(Ref<NamedTypeNode> base)
{
    // Both lists start out alike. Once the class is prepared m_bases holds the bases that
    // resolved, while m_origBases serves printing and the comparison with a redefinition. The copy
    // must come before the move, which gives base away.
    m_bases.push_back(base);
    m_origBases.push_back(std::move(base));
}

ClassNode* ClassNode::getBaseClass(Parser& parser, int index)
{
    if (index >= countBases())
        return nullptr;
    try {
        return m_bases[index]->resolveClass(parser);
    } catch (const ZunThrow&) {
        return nullptr; // the caller's own report says more
    }
}

ClassNode& ClassNode::resolveAnonymousClassBase(Parser& parser, Location location)
{
    if (ClassNode* base = getBaseClass(parser, 0))
        return *base;
    parser.error(location, "can't resolve base of anonymous class: " + getName());
    // The caller gets a usable reference even after the error: the anonymous class stands in for
    // its own base.
    return *this;
}

std::vector<const ClassNode*> ClassNode::withAllBases(Order order) const
{
    std::vector<const ClassNode*> classes;
    Walk walk;
    collectClasses(order, classes, walk);
    return classes;
}

void ClassNode::collectClasses(Order order, std::vector<const ClassNode*>& classes, Walk& walk) const
{
    if (!walk.enter(*this))
        return;
    // If D extends B and C, and both extend A, BasesLast gives D, B, A, C and BasesFirst gives A,
    // B, C, D. The walk admits A once.
    if (order == Order::BasesLast)
        classes.push_back(this);
    for (const ClassNode* base : resolvedBases())
        base->collectClasses(order, classes, walk);
    if (order == Order::BasesFirst)
        classes.push_back(this);
}

// The class as a type

bool ClassNode::inheritsFrom(const ClassNode& other) const
{
    Walk walk;
    const bool inherits = inheritsFrom(other, walk);
    // Only success is remembered. The table has 8 entries, so identities 3 and 11 share one;
    // derivesFrom() compares the pointer, and a displaced entry merely leads to another search.
    if (inherits)
        knownBaseEntry(other) = &other;
    return inherits;
}

bool ClassNode::inheritsFrom(const ClassNode& other, Walk& walk) const
{
    for (const ClassNode* base : resolvedBases()) {
        if (base->m_identity == other.m_identity || (walk.enter(*base) && base->inheritsFrom(other, walk)))
            return true;
    }
    return false;
}

bool ClassNode::isSubclassOf(Parser& parser, ClassNode* other)
{
    Walk walk;
    return other && isSubclassOf(parser, *other, walk);
}

bool ClassNode::isSubclassOf(Parser& parser, const ClassNode& other, Walk& walk)
{
    if (m_identity == other.m_identity)
        return true;
    if (!walk.enter(*this))
        return false;
    return std::ranges::any_of(m_bases, [&](const Ref<NamedTypeNode>& written) {
        // Until the class is analysed its bases may be out of sight, and their names have to do.
        if (notAnalyzed() && written->getShortName() == other.getShortName())
            return true;
        // A base that can't be resolved counts as no match, and the others are still tried.
        ClassNode* base = written->resolveNoErr(parser);
        return base && base->isSubclassOf(parser, other, walk);
    });
}

bool ClassNode::canConvertTo(Parser& parser, const AbsNode*, TypeNode* target)
{
    if (target == objectType || target == vagueType)
        return true;
    // A target that is no class becomes null here, which isSubclassOf() answers with false.
    return target && isSubclassOf(parser, target->getType()->as<ClassNode>());
}

bool ClassNode::equivalent(Parser& parser, TypeNode* other)
{
    // vagueType is ruled out first, since canConvertTo() accepts it for every class. A base class
    // still passes as equivalent, because a subclass converts to it.
    return other && other != vagueType && (canConvertTo(parser, nullptr, other) || equals(*other));
}

} // namespace zun
