#include "gui/text/StyleSheet.h"

#include <QRegularExpression>
#include <QSet>
#include <QStringTokenizer>

#include <cmath>

namespace zun {

namespace css {

namespace {

// The blanks of a regular expression.
bool isBlank(QChar c)
{
    return c == u' ' || (c >= u'\t' && c <= u'\r');
}

bool isCombinator(QChar c)
{
    return c == u'>' || c == u'+' || c == u'~';
}

bool isAsciiLetter(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// Every character beyond ASCII may begin a name, and in a sound text each unit of one is such a character.
bool beginsName(QChar c)
{
    return isAsciiLetter(c) || c == u'_' || c == u'\\' || c.unicode() >= 0x80;
}

bool continuesName(QChar c)
{
    return beginsName(c) || isDigit(c) || c == u'-';
}

} // namespace

bool isSoundUtf16(QStringView text)
{
    for (qsizetype at = 0; at < text.size(); ++at) {
        if (!text[at].isSurrogate())
            continue;
        if (text[at].isLowSurrogate() || at + 1 == text.size() || !text[at + 1].isLowSurrogate())
            return false;
        ++at;
    }
    return true;
}

QStringView compoundBefore(QStringView selector, qsizetype end)
{
    while (end > 0 && isBlank(selector[end - 1]))
        --end;
    qsizetype start = end;
    while (start > 0 && !isBlank(selector[start - 1]) && !isCombinator(selector[start - 1]))
        --start;
    return selector.sliced(start, end - start);
}

// Calls `visit` with the place of each character outside quotes, in order, until it returns true; and says whether it
// did.
template <typename Visit>
bool anyOutsideQuotes(QStringView text, Visit&& visit)
{
    std::optional<QChar> quote;
    for (qsizetype at = 0; at < text.size(); ++at) {
        const QChar c = text[at];
        if (quote)
            quote = c == *quote ? std::nullopt : quote;
        else if (c == u'"' || c == u'\'')
            quote = c;
        else if (visit(at))
            return true;
    }
    return false;
}

bool stopsQtReading(QStringView selectors)
{
    return anyOutsideQuotes(selectors, [&](qsizetype at) {
        if (selectors[at] != u':')
            return false;
        qsizetype end = at + 1;
        while (end < selectors.size() && (selectors[end].isLetterOrNumber() || selectors[end] == u'-'))
            ++end;
        if (end == at + 1 || end == selectors.size() || selectors[end] != u'(')
            return false;
        const qsizetype close = selectors.indexOf(u')', end);
        const QStringView argument = selectors.sliced(end + 1, (close < 0 ? selectors.size() : close) - end - 1);
        const bool name =
            !argument.isEmpty() && !argument.front().isDigit()
            && std::ranges::all_of(argument, [](QChar a) { return a.isLetterOrNumber() || a == u'-' || a == u'_'; });
        return close < 0 || !name;
    });
}

std::optional<QStringView> lastCompound(QStringView selector)
{
    if (!isSoundUtf16(selector))
        return std::nullopt;
    return compoundBefore(selector, selector.size());
}

std::optional<Word> nextWord(QStringView compound, qsizetype from)
{
    for (qsizetype start = from; start < compound.size(); ++start) {
        const qsizetype name = start + (compound[start] == u'.' || compound[start] == u'#' ? 1 : 0);
        qsizetype end = name < compound.size() && compound[name] == u'-' ? name + 1 : name;
        if (end == compound.size() || !beginsName(compound[end]))
            continue;
        while (++end < compound.size() && continuesName(compound[end])) {
        }
        return Word{start, compound.sliced(start, name - start), compound.sliced(name, end - name)};
    }
    return std::nullopt;
}

// Of four digits at most, a regular expression could give back none that would let what follows be a unit.
std::optional<QStringView> numberOfLength(QStringView value)
{
    qsizetype end = value.startsWith(u'-') ? 1 : 0;
    const qsizetype digits = end;
    while (end < value.size() && end - digits < 4 && isDigit(value[end]))
        ++end;
    if (end == digits)
        return std::nullopt;
    if (end < value.size() && value[end] == u'.') {
        while (++end < value.size() && isDigit(value[end])) {
        }
    }
    QStringView unit = value.sliced(end);
    if (unit.endsWith(u'\n'))
        unit.chop(1);
    if (unit.isEmpty() || unit == u"px" || unit == u"pt")
        return value.first(end);
    return std::nullopt;
}

std::optional<double> pixelsOf(QStringView value)
{
    const std::optional<QStringView> number = numberOfLength(value);
    if (!number)
        return std::nullopt;
    // Most lengths are whole, and their few digits are read here at once.
    if (number->contains(u'.'))
        return number->toDouble();
    const bool negative = number->startsWith(u'-');
    int whole = 0;
    for (const QChar digit : number->sliced(negative ? 1 : 0))
        whole = whole * 10 + (digit.unicode() - u'0');
    return negative ? -double(whole) : double(whole);
}

// Whole numbers of a few digits, which most lengths are, are written here.
void appendNumber(QString& to, double number)
{
    if (number != std::trunc(number) || std::abs(number) >= 10'000) {
        to += QString::number(number);
        return;
    }
    char16_t digits[5];
    char16_t* first = std::end(digits);
    for (int whole = int(std::abs(number)); first == std::end(digits) || whole > 0; whole /= 10)
        *--first = char16_t(u'0' + whole % 10);
    if (number < 0)
        to += u'-';
    to += QStringView(first, std::end(digits));
}

QString hyphenated(QString name)
{
    const auto isCapital = [](QChar c) { return c >= u'A' && c <= u'Z'; };
    if (std::ranges::any_of(name, isCapital) && isSoundUtf16(name)) {
        QString humped;
        humped.reserve(name.size() + 4);
        qsizetype kept = 0;
        for (qsizetype at = 1; at < name.size(); ++at) {
            if (isCapital(name[at]) && name[at - 1] >= u'a' && name[at - 1] <= u'z') {
                humped += QStringView(name).sliced(kept, at - kept);
                humped += u'-';
                kept = at;
            }
        }
        humped += QStringView(name).sliced(kept);
        name = std::move(humped);
    }
    // Not in place: where a letter grows into two, Qt lowers a lone surrogate at the end only in place.
    return std::as_const(name).toLower();
}

// Compared as Qt compares them in any case, which a selector of another length never is.
bool namesBody(QStringView selectors)
{
    char16_t kept[4];
    qsizetype count = 0;
    for (qsizetype at = 0;; ++at) {
        if (at == selectors.size() || selectors[at] == u',') {
            if (count == 4 && QStringView(kept, 4).compare(u"body", Qt::CaseInsensitive) == 0)
                return true;
            if (at == selectors.size())
                return false;
            count = 0;
        } else if (selectors[at] != u' ') {
            if (count < 4)
                kept[count] = selectors[at].unicode();
            ++count;
        }
    }
}

} // namespace css

namespace {

// Each for one element, since the page's style may give some of a default's properties and not others.
constexpr QStringView BODY = u"body";
constexpr QStringView ITEM = u"li";

constexpr char DEFAULTS[] = R"(
    h1 { fontFamily: Arial, Helvetica, _sans; fontSize: 20; fontWeight: bold }
    h2 { fontFamily: Arial, Helvetica, _sans; fontSize: 16; fontWeight: bold }
    h3 { fontFamily: Arial, Helvetica, _sans; fontSize: 12; fontWeight: bold }
    body { fontSize: 12; leading: 2px }
    small { fontSize: 10 }
    a { textDecoration: underline; color: #0000FF }
    li { leading: 4px }
    center { textAlign: center }
)";

// Calls `seen` with each character of the text and its place, but for those in quotes and those that a backslash
// escapes, as Qt reads a sheet: a quote runs to the same quote or to the end of its line. Stops once `seen` answers
// false.
template <typename Seen>
void eachPlainCharacter(QStringView css, Seen&& seen)
{
    std::optional<QChar> quote;
    for (qsizetype at = 0; at < css.size(); ++at) {
        const QChar c = css[at];
        if (c == u'\\')
            ++at;
        else if (quote && (c == *quote || c == u'\n'))
            quote.reset();
        else if (!quote && (c == u'"' || c == u'\''))
            quote = c;
        else if (!quote && !seen(at, c))
            return;
    }
}

QString withoutComments(const QString& css)
{
    QString text;
    bool commented = false;
    qsizetype kept = 0; // where the text not yet copied starts
    std::optional<QChar> quote;
    for (qsizetype at = 0; at < css.size(); ++at) {
        const QChar c = css[at];
        if (!quote && c == u'/' && at + 1 < css.size() && css[at + 1] == u'*') {
            if (!commented)
                text.reserve(css.size());
            commented = true;
            text += QStringView(css).sliced(kept, at - kept);
            const qsizetype end = css.indexOf(u"*/", at + 2);
            at = end < 0 ? css.size() : end + 1;
            kept = std::min(at + 1, css.size());
        } else if (c == u'\\') {
            ++at;
        } else if (quote && (c == *quote || c == u'\n')) {
            quote.reset();
        } else if (!quote && (c == u'"' || c == u'\'')) {
            quote = c;
        }
    }
    if (!commented)
        return css;
    text += QStringView(css).sliced(kept);
    return text;
}

// A statement of a sheet: a rule, or an at-rule with a block; what ends with ";" before any block is passed over, and
// a block that the sheet leaves open runs to its end.
struct Statement {
    QStringView prelude;
    QStringView block;
    bool holdsBlock = false; // another block; the block opens outside quotes, so alone it reads as it does here
};

QList<Statement> statementsOf(QStringView css)
{
    QList<Statement> statements;
    qsizetype start = 0;
    qsizetype open = 0;
    int depth = 0;
    bool holdsBlock = false;
    eachPlainCharacter(css, [&](qsizetype at, QChar c) {
        if (c == u'{') {
            if (depth++ == 0)
                open = at;
            else
                holdsBlock = true;
        } else if (c == u'}' && depth > 0 && --depth == 0) {
            statements.append({css.sliced(start, open - start), css.sliced(open + 1, at - open - 1), holdsBlock});
            start = at + 1;
            holdsBlock = false;
        } else if ((c == u';' || c == u'}') && depth == 0) {
            start = at + 1;
        }
        return true;
    });
    if (depth > 0)
        statements.append({css.sliced(start, open - start), css.sliced(open + 1), holdsBlock});
    return statements;
}

enum class Media { ForScreen, ForOthers, Unreadable };

// Qt applies the rules of a media block for the screen, that is of a list of media names that holds "screen". It
// reads no other kind of list, nor what the sheet holds after it.
std::optional<Media> mediaOf(QStringView prelude)
{
    static const QRegularExpression media(R"(^@media\s+-?[_a-zA-Z][-\w]*\s*(,\s*-?[_a-zA-Z][-\w]*\s*)*$)",
                                          QRegularExpression::CaseInsensitiveOption);
    constexpr QStringView keyword = u"@media";
    if (!prelude.startsWith(keyword, Qt::CaseInsensitive)
        || (prelude.size() > keyword.size() && !prelude[keyword.size()].isSpace()))
        return std::nullopt;
    if (!media.match(prelude.toString()).hasMatch())
        return Media::Unreadable;
    const bool forScreen = std::ranges::any_of(prelude.sliced(6).split(u','), [](QStringView name) {
        return name.trimmed().compare(u"screen", Qt::CaseInsensitive) == 0;
    });
    return forScreen ? Media::ForScreen : Media::ForOthers;
}

// The text in small letters, in the buffer.
const QString& inSmallLetters(QStringView text, QString& buffer)
{
    if (std::ranges::any_of(text, [](QChar c) { return c.unicode() >= 0x80; })) {
        buffer = text.toString().toLower();
        return buffer;
    }
    buffer.resize(text.size());
    std::ranges::transform(text, buffer.begin(),
                           [](QChar c) { return c >= u'A' && c <= u'Z' ? QChar(c.unicode() | 0x20) : c; });
    return buffer;
}

// Calls `seen` with the name and the value of each declaration of a block that has a value, the name as Qt reads it.
template <typename Seen>
void eachDeclaration(QStringView block, Seen&& seen)
{
    QString hyphenated;
    qsizetype start = 0;
    const auto take = [&](qsizetype end) {
        const QStringView text = block.sliced(start, end - start);
        if (const qsizetype colon = text.indexOf(u':'); colon >= 0) {
            QStringView name = text.first(colon).trimmed();
            // Most names are written as Qt reads them.
            if (std::ranges::any_of(name, [](QChar c) { return (c >= u'A' && c <= u'Z') || c.unicode() >= 0x80; })) {
                hyphenated = css::hyphenated(name.toString());
                name = hyphenated;
            }
            seen(name, text.sliced(colon + 1).trimmed());
        }
        start = end + 1;
    };
    eachPlainCharacter(block, [&](qsizetype at, QChar c) {
        if (c == u';')
            take(at);
        return true;
    });
    take(block.size());
}

bool takesLength(QStringView name)
{
    return name == u"font-size" || name == u"leading" || name == u"text-indent" || name == u"letter-spacing"
           || name.startsWith(u"margin");
}

// Qt reads the rules of a media block for the screen before all others, and of two of them with selectors that weigh
// the same, it lets the first win. At a list of media that it cannot read, it stops reading the sheet.
QList<Statement> rulesOf(const QString& text)
{
    QList<Statement> forScreen;
    QList<Statement> rules;
    for (const Statement& statement : statementsOf(text)) {
        if (const std::optional<Media> media = mediaOf(statement.prelude.trimmed())) {
            if (*media == Media::Unreadable)
                break;
            for (const Statement& rule :
                 *media == Media::ForScreen ? statementsOf(statement.block) : QList<Statement>()) {
                if (!rule.prelude.trimmed().startsWith(u'@') && !rule.holdsBlock)
                    forScreen.append(rule);
            }
        } else if (!statement.holdsBlock) {
            rules.append(statement);
        }
    }
    std::ranges::reverse(forScreen);
    return forScreen + rules;
}

QList<Statement> rulesOf(QString&& text) = delete; // the statements are views of it

// The properties that the rules give to each of these elements where a selector names it alone, by the element's
// name in small letters.
QHash<QString, QSet<QString>> propertiesOf(const QList<Statement>& rules, const QSet<QString>& elements)
{
    QHash<QString, QSet<QString>> given;
    QString name;
    for (const Statement& rule : rules) {
        QStringList named;
        for (const QStringView selector : QStringTokenizer(rule.prelude, u',')) {
            if (elements.contains(inSmallLetters(selector.trimmed(), name)))
                named += name;
        }
        if (named.isEmpty())
            continue;
        QSet<QString> properties;
        eachDeclaration(rule.block, [&properties](QStringView name, QStringView) { properties += name.toString(); });
        for (const QString& element : named)
            given[element] += properties;
    }
    return given;
}

// The names of elements in the selectors in small letters, and nothing else: not classes, ids, pseudo-classes,
// attributes or quoted text.
QString withNamesInSmallLetters(QStringView selectors)
{
    QString written = selectors.toString();
    bool startsPart = true;
    bool inName = false;
    int brackets = 0;
    std::optional<QChar> quote;
    for (QChar& c : written) {
        if (quote) {
            if (c == *quote)
                quote.reset();
        } else if (c == u'"' || c == u'\'') {
            quote = c;
        } else if (c == u'[') {
            ++brackets;
        } else if (c == u']') {
            brackets = std::max(brackets - 1, 0);
        } else if (brackets > 0) {
        } else if (c.isSpace() || c == u'>' || c == u'+' || c == u'~' || c == u',' || c == u'(') {
            startsPart = true;
            inName = false;
            continue;
        } else if (startsPart || inName) {
            inName = c.isLetterOrNumber() || c == u'-' || c == u'_';
            if (inName)
                c = c.toLower();
        }
        startsPart = false;
        if (quote || c == u'[')
            inName = false;
    }
    return written;
}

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
        const QString& name = inSmallLetters(word, key);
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
            const Walks found = of.value(inSmallLetters(word->name, key));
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
        if ((word->mark.isEmpty() && word->start != 0) || of.value(inSmallLetters(word->name, key)) == 0)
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
    eachDeclaration(declarations, [&](QStringView name, QStringView) {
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
    const QString text = withoutComments(css);
    for (const Statement& rule : rulesOf(text))
        add(withNamesInSmallLetters(rule.prelude.trimmed()), rule.block);
}

// The defaults, read once: each rule's element, and its declarations as written for Qt with the property of each.
struct StyleSheet::Defaults {
    struct Rule {
        QString name;
        QList<std::pair<QString, QString>> declarations;
    };
    QList<Rule> rules;
    QSet<QString> names;
    int bodyFontSize = 0;
    int bodyLeading = 0;
    int itemLeading = 0;
};

// What all the declarations of a rule share: its weight, and whether it is the body's, which only lengths ask.
struct StyleSheet::Rule {
    Rule(QStringView selectors, const PageElements::Weight& weight) : selectors(selectors), weight(weight) {}

    QStringView selectors;
    PageElements::Weight weight;

    bool ofBody()
    {
        if (!m_ofBody)
            m_ofBody = css::namesBody(selectors);
        return *m_ofBody;
    }
    bool ofBodyAlone() const { return selectors.trimmed().compare(u"body", Qt::CaseInsensitive) == 0; }

private:
    std::optional<bool> m_ofBody;
};

const StyleSheet::Defaults& StyleSheet::defaults()
{
    static const Defaults read = [] {
        StyleSheet sheet;
        Defaults made;
        const QString text(DEFAULTS);
        for (const Statement& rule : statementsOf(text)) {
            Defaults::Rule ofElement{rule.prelude.trimmed().toString(), {}};
            Rule of{ofElement.name, {}};
            eachDeclaration(rule.block, [&](QStringView name, QStringView value) {
                if (ofElement.name == ITEM && name == u"leading")
                    made.itemLeading = int(css::pixelsOf(value).value_or(0));
                if (QString written; sheet.declare(written, {}, of, name, value))
                    ofElement.declarations.append({name.toString(), written});
            });
            made.names += ofElement.name;
            made.rules.append(std::move(ofElement));
        }
        made.bodyFontSize = sheet.m_bodyFontSize;
        made.bodyLeading = sheet.m_bodyLeading;
        return made;
    }();
    return read;
}

// The defaults are merged in element by element: a default is given only for a property that the page's style gives
// no rule for that element alone, since Qt gives what lies inside an element the declarations of the rules for it
// again in reverse order, so that of two the first would win there. Each rule of the page is written as one, since Qt
// tests each rule against every element that it may apply to.
//
// A page without rules of its own and without styles on its elements has only those of the defaults, so what the body
// holds takes the body's from the body as it would from the sheet, unless a body lies in a heading or small print,
// whose rule Qt would give what the body holds again; and an item's leading, where items hold nothing else that
// begins a paragraph, is that of each item that Qt makes of an element.
StyleSheet::StyleSheet(const QString& pageStyle, const PageElements& elements, const PageShape& shape)
    : m_elements(&elements)
{
    const Defaults& given = defaults();
    m_bodyFontSize = given.bodyFontSize;
    m_bodyLeading = given.bodyLeading;
    const QString text = withoutComments(pageStyle);
    const QList<Statement> rules = rulesOf(text);
    const QHash<QString, QSet<QString>> pageGives = propertiesOf(rules, given.names);
    const bool defaultsAlone = rules.isEmpty() && shape.unstyled && elements.all() > 0 && elements.count(u"style") == 0;
    m_css.reserve(text.size() + 512);
    for (const Defaults::Rule& rule : given.rules) {
        if (!namesElementOfPage(rule.name))
            continue;
        const auto gives = pageGives.constFind(rule.name);
        QString written;
        for (const auto& [property, declaration] : rule.declarations) {
            if (gives != pageGives.cend() && gives->contains(property))
                continue;
            if (!written.isEmpty())
                written += u"; ";
            written += declaration;
        }
        if (defaultsAlone && shape.bodiesFirst && rule.name == BODY) {
            m_bodyStyle = written;
        } else if (defaultsAlone && shape.plainItems && rule.name == ITEM) {
            m_itemLeading = given.itemLeading;
        } else if (!written.isEmpty()) {
            m_looks.add(rule.name, written);
            m_css += rule.name;
            m_css += u" { ";
            m_css += written;
            m_css += u" }\n";
        }
    }
    m_costLeft = MOST_STYLE_COST;
    // Qt reads a name of an element in a document's sheet only in small letters, as HTML writes it in any case.
    for (const Statement& rule : rules) {
        if (m_costLeft == 0)
            break; // no rule costs nothing
        write(withNamesInSmallLetters(rule.prelude.trimmed()), rule.block);
    }
}

// A rule of the page, unless none of its declarations is written.
void StyleSheet::write(const QString& selectors, QStringView block)
{
    const qsizetype before = m_css.size();
    m_css += selectors;
    m_css += u" { ";
    const qsizetype opened = m_css.size();
    m_unread = m_unread || css::stopsQtReading(selectors);
    Rule rule{selectors, m_unread ? PageElements::Weight() : m_elements->weightAmong(selectors, m_walked)};
    eachDeclaration(block, [&](QStringView name, QStringView value) {
        declare(m_css, m_css.size() > opened ? u"; " : u"", rule, name, value);
    });
    if (m_css.size() <= opened) {
        m_css.truncate(before);
        return;
    }
    m_looks.add(selectors, QStringView(m_css).sliced(opened));
    m_css += u" }\n";
}

// Qt looks at each sheet that has rules for elements by name again for every element and for each element around it,
// so a default is given only where the page holds an element that it names. Of a page that is not known, all are.
bool StyleSheet::namesElementOfPage(const QString& name) const
{
    return m_elements->all() == 0 || m_elements->count(name) > 0;
}

// Written as Qt reads it after the separator, or nothing once the cost of the page's style has run out. Each
// declaration is counted as a rule of its own.
bool StyleSheet::declare(QString& to, QStringView separator, Rule& rule, QStringView name, QStringView value)
{
    if (m_costLeft) {
        const qint64 cost = PageElements::costOf(rule.weight, 1, rule.selectors.size() + name.size() + value.size());
        if (cost > *m_costLeft) {
            m_costLeft = 0;
            return false;
        }
        *m_costLeft -= cost;
        rule.weight.walks = 0; // once for the rule's tests
        rule.weight.looks = 0;
    }
    const std::optional<double> pixels = takesLength(name) ? css::pixelsOf(value) : std::nullopt;
    if (pixels && rule.ofBody()) {
        if (name == u"font-size")
            m_bodyFontSize = int(*pixels);
        // Qt would give what lies in the body only a least height of lines; the view gives each paragraph the leading.
        if (name == u"leading") {
            m_bodyLeading = int(*pixels);
            if (rule.ofBodyAlone())
                return false;
        }
    }
    to += separator;
    to += name == u"leading" ? u"-qt-line-height-type: line-distance; line-height" : name;
    to += u": ";
    if (pixels) {
        // The view's own formats take a font's size and a leading in whole pixels.
        const bool whole = name == u"font-size" || name == u"leading";
        css::appendNumber(to, whole ? std::trunc(*pixels) : *pixels);
        to += u"px";
    } else {
        to += value;
    }
    return true;
}

} // namespace zun
