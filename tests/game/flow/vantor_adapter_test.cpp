// Progression events of level runs, named by the player-facing level number.

#include "engine/analytics/memory_analytics.h"
#include "engine/prefs/prefs.h"
#include "tests/game/flow/flow_scene.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using engine::MemoryAnalytics;
using engine::ProgressionStatus;
using flow_test::FlowScene;

namespace {

// The stored played count with the event name it gives, and the name after one win. Names pad the
// number to three digits and let longer ones grow, so 7 gives "Level 007" and 1234 stays whole.
struct Names {
    int levelsPlayed;
    std::string name;
    std::string next;
};

class Progression : public testing::TestWithParam<Names> {};

}  // namespace

// The index is 4 in each case while the names follow the played count, so events don't depend on
// which level of the set is loaded.
TEST_P(Progression, StartThenFailOrCompleteCarryTheSameLevelNumber) {
    const Names& n = GetParam();
    FlowScene game;
    // The recorder goes in before Boot, or the first Start would be missed.
    const MemoryAnalytics& analytics = game.t.Use(std::make_unique<MemoryAnalytics>());
    game.t.world.prefs().SetInt("LevelIndex", 4);
    game.t.world.prefs().SetInt("LevelIndexPlayed", n.levelsPlayed);
    game.Boot();
    game.Fail();
    game.Win();
    using E = MemoryAnalytics::Event;
    // A fail replays the level under the same number. The win raises the count, yet Complete still
    // carries the old number and only the next Start the new one.
    EXPECT_EQ(analytics.Events(), (std::vector<E>{{ProgressionStatus::Start, n.name, 0},
                                                  {ProgressionStatus::Fail, n.name, 0},
                                                  {ProgressionStatus::Start, n.name, 0},
                                                  {ProgressionStatus::Complete, n.name, 0},
                                                  {ProgressionStatus::Start, n.next, 0}}));
}

INSTANTIATE_TEST_SUITE_P(VantorAdapter, Progression,
                         testing::Values(Names{1, "Level 001", "Level 002"},
                                         Names{7, "Level 007", "Level 008"},
                                         Names{99, "Level 099", "Level 100"},
                                         Names{1234, "Level 1234", "Level 1235"}));

// No analytics service is installed here. A fail and a win must still run through to the next
// level without a warning or an error.
TEST(VantorAdapter, WithoutAnalyticsNothingFailsAndTheGameGoesOn) {
    FlowScene game;
    game.Boot();
    game.Fail();
    game.Win();
    EXPECT_EQ(game.LevelName(), "Level02");
    // Info lines (the haptics of the outcome) are no failure.
    EXPECT_EQ(game.t.log.Count(engine::LogLevel::Warning), 0);
    EXPECT_EQ(game.t.log.Count(engine::LogLevel::Error), 0);
}
