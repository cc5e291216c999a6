#include "gui/util/ML.h"

#include "parse/node/type/CollectionTypes.h"
#include "parse/node/value/Values.h"
#include "platform/window/MessageBox.h"

namespace zun::ML {

namespace {

// clang-format off
constexpr const char* KEYS[] = {
    "Yes", "No", "OK", "Cancel", "Close",
    "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec",
    "Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat",
    "Calendar", "Calculator", "Time", "Hour", "Min.", "Sec.",
    "Error", "Alert", "Ignore & Continue", "Abort Application",
    "Band", "No Graph Available", "Select File", "Filtered Files",
};
// clang-format on

struct Translation {
    Ref<MapNode> data;
    Value localeId;
};

constinit Immortal<Translation> translation;

Ref<VectorNode> makeKeys()
{
    auto keys = make<VectorNode>(NodeList(), VectorTypeNode::strVecType());
    for (const char* key : KEYS)
        keys->add(make<StrNode>(key));
    return keys;
}

} // namespace

QString get(const QString& key)
{
    if (!translation->data)
        return key;
    const Value text = translation->data->get(StrNode(key))->sub(*translation->localeId);
    return text->is<StrNode>() ? text->toString() : key;
}

void init(MapNode& data, int localeId)
{
    *translation = {&data, IntNode::create(localeId)};
    MessageBox::labels() = {get("OK"), get("Cancel"), get("Yes"), get("No"), get("Close")};
}

Ref<VectorNode> getKeys()
{
    static Immortal<Ref<VectorNode>> keys(makeKeys());
    return *keys;
}

} // namespace zun::ML
