// The lexer's dispatch: punctuation, comments and words.

#include "parse/Lexer.h"

#include "io/Paths.h"
#include "io/ZunStream.h"
#include "misc/Ascii.h"

#include <array>

namespace zun {
namespace {

struct Word {
    QString text;
    Token token = ID_TOK;
};

// A script repeats a few words very often. Remembering recent ones saves an allocation and a search for each, lets the
// nodes share one text, and cannot be made to grow.
const Word& recentWord(QStringView text, uint32_t hash)
{
    constexpr int BITS = 12;
    static Immortal<std::array<Word, 1 << BITS>> recent;
    // The top 12 bits of the product choose one of 4096 slots. Words that share a slot displace
    // each other, and since the whole text is compared, a clash costs a new search but cannot give
    // a wrong token.
    Word& word = (*recent)[(hash * 0x9E3779B1u) >> (32 - BITS)];
    if (word.text != text)
        word = {text.toString(), tokenOfWord(text)};
    return word;
}

} // namespace

void Lexer::reset()
{
    // As if a line had just ended: the first token counts that line end.
    m_ch = '\n';
    m_tok = EOL_TOK;
    m_lineNo = -1;
}

void Lexer::resume()
{
    // The end of input stays in m_ch, and nextTok() would report it again without reading. A blank
    // in its place is skipped, which makes the lexer read on. Another current character is still
    // unread input and has to stay.
    if (m_ch == EOF_CHAR)
        m_ch = ' ';
}

void Lexer::setFilePath(const QString& path)
{
    m_file = Location::inFile(IOUtil::normPath(path));
}

// Defined here because the header only declares ZunStream.
int Lexer::readFromStream()
{
    return m_stream->readChar();
}

std::optional<QString> Lexer::readln(bool incEOL)
{
    // The current character is taken for the end of the previous line, and a token that was read ahead is dropped.
    m_tok = EOL_TOK;
    advance();
    if (m_ch == EOF_CHAR)
        return std::nullopt;
    QString line;
    // The line end stays in m_ch for the next call to drop. An empty line therefore gives an empty
    // text, and only the end of input right at the start gives nothing.
    for (; m_ch != '\n' && m_ch != EOF_CHAR; advance())
        line += QChar(m_ch);
    if (incEOL && m_ch == '\n')
        line += u'\n';
    return line;
}

Token Lexer::nextTok()
{
    // Taken before reading, so it tells of the character directly behind the previous token.
    m_followsBlank = Ascii::isWhitespace(m_ch);
    return m_tok = withPosition([this] { return readToken(); });
}

bool Lexer::atNegativeNumber() const
{
    return m_tok == MINUS_TOK && Ascii::isDigit(m_ch);
}

Token Lexer::readToken()
{
    for (;;) {
        while (Ascii::isWhitespace(m_ch))
            advanceCountingLines();
        if (Ascii::isZunIdentifierStart(m_ch)) {
            // A backslash joins the parts of a class name, and any word may be one of them.
            const Token token = readWord();
            return m_ch == '\\' ? ID_TOK : token;
        }
        if (Ascii::isDigit(m_ch))
            return readNumberLiteral(false);
        if (!accept('/'))
            return readPunctuation();
        // The slash is already consumed. After a comment or directive the loop starts over, since
        // blanks or another comment can follow.
        if (!skipAfterSlash())
            return accept('=') ? DIVIDE_ASSIGN_TOK : accept('>') ? SLASH_GT_TOK : DIVIDE_TOK;
    }
}

Token Lexer::readPunctuation()
{
    // Longer operators are matched by taking one character at a time: `!==` is `!`, then `=`, then
    // `=` again.
    const auto assigning = [this](Token plain, Token withAssign) { return accept('=') ? withAssign : plain; };

    switch (m_ch) {
    // Nothing is consumed, so the end is reported again on the next call.
    case EOF_CHAR: return EOF_TOK;
    case '(': advance(); return LPAREN_TOK;
    case ')': advance(); return RPAREN_TOK;
    case ']': advance(); return RBRACK_TOK;
    case '{': advance(); return LBRACE_TOK;
    case '}': advance(); return RBRACE_TOK;
    case ',': advance(); return COMMA_TOK;
    case ';': advance(); return SEMICOLON_TOK;
    case '#': advance(); return HASH_TOK;
    case '~': advance(); return BIT_NOT_TOK;
    case '\\': advance(); return BACKSLASH_TOK;
    case '`': advance(); return BACKQUOTE_TOK;
    case '[': advance(); return readAfterBracket();
    case '$': advance(); return readAfterDollar();
    case '.': advance(); return readAfterDot();
    case '?': advance(); return readAfterQuestion();
    case '<': advance(); return readAfterLess();
    case '"': advance(); return readString();
    case '\'': advance(); return readChar();
    case ':': advance(); return accept(':') ? DOUBLE_COLON_TOK : COLON_TOK;
    case '*': advance(); return assigning(MULTIPLY_TOK, MULTIPLY_ASSIGN_TOK);
    case '%': advance(); return assigning(REMAINDER_TOK, REMAINDER_ASSIGN_TOK);
    case '^': advance(); return assigning(BIT_XOR_TOK, BIT_XOR_ASSIGN_TOK);
    case '@': advance(); return accept('@') ? AT2_TOK : assigning(AT_TOK, AT_ASSIGN_TOK);
    case '+': advance(); return accept('+') ? INCREMENT_TOK : assigning(PLUS_TOK, PLUS_ASSIGN_TOK);
    case '&': advance(); return accept('&') ? LOGIC_AND_TOK : assigning(BIT_AND_TOK, BIT_AND_ASSIGN_TOK);
    case '|': advance(); return accept('|') ? LOGIC_OR_TOK : assigning(BIT_OR_TOK, BIT_OR_ASSIGN_TOK);
    case '!': advance(); return accept('=') ? assigning(NOT_EQUAL_TOK, NOT_IDENTICAL_TOK) : LOGIC_NOT_TOK;
    case '=':
        advance();
        return accept('=') ? assigning(EQUAL_TOK, IDENTICAL_TOK) : accept('>') ? ARROW_TOK : ASSIGN_TOK;
    case '-':
        advance();
        return accept('-') ? DECREMENT_TOK : accept('>') ? CALLBACK_TOK : assigning(MINUS_TOK, MINUS_ASSIGN_TOK);
    case '>':
        advance();
        return accept('>') ? assigning(RIGHT_SHIFT_TOK, RIGHT_SHIFT_ASSIGN_TOK) : assigning(GT_TOK, GE_TOK);
    default: throw Error("syntax error");
    }
}

Token Lexer::readAfterBracket()
{
    if (accept('#'))
        return accept('#') ? readBinary() : readDate();
    if (accept('@'))
        return accept('@') ? LAT2BRACK_TOK : LATBRACK_TOK;
    return LBRACK_TOK;
}

Token Lexer::readAfterDollar()
{
    if (accept('"'))
        return TEXT_BEGIN_TOK;
    if (accept('('))
        return LIST_BEGIN_TOK;
    if (accept('{'))
        return readBracedSymbol();
    // The word's own token is ignored, so a reserved word can name a symbol too. A dollar without
    // a word directly behind it stands alone.
    return parseWordId() ? LITERAL_SYM_TOK : DOLLAR_TOK;
}

Token Lexer::readAfterDot()
{
    if (Ascii::isDigit(m_ch))
        return readNumberLiteral(true);
    if (!accept('.'))
        return DOT_TOK;
    // The second dot is consumed and cannot be given back, so two dots cannot be split into two
    // tokens.
    if (!accept('.'))
        throw Error("'..' is an invalid token");
    return ELLIPSES_TOK;
}

Token Lexer::readAfterQuestion()
{
    switch (m_ch) {
    case '.': advance(); return QUESTION_DOT_TOK;
    case '?': advance(); return QUESTION2_TOK;
    case '>': advance(); return QUESTION_GT_TOK;
    case '=': advance(); return QUESTION_EQ_TOK;
    default: return QUESTION_TOK;
    }
}

Token Lexer::readAfterLess()
{
    // With tags on, `<` before a name opens a tag, and `<=` and `<<` are not recognised: `a <= b`
    // yields LT_TOK and then ASSIGN_TOK. Those operators need the tag mode off.
    if (m_allowTag)
        return Ascii::isZunIdentifierStart(m_ch) ? readBeginTag() : accept('/') ? readEndTag() : LT_TOK;
    switch (m_ch) {
    case '=': advance(); return LE_TOK;
    case '<': advance(); return accept('=') ? LEFT_SHIFT_ASSIGN_TOK : LEFT_SHIFT_TOK;
    case '/': advance(); return LT_SLASH_TOK;
    case '#': advance(); return readXml();
    default: return LT_TOK;
    }
}

// A comment or a line directive; false when the slash begins a token.
bool Lexer::skipAfterSlash()
{
    if (accept('/')) {
        // The line end itself is left for readToken(), which counts it.
        while (m_ch != '\n' && m_ch != '\r' && m_ch != EOF_CHAR)
            advance();
    } else if (accept('*')) {
        skipBlockComment();
    } else if (accept('#')) {
        readLineDirective();
    } else {
        return false;
    }
    return true;
}

void Lexer::skipBlockComment()
{
    while (m_ch != EOF_CHAR) {
        // After a star that no slash follows, the next character is looked at afresh, so a slash
        // behind two stars still closes the comment.
        if (!accept('*'))
            advanceCountingLines();
        else if (accept('/'))
            return;
    }
    --m_lineNo; // a file usually ends with a line end, and the line after it does not exist
    throw Error("comment not closed before end of file");
}

// /# integer #/
void Lexer::readLineDirective()
{
    constexpr double LAST_LINE = 1e9; // leaves room to count on

    // The order matters: readNumberLiteral() needs a digit to start with, and each step consumes
    // what it checks. A directive with 12 sets the line to 12, from which later line ends count
    // on.
    if (!Ascii::isDigit(m_ch) || readNumberLiteral(false) != LITERAL_INT_TOK || !accept('#') || !accept('/'))
        throw Error("internal '/#lineNum#/' adjustment not closed properly");
    // Limited while still a double, because converting a value too large for an int is undefined.
    m_lineNo = static_cast<int>(std::min(m_number, LAST_LINE));
}

bool Lexer::parseWordId()
{
    if (!Ascii::isZunIdentifierStart(m_ch))
        return false;
    // Leaves m_tok as it is; the word is found in getStr().
    readWord();
    return true;
}

Token Lexer::readWord()
{
    m_collected.clear();
    uint32_t hash = 0;
    while (Ascii::isZunIdentifierPart(m_ch)) {
        // The hash grows along with the text, so the lookup needs no second pass. It wraps at 32
        // bits, which unsigned arithmetic allows.
        hash = hash * 131 + m_ch;
        collect();
    }
    const Word& word = recentWord(collected(), hash);
    m_str = word.text;
    return word.token;
}

} // namespace zun
