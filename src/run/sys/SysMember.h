// The records of the pseudo-classes `sys` and `gui`, and the table that holds them. A function is one row:
//
//     using enum TypeKind;
//     table.addFuns({
//         {"strTrim", String, {{"str", String}, {"full", Boolean, false}}, strTrim},
//         {"min", Vague, SysFun::VAR_ARGS, min},
//     });
#pragma once

#include "parse/node/type/TypeNode.h"

#include <map>
#include <memory>

namespace zun {

class SysCall;

// A type in a row. A kind stands for its plain type: Vector is `vector`, and Class is `object`.
struct SysType {
    SysType(TypeKind kind);
    SysType(TypeNode* type) : node(type) {}

    Ref<TypeNode> node;
};

// A parameter with a default is optional; nullptr stands for the null value.
struct SysParam {
    SysParam(const char* name, SysType type) : name(name), type(std::move(type.node)) {}
    SysParam(const char* name, SysType type, std::nullptr_t);
    SysParam(const char* name, SysType type, bool byDefault);
    SysParam(const char* name, SysType type, int byDefault);
    SysParam(const char* name, SysType type, AbsNode* byDefault);
    SysParam(const char* name, SysType type, const char*) = delete; // it would be taken for true

    const char* name;
    Ref<TypeNode> type;
    Value defaultValue; // a null pointer when the parameter is required
};

class SysMember {
public:
    const QString& getName() const { return m_name; }
    TypeNode* getType() const { return m_type.get(); }

protected:
    SysMember(const char* name, SysType type) : m_name(name), m_type(std::move(type.node)) {}

private:
    QString m_name;
    Ref<TypeNode> m_type;
};

class SysAttr final : public SysMember {
public:
    enum Access { READ_ONLY, WRITABLE };

    SysAttr(const char* name, SysType type, Access access);

    // It binds scripts only.
    bool isReadOnly() const { return m_access == READ_ONLY; }

    // Never a null pointer: an attribute starts as the null value.
    const Value& getValue() const { return m_value; }
    void setValue(Value value) { m_value = std::move(value); }
    bool isSet() const { return !m_value->isNull(); }
    QString toString() const { return m_value->toString(); }

private:
    Access m_access;
    Value m_value;
};

class SysFun final : public SysMember {
public:
    // It never gives a null pointer; a function of type void gives the void value.
    using Body = Value (*)(SysCall&);

    // A function without a parameter list takes any arguments, or any that are not void.
    enum Arity { UNCHECKED, VAR_ARGS };

    static constexpr const char* TOO_FEW_ARGUMENTS = "given too few arguments";

    SysFun(const char* name, SysType type, std::vector<SysParam> pars, Body body);
    SysFun(const char* name, SysType type, Arity arity, Body body);

    // Null for a function that is declared but not supported.
    Body getBody() const { return m_body; }

    const std::vector<SysParam>& getPars() const { return m_pars; }

    // The null value where there is no default.
    const Value& defaultAt(int position) const;

    // Why a call cannot have so many arguments; null when it can.
    const char* countFault(size_t count) const;

    void checkArgs(Parser& parser, Location location, const NodeList& args) const;

    // "string strTrim(string str, boolean full = false)"
    QString signature() const;

private:
    std::optional<Arity> m_arity; // nothing when there is a parameter list
    std::vector<SysParam> m_pars;
    Body m_body;
};

// Functions and attributes share one namespace. A record stays where it is for as long as the table lives.
class PseudoClass {
public:
    explicit PseudoClass(QString name) : m_name(std::move(name)) {}
    PseudoClass(const PseudoClass&) = delete;

    // A name that is taken raises an internal error.
    SysAttr& addAttr(SysAttr attr);
    void addFuns(std::initializer_list<SysFun> funs);

    // Null when the name is missing or is that of the other kind of member.
    SysAttr* findAttr(const QString& name);
    const SysFun* findFun(const QString& name) const;

    const std::map<QString, SysAttr>& attrs() const { return m_attrs; }
    const std::map<QString, SysFun>& funs() const { return m_funs; }

private:
    void checkUnused(const QString& name) const;

    QString m_name;
    std::map<QString, SysAttr> m_attrs;
    std::map<QString, SysFun> m_funs;
};

} // namespace zun
