// A template, $"text {expression} text": it counts as a string, but its text exists only in what it evaluates to.
#pragma once

#include "parse/node/value/StrNode.h"

namespace zun {

class DelayedStrNode final : public StrNode {
public:
    static constexpr Kinds<DelayedStrNode> kinds{NodeKind::DelayedStr};

    // A strict template stands inside the braces of other text, and may not substitute a bare identifier.
    DelayedStrNode(Location location, bool strict) : StrNode(NodeKind::DelayedStr), m_line(location), m_strict(strict)
    {}

    void addPart(Ref<AbsNode> part) { m_parts.push_back(std::move(part)); }
    const NodeList& getParts() const { return m_parts; }

    Location getDebugLine() const override { return m_line; }
    void analyze(Parser& parser) override;
    Value eval(Env& env) override;
    void pp(Env& env, int margin, StrBuffer& buffer, PrintFlags flags) const override;

private:
    Location m_line;
    bool m_strict;
    NodeList m_parts;
};

} // namespace zun
