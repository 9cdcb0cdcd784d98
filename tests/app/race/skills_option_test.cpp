// --skills lists the bot skills a balance run plays; anything else is refused with the reason.

#include "tests/app/race/headless_game.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(SkillsOption, RefusesWhatIsNotAListOfSkillsForABalanceRun) {
    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    const char* notSkills = "--skills takes skills from 0 to 1 separated by commas";
    // The first five rows each spoil the list in one way: above the range, an empty item between
    // commas, below the range, an empty item after the last comma, and a word. The last row is a
    // good list that lacks --balance.
    for (const Case& c : {Case{{"--balance", "1", "--skills", "0,1.5"}, notSkills},
                          Case{{"--balance", "1", "--skills", "0,,1"}, notSkills},
                          Case{{"--balance", "1", "--skills", "-0.1"}, notSkills},
                          Case{{"--balance", "1", "--skills", "0.3,"}, notSkills},
                          Case{{"--balance", "1", "--skills", "half"}, notSkills},
                          Case{{"--skills", "0,1"}, "--skills goes with --balance"}}) {
        std::string line;
        for (const auto& a : c.args) line += a + " ";
        SCOPED_TRACE(line);
        auto r = race_test::RunGame(c.args);
        EXPECT_EQ(r.exitCode, 2);
        // A search rather than a comparison, so the message may have other text around it on
        // stderr.
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    }
}
