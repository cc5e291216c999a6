// Types, and the three ways from one to another: implicit conversion and castability, which analysis tests, and the
// cast, which converts a value at run time. Each basic type exists once and is compared by address.
#pragma once

#include "parse/node/AbsNode.h"

namespace zun {

class ClassNode;

enum class TypeKind : uint8_t {
    Unknown,
    String,
    Symbol,
    Int,
    Real,
    Char,
    Boolean,
    Date,
    Vague,
    List,
    Vector,
    Map,
    Stream,
    Void,
    Class,
    Native,
};

class TypeNode : public DebugNode {
public:
    static constexpr Kinds<TypeNode> kinds{NodeKind::Type, NodeKind::Class};

    static TypeNode* const unknownType;
    static TypeNode* const stringType;
    static TypeNode* const symbolType;
    static TypeNode* const intType;
    static TypeNode* const realType;
    static TypeNode* const charType;
    static TypeNode* const booleanType;
    static TypeNode* const dateType;
    static TypeNode* const vagueType;
    static TypeNode* const listType;
    static TypeNode* const streamType;
    static TypeNode* const voidType;
    static TypeNode* const objectType;
    static TypeNode* const nativeType;

    // A cast that fails is reported and gives the value as it is. Null stays null.
    static Value cast(Env& env, Location location, Value value, TypeNode& type);

    // The same for a cast that a script's own expression makes, whose failure is the evaluator's fault (Env::fault()).
    static Value castOrFault(Env& env, Location location, Value value, TypeNode& type);

    // The same for a number and the types int and real; else the answer is empty.
    Number castNumber(Number number) const;

    // Whether a member that is defined again keeps its type.
    static bool matchTypes(const TypeNode& a, const TypeNode& b);

    // With points for the backslashes of a domain.
    static QString normName(QString name) { return name.replace('\\', '.'); }

    TypeKind getKind() const { return m_typeKind; }
    bool isVoid() const { return m_typeKind == TypeKind::Void; }
    bool isReturnable() const { return m_typeKind != TypeKind::Unknown && !isVoid(); }
    bool isClass() const { return m_typeKind == TypeKind::Class; }
    bool isList() const { return m_typeKind == TypeKind::List; }
    bool isVector() const { return m_typeKind == TypeKind::Vector; }
    bool isMap() const { return m_typeKind == TypeKind::Map; }
    bool isAtomic() const override { return m_typeKind >= TypeKind::String && m_typeKind <= TypeKind::Date; }

    // The type to use after analysis; null for a class name that is not defined.
    virtual TypeNode* resolve(Parser&) { return this; }

    // A null type, as resolve() may give, makes each of these false. `value` is the value when it is known: an empty
    // collection converts to every type of its kind.
    virtual bool canConvertTo(Parser& parser, const AbsNode* value, TypeNode* target);
    virtual bool equivalent(Parser&, TypeNode* other) { return this == other; }
    virtual bool isSubclassOf(Parser&, ClassNode*) { return false; }
    bool castable(const TypeNode* target) const;

    // What `valueof` gives for null.
    Value getDefaultValue() const;

    TypeNode* getType() const override { return const_cast<TypeNode*>(this); }
    void analyze(Parser& parser) override;
    Value eval(Env& env) override;
    bool equals(const AbsNode& other) const override;
    QString getName() const override { return toString(); }
    QString toString() const override;
    void pp(Env& env, int margin, StrBuffer& buffer, PrintFlags flags) const override;

protected:
    TypeNode(Location location, NodeKind nodeKind, TypeKind typeKind)
        : DebugNode(location, nodeKind), m_typeKind(typeKind)
    {}

private:
    friend Immortal<TypeNode>;
    constexpr explicit TypeNode(TypeKind kind) : DebugNode(NodeKind::Type, Static()), m_typeKind(kind) {}

    template <auto REPORT>
    static Value castReporting(Env& env, Location location, Value value, TypeNode& type);

    TypeKind m_typeKind;
};

} // namespace zun
