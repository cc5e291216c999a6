// Script loading. A script is cached before it is analysed, which is what ends load cycles; it stays cached even when
// its analysis or its statics throw.

#include "io/Paths.h"
#include "run/Env.h"

#include "Globals.h"
#include "io/IOUtil.h"
#include "io/PartitionRegistry.h"
#include "io/ZunStream.h"
#include "parse/Parser.h"
#include "parse/node/decl/ScriptNode.h"
#include "parse/node/value/VectorNode.h"
#include "run/Hooks.h"
#include "run/sys/SysDefs.h"

#include <QStringDecoder>

namespace zun {
namespace {

QHash<QString, ScriptNode*>& loadFileCache()
{
    static QHash<QString, ScriptNode*> cache;
    return cache;
}

QString relativePathOf(const QString& path, LoadFlags flags)
{
    if (flags & LOAD_RELATIVE)
        return path;
    const SysAttr& root = SysDefs::rootAttr();
    return IOUtil::pathMinus(path, root.isSet() ? root.toString() : QString());
}

// UTF-8, unless a byte-order mark says otherwise.
QString decode(const QByteArray& bytes)
{
    return QStringDecoder(QStringConverter::encodingForData(bytes).value_or(QStringConverter::Utf8))(bytes);
}

ScriptNode* parse(Env& env, Location location, const QString& path, const QByteArray& bytes)
{
    try {
        if (!SysDefs::verboseAttr().getValue()->isFalse())
            IOUtil::log("loading file: " + path);
        StrBuffer text(decode(bytes));
        return Parser(env, text).parseScript(path).get();
    } catch (const std::exception& failure) {
        Util::callReadyHook(env);
        // Nobody's code loads the first script, so there the failure's own position is the only one to show.
        const auto* located = dynamic_cast<const ZunThrow*>(&failure);
        env.errorWrap(located && !location.isGiven() ? located->getLocation() : location, failure);
        return nullptr;
    }
}

void run(Env& env, ScriptNode& script)
{
    try {
        script.analyze(env.getDefaultParser());
        script.eval(env);
    } catch (const std::exception&) {
        Util::callReadyHook(env);
        throw;
    }
}

} // namespace

ScriptNode* Env::loadOne(Location location, const QString& filePath, ZunStream* source, LoadFlags flags)
{
    StackGuard::check();
    const QString fullPath = filePath.contains('.') ? filePath : filePath + '.' + Globals::ZUN;
    const QString path = relativePathOf(fullPath, flags);
    if (!IOUtil::isZunFile(path)) {
        error(location, "can't load non-code file: " + path);
        return nullptr;
    }
    if (ScriptNode* cached = loadFileCache().value(path))
        return cached;
    const std::optional<QByteArray> bytes = PartitionRegistry::getPartFile(path);
    if (!bytes) {
        error(location, "code file doesn't exist in any partition: " + path);
        return nullptr;
    }

    const Ref<ZunStream> heldSource = source;
    Util::callHook(*this, Hook::Load, fullPath);
    ScriptNode* script = parse(*this, location, path, *bytes);
    if (script) {
        loadFileCache().insert(path, script);
        PartitionRegistry::removePartFile(path);
        script->setSource(source);
        script->setAutoCallMain(flags & LOAD_AUTO_CALL_MAIN);
        run(*this, *script);
    }
    Util::callReadyHook(*this);
    return script;
}

void Env::load(Location location, const Value& paths, ZunStream* source, LoadFlags flags)
{
    const auto* vector = paths->as<VectorNode>();
    const Ref<ZunStream> heldSource = source;
    for (const Value& path : vector ? vector->getVector() : NodeList{paths})
        loadOne(location, path->toString(), source, flags);
}

} // namespace zun
