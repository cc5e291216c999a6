// sys.java: reads a field, calls a method or makes an object of a host class (see java/HostClass.h). The arguments are
// given as pairs of a type name and a value, and the type name alone decides how the value is handed over.
#include "Globals.h"
#include "java/ZunTimer.h"
#include "run/sys/SysFamilies.h"

namespace zun {

namespace {

constexpr size_t MAX_CONSTRUCTOR_ARGS = 8;

// The bridge's own name for the kind of a host value: the type name under which a script hands such a value over.
const QString& hostTypeName(const HostVal& content)
{
    using namespace Globals;
    const AbsNode& value = *content.value;
    if (content.isNode)
        return OBJECT;
    if (value.is<BoolNode>())
        return BOOLEAN;
    if (value.is<IntNode>())
        return INT;
    if (value.is<RealNode>())
        return DOUBLE;
    return value.is<StrNode>() ? STRING : OBJECT;
}

// A result that the script has asked to get as a native value although it is a number, a text or a script value.
class BoxedValue final : public NativeNode {
public:
    explicit BoxedValue(HostVal content) : m_content(std::move(content)) { track(); }

    const HostVal& content() const { return m_content; }

    QString hostClassName() const override { return hostTypeName(m_content); }
    void trace(Tracer& tracer) override { tracer(m_content.value); }

    bool equals(const AbsNode& other) const override
    {
        const auto* box = other.as<BoxedValue>();
        if (!box || box->m_content.isNode != m_content.isNode)
            return false;
        const Value& theirs = box->m_content.value;
        return m_content.isNode ? theirs == m_content.value : theirs->equals(*m_content.value);
    }

private:
    HostVal m_content;
};

// Arguments

// A native value gives what it wraps. A timer wraps nothing: it is a script value itself.
HostVal unwrapped(const Value& value)
{
    if (const auto* box = value->as<BoxedValue>())
        return box->content();
    return {value, !value->is<NativeNode>() || value->is<ZunTimer>()};
}

HostVal valToObj(SysCall& call, const QString& typeName, const Value& value)
{
    using namespace Globals;
    if (value->isNull())
        return {};
    if (typeName == BOOLEAN)
        return toHost(!value->isFalse());
    if (typeName == BYTE || typeName == SHORT || typeName == INT || typeName == CHAR)
        return toHost(value->intValue(call.env(), call.location()));
    if (typeName == LONG)
        return toHost(value->longValue(call.env(), call.location()));
    if (typeName == FLOAT || typeName == DOUBLE)
        return toHost(value->realValue(call.env(), call.location()));
    if (typeName == STRING)
        return toHost(value->toString());
    if (typeName == VOID)
        return {NullNode::self, true};
    return typeName == OBJECT ? HostVal{value, true} : unwrapped(value);
}

NodeList elementsOf(SysCall& call, const AbsNode& args)
{
    if (const auto* vector = args.as<VectorNode>())
        return vector->getVector();
    if (const auto* list = args.as<PairNode>())
        return list->elements();
    if (!args.isNull())
        call.error("list/vector or args expected: ", &args);
    return {};
}

std::vector<HostVal> hostArgs(SysCall& call, const NodeList& pairs)
{
    if (pairs.size() % 2 != 0)
        call.error("args list/vector must have type and value for each arg");
    std::vector<HostVal> args;
    for (size_t i = 0; i + 1 < pairs.size(); i += 2)
        args.push_back(valToObj(call, pairs[i]->getName(), pairs[i + 1]));
    return args;
}

// Members

// A class named by its path, or an object. A value that is no host object has no class here, and so no member.
class Target {
public:
    explicit Target(AbsNode& value);

    HostVal field(const QString& name) const;
    HostVal call(const QString& name, HostArgs args) const;

private:
    const HostMethod* method(const QString& name) const
    {
        return m_class ? m_class->findMethod(name, m_object) : nullptr;
    }

    HostObject* m_object;
    const HostClass* m_class = nullptr;
};

Target::Target(AbsNode& value) : m_object(value.as<HostObject>())
{
    if (m_object) {
        m_class = &m_object->hostClass();
    } else if (value.is<StrNode>()) {
        m_class = HostClass::find(value.toString());
        if (!m_class)
            throw Error("undefined class: " + value.toString());
    }
}

HostVal Target::field(const QString& name) const
{
    if (const HostMethod* found = name == Globals::NEW ? nullptr : method(name))
        return {make<HostFunction>(*found, m_object)};
    if (m_object || !m_class)
        throw Error("undefined field: " + name);
    return m_class->staticField ? m_class->staticField(name) : HostVal();
}

HostVal Target::call(const QString& name, HostArgs args) const
{
    if (name == Globals::NEW && args.size() > MAX_CONSTRUCTOR_ARGS)
        throw Error("sys.java(): new() called with more than 8 args");
    const HostMethod* found = method(name);
    if (!found)
        throw HostMethod::undefined(name);
    return found->apply(m_object, args);
}

Value asResult(const HostVal& result, const QString& typeName)
{
    if (typeName != Globals::NATIVE || result.value->isNull() || result.value->is<NativeNode>())
        return result.value;
    return make<BoxedValue>(result);
}

Value java(SysCall& call)
{
    const bool readsField = SymNode::isSymNamed(*call[3], QStringLiteral("field"));
    const NodeList pairs = readsField ? NodeList() : elementsOf(call, *call[3]);
    try {
        const Target target(*call[0]);
        const QString member = call.text(2);
        return asResult(readsField ? target.field(member) : target.call(member, hostArgs(call, pairs)), call.text(1));
    } catch (const Error& failure) {
        call.env().errorWrap(call.location(), failure);
        return NullNode::self;
    }
}

} // namespace

void addBridgeFunctions(PseudoClass& table)
{
    using enum TypeKind;
    table.addFuns({
        {"java", Vague, {{"obj", Vague}, {"retType", String}, {"method", String}, {"args", Vague, nullptr}}, java},
    });
}

} // namespace zun
