// How the text of a style sheet is read, as Qt reads it: its statements, the rules and declarations in them, and the
// selectors and values of those. The page's style is written from what is read here, and what its rules cost is counted
// by it.
//
// Selectors and values are read each as one regular expression would read it, apart so that tests can hold them to
// those. As with Qt's regular expressions, a blank, a digit and a letter of a word are those of ASCII, and a text with
// a lone surrogate matches nothing.
#pragma once

#include <QList>
#include <QString>

#include <algorithm>
#include <optional>

namespace zun::css {

// Whether the text holds no lone surrogate.
bool isSoundUtf16(QStringView text);

// Whether Qt stops reading a sheet at a rule of these selectors: it reads a pseudo-class with an argument only where
// the argument is one name, and drops the rest of the sheet at any other, such as ":nth-child(2n+1)" or ":not(.x)".
bool stopsQtReading(QStringView selectors);

// The last compound of a selector: what follows its last blank or combinator ">", "+" or "~", without the blanks at
// its end. Nothing of a text that is not sound.
std::optional<QStringView> lastCompound(QStringView selector);
// The compound that ends at `end`, or before the blanks there, of a sound text.
QStringView compoundBefore(QStringView selector, qsizetype end);

// The first word of a compound at `from` or after it: an element's name, or a class or an id with its mark. Of a
// sound text.
struct Word {
    qsizetype start = 0;
    QStringView mark; // ".", "#" or none
    QStringView name;
};
std::optional<Word> nextWord(QStringView compound, qsizetype from);

// The number that a length begins with, of at most four digits before a point, where only "px", "pt" or nothing
// follows it, and perhaps a line's end.
std::optional<QStringView> numberOfLength(QStringView value);
// That number, of which a point is a pixel here as for every other font.
std::optional<double> pixelsOf(QStringView value);
// As QString::number writes it.
void appendNumber(QString& to, double number);

// A name in camel case, in small letters with a hyphen before each hump.
QString hyphenated(QString name);

// Whether one of the selectors is "body" in any case once its spaces are taken out.
bool namesBody(QStringView selectors);

// What the style and the costs of its rules share in reading a sheet.

// The blanks of a regular expression.
inline bool isBlank(QChar c)
{
    return c == u' ' || (c >= u'\t' && c <= u'\r');
}

inline bool isCombinator(QChar c)
{
    return c == u'>' || c == u'+' || c == u'~';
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

// The text without its comments; the marks of one within quotes are text.
QString withoutComments(const QString& css);

// A statement of a sheet: a rule, or an at-rule with a block; what ends with ";" before any block is passed over, and
// a block that the sheet leaves open runs to its end.
struct Statement {
    QStringView prelude;
    QStringView block;
    bool holdsBlock = false; // another block; the block opens outside quotes, so alone it reads as it does here
};

QList<Statement> statementsOf(QStringView css);

// Whether a selector of a sheet without comments may test an element's id or attributes, which none can without a "#"
// or a "[": in front of a statement's block, or anywhere in a block that holds another, as a media block does.
bool mayTestIdsOrAttributes(QStringView css);

// The text in small letters, in the buffer.
const QString& inSmallLetters(QStringView text, QString& buffer);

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

// Qt reads the rules of a media block for the screen before all others, and of two of them with selectors that weigh
// the same, it lets the first win. At a list of media that it cannot read, it stops reading the sheet.
QList<Statement> rulesOf(const QString& text);
QList<Statement> rulesOf(QString&& text) = delete; // the statements are views of it

// The names of elements in the selectors in small letters, and nothing else: not classes, ids, pseudo-classes,
// attributes or quoted text.
QString withNamesInSmallLetters(QStringView selectors);

} // namespace zun::css
