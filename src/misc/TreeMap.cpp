/*
 * Keeps keys and values in a red-black tree in key order, with a hash index over the same nodes
 * for quick lookup. A key whose hash is 0 stays out of the index and is found by comparing down
 * the tree. Insertion links a node into the tree, restores the balance and then indexes it, while
 * removal takes it out of the index first. A walk over the keys relies on m_removals, raised by
 * clear() and whenever a node is removed, to know whether its current node may still be used.
 */
#include "misc/TreeMap.h"

#include "misc/Collector.h"
#include "parse/node/value/DateNode.h"
#include "parse/node/value/NumberNodes.h"
#include "parse/node/value/StrNode.h"

#include <bit>

namespace zun {
namespace {

enum { LEFT, RIGHT };

constexpr int opposite(int side)
{
    return 1 - side;
}

// Not a number for every other key, which then fails each comparison.
double intOf(const AbsNode& key)
{
    const auto* number = key.as<IntNode>();
    return number ? number->getValue() : std::numeric_limits<double>::quiet_NaN();
}

constexpr qsizetype MOST_IN_ONLY_BUCKET = 6;

// Spreads the differences in any of the bits over the low ones.
uint32_t mix(uint64_t bits)
{
    return static_cast<uint32_t>((bits ^ bits >> 32) * 0x9E3779B97F4A7C15 >> 32);
}

// 0 for a key that can only be found by its order.
uint32_t hashOf(const AbsNode& key)
{
    // Set in each real hash, so that one whose other bits are all 0 is not taken for a key outside
    // the index.
    constexpr uint32_t NOT_ZERO = 1u << 31;
    if (const auto* number = key.as<NumberNode>(); number && !std::isnan(number->getValue()))
        return mix(std::bit_cast<uint64_t>(number->getValue() + 0.0)) | NOT_ZERO; // -0 is the same key as 0
    if (key.kind() == NodeKind::Str)
        return key.as<StrNode>()->hash() | NOT_ZERO;
    return key.kind() == NodeKind::Sym ? mix(reinterpret_cast<uintptr_t>(&key)) | NOT_ZERO : 0;
}

// The key itself or, of a date, a copy.
Value detached(Value key)
{
    // Keys are stored and handed out through here, so no caller shares the tree's own DateNode and
    // could upset the order by changing it.
    if (const auto* date = key->as<DateNode>())
        return make<DateNode>(date->getTime(), date->getNanos());
    return key;
}

} // namespace

struct TreeMap::Node : Pooled {
    double intKey; // saves a look at the key's node, and a virtual call
    Value key;
    Value value;
    uint32_t hash;
    bool red = true;
    Node* nextInBucket = nullptr;
    Node* parent = nullptr;
    Node* child[2] = {};

    // Above 0 when the sought key is the greater one.
    int compareWith(const AbsNode& sought, double soughtInt) const
    {
        // Two int keys compare by their doubles: 5 sought against 3 gives 1 - 0 = 1. If either is
        // no int, its NaN makes the pair unordered and compareTo() decides.
        if (std::isunordered(soughtInt, intKey))
            return sought.compareTo(*key);
        return (soughtInt > intKey) - (soughtInt < intKey);
    }

    // Needs a parent, so it must not be called on the root.
    int side() const { return parent->child[RIGHT] == this ? RIGHT : LEFT; }

    static bool isRed(const Node* node) { return node && node->red; }

    static Node* leftmost(Node* node)
    {
        while (node && node->child[LEFT])
            node = node->child[LEFT];
        return node;
    }

    // Without a right subtree, it climbs until it leaves a left child; from the last key that ends
    // above the root, with null.
    Node* successor()
    {
        if (child[RIGHT])
            return leftmost(child[RIGHT]);
        Node* node = this;
        while (node->parent && node->side() == RIGHT)
            node = node->parent;
        return node->parent;
    }

    static void deleteTree(Node* node)
    {
        if (!node)
            return;
        deleteTree(node->child[LEFT]);
        deleteTree(node->child[RIGHT]);
        delete node;
    }
};

TreeMap::Node* TreeMap::find(const AbsNode& key) const
{
    const uint32_t hash = hashOf(key);
    return hash ? findInIndex(key, hash) : *findLink(key).link;
}

inline TreeMap::Node* TreeMap::findInIndex(const AbsNode& key, uint32_t hash) const
{
    Node* node = bucketOf(hash);
    // The stored hash rules out most strangers in the bucket, and the address settles an identical
    // key without a comparison.
    while (node && (node->hash != hash || (node->key != &key && node->compareWith(key, intOf(key)) != 0)))
        node = node->nextInBucket;
    return node;
}

// Where the key's node hangs in the tree, or would.
TreeMap::Place TreeMap::findLink(const AbsNode& key) const
{
    // For a known key, the link is the pointer that holds its node; otherwise it is the null
    // pointer where put() hangs a new one.
    const double intKey = intOf(key);
    Place place{nullptr, const_cast<Node**>(&m_root)};
    while (Node* node = *place.link) {
        const int order = node->compareWith(key, intKey);
        if (order == 0)
            break;
        place = {node, &node->child[order > 0]};
    }
    return place;
}

AbsNode* TreeMap::get(const AbsNode& key) const
{
    const Node* node = find(key);
    return node ? node->value.get() : nullptr;
}

void TreeMap::put(Value key, Value value)
{
    const uint32_t hash = hashOf(*key);
    Node* known = hash ? findInIndex(*key, hash) : nullptr;
    // A node found in the index is reached through the local pointer, so the test of *link serves
    // both cases.
    const auto [parent, link] = known ? Place{nullptr, &known} : findLink(*key);
    if (*link) {
        (*link)->value = std::move(value);
        return;
    }

    // Braced initializers run from left to right, so intOf() reads the key before it is moved
    // away.
    Node* node = *link = new Node{{}, intOf(*key), detached(std::move(key)), std::move(value), hash};
    node->parent = parent;
    fixAfterInsertion(node);
    // growIndex() also files the new node, which already hangs in the tree; adding it again could
    // chain it to itself.
    if (++m_count > std::max<qsizetype>(MOST_IN_ONLY_BUCKET, std::ssize(m_buckets)))
        growIndex();
    else
        addToIndex(node);
}

void TreeMap::putAll(const TreeMap& other)
{
    // entries() is a snapshot, so a map can even be put into itself.
    for (Entry& entry : other.entries())
        put(std::move(entry.key), std::move(entry.value));
}

Value TreeMap::remove(const AbsNode& key)
{
    Node* node = find(key);
    if (!node)
        return nullptr;
    removeFromIndex(node);
    // With two children, the node keeps its place and colour and takes over the content of its
    // successor, which has no left child and is unlinked instead. The node had to leave the index
    // before its hash changes, as the hash picks the bucket.
    if (node->child[LEFT] && node->child[RIGHT]) {
        Node* next = node->successor();
        removeFromIndex(next);
        std::swap(node->key, next->key);
        std::swap(node->value, next->value);
        node->intKey = next->intKey;
        node->hash = next->hash;
        addToIndex(node);
        node = next;
    }

    // An only child is a red leaf, which takes over its parent's black.
    Node* child = node->child[LEFT] ? node->child[LEFT] : node->child[RIGHT];
    if (child)
        child->red = false;
    else if (!node->red)
        fixBeforeUnlinking(node);
    replaceChild(node, child);
    --m_count;
    ++m_removals;

    Value removed = std::move(node->value);
    delete node;
    return removed;
}

void TreeMap::clear()
{
    // The map is already empty when the nodes drop their keys and values, so whatever that sets
    // off finds no half-deleted tree.
    m_count = 0;
    ++m_removals;
    m_onlyBucket = nullptr;
    m_buckets = std::vector<Node*>();
    Node::deleteTree(std::exchange(m_root, nullptr));
}

TreeMap::Node* TreeMap::findAbove(const AbsNode& key) const
{
    Node* higher = nullptr;
    for (Node* node = m_root; node;) {
        // Each key above is a candidate, and a closer one can only be to its left. Among 2, 5 and
        // 9 with 5 at the root, a search from 5 goes right and ends with 9.
        const bool isAbove = node->key != &key && node->compareWith(key, intOf(key)) < 0;
        if (isAbove)
            higher = node;
        node = node->child[isAbove ? LEFT : RIGHT];
    }
    return higher;
}

// It follows the links while it can: that is quicker than a search, and reaches keys that have no order, as objects.
Value TreeMap::KeyWalk::next()
{
    // After a removal, m_node may be freed or hold another key, so the walk searches from m_key,
    // which it keeps alive. At the end m_key stays, so a later call finds a greater key added
    // since.
    if (!m_key)
        m_node = Node::leftmost(m_map.m_root);
    else
        m_node = m_node && m_removals == m_map.m_removals ? m_node->successor() : m_map.findAbove(*m_key);
    if (!m_node)
        return nullptr;
    m_removals = m_map.m_removals;
    m_key = m_node->key;
    return detached(m_key);
}

std::vector<TreeMap::Entry> TreeMap::entries() const
{
    std::vector<Entry> all;
    all.reserve(m_count);
    for (Node* node = Node::leftmost(m_root); node; node = node->successor())
        all.push_back({detached(node->key), node->value});
    return all;
}

void TreeMap::trace(Tracer& tracer)
{
    // The tracer gets the stored references themselves, not detached copies.
    for (Node* node = Node::leftmost(m_root); node; node = node->successor())
        tracer(node->key, node->value);
}

void TreeMap::addToIndex(Node* node)
{
    if (node->hash)
        node->nextInBucket = std::exchange(bucketOf(node->hash), node);
}

void TreeMap::removeFromIndex(const Node* node)
{
    if (!node->hash)
        return;
    Node** link = &bucketOf(node->hash);
    // The node must be in its bucket: the loop has no check for the end of the chain.
    while (*link != node)
        link = &(*link)->nextInBucket;
    *link = node->nextInBucket;
}

void TreeMap::growIndex()
{
    // The seventh entry brings 16 buckets, the 17th brings 64. Refiling overwrites each indexed
    // node's old nextInBucket.
    m_buckets.assign(std::bit_ceil(2 * static_cast<size_t>(m_count)), nullptr);
    for (Node* node = Node::leftmost(m_root); node; node = node->successor())
        addToIndex(node);
}

void TreeMap::replaceChild(Node* old, Node* replacement)
{
    (old->parent ? old->parent->child[old->side()] : m_root) = replacement;
    if (replacement)
        replacement->parent = old->parent;
}

// The node goes down to that side, and its other child takes its place.
void TreeMap::rotate(Node* node, int side)
{
    Node* riser = node->child[opposite(side)];
    Node* inner = riser->child[side];
    node->child[opposite(side)] = inner;
    if (inner)
        inner->parent = node;
    // Must come before node->parent changes, since it reads the old parent.
    replaceChild(node, riser);
    riser->child[side] = node;
    node->parent = riser;
}

void TreeMap::fixAfterInsertion(Node* node)
{
    while (Node::isRed(node->parent)) {
        Node* parent = node->parent;
        // Never null, as a red parent is not the root, which is black.
        Node* grandparent = parent->parent;
        const int side = parent->side();
        Node* uncle = grandparent->child[opposite(side)];
        grandparent->red = true;
        if (Node::isRed(uncle)) {
            parent->red = uncle->red = false;
            node = grandparent;
            continue;
        }
        // An inner grandchild is first turned outward: with 7 under 4 under 10, 7 rises above 4,
        // then above 10.
        if (node->side() != side) {
            rotate(parent, side);
            parent = node;
        }
        parent->red = false;
        rotate(grandparent, opposite(side));
        break;
    }
    m_root->red = false;
}

// The paths through this black node are about to be one black short.
void TreeMap::fixBeforeUnlinking(Node* node)
{
    while (node != m_root && !node->red) {
        Node* parent = node->parent;
        const int near = node->side();
        const int far = opposite(near);
        // A red sibling is rotated up, so that the steps below deal with a black one.
        if (parent->child[far]->red) {
            parent->child[far]->red = false;
            parent->red = true;
            rotate(parent, near);
        }
        Node* sibling = parent->child[far];
        // Reddening the sibling makes its side equally short, so the shortage moves up to the
        // parent; if that is red, blackening it at the end makes up for it.
        if (!Node::isRed(sibling->child[near]) && !Node::isRed(sibling->child[far])) {
            sibling->red = true;
            node = parent;
            continue;
        }
        // Only the near nephew is red, so it rises to become the sibling; the lines below set the
        // colours.
        if (!Node::isRed(sibling->child[far])) {
            rotate(sibling, far);
            sibling = parent->child[far];
        }
        sibling->red = parent->red;
        parent->red = sibling->child[far]->red = false;
        rotate(parent, near);
        return;
    }
    node->red = false;
}

} // namespace zun
