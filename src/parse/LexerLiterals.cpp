// The lexer's readers of literals. Each is entered after the characters that open its literal.

#include "parse/Lexer.h"

#include "misc/Ascii.h"
#include "misc/Calendar.h"
#include "misc/Numbers.h"
#include "parse/node/value/SymNode.h"

namespace zun {
namespace {

bool isDigitOfBase(int c, int base)
{
    if (Ascii::isDigit(c))
        return c - '0' < base;
    // hexValue() gives 10 to 15 for a to f and 48 or more for the letters behind them (g: 10 + 103
    // - 65 = 48), so none of those passes for a digit.
    return Ascii::isLetter(c) && Lexer::hexValue(Ascii::toLower(c)) < std::min(base, 16);
}

// Whatever is no digit of the base is skipped, as 8 and 9 are in an octal number.
double valueOfDigits(QStringView digits, int base)
{
    // An integer of 15 digits, and every step on the way to it, is exact in a double. Beyond that
    // the rounding of the steps could add up, so the whole text is read at once.
    constexpr qsizetype EXACT_DECIMAL_DIGITS = 15;
    if (base == 10 && digits.size() > EXACT_DECIMAL_DIGITS)
        return readNumber(digits)->value;

    // `017` in base 8 goes 0, 1, 15. No digits at all give 0.
    double value = 0;
    for (const QChar digit : digits) {
        if (isDigitOfBase(digit.unicode(), base))
            value = value * base + Lexer::hexValue(digit.unicode());
    }
    return value;
}

// milliseconds [. microseconds]
// year (- | /) month (- | /) day [blank hour [: minute [: second [. microseconds]]]]
class DateReader {
public:
    explicit DateReader(QStringView body) : m_body(body), m_rest(body) {}

    DateLiteral read()
    {
        if (m_body.isEmpty())
            fail("date literal too short: ");
        const double first = number();
        // What follows the first number decides its meaning: nothing or a dot makes it
        // milliseconds, anything else a year.
        const double time = m_rest.isEmpty() || m_rest.startsWith(u'.') ? first : calendarTime(first);
        const double microseconds = accept(u".") ? number() : 0;
        if (!m_rest.isEmpty())
            fail("date ends with spurious data: ");
        // Microseconds of 1000 and more carry over: `1500.2500` gives the time 1502 and leaves
        // 500.
        return {time + std::floor(microseconds / 1000), toInt32(std::fmod(microseconds, 1000))};
    }

private:
    // Once the body has ended, the remaining parts of the time are 0. Anything left must begin
    // with the next separator, so microseconds can follow the seconds but not an hour or a minute.
    double calendarTime(double year)
    {
        const double month = numberAfter(u"-/", "- or / expected after year: ");
        const double day = numberAfter(u"-/", "- or / expected after month: ");
        const double hour = m_rest.isEmpty() ? 0 : numberAfter(u" ", "space required between date and time: ");
        const double minute = m_rest.isEmpty() ? 0 : numberAfter(u":", ": expected after hour: ");
        const double second = m_rest.isEmpty() ? 0 : numberAfter(u":", ": expected after minute: ");
        return Calendar::localInstant(year, month, day, hour, minute, second);
    }

    double numberAfter(QStringView separators, const char* missing)
    {
        if (!accept(separators))
            fail(missing);
        return number();
    }

    double number()
    {
        const auto end = std::ranges::find_if_not(m_rest, [](QChar c) { return Ascii::isDigit(c.unicode()); });
        const QStringView digits(m_rest.begin(), end);
        m_rest = m_rest.sliced(digits.size());
        return valueOfDigits(digits, 10);
    }

    bool accept(QStringView anyOf)
    {
        if (m_rest.isEmpty() || !anyOf.contains(m_rest.front()))
            return false;
        m_rest = m_rest.sliced(1);
        return true;
    }

    [[noreturn]] void fail(const char* message) const { throw Error(message + m_body.toString()); }

    QStringView m_body;
    QStringView m_rest;
};

// Shared by readDate() and parseDate(), so that both cut a body at the same characters.
bool endsDateBody(int c)
{
    return c == ']' || c == '\r' || c == '\n';
}

} // namespace

int Lexer::hexValue(int c)
{
    if (Ascii::isDigit(c))
        return c - '0';
    return 10 + c - (c >= 'a' && c <= 'f' ? 'a' : 'A');
}

std::optional<char16_t> Lexer::translateSingleChar(int c)
{
    switch (c) {
    case 'n': return u'\n';
    case 'r': return u'\r';
    case 't': return u'\t';
    case 'b': return u'\b';
    case 'f': return u'\f';
    case '\'':
    case '"':
    case '\\': return static_cast<char16_t>(c);
    default: return std::nullopt;
    }
}

// 0x hexDigits  |  0 digits  |  digits [. digits] [e [+ | -] digits]
Token Lexer::readNumberLiteral(bool afterDot)
{
    // The dot is already consumed, so `.5` is collected as `0.5`.
    m_collected = afterDot ? u"0." : u"";
    collectDigits();
    // The x is not collected: `0x1F` leaves `01F`, whose leading zero adds nothing.
    if (m_collected == u"0" && (accept('x') || accept('X'))) {
        while (isDigitOfBase(m_ch, 16))
            collect();
        m_number = valueOfDigits(collected(), 16);
        return LITERAL_INT_TOK;
    }

    const bool hasFraction = afterDot || m_ch == '.';
    if (hasFraction && !afterDot) {
        collect();
        collectDigits();
    }
    if (Ascii::toLower(m_ch) == 'e') {
        collect();
        if (m_ch == '+' || m_ch == '-')
            collect();
        // The e is consumed and cannot become the start of a word, so digits have to follow.
        if (!Ascii::isDigit(m_ch))
            throw Error("exponent expected for scientific notation");
        collectDigits();
    } else if (!hasFraction) {
        // front() is valid because the number was entered at a digit. A leading 0 means octal, but
        // only without a fraction or exponent.
        m_number = valueOfDigits(collected(), m_collected.front() == u'0' ? 8 : 10);
        return LITERAL_INT_TOK;
    }
    m_number = readNumber(collected())->value;
    return LITERAL_REAL_TOK;
}

void Lexer::collectDigits()
{
    while (Ascii::isDigit(m_ch))
        collect();
}

// " {character | \ escape} "
Token Lexer::readString()
{
    m_collected.clear();
    while (!accept('"')) {
        if (m_ch == '\n' || m_ch == EOF_CHAR)
            throw Error("broken string: " + collected().toString());
        // A backslash before a line end puts that line end into the string, which would otherwise
        // break it. When the input ends behind the backslash, nothing is added and the next turn
        // throws.
        if (!accept('\\'))
            collect();
        else if (m_ch != EOF_CHAR)
            m_collected.push_back(static_cast<char16_t>(readEscape()));
    }
    m_str = collected().toString();
    return LITERAL_STR_TOK;
}

// ' [character | \ escape] '
Token Lexer::readChar()
{
    if (accept('\\')) {
        m_number = readEscape();
    } else if (m_ch == '\'') {
        m_number = 0;
    } else {
        m_number = m_ch;
        advanceCountingLines();
    }
    if (!accept('\''))
        throw Error("invalid character literal");
    return LITERAL_CHAR_TOK;
}

int Lexer::readEscape()
{
    if (accept('u'))
        return readEscapedCode(16, 4);
    if (isDigitOfBase(m_ch, 8))
        return readEscapedCode(8, 3);
    // A character without a special meaning stands for itself, so `\q` is q.
    const int code = translateSingleChar(m_ch).value_or(m_ch);
    advanceCountingLines();
    return code;
}

int Lexer::readEscapedCode(int base, int maxDigits)
{
    // `\101` goes 1, 8, 65. Four hexadecimal digits reach 65535 at most, so readString() can store
    // the result in one char16_t. Fewer digits are accepted.
    int code = 0;
    for (; maxDigits > 0 && isDigitOfBase(m_ch, base); --maxDigits, advance())
        code = code * base + hexValue(m_ch);
    return code;
}

// ${ name }
Token Lexer::readBracedSymbol()
{
    m_collected.clear();
    // Stopping at the line end keeps the error on the line where the brace is missing.
    while (m_ch != '}' && m_ch != '\n' && m_ch != EOF_CHAR)
        collect();
    if (m_ch != '}')
        throw Error("missing '}' for escaped symbol");
    if (!SymNode::validSymName(collected()))
        throw Error("invalid symbol name");
    advance();
    m_str = collected().toString();
    return LITERAL_SYM_TOK;
}

// [# body ]
Token Lexer::readDate()
{
    m_collected.clear();
    while (!endsDateBody(m_ch) && m_ch != EOF_CHAR)
        collect();
    // A line end closes the body too, but is an error here; parseDate() accepts it.
    if (!accept(']'))
        throw Error("date literal should end with ']'");
    m_date = DateReader(collected()).read();
    return LITERAL_DATE_TOK;
}

DateLiteral Lexer::parseDate(QStringView text)
{
    const auto end = std::ranges::find_if(text, [](QChar c) { return endsDateBody(c.unicode()); });
    return DateReader(QStringView(text.begin(), end)).read();
}

// [## characters ]
Token Lexer::readBinary()
{
    m_collected.clear();
    // The content is stored as it stands, line ends included, and there is no escape for a `]`.
    while (!accept(']')) {
        if (m_ch == EOF_CHAR)
            throw Error("binary literal should end with ']'");
        collect();
    }
    m_str = collected().toString();
    return LITERAL_BIN_TOK;
}

// <# characters #>, which the parser only refuses. The character after a `#` is not looked at again: `##>` ends
// nothing.
Token Lexer::readXml()
{
    while (m_ch != EOF_CHAR) {
        if (accept('#') && accept('>'))
            return LITERAL_XML_TOK;
        // The content is dropped, but its line ends still count for later positions.
        advanceCountingLines();
    }
    throw Error("#> expected");
}

} // namespace zun
