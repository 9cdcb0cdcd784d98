// --verbose, as the help text promises, puts info lines on stderr too.

#include "tests/app/race/headless_game.h"
#include "tests/support/test_world.h"

#include <gtest/gtest.h>

#include <string>

TEST(VerboseOption, AddsInfoLinesToStderr) {
    for (bool verbose : {false, true}) {
        SCOPED_TRACE(verbose ? "--verbose" : "without --verbose");
        testing_support::TempDir dir;
        // Long enough for the rivals to steer, which they log at info level.
        std::vector<std::string> args = {"--headless", "--frames", "120",
                                         "--save-dir", dir.Path(), "--no-analytics"};
        if (verbose) args.push_back("--verbose");
        auto r = race_test::RunGame(args);
        ASSERT_EQ(r.exitCode, 0) << r.err;
        EXPECT_EQ(r.err.find("[info] ") != std::string::npos, verbose) << r.err;
    }
}
