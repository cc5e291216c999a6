// The entry point of every C++ test program: a real application, off-screen unless QT_QPA_PLATFORM says otherwise.

#include "headless/Headless.h"

#include <gmock/gmock.h>

int main(int argc, char** argv)
{
    testing::InitGoogleMock(&argc, argv);
    const auto application = zun::makeHeadlessApplication(argc, argv);
    return RUN_ALL_TESTS();
}
