/*
 * Checks that an explicit collection reclaims reference cycles, and that data without a cycle goes
 * as soon as its last reference does. Each measurement starts with collect(), so garbage left by
 * earlier code is not counted, and then compares holderCount() with that baseline.
 */
#include "misc/Collector.h"

#include "core/ScriptTest.h"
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
        // Closes the loop: the map holds the pair list, the list holds the vector, and the vector
        // holds the map. The payload hangs off the list without being part of the loop.
        map->put(IntNode::create(1), PairNode::list({vector, payload}));
        vector->add(map);
    }

    Collector::collect();
    EXPECT_EQ(vector->get(0)->sub(*IntNode::create(1))->as<PairNode>()->getHead(), vector);

    // The cycle now keeps itself alive, so the payload still has a second reference until
    // collect() runs.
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
    // The list is dropped at once and checked without a collect(), so a plain chain has to be
    // freed by its references alone.
    PairNode::list(million);
    EXPECT_EQ(Collector::holderCount(), before);

    auto ring = PairNode::list(million);
    // Ties the tail back to an earlier pair. size() must still end, counting each pair once.
    ring->lastPair()->setTail(ring->nthPair({}, 10, false));
    EXPECT_EQ(ring->size(), 1'000'000);
    ring = nullptr;
    Collector::collect();
    EXPECT_EQ(Collector::holderCount(), before);
}

using CollectorInScripts = test::ScriptTest;

TEST_F(CollectorInScripts, KeepsUpHoweverTheCyclesAreMade)
{
    constexpr int ROUNDS = 20'000;
    for (int domain = 0; const char* cycle : {
                             "Knot k = new Knot(); k.self = k;",
                             "list l = list(1); l[0] = l;",
                             "vector v = [1] + [$a]; v[0] = v;",
                             "map m = [1 => 1] + [$a => $b]; m[2] = m;",
                             "vector v = sys.strSplit(\"a.b\"); v[0] = v;",
                         }) {
        Collector::collect();
        const size_t before = Collector::holderCount();
        runScript(QString(R"(<zun domain="knots%1"> class Knot {
                                 vague self;
                                 static void main() { for (int i = 0; i < %2; i++) { %3 } }
                             } </zun>)")
                      .arg(QString::number(++domain), QString::number(ROUNDS), cycle));
        EXPECT_EQ(takeErr(), "") << cycle;
        // Every round leaves a cycle behind. No collect() stands between the run and this check,
        // so staying under 10,000 extra holders means that cycles were reclaimed along the way.
        EXPECT_LT(Collector::holderCount(), before + ROUNDS / 2) << cycle;
    }
}

} // namespace zun
