// Without a display the game says so in one line of its own and plays headless.

#include "tests/support/process.h"
#include "tests/support/test_world.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

using namespace testing_support;

TEST(NoDisplay, OneLineAndTheGamePlaysHeadless) {
    struct Case {
        const char* what;
        const char* display;  // null: unset
    };
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) unsetenv(name);
    // A display that is not there makes SDL fall back to its offscreen driver.
    for (const Case& c : {Case{"unset", nullptr}, Case{"not there", ":4242"}}) {
        if (c.display) setenv("DISPLAY", c.display, 1);
        TempDir dir;
        const auto r =
            RunProcess(BinaryPath("immune-run"), {"--save-dir", dir.Path(), "--frames", "3"});
        EXPECT_EQ(r.exitCode, 0) << c.what << ": " << r.err;
        EXPECT_EQ(r.out, "frames: 3, level index: 0, level number: 1\n") << c.what;
        EXPECT_NE(r.err.find("immune-run: no display ("), std::string::npos) << c.what << r.err;
        EXPECT_NE(r.err.find("); running headless\n"), std::string::npos) << c.what << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << c.what << ": " << r.err;
    }
}
