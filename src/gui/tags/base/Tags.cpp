// The tags that serve the framework rather than the user.

#include "gui/tags/TagTable.h"
#include "gui/tags/base/GuiIndirect.h"
#include "gui/tags/base/GuiLay.h"

namespace zun {

namespace {

// Takes the place of an unknown tag, so that the form around it is built as written.
class GuiNull : public GuiComp {
public:
    void toHtml(StrBuffer&, int) override {}

private:
    void init(Env&) override
    {
        own(new QWidget);
        peer()->setVisible(false);
    }
};

// Holds properties for other definitions to take over.
class GuiPlate final : public GuiNull {
    bool canBePart() const override { return false; }
};

} // namespace

void addBaseTags(TagTable& tags)
{
    tags.add<GuiIndirect>("Indirect", true);
    tags.add<GuiLay>("Lay");
    tags.add<GuiNull>("Null");
    tags.add<GuiPlate>("Plate");
}

} // namespace zun
