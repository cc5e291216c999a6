/*
 * Puts a drawn tag's questions to its script method and holds the data vector used when there is
 * none. Failures end here as a null pointer, a zero count or no colour, so a caller can finish its
 * pass.
 */
#include "gui/tags/graph/ModelSource.h"

#include "gui/GuiUtil.h"
#include "misc/Numbers.h"

namespace zun {

void ModelSource::processData(Location location, AbsNode& value)
{
    auto* vector = value.as<VectorNode>();
    // The exchange has to stay left of the &&: it stores the vector even while a method is in use.
    if (!vector)
        m_tag.env().error(location, m_noun + QString(" data must be a vector: ") + value.toString());
    else if (std::exchange(m_data, vector) && !isScripted())
        m_tag.refresh();
}

void ModelSource::processModel(const PropWrite& write)
{
    m_method.setIdentifier(write.env.checkId(write.location, write.value));
    m_method.forgetChoice();
}

Value ModelSource::ask(SymNode* command, std::initializer_list<Value> args)
{
    if (m_tag.keepsFailing())
        return nullptr;
    NodeList all;
    all.reserve(2 + args.size());
    all.emplace_back(&m_tag);
    all.emplace_back(command);
    all.insert(all.end(), args);
    // This stays a null pointer when the call throws, which sets a failure apart from the null
    // value as an answer.
    Value answer;
    m_tag.env().catchAll(&m_tag, [&] { answer = m_method.call(m_tag, m_signature, std::move(all)); });
    return answer;
}

int ModelSource::askCount(SymNode* command, std::initializer_list<Value> args)
{
    int count = 0;
    if (const Value answer = ask(command, args))
        m_tag.env().catchAll(&m_tag, [&] { count = answer->intValue(m_tag.env(), &m_tag); });
    // Negative counts become 0 without a report, since just positive ones reach isDrawable.
    return count > 0 && isDrawable(count) ? count : 0;
}

// The count is a double so that sums and vector sizes beyond the int range can be tested.
bool ModelSource::isDrawable(double count) const
{
    if (count > MOST_ITEMS)
        m_tag.env().runtimeError(&m_tag, Error(m_noun + QString(" has too many values: ") + numberText(count)));
    return count <= MOST_ITEMS;
}

std::optional<QColor> ModelSource::parseColor(const AbsNode& value) const
{
    if (m_tag.keepsFailing())
        return std::nullopt;
    try {
        return GuiUtil::parseColor(&m_tag.env(), &m_tag, value);
    } catch (const ZunThrow&) {
        return std::nullopt;
    }
}

void ModelSource::trace(Tracer& tracer)
{
    tracer(m_data);
    m_method.trace(tracer);
}

Value entryOf(const AbsNode& element, const QString& key)
{
    const auto* map = element.as<MapNode>();
    return map ? map->getNamed(key) : NullNode::self;
}

} // namespace zun
