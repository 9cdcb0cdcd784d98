// What the player sees of the race in the committed game scene: the rung effects that go with a
// step up or down, and the place badge popping on a change of place.

#include "engine/backend/game_systems.h"
#include "engine/ui/image.h"
#include "engine/vars/signal.h"
#include "game/race/player_position_manager.h"
#include "tests/support/test_world.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace engine;
using nlohmann::json;

namespace {

struct GameScene {
    GameScene() {
        AddGameSystems(t.world);
        t.assets.LoadAll(t.diag);
        EXPECT_FALSE(t.diag.HasErrors()) << t.diag.Format();
        std::ifstream file(std::string(IMMUNE_SOURCE_DIR) + "/assets/scenes/game.json");
        t.LoadScene(json::parse(file));
        t.Step(30);
    }
    void Raise(const std::string& signal, int times = 1) {
        for (int i = 0; i < times; ++i) t.Asset<Signal>(signal).Raise();
    }
    Object& Find(const std::string& path) { return *t.world.Find(path); }

    testing_support::TestWorld t;
};

}  // namespace

TEST(RaceView, AStepUpGlowsGoldAndAStepDownPuffsGrey) {
    GameScene game;
    Object& fx = game.Find("Player/Body/UpgradeFX");
    Object& glow = game.Find("Player/Body/UpgradeFX/Glow");
    Object& puff = game.Find("Player/Body/UpgradeFX/Puff");
    EXPECT_FALSE(fx.ActiveSelf()) << "the level load plays no effect";

    game.Raise("CollectedHealth", 5);
    EXPECT_TRUE(fx.ActiveInHierarchy());
    EXPECT_TRUE(glow.ActiveInHierarchy());
    EXPECT_FALSE(puff.ActiveInHierarchy());

    game.Raise("CollectedVirus", 3);
    EXPECT_TRUE(puff.ActiveInHierarchy());
    EXPECT_FALSE(glow.ActiveInHierarchy());

    // Back to rung 0 at the next level, quietly: the next step up glows again.
    game.Raise("CollectedHealth", 5);
    game.Raise("ReachedEndTrack");
    game.Raise("OnHideEndGamePanel");
    game.t.Step(3);
    game.Raise("CollectedHealth", 5);
    EXPECT_TRUE(glow.ActiveInHierarchy());
    for (const LogLine& line : game.t.log.Lines())
        if (line.level == LogLevel::Error) ADD_FAILURE() << line.text;
}

TEST(RaceView, TheBadgePopsWhenThePlaceChanges) {
    GameScene game;
    Object& badge = game.Find("UI/PlaceBadge");
    auto* image = badge.GetComponent<Image>();
    // The ranking holds still, so that the test alone changes the picture.
    game.Find("Ranking").GetComponent<game::PlayerPositionManager>()->SetEnabled(false);
    const vec3 rest = badge.transform.LocalScale();
    game.t.Step(5);
    EXPECT_EQ(badge.transform.LocalScale(), rest) << "a place held does not pop";
    image->sprite = image->sprite == "place_1" ? "place_2" : "place_1";
    game.t.Step();
    EXPECT_GT(badge.transform.LocalScale().x, rest.x * 1.1f);
    game.t.Step(40);
    EXPECT_NEAR(badge.transform.LocalScale().x, rest.x, 1e-4f) << "and settles back";
}
