// The runtime as an application finds it: the core started, warnings off, one environment and the boot stream. The
// launcher, the script runner and the tests all begin here.
#pragma once

#include "io/ZunStream.h"
#include "run/Env.h"

namespace zun {

class Boot {
public:
    explicit Boot(const QString& storageFolder);

    Env& env() const { return m_env; }

    // Unconnected until somebody gives it a channel.
    ZunStream& stream() const { return *m_stream; }

    // Loads the application's first script and calls its main. False when the script cannot be had; what the script
    // throws reaches the caller.
    bool runScript(const QString& path);

private:
    Env& m_env; // streams, timers and replies refer to it until the process ends
    Ref<ZunStream> m_stream;
};

} // namespace zun
