// The components in an object's slots. The rest of GUI definitions is in tests/scripts/gui-definitions.

#include "gui/GuiTest.h"
#include "parse/node/value/NumberNodes.h"
#include "run/obj/ActualObj.h"

namespace zun::test {

using GuiDefinition = GuiTest;

TEST_F(GuiDefinition, TheStateThatTheServerSendsBackLeavesComponentsInPlace)
{
    runObject("int count = 1; <Panel outer><Panel inner/></Panel>");
    ActualObj& owner = *tag("outer").getDis()->as<ActualObj>();
    const NodeList before(owner.slots().begin(), owner.slots().end());

    const Ref<ActualObj> returned = ActualObj::create(env(), *owner.getKlass());
    std::ranges::fill(returned->slots(), IntNode::create(7));
    owner.updateFrom(env(), {}, *returned);

    EXPECT_EQ(owner.slots()[0]->toString(), "7");
    EXPECT_EQ(owner.slots()[1], before[1]);
    EXPECT_EQ(owner.slots()[2], before[2]);
}

} // namespace zun::test
