// What the rules of a page's style cost Qt: the page's elements as far as a selector can tell them apart, what a rule
// takes to be tested and applied among them, and what the rules of its sheets add to each look that Qt takes at an
// element. The style is bounded by these costs, and so are the style elements and the nesting of the page's markup.
#pragma once

#include <QHash>
#include <QList>
#include <QString>

#include <algorithm>
#include <functional>
#include <limits>

namespace zun {

// Qt tests each rule of a page's styles against every element that the rule may apply to, and applies each declaration
// of each rule that matches. What it would take for a page is counted in tests of a short rule against one element, of
// which Qt makes about 90 million a second, and styles beyond this cost, the page's own style first and then the style
// elements that it holds, are left out.
constexpr qint64 MOST_STYLE_COST = 270'000'000; // about three seconds
// Qt reads the classes of an element again at each test of a selector that names one, which costs as much as this many
// other tests.
constexpr qint64 COST_OF_CLASS_TEST = 3;
// What a declaration applied to an element costs against a test that fails.
constexpr qint64 COST_OF_MATCH = 25;
// What reading a declaration for a selector and keeping it costs, once.
constexpr qint64 COST_OF_READING = 100;
// Qt tests each part of a selector, and reads each value of a declaration, again for every element, so a long rule
// costs as much as one more for every so many characters beyond those of as many short declarations.
constexpr qint64 CHARACTERS_OF_SHORT_RULE = 32;
constexpr qint64 CHARACTERS_PER_RULE = 12;
// Where a rule is tested at every look at every element, each look costs Qt as much as its weight as SheetLooks
// counts it in tenths of a look, whatever the rule declares: this many tenths as much as so many tests here. Thousands
// of rules for classes over pages of 10,000 elements nested 7 to 25 deep, with none to ten classes each, take it 25 to
// 110 ns at each look for each rule.
constexpr qint64 LOOK_TENTHS = 20;
constexpr qint64 TESTS_PER_LOOK_TENTHS = 9;
// Counts of looks, walks and steps stop here, far enough from overflowing to be added to and multiplied a little.
constexpr qint64 MOST_LOOKS = std::numeric_limits<qint64>::max() / 4;
// A style attribute costs Qt as much as this many looks at elements that a sheet of rules makes it take: on pages of
// 45,000 elements nested about ten deep, one for each of 21,000 of them costs more than a rule for one name does.
constexpr qint64 LOOKS_OF_STYLE_ATTRIBUTE = 30;
// A rule that walks back from its subject over the siblings before it takes Qt as much as nine tests at each step
// back, and finding a node among its parent's children one more for every 30 before it: 4,000 sibling divs under a rule
// "p ~ div" take it 5.8 s, and 3,500 bold words under "u ~ b" 5 s; 45 bold words nested, each behind 4,000 line
// breaks, 12.6 s under "u + b".
constexpr qint64 SIBLING_STEP = 9;
constexpr qint64 SIBLINGS_PER_TEST = 30;
// What Qt reads of an element's classes at each test of a class, in pieces of a short class: it parts them at each
// blank, empty pieces and all, and compares each piece as long as it is.
constexpr qsizetype CHARACTERS_OF_CLASS_PIECE = 32;

inline qint64 classPiecesOf(QStringView classes)
{
    return classes.isEmpty() ? 0 : classes.count(u' ') + 1 + classes.size() / CHARACTERS_OF_CLASS_PIECE;
}

// The elements of a page, as far as a selector can tell them apart.
class PageElements {
public:
    // Of an element that may have attributes besides its classes and its id.
    void add(const QString& name, QStringView classes, QStringView id, bool otherAttributes = true);
    qint64 count(QStringView name) const { return m_names.value(name.toString()); }
    qint64 all() const { return m_all; }

    // What Qt takes to test a rule of these selectors against the page, and to apply a declaration wherever it may
    // match, for each selector, at each look at each element where the looks are known; and the most that one
    // selector takes.
    struct Weight {
        qint64 all = 0;
        qint64 dearest = 0;
        qint64 walks = 0; // over siblings and out to elements around, once for the rule
        qint64 looks = 0; // at every element, once for the rule
    };
    // Walks out from a subject are taken to go as far as the root, unless `followingStops`.
    Weight weightOf(QStringView selectors, bool followingStops = false) const;
    // Of a rule among others whose walks to the root so far come to `walked`, which its own are added to. Walks are
    // followed to their stops once those come to a share of the cost, as they do only on pages of many elements deep
    // down.
    Weight weightAmong(QStringView selectors, qint64& walked) const;

    // Of a rule with these selectors and declarations, written in so many characters. A rule with no declaration costs
    // as much as one with one.
    static qint64 costOf(const Weight& weight, qint64 declarations, qsizetype characters);
    qint64 costOf(QStringView selectors, qint64 declarations, qsizetype characters) const
    {
        return costOf(weightOf(selectors), declarations, characters);
    }

    // What Qt takes, in tests, for a selector "before ~ subject" of these two compounds: it walks back from each
    // element that the subject may match, at each look at it, over the siblings before it to the nearest that matches
    // the other, and finds each one anew among all its parent's children; for "before + subject", only the one before.
    // None where the page's elements are not known.
    std::function<qint64(QStringView before, QStringView subject, bool adjacent)> siblingWalks;

    // The looks that Qt takes at the page's elements, each of which looks at itself and at every element around it:
    // how many, what those at elements with classes add to each test of a rule for a class, and what those at
    // elements of many attributes add to each test of a rule for a class or an attribute, in the units of SheetLooks.
    // A rule for no name or id is tested at each look. None where the page's elements are not known.
    struct Looks {
        qint64 all = 0;
        qint64 classed = 0;
        qint64 attributed = 0;
    };
    std::function<Looks()> looks;
    // Only how many, which costs less to find.
    std::function<qint64()> looksAtAll;

    // Where a selector asks for an element around its subject, Qt walks out from each element that the subject
    // matches, at each look at it, and tests each element on the way, as far as the nearest that matches or else the
    // page's root. Of the elements that have a name, a class or an id, and of all: the steps of those walks to the
    // nearest element that a compound matches, or to the root where the compound is none, and what the classes and
    // other attributes of the elements stepped to add to steps that test for a class or an attribute. None where the
    // page's elements are not known.
    struct Walks {
        qint64 looks = 0; // at the elements walked from
        qint64 steps = 0;
        qint64 classed = 0; // in tenths of a test
    };
    struct WalksOut {
        Walks all;
        QHash<QString, Walks> names; // in small letters, as are classes and ids
        QHash<QString, Walks> classes;
        QHash<QString, Walks> ids;
    };
    std::function<const WalksOut&(QStringView stop)> walksOut;
    // A step that tests for a class costs Qt this much more for each class of the element stepped to, this much
    // where it has another attribute, and this much for each further one, in tenths of a test: 100 rules ".qN li"
    // over lists nested 26 deep take it 1 s, 2.9 s where each element has 30 attributes, and 18 s with 100.
    static constexpr qint64 CLASS_WORD_STEP = 8;
    static constexpr qint64 OTHER_ATTRIBUTE_STEP = 15;
    static constexpr qint64 FURTHER_ATTRIBUTE_STEP = 6;

private:
    qint64 siblingWalksOf(QStringView selector) const;
    qint64 walksOutOf(QStringView selector, QStringView subject, bool followingStops) const;
    bool mayBeOnPage(QStringView compound) const;

    qint64 m_all = 0;
    qint64 m_attributed = 0;        // of elements that have other attributes
    QHash<QString, qint64> m_names; // in small letters, as are classes and ids, which may match in any case here
    QHash<QString, qint64> m_classes;
    QHash<QString, qint64> m_ids;
};

// What the rules of a page's sheets add to each look that Qt takes at an element, counted in looks at a page without
// a sheet, each of which costs Qt from 25 to 70 ns. Qt tests the rules for an element's name, its classes and its id
// against it, and every rule for none of these. A rule that matches costs more than one that does not, and more so
// the more fonts it declares; one whose selector asks for an element around its subject walks out from the subject
// until it finds one.
class SheetLooks {
public:
    static constexpr qint64 PLAIN = 10; // a look at a page without a sheet, in the units here
    static constexpr qint64 WALK_STEP = 20;
    // A rule for a class, an attribute or a pseudo-class alone is tested at every look.
    static constexpr qint64 OTHER_TEST = 2;
    // Qt reads an element's classes again at each test of a rule for a class.
    static constexpr qint64 CLASS_TEST = 8;
    static constexpr qint64 HALF_CLASS_WORD = 6; // for each class that the element has, in twentieths of a look
    // What each test of a rule for a class reads at an element whose classes come to so many pieces (classPiecesOf).
    static qint64 classesRead(qint64 pieces) { return pieces > 0 ? CLASS_TEST + pieces * HALF_CLASS_WORD / 2 : 0; }
    // Qt finds a class or an attribute among all the element's attributes, one after another.
    static constexpr qint64 HALF_ATTRIBUTE = 3;
    // What each test of a rule for a class or an attribute reads at an element of so many attributes, past the first.
    static qint64 attributesRead(qint64 attributes) { return std::max(attributes - 1, qint64(0)) * HALF_ATTRIBUTE / 2; }

    // Of what a walk stops at: an element of a name, in small letters, or of classes, as written, or both.
    struct Stop {
        QString name;
        QList<QString> classes;
    };

    // What the rules for an element add to a look at it.
    struct Subject {
        qint64 cost = 0;
        int walks = 0;      // rules that walk out as far as the page's root, but for those below
        QList<int> nearest; // of the others, each stops at the nearest element around of this stop
        int namedRules = 0; // for the element's name alone
        int classTests = 0; // for its name and a class, tested at each element of the name
    };

    // Each selector of a rule with these declarations, or of the rules of a sheet's text.
    void add(QStringView selectors, QStringView declarations);
    void addSheet(const QString& css);

    bool isEmpty() const { return m_empty; }
    // At every element; and for each rule for a class alone, which Qt tests at every element, more at one that has
    // classes.
    qint64 each() const { return m_empty ? PLAIN : m_each; }
    int classTests() const { return m_classTests; }
    // And of those, or of a rule for an attribute alone, each reads the element's attributes.
    int attributeTests() const { return m_attributeTests; }
    // At an element of this name, given in small letters; of these classes or this id, given as written.
    const Subject* ofName(const QString& name) const { return find(m_names, name); }
    const Subject* ofClass(QStringView name) const { return find(m_classes, name.toString().toLower()); }
    const Subject* ofId(QStringView name) const { return find(m_ids, name.toString().toLower()); }
    bool namesClassesOrIds() const { return !m_classes.isEmpty() || !m_ids.isEmpty() || m_classTests > 0; }
    const QList<Stop>& stops() const { return m_stops; }
    // The walks of the rules whose subject may be any element.
    const Subject& ofEvery() const { return m_every; }

private:
    static const Subject* find(const QHash<QString, Subject>& subjects, const QString& key)
    {
        const auto found = subjects.constFind(key);
        return found == subjects.cend() ? nullptr : &*found;
    }
    void addSelector(QStringView selector, qint64 declared);
    int stopOf(QStringView compound);

    bool m_empty = true;
    qint64 m_each = 3 * PLAIN; // Qt looks up the rules for the element's name even where there are none
    int m_classTests = 0;
    int m_attributeTests = 0;
    QHash<QString, Subject> m_names;
    QHash<QString, Subject> m_classes;
    QHash<QString, Subject> m_ids;
    Subject m_every;
    QList<Stop> m_stops;
    QHash<QString, int> m_stopIds; // by the compound, as written in small letters
};

} // namespace zun
