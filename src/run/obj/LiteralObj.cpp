#include "run/obj/LiteralObj.h"

#include "parse/Parser.h"
#include "parse/node/Printing.h"
#include "run/Env.h"

namespace zun {

LiteralObj::LiteralObj(Location location, Ref<NamedTypeNode> type, bool namedFields)
    : ActualObj(NodeKind::LiteralObj, unknownClass()), m_line(location), m_origType(std::move(type)),
      m_namedFields(namedFields)
{
    track();
}

void LiteralObj::trace(Tracer& tracer)
{
    ClassObj::trace(tracer);
    for (NamedValue& entry : m_entries)
        tracer(entry.value);
}

void LiteralObj::analyze(Parser& parser)
{
    if (std::exchange(m_analyzed, true))
        return;
    StackGuard::check();
    const std::vector<NamedValue> entries = std::exchange(m_entries, {});
    const bool resolved = resolveType(parser);
    m_storage.assign(getKlass()->getTotalFieldCount(), NullNode::self);
    m_slots = m_storage.data();
    m_slotCount = static_cast<uint32_t>(m_storage.size());

    for (size_t i = 0; i < entries.size(); ++i) {
        entries[i].value->analyze(parser);
        if (resolved)
            m_namedFields ? storeNamed(parser, entries[i]) : storeAt(parser, i, entries[i].value);
    }
}

void LiteralObj::storeNamed(Parser& parser, const NamedValue& entry)
{
    const FieldLike* field = getKlass()->findFieldLike(parser, entry.name);
    if (!field || field->isStatic()) {
        parser.error(this, "invalid field name: " + getKlass()->getName() + '.' + entry.name);
        return;
    }
    TypeNode* given = entry.value->getType();
    if (!entry.value->isNull() && !given->canConvertTo(parser, entry.value.get(), field->getType())) {
        parser.error(this, "field " + field->getQualifiedId() + " expects value of type " + field->getType()->toString()
                               + " but received " + given->toString());
    }
    setObjField(parser.getEnv(), this, *field, entry.value);
}

void LiteralObj::storeAt(Parser& parser, size_t index, const Value& value)
{
    if (index < m_slotCount)
        m_slots[index] = value;
    else
        parser.error(this, "invalid field index " + QString::number(index) + " for class " + getKlass()->getName());
}

void LiteralObj::pp(Env& env, int margin, StrBuffer& buffer, PrintFlags flags) const
{
    if (m_analyzed)
        return ActualObj::pp(env, margin, buffer, flags | INSIDE_LITERAL_FLAG);
    ppComposite(*this, margin, buffer, flags | INSIDE_LITERAL_FLAG, [&](CompositeWriter& writer) {
        ppOpener(buffer);
        for (size_t i = 0; i < m_entries.size() && writer.next(); ++i) {
            if (m_namedFields)
                buffer.append(m_entries[i].name).append("=>");
            m_entries[i].value->pp(env, 0, buffer, writer.elementFlags());
        }
        writer.close(']');
    });
}

} // namespace zun
