/*
 * Checks that release texts are split into three numbers, and that the running system reports one
 * too.
 */
#include "SystemInfo.h"

#include <gtest/gtest.h>

TEST(SystemInfo, ReleaseTextsParse)
{
    struct TCase {
        const char* text;
        int major, minor, patch;
    };
    const TCase cases[] = {
        {"6.1.0-13-amd64", 6, 1, 0},
        {"5.15.153.1-microsoft-standard-WSL2", 5, 15, 153},
        {"4.19", 4, 19, 0},
        {"3", 3, 0, 0},
        {"", 0, 0, 0},
        {"abc", 0, 0, 0},
        {"99999999999999.2.3", 999999999, 2, 3}, // saturates instead of overflowing
    };
    for (const TCase& c : cases) {
        TSystemRelease release = ParseSystemRelease(c.text);
        EXPECT_EQ(c.major, release.major) << c.text;
        EXPECT_EQ(c.minor, release.minor) << c.text;
        EXPECT_EQ(c.patch, release.patch) << c.text;
    }
    EXPECT_EQ(0, ParseSystemRelease(nullptr).major);
}

TEST(SystemInfo, RunningKernelHasARelease)
{
    TSystemRelease release;
    // The assert ends the test on failure, so an unfilled release is not checked.
    ASSERT_TRUE(GetSystemRelease(release));
    EXPECT_GT(release.major, 0);
}
