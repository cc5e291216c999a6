// Lists: chains of cells, which lists may share. There is no empty list; null stands for it.
//
// A script can tie a list into a ring with sys.setTail. Every operation here then sees each cell once.
#pragma once

#include "parse/node/AbsNode.h"

#include <span>

namespace zun {

class PairNode final : public DebugNode {
public:
    static constexpr Kinds<PairNode> kinds{NodeKind::Pair};

    PairNode(Location location, Value head, Ref<PairNode> tail = nullptr);

    // Null when there are no elements.
    static Ref<PairNode> list(std::span<const Value> elements);
    static Ref<PairNode> list(std::initializer_list<Value> elements) { return list(std::span(elements)); }
    static Ref<PairNode> createIntList2(double first, double second);

    const Value& getHead() const { return m_head; }
    PairNode* getTail() const { return m_tail.get(); }
    void setHead(Value head) { m_head = std::move(head); }
    void setTail(Ref<PairNode> tail) { m_tail = std::move(tail); }

    // These three throw for an index out of range. With `endAllowed` the index after the last gives null.
    PairNode* nthPair(Location location, int index, bool endAllowed);
    Value get(Location location, int index) { return nthPair(location, index, false)->m_head; }
    void set(Location location, int index, Value value) { nthPair(location, index, false)->setHead(std::move(value)); }

    qsizetype size() const;
    NodeList elements() const;
    PairNode* lastPair();
    bool contains(const AbsNode& value) const;
    Ref<PairNode> copyTopLevel() const { return list(elements()); }

    // Links the other list's own cells behind this list or a copy of it. A null pointer is the empty list.
    Ref<PairNode> concat(PairNode* other, bool inPlace);

    bool isComposite() const override { return true; }
    TypeNode* getType() const override;
    void analyze(Parser& parser) override;
    bool equals(const AbsNode& other) const override;
    int compareTo(const AbsNode& other) const override { return compareClasses(other); }
    void pp(Env& env, int margin, StrBuffer& buffer, PrintFlags flags) const override;
    void trace(Tracer& tracer) override;

private:
    Value m_head;
    Ref<PairNode> m_tail;
    bool m_analyzing = false;
};

} // namespace zun
