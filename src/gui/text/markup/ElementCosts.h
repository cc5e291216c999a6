// What the elements of a page cost Qt as the reader finds them on the tree that Qt would make: each look at an open
// element, by what the page's sheets hold for it, and the measures that the style's costs ask of the whole page (the
// looks at its elements, the walks out from them to the elements around, and the walks back over their siblings).
#pragma once

#include "gui/text/StyleCosts.h"
#include "gui/text/markup/Names.h"
#include "gui/text/markup/Tag.h"

#include <QHash>
#include <QList>
#include <QStringTokenizer>

#include <optional>
#include <span>
#include <vector>

namespace zun::markupdetail {

// What each look that Qt takes at an open element costs, by what the page's sheets hold for its name, its classes and
// its id, in the units of SheetLooks. A rule that walks out from its subject to an element that a compound matches
// stops at the nearest such that is open, and else at the page's root.
class LookCosts {
public:
    LookCosts() = default; // of a page without a sheet
    LookCosts(SheetLooks sheet, const Names& names, std::span<const Attributes> attributes)
        : m_sheet(std::move(sheet)), m_attributes(attributes), m_named(names.size()), m_stopsOfName(names.size())
    {
        for (NameId name = 1; name < names.size(); ++name)
            m_named[name] = m_sheet.ofName(names.text(name));
        const QList<SheetLooks::Stop>& stops = m_sheet.stops();
        for (int stop = 0; stop < stops.size(); ++stop) {
            const SheetLooks::Stop& of = stops[stop];
            const std::optional<NameId> name = of.name.isEmpty() ? NameId(0) : names.find(of.name);
            if (!name) {
                continue; // no element has it
            } else if (of.classes.isEmpty()) {
                m_stopsOfName[*name].push_back(stop);
            } else if (QList<Stop>& ofClass = m_stopsOfClass[of.classes.front()];
                       ofClass.size() < MOST_STOPS_OF_CLASS) {
                ofClass.append({stop, *name, of.classes.sliced(1)});
            }
        }
    }

    qsizetype stops() const { return m_sheet.stops().size(); }

    // Of an element that has so many open around it, given the steps from it to the nearest open element at which
    // a walk stops.
    template <typename StepsTo>
    qint64 of(NameId name, const Tag* tag, qsizetype depth, StepsTo&& stepsTo) const
    {
        qint64 cost = m_sheet.each();
        qint64 steps = 0;
        const auto add = [&](const SheetLooks::Subject* subject) {
            if (!subject)
                return;
            cost += subject->cost;
            steps += subject->walks * depth;
            for (const int stop : subject->nearest)
                steps += stepsTo(stop);
        };
        const SheetLooks::Subject* named = name < m_named.size() ? m_named[name] : nullptr;
        add(named);
        add(&m_sheet.ofEvery());
        if (tag && tag->attributes >= 0 && m_sheet.namesClassesOrIds()) {
            const Attributes& attributes = m_attributes[tag->attributes];
            qint64 classes = 0;
            for (const QStringView word : QStringTokenizer(attributes.classes, u' ', Qt::SkipEmptyParts)) {
                if (++classes <= MOST_CLASSES_READ)
                    add(m_sheet.ofClass(word));
            }
            if (const qint64 pieces = classPiecesOf(attributes.classes); pieces > 0) {
                const qint64 tests = m_sheet.classTests() + (named ? named->classTests : 0);
                cost += tests * SheetLooks::classesRead(pieces);
            }
            if (!attributes.id.isEmpty())
                add(m_sheet.ofId(attributes.id));
        }
        if (tag && tag->keys > 1) {
            const qint64 tests = m_sheet.attributeTests() + (named ? named->classTests : 0);
            cost += tests * SheetLooks::attributesRead(tag->keys);
        }
        return cost + steps * SheetLooks::WALK_STEP;
    }

    // The stops that an element is, into `stops`.
    void stopsAt(NameId name, const Tag* tag, std::vector<int>& stops) const
    {
        if (name < m_stopsOfName.size())
            stops.insert(stops.end(), m_stopsOfName[name].begin(), m_stopsOfName[name].end());
        if (m_stopsOfClass.isEmpty() || !tag || tag->attributes < 0)
            return;
        // Qt matches classes in their own case.
        QList<QStringView> words = m_attributes[tag->attributes].classes.split(u' ', Qt::SkipEmptyParts);
        words.resize(std::min(words.size(), MOST_CLASSES_READ));
        for (const QStringView word : std::as_const(words)) {
            const auto found = m_stopsOfClass.constFind(word.toString());
            if (found == m_stopsOfClass.cend())
                continue;
            for (const Stop& stop : *found) {
                if ((stop.name == 0 || stop.name == name)
                    && std::ranges::all_of(stop.moreClasses,
                                           [&words](const QString& more) { return words.contains(more); }))
                    stops.push_back(stop.id);
            }
        }
    }

private:
    // Of an element's classes, so many are read; a stop of a class is followed for so many rules.
    static constexpr qsizetype MOST_CLASSES_READ = 64;
    static constexpr qsizetype MOST_STOPS_OF_CLASS = 32;

    struct Stop {
        int id = 0;
        NameId name = 0; // or any
        QList<QString> moreClasses;
    };

    SheetLooks m_sheet;
    std::span<const Attributes> m_attributes;
    std::vector<const SheetLooks::Subject*> m_named; // by name
    std::vector<std::vector<int>> m_stopsOfName;     // by name, of those without classes
    QHash<QString, QList<Stop>> m_stopsOfClass;      // by the first class
};

// What Qt takes, in tests, for a rule "before ~ subject", or "before + subject" where `adjacent`, as PageElements
// asks. Qt makes a node for each element, and one for text that follows the end of an element or an element that holds
// nothing; the walk goes back over these to the nearest earlier sibling that `before` matches, or to the first, or
// only to the one before, at each look at the element.
qint64 siblingWalks(const std::vector<Tag>& tags, const Names& names, std::span<const Attributes> attributes,
                    QStringView before, QStringView subject, bool adjacent);

// A page asks this for only so many rules; beyond them, each walks back over all the siblings before every element.
constexpr int MOST_SIBLING_RULES = 8;

// A look at an element with classes costs each test of a rule for a class more, by its classes; one at an element of
// many attributes costs each test of a rule for a class or an attribute more, by its attributes.
PageElements::Looks looksOf(const std::vector<Tag>& tags, const Names& names, std::span<const Attributes> attributes);
// Only how many looks, which is found in one pass.
qint64 looksAtAll(const std::vector<Tag>& tags, const Names& names);

// Each element that Qt keeps open is looked at by itself and by each element opened inside it, and a walk out from it
// steps to each element around it, as far as the nearest that the stop matches, if there is one.
PageElements::WalksOut walksOutOf(const std::vector<Tag>& tags, const Names& names,
                                  std::span<const Attributes> attributes, QStringView stop);

// A page asks this for walks to so many stops; beyond them, each walks out to the root.
constexpr qsizetype MOST_STOPS_WALKED = 8;

} // namespace zun::markupdetail
