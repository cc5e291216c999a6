// The `sys` functions on path texts, and `cypher`.
#include "Globals.h"
#include "io/Cypher.h"
#include "io/Paths.h"
#include "run/sys/SysFamilies.h"

namespace zun {

namespace {

Value normPath(SysCall& call)
{
    // Every format other than the DOS name counts as Unix, not just the default symbol.
    const bool dos = call[2]->getName() == Globals::DOS;
    return make<StrNode>(IOUtil::normPath(call.text(0), call.optionalText(1).value_or(QString()), dos));
}

Value pathConc(SysCall& call)
{
    // The function takes any number of arguments, so an empty call gets this far and has to be
    // refused before text(0) is used as the start.
    if (call.count() == 0)
        return call.error("no paths specified");
    QString path = call.text(0);
    // Joins from left to right: for a, b and c it is pathConc(pathConc(a, b), c). A single
    // argument comes back as its own text.
    for (int position = 1; position < call.count(); ++position)
        path = IOUtil::pathConc(path, call.text(position));
    return make<StrNode>(path);
}

Value pathParts(SysCall& call)
{
    return IOUtil::pathParts(call.text(0));
}

QString coded(const QString& data, const QString& key)
{
    // These words are reserved: given as the key, they choose a coding and are not used to
    // encrypt. The match is exact, so "Encode" is an ordinary key.
    static constexpr std::pair<QStringView, QString (*)(const QString&)> CODINGS[] = {
        {u"encode", Cypher::base64Encode},
        {u"decode", Cypher::base64Decode},
        {u"digest", Cypher::base64Digest},
    };
    for (const auto& [word, coding] : CODINGS) {
        if (key == word)
            return coding(data);
    }
    return Cypher::encrypt(data, key);
}

Value cypher(SysCall& call)
{
    // With a third argument the call verifies: it encrypts the data again and compares the result
    // with that text. This goes to encrypt directly, so the coding words have no special meaning
    // here.
    if (call.has(2))
        return AbsNode::asTrueFalse(call.text(2) == Cypher::encrypt(call.text(0), call.text(1)));
    try {
        return make<StrNode>(coded(call.text(0), call.text(1)));
    } catch (const Error& failure) {
        // Data that a coding rejects with an Error is reported at the call, and the result is then
        // null unless the report itself throws.
        call.env().errorWrap(call.location(), failure);
        return NullNode::self;
    }
}

} // namespace

void addPathFunctions(PseudoClass& table)
{
    using enum TypeKind;
    const auto partsType = MapTypeNode::create({}, TypeNode::symbolType, TypeNode::stringType);
    AbsNode* unixFormat = SymNode::define(Globals::UNIX);
    table.addFuns({
        {"cypher", Vague, {{"data", String}, {"key", String}, {"verify", String, nullptr}}, cypher},
        {"normPath", String, {{"str", String}, {"prefix", String, nullptr}, {"format", Symbol, unixFormat}}, normPath},
        {"pathConc", String, SysFun::VAR_ARGS, pathConc},
        {"pathParts", partsType.get(), {{"path", String}}, pathParts},
    });
}

} // namespace zun
