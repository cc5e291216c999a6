// Turns characters into tokens. It looks exactly one character and one token ahead and never backs up: the parser
// changes its modes between tokens, and binary data may follow a server message.
//
// What cannot be read is thrown as a ZunThrow at the lexer's position, and the current token stays as it was.
#pragma once

#include "io/StrBuffer.h"
#include "misc/Errors.h"
#include "parse/Qualifiers.h"
#include "parse/Token.h"

#include <string>

namespace zun {

class ZunStream;

struct DateLiteral {
    double time = 0; // milliseconds since 1970
    int nanos = 0;   // the microseconds within the millisecond
};

class Lexer final {
public:
    // The source must outlive the lexer.
    explicit Lexer(StrBuffer& buffer) : m_buffer(&buffer) {}
    explicit Lexer(ZunStream& stream) : m_stream(&stream) {}

    // Forgets what was read ahead. The next token is on the first line.
    void reset();

    // Forgets only that the input has ended, since more may have been written to it.
    void resume();

    // Position

    void setFilePath(const QString& path);
    Location getDebugLine() const { return m_file.atLine(m_lineNo); }

    // Tokens

    Token nextTok();
    Token tok() const { return m_tok; }
    void setTok(Token token) { m_tok = token; }
    bool followsBlank() const { return m_followsBlank; }

    // At a minus that stands directly before a digit.
    bool atNegativeNumber() const;

    // The word of an identifier, a reserved word or a tag; the content of a string, a symbol or binary data.
    const QString& getStr() const { return m_str; }

    // Of an integer, a real or a character.
    double getNumber() const { return m_number; }
    DateLiteral getDate() const { return m_date; }

    // Reads a word, reserved or not, that follows the current token without a blank.
    bool parseWordId();

    // Markup

    bool getAllowTag() const { return m_allowTag; }

    // Switching tags on reads a current `<` or `</` again as a tag, and can therefore throw.
    void setAllowTag(bool allow);

    // Puts the mode back without looking at the current token, as an error on its way out must.
    void restoreAllowTag(bool allow) noexcept { m_allowTag = allow; }

    const TagQualifiers& getTagQualifiers() const { return m_tagQualifiers; }

    // Reads `Name.qualifier>` after a current `<`.
    void parseTagCast();

    // Reads the next piece of a <text> (`markup`) or a template into getText(), and tells what ended it. The current
    // token stays.
    Token getTextContent(bool markup);
    const QString& getText() const { return m_text; }
    void skipBlanksAndOneEOL();

    // For the built-in library

    // The next line as it stands; nothing at the end of the input.
    std::optional<QString> readln(bool incEOL);

    // The body of a date literal, up to a `]` or a line end. Throws an Error when it is malformed.
    static DateLiteral parseDate(QStringView text);

    // Of a character that is no hexadecimal digit: 10 and its distance from 'A'.
    static int hexValue(int c);

private:
    static constexpr int EOF_CHAR = -1;

    // What a backslash makes of n, r, t, b, f, a quote or a backslash; nothing for any other character.
    static std::optional<char16_t> translateSingleChar(int c);

    // Characters

    void advance() { m_ch = m_buffer ? m_buffer->read() : readFromStream(); }
    int readFromStream();
    void advanceCountingLines();
    bool accept(int c);

    // Moves the current character to those collected.
    void collect();
    QStringView collected() const { return m_collected; }

    // The readers below throw plain errors, to which this adds the position.
    template <class Reader>
    auto withPosition(Reader&& read);

    // Lexer.cpp

    Token readToken();
    Token readPunctuation();
    Token readAfterBracket();
    Token readAfterDollar();
    Token readAfterDot();
    Token readAfterQuestion();
    Token readAfterLess();
    bool skipAfterSlash();
    void skipBlockComment();
    void readLineDirective();
    Token readWord();

    // LexerLiterals.cpp

    Token readNumberLiteral(bool afterDot);
    void collectDigits();
    Token readString();
    Token readChar();
    int readEscape();
    int readEscapedCode(int base, int maxDigits);
    Token readBracedSymbol();
    Token readDate();
    Token readBinary();
    Token readXml();

    // LexerMarkup.cpp

    Token readBeginTag();
    Token readEndTag();
    void readTagName();
    QString readTagWord(const char* missing);
    void readTextEscape();
    bool readTextEnd();

    StrBuffer* m_buffer = nullptr; // read directly when there is one
    ZunStream* m_stream = nullptr;
    Location m_file = Location::inFile(std::nullopt);
    int m_lineNo = -1;
    int m_ch = '\n';
    Token m_tok = EOL_TOK;
    bool m_followsBlank = false;
    bool m_allowTag = true;

    std::u16string m_collected; // the characters of the token being read
    QString m_str;
    QString m_text;
    double m_number = 0;
    DateLiteral m_date;
    TagQualifiers m_tagQualifiers;
};

inline void Lexer::advanceCountingLines()
{
    m_lineNo += m_ch == '\n';
    advance();
}

inline bool Lexer::accept(int c)
{
    if (m_ch != c)
        return false;
    advance();
    return true;
}

inline void Lexer::collect()
{
    m_collected.push_back(static_cast<char16_t>(m_ch));
    advanceCountingLines();
}

template <class Reader>
auto Lexer::withPosition(Reader&& read)
{
    try {
        return read();
    } catch (const Error& error) {
        throw ZunThrow(getDebugLine(), error.getMessage());
    }
}

} // namespace zun
