// The level manager front: start-up hand-over, next and reload requests, forced start level and
// the tutorial debug switch.

#include "engine/prefs/prefs.h"
#include "engine/vars/list_asset.h"
#include "engine/vars/signal.h"
#include "game/flow/level_manager_debugger.h"
#include "game/flow/level_save_manager.h"
#include "tests/game/flow/flow_scene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using flow_test::FlowScene;

// A fresh game has levelsPlayed at 1. The win counts first, which makes it 2, and only then is
// level 1 requested, so whatever reacts to the request already reads the new count.
TEST(LevelManager, NextLevelCountsTheLevelPlayedBeforeRequestingIt) {
    FlowScene game;
    game.Boot();
    std::vector<int> playedAtRequest;
    // The listener reads the shared count at the moment of the request, which the order of the
    // signals alone can't show. Added after Boot, it misses the start-up request, so a single 2 is
    // expected. A 1 here would mean the request went out before the count.
    game.t.Asset<engine::IntSignal>("requestLevel").AddListener([&](int) {
        playedAtRequest.push_back(game.Shared("levelsPlayed"));
    });
    game.signals.Clear();
    game.Win();
    EXPECT_EQ(game.signals.Of({"unlockedNewLevel", "requestLevel", "dataLoaded"}),
              (std::vector<std::string>{"unlockedNewLevel", "requestLevel(1)", "dataLoaded(1)"}));
    EXPECT_EQ(playedAtRequest, std::vector<int>{2});
    EXPECT_EQ(game.LevelName(), "Level02");
}

namespace {

// Keeps the items for which keep returns true, in their order, and replaces the list with them.
// Starting from json::array() matters when nothing is kept: a default json value would turn the
// list into null.
template <class Keep>
void Filter(nlohmann::json& list, Keep keep) {
    nlohmann::json kept = nlohmann::json::array();
    for (auto& item : list)
        if (keep(item)) kept.push_back(item);
    list = kept;
}

}  // namespace

// The parameter is the type name of the component taken out of the scene. It is also the name the
// error message must contain.
class StartUpNeeds : public testing::TestWithParam<std::string> {};

TEST_P(StartUpNeeds, WithoutItStartUpStopsBeforeAnyRequest) {
    const std::string missing = GetParam();
    FlowScene game;
    game.Boot([&](nlohmann::json& scene) {
        for (auto& object : scene["objects"])
            if (object["name"] == "LevelManager")
                Filter(object["components"], [&](const auto& c) { return c["type"] != missing; });
        // Bindings name their target as object:type, so those aimed at the removed component have
        // to go with it. Otherwise the scene would still refer to a component it no longer has.
        Filter(scene["bindings"],
               [&](const auto& b) { return b["target"] != "LevelManager:" + missing; });
    });
    EXPECT_EQ(game.signals.Count("requestLevel"), 0);
    EXPECT_TRUE(game.t.log.Contains(engine::LogLevel::Error,
                                    "Start on LevelManager (LevelManagerDebugger) failed: no " +
                                        missing + " on 'LevelManager' or below it"));
}

INSTANTIATE_TEST_SUITE_P(LevelManager, StartUpNeeds,
                         testing::Values("LevelSaveManager", "LevelLoaderAsync"));

namespace {

struct Forced {
    int index;
    std::string level;
    int stored;
    int tutorialAvailable;
};

class ForcedStart : public testing::TestWithParam<Forced> {};

}  // namespace

// The stored index 2 would open Level03, so each expected level shows that the forced index won.
// It is wrapped into the set of ten before it is stored: 13 becomes 3 and also ends the tutorial
// pass, while -1 becomes 9 and leaves the tutorial available. The played count keeps its stored 5,
// since forcing a level is not playing one.
TEST_P(ForcedStart, SurvivesTheFirstLoadOfTheStoredProgress) {
    const Forced& f = GetParam();
    FlowScene game;
    game.t.world.prefs().SetInt("LevelIndex", 2);
    game.t.world.prefs().SetInt("LevelIndexPlayed", 5);
    game.Boot([&](nlohmann::json& scene) {
        auto& fields = flow_test::ComponentFields(scene, "LevelManager", "LevelManagerDebugger");
        fields["forceLevel"] = true;
        fields["forceLevelIndex"] = f.index;
    });
    EXPECT_EQ(game.LevelName(), f.level);
    EXPECT_EQ(game.Shared("levelsPlayed"), 5);
    EXPECT_EQ(game.t.world.prefs().GetInt("LevelIndex", -1), f.stored);
    EXPECT_EQ(game.t.world.prefs().GetInt("TutorialAvailable", 1), f.tutorialAvailable);
}

INSTANTIATE_TEST_SUITE_P(LevelManager, ForcedStart,
                         testing::Values(Forced{6, "Level07", 6, 1},
                                         // Negative indices wrap like any other.
                                         Forced{-1, "Level10", 9, 1}, Forced{13, "Level04", 3, 0}));

// Load runs no frame, so the front has not started yet: the setter logs an error and the switch
// keeps its old value. After one step the same call works, and turning skipping off clears the
// save manager's list pointer instead of emptying the shared list. That is why switching it on
// again can give back the same asset.
TEST(LevelManager, SkipLevelsSwitchesTheTutorialListOnceStartedUp) {
    FlowScene game;
    game.Load();
    auto& front = game.Find<game::LevelManagerDebugger>();
    auto& save = game.Find<game::LevelSaveManager>();

    front.SetSkipLevels(false);
    EXPECT_TRUE(front.SkipLevels());
    EXPECT_TRUE(game.t.log.Contains(engine::LogLevel::Error,
                                    "SkipLevels on LevelManager (LevelManagerDebugger) failed"));

    game.Step(1);
    EXPECT_EQ(save.TutorialLevels(), &game.t.Asset<engine::IntList>("skippableLevelsIndex"));
    front.SetSkipLevels(false);
    EXPECT_FALSE(front.SkipLevels());
    EXPECT_EQ(save.TutorialLevels(), nullptr);
    front.SetSkipLevels(true);
    EXPECT_TRUE(front.SkipLevels());
    EXPECT_EQ(save.TutorialLevels(), &game.t.Asset<engine::IntList>("skippableLevelsIndex"));
}
