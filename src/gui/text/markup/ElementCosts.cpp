// The measures of the whole page follow the elements that Qt keeps open, as the bounds do, but unbounded.

#include "gui/text/markup/ElementCosts.h"

#include "gui/text/SheetReading.h"
#include "gui/text/markup/OpenElements.h"

#include <algorithm>
#include <tuple>
#include <utility>

namespace zun::markupdetail {

namespace {

// Whether a tag may be an element that a compound of a selector matches: by its name, classes and id. What else the
// compound asks of it is taken to match, unless `strictly`.
class CompoundTest {
public:
    explicit CompoundTest(QStringView compound)
    {
        const QStringView plain =
            compound.first(std::ranges::find_first_of(compound, QStringView(u":[(")) - compound.begin());
        m_extras = plain.size() < compound.size();
        for (std::optional<css::Word> word = css::nextWord(plain, 0); word;
             word = css::nextWord(plain, word->name.end() - plain.begin())) {
            const QString name = word->name.toString();
            if (word->mark == u"#")
                m_ids.append(name);
            else if (word->mark == u".")
                m_classes.append(name);
            else if (word->start == 0)
                m_name = name.toLower();
        }
        m_nothing = compound.startsWith(u'*'); // Qt reads "*" as a name that no element has
        // Of a compound of many classes, an element is taken to be one and to be no stop, unread.
        m_manyClasses = m_classes.size() > MOST_CLASSES_TESTED;
    }

    bool matches(const Tag& tag, const Names& names, std::span<const Attributes> attributes, bool strictly) const
    {
        if (m_nothing || (strictly && (m_extras || m_manyClasses))
            || (!m_name.isEmpty() && names.text(tag.name) != m_name))
            return false;
        if ((m_classes.isEmpty() || m_manyClasses) && m_ids.isEmpty())
            return true;
        if (tag.attributes < 0)
            return false;
        // Qt matches classes and ids in their own case; an element that may match is one in any case.
        const Qt::CaseSensitivity cases = strictly ? Qt::CaseSensitive : Qt::CaseInsensitive;
        const Attributes& of = attributes[tag.attributes];
        const QList<QStringView> own = of.classes.split(u' ', Qt::SkipEmptyParts);
        const auto hasClass = [&](const QString& name) {
            return std::ranges::any_of(own, [&](QStringView word) { return word.compare(name, cases) == 0; });
        };
        return (m_manyClasses || std::ranges::all_of(m_classes, hasClass))
               && std::ranges::all_of(m_ids, [&](const QString& id) { return of.id.compare(id, cases) == 0; });
    }

private:
    QString m_name;
    QList<QString> m_classes;
    QList<QString> m_ids;
    bool m_extras = false;
    bool m_nothing = false;
    bool m_manyClasses = false;
    static constexpr qsizetype MOST_CLASSES_TESTED = 8;
};

// Each element looks at itself and at each element open around it: how many looks the page's elements take, and what
// they come to at the weight of each element looked at.
template <typename Weight>
std::pair<qint64, qint64> weighedLooks(const std::vector<Tag>& tags, const Names& names, Weight&& weightOf)
{
    OpenElements elements(false, names);
    qint64 looks = 0;
    qint64 own = 0; // of the looks at the elements themselves
    for (const Tag& tag : tags) {
        if (tag.kind == Tag::Closing)
            elements.close(tag);
        if (tag.kind != Tag::Opening || tag.name == 0)
            continue;
        elements.open(tag);
        Element* const last = elements.last();
        if (!last || last->opening != &tag)
            continue;
        looks = std::min(looks + last->depth + 1, MOST_LOOKS);
        if (const qint64 weight = weightOf(tag); weight > 0) {
            own = std::min(own + weight, MOST_LOOKS);
            elements.addLookCost(*last, weight);
        }
    }
    return {looks, std::min(own + elements.looks(), MOST_LOOKS)};
}

} // namespace

qint64 siblingWalks(const std::vector<Tag>& tags, const Names& names, std::span<const Attributes> attributes,
                    QStringView before, QStringView subject, bool adjacent)
{
    const CompoundTest stop(before);
    const CompoundTest of(subject);
    OpenElements elements(false, names);
    Element root;
    qint64 own = 0;          // of the looks at the elements that the subject matches themselves
    qsizetype textFrom = -1; // where text would make a node of its own
    for (const Tag& tag : tags) {
        if (textFrom >= 0 && tag.start > textFrom) {
            Element* const innermost = elements.last();
            ++(innermost ? *innermost : root).children;
        }
        textFrom = -1;
        if (tag.kind == Tag::Closing) {
            elements.close(tag);
            textFrom = tag.end;
            continue;
        }
        if (tag.kind != Tag::Opening || tag.name == 0)
            continue;
        elements.open(tag);
        Element* const last = elements.last();
        const bool opened = last && last->opening == &tag;
        Element* const parent = opened ? elements.openElement(elements.depth() - 2) : last;
        Element& siblings = parent ? *parent : root;
        const qint64 at = siblings.children++;
        if (!opened)
            textFrom = tag.end;
        if (opened && of.matches(tag, names, attributes, false)) {
            const qint64 from = adjacent ? std::max(at - 1, qint64(0)) : siblings.lastStop + 1;
            const qint64 walk =
                std::min((at - from) * SIBLING_STEP + (at + from + 1) * (at - from) / 2 / SIBLINGS_PER_TEST,
                         MOST_LOOKS / 100'000'000);
            own = std::min(own + walk, MOST_LOOKS);
            elements.addLookCost(*last, walk);
        }
        if (stop.matches(tag, names, attributes, true))
            siblings.lastStop = at;
    }
    return std::min(own + elements.looks(), MOST_LOOKS);
}

PageElements::Looks looksOf(const std::vector<Tag>& tags, const Names& names, std::span<const Attributes> attributes)
{
    PageElements::Looks looks;
    bool attributed = false;
    std::tie(looks.all, looks.classed) = weighedLooks(tags, names, [&](const Tag& tag) -> qint64 {
        attributed = attributed || tag.keys > 1;
        if (tag.attributes < 0)
            return 0;
        return SheetLooks::classesRead(classPiecesOf(attributes[tag.attributes].classes));
    });
    if (attributed)
        looks.attributed =
            weighedLooks(tags, names, [](const Tag& tag) { return SheetLooks::attributesRead(tag.keys); }).second;
    return looks;
}

qint64 looksAtAll(const std::vector<Tag>& tags, const Names& names)
{
    return weighedLooks(tags, names, [](const Tag&) { return qint64(0); }).first;
}

PageElements::WalksOut walksOutOf(const std::vector<Tag>& tags, const Names& names,
                                  std::span<const Attributes> attributes, QStringView stop)
{
    struct Open {
        NameId name = 0;
        const Tag* opening = nullptr;
        qint64 openedBefore = 0; // the elements opened before it
        qint64 classed = 0;      // what the elements around it add to a step that tests for a class
        qint64 ownClassed = 0;   // and what it adds
        bool stops = false;
        PageElements::Walks walk; // out from it
    };
    using Walks = PageElements::Walks;
    const auto add = [](Walks& to, const Walks& walks) {
        to.looks = std::min(to.looks + walks.looks, MOST_LOOKS);
        to.steps = std::min(to.steps + walks.steps, MOST_LOOKS);
        to.classed = std::min(to.classed + walks.classed, MOST_LOOKS);
    };
    const auto times = [](qint64 looks, qint64 each) {
        return each > 0 && looks > MOST_LOOKS / each ? MOST_LOOKS : looks * each;
    };
    const std::optional<CompoundTest> stopTest =
        stop.isEmpty() ? std::nullopt : std::optional<CompoundTest>(std::in_place, stop);
    PageElements::WalksOut out;
    std::vector<Walks> byName(names.size());
    std::vector<Open> open;
    std::vector<qsizetype> stopsOpen; // of the open elements that the stop matches, innermost last
    qint64 opened = 0;
    const auto leave = [&] {
        const Open& element = open.back();
        const qint64 looks = opened - element.openedBefore;
        const Walks walks{
            .looks = looks, .steps = times(looks, element.walk.steps), .classed = times(looks, element.walk.classed)};
        add(out.all, walks);
        add(byName[element.name], walks);
        if (element.opening && element.opening->attributes >= 0) {
            const Attributes& own = attributes[element.opening->attributes];
            for (const QStringView word : QStringTokenizer(own.classes, u' ', Qt::SkipEmptyParts))
                add(out.classes[word.toString().toLower()], walks);
            if (!own.id.isEmpty())
                add(out.ids[own.id.toString().toLower()], walks);
        }
        if (element.stops)
            stopsOpen.pop_back();
        open.pop_back();
    };
    const auto enter = [&](const Element& element) {
        qint64 own = 0;
        qint64 others = 0; // attributes but the classes and the id
        if (const Tag* tag = element.opening; tag && tag->attributes >= 0) {
            const Attributes& of = attributes[tag->attributes];
            own = PageElements::CLASS_WORD_STEP * classPiecesOf(of.classes);
            others = std::max(qint64(tag->keys) - !of.classes.isEmpty() - !of.id.isEmpty(), qint64(0));
        } else if (tag) {
            others = tag->keys;
        }
        if (others > 0)
            own += PageElements::OTHER_ATTRIBUTE_STEP + (others - 1) * PageElements::FURTHER_ATTRIBUTE_STEP;
        const auto depth = qint64(open.size());
        const qint64 classed = open.empty() ? 0 : std::min(open.back().classed + open.back().ownClassed, MOST_LOOKS);
        // To the stop and past its test, or to the root.
        Walks walk{.steps = depth, .classed = classed};
        if (!stopsOpen.empty()) {
            const Open& nearest = open[std::size_t(stopsOpen.back())];
            walk = {.steps = depth - qint64(stopsOpen.back()), .classed = classed - nearest.classed};
        }
        const bool stops = stopTest && element.opening && stopTest->matches(*element.opening, names, attributes, true);
        open.push_back({element.name, element.opening, opened++, classed, own, stops, walk});
        if (stops)
            stopsOpen.push_back(depth);
    };
    OpenElements elements(false, names);
    const auto follow = [&] {
        // Qt only closes and opens elements innermost first.
        auto kept = std::min(qsizetype(open.size()), elements.depth());
        while (kept > 0) {
            const Element& element = *elements.openElement(kept - 1);
            const Open& was = open[std::size_t(kept) - 1];
            if (was.opening == element.opening && was.name == element.name)
                break;
            --kept;
        }
        while (qsizetype(open.size()) > kept)
            leave();
        for (qsizetype depth = kept; depth < elements.depth(); ++depth)
            enter(*elements.openElement(depth));
    };
    for (const Tag& tag : tags) {
        if (tag.kind == Tag::Closing)
            elements.close(tag);
        else if (tag.kind == Tag::Opening && tag.name != 0)
            elements.open(tag);
        else
            continue;
        follow();
    }
    while (!open.empty())
        leave();
    for (NameId name = 1; name < names.size(); ++name) {
        if (byName[name].looks > 0)
            out.names.insert(names.text(name), byName[name]);
    }
    return out;
}

} // namespace zun::markupdetail
