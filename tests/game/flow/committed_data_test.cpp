// The committed level set, shared values and game scene load and check clean (the level set
// is held to its rules by the data checks).

#include "engine/core/world.h"
#include "engine/data/asset_database.h"
#include "engine/data/scene_loader.h"
#include "engine/vars/signal.h"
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
