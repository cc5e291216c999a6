// How the style sheet reads selectors and values, held to the regular expressions that say what it reads: over cases
// chosen at the edges of each and over random texts rich in the characters that matter to them.

#include "gui/text/SheetReading.h"
#include "gui/text/StyleSheet.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <array>
#include <bit>
#include <cmath>
#include <random>

namespace zun::test {
namespace {

// The capture is the run of characters after the last blank or combinator, with blanks at the end
// left out. For "div > p" it is "p"; for "a >" it is empty, which still counts as a match.
const QRegularExpression LAST_PART(R"(([^\s>+~]*)\s*$)");
// Group 1 is the mark, possibly empty, and group 2 the name. A name may start with one hyphen but
// not with two or with a digit: "--a" yields "-a" from offset 1, and ".-1" yields nothing. \w
// covers ASCII alone here, hence the explicit range from U+0080.
const QRegularExpression PART(R"(([.#]?)(-?[_a-zA-Z\x{80}-\x{10ffff}\\][-\w\x{80}-\x{10ffff}\\]*))");
// The unit is only looked at, so it stays out of the match: "12px" gives "12". As $ also matches
// before a final line break, "12\n" is a length, while "12\n\n" and the five digits of "12345" are
// not.
const QRegularExpression LENGTH(R"(^-?\d{1,4}(\.\d*)?(?=(px|pt)?$))");
// Matches the empty place between a small and a capital ASCII letter, so a replacement inserts and
// removes nothing: "fontSize" becomes "font-Size".
const QRegularExpression HUMP("(?<=[a-z])(?=[A-Z])");

// The two halves of one surrogate pair. Either half alone makes a text unsound UTF-16.
const QString HIGH(QChar(0xd83d));
const QString LOW(QChar(0xde00));
const QString PAIR = HIGH + LOW;

// Pieces of which random texts are made: blanks of every kind, the marks of selectors, digits, letters in both cases,
// characters beyond ASCII, surrogates in pairs and alone, and words that the readers look for.
QStringList pieces()
{
    QStringList made;
    for (const QChar c : QStringView(u" \t\n\v\f\r>+~,.#:[]()-_\\*0149abzABZodyODY\x7f"))
        made += QString(c);
    // Blanks and letters beyond ASCII that tell Unicode rules from ASCII ones: U+00A0 and U+3000
    // are spaces to Qt but not to \s, and U+212A, the Kelvin sign, becomes a plain k in lower
    // case.
    for (const char16_t c : {0x85, 0xa0, 0x2003, 0x3000, 0xfeff, 0x212a, 0x130})
        made += QString(QChar(c));
    return made + QStringList{"px", "pt", "p", "t", "x", "body", "BoDy", "é", "É", "ß", PAIR, HIGH, LOW, LOW + HIGH};
}
// Must stay below HIGH, LOW and PAIR: globals in one source file are initialised in the order of
// their definitions, and pieces() reads those three.
const QStringList PIECES = pieces();

// Joins 0 to 12 pieces. The caller's generator is advanced, so successive calls give different
// texts, and the remainder is taken by hand because the standard fixes the numbers of mt19937 but
// not those of its distributions.
QString randomText(std::mt19937& random)
{
    QString text;
    for (int pieces = int(random() % 13); pieces > 0; --pieces)
        text += PIECES[qsizetype(random() % PIECES.size())];
    return text;
}

// Chosen cases, then random ones.
QStringList texts()
{
    QStringList all = {
        "",
        " ",
        "\n",
        "a",
        "a\n",
        "a \n",
        "a\n\n",
        "div > p",
        "div>p ",
        "a+b~c",
        "ul li.x:hover",
        ">",
        "a >",
        "a\\ b",
        "p#x.y",
        ".-a",
        "#-",
        "--a",
        ".-1",
        "-_",
        "a.b#c.d",
        "." + PAIR + "x",
        "#" + HIGH,
        "a" + LOW + "b",
        "x" + PAIR + "y z" + HIGH,
        PAIR,
        "a\tb\vc\fd\re",
        "a" + QString(QChar(0xa0)) + "b",
        "a" + QString(QChar(0x3000)),
        // lengths
        "0",
        "-0",
        "12",
        "1234",
        "12345",
        "-1234",
        "12.",
        "12.5",
        "1.5.",
        ".5",
        "-",
        "-.5",
        "12px",
        "12pt",
        "12pT",
        "12 px",
        "12px\n",
        "12\n",
        "12\n\n",
        "12px\n\n",
        "12em",
        "1234.5678px",
        "007",
        "-0.0pt",
        "12p",
        "12pxpx",
        "\n12",
        " 12",
        "٣",
        "12" + HIGH,
        "1.000000000000000000001px",
        "9999.99999999",
        // names in camel case
        "fontSize",
        "FontSize",
        "fontSIZE",
        "aB",
        "Ab",
        "a" + HIGH + "B",
        "aB" + LOW,
        "éB",
        "zA",
        "marginLeft",
        "textIndentX",
        "aBcDeF",
        // selectors of the body
        "body",
        "BODY",
        " bo dy ",
        "p, body",
        "body p",
        "body,",
        ",body",
        "bod",
        "bodyy",
        "bo\tdy",
        "bo" + PAIR,
        "b" + QString(QChar(0xa0)) + "ody",
        "ｂｏｄｙ",
    };
    std::mt19937 random(20'240'611);
    for (int text = 0; text < 4'000; ++text)
        all += randomText(random);
    return all;
}

// Where a view lies in a text, or nothing.
std::optional<std::pair<qsizetype, qsizetype>> placeIn(QStringView text, std::optional<QStringView> part)
{
    // The part must point into the buffer of the text, or the subtraction means nothing. Comparing
    // places instead of contents also tells equal words, and empty parts, at different offsets
    // apart.
    if (!part)
        return std::nullopt;
    return std::pair(part->data() - text.data(), part->size());
}

std::optional<std::pair<qsizetype, qsizetype>> capturedIn(const QRegularExpressionMatch& match, int group)
{
    if (!match.hasMatch())
        return std::nullopt;
    return std::pair(match.capturedStart(group), match.capturedLength(group));
}

// Gives the bytes of each UTF-16 unit in the machine's order, which keeps control characters and
// lone surrogates readable in a failure message.
QString asHex(const QString& text)
{
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2).toHex());
}

TEST(StyleSheetReading, ScannersReadAsTheirRegularExpressions)
{
    for (const QString& text : texts()) {
        SCOPED_TRACE(asHex(text).toStdString());
        // An empty pattern matches every text that the regex engine accepts, and it refuses
        // unsound UTF-16. For such texts none of the patterns match, so the scanners are expected
        // to find nothing either.
        EXPECT_EQ(css::isSoundUtf16(text), QRegularExpression().match(text).hasMatch());

        EXPECT_EQ(placeIn(text, css::lastCompound(text)), capturedIn(LAST_PART.match(text), 1));

        // Each word is five numbers: its start, then start and length of the mark, then start and
        // length of the name. An empty mark has a place too, so the scanner's view of it must
        // point into the text.
        QList<std::array<qsizetype, 5>> words;
        for (const QRegularExpressionMatch& word : PART.globalMatch(text)) {
            words.append({word.capturedStart(), word.capturedStart(1), word.capturedLength(1), word.capturedStart(2),
                          word.capturedLength(2)});
        }
        QList<std::array<qsizetype, 5>> scanned;
        // nextWord is only called on sound text; for the rest the list stays empty, like that of
        // the expression. Each search resumes where the last name ended.
        for (std::optional<css::Word> word = css::isSoundUtf16(text) ? css::nextWord(text, 0) : std::nullopt; word;
             word = css::nextWord(text, word->name.end() - text.begin())) {
            scanned.append({word->start, word->mark.data() - text.data(), word->mark.size(),
                            word->name.data() - text.data(), word->name.size()});
        }
        EXPECT_EQ(scanned, words);

        const QRegularExpressionMatch length = LENGTH.match(text);
        EXPECT_EQ(placeIn(text, css::numberOfLength(text)), capturedIn(length, 0));
        const std::optional<double> pixels = css::pixelsOf(text);
        // Stops the test on a mismatch, since the lines below need both sides to agree that there
        // is a number.
        ASSERT_EQ(pixels.has_value(), length.hasMatch());
        if (pixels) {
            // Compares bits because == takes -0.0 and 0.0 for equal, and "-0" has to keep its
            // sign.
            EXPECT_EQ(std::bit_cast<quint64>(*pixels), std::bit_cast<quint64>(length.captured().toDouble()));
        }

        QString humped = text;
        // HUMP needs an ASCII capital, so skipping texts without one changes no result. In unsound
        // text nothing is replaced: "aB" before a lone LOW is lowered but gets no hyphen.
        if (std::ranges::any_of(text, [](QChar c) { return c >= u'A' && c <= u'Z'; }))
            humped.replace(HUMP, "-");
        EXPECT_EQ(css::hyphenated(text), humped.toLower());

        // Only the plain space is dropped, and a whole entry between commas must equal body in any
        // case: " bo dy " counts, "bo\tdy" and "body p" do not.
        EXPECT_EQ(css::namesBody(text), QString(text).remove(u' ').split(u',').contains(u"body", Qt::CaseInsensitive));
    }
}

// QString::number keeps six significant digits, so 123456789 turns into exponent form and the
// neighbours of 1.0 are written as 1. Comparing strings lets NaN take part, and the leading x
// shows that appendNumber keeps what was there.
TEST(StyleSheetReading, NumbersAreWrittenAsQtWritesThem)
{
    QList<double> numbers = {0.0,
                             -0.0,
                             0.5,
                             -0.5,
                             1e4,
                             -1e4,
                             9999.0,
                             -9999.0,
                             1e-7,
                             123456789.0,
                             0.1 + 0.2,
                             std::nan(""),
                             INFINITY,
                             -INFINITY,
                             std::nextafter(1.0, 2.0),
                             std::nextafter(1.0, 0.0)};
    // Covers the whole numbers and quarters across the change from four to five digits, in both
    // signs; from 10000.25 on, six digits no longer hold both decimals.
    for (int whole = -10'001; whole <= 10'001; ++whole)
        numbers += {double(whole), whole + 0.25};
    std::mt19937 random(7);
    for (int number = 0; number < 2'000; ++number)
        numbers += std::ldexp(double(random()) - double(random()), int(random() % 40) - 30);
    for (const double number : numbers) {
        QString written = "x";
        css::appendNumber(written, number);
        EXPECT_EQ(written, "x" + QString::number(number)) << number;
    }
}

// The elements of a page as it counts them, for the reference below.
struct Counted {
    PageElements elements;
    QHash<QString, qint64> names;
    QHash<QString, qint64> classes;
    QHash<QString, qint64> ids;

    // Feeds one element to PageElements and to the plain counts. Classes and ids are stored in
    // lower case, so "b B" counts twice under b. Names are stored as given while lookups are
    // lowered, so an element named "B" is never found by name.
    void add(const QString& name, const QString& classNames, const QString& id)
    {
        elements.add(name, classNames, id);
        ++names[name];
        for (const QString& one : classNames.split(u' ', Qt::SkipEmptyParts))
            ++classes[one.toLower()];
        if (!id.isEmpty())
            ++ids[id.toLower()];
    }

    // As the regular expressions read them.
    PageElements::Weight weightOf(QStringView selectors) const
    {
        const auto count = [](const QHash<QString, qint64>& counts, QStringView word) {
            return counts.value(word.toString().toLower());
        };
        PageElements::Weight weight;
        for (const QStringView selector : selectors.split(u',')) {
            // trimmed() also strips Unicode spaces such as U+3000, which \s in LAST_PART would
            // leave attached to the word.
            const QStringView last = LAST_PART.match(selector.trimmed()).capturedView(1);
            std::optional<qint64> tests;
            bool testsById = false;
            bool namesClass = false;
            std::optional<qint64> matches;
            // Cuts the part before the first colon, bracket or parenthesis: "li.x:hover" is
            // weighed as "li.x".
            const QStringView plain = last.first(std::ranges::find_first_of(last, QStringView(u":[(")) - last.begin());
            for (const QRegularExpressionMatch& word : PART.globalMatch(plain)) {
                const QStringView kind = word.capturedView(1);
                const QStringView name = word.capturedView(2);
                qint64 found = 0;
                if (kind == u"#") {
                    found = count(ids, name);
                    // The first id decides how many elements are tested, even over a name read
                    // before it; later ids only narrow the matches.
                    if (!testsById)
                        tests = found;
                    testsById = true;
                } else if (kind == u".") {
                    found = count(classes, name);
                    namesClass = true;
                } else if (word.capturedStart() == 0) {
                    found = count(names, name);
                    tests = tests.value_or(found);
                } else {
                    continue;
                }
                // An element must satisfy every word, so the rarest one bounds the matches. With
                // 50 elements named p and 60 with the id x, "p#x" has 60 to test and at most 50
                // matches.
                matches = std::min(matches.value_or(found), found);
            }
            // Without an id or a name every element is tested. The added 1 keeps the count above
            // zero on an empty page.
            const qint64 tested = tests.value_or(elements.all()) + 1;
            const qint64 ofSelector = COST_OF_READING + tested * (namesClass ? COST_OF_CLASS_TEST : 1)
                                      + COST_OF_MATCH * std::min(matches.value_or(elements.all()), tested);
            weight.all += ofSelector;
            weight.dearest = std::max(weight.dearest, ofSelector);
        }
        return weight;
    }
};

TEST(StyleSheetReading, SelectorsWeighAsTheRegularExpressionsReadThem)
{
    Counted page;
    const QString names[] = {"p", "div", "body", "a", "B", "é"};
    const QString classes[] = {"", "a", "b B", "x  é", "K", QString(QChar(0x212a)), "_1 -a", PAIR};
    const QString ids[] = {"", "x", "Y", "a", QString(QChar(0x130))};
    // The cycles of 6, 8 and 5 repeat together after 120 elements, so 300 elements go through each
    // combination they form at least twice.
    for (int element = 0; element < 300; ++element)
        page.add(names[element % 6], classes[element % 8], ids[element % 5]);
    const Counted nothing;
    QStringList selectors = texts();
    std::mt19937 random(11);
    for (int selector = 0; selector < 3'000; ++selector) {
        QString text;
        for (int part = int(random() % 4); part >= 0; --part)
            text += (part ? "," : "") + randomText(random);
        selectors += text;
    }
    for (const QString& text : selectors) {
        SCOPED_TRACE(asHex(text).toStdString());
        // The empty page checks the counts at zero. as_const gives both pointers the same type,
        // without which the braced list would not compile.
        for (const Counted* counted : {&std::as_const(page), &nothing}) {
            const PageElements::Weight weight = counted->elements.weightOf(text);
            const PageElements::Weight reference = counted->weightOf(text);
            EXPECT_EQ(weight.all, reference.all);
            EXPECT_EQ(weight.dearest, reference.dearest);
        }
    }
}

} // namespace
} // namespace zun::test
