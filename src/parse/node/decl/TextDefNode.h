// A text definition: a method written as a <text> element, whose value is its text with the substitutions made.
#pragma once

#include "parse/node/decl/MethodNode.h"
#include "parse/node/decl/TagNode.h"

namespace zun {

class TextDefNode final : public MethodNode {
public:
    TextDefNode(Location location, ClassNode* klass, Qualifiers qualifiers);

    TagNode& getTag() const { return *m_tag; }

    // The tag's qualifiers choose the handler. There is only the plain one, so any qualifier is reported.
    void setupHandler(Parser& parser) const;

    // A piece of text, or the expression of a substitution.
    void addPart(Ref<AbsNode> part);

    void analyze(Parser& parser) override;
    void pp(Env& env, int margin, StrBuffer& buffer, PrintFlags flags) const override;

private:
    void analyzeBody(Parser& parser) override;
    Completion execBody(Env& env) override;

    Ref<TagNode> m_tag;
    NodeList m_parts;
};

} // namespace zun
