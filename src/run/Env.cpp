// The environment itself, its frames and its kind checks. Reporting is in EnvErrors.cpp, loading in EnvLoading.cpp.

#include "run/Env.h"

#include "io/IOUtil.h"
#include "io/ZunStream.h"
#include "parse/Parser.h"
#include "parse/node/expr/IdNode.h"
#include "parse/node/value/Values.h"
#include "run/obj/ClassObj.h"

namespace zun {
namespace {

ClassObj* objectOf(Env& env, Location location, AbsNode* value,
                   Value (Env::*report)(Location, const QString&, const AbsNode*))
{
    if (value && !value->isNull())
        return value->as<ClassObj>();
    if (env.throwing())
        return nullptr;
    IOUtil::logErr("ERROR: accessing a null object at " + location.toString());
    (env.*report)(location, "attempt to access a null object", nullptr);
    return nullptr;
}

template <class T>
T& check(Env& env, Location location, AbsNode& node, const char* kind)
{
    if (T* checked = node.as<T>()) [[likely]]
        return *checked;
    env.abandon(location, kind + (" expected: " + node.toString()));
}

} // namespace

Env::Env()
{
    StackGuard::install();
}

Env::~Env() = default;

Env& Env::getDefaultEnv()
{
    static Immortal<Env> env;
    return *env;
}

Parser& Env::getDefaultParser()
{
    if (!m_defaultParser)
        m_defaultParser = std::make_unique<Parser>(*this, m_noText);
    return *m_defaultParser;
}

StackFrame* Env::getStackFrameFromTop(int places) const
{
    if (places < 0 || places >= getStackSize())
        return nullptr;
    return places == 0 ? m_top : m_below[m_depth - places];
}

QString Env::getZunStackTrace() const
{
    QString trace;
    for (int places = 0; const StackFrame* frame = getStackFrameFromTop(places); ++places)
        trace += '[' + QString::number(getStackSize() - 1 - places) + "] " + frame->toString() + '\n';
    return trace;
}

IdNode& Env::checkId(Location location, AbsNode& node)
{
    return check<IdNode>(*this, location, node, "identifier");
}

StrNode& Env::checkStr(Location location, AbsNode& node)
{
    return check<StrNode>(*this, location, node, "string");
}

SymNode& Env::checkSym(Location location, AbsNode& node)
{
    return check<SymNode>(*this, location, node, "symbol");
}

VectorNode& Env::checkVector(Location location, AbsNode& node)
{
    return check<VectorNode>(*this, location, node, "vector");
}

MapNode& Env::checkMap(Location location, AbsNode& node)
{
    return check<MapNode>(*this, location, node, "map");
}

ZunStream& Env::checkStream(Location location, AbsNode& node)
{
    return check<ZunStream>(*this, location, node, "stream");
}

ZunStream* Env::checkStreamOrNull(Location location, AbsNode& node)
{
    return node.isNull() ? nullptr : &checkStream(location, node);
}

ClassObj* Env::validateObj(Location location, AbsNode* value)
{
    return objectOf(*this, location, value, &Env::error);
}

ClassObj* Env::objectOrFault(Location location, AbsNode* value)
{
    return objectOf(*this, location, value, &Env::fault);
}

QString Env::exprToStr(const AbsNode& node, PrintFlags flags)
{
    StrBuffer text;
    node.pp(*this, 0, text, flags);
    return text.getString();
}

Ref<AbsNode> Env::strToExpr(const QString& text, AbsNode* exitableContext)
{
    StrBuffer source(text);
    return Parser(*this, source).parseOneExpr(exitableContext);
}

} // namespace zun
