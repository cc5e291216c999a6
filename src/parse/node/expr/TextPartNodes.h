// The marked substitutions of a text definition. This client's one text handler takes no notice of the marks.
#pragma once

#include "parse/node/AbsNode.h"

namespace zun {

class MarkedPartNode : public DebugNode {
public:
    AbsNode* getOperand() const { return m_operand.get(); }

    void analyze(Parser& parser) override { m_operand->analyze(parser); }
    TypeNode* getType() const override;
    Value eval(Env& env) override { return m_operand->eval(env); }
    void pp(Env& env, int margin, StrBuffer& buffer, PrintFlags flags) const override;

protected:
    MarkedPartNode(Location location, char mark, Ref<AbsNode> operand)
        : DebugNode(location), m_mark(mark), m_operand(std::move(operand))
    {}

private:
    char m_mark;
    Ref<AbsNode> m_operand;
};

// {?e}
class QuestionNode final : public MarkedPartNode {
public:
    QuestionNode(Location location, Ref<AbsNode> operand) : MarkedPartNode(location, '?', std::move(operand)) {}

    bool assignable() const override { return true; }
    Value assign(Env& env, Value value) override { return getOperand()->assign(env, std::move(value)); }
    QString toString() const override { return '?' + getOperand()->toString(); }
};

// {`e} when it translates, else {=e}
class SqlCurlyNode final : public MarkedPartNode {
public:
    SqlCurlyNode(Location location, Ref<AbsNode> operand, bool translate)
        : MarkedPartNode(location, translate ? '`' : '=', std::move(operand))
    {}
};

} // namespace zun
