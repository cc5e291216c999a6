// The lists of a page, bounded by what their items cost Qt: a list too long goes on in new ones, each opened again with
// all that its items lie in, whose numbers count on.
#pragma once

#include "gui/text/PageMarkup.h"
#include "gui/text/markup/Edits.h"
#include "gui/text/markup/OpenElements.h"
#include "gui/text/markup/Spans.h"
#include "gui/text/markup/Tag.h"

#include <QList>
#include <QString>

#include <algorithm>
#include <array>
#include <limits>
#include <memory>
#include <ranges>
#include <vector>

namespace zun::markupdetail {

// Each item that Qt adds to a list costs it a look at all the items before it, so a list costs Qt the square of its
// items: lists are left whole while the squares of their items, summed over the page, cost no more than this (some
// seconds), and beyond it go on in new ones, all as long as that sum allows but no shorter than the shortest part,
// whose numbers count on (LIST_GOES_ON).
constexpr qint64 MOST_LIST_COST = 100'000'000;
constexpr qint64 SHORTEST_LIST_PART = 100;

// The items of each list, counted as they come in the lists that Qt would keep open by their own tags and their items'.
// The items are plain while nothing but items stands in a list, and an item holds no element that makes a paragraph of
// its own but lists, and nothing behind a list.
class ListItems {
public:
    explicit ListItems(QList<qint64>& items) : m_items(items) {}

    // Of a tag and the text before it, whether the items stay plain.
    bool keepsPlain(const Tag& tag, QStringView textBefore) const
    {
        if (m_open.empty())
            return true;
        const Known name = tag.known;
        const Open& last = m_open.back();
        // What an item or a list holds besides its items, and what an item holds behind a list.
        if ((last.name != Known::Li || last.after) && (!std::ranges::all_of(textBefore, [](QChar c) {
                return c.isSpace();
            }) || !(tag.kind != Tag::Opening || name == Known::Li || (isList(name) && last.name == Known::Li))))
            return false;
        return !(last.name == Known::Li && tag.kind != Tag::Other && breaksItem(name));
    }

    bool inItem() const { return m_counts[slot(Known::Li)] > 0; }

    // Of an opening tag, whether an item found a list that Qt makes of it.
    bool open(const Tag& tag)
    {
        const Known name = tag.known;
        bool listed = true;
        if (name == Known::Li) {
            if (!m_open.empty() && m_open.back().name == Known::Li)
                close(Known::Li);
            const auto list = std::ranges::find_if(m_open | std::views::reverse,
                                                   [](const Open& open) { return open.name != Known::Li; });
            if (list != (m_open | std::views::reverse).end())
                ++m_items[list->list];
            else
                listed = false;
        }
        if ((isList(name) || name == Known::Li) && !tag.closesItself) {
            ++m_counts[slot(name)];
            m_open.push_back({name, isList(name) ? m_items.size() : -1});
            if (isList(name))
                m_items.append(0);
        }
        return listed;
    }

    // Of a list's or an item's closing tag.
    void close(Known name)
    {
        if (m_counts[slot(name)] == 0)
            return;
        for (Known last = Known::Other; last != name; m_open.pop_back()) {
            last = m_open.back().name;
            --m_counts[slot(last)];
        }
        if (!m_open.empty() && m_open.back().name == Known::Li && name != Known::Li)
            m_open.back().after = true;
    }

private:
    struct Open {
        Known name;
        qsizetype list = -1; // of a list, its count
        bool after = false;  // of an item, whether a list in it has ended
    };
    static std::size_t slot(Known name) { return name == Known::Ul ? 0 : name == Known::Ol ? 1 : 2; }

    QList<qint64>& m_items;
    std::vector<Open> m_open;            // lists and items
    std::array<qsizetype, 3> m_counts{}; // open, of each of these names
};

// Qt adds each item of a list to all the others.
class Lists {
    static constexpr QStringView TOP_MARGIN = u" style=\"margin-top:0";
    static constexpr QStringView BOTTOM_MARGIN = u" style=\"margin-bottom:0\"";
    static constexpr QStringView BOTH_MARGINS = u" style=\"margin-top:0;margin-bottom:0";
    static constexpr qsizetype REOPENING_ROOM = 4;

public:
    Lists(const QString& html, Edits& edits, Spans& spans, const QList<qint64>& items)
        : m_html(html), m_edits(edits), m_spans(spans), m_roomLeft(REOPENING_ROOM * html.size()),
          m_longest(longestPart(items))
    {}

    // Before an item opens, ends its list if that is long enough, and opens it again at once, with all that its items
    // lie in. Neither part adds its margin between the two.
    void beforeItem(const Tag& item, OpenElements& elements)
    {
        Element* list = elements.innermostList();
        if (!list)
            return;
        // Counted on the page before, the lists may lie otherwise in what Qt is given: the sum holds all the same.
        const qint64 added = 2 * list->items + 1;
        if (list->items < m_longest && (list->items < SHORTEST_LIST_PART || m_spent + added <= MOST_LIST_COST)) {
            ++list->items;
            m_spent += added;
            return;
        }
        ++list->items;
        ++m_spent;
        const qint64 before = (list->part ? list->part->itemsBefore : 0) + list->items - 1;
        // What is written again takes no more than a few times the room that the list's last part did, nor, with all
        // the breaks of the lists around it, more than a few times the page.
        const qsizetype part = item.start - (list->part ? list->part->start : list->opening->end);
        qsizetype room = std::min(REOPENING_ROOM * part, m_roomLeft);
        const qsizetype roomGiven = room;
        struct Reopening {
            const Tag* tag;
            QString text;
            QString numbering;
        };
        QList<Reopening> reopenings;
        for (Element* element : elements.withItems(*list)) {
            QString reopening = prefixOf(*element->opening);
            if (reopening.size() > room && element == list)
                reopening = '<' + elements.names().text(list->name);
            else if (reopening.size() > room)
                break;
            const QString numbering = element == list ? u";-qt-list-number-prefix:'"_qs + LIST_GOES_ON.toString()
                                                            + QString::number(before) + '\''
                                                      : QString();
            room -= reopening.size() + TOP_MARGIN.size() + BOTTOM_MARGIN.size() + numbering.size();
            if (const ListPart* part = element->part.get())
                m_edits.textOf(part->goesOn) = part->reopening + BOTH_MARGINS.toString() + part->numbering + "\">";
            else
                m_edits.insert(element->opening->attributesEnd, BOTTOM_MARGIN.toString());
            reopenings.append({element->opening, std::move(reopening), numbering});
        }
        m_roomLeft -= std::min(roomGiven - room, m_roomLeft);
        if (elements.holdsStyleTextAt(item.start))
            m_edits.insert(item.start, ENDS_STYLE_TEXT.toString());
        m_edits.insert(item.start, closingTag(elements.names().text(list->name)));
        elements.closeList(*list);
        for (Reopening& reopening : reopenings) {
            m_edits.insert(item.start, elements.open(*reopening.tag, true).closings);
            Element* reopened = elements.last();
            reopened->textEnd = item.start; // it holds the item, so a style element here is no sheet
            const qsizetype goesOn =
                m_edits.insert(item.start, reopening.text + TOP_MARGIN.toString() + reopening.numbering + "\">");
            reopened->part = std::make_unique<ListPart>(
                ListPart{goesOn, std::move(reopening.numbering), std::move(reopening.text), item.start, before});
            reopened->items = 1;
        }
    }

private:
    // The longest part that lists of so many items may be cut into while all their parts, squared, cost no more than
    // Qt is given.
    static qint64 longestPart(const QList<qint64>& items)
    {
        const auto cost = [&items](qint64 longest) {
            qint64 total = 0;
            for (const qint64 count : items) {
                const qint64 whole = std::min(count / longest, MOST_LIST_COST);
                total += whole * longest * longest + (count % longest) * (count % longest);
                if (total > MOST_LIST_COST)
                    break;
            }
            return total;
        };
        const qint64 longest = items.isEmpty() ? 0 : *std::ranges::max_element(items);
        if (longest <= SHORTEST_LIST_PART || cost(longest) <= MOST_LIST_COST)
            return std::numeric_limits<qint64>::max();
        qint64 fits = SHORTEST_LIST_PART;
        for (qint64 fails = longest; fails - fits > 1;) {
            const qint64 part = fits + (fails - fits) / 2;
            (cost(part) <= MOST_LIST_COST ? fits : fails) = part;
        }
        return fits;
    }

    // The tag as far as its attributes go, with the spans of a cell bounded.
    QString prefixOf(const Tag& tag)
    {
        Edits bounded(tag.start);
        if (tag.known == Known::Td || tag.known == Known::Th)
            m_spans.bound(tag, bounded, true);
        return bounded.appliedTo(QStringView(m_html).sliced(tag.start, tag.attributesEnd - tag.start));
    }

    const QString& m_html;
    Edits& m_edits;
    Spans& m_spans;
    qsizetype m_roomLeft;
    qint64 m_longest;   // part of a list
    qint64 m_spent = 0; // of the cost of lists
};

} // namespace zun::markupdetail
