// The `sys` functions that print, read and parse, and those on buffer streams.
#include "io/ZunStream.h"
#include "parse/Parser.h"
#include "parse/Scope.h"
#include "parse/node/Printing.h"
#include "parse/node/decl/MethodNode.h"
#include "parse/node/stmt/VarNode.h"
#include "run/sys/SysDefs.h"
#include "run/sys/SysFamilies.h"

namespace zun {

namespace {

// Code

Value parseCode(Parser& parser, bool asExpression)
{
    // The parser may give an empty pointer; turning it into the null node lets callers use the
    // result, as parse does with eval, without a test.
    const Value node = asExpression ? parser.parseAndAnalyzeExpr() : parser.parseAndAnalyzeStmt();
    return node ? node : NullNode::self;
}

Value parse(SysCall& call)
{
    Env& env = call.env();
    StrBuffer code(call.text(0));
    Parser parser(env, code);
    // The env() above has pushed this call's own frame at place 0, so the caller is at place 1.
    // Without the eval flag, or where that frame has no method, the parsed node is returned
    // unevaluated.
    const StackFrame* caller = call.flag(2) ? env.getStackFrameFromTop(1) : nullptr;
    MethodNode* method = caller ? caller->getMethod() : nullptr;
    if (!method)
        return parseCode(parser, call.flag(1));

    const AdhocScope scope(parser.getScope(), method);
    // Makes the caller's variables known to the parser, so that names in the code resolve to them.
    // This has to happen before parsing, and `scope` must live until parsing is done. A name that
    // is already there is accepted.
    for (const Ref<VarNode>& variable : method->getVars())
        parser.getScope().addSym(call.location(), variable->getId(), *variable, DUPLICATE_IS_OK);
    const Value node = parseCode(parser, call.flag(1));
    // callersEnv() drops this call's frame, which puts the caller's on top again, where the
    // variables entered above have their values.
    return node->eval(call.callersEnv());
}

Value eval(SysCall& call)
{
    // Here env() leaves the call's own frame on top, so the node runs in that frame and not in the
    // caller's as with parse. The frame carries the caller's object.
    return call[0]->eval(call.env());
}

Value stackTrace(SysCall& call)
{
    return make<StrNode>(call.env().getZunStackTrace());
}

// Reading

template <Value (*readWith)(SysCall&, Parser&)>
Value reading(SysCall& call)
{
    ZunStream* stream = call.optionalStream(0);
    if (!stream)
        return call.error("input stream expected");
    // This test comes before the one for input, so a stream that is no longer valid reads as null,
    // without a report.
    if (!stream->getValidStream())
        return NullNode::self;
    if (!stream->hasIn())
        return call.error("attempt to read from a non-input stream");
    return readWith(call, stream->getParser());
}

Value readValue(SysCall&, Parser& parser)
{
    return parser.parseAndAnalyzeNextValue();
}

Value readLine(SysCall& call, Parser& parser)
{
    // No line gives null, which a script can tell from an empty line, a string without characters.
    const auto line = parser.getLexer().readln(call.flag(1));
    return line ? make<StrNode>(*line) : Value(NullNode::self);
}

Value skip(SysCall& call)
{
    // 2 to the power 62 is exact as a double and fits into a qint64, so the cast below is defined.
    // A count of 1e30 or infinity is cut to it. NaN would pass through the clamp unchanged, which
    // is why it is turned into 0 first.
    constexpr double FARTHEST = 0x1p62;
    ZunStream* stream = call.optionalStream(0);
    const double count = call[1]->longValue(call.env(), call.location());
    if (!stream || !stream->hasIn())
        return call.error("input stream expected");
    try {
        stream->skip(std::isnan(count) ? 0 : static_cast<qint64>(std::clamp(count, -FARTHEST, FARTHEST)));
        return TrueNode::self;
    } catch (const Error& failure) {
        return call.env().errorWrap(call.location(), failure);
    }
}

// Printing

// Each value has a buffer of its own, so its width is measured from its own start.
QString printed(SysCall& call, const AbsNode& value, PrintFlags flags)
{
    StrBuffer buffer;
    printOne(call.env(), value, buffer, flags);
    return buffer.getString();
}

// Gives null when no stream is passed and sys.out holds none, so callers test the result. An
// argument that is neither null nor a stream ends the call with a report.
ZunStream* streamOrOut(SysCall& call)
{
    return call.has(0) ? &call.stream(0) : SysDefs::getOutStream();
}

template <PrintFlags flags>
Value print(SysCall& call)
{
    constexpr bool endsLine = flags & LINE_BREAK_FLAG;
    // A stream in first place is the target and is not printed: print(s, 1, 2) writes "12" to s,
    // and print(1, 2) writes it to sys.out. In a call without arguments call[0] is the null value,
    // so `given` is null and the subspan below starts at 0.
    ZunStream* given = call[0]->as<ZunStream>();
    const auto values = call.args().subspan(given ? 1 : 0);
    if (given && !given->hasOut())
        return call.error("ouput stream expected: ", given);
    // The variants that end the line may be called without values and then write just the line
    // break.
    if (values.empty() && !endsLine)
        return call.error(given ? "called with no data to print" : "called with no arguments");

    // The whole text is built before the stream is touched, so if printing a value throws, none of
    // it is written.
    QString text;
    for (const Value& value : values)
        text += printed(call, *value, flags);
    if (endsLine)
        text += u'\n';
    // Without any output stream the text is dropped silently.
    if (ZunStream* stream = given ? given : SysDefs::getOutStream())
        stream->print(text);
    return VoidNode::self;
}

template <PrintFlags flags, PrintFlags htmlFlags>
Value printEscaped(SysCall& call)
{
    // escapeHtml, true by default, adds htmlFlags to the basic flags; the table below chooses both
    // sets for each function.
    if (ZunStream* stream = streamOrOut(call))
        stream->print(printed(call, *call[1], call.flag(2) ? flags | htmlFlags : flags));
    return VoidNode::self;
}

// Strings are escaped, or the text would not read back and a string's content would become code.
Value serialize(SysCall& call)
{
    constexpr PrintFlags flags = DETAILED_FLAG | PP_FLAG | ESCAPE_MINIMAL_FLAG;
    return make<StrNode>(printed(call, *call[0], call.flag(1) ? flags | NULL_TRANSIENT : flags));
}

// Streams

Value flush(SysCall& call)
{
    ZunStream* stream = streamOrOut(call);
    // A missing sys.out is passed over, whereas a stream without output is reported.
    if (stream && !stream->hasOut())
        return call.error("not an ouput stream: " + stream->toString());
    if (stream)
        stream->flush();
    return VoidNode::self;
}

Value close(SysCall& call)
{
    // A stream that is no longer valid is left alone, so closing it again does no harm.
    if (ZunStream& stream = call.stream(0); stream.getValidStream())
        stream.close(call.env(), true);
    return VoidNode::self;
}

Value buffer(SysCall& call)
{
    return ZunStream::createBuffer(call.env());
}

Value setBufStr(SysCall& call)
{
    call.stream(0).setStrStreamContent(call.env(), call.location(), call.text(1));
    return VoidNode::self;
}

Value getBufStr(SysCall& call)
{
    return make<StrNode>(call.stream(0).getStrStreamContent(call.env(), call.location()));
}

} // namespace

void addStreamFunctions(PseudoClass& table)
{
    using enum TypeKind;
    // Shared by ppEscape and printEscape, since both run printEscaped, which reads these
    // positions.
    const std::vector<SysParam> escapePars{{"s", Stream}, {"val", Vague}, {"escapeHtml", Boolean, true}};
    table.addFuns({
        {"parse", Vague, {{"code", String}, {"expr", Boolean, true}, {"eval", Boolean, false}}, parse},
        {"serialize", String, {{"object", Vague}, {"nullTransient", Boolean, false}}, serialize},
        {"eval", Vague, {{"code", Vague}}, eval},
        {"close", Void, {{"s", Stream}}, close},
        {"read", Vague, {{"s", Stream, nullptr}}, reading<readValue>},
        {"readln", String, {{"s", Stream, nullptr}, {"incEOL", Boolean, true}}, reading<readLine>},
        {"skip", Void, {{"s", Stream}, {"bytes", Int}}, skip},
        {"pp", Void, SysFun::VAR_ARGS, print<PP_RELEVANT_FLAGS>},
        {"ppln", Void, SysFun::VAR_ARGS, print<PP_RELEVANT_FLAGS | LINE_BREAK_FLAG>},
        {"ppEscape", Void, escapePars, printEscaped<PP_RELEVANT_FLAGS, ESCAPE_HTML_FLAG>},
        {"printEscape", Void, escapePars,
         printEscaped<DETAILED_FLAG | ESCAPE_BACKSLASH_FLAG, ESCAPE_HTML_FLAG | NO_QUOTE_FLAG>},
        {"print", Void, SysFun::VAR_ARGS, print<DETAILED_FLAG>},
        {"println", Void, SysFun::VAR_ARGS, print<DETAILED_FLAG | LINE_BREAK_FLAG>},
        {"flush", Void, {{"s", Stream, nullptr}}, flush},
        {"stackTrace", String, SysFun::UNCHECKED, stackTrace},
        {"buffer", Stream, SysFun::UNCHECKED, buffer},
        {"setBufStr", Void, {{"buffer", Stream}, {"str", String}}, setBufStr},
        {"getBufStr", String, {{"buffer", Stream}}, getBufStr},
    });
}

} // namespace zun
