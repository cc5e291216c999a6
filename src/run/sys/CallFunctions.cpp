// sys.call and sys.callable: methods and constructors that are named at run time.
//
//     sys.call([stream,] receiver, method, arguments...)
//     sys.call([stream,] receiver, "method(", list of arguments)
#include "Globals.h"
#include "io/ZunStream.h"
#include "parse/node/expr/NewExprNode.h"
#include "run/obj/ClassObj.h"
#include "run/sys/SysFamilies.h"

namespace zun {

namespace {

struct DynamicCall {
    Value target = NullNode::self;
    Value receiver; // an object or a class
    ClassNode* klass = nullptr;
    QString method;
    NodeList args;

    bool isConstruction() const { return method == Globals::NEW; }
};

std::nullopt_t fail(SysCall& call, const QString& message, const AbsNode* node = nullptr)
{
    call.error(message, node);
    return std::nullopt;
}

// None after a report.
NodeList unpackedList(SysCall& call, std::span<const Value> rest)
{
    if (rest.size() == 1 && rest[0]->is<PairNode>())
        return rest[0]->as<PairNode>()->elements();
    if (rest.size() != 1 || !rest[0]->isNull())
        call.error("single list of arguments expected");
    return {};
}

ClassNode* classOf(SysCall& call, AbsNode& receiver)
{
    if (const auto* object = receiver.as<ClassObj>())
        return object->getKlass();
    if (const auto* name = receiver.as<SymNode>())
        return ClassNode::findClass(call.env().getDefaultParser(), call.location(), name->name());
    return receiver.as<ClassNode>();
}

// Nothing after a report.
std::optional<DynamicCall> readArguments(SysCall& call)
{
    DynamicCall result;
    std::span<const Value> rest = call.args();
    if (!rest.empty() && (rest[0]->isNull() || rest[0]->is<ZunStream>())) {
        result.target = rest[0];
        rest = rest.subspan(1);
    }
    if (rest.size() < 2)
        return fail(call, "sys.call() expects at least 2 arguments");
    AbsNode& receiver = *rest[0];
    const AbsNode& method = *rest[1];
    const bool onObject = receiver.is<ClassObj>();
    if (!onObject && !receiver.is<ClassNode>() && !receiver.is<SymNode>())
        return fail(call, "object, class, or class symbol expected: ", &receiver);
    if (!method.is<SymNode>() && !method.is<StrNode>())
        return fail(call, "method symbol expected: ", &method);

    const qsizetype bracket = method.getName().indexOf('(');
    const bool listMode = bracket > 0;
    result.method = listMode ? method.getName().first(bracket) : method.getName();
    if (onObject && result.isConstruction())
        return fail(call, "constructor call expects a class not object: " + receiver.toString());
    result.klass = classOf(call, receiver);
    if (!result.klass)
        return fail(call, "invalid class symbol: " + receiver.toString());
    result.receiver = onObject ? &receiver : result.klass;
    rest = rest.subspan(2);
    result.args = listMode ? unpackedList(call, rest) : NodeList(rest.begin(), rest.end());
    return result;
}

Value callable(SysCall& call)
{
    const auto named = readArguments(call);
    if (!named)
        return FalseNode::self;
    const QString name = named->isConstruction() ? named->klass->getShortName() : named->method;
    return AbsNode::asTrueFalse(named->klass->findExactMethod(call.env().getDefaultParser(), name, named->args));
}

Ref<MethodCallExprNode> nodeFor(const DynamicCall& named, Location location)
{
    if (!named.isConstruction())
        return make<MethodCallExprNode>(location, named.receiver, make<IdNode>(location, named.method), named.args);
    auto construction = make<NewExprNode>(location);
    construction->setClassId(named.klass->getClassId());
    construction->setArgs(named.args);
    return construction;
}

Value callByName(SysCall& call)
{
    const auto named = readArguments(call);
    if (!named)
        return VoidNode::self;
    const Ref<MethodCallExprNode> node = nodeFor(*named, call.location());
    node->setTarget(named->target);
    node->analyze(call.env().getDefaultParser());
    const bool needsNoConstructor = named->isConstruction() && named->args.empty() && !named->klass->hasConstructor();
    return node->getResolvedMethod() || needsNoConstructor ? node->eval(call.env()) : VoidNode::self;
}

} // namespace

void addCallFunctions(PseudoClass& table)
{
    using enum TypeKind;
    table.addFuns({
        {"callable", Boolean, SysFun::VAR_ARGS, callable},
        {"call", Vague, SysFun::VAR_ARGS, callByName},
    });
}

} // namespace zun
