#include "parse/node/decl/TagNode.h"

#include "parse/node/decl/ClassNode.h"
#include "parse/node/value/Constants.h"
#include "run/Env.h"

namespace zun {

QString TagNode::getQualifiedName(const QString& name) const
{
    return hasQualifiers() ? name + '.' + m_qualifiers.toString() : name;
}

QString TagNode::getQualifiedId(const TagQualifiers& qualifiers, const QString& name)
{
    return qualifiers.isEmpty() ? name : name + '_' + qualifiers.toId();
}

AbsNode* TagNode::getProp(const QString& name) const
{
    const auto position = m_positions.constFind(name);
    return position == m_positions.cend() ? NullNode::self : m_props[*position].value.get();
}

Value TagNode::evalProp(Env& env, const QString& name) const
{
    const Value written = getProp(name);
    return env.evalForHost(*written);
}

void TagNode::putProp(const QString& name, Value value)
{
    const size_t position = m_positions.value(name, m_props.size());
    if (position == m_props.size()) {
        m_positions.insert(name, position);
        m_props.push_back({name});
    }
    m_props[position].value = std::move(value);
}

void TagNode::ppProperties(Env& env, int margin, StrBuffer& buffer, PrintFlags flags) const
{
    indent(margin, buffer);
    const char* separator = "";
    for (const NamedValue& property : m_props) {
        buffer.append(std::exchange(separator, " ")).append(property.name).append('=');
        ppPropValue(env, property, buffer, flags);
    }
}

void TagNode::ppPropertiesAfter(Env& env, StrBuffer& buffer, PrintFlags flags) const
{
    if (hasProperties())
        ppProperties(env, 0, buffer.append(' '), flags);
}

void TagNode::ppPropValue(Env& env, const NamedValue& property, StrBuffer& buffer, PrintFlags flags) const
{
    if (property.value->is<ClassNode>())
        buffer.append(property.value->getName());
    else
        property.value->pp(env, 0, buffer, flags);
}

} // namespace zun
