// Maps, ordered by key. A cast makes a second node of another type over the same tree; two maps are equal only when
// they share their tree.
#pragma once

#include "misc/TreeMap.h"

namespace zun {

class MapTypeNode;

class MapNode final : public DebugNode {
public:
    static constexpr Kinds<MapNode> kinds{NodeKind::Map};

    // Without a type it is a plain `map`; without a tree it is empty.
    explicit MapNode(Ref<MapTypeNode> type = nullptr, Ref<TreeMap> map = nullptr, Location location = {});

    TreeMap& getMap() const { return *m_map; }
    qsizetype size() const { return m_map->size(); }
    bool isEmpty() const { return m_map->isEmpty(); }

    // The null value for a key without an entry.
    Value get(const AbsNode& key) const;
    bool containsKey(const AbsNode& key) const { return m_map->containsKey(key); }
    void put(Value key, Value value) { m_map->put(std::move(key), std::move(value)); }
    void remove(const AbsNode& key) { m_map->remove(key); }
    void clear() { m_map->clear(); }

    // For records, whose keys are the symbols of these names.
    Value getNamed(const QString& name) const;
    void putNamed(const QString& name, Value value);

    Ref<MapNode> merge(const MapNode& other, bool inPlace);
    Ref<MapNode> subtract(const MapNode& other, bool inPlace);

    MapTypeNode* getMapType() const;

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
    Ref<MapNode> targetFor(const MapNode& other, bool inPlace);

    Ref<TreeMap> m_map;
    Ref<MapTypeNode> m_type;
    bool m_complex = false;
};

} // namespace zun
