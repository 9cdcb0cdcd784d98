// The skip-levels debug switch is in force from the very first level request: a later pass that
// starts on a tutorial level keeps it only with the switch off.

#include "tests/app/race/headless_game.h"
#include "tests/support/process.h"
#include "tests/support/test_world.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

using race_test::RunGame;
using testing_support::ReadFile;
using testing_support::TempDir;
using testing_support::WriteFile;

TEST(SkipLevelsSwitch, DecidesTheFirstLevelLoadedOnALaterPass) {
    struct Case {
        std::vector<std::string> switchArgs;
        int loaded;
    };
    for (const Case& c :
         {Case{{"--skip-levels", "off"}, 0}, Case{{"--skip-levels", "on"}, 3}, Case{{}, 3}}) {
        SCOPED_TRACE(c.switchArgs.empty() ? "as authored" : c.switchArgs[1]);
        TempDir dir;
        WriteFile(dir.Path() + "/settings.json",
                  R"({"LevelIndex": 0, "LevelIndexPlayed": 11, "TutorialAvailable": 0})");
        std::vector<std::string> args = {"--headless", "--frames", "5",
                                         "--save-dir", dir.Path(), "--no-analytics"};
        args.insert(args.end(), c.switchArgs.begin(), c.switchArgs.end());
        auto r = RunGame(args);
        ASSERT_EQ(r.exitCode, 0) << r.err;
        EXPECT_NE(r.out.find("level index: " + std::to_string(c.loaded) + ","), std::string::npos)
            << r.out;
        auto settings = nlohmann::json::parse(ReadFile(dir.Path() + "/settings.json"));
        EXPECT_EQ(settings["LevelIndex"], c.loaded);
    }
}
