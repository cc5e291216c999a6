// How composite values are laid out, and the escapes of literals.
#pragma once

#include "parse/node/AbsNode.h"

#include <functional>

namespace zun {

// Notes that a node is being printed. A node met again inside itself is written as a marker instead:
//
//     if (const Visit visit(*this, buffer); visit.isFirst()) ...
class Visit {
public:
    Visit(const AbsNode& node, StrBuffer& buffer);
    Visit(const Visit&) = delete;
    ~Visit();

    bool isFirst() const { return m_node != nullptr; }

    static void writeCycleMarker(const AbsNode& node, StrBuffer& buffer);

private:
    const AbsNode* m_node = nullptr;
    StrBuffer& m_buffer;
};

// Writes the brackets and separators of one composite, on one line or one element a line, commas first.
class CompositeWriter {
public:
    CompositeWriter(StrBuffer& buffer, PrintFlags flags);

    // The flags of this composite, and those to hand to its elements.
    PrintFlags flags() const { return m_flags; }
    PrintFlags elementFlags() const { return m_flags & ~BREAK_COMPOSITE_FLAG; }
    bool isBroken() const { return m_flags & BREAK_COMPOSITE_FLAG; }

    // Call before each element. False means that the text is known not to fit and will be thrown away: stop.
    [[nodiscard]] bool next();
    void close(QChar closer);

private:
    StrBuffer& m_buffer;
    PrintFlags m_flags;
    int m_column = 0;
    bool m_first = true;
    bool m_shifted = false;
};

// Prints a composite: the margin, the cycle check, and under NEST_COMPOSITE_FLAG the fitting to the line width, for
// which `write` (opener, elements, closer) may be called twice.
void ppComposite(const AbsNode& node, int margin, StrBuffer& buffer, PrintFlags flags,
                 const std::function<void(CompositeWriter&)>& write);

// One UTF-16 unit of a literal between such quotes, with the escapes that the flags ask for.
void escapeChar(StrBuffer& buffer, int code, PrintFlags flags, char quote);

// The rule of the print functions and of templates: composites as literals, other values as their plain text.
void printOne(Env& env, const AbsNode& value, StrBuffer& buffer, PrintFlags flags);

} // namespace zun
