// Vectors. A cast makes a second node of another type over the same store; two vectors are equal only when they
// share their store.
#pragma once

#include "parse/node/AbsNode.h"

namespace zun {

class VectorTypeNode;

class VectorNode final : public DebugNode {
public:
    static constexpr Kinds<VectorNode> kinds{NodeKind::Vector};

    // Without a type it is a plain `vector`.
    explicit VectorNode(NodeList elements = {}, Ref<VectorTypeNode> type = nullptr, Location location = {});

    Ref<VectorNode> retyped(Ref<VectorTypeNode> type) const;

    // The elements themselves. Script code may change them, so hold no iterator or reference while it runs.
    NodeList& getVector() const { return m_store->elements; }

    qsizetype size() const { return std::ssize(getVector()); }
    bool isEmpty() const { return getVector().empty(); }
    bool hasIndex(qsizetype index) const { return static_cast<size_t>(index) < getVector().size(); }

    // Outside the range get() gives the null value, and set() and removeAt() do nothing.
    Value get(qsizetype index) const;
    void set(qsizetype index, Value value);
    void removeAt(qsizetype index);

    void add(Value value) { getVector().push_back(std::move(value)); }
    void addAtCheck(Env& env, Location location, int index, Value value);
    void resize(qsizetype size);
    void clear() { getVector().clear(); }

    // Removes the first element that is this very node.
    void remove(const AbsNode& value);

    // The scope is "first" (by identity), "at" (the value is an index), "last" or "all" (by equality).
    void removeBy(Env& env, Location location, const Value& value, const QString& scope);

    // By equality; -1 when there is none.
    qsizetype indexOf(const AbsNode& value) const;
    bool contains(const AbsNode& value) const { return indexOf(value) >= 0; }

    Ref<VectorNode> concat(const VectorNode& other, bool inPlace);

    // Matches elements by identity.
    Ref<VectorNode> subtract(const VectorNode& other, bool inPlace);

    VectorTypeNode* getVectorType() const;

    // The parser marks a literal that holds other literals still to be analysed.
    void setComplex(bool complex) { m_complex = complex; }

    bool isComposite() const override { return true; }
    TypeNode* getType() const override;
    void analyze(Parser& parser) override;
    bool equivalentType(Parser& parser, const AbsNode& other) const override;
    bool equivalentEmptyValue(Parser& parser, const AbsNode& other) const override;
    bool equals(const AbsNode& other) const override;
    int compareTo(const AbsNode& other) const override { return compareClasses(other); }
    void pp(Env& env, int margin, StrBuffer& buffer, PrintFlags flags) const override;
    void trace(Tracer& tracer) override;

private:
    struct Store final : Counted {
        explicit Store(NodeList initial) : elements(std::move(initial)) { track(); }
        void trace(Tracer& tracer) override;

        NodeList elements;
    };

    VectorNode(Store& store, Ref<VectorTypeNode> type);

    Ref<VectorNode> targetFor(const VectorNode& other, bool inPlace);

    Ref<Store> m_store;
    Ref<VectorTypeNode> m_type;
    bool m_complex = false;
};

} // namespace zun
