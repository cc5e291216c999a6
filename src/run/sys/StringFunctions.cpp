// The `sys` functions on strings. Positions count UTF-16 units, and a search that finds nothing gives null.
#include "Globals.h"
#include "misc/Ascii.h"
#include "misc/Charset.h"
#include "run/Util.h"
#include "run/sys/SysFamilies.h"

#include <QVarLengthArray>

namespace zun {

namespace {

Value strCmp(SysCall& call)
{
    return IntNode::create(Util::compareStrChars(call.text(0), call.text(1), call.flag(2)));
}

// Whether the first string is a prefix of the second.
Value strLike(SysCall& call)
{
    const QString& prefix = call.text(0);
    // The common part must cover the whole prefix: "ab" and "abc" share 2 units, the size of "ab",
    // which gives true. The other way round 2 is less than 3, which gives false. An empty prefix
    // fits every string.
    return AbsNode::asTrueFalse(Util::commonPrefixLength(prefix, call.text(1), call.flag(2)) == prefix.size());
}

Value nthChar(SysCall& call)
{
    const QString& text = call.text(0);
    const int index = call.integer(1);
    // An empty string has no position to clamp to: the upper bound below would be -1, under the
    // lower one. So it is reported and gives the character 0.
    if (text.isEmpty()) {
        call.error("empty string");
        return CharNode::create(0);
    }
    // A position outside the text gives the nearest end: in "abc", -5 gives 'a' and 9 gives 'c'.
    return CharNode::create(text[std::clamp<qsizetype>(index, 0, text.size() - 1)].unicode());
}

Value strHas(SysCall& call)
{
    const QString& text = call.text(0);
    const QString& sought = call.text(1);
    // An empty string is found at the very start or, in reverse, just past the last character: at
    // 3 in "abc".
    if (sought.isEmpty())
        return IntNode::create(call.flag(2) ? text.size() : 0);
    return indexOrNull(call.flag(2) ? text.lastIndexOf(sought) : Util::findStr(text, sought));
}

Value strChar(SysCall& call)
{
    // Both functions have the same parameter positions, and the character's text serves as the
    // string to look for. Any other kind of value gives null without a search.
    return call[1]->is<CharNode>() ? strHas(call) : NullNode::self;
}

// Most texts are ASCII, and need none of Qt's slow Unicode tables.
template <bool upper>
Value inCase(const QString& text)
{
    // ASCII letters map one to one, so the result has the size of the text and can be filled in
    // place.
    QString result(text.size(), Qt::Uninitialized);
    QChar* output = result.data();
    for (const QChar c : text) {
        // The first unit beyond ASCII discards the work so far and leaves the whole text to Qt,
        // whose result may differ in length: "Straße" has 6 units, and in upper case "STRASSE" has
        // 7.
        if (c.unicode() > 127)
            return make<StrNode>(upper ? text.toUpper() : text.toLower());
        *output++ = QChar(upper ? Ascii::toUpper(c.unicode()) : Ascii::toLower(c.unicode()));
    }
    return make<StrNode>(std::move(result));
}

Value strTo(SysCall& call)
{
    const QString& text = call.text(0);
    const AbsNode& to = *call[1];
    if (SymNode::isSymNamed(to, Globals::LOWER))
        return inCase<false>(text);
    if (SymNode::isSymNamed(to, Globals::UPPER))
        return inCase<true>(text);
    if (SymNode::isSymNamed(to, Globals::NAME))
        return make<StrNode>(StrNode::nameCase(text));
    return call.error("$lower, $upper or $name expected: ", &to);
}

// Writes the text in the character set, and reads those bytes back as UTF-8.
Value strEncode(SysCall& call)
{
    if (call.has(1)) {
        // The size is passed along because the bytes may contain zeros, at which a read without a
        // size would stop. A null encoding, or an unsupported one whose report does not throw,
        // leaves the text as it was.
        if (const auto bytes = encodeText(call.text(0), call.text(1)))
            return make<StrNode>(QString::fromUtf8(bytes->constData(), bytes->size()));
        call.error("unsupported encoding: " + call.text(1));
    }
    return make<StrNode>(call.text(0));
}

Value subStr(SysCall& call)
{
    const QString& text = call.text(0);
    const int from = call.integer(1);
    // `to` is exclusive, and null means the end of the text. The end is clamped first and the
    // start then to that end, so the length is never negative, as sliced() requires. With "hello",
    // 1 and 3 give "el", 4 and 2 give an empty string, and a negative start counts as 0.
    const qsizetype end = call.has(2) ? std::clamp<qsizetype>(call.integer(2), 0, text.size()) : text.size();
    const qsizetype start = std::clamp<qsizetype>(from, 0, end);
    return make<StrNode>(text.sliced(start, end - start));
}

Value strTrim(SysCall& call)
{
    return make<StrNode>(call.flag(1) ? StrNode::fullTrim(call.text(0)) : Util::trimStr(call.text(0)));
}

Value strSplit(SysCall& call)
{
    return call.has(1) ? StrNode::split(call.text(0), call.text(1)) : StrNode::split(call.text(0), {});
}

// Where the pattern occurs, without overlaps. An empty one occurs first at the start, but throughout only between the
// characters.
QVarLengthArray<qsizetype, 32> occurrences(QStringView text, QStringView pattern, bool all)
{
    QVarLengthArray<qsizetype, 32> found;
    if (!pattern.isEmpty()) {
        // Each search resumes behind the last match, so "aa" in "aaaa" is found at 0 and 2, not at
        // 1. Without `all`, the test of `found` ends the loop after one match.
        for (qsizetype at = 0; (all || found.isEmpty()) && (at = Util::findStr(text, pattern, at)) >= 0;
             at += pattern.size())
            found.append(at);
    } else if (all) {
        // For "abc" this gives 1 and 2; a text of fewer than two units gives nothing.
        for (qsizetype at = 1; at < text.size(); ++at)
            found.append(at);
    } else {
        found.append(0);
    }
    return found;
}

// The pattern is literal text, whatever its parameter is called.
Value strReplace(SysCall& call)
{
    // A view is enough, since the text belongs to the argument or to the call and outlives this
    // function.
    const QStringView text = call.text(0);
    const QString& pattern = call.text(1);
    const QString& replacement = call.text(2);
    const auto found = occurrences(text, pattern, call.flag(3));
    if (VectorNode* groups = call.optionalVector(4)) {
        // The vector receives the pattern once for every occurrence, and is left empty when there
        // is none.
        groups->clear();
        for (qsizetype i = 0; i < found.size(); ++i)
            groups->add(make<StrNode>(pattern));
    }

    // The exact final size, so the copies below need no bounds check: replacing both "-" in
    // "a-b-c" by "--" gives 5 + 2 * (2 - 1) = 7. It holds because the occurrences ascend and do
    // not overlap.
    QString result(text.size() + found.size() * (replacement.size() - pattern.size()), Qt::Uninitialized);
    QChar* output = result.data();
    qsizetype done = 0;
    // Copies the stretch since the last occurrence, then the replacement, and skips the pattern;
    // `done` marks how much of the text has been dealt with.
    for (const qsizetype at : found) {
        output = std::ranges::copy(text.sliced(done, at - done), output).out;
        output = std::ranges::copy(replacement, output).out;
        done = at + pattern.size();
    }
    // The rest behind the last occurrence, or the whole text if nothing was found.
    std::ranges::copy(text.sliced(done), output);
    return make<StrNode>(std::move(result));
}

Value strSym(SysCall& call)
{
    return SymNode::defineAndValidate(call.text(0));
}

Value symStr(SysCall& call)
{
    // Takes the name, since text() would keep the "$".
    return make<StrNode>(call.symbol(0).name());
}

} // namespace

void addStringFunctions(PseudoClass& table)
{
    using enum TypeKind;
    // The type of strSplit's result and of strReplace's groups.
    const SysType strings = VectorTypeNode::strVecType();
    table.addFuns({
        {"strCmp", Int, {{"s1", String}, {"s2", String}, {"ignoreCase", Boolean, false}}, strCmp},
        {"strLike", Boolean, {{"s1", String}, {"s2", String}, {"ignoreCase", Boolean, false}}, strLike},
        {"nthChar", Char, {{"str", String}, {"idx", Int}}, nthChar},
        {"strChar", Int, {{"str", String}, {"ch", Char}, {"reverse", Boolean, false}}, strChar},
        {"strTo", String, {{"str", String}, {"to", Symbol}}, strTo},
        {"strEncode", String, {{"str", String}, {"encoding", String}}, strEncode},
        {"subStr", String, {{"str", String}, {"from", Int}, {"to", Int, nullptr}}, subStr},
        {"strHas", Int, {{"str", String}, {"substr", String}, {"reverse", Boolean, false}}, strHas},
        {"strTrim", String, {{"str", String}, {"full", Boolean, false}}, strTrim},
        {"strSplit", strings, {{"str", String}, {"separator", String, nullptr}}, strSplit},
        {"strReplace",
         String,
         {{"str", String}, {"reg", Vague}, {"replace", String}, {"all", Boolean, false}, {"groups", strings, nullptr}},
         strReplace},
        {"strSym", Symbol, {{"str", String}}, strSym},
        {"symStr", String, {{"sym", Symbol}}, symStr},
    });
}

} // namespace zun
