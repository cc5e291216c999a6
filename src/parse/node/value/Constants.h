// The four values that exist once: true, false, null and void.
#pragma once

#include "parse/node/AbsNode.h"

namespace zun {

// As each constant has one node, comparing addresses is enough for equality, and ordering can be
// left to the class comparison. A subclass that could have several nodes of equal value would
// break both.
class ConstantNode : public AbsNode {
public:
    bool isAtomic() const override { return true; }
    // Follows isAtomic(), so a subclass that turns that off is refused as a key as well.
    bool validKey() const override { return isAtomic(); }
    bool equals(const AbsNode& other) const override { return this == &other; }
    int compareTo(const AbsNode& other) const override { return compareClasses(other); }
    void pp(Env& env, int margin, StrBuffer& buffer, PrintFlags flags) const override;

protected:
    constexpr explicit ConstantNode(NodeKind kind) : AbsNode(kind, Static()) {}
};

class BoolNode : public ConstantNode {
public:
    // Covers both constants, so a check for BoolNode accepts either, while the subclasses narrow
    // it to one.
    static constexpr Kinds<BoolNode> kinds{NodeKind::True, NodeKind::False};

    TypeNode* getType() const override;
    // As a number, true reads as 1 and false as 0, here and in the two methods below.
    int intValue(Env&, Location) const override { return isTrue(); }
    double longValue(Env&, Location) const override { return isTrue(); }
    double realValue(Env&, Location) const override { return isTrue(); }
    QString toString() const override;

protected:
    using ConstantNode::ConstantNode;
};

class TrueNode final : public BoolNode {
public:
    static constexpr Kinds<TrueNode> kinds{NodeKind::True};
    static AbsNode* const self;

private:
    // The constructor is private and open only to the holder, which keeps a second `true` from
    // being made. Identity comparison depends on this, for the other constants too.
    friend Immortal<TrueNode>;
    constexpr TrueNode() : BoolNode(NodeKind::True) {}
};

class FalseNode final : public BoolNode {
public:
    static constexpr Kinds<FalseNode> kinds{NodeKind::False};
    static AbsNode* const self;

private:
    friend Immortal<FalseNode>;
    constexpr FalseNode() : BoolNode(NodeKind::False) {}
};

class NullNode final : public ConstantNode {
public:
    static constexpr Kinds<NullNode> kinds{NodeKind::Null};
    static AbsNode* const self;

    TypeNode* getType() const override;
    // Looks at neither argument: null passes as an empty value next to whatever it is compared
    // with.
    bool equivalentEmptyValue(Parser&, const AbsNode&) const override { return true; }
    QString strValue(Env&, Location) const override { return toString(); }
    QString toString() const override;

private:
    friend Immortal<NullNode>;
    constexpr NullNode() : ConstantNode(NodeKind::Null) {}
};

// Also the empty statement, as which it prints.
class VoidNode final : public ConstantNode {
public:
    static constexpr Kinds<VoidNode> kinds{NodeKind::Void};
    static AbsNode* const self;

    // This also makes validKey() false, so void cannot be a map key.
    bool isAtomic() const override { return false; }
    QString toString() const override;
    void pp(Env& env, int margin, StrBuffer& buffer, PrintFlags flags) const override;

private:
    friend Immortal<VoidNode>;
    constexpr VoidNode() : ConstantNode(NodeKind::Void) {}
};

} // namespace zun
