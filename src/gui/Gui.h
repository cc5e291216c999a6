// Starts the GUI, and holds what all of it shares: the run's one environment and the guard around script code.
#pragma once

#include "run/Env.h"

namespace zun {

class Gui {
public:
    // Enters the tags and the `gui` functions, and serves the core's interfaces. The environment must outlive the event
    // loop. A second call only changes the environment.
    static void start(Env& env);

    // The steps just before an application is booted: sets the font, settles `gui.screen`, and makes and empties the
    // Output window.
    static void prepareBoot(bool largeFont, bool showLog);

    static Env& env() { return *s_env; }

    // Runs script code on behalf of Qt and reports whatever it throws. False when it failed or could not be run. A tag
    // uses its own guarded(), which also holds the tag.
    template <class Action>
    static bool guarded(Location location, Action&& action)
    {
        return !s_scriptsHeldBack && s_env->catchAll(location, action);
    }

private:
    class Services;

    static inline Env* s_env = nullptr;

    // While an error is being shown, and while the windows are taken down at exit. Both make Qt send events.
    static inline bool s_scriptsHeldBack = false;
};

} // namespace zun
