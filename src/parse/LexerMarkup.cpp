// The lexer's readers of tags and of text content. A tag's name is one token; its properties and its closing `>` are
// ordinary ones.

#include "parse/Lexer.h"

#include "Globals.h"
#include "misc/Ascii.h"

namespace zun {

// Turning tags on also converts a `<` or `</` that is already the current token; turning them off
// leaves a tag that has been read as it is. With `<` pending before `Pane`, the token becomes
// TAG_BEGIN_TOK and the string `Pane`. A bad name throws from here, after m_allowTag has changed.
void Lexer::setAllowTag(bool allow)
{
    const bool switchedOn = allow && !m_allowTag;
    m_allowTag = allow;
    if (switchedOn && (m_tok == LT_TOK || m_tok == LT_SLASH_TOK))
        m_tok = withPosition([this] { return m_tok == LT_TOK ? readBeginTag() : readEndTag(); });
}

// Does nothing unless a name can start here. The token is dropped, so the result is what
// readTagName() leaves in m_str and m_tagQualifiers.
void Lexer::parseTagCast()
{
    if (Ascii::isZunIdentifierStart(m_ch))
        withPosition([this] { return readEndTag(); });
}

Token Lexer::readBeginTag()
{
    readTagName();
    return TAG_BEGIN_TOK;
}

Token Lexer::readEndTag()
{
    readTagName();
    if (!accept('>'))
        throw Error("'>' expected");
    return TAG_END_TOK;
}

// [plate :] name [. first [. second]], without blanks
void Lexer::readTagName()
{
    QString name = readTagWord("tag name expected");
    if (accept(':'))
        name += u':' + readTagWord("tag name expected");

    TagQualifiers qualifiers;
    if (accept('.')) {
        qualifiers.first = readTagWord("identifier expected after '.'");
        if (accept('.'))
            qualifiers.second = readTagWord("identifier expected after '.'");
    }
    // Each readTagWord() overwrites m_str, so the name waits in a local: after `Pane.scroll.v`
    // m_str would otherwise hold `v`.
    m_str = std::move(name);
    m_tagQualifiers = std::move(qualifiers);
}

QString Lexer::readTagWord(const char* missing)
{
    if (!parseWordId())
        throw Error(missing);
    return m_str;
}

void Lexer::skipBlanksAndOneEOL()
{
    while (m_ch != '\n' && Ascii::isWhitespace(m_ch))
        advance();
    if (m_ch == '\n')
        advanceCountingLines();
}

// Text before a brace is returned first and the brace stays unread: `ab{` gives TEXT_PART_TOK,
// then LBRACE_TOK. At an end token or EOF_TOK, m_text may still hold the last piece, which the
// next call clears.
Token Lexer::getTextContent(bool markup)
{
    m_text.clear();
    while (m_ch != '{' && m_ch != '}') {
        if (m_ch == EOF_CHAR)
            return EOF_TOK;
        if (!markup && accept('"'))
            return TEXT_END_TOK;

        if (markup && accept('<')) {
            if (readTextEnd())
                return TAG_END_TOK;
        } else if (accept('\\')) {
            readTextEscape();
        } else {
            // A line end of `\r\n` becomes `\n`; a `\r` before anything else stays.
            if (m_ch == '\n' && m_text.endsWith(u'\r'))
                m_text.chop(1);
            m_text += QChar(m_ch);
            advanceCountingLines();
        }
    }
    if (!m_text.isEmpty())
        return TEXT_PART_TOK;
    const Token brace = m_ch == '{' ? LBRACE_TOK : RBRACE_TOK;
    advance();
    return brace;
}

// Any but the simple escapes stays as it is written, `\{` included.
void Lexer::readTextEscape()
{
    // The escaped character is consumed here, so the brace of `\{` never reaches the loop that
    // would stop at it.
    if (const auto translated = translateSingleChar(m_ch)) {
        m_text += QChar(*translated);
    } else {
        m_text += u'\\';
        if (m_ch != EOF_CHAR)
            m_text += QChar(m_ch);
    }
    advanceCountingLines();
}

// After a `<`: whether it begins </text>. What else has been read goes into the text.
bool Lexer::readTextEnd()
{
    if (!accept('/')) {
        m_text += u'<';
        return false;
    }
    if (!Ascii::isZunIdentifierStart(m_ch)) {
        m_text += u"</";
        return false;
    }
    readTagName();
    if (m_str != Globals::TEXT || !accept('>')) {
        // Puts back what readTagName() consumed. For `</b.x>` this adds `</b.x`, and the unread
        // `>` follows as ordinary text.
        m_text += "</" + m_str + (m_tagQualifiers.isEmpty() ? "" : ".") + m_tagQualifiers.toString();
        return false;
    }
    // Drops the indentation of the closing tag but keeps the line break before it.
    while (m_text.endsWith(u' ') || m_text.endsWith(u'\t'))
        m_text.chop(1);
    return true;
}

} // namespace zun
