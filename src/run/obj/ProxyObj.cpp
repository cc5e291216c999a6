#include "run/obj/ProxyObj.h"

namespace zun {

ProxyObj::ProxyObj(Ref<NamedTypeNode> type, int id, const ZunStream* stream)
    : ClassObj(NodeKind::ProxyObj, unknownClass()), m_origType(std::move(type)), m_id(id), m_stream(stream)
{}

bool ProxyObj::equals(const AbsNode& other) const
{
    const auto* proxy = other.as<ProxyObj>();
    return proxy && proxy->getType() == getType() && proxy->m_id == m_id && proxy->m_stream == m_stream;
}

QString ProxyObj::format(const TypeNode& type) const
{
    return "[@" + type.toString() + '#' + QString::number(m_id) + ']';
}

QString ProxyObj::toString() const
{
    return format(*getType());
}

void ProxyObj::pp(Env&, int margin, StrBuffer& buffer, PrintFlags) const
{
    indent(margin, buffer);
    buffer.append(format(*m_origType));
}

} // namespace zun
