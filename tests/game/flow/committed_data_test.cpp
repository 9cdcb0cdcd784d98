// The committed level set, shared values and game scene load and check clean.

#include "engine/core/world.h"
#include "engine/data/asset_database.h"
#include "engine/data/scene_loader.h"
#include "engine/vars/list_asset.h"
#include "engine/vars/signal.h"
#include "game/track/track_info.h"
#include "tests/game/flow/flow_scene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Stricter than the FlowScene constructor, which lets a load pass as long as it has no errors.
// Here the list of problems must be empty.
TEST(CommittedData, LoadsAndChecksWithoutProblems) {
    engine::AssetDatabase db("assets");
    engine::Diagnostics diag;
    db.LoadAll(diag);
    engine::CheckAllData(db, diag);
    EXPECT_TRUE(diag.Problems().empty()) << diag.Format();

    // The scene reports into the same diagnostics as the assets, so a problem left from the first
    // stage shows up again in the second check.
    engine::World world;
    EXPECT_FALSE(engine::LoadScene(world, db, "scenes/game.json", diag).empty());
    EXPECT_TRUE(diag.Problems().empty()) << diag.Format();
}

TEST(CommittedData, LevelSetHoldsTenRaceableLevelsGrowingInLength) {
    flow_test::FlowScene game;
    const auto& levelSet = game.t.Asset<engine::ObjectList>("levelSet");
    ASSERT_EQ(levelSet.Count(), 10);
    // Starting from zero makes the first level prove a positive length; from then on each level
    // must be strictly longer than the one before.
    float previousLength = 0.f;
    for (int i = 0; i < levelSet.Count(); ++i) {
        // Names count from one and are padded to two digits: i = 0 gives "Level01", i = 9 gives
        // "Level10".
        std::string name = (i < 9 ? "Level0" : "Level") + std::to_string(i + 1);
        SCOPED_TRACE(name);
        // The instances stay in the world until the test ends. The counts below walk this level's
        // own tree, so the tracks and enemies of earlier levels do not add to them.
        engine::Object& level = game.t.world.Instantiate(*levelSet[i].Get());
        EXPECT_EQ(level.name, name);
        auto count = [&](const char* tag) {
            int n = 0;
            level.VisitTree([&](engine::Object& o) { n += o.tag == tag; });
            return n;
        };
        auto* track = level.GetComponentInChildren<game::TrackInfo>();
        ASSERT_TRUE(track);
        EXPECT_EQ(track->object().tag, "Track");
        float length = track->Track.Length();
        EXPECT_GT(length, previousLength);
        previousLength = length;
        EXPECT_EQ(count("EndTrack"), 1);
        EXPECT_EQ(count("EndTrackCenter"), 1);
        EXPECT_GE(count("Enemy"), 3);
        EXPECT_LE(count("Enemy"), 5);
        // The limits of 40 and 150 hold for both kinds together. A level with health alone could
        // meet them, hence the separate check for viruses.
        int pickups = count("Health") + count("Virus");
        EXPECT_GE(pickups, 40);
        EXPECT_LE(pickups, 150);
        EXPECT_GT(count("Virus"), 0);
    }
    EXPECT_EQ(game.t.Asset<engine::IntList>("skippableLevelsIndex").items,
              (std::vector<int>{0, 1, 2}));
}

// GameManager raises OnGameplayStart while it handles onLevelLoaded. Its scene binding exists
// before the follower is added, so at an equal order "start" would come first; the expected
// sequence needs the manager to be bound at a later order.
TEST(CommittedData, GameManagerStartsGameplayAfterLevelListenersAddedLater) {
    flow_test::FlowScene game;
    game.Load();
    // As a level instance's followers would: bound after the scene, at the default order.
    std::vector<std::string> calls;
    game.t.Asset<engine::Signal>("onLevelLoaded").AddListener([&] { calls.push_back("follower"); });
    game.t.Asset<engine::Signal>("OnGameplayStart").AddListener([&] { calls.push_back("start"); });
    game.Step(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"follower", "start"}));
}
