// The elements that Qt's importer keeps open as it reads a page, and those that a bound closed early beside them; what
// Qt closes or makes up before each element, and what the looks at the open elements have cost so far. With bounds, it
// says what to write where an element would nest too deep.
#pragma once

#include "gui/text/PageMarkup.h"
#include "gui/text/markup/Edits.h"
#include "gui/text/markup/ElementCosts.h"
#include "gui/text/markup/Names.h"
#include "gui/text/markup/Tag.h"

#include <QList>
#include <QString>

#include <algorithm>
#include <memory>
#include <optional>
#include <span>
#include <utility>
#include <vector>

namespace zun::markupdetail {

// Each element costs Qt a look at all those around it, from 25 ns for inline elements to 70 ns for lists where the page
// has no sheet, and more by what its sheets hold for each element looked at (LookCosts). Elements nest as the page has
// them while those looks cost Qt no more than this many without a sheet (one to three seconds), and no deeper than
// DEEPEST_NESTING; beyond it, an element follows the last of its name instead of lying inside it once that lies this
// deep, and none lies deeper than the deepest that stays costly.
constexpr qint64 MOST_NESTING_COST = 40'000'000 * SheetLooks::PLAIN;
constexpr qsizetype SENSIBLE_DEPTH = 48;
constexpr qsizetype DEEPEST_COSTLY_NESTING = 64; // reached only by ever new names, or made-up tables

// Of a list, or of what its items lie in, once a break has opened it again.
struct ListPart {
    qsizetype goesOn;   // the edit that opened it
    QString numbering;  // the style that tells that part where its numbers go on from
    QString reopening;  // the tag that it wrote, up to its attributes' end
    qsizetype start;    // of the part
    qint64 itemsBefore; // in the parts before
};

// Kept small, as one is made for each element of the page: what few elements need lies apart.
struct Element {
    NameId name = 0;
    Known known = Known::Other;
    bool isClosed = false;        // by a bound, where the page keeps it open
    bool hides = false;           // what it holds
    qsizetype depth = 0;          // the elements open around it
    qint64 lookCost = 0;          // of each look that Qt takes at it
    std::uint32_t stops = 0;      // at which walks out from elements inside it stop
    qint64 children = 0;          // the nodes that Qt has made in it so far
    qint64 lastStop = -1;         // of those, the last at which a walk back over siblings stops
    const Tag* opening = nullptr; // none for what Qt makes up
    qsizetype sameName = -1;      // the index of the last element of its name before it
    // Of a list, and what its items lie in:
    qint64 items = 0; // since it began or went on
    std::unique_ptr<ListPart> part;
    // Of a style element, whose own text runs to its first element:
    std::optional<qsizetype> textEnd;
    std::vector<const Tag*> strayClosings; // within that text, closing nothing
};

// The elements that Qt keeps open, innermost last, including the tables and rows that it makes up for cells and rows
// found outside them. Beside them lie those that a bound closed early: the page's closing tag for one of these closes
// only what opened inside it since, and never an element around it of the same name, which would show what a hidden
// element holds.
class OpenElements {
public:
    // Unbounded, it only follows the page. The tags opened and closed, and these names, outlive it.
    OpenElements(bool bounded, const Names& names, LookCosts costs = {})
        : m_bounded(bounded), m_names(names), m_costs(std::move(costs)), m_stopsOpen(m_costs.stops()),
          m_lastOfName(names.size(), -1), m_openOfName(names.size())
    {}

    const Names& names() const { return m_names; }

    struct Opening {
        QString closings;     // to put before the element
        bool defused = false; // the tag is to be shown as text, which a hidden element hides
        bool dropped = false; // or left out, since no closing tag could end what it lies in
        bool emptied = false; // or made to close itself, since no closing tag could end it
    };

    // Once a bound has acted, an element that no closing tag could end is made to close itself where it would lie
    // deeper than is sensible, unless it opens again a part of a list, has an attribute, which may give what follows
    // it a style or a direction, or nothing follows it: Qt shows nothing of it. One with an attribute stays open as
    // deep as a bound allows.
    Opening open(const Tag& tag, bool again = false)
    {
        const NameId name = tag.name;
        const bool holds = name != 0 && !tag.closesItself && !holdsNothing(tag.known);
        if (m_hasActed && !again && !tag.endsPage && tag.keys == 0 && holds && isUnclosable(name, tag.known)
            && depth() >= SENSIBLE_DEPTH)
            return {.emptied = true};
        const bool endsStyleText = holdsStyleTextAt(tag.start);
        // What a hidden element holds stays in it, and an element that no closing tag could end stays open: a bound
        // closes nothing around either.
        const qsizetype hiddenFloor = m_hidden.empty() ? 0 : m_hidden.back() + 1;
        const qsizetype floor = std::max(hiddenFloor, m_unclosable.empty() ? 0 : m_unclosable.back() + 1);
        QString closings;
        const bool costly = m_looks > MOST_NESTING_COST;
        m_looks = std::min(m_looks + m_openCost, MOST_LOOKS);
        const qsizetype deepest = costly ? DEEPEST_COSTLY_NESTING : DEEPEST_NESTING;
        if (m_bounded && holds && costly) {
            if (const qsizetype same = openDepthOf(name); same >= SENSIBLE_DEPTH && same >= floor) {
                closings = closingTag(m_names.text(name));
                closeEarly(same);
            }
        }
        for (;;) {
            const Settled settled = settle(tag.known);
            if (!m_bounded || settled.kept + qsizetype(settled.madeUp.size()) + holds <= deepest) {
                keepOpen(settled.kept);
                for (const Known madeUp : settled.madeUp)
                    push(NameId(madeUp), madeUp);
                if (holds)
                    push(name, tag.known, &tag);
                if (endsStyleText && !closings.isEmpty())
                    closings.prepend(ENDS_STYLE_TEXT);
                return {closings};
            }
            if (depth() <= floor) {
                // What nests no deeper stays, and so does an element that nothing follows.
                if ((!holds || tag.endsPage) && settled.madeUp.empty()) {
                    keepOpen(settled.kept);
                    return {closings};
                }
                // Shown as text, which the hidden element hides, or left out; its closing tag closes nothing.
                if (holds)
                    push(name, tag.known, &tag, true);
                const bool hidden = hiddenFloor == floor;
                return {(endsStyleText ? ENDS_STYLE_TEXT.toString() : QString()) + closings, hidden, !hidden};
            }
            closings += closingTag(m_names.text(openAt(depth() - 1).name));
            closeEarly(depth() - 1);
        }
    }

    struct Closing {
        QString closings; // to put before the tag
        QString unnaming; // to put in front of its name
    };

    // What to write, if Qt would read the page's closing tag otherwise: where it closes an element that a bound closed
    // early, only those opened since are closed, and the page's tag is made to name none.
    std::optional<Closing> close(const Tag& tag)
    {
        const qsizetype index = indexOf(tag);
        if (index < 0)
            return std::nullopt;
        if (!m_elements[index].isClosed) {
            drop(index);
            return std::nullopt;
        }
        Closing closing;
        QString& closings = closing.closings;
        for (qsizetype depth = this->depth() - 1; depth >= 0 && m_open[depth] > index; --depth)
            closings += closingTag(m_names.text(openAt(depth).name));
        if (!closings.isEmpty() && holdsStyleTextAt(tag.start))
            closings.prepend(ENDS_STYLE_TEXT);
        drop(index);
        closing.unnaming = "!";
        // A name that no tag has is no open element's.
        for (std::optional<NameId> unnamed;
             (unnamed = m_names.find(closing.unnaming + m_names.text(tag.name))) && openDepthOf(*unnamed) >= 0;)
            closing.unnaming += '!';
        return closing;
    }

    // Closes the list, with all inside it.
    void closeList(const Element& list) { drop(&list - m_elements.data()); }

    // Whether the innermost element is a style element whose own text runs as far as here.
    bool holdsStyleTextAt(qsizetype at) const
    {
        if (m_open.empty() || openAt(depth() - 1).known != Known::Style)
            return false;
        const std::optional<qsizetype>& textEnd = openAt(depth() - 1).textEnd;
        return !textEnd || *textEnd >= at;
    }

    qsizetype depth() const { return qsizetype(m_open.size()); }

    // Whether an element of this name lies open around the element that the tag has just opened, or around the place
    // of a tag that opened none.
    bool isOpenAround(NameId name, const Tag& tag) const
    {
        const std::vector<qsizetype>& open = m_openOfName[name];
        const bool opened = depth() > 0 && openAt(depth() - 1).opening == &tag;
        return !open.empty() && (!opened || open.back() < depth() - 1 || open.size() > 1);
    }
    Element* last() { return m_open.empty() ? nullptr : &m_elements[m_open.back()]; }
    Element* openElement(qsizetype depth) { return depth < 0 ? nullptr : &m_elements[m_open[depth]]; }

    // That each look at an element costs more, from now on; and what all the looks so far cost.
    void addLookCost(Element& element, qint64 cost)
    {
        element.lookCost += cost;
        if (!element.isClosed)
            m_openCost += cost;
    }
    qint64 looks() const { return m_looks; }

    // The element that a closing tag of this name ends, with all that it holds, if Qt keeps it open.
    Element* closing(const Tag& tag)
    {
        const qsizetype index = indexOf(tag);
        return index < 0 || m_elements[index].isClosed ? nullptr : &m_elements[index];
    }

    // Whether a closing tag of this name ends something, open or closed early.
    bool closesAny(const Tag& tag) const { return indexOf(tag) >= 0; }

    // The list that Qt adds an item to. Qt shows some elements even inside a hidden one, so an item counts wherever
    // it stands.
    Element* innermostList()
    {
        const qsizetype depth = std::max(openDepthOf(NameId(Known::Ul)), openDepthOf(NameId(Known::Ol)));
        return depth < 0 ? nullptr : &m_elements[m_open[depth]];
    }

    // Whether an element opened now may be hidden, so that a paragraph there may not end the one that is shown.
    bool insideHidden() const { return !m_hidden.empty(); }

    // The list and the elements that its next item would open inside, but for other items and what Qt made up.
    QList<Element*> withItems(Element& list)
    {
        QList<Element*> elements{&list};
        for (const qsizetype index : m_open) {
            Element& element = m_elements[index];
            if (index > &list - m_elements.data() && element.known != Known::Li && element.opening
                && element.opening->end > element.opening->start)
                elements.append(&element);
        }
        return elements;
    }

private:
    static bool isHidden(Known name)
    {
        return name == Known::Style || name == Known::Script || name == Known::Head || name == Known::Title;
    }

    const Element& openAt(qsizetype depth) const { return m_elements[m_open[depth]]; }

    // From an element at this depth, that Qt takes to the nearest open element at which a walk stops, or else to the
    // root.
    qsizetype stepsTo(int stop, qsizetype depth) const
    {
        const std::vector<qsizetype>& open = m_stopsOpen[stop];
        return open.empty() ? depth : depth - m_elements[open.back()].depth;
    }

    // Of the open element at this index, which is the last to have stops.
    void forgetStops(qsizetype index)
    {
        for (std::uint32_t stop = std::exchange(m_elements[index].stops, 0); stop > 0; --stop) {
            m_stopsOpen[m_openStops.back()].pop_back();
            m_openStops.pop_back();
        }
    }

    // Qt drops the blanks at the ends of a closing tag's name, so none names this element.
    bool isUnclosable(NameId name, Known known) const
    {
        if (!m_bounded || known != Known::Other)
            return false;
        const QString& text = m_names.text(name);
        return text.front().isSpace() || text.back().isSpace();
    }

    void push(NameId name, Known known, const Tag* opening = nullptr, bool isClosed = false)
    {
        const auto index = qsizetype(m_elements.size());
        Element& element = m_elements.emplace_back();
        element.name = name;
        element.known = known;
        element.opening = opening;
        element.depth = depth();
        if (m_bounded && !isClosed) {
            element.lookCost = m_costs.of(name, opening, element.depth,
                                          [this, &element](int stop) { return stepsTo(stop, element.depth); });
            const std::size_t before = m_openStops.size();
            m_costs.stopsAt(name, opening, m_openStops);
            element.stops = std::uint32_t(m_openStops.size() - before);
            for (std::size_t stop = before; stop < m_openStops.size(); ++stop)
                m_stopsOpen[m_openStops[stop]].push_back(index);
        }
        element.sameName = std::exchange(m_lastOfName[name], index);
        element.isClosed = isClosed;
        element.hides = isHidden(known);
        if (!isClosed && element.hides)
            m_hidden.push_back(depth());
        if (!isClosed && isUnclosable(name, known))
            m_unclosable.push_back(depth());
        if (!isClosed) {
            m_open.push_back(index);
            m_openOfName[name].push_back(element.depth);
            m_openCost += element.lookCost;
        }
        m_hasActed |= isClosed;
    }

    // Drops the element at this index, with all after it.
    void drop(qsizetype index)
    {
        while (!m_open.empty() && m_open.back() >= index) {
            m_openCost -= m_elements[m_open.back()].lookCost;
            m_openOfName[m_elements[m_open.back()].name].pop_back();
            forgetStops(m_open.back());
            m_open.pop_back();
        }
        while (qsizetype(m_elements.size()) > index) {
            const Element& last = m_elements.back();
            m_lastOfName[last.name] = last.sameName;
            m_elements.pop_back();
        }
        forgetHidden();
    }

    // Of those that are no longer open.
    void forgetHidden()
    {
        while (!m_hidden.empty() && m_hidden.back() >= depth())
            m_hidden.pop_back();
        while (!m_unclosable.empty() && m_unclosable.back() >= depth())
            m_unclosable.pop_back();
    }

    // Qt closes the open elements from this depth on.
    void keepOpen(qsizetype depth)
    {
        if (depth < this->depth())
            drop(m_open[depth]);
    }

    // A bound closes them; the page still may.
    void closeEarly(qsizetype depth)
    {
        for (qsizetype inner = this->depth() - 1; inner >= depth; --inner) {
            m_elements[m_open[inner]].isClosed = true;
            m_openCost -= m_elements[m_open[inner]].lookCost;
            m_openOfName[m_elements[m_open[inner]].name].pop_back();
            forgetStops(m_open[inner]);
        }
        m_open.resize(depth);
        forgetHidden();
        m_hasActed = true;
    }

    // Of the innermost element of this name, open or closed early.
    qsizetype indexOf(const Tag& tag) const { return tag.name == 0 ? -1 : m_lastOfName[tag.name]; }

    qsizetype openDepthOf(NameId name) const
    {
        const std::vector<qsizetype>& open = m_openOfName[name];
        return open.empty() ? -1 : open.back();
    }

    // What Qt takes for a block when it looks for the paragraph that a new one ends. Style has no say in it, and a
    // paragraph counts as inline.
    static constexpr Known BLOCKS[] = {
        Known::Blockquote, Known::Body, Known::Caption, Known::Center, Known::Dd,    Known::Div,
        Known::Dl,         Known::Dt,   Known::H1,      Known::H2,     Known::H3,    Known::H4,
        Known::H5,         Known::H6,   Known::Li,      Known::Ol,     Known::Pre,   Known::Qt,
        Known::Tbody,      Known::Td,   Known::Tfoot,   Known::Th,     Known::Thead, Known::Ul,
    };

    struct Settled {
        qsizetype kept;
        std::span<const Known> madeUp = {};
    };

    // What Qt closes, or makes up, before an element of this name.
    Settled settle(Known name) const
    {
        static constexpr Known TABLE[] = {Known::Table};
        static constexpr Known TABLE_AND_ROW[] = {Known::Table, Known::Tr};
        const auto nearest = [this](std::initializer_list<Known> wanted) {
            qsizetype depth = -1;
            for (const Known name : wanted)
                depth = std::max(depth, openDepthOf(NameId(name)));
            return depth;
        };
        const qsizetype all = depth();
        switch (name) {
        case Known::Td:
        case Known::Th:
            if (const qsizetype row = nearest({Known::Tr}); row >= 0)
                return {row + 1, {}};
            if (name == Known::Th)
                return {0, {}};
            return {all, TABLE_AND_ROW};
        case Known::Tr:
            if (nearest({Known::Table}) < 0)
                return {all, TABLE};
            return {nearest({Known::Table, Known::Thead, Known::Tbody, Known::Tfoot}) + 1, {}};
        case Known::Thead:
        case Known::Tbody:
        case Known::Tfoot:
        case Known::Caption: return {nearest({Known::Table}) + 1, {}};
        case Known::Dd: return {nearest({Known::Dt, Known::Dl}) + 1, {}};
        case Known::Dt: return {nearest({Known::Dl}) + 1, {}};
        default: break;
        }
        qsizetype kept = all;
        if (name == Known::Body || name == Known::Qt) {
            while (kept > 0 && openAt(kept - 1).known == Known::Head)
                --kept;
        } else if (name == Known::P) {
            // A paragraph ends the one that it stands in, and the inline elements that it holds.
            const qsizetype paragraph = openDepthOf(NameId(Known::P));
            qsizetype block = -1;
            for (const Known other : BLOCKS)
                block = std::max(block, openDepthOf(NameId(other)));
            if (paragraph > block)
                kept = paragraph;
        } else if (name == Known::Li && kept > 0 && openAt(kept - 1).known == name) {
            --kept;
        }
        return {kept, {}};
    }

    bool m_bounded;
    const Names& m_names;
    LookCosts m_costs;
    qint64 m_looks = 0;                               // what the looks that Qt would take at the elements so far cost
    qint64 m_openCost = 0;                            // of a look at each open element
    std::vector<int> m_openStops;                     // of the open elements, in order
    std::vector<std::vector<qsizetype>> m_stopsOpen;  // by stop, the open elements that are one, innermost last
    std::vector<Element> m_elements;                  // open or closed early
    std::vector<qsizetype> m_open;                    // of those, what Qt keeps open
    std::vector<qsizetype> m_hidden;                  // the depths among them of those that hide what they hold
    std::vector<qsizetype> m_unclosable;              // and of those that no closing tag could end
    bool m_hasActed = false;                          // a bound has closed an element, or made one close nothing
    std::vector<qsizetype> m_lastOfName;              // the index of the last element of each name among them, or -1
    std::vector<std::vector<qsizetype>> m_openOfName; // the depths of the open elements of each name, innermost last
};

} // namespace zun::markupdetail
