// Ints, reals and chars. All three hold a double: an int is a whole number that never wraps, and may be NaN.
//
// The ints -128 to 127 and the chars 0 to 255 are shared, and every other number is a node of its own. Scripts see
// the difference through `===`.
#pragma once

#include "misc/Numbers.h"
#include "parse/node/AbsNode.h"

namespace zun {

class NumberNode : public AbsNode {
public:
    static constexpr Kinds<NumberNode> kinds{NodeKind::Int, NodeKind::Char};

    double getValue() const { return m_value; }

    // Empty for a value that is no number.
    static Number numberOf(const AbsNode& value)
    {
        const auto* node = value.as<NumberNode>();
        return node ? Number{node->m_value, Number::Kind(node->kind())} : Number();
    }

    // Puts a new number into a field or an element. A node that only the place refers to is used again.
    static void store(Value& place, Number number)
    {
        auto* node = place->as<NumberNode>();
        if (node && node->isUnique() && Number::Kind(node->kind()) == number.kind && !isShared(number))
            node->m_value = number.value;
        else
            place = number.box();
    }

    bool isAtomic() const override { return true; }
    bool validKey() const override { return true; }
    bool equals(const AbsNode& other) const override;
    int compareTo(const AbsNode& other) const override;
    int intValue(Env&, Location) const override { return toInt32(m_value); }
    double longValue(Env&, Location) const override { return toWhole(m_value); }
    double realValue(Env&, Location) const override { return m_value; }
    void pp(Env& env, int margin, StrBuffer& buffer, PrintFlags flags) const override;

protected:
    NumberNode(NodeKind kind, double value) : AbsNode(kind), m_value(value) {}
    constexpr NumberNode(NodeKind kind, double value, Static tag) : AbsNode(kind, tag), m_value(value) {}

    static constexpr int SHARED_COUNT = 256;

    static bool isShared(Number number)
    {
        const double first = number.kind == Number::Int ? -SHARED_COUNT / 2 : 0;
        return number.kind != Number::Real && number.value >= first && number.value < first + SHARED_COUNT;
    }

    template <class T, int FIRST>
    struct SharedNodes {
        constexpr SharedNodes() : SharedNodes(std::make_integer_sequence<int, SHARED_COUNT>()) {}
        template <int... I>
        constexpr explicit SharedNodes(std::integer_sequence<int, I...>) : nodes{T(FIRST + I, Static())...}
        {}

        T* operator[](int value) { return &nodes[value - FIRST]; }

        T nodes[SHARED_COUNT];
    };

    double m_value;
};

class IntNode final : public NumberNode {
public:
    static constexpr Kinds<IntNode> kinds{NodeKind::Int};

    // Truncates toward zero.
    static Ref<IntNode> create(double number)
    {
        if (number > -129 && number < 128)
            return (*s_shared)[static_cast<int>(number)];
        return new IntNode(toWhole(number));
    }

    TypeNode* getType() const override;
    QString toString() const override { return numberText(m_value); }

private:
    using Shared = SharedNodes<IntNode, -128>;
    friend Shared;

    explicit IntNode(double value) : NumberNode(NodeKind::Int, value) {}
    constexpr IntNode(int value, Static tag) : NumberNode(NodeKind::Int, value, tag) {}

    static Immortal<Shared> s_shared;
};

class RealNode final : public NumberNode {
public:
    static constexpr Kinds<RealNode> kinds{NodeKind::Real};

    explicit RealNode(double value) : NumberNode(NodeKind::Real, value) {}

    TypeNode* getType() const override;
    QString toString() const override;
};

// Its code is any 32-bit number; as text only the low 16 bits count.
class CharNode final : public NumberNode {
public:
    static constexpr Kinds<CharNode> kinds{NodeKind::Char};

    static Ref<CharNode> create(int code)
    {
        return code >= 0 && code < SHARED_COUNT ? (*s_shared)[code] : new CharNode(code);
    }

    int getCode() const { return static_cast<int>(m_value); }

    TypeNode* getType() const override;
    QString toString() const override { return QChar(static_cast<char16_t>(getCode())); }
    void pp(Env& env, int margin, StrBuffer& buffer, PrintFlags flags) const override;

private:
    using Shared = SharedNodes<CharNode, 0>;
    friend Shared;

    explicit CharNode(int code) : NumberNode(NodeKind::Char, code) {}
    constexpr CharNode(int code, Static tag) : NumberNode(NodeKind::Char, code, tag) {}

    static Immortal<Shared> s_shared;
};

} // namespace zun
