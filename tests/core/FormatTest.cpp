/*
 * Checks that formatTime() drops fractions, lets hours pass 99 and leaves negative parts unpadded.
 */
#include "misc/Format.h"

#include "support/TestSupport.h"

#include <gmock/gmock.h>

namespace zun {
namespace {

TEST(FormatTime, HoursDoNotWrapAndNegativePartsAreNotPadded)
{
    EXPECT_EQ(formatTime(3725.9), "01:02:05");
    EXPECT_EQ(formatTime(360000), "100:00:00");
    EXPECT_EQ(formatTime(-65), "00:-1:-5");
}

} // namespace
} // namespace zun
