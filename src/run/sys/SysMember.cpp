#include "run/sys/SysMember.h"

#include "misc/Errors.h"
#include "parse/Parser.h"
#include "parse/node/value/Values.h"

namespace zun {

namespace {

TypeNode* plainType(TypeKind kind)
{
    switch (kind) {
    case TypeKind::String: return TypeNode::stringType;
    case TypeKind::Symbol: return TypeNode::symbolType;
    case TypeKind::Int: return TypeNode::intType;
    case TypeKind::Real: return TypeNode::realType;
    case TypeKind::Char: return TypeNode::charType;
    case TypeKind::Boolean: return TypeNode::booleanType;
    case TypeKind::Date: return TypeNode::dateType;
    case TypeKind::Vague: return TypeNode::vagueType;
    case TypeKind::List: return TypeNode::listType;
    case TypeKind::Vector: return VectorTypeNode::defaultType();
    case TypeKind::Map: return MapTypeNode::defaultType();
    case TypeKind::Stream: return TypeNode::streamType;
    case TypeKind::Void: return TypeNode::voidType;
    case TypeKind::Class: return TypeNode::objectType;
    case TypeKind::Native: return TypeNode::nativeType;
    case TypeKind::Unknown: break;
    }
    return TypeNode::unknownType;
}

} // namespace

SysType::SysType(TypeKind kind) : node(plainType(kind)) {}

SysParam::SysParam(const char* name, SysType type, AbsNode* byDefault)
    : name(name), type(std::move(type.node)), defaultValue(byDefault)
{}

SysParam::SysParam(const char* name, SysType type, std::nullptr_t) : SysParam(name, std::move(type), NullNode::self) {}

SysParam::SysParam(const char* name, SysType type, bool byDefault)
    : SysParam(name, std::move(type), AbsNode::asTrueFalse(byDefault).get())
{}

SysParam::SysParam(const char* name, SysType type, int byDefault)
    : SysParam(name, std::move(type), IntNode::create(byDefault).get())
{}

SysAttr::SysAttr(const char* name, SysType type, Access access)
    : SysMember(name, std::move(type)), m_access(access), m_value(NullNode::self)
{}

SysFun::SysFun(const char* name, SysType type, std::vector<SysParam> pars, Body body)
    : SysMember(name, std::move(type)), m_pars(std::move(pars)), m_body(body)
{}

SysFun::SysFun(const char* name, SysType type, Arity arity, Body body)
    : SysMember(name, std::move(type)), m_arity(arity), m_body(body)
{}

const Value& SysFun::defaultAt(int position) const
{
    static const Value null = NullNode::self;
    const bool hasDefault = position < std::ssize(m_pars) && m_pars[position].defaultValue;
    return hasDefault ? m_pars[position].defaultValue : null;
}

const char* SysFun::countFault(size_t count) const
{
    if (m_arity)
        return nullptr;
    if (count > m_pars.size())
        return "given too many arguments";
    return count < m_pars.size() && !m_pars[count].defaultValue ? TOO_FEW_ARGUMENTS : nullptr;
}

void SysFun::checkArgs(Parser& parser, Location location, const NodeList& args) const
{
    for (size_t i = 0; i < args.size(); ++i) {
        const AbsNode& arg = *args[i];
        const auto report = [&](const QString& fault) {
            parser.error(location, "argument " + QString::number(i + 1) + fault);
        };
        TypeNode* type = arg.getType();
        TypeNode* expected = i < m_pars.size() ? m_pars[i].type.get() : nullptr;
        if (m_arity == VAR_ARGS && type->isVoid())
            report(" is of type void");
        else if (expected && !arg.isNull() && !type->canConvertTo(parser, &arg, expected))
            report(" type is " + type->toString() + ", but expected to be " + expected->toString());
    }
    if (const char* fault = countFault(args.size()))
        parser.error(location, fault);
}

QString SysFun::signature() const
{
    QStringList pars;
    for (const SysParam& par : m_pars) {
        const QString byDefault = par.defaultValue ? " = " + par.defaultValue->toString() : QString();
        pars.append(par.type->toString() + ' ' + par.name + byDefault);
    }
    return getType()->toString() + ' ' + getName() + '(' + (m_arity == VAR_ARGS ? "..." : pars.join(", ")) + ')';
}

SysAttr& PseudoClass::addAttr(SysAttr attr)
{
    const QString name = attr.getName();
    checkUnused(name);
    return m_attrs.emplace(name, std::move(attr)).first->second;
}

void PseudoClass::addFuns(std::initializer_list<SysFun> funs)
{
    for (const SysFun& fun : funs) {
        checkUnused(fun.getName());
        m_funs.emplace(fun.getName(), fun);
    }
}

SysAttr* PseudoClass::findAttr(const QString& name)
{
    const auto found = m_attrs.find(name);
    return found == m_attrs.end() ? nullptr : &found->second;
}

const SysFun* PseudoClass::findFun(const QString& name) const
{
    const auto found = m_funs.find(name);
    return found == m_funs.end() ? nullptr : &found->second;
}

void PseudoClass::checkUnused(const QString& name) const
{
    if (m_attrs.contains(name) || m_funs.contains(name))
        throw Error("Attempt to add duplicate " + m_name + " member: " + name);
}

} // namespace zun
