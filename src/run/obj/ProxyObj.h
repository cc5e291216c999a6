// The handle of an object that lives on the server: [@Item#7]. It has no slots here.
#pragma once

#include "run/obj/ClassObj.h"

namespace zun {

class ProxyObj final : public ClassObj {
public:
    static constexpr Kinds<ProxyObj> kinds{NodeKind::ProxyObj};

    ProxyObj(Ref<NamedTypeNode> type, int id, const ZunStream* stream);

    int getFieldCount() const override { return getKlass()->getTotalFieldCount(); }
    Value getFields(Env&, Location, bool, bool) override { return NullNode::self; }

    void analyze(Parser& parser) override { resolveType(parser); }
    bool equals(const AbsNode& other) const override;
    QString toString() const override;
    void pp(Env& env, int margin, StrBuffer& buffer, PrintFlags flags) const override;

private:
    NamedTypeNode& getOrigType() const override { return *m_origType; }
    QString format(const TypeNode& type) const;

    Ref<NamedTypeNode> m_origType;
    int m_id;
    const ZunStream* m_stream; // the one that brought it; only ever compared
};

} // namespace zun
