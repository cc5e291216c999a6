// The entry point of every C++ test program: a real application, off-screen unless QT_QPA_PLATFORM says otherwise.

#include "headless/Headless.h"

#include <gmock/gmock.h>

#ifdef ZUNARI_SANITIZE
// The font library links its patterns by offsets, so those that Qt keeps for fallback fonts look lost.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig";
}

// The leak checker guesses the bounds of a plug-in's thread storage, and crashes when it guesses wrong.
extern "C" const char* __asan_default_options()
{
    return "intercept_tls_get_addr=0";
}
#endif

int main(int argc, char** argv)
{
    testing::InitGoogleMock(&argc, argv);
    const auto application = zun::makeHeadlessApplication(argc, argv);
    return RUN_ALL_TESTS();
}
