// Members of the pseudo-classes: sys.name, sys.name@type(arguments), and the same after gui, sql and bom.
//
// Scripts run on after an analysis error, so a member that analysis refused is reported again each time it is reached.
#pragma once

#include "parse/node/MethodCall.h"
#include "parse/node/expr/Operand.h"

namespace zun {

class PseudoClass;
class SysAttr;
class SysFun;

class SysExprNode : public MethodCall {
public:
    explicit SysExprNode(Location location);

    void setMemName(QString name) { m_memName = std::move(name); }
    void setIsMethod(bool isMethod) { m_isMethod = isMethod; }
    void setCast(Ref<TypeNode> cast);

    bool isMethod() const { return m_isMethod; }

    QString getQualifiedId() const override { return m_prefix + '.' + m_memName; }
    void analyze(Parser& parser) override;
    TypeNode* getType() const override;
    bool assignable() const override;
    Value eval(Env& env) final { return m_eval(*this, env); }
    Number evalNumber(Env& env) final { return env.unbox(*eval(env)); }
    Value assign(Env& env, Value value) override;
    QString toString() const override;
    void pp(Env& env, int margin, StrBuffer& buffer, PrintFlags flags) const override;

protected:
    // Without a table the members are accepted as they stand, and refused when they are evaluated.
    SysExprNode(Location location, const QString& prefix, PseudoClass* table);

private:
    TypeNode* memberType() const;
    QString memberFault() const;
    void analyzeCast(Parser& parser);
    Value evalInGeneral(Env& env);
    template <size_t... POSITIONS>
    static Value callWithFew(SysExprNode& node, Env& env);
    Value callWithAny(Env& env);
    Value callWith(Env& env, std::span<const Value> args);
    Value refuse(Env& env) const;
    Value cast(Env& env, Value value) const;

    const QString& m_prefix;
    PseudoClass* m_table;
    QString m_memName;
    bool m_isMethod = false;
    bool m_callable = false; // a supported function, called with arguments that it can take
    SysAttr* m_attr = nullptr;
    const SysFun* m_fun = nullptr;
    std::vector<Operand> m_operands;
    Ref<TypeNode> m_cast;
    Ref<IdNode> m_castVar; // the variable that holds the class to cast to, or its name

    // Analysis puts a quicker routine in for a call with few arguments and no cast.
    Value (*m_eval)(SysExprNode&, Env&) = [](SysExprNode& node, Env& env) { return node.evalInGeneral(env); };
};

class GuiExprNode final : public SysExprNode {
public:
    explicit GuiExprNode(Location location);

    // The `gui` table: empty until the GUI enters its members at start-up.
    static PseudoClass& table();
};

class SqlExprNode final : public SysExprNode {
public:
    explicit SqlExprNode(Location location);
};

class BomExprNode final : public SysExprNode {
public:
    explicit BomExprNode(Location location);
};

} // namespace zun
