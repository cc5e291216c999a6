// Read character by character, but for a list of media, which is rare enough to be matched by a regular expression.

#include "gui/text/SheetReading.h"

#include <QRegularExpression>

#include <cmath>

namespace zun::css {

namespace {

bool isAsciiLetter(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

// QChar::isDigit would also take the digits of other scripts, which pixelsOf would misread when it
// subtracts "0" from them.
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

// ForOthers makes rulesOf drop that one block, Unreadable makes it drop the rest of the sheet too.
enum class Media { ForScreen, ForOthers, Unreadable };

// Qt applies the rules of a media block for the screen, that is of a list of media names that holds "screen". It
// reads no other kind of list, nor what the sheet holds after it.
std::optional<Media> mediaOf(QStringView prelude)
{
    static const QRegularExpression media(R"(^@media\s+-?[_a-zA-Z][-\w]*\s*(,\s*-?[_a-zA-Z][-\w]*\s*)*$)",
                                          QRegularExpression::CaseInsensitiveOption);
    constexpr QStringView keyword = u"@media";
    // A longer word such as "@mediafoo" is no media rule, and gives nothing. A bare "@media"
    // passes here but fails the expression below, so it is Unreadable, as is "@media screen and
    // (color)".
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

} // namespace

bool isSoundUtf16(QStringView text)
{
    for (qsizetype at = 0; at < text.size(); ++at) {
        if (!text[at].isSurrogate())
            continue;
        // Unsound are a low half without a high one before it, a high half at the end, and a high
        // half that no low one follows.
        if (text[at].isLowSurrogate() || at + 1 == text.size() || !text[at + 1].isLowSurrogate())
            return false;
        ++at;
    }
    return true;
}

// The result is a view into the selector even where it is empty, as behind a combinator. Callers
// subtract the two data pointers to learn where to go on leftwards, so it must not be replaced by
// a default view.
QStringView compoundBefore(QStringView selector, qsizetype end)
{
    while (end > 0 && isBlank(selector[end - 1]))
        --end;
    qsizetype start = end;
    while (start > 0 && !isBlank(selector[start - 1]) && !isCombinator(selector[start - 1]))
        --start;
    return selector.sliced(start, end - start);
}

bool stopsQtReading(QStringView selectors)
{
    return anyOutsideQuotes(selectors, [&](qsizetype at) {
        if (selectors[at] != u':')
            return false;
        qsizetype end = at + 1;
        while (end < selectors.size() && (selectors[end].isLetterOrNumber() || selectors[end] == u'-'))
            ++end;
        // Without a name or without "(" this colon stops nothing. Of "::before" the first colon
        // has no name and the second no argument, so the scan goes on.
        if (end == at + 1 || end == selectors.size() || selectors[end] != u'(')
            return false;
        const qsizetype close = selectors.indexOf(u')', end);
        const QStringView argument = selectors.sliced(end + 1, (close < 0 ? selectors.size() : close) - end - 1);
        // ":lang(en)" passes, while the "2n+1" of ":nth-child(2n+1)" fails at its first digit. An
        // empty argument is no name either.
        const bool name =
            !argument.isEmpty() && !argument.front().isDigit()
            && std::ranges::all_of(argument, [](QChar a) { return a.isLetterOrNumber() || a == u'-' || a == u'_'; });
        return close < 0 || !name;
    });
}

std::optional<QStringView> lastCompound(QStringView selector)
{
    // Nothing is returned only for an unsound text; an empty selector, or one that ends in a
    // combinator, gives an empty view, so callers that tell them apart must test both.
    if (!isSoundUtf16(selector))
        return std::nullopt;
    return compoundBefore(selector, selector.size());
}

// To read "li.a#b", a caller goes on from the end of each name: from 0 it gets "li", from 2 "."
// with "a", from 4 "#" with "b". What begins no word is skipped, so an unmarked word with a start
// other than 0 is a leftover, as the "a" of ".5a", and not an element's name.
std::optional<Word> nextWord(QStringView compound, qsizetype from)
{
    for (qsizetype start = from; start < compound.size(); ++start) {
        const qsizetype name = start + (compound[start] == u'.' || compound[start] == u'#' ? 1 : 0);
        // One hyphen may stand before the first letter, but that letter must follow: of "--x" the
        // word found is "-x", starting at 1.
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
    // With a fifth digit the rest is no unit: "12345px" leaves "5px" and gives nothing.
    while (end < value.size() && end - digits < 4 && isDigit(value[end]))
        ++end;
    if (end == digits)
        return std::nullopt;
    if (end < value.size() && value[end] == u'.') {
        while (++end < value.size() && isDigit(value[end])) {
        }
    }
    QStringView unit = value.sliced(end);
    // A "$" in a regular expression also matches before one final line end, so one is allowed
    // here.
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
    // numberOfLength lets at most four digits through, so the sum stays within 9999 and cannot
    // overflow.
    const bool negative = number->startsWith(u'-');
    int whole = 0;
    for (const QChar digit : number->sliced(negative ? 1 : 0))
        whole = whole * 10 + (digit.unicode() - u'0');
    return negative ? -double(whole) : double(whole);
}

// Whole numbers of a few digits, which most lengths are, are written here.
void appendNumber(QString& to, double number)
{
    // Infinity and NaN leave here as well, so the casts to int below see only whole numbers under
    // 10,000, which fit the buffer.
    if (number != std::trunc(number) || std::abs(number) >= 10'000) {
        to += QString::number(number);
        return;
    }
    char16_t digits[5];
    char16_t* first = std::end(digits);
    // Digits are written from the back: 120 puts down "0", "2", "1". The first condition makes
    // zero write its one digit.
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
        // From the second character on, so a capital in front gets no hyphen. In "fontSize" the
        // hump is at 4: "font" and "-" are copied, and "Size" follows after the loop. A capital
        // behind another capital starts no hump.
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
    // The loop runs one step past the text, so that its end closes the last selector as a comma
    // does. The end is tested before the character is read.
    for (qsizetype at = 0;; ++at) {
        if (at == selectors.size() || selectors[at] == u',') {
            if (count == 4 && QStringView(kept, 4).compare(u"body", Qt::CaseInsensitive) == 0)
                return true;
            if (at == selectors.size())
                return false;
            count = 0;
        } else if (selectors[at] != u' ') {
            // Further characters are counted but not kept, so "body.x" comes to 6 and cannot pass
            // for "body".
            if (count < 4)
                kept[count] = selectors[at].unicode();
            ++count;
        }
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

// The statements are views of the text, which must outlive them. Of "@media screen{a{b:c}}" comes
// one statement, whose block is "a{b:c}" and holds another.
QList<Statement> statementsOf(QStringView css)
{
    QList<Statement> statements;
    qsizetype start = 0;
    qsizetype open = 0;
    int depth = 0;
    bool holdsBlock = false;
    eachPlainCharacter(css, [&](qsizetype at, QChar c) {
        if (c == u'{') {
            // Only the outermost brace sets `open`; a deeper one just marks the block as holding
            // another.
            if (depth++ == 0)
                open = at;
            else
                holdsBlock = true;
        } else if (c == u'}' && depth > 0 && --depth == 0) {
            statements.append({css.sliced(start, open - start), css.sliced(open + 1, at - open - 1), holdsBlock});
            start = at + 1;
            holdsBlock = false;
        } else if ((c == u';' || c == u'}') && depth == 0) {
            // What ends here is dropped: after "@import x;" the next prelude begins behind the
            // semicolon. A stray "}" outside any block does the same.
            start = at + 1;
        }
        return true;
    });
    if (depth > 0)
        statements.append({css.sliced(start, open - start), css.sliced(open + 1), holdsBlock});
    return statements;
}

bool mayTestIdsOrAttributes(QStringView css)
{
    const auto marks = [](QStringView text) { return text.contains(u'#') || text.contains(u'['); };
    return std::ranges::any_of(statementsOf(css), [&marks](const Statement& statement) {
        // A plain block is left out, since its "#" may be a colour: "a{color:#fff}" answers false.
        // Within a media block the two are not told apart, so the answer there may be true for a
        // colour alone.
        return marks(statement.prelude) || (statement.holdsBlock && marks(statement.block));
    });
}

// The result refers to the buffer and holds until its next use; the text must not be a view of
// that buffer. Beyond ASCII the length may change, so Qt lowers the whole text there.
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

QList<Statement> rulesOf(const QString& text)
{
    QList<Statement> forScreen;
    QList<Statement> rules;
    for (const Statement& statement : statementsOf(text)) {
        if (const std::optional<Media> media = mediaOf(statement.prelude.trimmed())) {
            // The rules gathered so far are still returned.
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
    // Later rules win among equals, so reversing lets the first win: screen rules a and b with a
    // plain rule c come out as b, a, c.
    std::ranges::reverse(forScreen);
    return forScreen + rules;
}

// "DIV.Big > LI" becomes "div.Big > li": the "." ends the name, and no new one may start before
// the next blank, combinator, comma or "(".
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
            // Going on at once keeps startsPart set for the next character; the line behind the
            // branches would clear it.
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

} // namespace zun::css
