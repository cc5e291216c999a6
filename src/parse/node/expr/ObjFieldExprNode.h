// `primary.name` and `primary?.name`: a field, an object's class, or a property of a GUI element.
#pragma once

#include "parse/node/expr/Operand.h"

namespace zun {

class ClassNode;
class Component;
class GuiDefNode;

class ObjFieldExprNode final : public DebugNode {
public:
    ObjFieldExprNode(Location location, Ref<AbsNode> primary, Ref<IdNode> field, bool guarded);

    // Where the field lies, if that can be told without evaluating anything: for a static field, and for one of `this`
    // or of a local variable. Else null.
    Value* findPlace(Env& env) const;

    void analyze(Parser& parser) override;
    TypeNode* getType() const override;
    bool assignable() const override;
    Value eval(Env& env) override;
    Number evalNumber(Env& env) override;
    Value assign(Env& env, Value value) override;
    void assignNumber(Env& env, Number number) override;
    QString toString() const override;
    void pp(Env& env, int margin, StrBuffer& buffer, PrintFlags flags) const override;

private:
    enum class Access : uint8_t { Invalid, Field, StaticField, Class, Property, PropertyAfterCast };

    void resolveFieldLike(Parser& parser, ClassNode& klass);
    void resolveGuiProperty(Parser& parser, GuiDefNode& element);
    GuiDefNode* guiPrimary() const;
    QString dot() const { return m_guarded ? "?." : "."; }

    Value* findPlaceIn(const AbsNode& receiver) const;
    Value evalInGeneral(Env& env);
    void assignNumberInGeneral(Env& env, Number number);
    Value readFrom(Env& env, AbsNode& receiver);
    void writeTo(Env& env, AbsNode& receiver, Value value);
    Value accessProperty(Env& env, AbsNode* value);
    Value accessPropertyAfterCast(Env& env, AbsNode* value);
    Value writeOrRead(Env& env, Component& component, Location location, AbsNode* value) const;

    Operand m_primary;
    Ref<IdNode> m_name;
    Ref<TypeNode> m_type;
    FieldLike* m_field = nullptr;
    Value* m_staticPlace = nullptr;
    Access m_access = Access::Invalid;
    bool m_ofThis = false;
    bool m_guarded;
};

} // namespace zun
