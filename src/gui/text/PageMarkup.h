// Reads a page's markup as Qt would, and bounds what it would cost Qt: how deep its elements nest, for Qt looks at all
// the ancestors of each element, so it would take minutes over a page that opens tens of thousands and closes none; and
// likewise its pictures, for Qt reads the whole paragraph at each picture, its lists, for it reads the whole list at
// each item, and its style elements, for Qt looks at every style sheet at each element.
//
// The page is read here as Qt's importer reads it, not searched: a tag begins at every "<", may have blanks before
// its name, any characters in that name, entities in it, quoted values that hold ">", and a "/" behind its
// attributes that closes it; a comment runs to "-->"; an entity in the text never hides markup; a closing tag ends
// the innermost element of its name with all inside it; and a cell or row without its table is given one. Whatever
// Qt keeps open is counted here too, and where its choice hangs on the page's style, the choice that keeps more.
#pragma once

#include "gui/text/StyleSheet.h"

#include <QList>
#include <QString>

#include <memory>

namespace zun {

// A part of a list that goes on from an earlier one has its number prefix set to this and the number of items before.
constexpr QStringView LIST_GOES_ON = u"\ufdd0";

// No element of a page that has passed withBoundedNesting() lies deeper than this.
constexpr qsizetype DEEPEST_NESTING = 10'000;

// A paragraph that holds too many pictures goes on in blocks of this user state, each a piece of the one before. It is
// drawn at random, so that no page can give it to a block of its own.
int paragraphGoesOn();

// Qt reads a page that holds "<!--StartFragment-->" only from there on, as far as an "<!--EndFragment-->" behind it,
// and with its rich-text header in front if the page holds one anywhere. This is that part.
QString pageQtReads(const QString& html);

// What Qt gathers from a page as text: all but its tags and comments, entities read.
QString textOfPage(QStringView html);

// What the bounds of a page are set by, as Qt would read it: its elements, and the items of each of its lists.
struct PageCounts {
    PageCounts(PageElements elements = {}, QList<qint64> listItems = {})
        : elements(std::move(elements)), listItems(std::move(listItems))
    {}

    PageElements elements;
    QList<qint64> listItems;
    PageShape shape;
};

// The part that Qt reads, with tags added and style moved, and nothing else changed that is shown: beyond any sensible
// depth, an element follows the last of its name instead of lying inside it, a paragraph with thousands of pictures
// goes on in a new block, and long lists in new ones, whose numbers count on; the text of style elements that would
// cost Qt too many looks at the elements after them joins one behind those that stay, within a bound on rules. Only
// where a bound acts does a tag change: one whose name has blanks at its ends, which no closing tag can name, closes
// itself where it would lie deep, unless nothing follows it; one that would lie deeper than such an element allows is
// left out; one that would lie deeper than a hidden element allows is shown as text, which that element hides. Qt reads
// all of the result.
// The page is read once, for its counts and then for the bounds.
class PageMarkup {
public:
    explicit PageMarkup(const QString& page);
    ~PageMarkup();

    const PageCounts& counts() const { return m_counts; }

    // By these counts; the style elements cost Qt no more than is left. Each tag is given its style, if any.
    // The looks that Qt takes at the elements around each element cost more where the page has a sheet. Tells whether
    // a paragraph goes on in a new block.
    QString bounded(const PageCounts& counts, qint64 styleCostLeft, const TagStyles& tagStyles = {},
                    const StyleSheet* sheet = nullptr, bool* paragraphsGoOn = nullptr) const;
    QString bounded(qint64 styleCostLeft, const TagStyles& tagStyles = {}) const
    {
        return bounded(m_counts, styleCostLeft, tagStyles);
    }
    QString bounded(const StyleSheet& sheet, bool* paragraphsGoOn = nullptr) const
    {
        return bounded(m_counts, sheet.costLeft(), sheet.tagStyles(), &sheet, paragraphsGoOn);
    }

private:
    struct Tags;
    std::shared_ptr<const Tags> m_tags; // kept by the counts too, which may ask more of them
    PageCounts m_counts;
};

QString withBoundedNesting(const QString& page, const PageCounts& counts, qint64 styleCostLeft);
QString withBoundedNesting(const QString& page);

// The elements of the page, as Qt would read them.
PageElements elementsOf(const QString& page);

// How deep Qt's importer would nest the elements of the page, as the reader reads it; for checking the bound.
qsizetype deepestNesting(const QString& page);

} // namespace zun
