// The root of every syntax node and every value. A node is analysed once and evaluated any number of times; a literal
// evaluates to itself.
//
// A reported error lets the script go on, so a static type never proves a value's class: as<T>() is the only downcast.
#pragma once

#include "io/StrBuffer.h"
#include "misc/Ref.h"
#include "parse/Location.h"
#include "parse/node/NodeKind.h"
#include "parse/node/Number.h"

#include <typeinfo>
#include <vector>

namespace zun {

class Env;
class Parser;
class TypeNode;

// What evaluation yields; never a null pointer. The language's null is NullNode::self.
using Value = Ref<AbsNode>;
using NodeList = std::vector<Ref<AbsNode>>;

// How a statement ended. The value of a Return waits in Env::returnValue, and the exception of a Throw in Env.
enum class Completion : uint8_t { Normal, Break, Continue, Return, Throw };

// Conditions ask "is it true" and `!` asks "is it false"; null, void and the rest are neither.
enum class Truth : uint8_t { False, True, Neither };

constexpr Truth truthOf(bool flag)
{
    return flag ? Truth::True : Truth::False;
}

using PrintFlags = unsigned;
enum : PrintFlags {
    DETAILED_FLAG = 1,         // objects print their fields by name
    LINE_BREAK_FLAG = 2,       // the print functions end with a line break
    NO_QUOTE_FLAG = 4,         // strings and chars go without quotes
    PP_FLAG = 16,              // the print functions print atomic values as literals too
    INSIDE_LITERAL_FLAG = 32,  // a list goes without its "$"
    ESCAPE_MINIMAL_FLAG = 128, // strings escape only what would not read back: quotes, backslashes and line ends
    ESCAPE_BACKSLASH_FLAG = 256,
    ESCAPE_HTML_FLAG = 512,
    NEST_COMPOSITE_FLAG = 1024,  // composites are fitted to the line width
    BREAK_COMPOSITE_FLAG = 2048, // set by the fitter: this composite goes one element a line
    CLIENT_SENDING_FLAG = 4096,
    SERVER_SENDING_FLAG = 8192,
    SHORT_CLASS_FLAG = 65536, // a class prints its name, not its declaration
    NULL_TRANSIENT = 524288,  // transient fields print null
    PP_RELEVANT_FLAGS = PP_FLAG | DETAILED_FLAG | ESCAPE_BACKSLASH_FLAG | NEST_COMPOSITE_FLAG,
    CLIENT_OR_SERVER_SENDING_FLAG = CLIENT_SENDING_FLAG | SERVER_SENDING_FLAG,
};

class AbsNode : public Counted {
public:
    // Class

    NodeKind kind() const { return m_kind; }

    template <class T>
    const T* as() const
    {
        if constexpr (requires { requires std::same_as<decltype(T::kinds), const Kinds<T>>; })
            return T::kinds.contains(m_kind) ? static_cast<const T*>(this) : nullptr;
        else if constexpr (std::is_final_v<T>)
            return typeid(*this) == typeid(T) ? static_cast<const T*>(this) : nullptr;
        else
            return dynamic_cast<const T*>(this);
    }

    template <class T>
    T* as()
    {
        return const_cast<T*>(std::as_const(*this).template as<T>());
    }

    template <class T>
    bool is() const
    {
        return as<T>() != nullptr;
    }

    bool isNull() const { return m_kind == NodeKind::Null; }
    bool isTrue() const { return m_kind == NodeKind::True; }
    bool isFalse() const { return m_kind == NodeKind::False; }
    Truth truth() const { return isTrue() ? Truth::True : isFalse() ? Truth::False : Truth::Neither; }
    bool isNumLike() const { return m_kind <= NodeKind::Char; }
    virtual bool isAtomic() const { return false; }
    virtual bool isComposite() const { return false; }

    // "IntNode", "MapNode": values of different classes are ordered by it.
    QString className() const;

    virtual Location getDebugLine() const { return Location::withoutLine(); }

    // Analysis

    virtual void analyze(Parser&) {}

    // Never null. The node keeps its type alive.
    virtual TypeNode* getType() const;
    virtual bool assignable() const { return false; }
    virtual bool returnsValue() const { return false; }
    virtual bool validKey() const { return false; }
    virtual bool equivalentType(Parser& parser, const AbsNode& other) const;
    virtual bool equivalentEmptyValue(Parser&, const AbsNode&) const { return false; }

    // Evaluation

    virtual Value eval(Env&) { return this; }
    virtual Value assign(Env& env, Value value);

    // Short cuts that mean the same as eval(): running as a statement, and answering as a condition.
    virtual Completion exec(Env& env);
    virtual Truth evalBool(Env& env);

    // Short cuts for callers that do not care which node a number has. When the value is no number, the answer is
    // empty and the value waits in Env::nonNumber.
    virtual Number evalNumber(Env& env);
    virtual void assignNumber(Env& env, Number number);

    // True when a number that this node yields is always one that nobody has seen before, so that it needs no node yet.
    virtual bool computesNumber() const { return false; }

    // Comparison. Neither crosses classes: 1, 1.0 and "1" are unequal, and three keys.

    virtual bool equals(const AbsNode&) const { return false; }
    virtual int compareTo(const AbsNode& other) const;

    // Conversion. A node that has no such value reports it at the location and gives 0 or "".

    virtual int intValue(Env& env, Location location) const;
    virtual double longValue(Env& env, Location location) const;
    virtual double realValue(Env& env, Location location) const;
    virtual QString strValue(Env& env, Location location) const;

    // The number of an int, a real or a char; else 0.
    double asNum() const;

    // The value under the key when this is a map; else null.
    Value sub(const AbsNode& key) const;

    static Value asTrueFalse(bool flag);

    // Text

    virtual QString getName() const;
    virtual QString toString() const;

    // Prints the node as source text, behind `margin` tabs. Composites go through Printing.h.
    virtual void pp(Env& env, int margin, StrBuffer& buffer, PrintFlags flags) const;

    // As the body of another statement, and inside another statement's head.
    virtual void ppAlt(Env& env, int margin, StrBuffer& buffer, PrintFlags flags) const;
    virtual void ppAlt2(Env& env, int margin, StrBuffer& buffer, PrintFlags flags) const;

    // The flags with which the print functions print this node.
    virtual PrintFlags adjustFlags(PrintFlags flags) const { return flags | SHORT_CLASS_FLAG; }

    static void indent(int margin, StrBuffer& buffer);
    static void ppExprList(Env& env, const NodeList& list, StrBuffer& buffer, PrintFlags flags);

    // The last margin above 0 that was printed: the margin of an anonymous class's body.
    static inline int lastNonZeroIndent = 0;

protected:
    explicit AbsNode(NodeKind kind = NodeKind::Other) : m_kind(kind) {}
    constexpr AbsNode(NodeKind kind, Static tag) : Counted(tag), m_kind(kind) {}

    int compareClasses(const AbsNode& other) const;

private:
    NodeKind m_kind;
};

// A node that knows its source line.
class DebugNode : public AbsNode {
public:
    Location getDebugLine() const final { return m_line; }
    void setDebugLine(Location location)
    {
        if (location.isGiven())
            m_line = location;
    }

protected:
    explicit DebugNode(Location location, NodeKind kind = NodeKind::Other) : AbsNode(kind) { setDebugLine(location); }
    constexpr DebugNode(NodeKind kind, Static tag) : AbsNode(kind, tag) {}

private:
    Location m_line = Location::withoutLine();
};

inline Location::Location(const DebugNode* node) : Location(node ? node->getDebugLine() : Location()) {}

// The node's position, or the fallback for a node that has no line, such as a literal.
inline Location lineOr(const AbsNode& node, Location fallback)
{
    const Location own = node.getDebugLine();
    return own.hasLine() ? own : fallback;
}

} // namespace zun
