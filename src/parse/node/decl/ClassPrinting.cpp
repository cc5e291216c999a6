// A class as text: its name, the form in which it travels in a message, or its whole declaration.

#include "parse/node/decl/ClassNode.h"
#include "parse/node/decl/ScriptNode.h"
#include "parse/node/expr/IdNode.h"

namespace zun {

void ClassNode::pp(Env& env, int margin, StrBuffer& buffer, PrintFlags flags) const
{
    if (isAnonymous())
        return;
    indent(margin, buffer);
    if (flags & CLIENT_OR_SERVER_SENDING_FLAG) {
        const QString path = m_script ? m_script->getPath().value_or("") : "";
        return ClassNameAtLocationNode::ppNameAndPath(getName(), path, buffer, flags);
    }
    if (flags & SHORT_CLASS_FLAG) {
        buffer.append(getName());
        return;
    }
    // The domain is that of the script, so it goes without saying.
    buffer.append(qualifiersToStr(m_qualifiers)).append("class ").append(getShortName());
    const char* separator = " extends ";
    for (size_t i = 0; i < m_origBases.size() && !m_bases.empty(); ++i)
        buffer.append(std::exchange(separator, ", ")).append(m_origBases[i]->getName());
    ppBody(env, margin, buffer, flags);
    buffer.append('\n');
}

void ClassNode::ppBody(Env& env, int margin, StrBuffer& buffer, PrintFlags flags) const
{
    std::vector<MemberNode*> members = membersWithOverloads();
    std::erase_if(members, [](const MemberNode* member) { return member->isInternal(); });
    members.insert(members.end(), m_staticInits.begin(), m_staticInits.end());
    std::ranges::sort(members, {}, &MemberNode::seq);

    buffer.append(" {\n");
    for (const MemberNode* member : members)
        member->pp(env, margin + 1, buffer, flags);
    indent(margin, buffer);
    buffer.append('}');
}

} // namespace zun
