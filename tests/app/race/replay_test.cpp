// The same data, seed and input give the same race; the input decides how well it goes.

#include "tests/app/race/headless_game.h"
#include "tests/support/test_world.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace race_test;
using testing_support::TempDir;

namespace {

// Short runs: three levels are enough to see the bot's choices in the trace.
constexpr int kLevels = 3;

LevelsRun PlayWithBot(const TempDir& dir, const std::string& skill,
                      std::vector<std::string> extra = {}) {
    // The skill and seed join whatever the caller passed. With the seed fixed at 11, two runs can
    // differ only through skill or extra arguments.
    extra.insert(extra.end(), {"--autoplay=" + skill, "--seed", "11"});
    LevelsRun run = PlayLevels(dir.Path(), kLevels, std::move(extra));
    EXPECT_EQ(run.process.exitCode, 0) << run.process.err;
    EXPECT_FALSE(run.trace.empty());
    return run;
}

TEST(Replay, SameSeedAndSkillGiveTheSameTrace) {
    // Each run gets its own folder, so the second neither starts from progress the first saved nor
    // overwrites its trace.
    TempDir first, second;
    const LevelsRun a = PlayWithBot(first, "0.7");
    const LevelsRun b = PlayWithBot(second, "0.7");
    EXPECT_EQ(a.trace, b.trace);
    EXPECT_EQ(a.report, b.report);
}

TEST(Replay, RecordedRunReplaysWithoutTheBot) {
    TempDir recorded, replayed;
    const std::string script = recorded.Path() + "/input.txt";
    const LevelsRun original = PlayWithBot(recorded, "0.7", {"--record", script});
    // No --autoplay here: the recorded script is the only input. The seed is given again so that
    // the race itself is the same.
    const LevelsRun replay =
        PlayLevels(replayed.Path(), kLevels, {"--script", script, "--seed", "11"});
    ASSERT_EQ(replay.process.exitCode, 0) << replay.process.err;
    // Two null reports would compare equal, so the recorded run must first be shown to have
    // produced one.
    ASSERT_FALSE(original.report.is_null());
    EXPECT_EQ(replay.report, original.report);
    EXPECT_EQ(replay.trace, original.trace);
}

// Both runs share the seed and differ only in skill. The comparison is strict, so equal counts
// fail, two zeros included.
TEST(Replay, SteeringBotCollectsMoreHealthThanOneThatNeverSteers) {
    TempDir still, steering;
    const int neverSteers =
        CountRaises(JsonLines(PlayWithBot(still, "0").trace), "CollectedHealth");
    const int playsWell =
        CountRaises(JsonLines(PlayWithBot(steering, "1").trace), "CollectedHealth");
    EXPECT_LT(neverSteers, playsWell);
}

}  // namespace
