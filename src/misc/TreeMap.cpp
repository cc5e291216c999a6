#include "misc/TreeMap.h"

#include "misc/Collector.h"
#include "parse/node/value/DateNode.h"
#include "parse/node/value/NumberNodes.h"

namespace zun {
namespace {

enum { LEFT, RIGHT };

constexpr int opposite(int side)
{
    return 1 - side;
}

// Whole-number keys are so common that they are spared the virtual call.
int compare(const AbsNode& key, const AbsNode& stored)
{
    const auto* a = key.as<IntNode>();
    const auto* b = stored.as<IntNode>();
    if (a && b && !std::isunordered(a->getValue(), b->getValue()))
        return (a->getValue() > b->getValue()) - (a->getValue() < b->getValue());
    return key.compareTo(stored);
}

} // namespace

struct TreeMap::Node : Pooled {
    Value key;
    Value value;
    Node* parent = nullptr;
    Node* child[2] = {};
    bool red = true;

    int side() const { return parent->child[RIGHT] == this ? RIGHT : LEFT; }

    static bool isRed(const Node* node) { return node && node->red; }

    static Node* leftmost(Node* node)
    {
        while (node && node->child[LEFT])
            node = node->child[LEFT];
        return node;
    }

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

Value TreeMap::detached(Value key)
{
    if (const auto* date = key->as<DateNode>())
        return make<DateNode>(date->getTime(), date->getNanos());
    return key;
}

TreeMap::Node* TreeMap::find(const AbsNode& key) const
{
    Node* node = m_root;
    while (node) {
        const int order = compare(key, *node->key);
        if (order == 0)
            break;
        node = node->child[order > 0];
    }
    return node;
}

AbsNode* TreeMap::get(const AbsNode& key) const
{
    const Node* node = find(key);
    return node ? node->value.get() : nullptr;
}

void TreeMap::put(Value key, Value value)
{
    Node* parent = nullptr;
    Node** link = &m_root;
    while (*link) {
        parent = *link;
        const int order = compare(*key, *parent->key);
        if (order == 0) {
            parent->value = std::move(value);
            return;
        }
        link = &parent->child[order > 0];
    }
    *link = new Node{{}, detached(std::move(key)), std::move(value), parent};
    ++m_count;
    fixAfterInsertion(*link);
}

void TreeMap::putAll(const TreeMap& other)
{
    for (Entry& entry : other.entries())
        put(std::move(entry.key), std::move(entry.value));
}

Value TreeMap::remove(const AbsNode& key)
{
    Node* node = find(key);
    if (!node)
        return nullptr;
    if (node->child[LEFT] && node->child[RIGHT]) {
        Node* next = node->successor();
        std::swap(node->key, next->key);
        std::swap(node->value, next->value);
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

    Value removed = std::move(node->value);
    delete node;
    return removed;
}

void TreeMap::clear()
{
    m_count = 0;
    Node::deleteTree(std::exchange(m_root, nullptr));
}

Value TreeMap::firstKey() const
{
    return m_root ? detached(Node::leftmost(m_root)->key) : nullptr;
}

Value TreeMap::higherKey(const AbsNode& key) const
{
    const Node* higher = nullptr;
    for (const Node* node = m_root; node;) {
        const bool isAbove = node->key != &key && compare(key, *node->key) < 0;
        if (isAbove)
            higher = node;
        node = node->child[isAbove ? LEFT : RIGHT];
    }
    return higher ? detached(higher->key) : nullptr;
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
    for (Node* node = Node::leftmost(m_root); node; node = node->successor())
        tracer(node->key, node->value);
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
    replaceChild(node, riser);
    riser->child[side] = node;
    node->parent = riser;
}

void TreeMap::fixAfterInsertion(Node* node)
{
    while (Node::isRed(node->parent)) {
        Node* parent = node->parent;
        Node* grandparent = parent->parent;
        const int side = parent->side();
        Node* uncle = grandparent->child[opposite(side)];
        grandparent->red = true;
        if (Node::isRed(uncle)) {
            parent->red = uncle->red = false;
            node = grandparent;
            continue;
        }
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
        if (parent->child[far]->red) {
            parent->child[far]->red = false;
            parent->red = true;
            rotate(parent, near);
        }
        Node* sibling = parent->child[far];
        if (!Node::isRed(sibling->child[near]) && !Node::isRed(sibling->child[far])) {
            sibling->red = true;
            node = parent;
            continue;
        }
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
