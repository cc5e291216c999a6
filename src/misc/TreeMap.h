// The store of every map value: a red-black tree ordered by the keys' compareTo. Numbers, strings and symbols are
// also entered in a hash index, so that only adding such a key has to search the tree.
//
// A date can be moved in place, which would break the order, so the map stores and hands out copies of date keys.
// There are no iterators, since script code may change a map while it is being walked.
#pragma once

#include "parse/node/AbsNode.h"

namespace zun {

class TreeMap final : public Counted {
public:
    struct Entry {
        Value key;
        Value value;
    };

    TreeMap() { track(); }
    ~TreeMap() override { clear(); }

    qsizetype size() const { return m_count; }
    bool isEmpty() const { return m_count == 0; }

    // Null when the key has no entry.
    AbsNode* get(const AbsNode& key) const;
    bool containsKey(const AbsNode& key) const { return find(key) != nullptr; }

    // An entry keeps its first key node.
    void put(Value key, Value value);
    void putAll(const TreeMap& other);
    Value remove(const AbsNode& key);
    void clear();

    // A walk that follows changes: both give null past the last key.
    Value firstKey() const;
    Value higherKey(const AbsNode& key) const;

    // The key itself or, of a date, a copy.
    static Value detached(Value key);

    // A snapshot, in key order.
    std::vector<Entry> entries() const;

    void trace(Tracer& tracer) override;

private:
    struct Node;
    struct Place {
        Node* parent;
        Node** link;
    };

    Node* find(const AbsNode& key) const;
    Node* findInIndex(const AbsNode& key, uint32_t hash) const;
    Place findLink(const AbsNode& key) const;

    Node*& bucketOf(uint32_t hash) const
    {
        return m_buckets.empty() ? m_onlyBucket : m_buckets[hash & (m_buckets.size() - 1)];
    }
    void addToIndex(Node* node);
    void removeFromIndex(const Node* node);
    void growIndex();

    void replaceChild(Node* old, Node* replacement);
    void rotate(Node* node, int side);
    void fixAfterInsertion(Node* node);
    void fixBeforeUnlinking(Node* node);

    Node* m_root = nullptr;
    qsizetype m_count = 0;
    mutable Node* m_onlyBucket = nullptr; // serves a small map
    mutable std::vector<Node*> m_buckets; // none, or a power of two that is no less than the count
};

} // namespace zun
