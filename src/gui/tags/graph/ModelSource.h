// The `data` and `model` properties of a drawn tag: it is drawn from the script's own vector until a method is named,
// and from that method ever after. The tag must trace it.
#pragma once

#include "gui/tags/graph/GuiDrawn.h"

namespace zun {

class ModelSource {
public:
    // Asking for more would hold up the program for minutes, and nothing could be made out in the drawing.
    static constexpr int MOST_ITEMS = 2'000'000;

    // The noun starts the message about data that is no vector: "Pie graph".
    ModelSource(GuiDrawn& tag, const char* noun, const Signature& signature)
        : m_tag(tag), m_noun(noun), m_signature(signature)
    {}

    // The vector last given, even while it is not used; a null pointer when there is none.
    const Ref<VectorNode>& getData() const { return m_data; }
    Value getDataOrNull() const { return m_data ? Value(m_data) : NullNode::self; }
    int countData() const { return m_data && isDrawable(double(m_data->size())) ? int(m_data->size()) : 0; }
    const ScriptMethod& getMethod() const { return m_method; }
    bool isScripted() const { return bool(m_method); }

    // Only a vector that replaces one in use refreshes the tag.
    void processData(Location location, AbsNode& value);
    void processModel(const PropWrite& write);

    // Calls the method with the tag, the command and the arguments. A failure is reported and gives a null pointer,
    // and so does, without a call, every question of a pass that keeps failing.
    Value ask(SymNode* command, std::initializer_list<Value> args);

    // The answer as a count from 0 to MOST_ITEMS. A larger one is reported and, like a failure, gives 0.
    int askCount(SymNode* command, std::initializer_list<Value> args);

    // False, after a report, beyond MOST_ITEMS.
    bool isDrawable(double count) const;

    // Nothing in a pass that keeps failing, and where the report of a bad colour throws.
    std::optional<QColor> parseColor(const AbsNode& value) const;

    void trace(Tracer& tracer);

private:
    GuiDrawn& m_tag;
    const char* m_noun;
    Signature m_signature;
    Ref<VectorNode> m_data;
    ScriptMethod m_method;
};

// The null value when the element is no map or lacks the key.
Value entryOf(const AbsNode& element, const QString& key);

// The table with the tag's `data` and `model` added.
template <class Tag>
PropTable withModelProps(const PropTable& table, ModelSource Tag::*source)
{
    const auto getData = [source](Tag& tag) { return (tag.*source).getData(); };
    const auto setData = [source](Tag& tag, const PropWrite& write) {
        (tag.*source).processData(write.location, write.value);
    };
    const auto getModel = [source](Tag& tag) { return (tag.*source).getMethod().identifier(); };
    const auto setModel = [source](Tag& tag, const PropWrite& write) { (tag.*source).processModel(write); };
    return extend<Tag>(table, {{Globals::DATA, Kind::Vector, getData, setData},
                               {Globals::MODEL, Kind::Identifier, getModel, setModel}});
}

} // namespace zun
