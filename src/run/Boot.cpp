#include "run/Boot.h"

#include "run/Runtime.h"
#include "run/sys/SysDefs.h"

namespace zun {
namespace {

Env& startedEnv(const QString& storageFolder)
{
    Runtime::start(storageFolder);
    static Immortal<Env> env;
    return *env;
}

} // namespace

Boot::Boot(const QString& storageFolder)
    : m_env(startedEnv(storageFolder)), m_stream(ZunStream::createBootStream(m_env))
{
    SysDefs::setWarning(false);
    SysDefs::setVerbose(false);
}

bool Boot::runScript(const QString& path)
{
    return m_env.loadOne({}, path, m_stream.get(), LOAD_RELATIVE | LOAD_AUTO_CALL_MAIN) != nullptr;
}

} // namespace zun
