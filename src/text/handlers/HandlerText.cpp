#include "text/handlers/HandlerText.h"

#include "Globals.h"
#include "parse/Parser.h"
#include "parse/node/type/TypeNode.h"
#include "parse/node/value/StrNode.h"
#include "run/Util.h"

namespace zun::HandlerText {
namespace {

// The piece becomes one line, and loses the blanks at both its ends, next to a substitution too.
QString trimText(const QString& piece)
{
    QStringList lines = piece.split('\n');
    std::ranges::transform(lines, lines.begin(), Util::trimStr);
    lines.removeAll(QString());
    return lines.join(' ');
}

QString applyBraceEscape(QString piece)
{
    return piece.replace(QLatin1String("\\{"), QLatin1String("{")).replace(QLatin1String("\\}"), QLatin1String("}"));
}

qsizetype getBlankIndent(QStringView text)
{
    return std::ranges::find_if(text, [](QChar c) { return c != ' ' && c != '\t'; }) - text.begin();
}

// Takes the first line's indentation off every line, as far as it has that much.
QString removeIndentation(const QString& text)
{
    const qsizetype indentation = getBlankIndent(text);
    if (indentation == 0)
        return text;
    QString result;
    result.reserve(text.size());
    for (const QStringView line : text.tokenize(u'\n'))
        result.append(line.sliced(std::min(indentation, getBlankIndent(line)))).append('\n');
    result.chop(1);
    return result;
}

} // namespace

void analyzeReturnType(Parser& parser, Location location, const TypeNode& type)
{
    if (&type != TypeNode::stringType)
        parser.error(location, "'string' return type expected: ", &type);
}

void analyzeProp(Parser& parser, Location location, const NamedValue& property)
{
    const auto& [name, value] = property;
    const TypeNode* expected = name == Globals::SYNTAX ? TypeNode::symbolType : TypeNode::booleanType;
    if (name != Globals::TRIM && name != Globals::INDENT && name != Globals::SYNTAX)
        parser.error(location, "invalid <text> property: " + name);
    else if (value->getType() != expected)
        parser.error(location, "'" + name + "' property must have a " + expected->toString() + " value: ", value.get());
}

Value evalText(Env& env, const TagNode& tag, const NodeList& parts)
{
    const bool trim = tag.getProp(Globals::TRIM)->isTrue();
    QString text;
    for (const Ref<AbsNode>& part : parts) {
        if (isPiece(*part))
            text += applyBraceEscape(trim ? trimText(part->toString()) : part->toString());
        else
            text += part->eval(env)->toString();
    }
    const bool keepIndentation = trim || tag.getProp(Globals::INDENT)->isTrue();
    return make<StrNode>(keepIndentation ? text : removeIndentation(text));
}

} // namespace zun::HandlerText
