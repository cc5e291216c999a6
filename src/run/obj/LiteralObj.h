// An object that is written out, in a script or a message: [@Item name=>"x"] or, by position, [@Item "x"]. It has no
// class and no slots until analysis stores its entries, and it is the same object each time it is evaluated.
#pragma once

#include "parse/node/value/NativeNode.h"
#include "run/obj/ActualObj.h"

namespace zun {

class LiteralObj final : public ActualObj {
public:
    static constexpr Kinds<LiteralObj> kinds{NodeKind::LiteralObj};

    LiteralObj(Location location, Ref<NamedTypeNode> type, bool namedFields);

    // The name counts only in a literal with named fields.
    void addField(QString name, Value value) { m_entries.push_back({std::move(name), std::move(value)}); }

    Location getDebugLine() const override { return m_line; }
    void analyze(Parser& parser) override;
    void pp(Env& env, int margin, StrBuffer& buffer, PrintFlags flags) const override;
    void trace(Tracer& tracer) override;

    // Its slots are an allocation of their own.
    using Pooled::operator delete;

private:
    NamedTypeNode& getOrigType() const override { return *m_origType; }

    void storeNamed(Parser& parser, const NamedValue& entry);
    void storeAt(Parser& parser, size_t index, const Value& value);

    Location m_line;
    Ref<NamedTypeNode> m_origType;
    bool m_namedFields;
    bool m_analyzed = false;
    std::vector<NamedValue> m_entries;
    NodeList m_storage;
};

} // namespace zun
