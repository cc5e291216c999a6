/*
 * Feeds short texts to the lexer and compares its tokens, line numbers and failures with tables.
 * Reading joins a buffer to a lexer; its tokens() drains the input, while tests that need a
 * token's text, line or qualifiers step with nextTok() themselves. The last two tests change how
 * the lexer reads partway through the input, first by switching tags on and then by taking raw
 * text.
 */
#include "parse/Lexer.h"

#include "support/TestSupport.h"

#include <gmock/gmock.h>

namespace zun {
namespace {

using testing::ElementsAre;

struct Reading {
    explicit Reading(const QString& text, bool allowTag = false) : buffer(text) { lexer.setAllowTag(allowTag); }

    // Starts after the current token, so it can also collect what is left once a test has stepped
    // ahead. EOF_TOK ends the list and is not included.
    std::vector<Token> tokens()
    {
        std::vector<Token> all;
        while (lexer.nextTok() != EOF_TOK)
            all.push_back(lexer.tok());
        return all;
    }

    StrBuffer buffer;
    // Must stay below buffer: members are built in declaration order, and the lexer is built on
    // the buffer.
    Lexer lexer{buffer};
};

TEST(Lexer, TakesTheLongestTokenAndNeverBacksUp)
{
    // The run of five > and a = splits into >>, >> and >=, while ===> gives === and then >.
    EXPECT_THAT(Reading(">>>>>= <<=<=</ !=== ===> --->").tokens(),
                ElementsAre(RIGHT_SHIFT_TOK, RIGHT_SHIFT_TOK, GE_TOK, LEFT_SHIFT_ASSIGN_TOK, LE_TOK, LT_SLASH_TOK,
                            NOT_IDENTICAL_TOK, ASSIGN_TOK, IDENTICAL_TOK, GT_TOK, DECREMENT_TOK, CALLBACK_TOK));
    // A $ inside a word belongs to it, so a$b is one identifier. The keyword int becomes a plain
    // identifier before a backslash, and x?.5 reads ?. before 5, not ? before .5.
    EXPECT_THAT(Reading("a$b $b $ int\\Foo int goto x?.5").tokens(),
                ElementsAre(ID_TOK, LITERAL_SYM_TOK, DOLLAR_TOK, ID_TOK, BACKSLASH_TOK, ID_TOK, INT_TOK, GOTO_TOK,
                            ID_TOK, QUESTION_DOT_TOK, LITERAL_INT_TOK));
    // With tags on, < directly before a name begins a tag. Before = it stays a lone <, so <= comes
    // out as two tokens.
    EXPECT_THAT(Reading("a<b <= </c>", true).tokens(),
                ElementsAre(ID_TOK, TAG_BEGIN_TOK, LT_TOK, ASSIGN_TOK, TAG_END_TOK));
}

TEST(Lexer, TellsApartMoreWordsThanItRemembers)
{
    constexpr int WORDS = 20000;
    QString text;
    for (int i = 0; i < WORDS; ++i)
        text += QString("w%1 while ").arg(i);
    Reading reading(text);
    // Each of the 20,000 different words must come back with its own text, and the keyword between
    // them must still be recognised.
    for (int i = 0; i < WORDS; ++i) {
        ASSERT_EQ(reading.lexer.nextTok(), ID_TOK);
        ASSERT_EQ(reading.lexer.getStr(), QString("w%1").arg(i));
        ASSERT_EQ(reading.lexer.nextTok(), WHILE_TOK);
    }
}

TEST(Lexer, CountsEveryLineFeed)
{
    // Lines count from 0 and only line feeds advance them, so \r\n counts once and \r\r not at
    // all. A /#41#/ mark sets the line to 41, and the line feed after it makes 42; the number may
    // also be hexadecimal.
    const std::pair<const char*, int> cases[] = {
        {"x", 0},      {"\r\nx", 1},        {"\r\rx", 0},       {"// a\n/* b\n\n **/ x", 3}, {"[##\n\n] x", 2},
        {"'\n' x", 1}, {"\"a\\\nb\" x", 1}, {"<#\n#\n#> x", 2}, {"/#41#/\nx", 42},           {"/#0x10#/ x", 16},
    };
    for (const auto& [text, line] : cases) {
        Reading reading(text);
        while (reading.lexer.nextTok() != ID_TOK)
            ASSERT_NE(reading.lexer.tok(), EOF_TOK) << text;
        EXPECT_EQ(reading.lexer.getDebugLine().getLine(), line) << text;
    }
}

TEST(Lexer, ThrowsWhatItCannotReadWithItsLine)
{
    const std::pair<const char*, const char*> cases[] = {
        {"\n\f", "2: syntax error"},
        {"é", "1: syntax error"},
        {"x..y", "1: '..' is an invalid token"},
        {"/#12 #/", "1: internal '/#lineNum#/' adjustment not closed properly"},
        {"/*\n\n", "2: comment not closed before end of file"},
        {"'ab'", "1: invalid character literal"},
        {"'\\", "1: invalid character literal"},
        {"\"a\\tb\nc\"", "1: broken string: a\tb"},
        {"\"ab\\", "1: broken string: ab"},
        {"1e+ 2", "1: exponent expected for scientific notation"},
        {"${a\n}", "1: missing '}' for escaped symbol"},
        {"${}", "1: invalid symbol name"},
        {"${a\tb}", "1: invalid symbol name"},
        {"[#2020-01-31\n]", "1: date literal should end with ']'"},
        {"[#]", "1: date literal too short: "},
        {"[#2020 1]", "1: - or / expected after year: 2020 1"},
        {"[#2020-01]", "1: - or / expected after month: 2020-01"},
        {"[#2020-01-31T09]", "1: space required between date and time: 2020-01-31T09"},
        {"[#2020-01-31 9.5]", "1: : expected after hour: 2020-01-31 9.5"},
        {"[#2020-01-31 9:5.1]", "1: : expected after minute: 2020-01-31 9:5.1"},
        {"[#2020-01-31 9:5:1Z]", "1: date ends with spurious data: 2020-01-31 9:5:1Z"},
        {"[#1000.5x]", "1: date ends with spurious data: 1000.5x"},
        {"[##abc", "1: binary literal should end with ']'"},
        {"<# a ##>", "1: #> expected"},
        {"</ a>", "1: tag name expected"},
        {"<a: b>", "1: tag name expected"},
        {"</panel >", "1: '>' expected"},
        {"<panel.>", "1: identifier expected after '.'"},
    };
    for (const auto& [text, expected] : cases) {
        try {
            // Tags are on except for texts that begin with <#, which are meant to be read as that
            // literal.
            Reading(text, !QString(text).startsWith("<#")).tokens();
            ADD_FAILURE() << text;
        } catch (const ZunThrow& failure) {
            // getLine() counts from 0, while the table counts from 1.
            EXPECT_EQ(QString::number(failure.getLocation().getLine() + 1) + ": " + failure.getMessage(), expected);
        }
    }
}

TEST(Lexer, ReadsALessSignAgainWhenTagsAreSwitchedOn)
{
    Reading reading("<a:b.c.d.e");
    ASSERT_EQ(reading.lexer.nextTok(), LT_TOK);
    // Switching tags on reads the current < again, so tok() changes without a call to nextTok().
    // Two qualifiers at most are taken with the name: c and d go to the tag, and .e is left as
    // ordinary tokens.
    reading.lexer.setAllowTag(true);
    EXPECT_EQ(reading.lexer.tok(), TAG_BEGIN_TOK);
    EXPECT_EQ(reading.lexer.getStr(), "a:b");
    EXPECT_EQ(reading.lexer.getTagQualifiers().toId(), "c_d");
    EXPECT_THAT(reading.tokens(), ElementsAre(DOT_TOK, ID_TOK));
}

TEST(Lexer, KeepsAllButTheEndTagAsText)
{
    Reading reading("<text>a</b.c> <</ </p:text> </text x\r\n\r\\{\\u\\t\" \t</text.end>rest", true);
    reading.lexer.nextTok();
    reading.lexer.nextTok();
    // The two calls above step over <text and its >, so the raw text starts right here. End tags
    // with another name, with a prefix or without a closing > remain text.
    EXPECT_EQ(reading.lexer.getTextContent(true), TAG_END_TOK);
    EXPECT_EQ(reading.lexer.getText(), "a</b.c> <</ </p:text> </text x\n\r\\{\\u\t\"");
    EXPECT_EQ(reading.lexer.getTagQualifiers().toString(), "end");
    EXPECT_THAT(reading.tokens(), ElementsAre(ID_TOK));
}

} // namespace
} // namespace zun
