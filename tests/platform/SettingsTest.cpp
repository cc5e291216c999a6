/*
 * Checks that ZUNARI_STORAGE decides the storage folder when set, and that a default exists when
 * it is not.
 */
#include "Settings.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace zun {

TEST(Settings, TheEnvironmentOverridesADefault)
{
    qunsetenv("ZUNARI_STORAGE");
    EXPECT_FALSE(Settings::storageFolder().isEmpty());
    qputenv("ZUNARI_STORAGE", "/srv/zunari");
    EXPECT_EQ(Settings::storageFolder(), "/srv/zunari");
}

} // namespace zun
