// Costs are counted in tests of a short rule against one element, of which Qt makes some 90 million a second; what a
// constant was measured on stands beside it.

#include "gui/text/StyleCosts.h"

#include "gui/text/SheetReading.h"

#include <QStringTokenizer>

#include <optional>

namespace zun {

namespace {

constexpr qsizetype MOST_COMPOUNDS_PRICED = 3;
constexpr qint64 ATTRIBUTE_TEST = 4; // at each look, in tenths of a look

// How many compounds the selector has, as far as blanks and combinators part them.
qsizetype compoundsOf(QStringView selector)
{
    qsizetype count = 0;
    for (qsizetype end = selector.size(); end > 0;) {
        const QStringView compound = css::compoundBefore(selector, end);
        count += !compound.isEmpty();
        end = compound.data() - selector.data() - (compound.isEmpty() ? 1 : 0);
    }
    return count;
}

// Whether the compound asks for an attribute besides the classes and the id, which only an element that has one
// matches.
bool readsOtherAttributes(QStringView compound)
{
    for (qsizetype at = compound.indexOf(u'['); at >= 0; at = compound.indexOf(u'[', at + 1)) {
        QStringView name = compound.sliced(at + 1);
        name = name.first(std::ranges::find_first_of(name, QStringView(u"]=~|^$*")) - name.begin()).trimmed();
        if (name.compare(u"class", Qt::CaseInsensitive) != 0 && name.compare(u"id", Qt::CaseInsensitive) != 0)
            return true;
    }
    return false;
}

// Of the part of a selector before its subject: whether Qt walks out from the subject to match it, as it does for a
// descendant, and the compound that stops it where the part is that compound alone.
struct Ancestry {
    bool walks = false;
    std::optional<QStringView> nearest;
    QStringView next; // the compound next to the subject
};

Ancestry ancestryOf(QStringView before)
{
    Ancestry ancestry;
    int compounds = 0;
    qsizetype end = before.size();
    for (;;) {
        const qsizetype blanksEnd = end;
        while (end > 0 && css::isBlank(before[end - 1]))
            --end;
        const bool combined = end > 0 && css::isCombinator(before[end - 1]);
        if (combined) {
            --end;
            while (end > 0 && css::isBlank(before[end - 1]))
                --end;
        }
        if (end == 0 || (end == blanksEnd && !combined))
            break;
        const QStringView compound = css::compoundBefore(before, end);
        ancestry.walks = ancestry.walks || !combined;
        if (++compounds == 1) {
            ancestry.next = compound;
            if (!combined)
                ancestry.nearest = compound;
        }
        end = compound.data() - before.data();
    }
    if (compounds > 1)
        ancestry.nearest.reset();
    return ancestry;
}

} // namespace

void PageElements::add(const QString& name, QStringView classes, QStringView id, bool otherAttributes)
{
    ++m_all;
    m_attributed += otherAttributes;
    ++m_names[name];
    for (qsizetype start = 0; start < classes.size();) {
        const qsizetype blank = classes.indexOf(u' ', start);
        const qsizetype end = blank < 0 ? classes.size() : blank;
        if (end > start)
            ++m_classes[classes.sliced(start, end - start).toString().toLower()];
        start = end + 1;
    }
    if (!id.isEmpty())
        ++m_ids[id.toString().toLower()];
}

// Qt keeps the rules whose selector names an id apart for the elements of that id, and so those that name an element
// for the elements of that name; it tests the others against every element. A selector that Qt cannot read costs as
// much as one that it can.
PageElements::Weight PageElements::weightOf(QStringView selectors, bool followingStops) const
{
    // Qt tests a rule for a name or an id, and applies what it declares, again at each look at each element of that
    // name or id: an element is looked at by itself and by every element inside it.
    const WalksOut* looked = walksOut ? &walksOut({}) : nullptr;
    QString key;
    const auto count = [&](const QHash<QString, qint64>& counts, QHash<QString, Walks> WalksOut::*looks,
                           QStringView word) -> qint64 {
        if (counts.isEmpty())
            return 0;
        const QString& name = css::inSmallLetters(word, key);
        const qint64 elements = counts.value(name);
        return looked && elements > 0 ? std::max(elements, (looked->*looks).value(name).looks) : elements;
    };
    Weight weight;
    for (const QStringView selector : QStringTokenizer(selectors, u',')) {
        const QStringView last = css::lastCompound(selector.trimmed()).value_or(QStringView());
        std::optional<qint64> tests;
        bool testsById = false;
        bool namesClass = false;
        std::optional<qint64> matches;
        // What follows a pseudo-class or an attribute may say what does not match.
        const QStringView plain = last.first(std::ranges::find_first_of(last, QStringView(u":[(")) - last.begin());
        for (std::optional<css::Word> word = css::nextWord(plain, 0); word;
             word = css::nextWord(plain, word->name.end() - plain.begin())) {
            qint64 found = 0;
            if (word->mark == u"#") {
                found = count(m_ids, &WalksOut::ids, word->name);
                if (!testsById)
                    tests = found;
                testsById = true;
            } else if (word->mark == u".") {
                found = count(m_classes, &WalksOut::classes, word->name);
                namesClass = true;
            } else if (word->start == 0) {
                found = count(m_names, &WalksOut::names, word->name);
                tests = tests.value_or(found);
            } else {
                continue;
            }
            matches = std::min(matches.value_or(found), found);
        }
        if (readsOtherAttributes(last))
            matches = std::min(matches.value_or(m_attributed), m_attributed);
        const qint64 tested = tests.value_or(m_all) + 1; // and the page itself
        qint64 testing = tested * (namesClass ? COST_OF_CLASS_TEST : 1);
        if (!tests && looks) {
            // Tested at every look at every element, once for the rule, and dearer at one with classes, or with many
            // attributes, which Qt reads through for a class as for an attribute. A test for an attribute costs about
            // as much at an element with classes as at one without: 3,000 rules "[title=yN]" over 1,000 sections of
            // nine elements take Qt 4.2 to 4.5 s, 21 ns at each look, whatever their classes. Each of two compounds
            // before the subject costs half as much again, though the subject rarely matches, and further ones cost no
            // more: 200 sections of nine elements take Qt 1.1 s under 3,000 rules ".yN", 1.8 s under ".xN .yN", 2.4 s
            // under three compounds and 2.1 to 2.6 s under ten.
            const Looks seen = looks();
            const bool readsAttributes = namesClass || last.contains(u'[');
            const qint64 tenths = seen.all * (namesClass || !readsAttributes ? SheetLooks::OTHER_TEST : ATTRIBUTE_TEST)
                                  + (namesClass ? seen.classed : 0) + (readsAttributes ? seen.attributed : 0);
            const qint64 halves = std::min(compoundsOf(selector.trimmed()), MOST_COMPOUNDS_PRICED) + 1;
            const qint64 atLooks = std::min(tenths, MOST_LOOKS) / LOOK_TENTHS * TESTS_PER_LOOK_TENTHS * halves / 2;
            weight.looks = std::min(weight.looks + std::max(testing, atLooks), MOST_LOOKS);
            testing = 0;
        }
        const qint64 ofSelector = COST_OF_READING + testing + COST_OF_MATCH * std::min(matches.value_or(m_all), tested);
        weight.walks = std::min(weight.walks + siblingWalksOf(selector.trimmed())
                                    + walksOutOf(selector.trimmed(), last, followingStops),
                                MOST_LOOKS);
        weight.all += ofSelector;
        weight.dearest = std::max(weight.dearest, ofSelector);
    }
    return weight;
}

// Of each "~" or "+" outside brackets and quotes, between the compounds on either side of it.
qint64 PageElements::siblingWalksOf(QStringView selector) const
{
    if (!siblingWalks || (!selector.contains(u'~') && !selector.contains(u'+')) || !css::isSoundUtf16(selector))
        return 0;
    qint64 walks = 0;
    int brackets = 0;
    css::anyOutsideQuotes(selector, [&](qsizetype at) {
        const QChar c = selector[at];
        if (c == u'[' || c == u']') {
            brackets = std::max(brackets + (c == u'[' ? 1 : -1), 0);
        } else if ((c == u'~' || c == u'+') && brackets == 0
                   && (at + 1 == selector.size() || selector[at + 1] != u'=')) {
            const QStringView before = css::compoundBefore(selector, at);
            QStringView after = selector.sliced(at + 1).trimmed();
            after = after.first(
                std::ranges::find_if(after, [](QChar c) { return c.isSpace() || c == u'>' || c == u'+' || c == u'~'; })
                - after.begin());
            walks += siblingWalks(before, after, c == u'+');
        }
        return false;
    });
    return walks;
}

// Measured on four lists nested 26 deep under 300 rules "X li" that no element around an item matches, so that Qt
// walks out to the root from each item at each look at it: each step costs it 25 to 30 ns where X is a class and the
// elements stepped to have no attributes, 8 ns more for each class of one and 15 more where it has another attribute,
// and 80 to 105 ns where X is a name or an id, whatever the elements have.
constexpr qint64 CLASS_STEP = 25; // in tenths of a test
constexpr qint64 NAMED_STEP = 9;

// Of a selector whose part before the subject Qt walks out for: what the walks from each element that the subject may
// match take, at each look at it, testing the compound next to the subject. Where that compound is all the part, a
// walk stops at the nearest element that it matches, and is followed there where one may be on the page. Otherwise it
// is taken to go as far as the root, as are the walks for the rest of a longer part, which begin only where the
// compound matches.
qint64 PageElements::walksOutOf(QStringView selector, QStringView subject, bool followingStops) const
{
    if (!walksOut || subject.isEmpty() || !css::isSoundUtf16(selector))
        return 0;
    const Ancestry ancestry = ancestryOf(selector.first(subject.data() - selector.data()));
    if (!ancestry.walks)
        return 0;
    const QStringView plain = subject.first(std::ranges::find_first_of(subject, QStringView(u":[(")) - subject.begin());
    const bool testsClass = ancestry.next.contains(u'.') || ancestry.next.contains(u'[');
    // Of the elements that the subject may match.
    const auto walksFrom = [&](const WalksOut& out) {
        QString key;
        std::optional<Walks> walks;
        for (std::optional<css::Word> word = css::nextWord(plain, 0); word;
             word = css::nextWord(plain, word->name.end() - plain.begin())) {
            if (word->mark.isEmpty() && word->start != 0)
                continue;
            const QHash<QString, Walks>& of = word->mark == u"#"   ? out.ids
                                              : word->mark == u"." ? out.classes
                                                                   : out.names;
            const Walks found = of.value(css::inSmallLetters(word->name, key));
            const Walks least = walks.value_or(found);
            walks = Walks{.looks = std::min(least.looks, found.looks),
                          .steps = std::min(least.steps, found.steps),
                          .classed = std::min(least.classed, found.classed)};
        }
        return walks.value_or(out.all);
    };
    const auto costOf = [&](const WalksOut& out) {
        const Walks taken = walksFrom(out);
        const qint64 steps = std::min(taken.steps, MOST_LOOKS / 100);
        return testsClass ? (steps * CLASS_STEP + std::min(taken.classed, MOST_LOOKS / 100)) / 10 : steps * NAMED_STEP;
    };
    // Qt's "*" matches the element next around at once.
    if (ancestry.nearest == u"*")
        return std::min(walksFrom(walksOut({})).looks, MOST_LOOKS / 100) * CLASS_STEP / 10;
    if (!followingStops || !ancestry.nearest || !mayBeOnPage(*ancestry.nearest))
        return costOf(walksOut({}));
    return costOf(walksOut(*ancestry.nearest));
}

// Whether an element of the page may be one that the compound matches, as far as its name, classes and id tell.
bool PageElements::mayBeOnPage(QStringView compound) const
{
    if (compound.isEmpty() || std::ranges::find_first_of(compound, QStringView(u":[(*")) != compound.end())
        return false;
    QString key;
    qsizetype words = 0;
    for (std::optional<css::Word> word = css::nextWord(compound, 0); word;
         word = css::nextWord(compound, word->name.end() - compound.begin())) {
        const QHash<QString, qint64>& of = word->mark == u"#" ? m_ids : word->mark == u"." ? m_classes : m_names;
        if ((word->mark.isEmpty() && word->start != 0) || of.value(css::inSmallLetters(word->name, key)) == 0)
            return false;
        ++words;
    }
    return words > 0;
}

// Walks out from subjects are followed to their stops once those of the rules so far take this share of the cost.
constexpr qint64 WALKS_FOLLOWED_PAST = 20;

PageElements::Weight PageElements::weightAmong(QStringView selectors, qint64& walked) const
{
    const bool following = walked > MOST_STYLE_COST / WALKS_FOLLOWED_PAST;
    const Weight weight = weightOf(selectors, following);
    walked = std::min(walked + weight.walks, MOST_LOOKS);
    return following || walked <= MOST_STYLE_COST / WALKS_FOLLOWED_PAST ? weight : weightOf(selectors, true);
}

qint64 PageElements::costOf(const Weight& weight, qint64 declarations, qsizetype characters)
{
    const qint64 counted = std::max(declarations, qint64(1));
    const qint64 beyondShort = std::max(qint64(characters) - CHARACTERS_OF_SHORT_RULE * counted, qint64(0));
    return weight.walks + weight.looks
           + std::max(weight.all * counted,
                      weight.dearest * (1 + (beyondShort + CHARACTERS_PER_RULE - 1) / CHARACTERS_PER_RULE));
}

namespace {

// Measured on elements nested 2,000 deep, in tenths of a plain look: a rule for an element's name or id that matches
// costs 10 looks at each look at that element, and each further one for its name 5 to 8; a rule for a class that
// matches costs 3, as does "*", and one for a class or an attribute that is tested in vain at every element 0.2, or at
// an element with classes 0.8 and a quarter to a third for each class. Each declaration of a font costs 2.5 to 4.6
// more, and more so the more fonts a rule declares, and each of anything else 0.3. Each step of a walk out from a
// subject costs 2.
constexpr qint64 FIRST_NAMED_MATCH = 100;
constexpr qint64 FURTHER_NAMED_MATCH = 75;
constexpr qint64 OTHER_MATCH = 25;
constexpr qint64 OTHER_TEST = SheetLooks::OTHER_TEST;
constexpr qint64 FONT_DECLARATION = 35;
constexpr qint64 OTHER_DECLARATION = 3;
// A subject's walks that stop at an element of the page are followed this far; those beyond walk out to the root.
constexpr qsizetype MOST_STOPS_FOLLOWED = 32;
// A compound of more classes than this stops no walk: each element would be tested for all of them.
constexpr qsizetype MOST_CLASSES_OF_STOP = 8;

} // namespace

void SheetLooks::add(QStringView selectors, QStringView declarations)
{
    m_empty = false;
    qint64 declared = 0;
    bool first = true;
    css::eachDeclaration(declarations, [&](QStringView name, QStringView) {
        if (!std::exchange(first, false))
            declared += name.startsWith(u"font") ? FONT_DECLARATION : OTHER_DECLARATION;
        else if (name.startsWith(u"font"))
            declared += FONT_DECLARATION - OTHER_DECLARATION;
    });
    for (const QStringView selector : QStringTokenizer(selectors, u','))
        addSelector(selector, declared);
}

void SheetLooks::addSelector(QStringView selector, qint64 declared)
{
    const std::optional<QStringView> compound = css::lastCompound(selector);
    if (!compound || compound->isEmpty()) {
        m_each += OTHER_TEST;
        return;
    }
    const QStringView plain =
        compound->first(std::ranges::find_first_of(*compound, QStringView(u":[(")) - compound->begin());
    QString name;
    std::optional<QStringView> firstClass;
    std::optional<QStringView> id;
    for (std::optional<css::Word> word = css::nextWord(plain, 0); word;
         word = css::nextWord(plain, word->name.end() - plain.begin())) {
        if (word->mark == u"#" && !id)
            id = word->name;
        else if (word->mark == u"." && !firstClass)
            firstClass = word->name;
        else if (word->mark.isEmpty() && word->start == 0)
            name = word->name.toString().toLower();
    }
    Subject* subject = nullptr;
    if (id) {
        subject = &m_ids[id->toString().toLower()];
        subject->cost += FIRST_NAMED_MATCH + declared;
    } else if (!name.isEmpty() && firstClass) {
        ++m_names[name].classTests;
        subject = &m_classes[firstClass->toString().toLower()];
        subject->cost += FIRST_NAMED_MATCH + declared;
    } else if (!name.isEmpty()) {
        subject = &m_names[name];
        subject->cost += (subject->namedRules++ == 0 ? FIRST_NAMED_MATCH : FURTHER_NAMED_MATCH) + declared;
    } else if (firstClass) {
        m_each += OTHER_TEST;
        ++m_classTests;
        ++m_attributeTests;
        subject = &m_classes[firstClass->toString().toLower()];
        subject->cost += OTHER_MATCH + declared;
    } else {
        m_each += OTHER_MATCH + declared; // "*", an attribute or a pseudo-class: it may match every element
        m_attributeTests += compound->contains(u'[');
        subject = &m_every;
    }
    const Ancestry ancestry = ancestryOf(selector.first(compound->data() - selector.data()));
    const int stop = ancestry.nearest ? stopOf(*ancestry.nearest) : -1;
    if (ancestry.nearest == u"*")
        subject->cost += WALK_STEP; // which matches the element next around at once
    else if (stop >= 0 && subject->nearest.size() < MOST_STOPS_FOLLOWED)
        subject->nearest.append(stop);
    else if (ancestry.walks)
        ++subject->walks;
}

// Of a compound of a name, classes or both, and nothing else.
int SheetLooks::stopOf(QStringView compound)
{
    Stop stop;
    qsizetype end = 0;
    for (std::optional<css::Word> word = css::nextWord(compound, 0); word;
         word = css::nextWord(compound, word->name.end() - compound.begin())) {
        if (word->start != end || word->mark == u"#")
            return -1;
        if (word->mark.isEmpty())
            stop.name = word->name.toString().toLower();
        else
            stop.classes.append(word->name.toString()); // which Qt matches in their own case
        end = word->name.end() - compound.begin();
    }
    if (end != compound.size() || end == 0 || stop.classes.size() > MOST_CLASSES_OF_STOP)
        return -1;
    QString key = stop.name;
    for (const QString& name : std::as_const(stop.classes))
        key += u'.' + name;
    if (const auto known = m_stopIds.constFind(key); known != m_stopIds.cend())
        return *known;
    m_stops.append(std::move(stop));
    m_stopIds.insert(key, int(m_stops.size() - 1));
    return int(m_stops.size() - 1);
}

void SheetLooks::addSheet(const QString& css)
{
    m_empty = false;
    const QString text = css::withoutComments(css);
    for (const css::Statement& rule : css::rulesOf(text))
        add(css::withNamesInSmallLetters(rule.prelude.trimmed()), rule.block);
}

} // namespace zun
