// The store of every map value: a red-black tree ordered by the keys' compareTo. Numbers, strings and symbols are
// also entered in a hash index, so that only adding such a key has to search the tree.
//
// A date can be moved in place, which would break the order, so the map stores and hands out copies of date keys.
// Script code may change a map while it is being walked, so a KeyWalk takes the place of iterators.
#pragma once

#include "parse/node/AbsNode.h"

namespace zun {

class TreeMap final : public Counted {
    struct Node;

public:
    struct Entry {
        Value key;
        Value value;
    };

    // The keys in ascending order, those that are added on the way included.
    class KeyWalk {
    public:
        explicit KeyWalk(const TreeMap& map) : m_map(map) {}

        // Null past the last key.
        Value next();

    private:
        const TreeMap& m_map;
        Node* m_node = nullptr; // good until something is removed
        uint64_t m_removals = 0;
        Value m_key;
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

    // A snapshot, in key order.
    std::vector<Entry> entries() const;

    void trace(Tracer& tracer) override;

private:
    struct Place {
        Node* parent;
        Node** link;
    };

    Node* find(const AbsNode& key) const;
    Node* findInIndex(const AbsNode& key, uint32_t hash) const;
    Place findLink(const AbsNode& key) const;
    Node* findAbove(const AbsNode& key) const;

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
    uint64_t m_removals = 0;
    mutable Node* m_onlyBucket = nullptr; // serves a small map
    mutable std::vector<Node*> m_buckets; // none, or a power of two that is no less than the count
};

} // namespace zun
