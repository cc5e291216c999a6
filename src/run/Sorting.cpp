#include "run/Sorting.h"

#include "parse/node/value/Values.h"
#include "run/Env.h"
#include "run/Util.h"
#include "run/obj/ClassObj.h"

#include <numeric>

namespace zun::Util {

namespace {

// A map's entry, an object's field (void when it has none), or else the value itself.
Value valueUnder(Env& env, Location location, const Value& record, const AbsNode* key)
{
    if (!key)
        return record;
    if (auto* object = record->as<ClassObj>())
        return object->getNamedField(env, location, key->getName(), false);
    return record->is<MapNode>() ? record->sub(*key) : record;
}

// Stable, and in bounds whatever `before` answers.
template <class T, class Before>
void mergeSort(std::vector<T>& items, Before before)
{
    const size_t count = items.size();
    std::vector<T> merged(count);
    for (size_t width = 1; width < count; width *= 2) {
        for (size_t start = 0; start < count; start += 2 * width) {
            const size_t middle = std::min(start + width, count);
            const size_t end = std::min(middle + width, count);
            for (size_t left = start, right = middle, next = start; next < end; ++next) {
                const bool takeRight = left == middle || (right < end && before(items[right], items[left]));
                merged[next] = items[takeRight ? right : left];
                right += takeRight;
                left += !takeRight;
            }
        }
        items.swap(merged);
    }
}

// Numbers of one class are the commonest elements, and sort much faster beside their nodes than through them.
bool sortIfNumbers(NodeList& elements, bool ascending)
{
    const NodeKind kind = elements.front()->kind();
    if (!std::ranges::all_of(elements, [=](const Value& value) { return value->isNumLike() && value->kind() == kind; }))
        return false;
    struct Item {
        double number;
        size_t position;
    };
    std::vector<Item> items;
    items.reserve(elements.size());
    for (const Value& value : elements)
        items.push_back({ascending ? value->asNum() : -value->asNum(), items.size()});
    mergeSort(items, [](const Item& a, const Item& b) { return a.number < b.number; });

    NodeList sorted;
    sorted.reserve(elements.size());
    for (const Item& item : items)
        sorted.push_back(std::move(elements[item.position]));
    elements = std::move(sorted);
    return true;
}

// Reads the keys of every element once, and then compares elements by their positions.
class KeyTable {
public:
    KeyTable(Env& env, Location location, const NodeList& elements, const NodeList* keys, bool ascending)
        : m_env(env), m_location(location)
    {
        const int sign = ascending ? 1 : -1;
        if (!keys) {
            m_columns.push_back({elements, sign});
            return;
        }
        for (const Value& key : NodeList(*keys)) {
            const auto* reversed = key->as<PairNode>();
            m_columns.push_back({readColumn(elements, reversed ? reversed->getHead() : key), reversed ? -sign : sign});
        }
    }

    bool before(size_t a, size_t b)
    {
        try {
            for (const auto& [values, sign] : m_columns) {
                if (!values[a] || !values[b])
                    break;
                if (const int order = values[a]->compareTo(*values[b]))
                    return (order < 0) == (sign > 0);
            }
        } catch (const std::exception& error) {
            reportFirst(error);
        }
        return false;
    }

private:
    struct Column {
        NodeList values; // a null pointer where the key could not be read
        int sign;
    };

    NodeList readColumn(const NodeList& elements, const Value key)
    {
        NodeList values(elements.size());
        for (size_t i = 0; i < elements.size(); ++i) {
            try {
                values[i] = valueUnder(m_env, m_location, elements[i], key.get());
            } catch (const std::exception& error) {
                reportFirst(error);
            }
        }
        return values;
    }

    // What fails for one element mostly fails for all.
    void reportFirst(const std::exception& error)
    {
        if (!std::exchange(m_reported, true))
            m_env.runtimeError(m_location, error);
    }

    Env& m_env;
    Location m_location;
    std::vector<Column> m_columns;
    bool m_reported = false;
};

// From `start` to the end that holds the greatest elements: the first that shares the longest prefix with the text.
qsizetype narrow(const VectorNode& vector, const QString& text, const AbsNode* key, qsizetype start, bool ascending)
{
    qsizetype best = start;
    qsizetype bestLength = 0;
    for (qsizetype at = start; vector.hasIndex(at) && bestLength < text.size(); at += ascending ? 1 : -1) {
        Value element = vector.get(at);
        if (key && element->is<MapNode>())
            element = element->sub(*key);
        if (const qsizetype length = commonPrefixLength(text, element->toString(), true); length > bestLength) {
            best = at;
            bestLength = length;
        }
    }
    return best;
}

} // namespace

void sort(Env& env, Location location, NodeList& elements, const NodeList* keys, bool ascending)
{
    if (elements.size() < 2 || (!keys && sortIfNumbers(elements, ascending)))
        return;

    // Reading a static field may run its initialiser, which may change the vector.
    const NodeList unsorted = elements;
    KeyTable table(env, location, unsorted, keys, ascending);
    std::vector<size_t> order(unsorted.size());
    std::iota(order.begin(), order.end(), 0);
    mergeSort(order, [&](size_t a, size_t b) { return table.before(a, b); });

    elements.clear();
    for (const size_t position : order)
        elements.push_back(unsorted[position]);
}

std::optional<qsizetype> search(Env& env, Location location, const VectorNode& vector, const Value& item,
                                const AbsNode* key, bool ascending)
{
    if (vector.isEmpty())
        return std::nullopt;
    const Value sought = valueUnder(env, location, item, key);
    qsizetype position = 0;
    for (qsizetype low = 0, high = vector.size() - 1; low <= high;) {
        position = (low + high) / 2;
        const Value probed = valueUnder(env, location, vector.get(position), key);
        const int order = sought->compareTo(*probed);
        if (order == 0)
            break;
        if ((order > 0) == ascending)
            low = position + 1;
        else
            high = position - 1;
    }
    const auto* text = item->as<StrNode>();
    return text ? narrow(vector, text->getValue(), key, position, ascending) : position;
}

} // namespace zun::Util
