// C.symbol, the class's full name, and C.singleton, its one instance, which the first use creates.
#pragma once

#include "parse/node/AbsNode.h"

namespace zun {

class ClassNode;
class NamedTypeNode;

class ClassDotExprNode final : public DebugNode {
public:
    enum DotWhat { DOT_SYMBOL, DOT_SINGLETON };

    ClassDotExprNode(Location location, Ref<NamedTypeNode> type, DotWhat dotWhat)
        : DebugNode(location), m_origType(std::move(type)), m_dotWhat(dotWhat)
    {}

    void analyze(Parser& parser) override;
    TypeNode* getType() const override;
    Value eval(Env& env) override;
    void pp(Env& env, int margin, StrBuffer& buffer, PrintFlags flags) const override;

private:
    Value createSingleton(Env& env);

    Ref<NamedTypeNode> m_origType;
    DotWhat m_dotWhat;
    ClassNode* m_class = nullptr;
    Value m_symbol;
};

} // namespace zun
