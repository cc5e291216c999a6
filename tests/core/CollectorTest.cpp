#include "misc/Collector.h"

#include "parse/node/value/Values.h"

#include <gtest/gtest.h>

namespace zun {

TEST(Collector, FreesACycleOnlyOnceNothingOutsideReachesIt)
{
    Collector::collect();
    const size_t before = Collector::holderCount();
    const auto payload = make<StrNode>("payload");
    auto vector = make<VectorNode>();
    {
        const auto map = make<MapNode>();
        map->put(IntNode::create(1), PairNode::list({vector, payload}));
        vector->add(map);
    }

    Collector::collect();
    EXPECT_EQ(vector->get(0)->sub(*IntNode::create(1))->as<PairNode>()->getHead(), vector);

    vector = nullptr;
    EXPECT_FALSE(payload->isUnique());
    Collector::collect();
    EXPECT_TRUE(payload->isUnique());
    EXPECT_EQ(Collector::holderCount(), before);
}

TEST(Collector, DropsLongChainsAndRingsWithoutRecursion)
{
    Collector::collect();
    const size_t before = Collector::holderCount();
    const NodeList million(1'000'000, NullNode::self);
    PairNode::list(million);
    EXPECT_EQ(Collector::holderCount(), before);

    auto ring = PairNode::list(million);
    ring->lastPair()->setTail(ring->nthPair({}, 10, false));
    EXPECT_EQ(ring->size(), 1'000'000);
    ring = nullptr;
    Collector::collect();
    EXPECT_EQ(Collector::holderCount(), before);
}

} // namespace zun
