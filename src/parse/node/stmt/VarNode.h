// The declaration of a local variable or a parameter, which owns one slot in its method's frames.
//
// A declaration without an initialiser does nothing when it runs, so in a loop the variable keeps its value.
#pragma once

#include "parse/node/expr/Operand.h"
#include "parse/node/stmt/StmtNode.h"
#include "parse/node/type/TypeNode.h"

namespace zun {

class MethodNode;

class VarNode : public StmtNode {
public:
    static constexpr Kinds<VarNode> kinds{NodeKind::Var};

    VarNode(Location location, bool isFinal, Ref<TypeNode> type, QString id);

    bool isFinal() const { return m_final; }
    TypeNode* getOrigType() const;
    const QString& getId() const { return m_id; }

    // For a parameter this is its default. `autoCast` stands for "@=".
    AbsNode* getInitExpr() const { return m_init.get(); }
    void setInitExpr(Ref<AbsNode> init) { m_init = Operand(std::move(init)); }
    void setAutoCast(bool autoCast) { m_autoCast = autoCast; }

    // Known after analysis. A variable outside every method has neither.
    int getOrd() const { return m_ord; }
    MethodNode* getInMethod() const { return m_method; }

    // Takes the method's next slot.
    void allocateIn(MethodNode& method);

    // In the running method's frame or, from inside an anonymous class, in that of the creator. The search may start
    // at another frame than the one on top.
    Slot& findSlot(Env& env) const { return findSlot(env, env.currentFrame()); }
    Slot& findSlot(Env& env, StackFrame& start) const;

    // Casts the value to the variable's type. A failure is reported at the source.
    [[gnu::always_inline]] void convert(Env& env, const AbsNode& source, Slot& value) const
    {
        if (keeps(value.kind()))
            return;
        if (const Number number = value.number() ? m_type->castNumber(value.number()) : Number())
            value = number;
        else
            value = cast(env, source, value.take());
    }

    // The same, and stores it in the frame on top.
    [[gnu::always_inline]] void store(Env& env, Slot value) const
    {
        convert(env, *this, value);
        StackFrame& frame = env.currentFrame();
        (frame.hasSlot(m_ord) ? frame.slot(m_ord) : findSlot(env)) = std::move(value);
    }

    // Evaluates the argument for this parameter, and converts it into that slot of the frame.
    [[gnu::always_inline]] void bind(Env& env, const Operand& argument, StackFrame& frame, int index) const
    {
        if (!argument.computesNumber())
            return bindValue(env, argument, frame, index);
        const Number number = argument.glance<Operand::Form::Other>(env);
        if (number && keeps(NodeKind(number.kind))) [[likely]]
            frame.slot(index) = number;
        else
            bindAnyhow(env, argument, frame, index, number);
    }

    void analyze(Parser& parser) override;
    TypeNode* getType() const override;
    bool validKey() const override { return true; }
    Completion exec(Env& env) override;

    // Stores the value converted to the variable's type, and gives it back unconverted.
    Value assign(Env& env, Value value) override;

    bool equals(const AbsNode& other) const override;
    int compareTo(const AbsNode& other) const override;

    // "final int n = 1;", the same without ";", and "n = 1".
    void pp(Env& env, int margin, StrBuffer& buffer, PrintFlags flags) const override;
    void ppAlt2(Env& env, int margin, StrBuffer& buffer, PrintFlags flags) const override;
    void ppDeclarator(Env& env, StrBuffer& buffer, PrintFlags flags) const;

protected:
    void resolveType(Parser& parser);

private:
    bool keeps(NodeKind kind) const { return m_keptKinds >> static_cast<unsigned>(kind) & 1; }
    Completion storeAnyhow(Env& env, Number computed) const;
    Completion storeValue(Env& env) const;
    void bindAnyhow(Env& env, const Operand& argument, StackFrame& frame, int index, Number computed) const;
    void bindValue(Env& env, const Operand& argument, StackFrame& frame, int index) const;
    void setType(Ref<TypeNode> type);
    void checkInitType(Parser& parser) const;
    Value cast(Env& env, const AbsNode& source, Value value) const;
    const char* initOpr() const { return m_autoCast ? " @= " : " = "; }

    Ref<TypeNode> m_type;
    Ref<TypeNode> m_origType;
    QString m_id;
    Operand m_init;
    MethodNode* m_method = nullptr;
    std::unique_ptr<Slot> m_ownSlot; // for a variable outside every method
    uint64_t m_keptKinds = 0;        // a bit for each NodeKind that a cast to the type leaves as it is
    int m_ord = IdNode::NOT_LOCAL;
    bool m_final;
    bool m_autoCast = false;
};

class ParamNode final : public VarNode {
public:
    using VarNode::VarNode;

    void analyzeTypes(Parser& parser) { resolveType(parser); }

    // Whether a method that is defined again keeps this parameter.
    bool match(const ParamNode& other) const;

    void pp(Env& env, int margin, StrBuffer& buffer, PrintFlags flags) const override
    {
        ppAlt2(env, margin, buffer, flags);
    }
};

} // namespace zun
