// The progress save's edge cases: old saves, the tutorial pass, odd level sets, the save key.

#include "game/flow/level_save_manager.h"
#include "engine/prefs/prefs.h"
#include "engine/vars/list_asset.h"
#include "game/flow/level_manager_debugger.h"
#include "tests/game/flow/flow_scene.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using flow_test::FlowScene;

namespace {

// A save as found on disk and what start-up must make of it. An empty played leaves its key
// unwritten, which is a different case from a stored number that is out of range.
struct OldSave {
    int index;
    std::optional<int> played;
    int levelsPlayed;
    std::string level;
};

class StoredProgress : public testing::TestWithParam<OldSave> {};

}  // namespace

// Without a usable count the stored index stands in for it, but never below 1: index 0 gives 1,
// index 4 gives 4. A stored 12 is taken as it is, even though it is far from the index. The count
// doesn't influence which level opens.
TEST_P(StoredProgress, PlayedCountStartsFromTheStoredIndexWhenNoneIsStored) {
    const OldSave& s = GetParam();
    FlowScene game;
    game.t.world.prefs().SetInt("LevelIndex", s.index);
    if (s.played) game.t.world.prefs().SetInt("LevelIndexPlayed", *s.played);
    game.Boot();
    EXPECT_EQ(game.Shared("levelsPlayed"), s.levelsPlayed);
    EXPECT_EQ(game.LevelName(), s.level);
}

INSTANTIATE_TEST_SUITE_P(LevelSaveManager, StoredProgress,
                         testing::Values(OldSave{0, std::nullopt, 1, "Level01"},
                                         OldSave{1, std::nullopt, 1, "Level02"},
                                         OldSave{4, std::nullopt, 4, "Level05"},
                                         OldSave{4, 12, 12, "Level05"},
                                         // A damaged count reads as none.
                                         OldSave{4, -3, 4, "Level05"}));

// With the tutorial over, stored index 1 moves past 1 and 2 to 3, and 3 is written back. Setting
// the shared level to 0 then makes the reload ask for a tutorial level, which is skipped the same
// way, 0 to 3, so a reload can't lead back into the tutorial.
TEST(LevelSaveManager, TutorialOverSkipsOnEveryRequestAlsoOnReload) {
    FlowScene game;
    game.t.world.prefs().SetInt("LevelIndex", 1);
    game.t.world.prefs().SetInt("TutorialAvailable", 0);
    game.Boot();
    EXPECT_EQ(game.LevelName(), "Level04");
    EXPECT_EQ(game.t.world.prefs().GetInt("LevelIndex", -1), 3);

    game.t.Asset<engine::SharedInt>("currentLevel").SetValue(0);
    game.Raise("reload");
    game.Step(2);
    EXPECT_EQ(game.LevelName(), "Level04");
}

// The win at index 9 asks for 10, which wraps to 0. With the list in place, 0, 1 and 2 would be
// skipped and Level04 would open; without it Level01 does. Passing the end still clears
// TutorialAvailable. The two wins raise the played count from 10 to 12.
TEST(LevelSaveManager, WithoutTutorialListNothingIsSkippedButTheFirstPassStillEnds) {
    FlowScene game;
    game.t.world.prefs().SetInt("LevelIndex", 9);
    game.t.world.prefs().SetInt("LevelIndexPlayed", 10);
    game.Load();
    // The front has to be started before its switch works, so one step runs before skipping is
    // turned off.
    game.Step(1);
    game.Find<game::LevelManagerDebugger>().SetSkipLevels(false);
    game.Step(1);

    game.Win();
    EXPECT_EQ(game.LevelName(), "Level01");
    EXPECT_EQ(game.t.world.prefs().GetInt("TutorialAvailable", 1), 0);
    // The normalised index is stored, never the raw 10.
    EXPECT_EQ(game.t.world.prefs().GetInt("LevelIndex", -1), 0);
    game.Win();
    EXPECT_EQ(game.LevelName(), "Level02");
    EXPECT_EQ(game.Shared("levelsPlayed"), 12);
}

// The first request still carries the shared value, here 7, but the save manager answers it with
// the stored index 2. Code that listens to requestLevel therefore can't take its payload for the
// level that will load; dataLoaded has the final one.
TEST(LevelSaveManager, FirstRequestReplacesAnyEarlierCurrentLevelWithTheStoredOne) {
    FlowScene game;
    game.t.world.prefs().SetInt("LevelIndex", 2);
    game.Load();
    game.t.Asset<engine::SharedInt>("currentLevel").SetValue(7);
    game.Step(2);
    EXPECT_EQ(game.signals.Of({"requestLevel", "dataLoaded"}),
              (std::vector<std::string>{"requestLevel(7)", "dataLoaded(2)"}));
    EXPECT_EQ(game.LevelName(), "Level03");
}

namespace {

// One tutorial list and stored index, with the level that opens and whether the warning about a
// fully listed set is logged.
struct Skip {
    std::vector<int> tutorial;
    int stored;
    std::string level;
    bool warned;
};

class TutorialSkip : public testing::TestWithParam<Skip> {};

}  // namespace

// Skipping goes on index by index and wraps at ten. With 9, 0 and 1 listed, stored 9 passes 9, 0
// and 1 and stops at 2, which is Level03, while stored 8 is not listed and stays. If all ten are
// listed the search has to end as well: index 4 is played and a warning logged.
TEST_P(TutorialSkip, RunningPastTheEndContinuesFromTheStartOfTheSet) {
    const Skip& s = GetParam();
    FlowScene game;
    game.t.Asset<engine::IntList>("skippableLevelsIndex").items = s.tutorial;
    game.t.world.prefs().SetInt("LevelIndex", s.stored);
    // The list is only skipped once the first pass is over, so the flag is cleared here. Otherwise
    // the listed levels would be played.
    game.t.world.prefs().SetInt("TutorialAvailable", 0);
    game.Boot();
    EXPECT_EQ(game.LevelName(), s.level);
    EXPECT_EQ(game.t.log.Contains(engine::LogLevel::Warning,
                                  "every level of 'levelSet' is listed in "
                                  "'skippableLevelsIndex'"),
              s.warned);
}

INSTANTIATE_TEST_SUITE_P(LevelSaveManager, TutorialSkip,
                         testing::Values(Skip{{8, 9}, 9, "Level01", false},
                                         Skip{{9, 0, 1}, 8, "Level09", false},
                                         Skip{{9, 0, 1}, 9, "Level03", false},
                                         // Nothing left to skip to: the level is played.
                                         Skip{{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, 4, "Level05", true}));

// With no levels there is nothing to wrap an index into. The update fails before it writes the key
// or raises dataLoaded, and the log names both the failed call and the empty set.
TEST(LevelSaveManager, EmptyLevelSetStoresNothingAndRequestsNoLevel) {
    FlowScene game;
    game.t.Asset<engine::ObjectList>("levelSet").Clear();
    game.Boot();
    EXPECT_EQ(game.signals.Count("dataLoaded"), 0);
    EXPECT_FALSE(game.t.world.prefs().HasKey("LevelIndex"));
    EXPECT_TRUE(game.t.log.Contains(
        engine::LogLevel::Error,
        "LevelSaveManager.UpdatePlayerPref on LevelManager (LevelSaveManager) failed"));
    EXPECT_TRUE(game.t.log.Contains(engine::LogLevel::Error, "the level set 'levelSet' is empty"));
}

// Load runs no frame, so no request has brought the stored count into the shared value yet. The
// count must still continue from the stored 20, giving 21 in both places, or it would overwrite
// the player's total with a small number.
TEST(LevelSaveManager, CountingBeforeTheFirstRequestBuildsOnTheStoredCount) {
    FlowScene game;
    game.t.world.prefs().SetInt("LevelIndex", 5);
    game.t.world.prefs().SetInt("LevelIndexPlayed", 20);
    game.Load();
    game.Find<game::LevelSaveManager>().UpdatePlayerTotalLevel();
    EXPECT_EQ(game.Shared("levelsPlayed"), 21);
    EXPECT_EQ(game.t.world.prefs().GetInt("LevelIndexPlayed", 0), 21);
}

// The played count's key is the authored key with "Played" added. The index 6 under the default
// key is neither read nor changed: the game starts at level 0, and one win stores 1 and a count of
// 2.
TEST(LevelSaveManager, ProgressIsKeptUnderTheAuthoredSaveKey) {
    FlowScene game;
    game.t.world.prefs().SetInt("LevelIndex", 6);
    game.Boot([](nlohmann::json& scene) {
        flow_test::ComponentFields(scene, "LevelManager", "LevelSaveManager")["saveKey"] =
            "Progress";
    });
    game.Win();
    EXPECT_EQ(game.LevelName(), "Level02");
    EXPECT_EQ(game.t.world.prefs().GetInt("Progress", -1), 1);
    EXPECT_EQ(game.t.world.prefs().GetInt("ProgressPlayed", 0), 2);
    EXPECT_EQ(game.t.world.prefs().GetInt("LevelIndex", -1), 6);
}
