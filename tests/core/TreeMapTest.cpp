/*
 * Checks TreeMap by what its callers can observe: contents, key order, lookup by equal keys and
 * depth of search. One test replays random changes on a std::map and compares the two, one mixes
 * keys of several node classes, and one counts comparisons after ordered insertions and removals.
 * The random test has a fixed seed, so a failure can be repeated.
 */
#include "misc/TreeMap.h"

#include "parse/node/value/Values.h"

#include <gtest/gtest.h>

#include <map>
#include <random>

namespace zun {
namespace {

// A key that counts how often it is compared, which is the depth of the search.
class CountingKey final : public AbsNode {
public:
    explicit CountingKey(int number) : m_number(number) {}

    // Counts only for the key on which it is called, so a search is measured when the key searched
    // for is the receiver. The other key must be a CountingKey too.
    int compareTo(const AbsNode& other) const override
    {
        ++comparisons;
        return m_number - other.as<CountingKey>()->m_number;
    }

    mutable int comparisons = 0;

private:
    int m_number;
};

TEST(TreeMap, AgreesWithAReferenceThroughRandomChanges)
{
    const auto map = make<TreeMap>();
    std::map<double, double> reference;
    std::mt19937 random(1);
    for (int step = 0; step < 40000; ++step) {
        // Only 700 different keys for 40000 steps, so puts often overwrite and removals often hit.
        const double key = random() % 700;
        // Phases of 5000 steps take turns: in steps 0 to 4999 three of four changes are puts and
        // the map grows, in steps 5000 to 9999 one of four is and it shrinks.
        if (random() % 100 < (step / 5000 % 2 ? 25 : 75)) {
            map->put(IntNode::create(key), IntNode::create(step));
            reference[key] = step;
        } else {
            ASSERT_EQ(bool(map->remove(*IntNode::create(key))), reference.erase(key) == 1);
        }
    }

    ASSERT_EQ(map->size(), std::ssize(reference));
    TreeMap::KeyWalk keys(*map);
    for (const auto& [expectedKey, expectedValue] : reference) {
        const Value key = keys.next();
        ASSERT_EQ(key->asNum(), expectedKey);
        ASSERT_EQ(map->get(*key)->asNum(), expectedValue);
    }
    // An empty Value marks the end of the walk.
    EXPECT_FALSE(keys.next());
}

TEST(TreeMap, TheIndexKeepsClassesApartAndFindsEqualKeysOfOtherNodes)
{
    const auto keysFor = [](int n) {
        return NodeList{IntNode::create(n),
                        make<RealNode>(n),
                        CharNode::create(n),
                        make<StrNode>(QString::number(n)),
                        SymNode::define(QString::number(n)),
                        make<DateNode>(n)};
    };
    const auto map = make<TreeMap>();
    // The second round refills a cleared map, so anything that clear left in the index would come
    // to light.
    for (int round = 0; round < 2; ++round) {
        map->clear();
        for (int n = 0; n < 300; ++n) {
            for (const Value& key : keysFor(n))
                map->put(key, key);
        }
    }
    for (int n = 1; n < 300; n += 2) {
        for (const Value& key : keysFor(n))
            ASSERT_TRUE(map->remove(*key));
    }

    for (int n = 0; n < 300; ++n) {
        for (const Value& key : keysFor(n)) {
            // The key is built anew, so it must be found by its class and value and not as the
            // same node.
            const AbsNode* found = map->get(*key);
            ASSERT_TRUE(n % 2 ? !found : found && found->equals(*key)) << n;
        }
    }
    // Zero is even and was kept, and -0.0 has to find the entry of 0.0.
    EXPECT_TRUE(map->containsKey(*make<RealNode>(-0.0)));
}

TEST(TreeMap, StaysBalancedUnderOrderedInsertionAndRemoval)
{
    const auto map = make<TreeMap>();
    // Ascending keys would turn a tree without balancing into a list of 16384 entries.
    for (int i = 0; i < 1 << 14; ++i)
        map->put(make<CountingKey>(i), NullNode::self);
    for (int i = 0; i < 1 << 14; ++i) {
        // Keeps the multiples of 64, which are 16384 / 64 = 256 entries.
        if (i % 64)
            map->remove(*make<CountingKey>(i));
    }

    // A red-black tree of 2^8 entries is at most 16 deep.
    for (int i = 0; i < 1 << 14; i += 64) {
        // A fresh key starts its count at zero, so the limit holds for a single search.
        const auto key = make<CountingKey>(i);
        ASSERT_TRUE(map->containsKey(*key));
        ASSERT_LE(key->comparisons, 16);
    }
}

} // namespace
} // namespace zun
