/*
 * Lays out composite values, on one line where they fit and one element a line where they don't,
 * and escapes the characters of literals. ppComposite writes the margin, registers the node
 * through a Visit and then runs the caller's write function, as a one-line trial first if the
 * flags ask for fitting. What nested calls share lives in the buffer's printState: the nodes being
 * printed, and the length at which a trial gives up, which next() tests before each element.
 */
#include "parse/node/Printing.h"

#include "Globals.h"
#include "misc/ScopedValue.h"
#include "misc/StackGuard.h"
#include "parse/node/type/TypeNode.h"
#include "parse/node/value/StrNode.h"

namespace zun {
namespace {

using Write = std::function<void(CompositeWriter&)>;

void writeWith(StrBuffer& buffer, PrintFlags flags, const Write& write)
{
    CompositeWriter writer(buffer, flags);
    write(writer);
}

// If a nested composite had to break, this one would not fit either. So the try prints everything on one line, and
// stops once it is too long, which keeps fitting linear in the depth.
bool tryOneLine(StrBuffer& buffer, PrintFlags flags, const Write& write)
{
    const int width = Globals::MAX_OUTPUT_COLS;
    const qsizetype lineStart = buffer.startOfLastLine();
    const qsizetype start = buffer.length();
    const ScopedValue limit(buffer.printState.giveUpAt, lineStart + width);
    writeWith(buffer, flags & ~NEST_COMPOSITE_FLAG, write);
    // next() makes the same length test, so a trial that it cut short, with elements missing,
    // can't pass here as one that fits. With a width of 100 and a line that starts at 500, the
    // limit is 600.
    if (buffer.length() <= buffer.printState.giveUpAt && buffer.physicalLineLength(lineStart, width) <= width)
        return true;
    // The nested visits ended with the trial, so the second run won't take their nodes for cycles.
    buffer.setLength(start);
    return false;
}

// The column of a broken composite's opener; one that would stand too far right moves to a new line.
int startBrokenComposite(StrBuffer& buffer)
{
    const int column = buffer.physicalLastLineLength(Globals::MAX_OUTPUT_COLS);
    if (column <= StrBuffer::outputColsThreshold())
        return column;
    const int indented = buffer.physicalLastLineBlankPrefix(Globals::MAX_OUTPUT_COLS) + StrBuffer::tabSize();
    buffer.newLinePhysicalOffsetTo(indented, false, false);
    return indented;
}

const char* backslashEscape(int code, char quote)
{
    switch (code) {
    case '\n': return "\\n";
    case '\r': return "\\r";
    case '\t': return "\\t";
    case '\b': return "\\b";
    case '\f': return "\\f";
    case '\\': return "\\\\";
    case '\'': return quote == '\'' ? "\\'" : nullptr;
    case '"': return quote == '"' ? "\\\"" : nullptr;
    default: return nullptr;
    }
}

const char* htmlEscape(int code)
{
    switch (code) {
    case '&': return "&amp;";
    case '<': return "&lt;";
    case '>': return "&gt;";
    default: return nullptr;
    }
}

} // namespace

Visit::Visit(const AbsNode& node, StrBuffer& buffer) : m_buffer(buffer)
{
    StackGuard::check();
    if (buffer.printState.visited.contains(&node)) {
        writeCycleMarker(node, buffer);
        return;
    }
    buffer.printState.visited.insert(&node);
    m_node = &node;
}

Visit::~Visit()
{
    // After a cycle m_node is null and nothing is removed, so the outer visit keeps its entry. A
    // node that merely occurs twice, side by side, is printed in full both times.
    m_buffer.printState.visited.remove(m_node);
}

void Visit::writeCycleMarker(const AbsNode& node, StrBuffer& buffer)
{
    const TypeNode* type = node.getType();
    buffer.append("${circular:").append(type->isClass() ? type->getName() : node.className()).append('}');
}

CompositeWriter::CompositeWriter(StrBuffer& buffer, PrintFlags flags) : m_buffer(buffer), m_flags(flags)
{
    // This may start a new line, so the writer has to exist before the opener is written.
    if (isBroken())
        m_column = startBrokenComposite(buffer);
}

bool CompositeWriter::next()
{
    if (m_buffer.length() > m_buffer.printState.giveUpAt)
        return false;
    if (std::exchange(m_first, false))
        return true;
    if (isBroken())
        m_shifted = m_buffer.newLinePhysicalOffsetTo(m_column, true, m_shifted);
    m_buffer.append(QLatin1String(", "));
    return true;
}

void CompositeWriter::close(QChar closer)
{
    if (isBroken())
        m_buffer.newLinePhysicalOffsetTo(m_column, false, m_shifted);
    m_buffer.append(closer);
}

void ppComposite(const AbsNode& node, int margin, StrBuffer& buffer, PrintFlags flags, const Write& write)
{
    AbsNode::indent(margin, buffer);
    const Visit visit(node, buffer);
    if (!visit.isFirst())
        return;
    // A layout that is already broken needs no trial. Elements lose the break flag but keep the
    // nesting flag, so a composite inside a broken one gets a trial of its own.
    if ((flags & (NEST_COMPOSITE_FLAG | BREAK_COMPOSITE_FLAG)) != NEST_COMPOSITE_FLAG)
        writeWith(buffer, flags, write);
    else if (!tryOneLine(buffer, flags, write))
        writeWith(buffer, flags | BREAK_COMPOSITE_FLAG, write);
}

void escapeChar(StrBuffer& buffer, int code, PrintFlags flags, char quote)
{
    const auto unit = static_cast<char16_t>(code);
    const bool endsLiteral = unit == quote || unit == '\\' || unit == '\n' || unit == '\r';
    const bool backslashes = (flags & ESCAPE_BACKSLASH_FLAG) || ((flags & ESCAPE_MINIMAL_FLAG) && endsLiteral);
    if (backslashes && unit > 127) {
        buffer.append("\\u").append(QString::number(unit, 16).toUpper().rightJustified(4, '0'));
        return;
    }
    const char* escape = backslashes ? backslashEscape(unit, quote) : nullptr;
    // Backslash escapes win; only a character without one is tried for HTML.
    if (!escape && (flags & ESCAPE_HTML_FLAG))
        escape = htmlEscape(unit);
    if (escape)
        buffer.append(QLatin1String(escape));
    else
        buffer.append(QChar(unit));
}

void printOne(Env& env, const AbsNode& value, StrBuffer& buffer, PrintFlags flags)
{
    if ((flags & PP_FLAG) || value.isComposite())
        value.pp(env, 0, buffer, value.adjustFlags(flags));
    else if (flags & ESCAPE_HTML_FLAG)
        StrNode::ppText(value.toString(), buffer, flags);
    else
        buffer.append(value.toString());
}

} // namespace zun
