// The ladder: every fifth health pickup up, every third virus pickup down, hard stops at both
// ends, the same rules for the player and each rival, and rivals kept apart.

#include "engine/ui/text.h"
#include "game/flow/level_data.h"
#include "game/race/base_runner_manager.h"
#include "game/race/enemy_manager.h"
#include "tests/game/race_upgrade/ladder_scene.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <utility>
#include <vector>

using ladder_test::LadderScene;

namespace {

// The counts are what must stand after the pickups. Announcements are counted from after the first
// level load, so they belong to the pickups alone.
struct Count {
    const char* pickups;  // "H" health, "V" virus, in order
    int rung;
    int announcements;
    int healthCount;
    int virusCount;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Count.
// Without it a failing row would be shown as raw bytes.
void PrintTo(const Count& c, std::ostream* os) {
    *os << '"' << c.pickups << '"';
}

class LadderCount : public testing::TestWithParam<std::tuple<const char*, Count>> {};

}  // namespace

TEST_P(LadderCount, StepsOnTheFifthHealthAndTheThirdVirusAndStopsAtBothEnds) {
    const auto& [runner, c] = GetParam();
    LadderScene scene;
    scene.LoadLevel();
    int announcements = 0;
    // Added after the load, so nothing announced by the load enters the count.
    scene.LevelChanged(runner).AddListener([&] { ++announcements; });
    scene.Collect(runner, c.pickups);
    EXPECT_EQ(scene.Rung(runner), c.rung);
    EXPECT_EQ(announcements, c.announcements);
    auto& manager = scene.Component<game::BaseRunnerManager>(runner);
    EXPECT_EQ(manager.collectedHealthCount, c.healthCount);
    EXPECT_EQ(manager.collectedVirusCount, c.virusCount);
    // Compares addresses, not contents: the manager must have recorded the entry of this runner's
    // own ladder.
    EXPECT_EQ(scene.CurrentRung(runner), &scene.LadderRung(runner, c.rung));
    // A step refused at either end is normal play and must log nothing.
    EXPECT_TRUE(scene.t.log.Lines().empty());
}

// Each row runs for the player and for one rival. Seventeen health pickups are three fives and two
// over: the third five is refused at rung 2 but still restarts the counter, which leaves 2. In the
// last row five health pickups reach rung 1, two viruses wait on their counter, five more reach
// rung 2, and the last virus is the third and drops to rung 1, giving three announcements.
INSTANTIATE_TEST_SUITE_P(
    Pickups, LadderCount,
    testing::Combine(testing::Values("Player", "Rival1"),
                     testing::Values(Count{"HHHH", 0, 0, 4, 0}, Count{"HHHHH", 1, 1, 0, 0},
                                     Count{"HHHHHHHHHH", 2, 2, 0, 0},
                                     // The top is a hard stop; the counter still restarts.
                                     Count{"HHHHHHHHHHHHHHH", 2, 2, 0, 0},
                                     Count{"HHHHHHHHHHHHHHHHH", 2, 2, 2, 0},
                                     // So is rung 0.
                                     Count{"VVV", 0, 0, 0, 0}, Count{"VVVVV", 0, 0, 0, 2},
                                     Count{"HHHHHVV", 1, 1, 0, 2}, Count{"HHHHHVVV", 0, 2, 0, 0},
                                     // Neither kind resets the other's counter.
                                     Count{"HHHHVVVH", 1, 1, 0, 0},
                                     Count{"HHHHHVVHHHHHV", 1, 3, 0, 0})));

// Both listeners read the old and current rung from the shared level data, so the pair has to be
// written before the index changes, and the index has to change before the signal is raised. Ten
// health pickups and three viruses make the steps 0 to 1, 1 to 2 and 2 to 1, each seen twice.
TEST(Ladder, ListenersOfTheAnnouncementAndOfTheIndexSeeTheNewPair) {
    LadderScene scene;
    scene.LoadLevel();
    auto& data = scene.t.Asset<game::LevelData>("levelData");
    std::vector<std::string> seen;
    auto look = [&](const std::string& who) {
        seen.push_back(who + " " + data.oldPlayerLevel->levelName + " -> " +
                       data.currentPlayerLevel->levelName);
    };
    scene.t.Asset<engine::SharedInt>("currentLevel").AddChangeListener([&](int) { look("index"); });
    scene.LevelChanged("Player").AddListener([&] { look("signal"); });
    scene.Collect("Player", "HHHHHHHHHHVVV");
    EXPECT_EQ(seen,
              (std::vector<std::string>{"index Rung 0 -> Rung 1", "signal Rung 0 -> Rung 1",
                                        "index Rung 1 -> Rung 2", "signal Rung 1 -> Rung 2",
                                        "index Rung 2 -> Rung 1", "signal Rung 2 -> Rung 1"}));
}

TEST(Ladder, ALevelLoadReturnsToRungZeroAndKeepsTheCounters) {
    LadderScene scene;
    scene.LoadLevel();
    // Five of the seven lift the player to rung 1 and two stay on the counter.
    scene.Collect("Player", "HHHHHHH");
    ASSERT_EQ(scene.Rung("Player"), 1);
    auto& data = scene.t.Asset<game::LevelData>("levelData");
    std::vector<std::pair<const game::PlayerLevel*, const game::PlayerLevel*>> announced;
    scene.LevelChanged("Player").AddListener(
        [&] { announced.emplace_back(data.oldPlayerLevel, data.currentPlayerLevel); });
    scene.LoadLevel();
    EXPECT_EQ(scene.Rung("Player"), 0);
    // Must stop the test on failure, since the next lines read the first element.
    ASSERT_EQ(announced.size(), 1u);
    // A load announces the rung left behind as the old one, so listeners can still tell what to
    // take down.
    EXPECT_EQ(announced[0].first, &scene.LadderRung("Player", 1));
    EXPECT_EQ(announced[0].second, &scene.LadderRung("Player", 0));

    // Two health pickups before the load and three after make the fifth.
    scene.Collect("Player", "HH");
    EXPECT_EQ(scene.Rung("Player"), 0);
    scene.Collect("Player", "H");
    EXPECT_EQ(scene.Rung("Player"), 1);
}

TEST(Ladder, ARivalsPickupsMoveOnlyThatRival) {
    LadderScene scene;
    scene.LoadLevel();
    // Reading the triggers clears them, so this drops those set by the load and leaves only what
    // the pickups cause.
    for (const char* runner : {"Player", "Rival1", "Rival2"}) scene.Triggers(runner);
    scene.Collect("Rival1", "HHHHH");
    EXPECT_EQ(scene.Rung("Rival1"), 1);
    EXPECT_EQ(scene.Props("Rival1"), (std::vector<std::string>{"Cap", "Cape"}));
    EXPECT_EQ(scene.EffectPlays("Rival1"), 1);
    EXPECT_EQ(scene.Triggers("Rival1"), (std::vector<std::string>{"walk1"}));
    for (const char* other : {"Player", "Rival2"}) {
        // The other rival is checked as well as the player, because a signal or index shared
        // between rivals would show only there.
        EXPECT_EQ(scene.Rung(other), 0) << other;
        EXPECT_EQ(scene.CurrentRung(other), &scene.LadderRung(other, 0)) << other;
        EXPECT_EQ(scene.Props(other), (std::vector<std::string>{"Cap"})) << other;
        EXPECT_EQ(scene.EffectPlays(other), 0) << other;
        EXPECT_TRUE(scene.Triggers(other).empty()) << other;
    }
}

TEST(Ladder, SetEnemyNameNamesTheRivalAndItsLabel) {
    LadderScene scene;
    // No level has been loaded here, so naming a rival must not depend on it. The empty name on
    // the first rival shows that the name is kept per rival.
    scene.Component<game::EnemyManager>("Rival2").SetEnemyName("Blue");
    EXPECT_EQ(scene.Component<game::EnemyManager>("Rival2").enemyName, "Blue");
    EXPECT_EQ(scene.Component<engine::Text>("Rival2/Label").text, "Blue");
    EXPECT_EQ(scene.Component<game::EnemyManager>("Rival1").enemyName, "");
}
