// --verbose, as the help text promises, puts info lines on stderr too.

#include "tests/app/race/headless_game.h"
#include "tests/support/process.h"
#include "tests/support/test_world.h"

#include <gtest/gtest.h>

#include <string>

TEST(VerboseOption, AddsInfoLinesToStderr) {
    for (bool verbose : {false, true}) {
        SCOPED_TRACE(verbose ? "--verbose" : "without --verbose");
        testing_support::TempDir dir;
        // Long enough for the runner, dragged to the hearts beside the centre lane, to take some:
        // each one's vibration is an info line.
        const std::string script = dir.Path() + "/steer.txt";
        testing_support::WriteFile(script, "screen 720 1280\n10 press 360 900\n20 move 720 900\n");
        std::vector<std::string> args = {"--headless", "--frames",       "300",      "--save-dir",
                                         dir.Path(),   "--no-analytics", "--script", script};
        if (verbose) args.push_back("--verbose");
        auto r = race_test::RunGame(args);
        ASSERT_EQ(r.exitCode, 0) << r.err;
        EXPECT_EQ(r.err.find("[info] ") != std::string::npos, verbose) << r.err;
    }
}
