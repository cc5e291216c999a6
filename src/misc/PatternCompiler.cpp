// Reads an expression in the ECMAScript syntax without the unicode flag, with the forms that browsers accept beside it
// (octal escapes, a lone `{` or `]`, `\c` without a letter, a backreference to a group that does not exist), and
// compiles it for the machine of Pattern.cpp. Scripts may also use forms that the syntax refuses and that patterns have
// always read: `(?i)` and `(?-i)` up to the end of the enclosing group, `(?i:...)` and `(?-i:...)`, which match ASCII
// letters of either case; possessive quantifiers such as `a*+`; atomic groups `(?>...)`; comments `(?#...)`.
#include "misc/PatternProgram.h"

#include "misc/Errors.h"
#include "misc/StackGuard.h"

#include <QChar>
#include <QHash>

#include <algorithm>

namespace zun::pattern {

// UnitSet

UnitSet::UnitSet(std::vector<Range> ranges)
{
    // Sorting brings overlapping and touching ranges next to each other, so one pass can merge
    // them: a-f, c-k and l-m become a-m. The sum with 1 is taken as an int, so a range that ends
    // at 0xffff does not wrap. The rest of the class relies on the result being sorted and
    // disjoint, with a gap between neighbours.
    std::sort(ranges.begin(), ranges.end());
    for (const Range& range : ranges) {
        if (!m_ranges.empty() && range.first <= m_ranges.back().second + 1)
            m_ranges.back().second = std::max(m_ranges.back().second, range.second);
        else
            m_ranges.push_back(range);
    }
    // Units below 256 get one bit each in m_low: 'a' is 97, so it is bit 33 of word 1. The counter
    // is wider than char16_t, and a range that starts above 255 adds nothing.
    for (const Range& range : m_ranges) {
        for (unsigned unit = range.first; unit <= std::min<unsigned>(range.second, 255); ++unit)
            m_low[unit >> 6] |= uint64_t(1) << (unit & 63);
    }
    // m_firstHigh ends at the first range that reaches 256 or beyond. A range such as 0xf0-0x1ff
    // lies on both sides, so it is in the bitmap and also counts as high.
    while (m_firstHigh < m_ranges.size() && m_ranges[m_firstHigh].second < 256)
        ++m_firstHigh;
}

// Finds the last high range that starts at or before the unit and asks whether it reaches that
// far. The search begins at m_firstHigh, so it suits units from 256 on; a lower one may stand in a
// range that is skipped here.
bool UnitSet::containsHigh(char16_t unit) const
{
    const auto end = m_ranges.end();
    const auto after = std::upper_bound(m_ranges.begin() + m_firstHigh, end, unit,
                                        [](char16_t u, const Range& range) { return u < range.first; });
    return after != m_ranges.begin() + m_firstHigh && unit <= (after - 1)->second;
}

// Gives -1 for an empty set as well as for one with several members. Merging in the constructor
// makes the test on one range enough: two equal units given separately are one range by now.
int UnitSet::single() const
{
    return m_ranges.size() == 1 && m_ranges[0].first == m_ranges[0].second ? m_ranges[0].first : -1;
}

// Collects the gaps between the ranges. For the digits these are 0 to '/' and ':' to 0xffff.
// `next` is unsigned, so after a range that ends at 0xffff it is 0x10000 and no last gap is added;
// an empty set gives all units.
UnitSet UnitSet::complement() const
{
    std::vector<Range> result;
    unsigned next = 0;
    for (const Range& range : m_ranges) {
        if (range.first > next)
            result.emplace_back(char16_t(next), char16_t(range.first - 1));
        next = range.second + 1u;
    }
    if (next <= 0xffff)
        result.emplace_back(char16_t(next), char16_t(0xffff));
    return UnitSet(std::move(result));
}

// Walks both sorted lists together and drops whichever range ends before the other begins. Each
// step discards one range, so the cost is the sum of the two lengths, not their product.
bool UnitSet::overlap(const UnitSet& a, const UnitSet& b)
{
    auto x = a.m_ranges.begin();
    auto y = b.m_ranges.begin();
    while (x != a.m_ranges.end() && y != b.m_ranges.end()) {
        if (x->second < y->first)
            ++x;
        else if (y->second < x->first)
            ++y;
        else
            return true;
    }
    return false;
}

namespace {

using Range = UnitSet::Range;

// Deeper nesting of groups is refused, so that nothing below recurses without bound; the parser also minds the stack
// that is left.
constexpr int MAX_DEPTH = 1000;
// Marks a quantifier without an upper bound. A bound written in digits cannot be mistaken for it,
// because number() stops at BOUND_CAP, which is far smaller.
constexpr uint64_t INFINITE = UINT64_MAX;
// Small enough that one more digit (ten times the cap plus 9) or the sum of two capped lengths
// still fits into 64 bits.
constexpr uint64_t BOUND_CAP = uint64_t(1) << 53;

// These tables live as long as the program, and that is why setEscape() and ClassAtom can hand out
// pointers to them instead of copies.
const std::vector<Range> DIGITS{{u'0', u'9'}};
const std::vector<Range> WORD{{u'0', u'9'}, {u'A', u'Z'}, {u'_', u'_'}, {u'a', u'z'}};
const std::vector<Range> SPACES{{u'\t', u'\r'},   {u' ', u' '},     {0xa0, 0xa0},     {0x1680, 0x1680},
                                {0x2000, 0x200a}, {0x2028, 0x2029}, {0x202f, 0x202f}, {0x205f, 0x205f},
                                {0x3000, 0x3000}, {0xfeff, 0xfeff}};
const std::vector<Range> LINE_ENDS{{u'\n', u'\n'}, {u'\r', u'\r'}, {0x2028, 0x2029}};

// One element of the parsed expression. Which fields mean something depends on the kind: `value`
// is the unit itself for Unit, an index into the parser's sets for Set, and a group number counted
// from 1 for Group and BackReference. An empty Sequence matches the empty text.
struct Node {
    enum Kind : uint8_t {
        Empty,
        Unit,
        Set,
        Sequence,
        Alternatives,
        Group,
        Look,
        Atomic,
        Quantified,
        BackReference,
        NamedReference,
        LineStart,
        LineEnd,
        WordBoundary,
        NotWordBoundary,
    };

    Kind kind = Empty;
    bool greedy = true;
    bool negative = false;
    bool behind = false;
    bool possessive = false;
    bool caseless = false; // for a backreference
    uint32_t value = 0;    // the unit, the set, the group
    uint64_t min = 0;
    uint64_t max = 0;
    uint32_t firstGroup = 0; // the groups inside a quantified atom: [firstGroup, firstGroup + groupsInside)
    uint32_t groupsInside = 0;
    QString name;
    std::vector<Node> children;
};

Node leaf(Node::Kind kind, uint32_t value = 0)
{
    Node node;
    node.kind = kind;
    node.value = value;
    return node;
}

bool isHex(QChar c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// Expects a character that isHex() accepts. Setting bit 0x20 folds capitals onto small letters:
// 'F' is 0x46, becomes 0x66, and 0x66 - 'a' + 10 is 15.
unsigned hexValue(QChar c)
{
    const char16_t u = c.unicode();
    return u <= '9' ? u - '0' : (u | 0x20) - 'a' + 10;
}

bool isAsciiLetter(QChar c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Adds the other case of each ASCII letter among the ranges.
void addOtherCases(std::vector<Range>& ranges)
{
    // The count is fixed before the loop, so the ranges added here are not folded again, and
    // indexes are used because the vector may move as it grows. A range from 'X' to 'c' adds
    // 'A'-'C' for its small letters and 'x'-'z' for its capitals.
    const size_t count = ranges.size();
    for (size_t i = 0; i < count; ++i) {
        for (const char16_t lower : {u'a', u'A'}) {
            const char16_t from = std::max<char16_t>(ranges[i].first, lower);
            const char16_t to = std::min<char16_t>(ranges[i].second, lower + 25);
            if (from <= to)
                ranges.emplace_back(from ^ 0x20, to ^ 0x20);
        }
    }
}

bool isIdStart(char32_t c)
{
    if (c == '$' || c == '_')
        return true;
    if (c == 0x2e2f) // a letter by category, but syntax
        return false;
    switch (QChar::category(c)) {
    case QChar::Letter_Uppercase:
    case QChar::Letter_Lowercase:
    case QChar::Letter_Titlecase:
    case QChar::Letter_Modifier:
    case QChar::Letter_Other:
    case QChar::Number_Letter: return true;
    // Accepted one by one, since the general category of these code points is none of those listed
    // above.
    default: return c == 0x1885 || c == 0x1886 || c == 0x2118 || c == 0x212e || c == 0x309b || c == 0x309c;
    }
}

bool isIdPart(char32_t c)
{
    if (isIdStart(c) || c == 0x200c || c == 0x200d)
        return true;
    switch (QChar::category(c)) {
    case QChar::Mark_NonSpacing:
    case QChar::Mark_SpacingCombining:
    case QChar::Number_DecimalDigit:
    case QChar::Punctuation_Connector: return true;
    default:
        return c == 0xb7 || c == 0x387 || (c >= 0x1369 && c <= 0x1371) || c == 0x19da || c == 0x30fb || c == 0xff65;
    }
}

// A recursive descent parser with m_at as its only cursor: disjunction() calls alternative(),
// which calls term(), which comes back to disjunction() for each group. One object reads the
// source once. groupCount(), hasNames() and sets() hold their final values only after parse() has
// returned.
class Parser {
public:
    Parser(QStringView source, bool namedGroups, uint32_t knownGroups)
        : m_source(source), m_namedGroups(namedGroups), m_knownGroups(knownGroups)
    {}

    Node parse()
    {
        Node root = disjunction(0);
        // disjunction() stops at a `)` that it does not own or at the end. With no group open,
        // anything left over must be such a `)`.
        if (!atEnd())
            fail("unmatched closing parenthesis");
        // Names are looked up only after the whole text is read, because a reference may stand
        // before its group, as in `\k<a>(?<a>x)`.
        resolveNames(root, 0);
        return root;
    }

    uint32_t groupCount() const { return m_groupCount; }
    bool hasNames() const { return !m_names.empty(); }
    // Given out for writing so that compile() can move the sets into the program. Set nodes refer
    // to them by index, so their order must be kept.
    std::vector<UnitSet>& sets() { return m_sets; }

private:
    // Declared as not returning, which callers rely on: several cases in term() end in fail() with
    // no break after it.
    [[noreturn]] void fail(const char* reason) const
    {
        throw Error("invalid pattern: " + m_source.toString() + " (" + QLatin1StringView(reason) + ')');
    }

    bool atEnd() const { return m_at >= m_source.size(); }
    bool at(char c) const { return !atEnd() && m_source[m_at] == QLatin1Char(c); }
    // Beyond the end this gives 0xffff, which equals none of the letters, digits and signs that
    // callers compare it with. The same unit can also stand in the source, so the end itself is
    // tested with atEnd().
    QChar peek(qsizetype ahead = 0) const
    {
        return m_at + ahead < m_source.size() ? m_source[m_at + ahead] : QChar(0xffff);
    }
    bool lookingAt(QStringView text) const { return m_source.sliced(m_at).startsWith(text); }
    bool eat(char c)
    {
        if (!at(c))
            return false;
        ++m_at;
        return true;
    }

    Node disjunction(int depth)
    {
        Node first = alternative(depth);
        // A lone alternative is returned without a wrapper, so an Alternatives node has at least
        // two children, and checks on the kind see through `(?:a)` to the unit.
        if (!at('|'))
            return first;
        Node node = leaf(Node::Alternatives);
        node.children.push_back(std::move(first));
        while (eat('|'))
            node.children.push_back(alternative(depth));
        // Alternatives that each take one unit are the set of them: a match takes the first that holds, and each of
        // the others that holds would go on from the same place in the same way.
        const bool units = std::all_of(node.children.begin(), node.children.end(),
                                       [](const Node& n) { return n.kind == Node::Unit || n.kind == Node::Set; });
        if (!units)
            return node;
        // `a|b|[0-9]` becomes one set and needs no Split at run time. The members go to set() and
        // not to unitOrSet(), because letters read under `(?i)` already carry both cases, and a
        // letter from `(?-i:a)` must not gain one.
        std::vector<Range> members;
        for (const Node& alternative : node.children) {
            if (alternative.kind == Node::Unit)
                members.emplace_back(char16_t(alternative.value), char16_t(alternative.value));
            else
                members.insert(members.end(), m_sets[alternative.value].ranges().begin(),
                               m_sets[alternative.value].ranges().end());
        }
        return set(UnitSet(std::move(members)));
    }

    Node alternative(int depth)
    {
        // An alternative with nothing in it, as after the bar in `a|`, stays a Sequence without
        // children. A single element is returned bare, so that later code recognises a Unit or Set
        // directly.
        Node node = leaf(Node::Sequence);
        while (!atEnd() && !at('|') && !at(')'))
            term(node.children, depth);
        if (node.children.size() == 1)
            return std::move(node.children.front());
        return node;
    }

    // Reads one term with its quantifier and appends at most one node. Comments and option
    // settings append nothing. Assertions and lookbehinds return before quantified(), so a `*`
    // after them starts the next term and is refused there.
    void term(std::vector<Node>& out, int depth)
    {
        // Taken before the atom is read, so that quantified() can tell which groups lie inside it.
        // In `(a)((b)c)*` the count is 1 before the second atom and 3 after it, so the loop holds
        // groups 2 and 3.
        const uint32_t groupsBefore = m_groupCount;
        const QChar c = peek();
        Node atom;
        switch (c.unicode()) {
        case '^':
            ++m_at;
            out.push_back(leaf(Node::LineStart));
            return;
        case '$':
            ++m_at;
            out.push_back(leaf(Node::LineEnd));
            return;
        case '*':
        case '+':
        case '?': fail("quantifier does not follow a repeatable item");
        case '{':
            // Called without arguments this is only a test and leaves the cursor on the brace.
            // `{2}` with nothing before it is refused, while the brace in `{a` or `{,5}` is an
            // ordinary character.
            if (bracedQuantifier())
                fail("quantifier does not follow a repeatable item");
            ++m_at;
            atom = leaf(Node::Unit, '{');
            break;
        case '(': {
            if (skipComment())
                return;
            if (depth >= MAX_DEPTH)
                fail("parentheses are too deeply nested");
            StackGuard::check();
            // An option set inside a group ends with the group, so the state from before the
            // parenthesis is put back after each closeGroup().
            const bool caselessOutside = m_caseless;
            const bool behind = lookingAt(u"(?<=") || lookingAt(u"(?<!");
            if (behind || lookingAt(u"(?=") || lookingAt(u"(?!")) {
                // Leaves the cursor on the `=` or `!`, which the line that sets `negative` then
                // reads and steps over.
                m_at += behind ? 3 : 2;
                atom = leaf(Node::Look);
                atom.behind = behind;
                atom.negative = m_source[m_at++] == '!';
                atom.children.push_back(disjunction(depth + 1));
                closeGroup();
                m_caseless = caselessOutside;
                // A lookbehind takes no quantifier, but a lookahead may: it goes on to
                // quantified() below, as in `(?=a)*`.
                if (behind) {
                    out.push_back(std::move(atom));
                    return;
                }
                break;
            }
            if (lookingAt(u"(?>")) {
                m_at += 3;
                atom = leaf(Node::Atomic);
                atom.children.push_back(disjunction(depth + 1));
                closeGroup();
                m_caseless = caselessOutside;
                break;
            }
            // Lookbehinds have been handled above, so a `(?<` that gets this far can only open a
            // named group and is left for the code below.
            if (lookingAt(u"(?") && !lookingAt(u"(?<")) {
                if (lookingAt(u"(?:"))
                    m_at += 3;
                else if (!options())
                    return; // a setting for the rest of the group
                // A group that captures nothing leaves no node of its own: the atom is simply its
                // contents, and a quantifier that follows applies to those.
                atom = disjunction(depth + 1);
                closeGroup();
                m_caseless = caselessOutside;
                break;
            }
            QString name;
            if (lookingAt(u"(?<")) {
                m_at += 3;
                name = groupName();
            } else {
                ++m_at;
            }
            // The number is given before the contents are read, so groups count by their opening
            // parenthesis: in `((a)b)` the outer one is 1 and the inner one 2.
            atom = leaf(Node::Group, ++m_groupCount);
            // groupName() fails rather than return an empty name, so a null string here means a
            // group without one.
            if (!name.isNull()) {
                if (m_names.contains(name))
                    fail("two named subpatterns have the same name");
                m_names.insert(name, atom.value);
            }
            atom.children.push_back(disjunction(depth + 1));
            closeGroup();
            m_caseless = caselessOutside;
            break;
        }
        case '[': atom = characterClass(); break;
        case '.':
            ++m_at;
            atom = set(UnitSet(LINE_ENDS).complement());
            break;
        case '\\':
            if (peek(1) == 'b' || peek(1) == 'B') {
                out.push_back(leaf(peek(1) == 'b' ? Node::WordBoundary : Node::NotWordBoundary));
                m_at += 2;
                return;
            }
            ++m_at;
            atom = atomEscape();
            break;
        default: ++m_at; atom = leaf(Node::Unit, c.unicode());
        }
        if (m_caseless && c != '(') { // a group's own contents are read as its options say
            // A letter read under `(?i)` becomes a set of both cases, `a` turning into {A, a}.
            // Classes and escapes such as `\w` were widened by unitOrSet() already.
            if (atom.kind == Node::Unit && atom.value < 128 && isAsciiLetter(QChar(atom.value)))
                atom = unitOrSet({{char16_t(atom.value), char16_t(atom.value)}}, false);
            // What a backreference must match is known only during the search, so the option has
            // to travel with the node instead of being folded in here.
            atom.caseless = atom.kind == Node::BackReference || atom.kind == Node::NamedReference;
        }
        out.push_back(quantified(std::move(atom), groupsBefore));
    }

    // Skips a comment `(?#...)`, which ends at the first `)`.
    bool skipComment()
    {
        if (!lookingAt(u"(?#"))
            return false;
        const qsizetype end = m_source.indexOf(u')', m_at);
        if (end < 0)
            fail("missing ) after (?# comment");
        m_at = end + 1;
        return true;
    }

    // At `(?`: reads option letters, of which only `i` is known, with a `-` that turns those after it off, and sets
    // them. Returns true after a `:`, for the group that follows; false after a `)`, for the rest of the group.
    bool options()
    {
        m_at += 2;
        bool off = false;
        // Changes are gathered in a local and stored once the closing character has proved valid.
        // Later letters override earlier ones: `(?i-i)` ends with the option off, and `(?)`
        // changes nothing.
        bool caseless = m_caseless;
        for (;; ++m_at) {
            if (at('i')) {
                caseless = !off;
            } else if (at('-')) {
                if (off)
                    fail("invalid hyphen in option setting");
                off = true;
            } else {
                break;
            }
        }
        if (atEnd())
            fail("missing closing parenthesis");
        if (!at(':') && !at(')'))
            fail("unrecognized character after (? or (?-");
        m_caseless = caseless;
        // For a setting such as `(?i)` the caller returns without restoring m_caseless. The option
        // then holds through the following alternatives too, until the enclosing group puts back
        // its own saved state.
        return m_source[m_at++] == ':';
    }

    void closeGroup()
    {
        if (!eat(')'))
            fail("missing closing parenthesis");
    }

    // Reads digits into a number that stops growing at BOUND_CAP; false when there are none.
    bool number(uint64_t& value)
    {
        const qsizetype begin = m_at;
        value = 0;
        // isDigit() also accepts the digits of other scripts, for which subtracting '0' would give
        // nonsense, so the code is limited to ASCII as well.
        while (!atEnd() && m_source[m_at].isDigit() && m_source[m_at].unicode() < 128) {
            value = std::min(value * 10 + (m_source[m_at].unicode() - '0'), BOUND_CAP);
            ++m_at;
        }
        return m_at > begin;
    }

    // Whether a braced quantifier starts here, and if so reads it.
    bool bracedQuantifier(uint64_t* min = nullptr, uint64_t* max = nullptr)
    {
        const qsizetype begin = m_at;
        uint64_t low = 0;
        uint64_t high = 0;
        ++m_at;
        if (number(low)) {
            // `{3}` gives 3 to 3, `{3,}` gives 3 to INFINITE and `{3,5}` gives 3 to 5. If a digit
            // or the closing brace is missing, the cursor goes back to the brace, which is then
            // read as plain text.
            high = low;
            if (eat(',') && !number(high))
                high = INFINITE;
            if (eat('}')) {
                if (min) {
                    *min = low;
                    *max = high;
                } else {
                    m_at = begin;
                }
                return true;
            }
        }
        m_at = begin;
        return false;
    }

    Node quantified(Node atom, uint32_t groupsBefore)
    {
        uint64_t min = 0;
        uint64_t max = INFINITE;
        // Comments may stand between an atom and its quantifier, and between the quantifier and
        // its `?` or `+`: `a(?#x)*` means `a*`. They are skipped here, since term() would
        // otherwise take them as separate terms.
        while (skipComment()) {
        }
        // The body is empty because `*` is exactly the range that min and max start with.
        if (eat('*')) {
        } else if (eat('+')) {
            min = 1;
        } else if (eat('?')) {
            max = 1;
        } else if (!at('{') || !bracedQuantifier(&min, &max)) {
            return atom;
        }
        // A missing upper bound passes this test because INFINITE is the largest value; `{3,2}`
        // does not.
        if (min > max)
            fail("numbers out of order in {} quantifier");
        Node node = leaf(Node::Quantified);
        node.min = min;
        node.max = max;
        while (skipComment()) {
        }
        node.greedy = !eat('?');
        while (node.greedy && skipComment()) {
        }
        // After a lazy `?` the `+` is left unread, so the next term starts with it and `a*?+` is
        // refused.
        node.possessive = node.greedy && eat('+');
        node.firstGroup = groupsBefore + 1;
        node.groupsInside = m_groupCount - groupsBefore;
        node.children.push_back(std::move(atom));
        return node;
    }

    Node set(UnitSet members)
    {
        m_sets.push_back(std::move(members));
        return leaf(Node::Set, uint32_t(m_sets.size() - 1));
    }

    Node unitOrSet(std::vector<Range> ranges, bool complement)
    {
        // The other cases must come in before the complement is taken. Under `(?i)`, `[^a]` then
        // excludes both a and A. In the other order the complement of {a} would hold A, whose
        // other case is a, and the class would accept everything.
        if (m_caseless)
            addOtherCases(ranges);
        const UnitSet members(std::move(ranges));
        return set(complement ? members.complement() : members);
    }

    // The escapes that stand for a set, after the backslash: \d \D \s \S \w \W.
    const std::vector<Range>* setEscape(QChar c) const
    {
        switch (c.unicode()) {
        case 'd':
        case 'D': return &DIGITS;
        case 's':
        case 'S': return &SPACES;
        case 'w':
        case 'W': return &WORD;
        default: return nullptr;
        }
    }

    // \0 to \377, read as far as octal digits go.
    char16_t octal()
    {
        const unsigned first = m_source[m_at++].unicode() - '0';
        unsigned value = first;
        // Up to three digits after a first digit of 0 to 3, else up to two, which keeps the value
        // within 255. `\101` is 65, the letter A, while `\400` is `\40` followed by a plain 0. The
        // cursor must stand on an octal digit.
        for (int digits = 1; digits < (first <= 3 ? 3 : 2) && peek() >= '0' && peek() <= '7'; ++digits)
            value = value * 8 + (m_source[m_at++].unicode() - '0');
        return char16_t(value);
    }

    // \f \n \r \t \v \xHH \uHHHH, and any other character standing for itself; the backslash has been read.
    char16_t characterEscape()
    {
        const QChar c = m_source[m_at++];
        switch (c.unicode()) {
        case 'f': return u'\f';
        case 'n': return u'\n';
        case 'r': return u'\r';
        case 't': return u'\t';
        case 'v': return u'\v';
        case 'x':
        case 'u': {
            const int digits = c == 'x' ? 2 : 4;
            unsigned value = 0;
            for (int i = 0; i < digits; ++i) {
                if (!isHex(peek(i)))
                    return c.unicode();
                value = value * 16 + hexValue(peek(i));
            }
            m_at += digits;
            return char16_t(value);
        }
        default: return c.unicode();
        }
    }

    Node atomEscape()
    {
        if (atEnd())
            fail("\\ at end of pattern");
        const QChar c = peek();
        if (c >= '1' && c <= '9') {
            const qsizetype begin = m_at;
            uint64_t group = 0;
            number(group);
            // With at least 12 groups `\12` refers to group 12; with fewer it is read again as
            // octal, which gives unit 10. `\8` and `\9` cannot be octal and mean the digit. In the
            // first pass the limit is UINT32_MAX, and since both readings take digits alone, the
            // groups are counted the same.
            if (group <= m_knownGroups)
                return leaf(Node::BackReference, uint32_t(group));
            m_at = begin;
            if (c >= '8') {
                ++m_at;
                return leaf(Node::Unit, c.unicode());
            }
            return leaf(Node::Unit, octal());
        }
        if (c == '0')
            return leaf(Node::Unit, octal());
        // Without named groups in the expression this is skipped, and `\k` ends up in
        // characterEscape() as the letter k.
        if (c == 'k' && m_namedGroups) {
            ++m_at;
            if (!eat('<'))
                fail("\\k is not followed by a braced, angle-bracketed, or quoted name");
            Node node = leaf(Node::NamedReference);
            node.name = groupName();
            return node;
        }
        if (c == 'c') {
            // Only the backslash is taken here, and the c is read as the next term. With a letter
            // the result is its code modulo 32: `\cJ` is 74 % 32 = 10, a line feed.
            if (!isAsciiLetter(peek(1)))
                return leaf(Node::Unit, '\\');
            m_at += 2;
            return leaf(Node::Unit, m_source[m_at - 1].unicode() % 32);
        }
        if (const auto* ranges = setEscape(c)) {
            ++m_at;
            return unitOrSet(*ranges, c.isUpper());
        }
        return leaf(Node::Unit, characterEscape());
    }

    // One member of a class, either a single unit or one of the shared tables. A unit can be the
    // end of a range, a table cannot, and so characterClass() needs to know which it got.
    struct ClassAtom {
        bool isSet = false;
        char16_t unit = 0;
        const std::vector<Range>* ranges = nullptr;
        bool complement = false;

        void addTo(std::vector<Range>& out) const
        {
            if (!isSet) {
                out.emplace_back(unit, unit);
            } else if (!complement) {
                out.insert(out.end(), ranges->begin(), ranges->end());
            } else {
                // The complement is worked out for this member alone before it joins the others.
                // In `[\D5]` the 5 must be added to the non-digits, not taken part in the
                // inversion.
                const UnitSet members = UnitSet(*ranges).complement();
                out.insert(out.end(), members.ranges().begin(), members.ranges().end());
            }
        }
    };

    ClassAtom classAtom()
    {
        if (atEnd())
            fail("missing terminating ] for character class");
        const QChar c = m_source[m_at++];
        if (c != '\\')
            return {false, c.unicode()};
        if (atEnd())
            fail("\\ at end of pattern");
        const QChar next = peek();
        // Inside a class `\b` is the backspace; outside it term() reads the same escape as a word
        // boundary.
        if (next == 'b') {
            ++m_at;
            return {false, u'\b'};
        }
        // A class also accepts a digit or an underscore after `\c`, which atomEscape() does not:
        // `[\c1]` holds unit 49 % 32 = 17. Otherwise the member is the backslash, and the c is
        // read as the next member.
        if (next == 'c') {
            const QChar control = peek(1);
            if (!isAsciiLetter(control) && !(control >= '0' && control <= '9') && control != '_')
                return {false, u'\\'};
            m_at += 2;
            return {false, char16_t(control.unicode() % 32)};
        }
        // A class has no backreferences, so digits are octal straight away; 8 and 9 fall through
        // to characterEscape() and mean themselves.
        if (next >= '0' && next <= '7')
            return {false, octal()};
        if (next == 'k' && m_namedGroups)
            fail("\\k is not followed by a braced, angle-bracketed, or quoted name");
        if (const auto* ranges = setEscape(next)) {
            ++m_at;
            return {true, 0, ranges, next.isUpper()};
        }
        return {false, characterEscape()};
    }

    Node characterClass()
    {
        ++m_at;
        const bool complement = eat('^');
        std::vector<Range> members;
        for (;;) {
            if (atEnd())
                fail("missing terminating ] for character class");
            // Looking for the bracket before a member lets `[]` be a set that matches nothing and
            // `[^]` one that matches any unit.
            if (eat(']'))
                break;
            const ClassAtom from = classAtom();
            // A hyphen right before the closing bracket is an ordinary member, as in `[a-]`; it is
            // left for the next round of the loop.
            if (at('-') && m_at + 1 < m_source.size() && m_source[m_at + 1] != ']') {
                ++m_at;
                const ClassAtom to = classAtom();
                // A table cannot bound a range, so `[\d-x]` holds the digits, the hyphen and x.
                if (from.isSet || to.isSet) {
                    from.addTo(members);
                    members.emplace_back(u'-', u'-');
                    to.addTo(members);
                } else if (from.unit > to.unit) {
                    fail("range out of order in character class");
                } else {
                    members.emplace_back(from.unit, to.unit);
                }
            } else {
                from.addTo(members);
            }
        }
        return unitOrSet(members, complement);
    }

    // One code point of a group name: a character, a surrogate pair, or a \u escape of either form.
    char32_t nameCharacter()
    {
        const auto pairedWith = [](char32_t lead, char32_t trail) -> char32_t {
            if (QChar::isHighSurrogate(lead) && QChar::isLowSurrogate(trail))
                return QChar::surrogateToUcs4(char16_t(lead), char16_t(trail));
            // Zero serves as "no pair", since a real pair always gives a code point above 0xffff.
            return 0;
        };
        if (!eat('\\')) {
            const char32_t c = m_source[m_at++].unicode();
            if (const char32_t pair = pairedWith(c, peek().unicode())) {
                ++m_at;
                return pair;
            }
            return c;
        }
        if (!eat('u'))
            fail("syntax error in subpattern name (missing terminator?)");
        const char32_t c = unicodeEscape();
        if (QChar::isHighSurrogate(c) && lookingAt(u"\\u")) {
            const qsizetype begin = m_at;
            m_at += 2;
            if (const char32_t pair = pairedWith(c, unicodeEscape()))
                return pair;
            // The second escape is no trail unit, so it is given back and will be read as a
            // character of its own.
            m_at = begin;
        }
        return c;
    }

    // After \u: four hex digits, or any number of them in braces up to 10FFFF.
    char32_t unicodeEscape()
    {
        char32_t value = 0;
        if (eat('{')) {
            const qsizetype begin = m_at;
            // The limit is tested before each digit, so the value can exceed 0x10ffff by one digit
            // at most and stays well within 32 bits, however many digits follow.
            while (isHex(peek()) && value <= 0x10ffff)
                value = value * 16 + hexValue(m_source[m_at++]);
            if (m_at == begin || value > 0x10ffff || !eat('}'))
                fail("syntax error in subpattern name (missing terminator?)");
            return value;
        }
        for (int i = 0; i < 4; ++i) {
            if (!isHex(peek()))
                fail("syntax error in subpattern name (missing terminator?)");
            value = value * 16 + hexValue(m_source[m_at++]);
        }
        return value;
    }

    // After `<`: the name up to and with the `>`.
    QString groupName()
    {
        QString name;
        if (atEnd())
            fail("subpattern name expected");
        if (peek() >= '0' && peek() <= '9')
            fail("subpattern name must start with a non-digit");
        // The name ends at a bare `>`. With `<>` the loop ends at once, and the check after it
        // reports the missing name.
        while (!eat('>')) {
            if (atEnd())
                fail("syntax error in subpattern name (missing terminator?)");
            const char32_t c = nameCharacter();
            if (!(name.isEmpty() ? isIdStart(c) : isIdPart(c)))
                fail(name.isEmpty() ? "subpattern name expected"
                                    : "syntax error in subpattern name (missing terminator?)");
            name += QString::fromUcs4(&c, 1);
        }
        if (name.isEmpty())
            fail("subpattern name expected");
        return name;
    }

    // Turns each named reference into a numbered one, so the later stages deal with BackReference
    // alone. Only the kind and the number change, and the caseless mark set while reading stays.
    void resolveNames(Node& node, int depth)
    {
        if (node.kind == Node::NamedReference) {
            const auto found = m_names.constFind(node.name);
            if (found == m_names.constEnd())
                fail("reference to non-existent subpattern");
            node.kind = Node::BackReference;
            node.value = *found;
        }
        for (Node& child : node.children)
            resolveNames(child, depth + 1);
    }

    QStringView m_source;
    qsizetype m_at = 0;
    // Both this and m_knownGroups come from an earlier reading of the same source, since an escape
    // may depend on groups that stand after it.
    const bool m_namedGroups;
    const uint32_t m_knownGroups;
    // The option as it holds at m_at. It changes in options() and goes back at the end of each
    // group.
    bool m_caseless = false;
    uint32_t m_groupCount = 0;
    QHash<QString, uint32_t> m_names;
    std::vector<UnitSet> m_sets;
};

// What a search may check before it runs the program.
class Facts {
public:
    // Keeps a reference, so the sets must outlive this object.
    explicit Facts(const std::vector<UnitSet>& sets) : m_sets(sets) {}

    // Errs towards true: a backreference counts as possibly empty because its group may have taken
    // no part or no text. Assertions and lookarounds take no text at all.
    static bool mayBeEmpty(const Node& node)
    {
        switch (node.kind) {
        case Node::Unit:
        case Node::Set: return false;
        case Node::Sequence:
            return std::all_of(node.children.begin(), node.children.end(), [](const Node& n) { return mayBeEmpty(n); });
        case Node::Alternatives:
            return std::any_of(node.children.begin(), node.children.end(), [](const Node& n) { return mayBeEmpty(n); });
        case Node::Group:
        case Node::Atomic: return mayBeEmpty(node.children.front());
        case Node::Quantified: return node.min == 0 || mayBeEmpty(node.children.front());
        default: return true;
        }
    }

    // Adds the units that a match of the node may begin with; false when that may be any.
    bool first(const Node& node, std::vector<Range>& out) const
    {
        switch (node.kind) {
        case Node::Unit: out.emplace_back(node.value, node.value); return true;
        case Node::Set: {
            const auto& ranges = m_sets[node.value].ranges();
            out.insert(out.end(), ranges.begin(), ranges.end());
            return true;
        }
        case Node::Sequence:
            for (const Node& child : node.children) {
                if (!first(child, out))
                    return false;
                // Elements that may match nothing let the next one stand first too: `a?b` may
                // begin with a or b. When all of them may be empty, the units found are not the
                // whole answer, so callers have to check mayBeEmpty() as well.
                if (!mayBeEmpty(child))
                    break;
            }
            return true;
        case Node::Alternatives:
            return std::all_of(node.children.begin(), node.children.end(),
                               [&](const Node& n) { return first(n, out); });
        case Node::Group:
        case Node::Atomic: return first(node.children.front(), out);
        case Node::Quantified: return node.max == 0 || first(node.children.front(), out);
        case Node::BackReference: return false;
        // Assertions add no units and do not stop the search: whatever follows them stands at the
        // same place. Leaving their condition out can only make the set larger than needed.
        default: return true; // takes no text
        }
    }

    // Units that every match holds.
    std::vector<char16_t> required(const Node& node) const
    {
        std::vector<char16_t> units;
        switch (node.kind) {
        case Node::Unit: units.push_back(char16_t(node.value)); break;
        case Node::Set:
            if (const int single = m_sets[node.value].single(); single >= 0)
                units.push_back(char16_t(single));
            break;
        case Node::Sequence:
            for (const Node& child : node.children) {
                // Each unit is kept once, in order of appearance. Lookarounds contribute nothing,
                // as what they see need not be part of the match.
                for (char16_t unit : required(child)) {
                    if (std::find(units.begin(), units.end(), unit) == units.end())
                        units.push_back(unit);
                }
            }
            break;
        case Node::Alternatives:
            // A unit counts only when each alternative needs it: `ab|cb` leaves b. The loop stops
            // early once nothing is left in common.
            units = required(node.children.front());
            for (size_t i = 1; i < node.children.size() && !units.empty(); ++i) {
                const std::vector<char16_t> other = required(node.children[i]);
                std::erase_if(units,
                              [&](char16_t u) { return std::find(other.begin(), other.end(), u) == other.end(); });
            }
            break;
        case Node::Group:
        case Node::Atomic: units = required(node.children.front()); break;
        case Node::Quantified:
            // A loop that may run zero times guarantees nothing about its contents.
            if (node.min > 0)
                units = required(node.children.front());
            break;
        default: break;
        }
        return units;
    }

    // Adds the units that every match of the node begins with; true when they are all that it matches.
    static bool prefix(const Node& node, QString& out)
    {
        switch (node.kind) {
        case Node::Unit: out += QChar(char16_t(node.value)); return true;
        case Node::Sequence:
            // Stops at the first element that is not plain text but keeps what was added before
            // it: `ab[cd]` leaves "ab" in `out` and returns false. An empty sequence returns true
            // and adds nothing.
            return std::all_of(node.children.begin(), node.children.end(),
                               [&](const Node& n) { return prefix(n, out); });
        case Node::Group:
        case Node::Atomic: return prefix(node.children.front(), out);
        default: return false;
        }
    }

    // What a lookahead that every match of the node begins with must see, when it may not see nothing; else none.
    static const Node* aheadFirst(const Node& node)
    {
        switch (node.kind) {
        case Node::Look:
            // A negative lookahead tells what must not stand here, a lookbehind looks the other
            // way, and one that may be empty demands no unit.
            return node.negative || node.behind || mayBeEmpty(node.children.front()) ? nullptr : &node.children.front();
        case Node::Sequence: return node.children.empty() ? nullptr : aheadFirst(node.children.front());
        case Node::Group:
        case Node::Atomic: return aheadFirst(node.children.front());
        default: return nullptr;
        }
    }

    // The unit or set that is all a match of the node takes, in groups or not; else none.
    static const Node* oneUnit(const Node& node)
    {
        switch (node.kind) {
        case Node::Unit:
        case Node::Set: return &node;
        case Node::Sequence: return node.children.size() == 1 ? oneUnit(node.children.front()) : nullptr;
        case Node::Group:
        case Node::Atomic: return oneUnit(node.children.front());
        default: return nullptr;
        }
    }

    // The fewest and the most units that a match of the node takes; UNLIMITED for no bound.
    struct Lengths {
        uint64_t least = 0;
        uint64_t most = 0;
    };

    // For `(?:a|bc){2,3}` the body gives 1 to 2 and the whole 2 to 6. UNLIMITED carries through
    // any sum that contains it, while sums of finite lengths stop at BOUND_CAP.
    static Lengths lengths(const Node& node)
    {
        const auto add = [](uint64_t a, uint64_t b) {
            return a == UNLIMITED || b == UNLIMITED ? UNLIMITED : std::min(a + b, BOUND_CAP);
        };
        switch (node.kind) {
        case Node::Unit:
        case Node::Set: return {1, 1};
        case Node::Sequence: {
            Lengths sum;
            for (const Node& child : node.children) {
                const Lengths part = lengths(child);
                sum = {add(sum.least, part.least), add(sum.most, part.most)};
            }
            return sum;
        }
        case Node::Alternatives: {
            // Starting from the reversed range lets the first alternative set both ends.
            Lengths range{UNLIMITED, 0};
            for (const Node& child : node.children) {
                const Lengths part = lengths(child);
                range = {std::min(range.least, part.least), std::max(range.most, part.most)};
            }
            return range;
        }
        case Node::Group:
        case Node::Atomic: return lengths(node.children.front());
        case Node::Quantified: {
            const Lengths part = node.max == 0 ? Lengths() : lengths(node.children.front());
            // Repeating something that takes no text stays at zero however often it runs, so
            // `(?:)*` is not endless.
            const bool endless = part.most != 0 && (node.max == INFINITE || part.most == UNLIMITED);
            return {times(node.min, part.least), endless ? UNLIMITED : times(node.max, part.most)};
        }
        // The length of the group is not looked up, so the widest possible range stands for it.
        case Node::BackReference: return {0, UNLIMITED};
        default: return {}; // takes no text
        }
    }

    // The most units that a match of the sequence takes after its first element, when that is a quantified unit or
    // set that compiles to a Repeat, in groups or not; else UNLIMITED.
    static uint64_t afterRun(const Node& node)
    {
        if (node.kind != Node::Sequence)
            return UNLIMITED;
        const Node* run = &node.children.front();
        while (run->kind == Node::Group)
            run = &run->children.front();
        // These conditions mirror those under which Compiler::quantified() emits a Repeat, and the
        // two must change together. `\d+abc` gives 3 and `(\d+)a?` gives 1.
        const bool repeat = run->kind == Node::Quantified && run->max > 0 && !(run->min == 1 && run->max == 1)
                            && (run->children.front().kind == Node::Unit || run->children.front().kind == Node::Set);
        if (!repeat)
            return UNLIMITED;
        Node rest = leaf(Node::Sequence);
        rest.children.assign(node.children.begin() + 1, node.children.end());
        return lengths(rest).most;
    }

    // Whether every match of the node, read forward, ends at the end of the text: it passes a `$` outside any
    // lookaround, and from there nothing it reads can take text.
    static bool endsAtEnd(const Node& node)
    {
        switch (node.kind) {
        case Node::LineEnd: return true;
        case Node::Sequence:
            // One element that ends at the end of the text is enough, wherever it stands. Those
            // after it can take nothing, so `a$b` has no match for which the claim could be false.
            return std::any_of(node.children.begin(), node.children.end(), [](const Node& n) { return endsAtEnd(n); });
        case Node::Alternatives:
            return std::all_of(node.children.begin(), node.children.end(), [](const Node& n) { return endsAtEnd(n); });
        case Node::Group:
        case Node::Atomic: return endsAtEnd(node.children.front());
        case Node::Quantified: return node.min > 0 && endsAtEnd(node.children.front());
        default: return false;
        }
    }

    // Whether every match has to start at the start of the text. Only the first element of a
    // sequence is asked, so `(?=x)^a` gives false; that answer merely means it is not known to be
    // anchored.
    static bool anchored(const Node& node)
    {
        switch (node.kind) {
        case Node::LineStart: return true;
        case Node::Sequence: return !node.children.empty() && anchored(node.children.front());
        case Node::Alternatives:
            return std::all_of(node.children.begin(), node.children.end(), [](const Node& n) { return anchored(n); });
        case Node::Group:
        case Node::Atomic: return anchored(node.children.front());
        case Node::Quantified: return node.min > 0 && anchored(node.children.front());
        default: return false;
        }
    }

private:
    static uint64_t times(uint64_t count, uint64_t length)
    {
        // Division finds a product beyond the cap before it can overflow. The test for zero
        // protects the division and also makes INFINITE times nothing zero.
        return length != 0 && count > BOUND_CAP / length ? BOUND_CAP : count * length;
    }

    const std::vector<UnitSet>& m_sets;
};

// The Repeat that the program begins with, after the Saves of the groups that hold it, when no backreference reads
// one of those groups: what follows the Repeat then depends on where it ends, not on where the match began.
int32_t leadingRun(const Program& program)
{
    const auto& code = program.code;
    size_t pc = 0;
    std::vector<uint32_t> holders;
    // Registers 2g and 2g + 1 belong to group g, so halving the register gives the group. The walk
    // needs no bounds check, because compile() has added the closing Match by now.
    for (; code[pc].op == Op::Save; ++pc)
        holders.push_back(code[pc].a / 2);
    if (code[pc].op != Op::Repeat || code[pc].backward)
        return -1;
    // In `(a*)b\1` the text of group 1 depends on where the match began, so two starts within the
    // same run of a's could end differently.
    for (const Instruction& in : code) {
        if (in.op == Op::BackReference && std::find(holders.begin(), holders.end(), in.a) != holders.end())
            return -1;
    }
    return int32_t(pc);
}

// A loop that every match begins with, in groups or not, each of whose iterations takes one unit or member of a set,
// as a Repeat of it, when no backreference reads any group: what follows it then depends on where it ends alone.
std::optional<Instruction> leadingLoop(const Node& root, const Program& program)
{
    // Stricter than leadingRun(), which lets references to other groups pass: here a single
    // backreference anywhere rules the loop out.
    if (std::any_of(program.code.begin(), program.code.end(),
                    [](const Instruction& in) { return in.op == Op::BackReference; }))
        return std::nullopt;
    const Node* loop = &root;
    // Follows the first element down through groups and sequences. This finds loops such as
    // `(a)*`, whose body is a group and which therefore compile to loop instructions instead of a
    // Repeat.
    while (loop->kind == Node::Group || (loop->kind == Node::Sequence && !loop->children.empty()))
        loop = &loop->children.front();
    if (loop->kind != Node::Quantified || loop->max == 0 || (loop->min == 1 && loop->max == 1))
        return std::nullopt;
    const Node* body = Facts::oneUnit(loop->children.front());
    if (!body)
        return std::nullopt;
    // This instruction describes the loop for the search and is not part of the program's code.
    Instruction run{Op::Repeat, false, loop->greedy};
    run.unitOp = body->kind == Node::Unit ? Op::Unit : Op::Set;
    run.a = body->value;
    run.min = uint32_t(std::min<uint64_t>(loop->min, UNBOUNDED - 1));
    run.max = loop->max >= UNBOUNDED ? UNBOUNDED : uint32_t(loop->max);
    return run;
}

// Turns the tree into the instructions of m_program. The order matters: generate() for the whole
// tree, then a Match appended by the caller, then markFollowers(). Instructions are remembered by
// index wherever code is added in between, since growth of the vector invalidates references.
class Compiler {
public:
    explicit Compiler(Program& program) : m_program(program) {}

    void generate(const Node& node, bool backward)
    {
        switch (node.kind) {
        case Node::Empty: break;
        case Node::Unit: add({Op::Unit, backward}).a = node.value; break;
        case Node::Set: add({Op::Set, backward}).a = node.value; break;
        case Node::Sequence:
            // Inside a lookbehind the machine moves towards the start of the text, so the elements
            // run last to first: `(?<=ab)` checks b and then a.
            if (backward) {
                for (auto child = node.children.rbegin(); child != node.children.rend(); ++child)
                    generate(*child, backward);
            } else {
                for (const Node& child : node.children)
                    generate(child, backward);
            }
            break;
        // `x|y|z` becomes Split, x, Jump, Split, y, Jump, z. Each Split points to the next
        // alternative, and the Jumps, whose target is known only at the end, all lead behind the
        // last one.
        case Node::Alternatives: {
            std::vector<size_t> jumps;
            for (size_t i = 0; i < node.children.size(); ++i) {
                const bool last = i + 1 == node.children.size();
                const size_t split = last ? 0 : here();
                if (!last)
                    add({Op::Split});
                // Only when reading forward, because restBegins() works out the units at the front
                // of an alternative, while a backward reading meets its last ones first.
                if (!last && !backward)
                    restBegins(code()[split], node, i + 1);
                generate(node.children[i], backward);
                if (!last) {
                    jumps.push_back(here());
                    add({Op::Jump});
                    code()[split].a = here();
                }
            }
            for (size_t jump : jumps)
                code()[jump].a = here();
            break;
        }
        case Node::Group: {
            // Read backwards, a group meets its end first.
            add({Op::Save}).a = 2 * node.value + (backward ? 1 : 0);
            generate(node.children.front(), backward);
            add({Op::Save}).a = 2 * node.value + (backward ? 0 : 1);
            break;
        }
        // A lookaround sets its own direction, so a lookahead within a lookbehind still reads
        // forward. An atomic group keeps the direction of what surrounds it.
        case Node::Look: look(node.negative, false, [&] { generate(node.children.front(), node.behind); }); break;
        case Node::Atomic: look(false, true, [&] { generate(node.children.front(), backward); }); break;
        case Node::Quantified: quantified(node, backward, node.possessive); break;
        case Node::BackReference: {
            Instruction& reference = add({Op::BackReference, backward});
            reference.a = node.value;
            reference.caseless = node.caseless;
            break;
        }
        case Node::LineStart: add({Op::LineStart}); break;
        case Node::LineEnd: add({Op::LineEnd}); break;
        case Node::WordBoundary: add({Op::WordBoundary}); break;
        case Node::NotWordBoundary: add({Op::NotWordBoundary}); break;
        case Node::NamedReference: break; // resolved by the parser
        }
    }

    // Where a Repeat is followed by what must match right after it, its backtracking skips the places where that fails.
    void markFollowers()
    {
        auto& instructions = code();
        for (Instruction& repeat : instructions) {
            if (repeat.op != Op::Repeat)
                continue;
            size_t next = &repeat - instructions.data() + 1;
            // Saves and Jumps read no text, so what follows is sought beyond them, at most eight
            // steps far. If the limit is reached the Repeat simply gets no follower mark. The
            // index stays within the code because a Match ends it.
            for (int hops = 0; hops < 8 && (instructions[next].op == Op::Save || instructions[next].op == Op::Jump);
                 ++hops)
                next = instructions[next].op == Op::Jump ? instructions[next].a : next + 1;
            const Instruction& follower = instructions[next];
            const bool reads =
                follower.op == Op::Unit || follower.op == Op::Set || (follower.op == Op::Repeat && follower.min > 0);
            // A follower that reads the other way looks at a different unit, so it says nothing
            // about the place where the Repeat stops.
            if (reads && follower.backward == repeat.backward) {
                repeat.follows = follower.op == Op::Repeat ? follower.unitOp : follower.op;
                repeat.follower = follower.a;
            } else if (follower.op == Op::LineStart || follower.op == Op::LineEnd) {
                repeat.follows = follower.op;
            }
            // Has to come after the follower is set, because cannotFollow() reads it. In
            // `\d+[a-z]` no digit is a letter, so giving digits back could not help and the Repeat
            // may keep all it took.
            repeat.possessive = repeat.possessive || (repeat.greedy && cannotFollow(repeat));
            repeat.ends = follower.op == Op::Match;
        }
    }

    uint32_t loopCount() const { return m_loops; }

private:
    // Whether what follows the Repeat fails wherever it would end short of all that it can take.
    bool cannotFollow(const Instruction& repeat) const
    {
        const auto& sets = m_program.sets;
        const auto takes = [&](char16_t unit) {
            return repeat.unitOp == Op::Unit ? unit == repeat.a : sets[repeat.a].contains(unit);
        };
        switch (repeat.follows) {
        // Wherever a forward run stops short there is still a unit after it, so that place is not
        // the end of the text. The next case is its mirror image for a backward run.
        case Op::LineEnd: return !repeat.backward;
        case Op::LineStart: return repeat.backward;
        case Op::Unit: return !takes(char16_t(repeat.follower));
        case Op::Set:
            if (repeat.unitOp == Op::Unit)
                return !sets[repeat.follower].contains(char16_t(repeat.a));
            return !UnitSet::overlap(sets[repeat.a], sets[repeat.follower]);
        default: return false;
        }
    }

    // Marks the Split with the units that the alternatives from `from` on may begin with, when each takes some text:
    // where none of them stands, the Split leaves no choice.
    void restBegins(Instruction& split, const Node& node, size_t from)
    {
        const Facts facts(m_program.sets);
        std::vector<Range> members;
        for (size_t i = from; i < node.children.size(); ++i) {
            // If one of the remaining alternatives may be empty or begin with anything, the Split
            // stays unmarked and both ways remain open. For `ab|cd|ef` the first Split gets {c, e}
            // and the second {e}.
            if (Facts::mayBeEmpty(node.children[i]) || !facts.first(node.children[i], members))
                return;
        }
        // Added behind the parser's sets, so the indexes already used in the tree and the code
        // stay valid.
        m_program.sets.emplace_back(std::move(members));
        split.follows = Op::Set;
        split.follower = uint32_t(m_program.sets.size() - 1);
    }

    std::vector<Instruction>& code() { return m_program.code; }
    size_t here() const { return m_program.code.size(); }

    Instruction& add(Instruction instruction)
    {
        m_program.code.push_back(instruction);
        return m_program.code.back();
    }

    // A lookaround, or an atomic group, around what `body` generates.
    template <typename Body>
    void look(bool negative, bool atomic, const Body& body)
    {
        // An index, because body() adds instructions and may move the vector; the reference below
        // is used only before that call. LookStart and LookEnd share one number from lookCount,
        // and `b` of the start leads past the end.
        const size_t start = here();
        Instruction& look = add({Op::LookStart});
        look.negative = negative;
        look.atomic = atomic;
        look.a = m_program.lookCount++;
        body();
        add({Op::LookEnd}).a = code()[start].a;
        code()[start].b = here();
    }

    // What a possessive quantifier takes it keeps, as an atomic group around the greedy one would.
    void quantified(const Node& node, bool backward, bool possessive)
    {
        const Node& body = node.children.front();
        // `x{0}` produces no code at all, not even for groups inside it, which then can take no
        // part in a match.
        if (node.max == 0)
            return;
        const bool simple = body.kind == Node::Unit || body.kind == Node::Set;
        // A single unit or set carries the possessive mark on its Repeat. Anything larger is
        // generated as the greedy loop inside an atomic group, with the flag off in the second
        // call so that it does not wrap itself again.
        if (possessive && !simple) {
            look(false, true, [&] { quantified(node, backward, false); });
            return;
        }
        if (node.min == 1 && node.max == 1) {
            generate(body, backward);
            return;
        }
        // A minimum too large for 32 bits becomes the largest number that is not the mark for "no
        // bound"; a maximum that large becomes the mark itself.
        const uint32_t min = uint32_t(std::min<uint64_t>(node.min, UNBOUNDED - 1));
        const uint32_t max = node.max >= UNBOUNDED ? UNBOUNDED : uint32_t(node.max);
        if (body.kind == Node::Unit || body.kind == Node::Set) {
            Instruction& repeat = add({Op::Repeat, backward, node.greedy});
            repeat.unitOp = body.kind == Node::Unit ? Op::Unit : Op::Set;
            repeat.a = body.value;
            repeat.min = min;
            repeat.max = max;
            repeat.possessive = possessive;
            return;
        }
        // Two registers after the groups' for each loop: its count and where its iteration began.
        const uint32_t count = 2 * m_program.groupCount + 2 * m_loops++;
        // The loop is laid out as LoopInit, LoopTest, LoopEnter, the body, LoopNext. LoopNext
        // leads back to the test through its `b`, and the test leads past the loop through its
        // own.
        add({Op::LoopInit}).a = count;
        const size_t test = here();
        Instruction& decision = add({Op::LoopTest, false, node.greedy});
        decision.a = count;
        decision.min = min;
        decision.max = max;
        Instruction& enter = add({Op::LoopEnter});
        enter.a = count;
        enter.min = min;
        enter.max = max;
        // The registers of the groups inside, from `c` up to but not including `d`: groups 2 and 3
        // give 4 to 8. ECMAScript starts each iteration with these groups unset, so `(?:(a)|b)*`
        // on "ab" ends with group 1 empty.
        enter.c = 2 * node.firstGroup;
        enter.d = 2 * (node.firstGroup + node.groupsInside);
        generate(body, backward);
        Instruction& next = add({Op::LoopNext});
        next.a = count;
        next.min = min;
        next.b = uint32_t(test);
        code()[test].b = here();
    }

    Program& m_program;
    uint32_t m_loops = 0;
};

// How often a unit stands in text, roughly: 0 for control units, 1 for \r, units beyond ASCII and the rarer signs, 2
// for capitals, digits and common signs, 3 for small letters and the blanks that separate words and lines.
int commonness(char16_t unit)
{
    // The order of the tests matters: \r, \n and \t are also below 32 and would otherwise be
    // counted among the control units.
    if (unit >= 128 || unit == '\r')
        return 1;
    if (unit == ' ' || unit == '\n' || unit == '\t' || (unit >= 'a' && unit <= 'z'))
        return 3;
    if (unit < 32 || unit == 127)
        return 0;
    if ((unit >= 'A' && unit <= 'Z') || (unit >= '0' && unit <= '9')
        || QStringView(u".,;:()\"'=-_/*").contains(QChar(unit)))
        return 2;
    return 1;
}

// Which units of the prefix its search compares first: the rarest, then the rarest of the others, the later on a tie.
void choosePrefixUnits(Program& program)
{
    // Needs a prefix of at least two units, or there would be no second one to choose. For "Size"
    // the capital scores 2 and the small letters 3, so the first choice is index 0 and the second
    // is 3, the last of the equals.
    const QString& prefix = program.prefix;
    const auto rarest = [&](qsizetype except) {
        qsizetype best = -1;
        for (qsizetype i = 0; i < prefix.size(); ++i) {
            if (i != except && (best < 0 || commonness(prefix[i].unicode()) <= commonness(prefix[best].unicode())))
                best = i;
        }
        return best;
    };
    program.prefixRare = uint32_t(rarest(-1));
    program.prefixOther = uint32_t(rarest(qsizetype(program.prefixRare)));
}

} // namespace

// Parses twice, generates the code, and then derives from the tree the facts that let a search
// pass over places where no match can begin. Raises an Error for an invalid expression, from
// either reading.
std::shared_ptr<const Program> compile(QStringView source)
{
    // The first reading counts the groups and sees whether any has a name: both change how escapes read.
    Parser counting(source, false, UINT32_MAX);
    counting.parse();
    Parser parser(source, counting.hasNames(), counting.groupCount());
    const Node root = parser.parse();

    auto program = std::make_shared<Program>();
    // The whole match counts as group 0, hence the one more.
    program->groupCount = parser.groupCount() + 1;
    // Moved before any code is generated, since the compiler reads these sets and adds to them.
    // The parser's own list must not be used after this.
    program->sets = std::move(parser.sets());
    Compiler compiler(*program);
    compiler.generate(root, false);
    // The Match must be in place before markFollowers() and leadingRun(), which both walk forward
    // without checking for the end of the code.
    program->code.push_back({Op::Match});
    compiler.markFollowers();
    program->registerCount = 2 * program->groupCount + 2 * compiler.loopCount();

    const Facts facts(program->sets);
    program->anchored = Facts::anchored(root);
    std::vector<Range> first;
    // A match that may be empty still begins where a unit that its leading lookahead must see stands.
    const Node* ahead = Facts::aheadFirst(root);
    // The first attempt may have left some ranges before it gave up, so they are cleared before
    // the lookahead is tried. `(?=a)b*` may match nothing, yet it can only begin where an a
    // stands.
    if ((!Facts::mayBeEmpty(root) && facts.first(root, first))
        || (first.clear(), ahead && facts.first(*ahead, first))) {
        program->startsWithFirst = true;
        program->first = UnitSet(std::move(first));
        // A table indexed by the low four bits of a unit, with one bit for each value of the upper
        // three: 'A' is 0x41, so it is bit 4 of entry 1.
        for (unsigned unit = 0; unit < 128; ++unit) {
            if (program->first.contains(char16_t(unit)))
                program->firstAscii[unit & 15] |= uint8_t(1u << (unit >> 4));
        }
        // The ranges are sorted, so the last one holds the largest unit.
        program->firstBeyondAscii = !program->first.isEmpty() && program->first.ranges().back().second >= 128;
        size_t members = 0;
        for (const Range& range : program->first.ranges())
            members += range.second - range.first + 1u;
        // Two to four first units are also listed one by one. A set of one is left out here;
        // single() gives its member.
        if (members >= 2 && members <= 4) {
            for (const Range& range : program->first.ranges()) {
                for (unsigned unit = range.first; unit <= range.second; ++unit)
                    program->firstUnits.push_back(char16_t(unit));
            }
        }
    }
    // The call fills in the prefix even when it returns false, and it has to run before the prefix
    // is tested for being empty.
    const bool units = Facts::prefix(root, program->prefix) && !program->prefix.isEmpty();
    // A start found by its first unit is then the whole match.
    program->literal = program->groupCount == 1 && (units || (program->startsWithFirst && Facts::oneUnit(root)));
    // A prefix of one unit tells no more than the set of first units does. It is dropped only now,
    // because `literal` above still depended on it.
    if (program->prefix.size() < 2)
        program->prefix.clear();
    else
        choosePrefixUnits(*program);
    program->endsAtEnd = Facts::endsAtEnd(root);
    const Facts::Lengths lengths = Facts::lengths(root);
    program->minLength = lengths.least;
    program->maxLength = lengths.most;
    // A real Repeat at the start is preferred, as its rest can be measured with afterRun(). A loop
    // found by leadingLoop() leaves afterRun as it was.
    if (const int32_t repeat = leadingRun(*program); repeat >= 0) {
        program->leadingRun = program->code[size_t(repeat)];
        program->afterRun = Facts::afterRun(root);
    } else {
        program->leadingRun = leadingLoop(root, *program);
    }
    program->required = facts.required(root);
    // What the search for a start looks for needs no look of its own.
    const int firstUnit = program->startsWithFirst ? program->first.single() : -1;
    // Comes after the prefix has its final value. For `abc.*z` the units a, b, c and z are
    // required, and only z remains to be looked for. A firstUnit of -1 equals no unit.
    std::erase_if(program->required,
                  [&](char16_t unit) { return program->prefix.contains(QChar(unit)) || unit == firstUnit; });
    // Each required unit is a condition on its own, so leaving some out loses no match; it only
    // limits how many are looked for.
    if (program->required.size() > 4)
        program->required.resize(4);
    return program;
}

} // namespace zun::pattern
