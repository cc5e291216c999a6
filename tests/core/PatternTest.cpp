// The matcher's own rules where they part from other engines', its errors, and the bounds that keep a search safe.
#include "misc/Pattern.h"
#include "misc/Errors.h"

#include <gtest/gtest.h>

#include <random>

namespace zun::test {
namespace {

// "null", or the position and the groups, as in `1 [ab, -]` with "-" for a group that took no part.
QString search(const QString& source, const QString& text, qsizetype start = 0)
{
    try {
        const auto match = Pattern(source).find(text, start);
        if (!match)
            return "null";
        QStringList groups;
        for (const auto& group : match->groups)
            groups += group ? group->toString() : "-";
        return QString::number(match->position) + " [" + groups.join(", ") + ']';
    } catch (const Error& error) {
        return error.getMessage();
    }
}

struct Case {
    const char16_t* source;
    const char16_t* text;
    const char16_t* expected;
};

void check(std::initializer_list<Case> cases)
{
    for (const Case& c : cases) {
        EXPECT_EQ(search(QString::fromUtf16(c.source), QString::fromUtf16(c.text)), QString::fromUtf16(c.expected))
            << QString::fromUtf16(c.source).toStdString();
    }
}

TEST(PatternTest, EachIterationStartsWithoutCaptures)
{
    check({
        {u"(?:(a)|b)+", u"ab", u"0 [ab, -]"},
        {u"(z)((a+)?(b+)?(c))*", u"zaacbbbcac", u"0 [zaacbbbcac, z, ac, a, -, c]"},
        {u"(?:(a)|b\\1)+$", u"abb", u"0 [abb, -]"},
        {u"((a)|b){2}", u"ab", u"0 [ab, b, -]"},
    });
}

TEST(PatternTest, AnIterationPastTheMinimumMustTakeText)
{
    check({
        {u"(|a)+", u"a", u"0 [a, a]"},
        {u"()?", u"x", u"0 [, -]"},
        {u"(a*)*b", u"b", u"0 [b, -]"},
        {u"(?:a|()){2}b", u"ab", u"0 [ab, ]"},
        {u"[]*", u"a", u"0 []"},
        {u"a[]?b", u"ab", u"0 [ab]"},
        {u"[]", u"a", u"null"},
    });
}

TEST(PatternTest, LookbehindReadsRightToLeft)
{
    check({
        {u"(?<=a+)b", u"aab", u"2 [b]"},
        {u"(?<=(\\d+)(\\d+))$", u"1053", u"4 [, 1, 053]"},
        {u"(?<=\\1(a))b", u"aab", u"2 [b, a]"},
        {u"(?<=(a+?))b", u"aab", u"2 [b, a]"},
        {u"(?<!(a))\\1b", u"cb", u"1 [b, -]"},
        {u"(?=(a))\\1", u"a", u"0 [a, a]"},
        {u"(?!(a))\\1b", u"b", u"0 [b, -]"},
    });
}

TEST(PatternTest, NamesAndBounds)
{
    check({
        {u"(?<$>a)\\k<$>", u"aa", u"0 [aa, a]"},
        {u"(?<\u00e9t\u00e9>a)\\k<\\u00e9t\\u{e9}>", u"aa", u"0 [aa, a]"},
        {u"(?<\\ud835\\udc9c>x)\\k<\U0001d49c>", u"xx", u"0 [xx, x]"},
        {u"\\k<b>(?<b>x)", u"x", u"0 [x, x]"},
        {u"(?<a_very_long_name_of_more_than_thirty_two>a)", u"a", u"0 [a, a]"},
        {u"a{0,70000}", u"aaa", u"0 [aaa]"},
        {u"a{2,99999999999999999999}", u"aaa", u"0 [aaa]"},
    });
}

TEST(PatternTest, LegacyFormsOfTheWeb)
{
    check({
        {u"\\8\\9", u"89", u"0 [89]"},
        {u"\\1", u"\u0001", u"0 [\u0001]"},
        {u"(a)\\2", u"a\u0002", u"0 [a\u0002, a]"},
        {u"(a)\\10", u"a\b", u"0 [a\b, a]"},
        {u"\\k<a>", u"k<a>", u"0 [k<a>]"},
        {u"\\c", u"\\c", u"0 [\\c]"},
        {u"\\c1", u"\\c1", u"0 [\\c1]"},
        {u"[\\c1]", u"\u0011", u"0 [\u0011]"},
        {u"\\cj", u"\n", u"0 [\n]"},
        {u"\\400", u" 0", u"0 [ 0]"},
        {u"]{}", u"]{}", u"0 []{}]"},
        {u"a{,2}", u"a{,2}", u"0 [a{,2}]"},
        {u"\\u{2}", u"uu", u"0 [uu]"},
        {u"[\\d-z]+", u"z-1", u"0 [z-1]"},
        {u"\\-\\h\\A", u"-hA", u"0 [-hA]"},
    });
}

TEST(PatternTest, UnitsLinesAndSpaces)
{
    check({
        {u"^.$", u"\U0001f600", u"null"},
        {u"\\ud83d", u"\U0001f600", u"0 [\xd83d]"},
        {u".", u"\n\r\u2028\u2029\xdc00", u"4 [\xdc00]"},
        {u"\\s+", u" \t\u000b\f\u00a0\ufeff\u2000\u2028\u3000\u200b", u"0 [ \t\u000b\f\u00a0\ufeff\u2000\u2028\u3000]"},
        {u"a$", u"a\n", u"null"},
        {u"^b", u"\nb", u"null"},
        {u"[^]", u"\n", u"0 [\n]"},
        {u"\\bb\\B", u"a b", u"null"},
        {u"\\w\\b", u"\u00e9a\u00e9", u"1 [a]"},
        {u"ab(c)", u"xabyabc", u"4 [abc, c]"},
        {u"ab(?=c)|x", u"abdabc", u"3 [ab]"},
        {u"ab\\b", u"abcab", u"3 [ab]"},
        {u"(a(b))c|x", u"abx", u"2 [x, -, -]"},
        {u"(a(b))c", u"ababc", u"2 [abc, ab, b]"},
        {u"(?:ab)c", u"ababc", u"2 [abc]"},
        {u"(?>ab)c", u"ababc", u"2 [abc]"},
    });
}

TEST(PatternTest, InvalidPatternsSayWhy)
{
    check({
        {u"(", u"", u"invalid pattern: ( (missing closing parenthesis)"},
        {u"a)", u"", u"invalid pattern: a) (unmatched closing parenthesis)"},
        {u"[a", u"", u"invalid pattern: [a (missing terminating ] for character class)"},
        {u"[z-a]", u"", u"invalid pattern: [z-a] (range out of order in character class)"},
        {u"a{2,1}", u"", u"invalid pattern: a{2,1} (numbers out of order in {} quantifier)"},
        {u"\\", u"", u"invalid pattern: \\ (\\ at end of pattern)"},
        {u"(?<a>.)(?<a>.)", u"", u"invalid pattern: (?<a>.)(?<a>.) (two named subpatterns have the same name)"},
        {u"(?<a>.)\\k<b>", u"", u"invalid pattern: (?<a>.)\\k<b> (reference to non-existent subpattern)"},
        {u"(?<1>.)", u"", u"invalid pattern: (?<1>.) (subpattern name must start with a non-digit)"},
        {u"(?<a>.)\\k<2>", u"", u"invalid pattern: (?<a>.)\\k<2> (subpattern name must start with a non-digit)"},
        {u"(?<\\u0031>.)", u"", u"invalid pattern: (?<\\u0031>.) (subpattern name expected)"},
        {u"a(?<", u"", u"invalid pattern: a(?< (subpattern name expected)"},
        {u"(?<a>.)\\k<", u"", u"invalid pattern: (?<a>.)\\k< (subpattern name expected)"},
        {u"(?<a", u"", u"invalid pattern: (?<a (syntax error in subpattern name (missing terminator?))"},
    });
    // What ECMAScript refuses is refused, also where other dialects give it a meaning, but for the forms below.
    for (const char16_t* source :
         {u"a**", u"^*", u"\\b+", u"(?<=a)?", u"{1}", u"a{1}{2}", u"(?<a>.)\\k", u"(?<a>.)[\\k]", u"(?s)a", u"(?m)a",
          u"(?ix)a", u"(?|a)", u"(?P<n>a)", u"(*FAIL)|a"}) {
        EXPECT_TRUE(search(QString::fromUtf16(source), "a").startsWith("invalid pattern: "))
            << QString::fromUtf16(source).toStdString();
    }
    check({{u"(?=a)*b", u"b", u"0 [b]"}});
}

// Forms that ECMAScript refuses and that patterns have always read. An inline `(?i)` holds to the end of its group,
// later alternatives included, and matches ASCII letters alone in either case.
TEST(PatternTest, InlineCaseOptions)
{
    check({
        {u"(?i)b", u"ABC", u"1 [B]"},
        {u"(?i)K", u"k", u"0 [k]"},
        {u"(?i)\u00e9", u"\u00c9", u"null"},
        {u"(?i)\u00ff", u"\u0178", u"null"},
        {u"(?i)k", u"\u212a", u"null"},
        {u"(?i)s", u"\u017f", u"null"},
        {u"(?i)[a-c]+", u"xBaC", u"1 [BaC]"},
        {u"(?i)[Z-a]", u"z", u"0 [z]"},
        {u"(?i)[[-`]", u"A", u"null"},
        {u"(?i)[^a]", u"A", u"null"},
        {u"(?i)[^\\x00-`{-\\uffff]", u"a", u"null"},
        {u"(?i)[\\u00e0-\\u00ff]", u"\u00c0", u"null"},
        {u"(?i)\\W", u"K", u"null"},
        {u"(?i)(ab)\\1", u"abAB", u"0 [abAB, ab]"},
        {u"(?i)(\u00e9)\\1", u"\u00e9\u00c9", u"null"},
        {u"(?i:(a))\\1", u"aA", u"null"},
        {u"(a)(?i:\\1)", u"aA", u"0 [aA, a]"},
        {u"(?<n>a)(?i)\\k<n>", u"aA", u"0 [aA, a]"},
        {u"(?i)(?<=a(?-i)B)c", u"aBC", u"2 [C]"},
        {u"a(?i)b|c", u"C", u"0 [C]"},
        {u"a(?i)b|c", u"AB", u"null"},
        {u"(a(?i)b)c", u"aBC", u"null"},
        {u"(?:a(?i)b|c)d", u"Cd", u"0 [Cd]"},
        {u"(?i)a(?-i)b", u"AB", u"null"},
        {u"(?i)(?-i:a)b", u"AB", u"null"},
        {u"(?i)(?-i:a)b", u"aB", u"0 [aB]"},
        {u"(?-i:a(?i)b)c", u"aBc", u"0 [aBc]"},
        {u"(?i:a|b)c", u"BC", u"null"},
        {u"(?=(?i)a)A", u"a", u"null"},
        {u"(?i-i)a", u"A", u"null"},
        {u"(?)a", u"a", u"0 [a]"},
        {u"(?i", u"a", u"invalid pattern: (?i (missing closing parenthesis)"},
        {u"(?--i)a", u"a", u"invalid pattern: (?--i)a (invalid hyphen in option setting)"},
        {u"a(?i)*", u"a", u"invalid pattern: a(?i)* (quantifier does not follow a repeatable item)"},
    });
}

TEST(PatternTest, PossessiveQuantifiersAtomicGroupsAndComments)
{
    check({
        {u"a*+a", u"aaa", u"null"},
        {u"a++b", u"aab", u"0 [aab]"},
        {u"a?+a", u"a", u"null"},
        {u"a{2}+a", u"aaa", u"0 [aaa]"},
        {u"a{1,3}+a", u"aaa", u"null"},
        {u"a{1,3}+a", u"aaaa", u"0 [aaaa]"},
        {u"a{2,}+a", u"aaaa", u"null"},
        {u"[ab]*+b", u"aab", u"null"},
        {u"(ab)*+", u"ababc", u"0 [abab, ab]"},
        {u"(a|ab)*+c", u"abc", u"2 [c, -]"},
        {u"(?:a|ab)++c", u"aac", u"0 [aac]"},
        {u"(a)\\1*+a", u"aaa", u"null"},
        {u"(?=a)*+", u"a", u"0 []"},
        {u"a*?+", u"a", u"invalid pattern: a*?+ (quantifier does not follow a repeatable item)"},
        {u"a*++", u"a", u"invalid pattern: a*++ (quantifier does not follow a repeatable item)"},
        {u"(?>a|ab)c", u"abc", u"null"},
        {u"(?>ab|a)c", u"abc", u"0 [abc]"},
        {u"(?>a+)b", u"aab", u"0 [aab]"},
        {u"(?>(a+))\\1", u"aaaa", u"null"},
        {u"(?>x(?=(a)))a", u"xa", u"0 [xa, a]"},
        {u"(?>a(?i)b)B", u"aBb", u"null"},
        {u"(?>a(?i)b)B", u"aBB", u"0 [aBB]"},
        {u"(?<=(?>ab))c", u"abc", u"2 [c]"},
        {u"(?>a", u"a", u"invalid pattern: (?>a (missing closing parenthesis)"},
        {u"a(?#xyz)b", u"ab", u"0 [ab]"},
        {u"a(?#x)+", u"aaa", u"0 [aaa]"},
        {u"a+(?#x)?", u"aaa", u"0 [a]"},
        {u"a{(?#x)2}", u"a{2}", u"0 [a{2}]"},
        {u"(?#a\\)b", u"b", u"0 [b]"},
        {u"(?#[)]", u"]", u"0 []]"},
        {u"[(?#)]", u"#", u"0 [#]"},
        {u"(?#x)*", u"a", u"invalid pattern: (?#x)* (quantifier does not follow a repeatable item)"},
        {u"(?#", u"a", u"invalid pattern: (?# (missing ) after (?# comment)"},
    });
}

TEST(PatternTest, StartsOutsideTheTextFindNothing)
{
    EXPECT_EQ(search("b", "abcabc", 2), "4 [b]");
    EXPECT_EQ(search("", "ab", 2), "2 []");
    EXPECT_EQ(search("", "ab", 3), "null");
    EXPECT_EQ(search("a", "ab", -1), "null");
    EXPECT_EQ(search("^a", "aa", 1), "null");
    EXPECT_EQ(search("(?<=a)b", "ab", 1), "1 [b]");
}

TEST(PatternTest, GroupsLieInTheTextSearched)
{
    const QString text = "xaby";
    const auto match = Pattern("(?<=(x))(a)(b)").find(text, 0);
    ASSERT_TRUE(match);
    for (const auto& group : match->groups)
        EXPECT_TRUE(group->data() >= text.data() && group->data() + group->size() <= text.data() + text.size());
    const auto empty = Pattern("").find(QStringView(), 0);
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->groups[0]->data(), nullptr);
}

TEST(PatternTest, StartsSkippedAreStartsWhereNoMatchBegins)
{
    // A pattern anchored at the start, one that must end at the end, a leading run, a literal looked for whole.
    check({
        {u"^(Global)?ExtendedHeader$", u"ExtendedHeader", u"0 [ExtendedHeader, -]"},
        {u"^(Global)?ExtendedHeader$", u"GlobalExtendedHeader", u"0 [GlobalExtendedHeader, Global]"},
        {u"^(Global)?ExtendedHeader$", u"xExtendedHeader", u"null"},
        {u"^[0-9]+$", u"123\n", u"null"},
        {u"\\/$", u"a/b/", u"3 [/]"},
        {u"(?<=(a))b$", u"abab", u"3 [b, a]"},
        {u"(?:ab|b)$", u"xab", u"1 [ab]"},
        {u"(?:ab|b)$", u"xxb", u"2 [b]"},
        {u"(a|bc)+$", u"xbcabc", u"1 [bcabc, bc]"},
        {u"^(Symbolic)?Link$", u"xLink", u"null"},
        {u"^(Symbolic)?Link$", u"", u"null"},
        {u"\\/*$", u"a//b//", u"4 [//]"},
        {u"\\/*$", u"abc", u"3 []"},
        {u"(\\s+)x?$", u"a  b  x", u"4 [  x,   ]"},
        {u"[ab]*c(d)?$", u"xabcd", u"1 [abcd, d]"},
        {u"a{0,2}b$", u"aaab", u"1 [aab]"},
        {u"(?:\\s)+(?<=a\\s+)$", u"b a  ", u"3 [  ]"},
        {u"(?:a$)+", u"baa", u"2 [a]"},
        {u"a(?=b$)", u"aab", u"1 [a]"},
        {u"(a)\\1$", u"baa", u"1 [aa, a]"},
        {u"b$(?<=ab)", u"abab", u"3 [b]"},
        {u"abc", u"ab", u"null"},
        {u"([a-z]+)@([a-z]+)\\.(com|org)", u"kim@home and ann@example.org", u"13 [ann@example.org, ann, example, org]"},
        {u"\\s+$", u"  x  ", u"3 [  ]"},
        {u"\\s+$", u"   x", u"null"},
        {u"[\\s\\S]+(?:rv|it)[/: ]([\\d.]+)", u"abc rv:1.2", u"0 [abc rv:1.2, 1.2]"},
        {u"a*?c", u"aab aac", u"4 [aac]"},
        {u"(a*)b", u"aaac aab", u"5 [aab, aa]"},
        {u"()a+b", u"aac ab", u"4 [ab, ]"},
        {u"\\w+(?<=b\\w*)$", u"ab cbd", u"3 [cbd]"},
        // Where the run began is read again, or a later start takes more than the run allows from an earlier one.
        {u"(a+)x\\1", u"aaxa", u"1 [axa, a]"},
        {u"a{1,2}b", u"aaab", u"1 [aab]"},
        {u"[\\ud800-\\udbff]+$", u"\xd800\xd800x\xd800", u"3 [\xd800]"},
        {u"\\ud800\\udc00", u"a\xd800\xd800\xdc00", u"2 [\xd800\xdc00]"},
        {u"ab", u"xxxxxxxxxxxxxxxab", u"15 [ab]"},
        {u"abc", u"axcaxcaxcaxcaxcabc", u"15 [abc]"},
        {u"abc(d)", u"abcabcabcabcabcd", u"12 [abcd, d]"},
        // One unit of a set is the whole match, but for a group that holds it.
        {u"\\s", u"ab\tc", u"2 [\t]"},
        {u"(?:[^a])", u"aa\xdc00", u"2 [\xdc00]"},
        {u"(?>.)", u"\n\r\u2028x", u"3 [x]"},
        {u"(\\d)", u"ab7", u"2 [7, 7]"},
        {u"[]", u"ab", u"null"},
        // An empty match still begins where what its leading lookahead must see stands, never at the end.
        {u"(?=(?:ab)*c)", u"ababxabc", u"5 []"},
        {u"((?=(a)))", u"xxa", u"2 [, , a]"},
        {u"(?=a)", u"xx", u"null"},
        {u"(?=a?)", u"b", u"0 []"},
        {u"(?!a)", u"a", u"1 []"},
        {u"(?i)[b-c]", u"aC", u"1 [C]"},
    });
    // A loop of one unit an iteration is such a run, whatever it captures, while no backreference reads its groups.
    EXPECT_EQ(search("((a)+)x\\1", "aaxa"), "1 [axa, a, a]");
    EXPECT_EQ(search("(a){2,3}b", "aaaab"), "1 [aaab, a]");
    EXPECT_EQ(search("(\\u0020)+$", QString(16'000, ' ') + '!'), "null");
#ifndef ZUNARI_SANITIZE
    // A backreference longer than the text left compares nothing. (A sanitized build's budget is too small for it.)
    const QString ticks(10'000, '`');
    EXPECT_EQ(search("(`+)((?:.|[\\n])*?)\\1", ticks + '!'), "0 [" + ticks + ", " + ticks.first(5'000) + ", ]");
#endif
    EXPECT_EQ(search("b+$", "bb bb", 4), "4 [b]");
    EXPECT_EQ(search("\\/*$", "a//b//", 5), "5 [/]");
    EXPECT_EQ(search("a.$", "aab", 2), "null");
    EXPECT_EQ(search("\\\\\\\\", "a\\b\\\\c", 2), "3 [\\\\]");
    EXPECT_EQ(search("ab", "xxxxxxxxxxxxxxxab", 16), "null");
    // Found by the wide search, the narrow one, or the one unit at a time at the end.
    for (const qsizetype before : {0, 7, 8, 15, 16, 20, 31, 32, 33, 40, 63, 64, 70}) {
        EXPECT_EQ(search("b", QString(before, 'a') + "bab", 1),
                  QString::number(std::max<qsizetype>(before, 2)) + " [b]");
        EXPECT_EQ(search("abc", QString(before, 'a') + "abc"), QString::number(before) + " [abc]");
        EXPECT_EQ(search("\\r?\\n|x", QString(before, 'a') + "\r\n"), QString::number(before) + " [\r\n]");
        // A set of many members, over units beyond ASCII that it lacks and whose low byte is one of its members.
        EXPECT_EQ(search("\\s", QString(before, QChar(0x120)) + QChar(0x3000)),
                  QString::number(before) + " [" + QChar(0x3000) + ']');
        EXPECT_EQ(search("[a-c]+", QString(before, QChar(0x161)) + "xcab"), QString::number(before + 1) + " [cab]");
        EXPECT_EQ(search("[\\dx]", QString(before, QChar(0x139)) + QChar(0xd800)), "null");
    }
    // An anchored search that takes long first looks whether the text holds what every match must.
    const QString as(40, 'a');
    EXPECT_EQ(search("^(a+)+b", as), "null");
    EXPECT_EQ(search("^(a|b)*c", as + 'c'), "0 [" + as + "c, a]");
}

TEST(PatternTest, ALiteralIsFoundWhereverItStands)
{
    // Texts of the literal's own units and one other, so that most places hold a part of it; at every start, from
    // views that begin at different alignments, against a plain search for the text. A group after the literal
    // leaves its search to the machine.
    std::mt19937 random(7);
    for (const char16_t* units :
         {u"\r\n", u"ab", u"bb", u"x-y", u"\u3000a", u"abcab", u"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaab"}) {
        const QString literal = QString::fromUtf16(units);
        const QString alphabet = literal + 'z';
        for (const QString& source : {literal, literal + "(q)?"}) {
            const Pattern pattern(source);
            for (int length = 0; length <= 160; ++length) {
                QString text;
                for (int i = 0; i < length; ++i)
                    text += alphabet[qsizetype(random() % alphabet.size())];
                const int skip = length % 3;
                const QStringView view = QStringView(text).sliced(std::min(skip, length));
                for (qsizetype start = 0; start <= view.size(); ++start) {
                    const auto match = pattern.find(view, start);
                    ASSERT_EQ(match ? match->position : -1, view.indexOf(literal, start))
                        << source.toStdString() << " in " << view.toString().toStdString() << " from " << start;
                }
            }
        }
    }
}

TEST(PatternTest, ACatastrophicSearchEnds)
{
    const QString as(40, 'a');
    EXPECT_EQ(search("(a+)+b", as), "null");
    EXPECT_EQ(search("(?:(a+)+)++b", as), "null");
    EXPECT_EQ(search("(a+)+$", as + '!'), "pattern search failed: match limit exceeded");
    EXPECT_EQ(search("(?<=x(a+)+)b", as + "b"), "pattern search failed: match limit exceeded");
    // The same pattern on a text that allows a match is no catastrophe.
    EXPECT_EQ(search("(a+)+$", as), "0 [" + as + ", " + as + ']');
    // Reading the text again and again counts too, but a run that fails from one start is not read again from the
    // starts that it covers.
    EXPECT_EQ(search("(a*)\\1[yz]", QString(10'000, 'a')), "pattern search failed: match limit exceeded");
    EXPECT_EQ(search("(a*)\\1[yz]", QString(1000, 'a')), "null");
    const QString blanks = QString(16'000, ' ') + '!';
    EXPECT_EQ(search("\\s+$", blanks), "null");
    EXPECT_EQ(search("[\\s\\S]+(?:rv|it|ra|ie)[\\/: ]([\\d.]+)", QString("abc def; ").repeated(900)), "null");
    EXPECT_EQ(search("[^x]*[yz]", QString(20'000, 'a')), "null");
    // A long literal is looked for as a whole, not read again from every start.
    const QString literal = QString(3000, 'b') + 'c';
    EXPECT_EQ(search(literal, QString(30'000, 'b') + 'c').left(6), "27000 ");
    EXPECT_EQ(search("((" + literal + "))d", QString(30'000, 'b') + "cd").left(6), "27000 ");
    // A literal that cannot be looked for as a whole may still be read again from every start, as it always could.
    EXPECT_EQ(search("(?:(" + literal + ")|x)", QString(10'000, 'b') + 'c').left(5), "7000 ");
}

#ifndef ZUNARI_SANITIZE
// (A sanitized build's budget ends these sooner.)
TEST(PatternTest, ALoopOverAGroupKeepsLittleForEachIteration)
{
    EXPECT_TRUE(search("(a|b)*c", QString(4'000'000, 'a') + 'c').endsWith("ac, a]"));
    EXPECT_TRUE(search("(?:a|ab)*c", QString("ab").repeated(6'000'000) + 'c').endsWith("abc]"));
    EXPECT_TRUE(search("(?:a|bc|bd)*e", QString("abd").repeated(3'000'000) + 'e').endsWith("abde]"));
    // What a search keeps to undo is bounded all the same.
    EXPECT_EQ(search("(a|b)*c", QString(8'000'000, 'a') + 'c'), "pattern search failed: heap limit exceeded");
}
#endif

TEST(PatternTest, LongTextsAndDeepNestingNeedNoNativeStack)
{
    const QString long_(300'000, 'a');
    EXPECT_EQ(search("(?:a|b)*$", long_).left(2), "0 ");
    EXPECT_EQ(search("(a)*?$", long_), "0 [" + long_ + ", a]");
    const int depth = 1000;
    const QString nested = QString(depth, '(') + 'a' + QString(depth, ')');
    EXPECT_TRUE(search(nested, "a").startsWith("0 [a, a, a"));
    EXPECT_EQ(search('(' + nested + ')', "a"), "invalid pattern: " + QString(depth + 1, '(') + 'a'
                                                   + QString(depth + 1, ')') + " (parentheses are too deeply nested)");
}

} // namespace
} // namespace zun::test
