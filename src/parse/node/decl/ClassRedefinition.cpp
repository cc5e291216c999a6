// A second declaration of a class. It may change bodies, initialisers and the parts of GUI definitions, and nothing
// else: objects of the class exist, and analysed code points at its members.

#include "misc/Errors.h"
#include "parse/Parser.h"
#include "parse/node/decl/ClassNode.h"
#include "parse/node/decl/ScriptNode.h"

namespace zun {
namespace {

// Each of the match functions gives the reason for refusing, or the empty text.
QString matchScripts(const ScriptNode* original, const ScriptNode* other)
{
    if (!original || !original->getPath() || original->getPath() == other->getPath())
        return {};
    return "original script (" + *original->getPath() + ") doesn't match new script ("
           + other->getPath().value_or("null") + ")";
}

} // namespace

void ClassNode::redefine(Parser& parser, ClassNode& other)
{
    if (m_qualifiers & QUAL_BUILT_IN)
        throw ZunThrow(this, "built-in " + quotedName() + " can't be redefined");
    if (&other == this)
        return;

    const QString reasons[] = {
        matchScripts(m_script, other.m_script),
        m_qualifiers == other.m_qualifiers ? "" : "class qualifiers have changed",
        matchBases(other),
        matchMembers(other),
    };
    for (const QString& reason : reasons) {
        if (!reason.isEmpty())
            throw ZunThrow(parser.getLexer().getDebugLine(), "in redefining " + quotedName() + ": " + reason);
    }
    for (MemberNode* member : m_members)
        member->redefine(*other.findOwnMember(member->getId()));
    forgetInitPlans();
}

QString ClassNode::matchBases(const ClassNode& other) const
{
    if (countBases() != other.countBases())
        return "number of base classes changed";
    const auto [own, others] = std::ranges::mismatch(m_origBases, other.m_origBases,
                                                     [](const auto& a, const auto& b) { return a->equals(*b); });
    if (own == m_origBases.end() || others == other.m_origBases.end())
        return {};
    return "base '" + (*own)->getName() + "' doesn't match base '" + (*others)->getName() + "'";
}

QString ClassNode::matchMembers(const ClassNode& other) const
{
    if (m_members.size() != other.m_members.size())
        return "number of members changed";
    for (size_t i = 0; i < m_members.size(); ++i) {
        const MemberNode& own = *m_members[i];
        const MemberNode* partner = other.findOwnMember(own.getId());
        if (!partner || !own.match(*partner)) {
            return "old member '" + own.getId() + "' doesn't match new member '"
                   + (partner ? partner : other.m_members[i])->getId() + "'";
        }
    }
    return {};
}

} // namespace zun
