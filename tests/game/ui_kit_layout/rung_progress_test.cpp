// The hearts to the next rung and the next rung's prop under the committed scene's health bar.

#include "engine/backend/game_systems.h"
#include "engine/display/screen.h"
#include "engine/input/input.h"
#include "engine/ui/image.h"
#include "engine/vars/shared_value.h"
#include "engine/vars/signal.h"
#include "game/ui_kit/rung_progress_display.h"
#include "tests/support/test_world.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

using namespace engine;

namespace {

class RungProgress : public ::testing::Test {
  protected:
    RungProgress() {
        t.services.screen.SetSize(vec2(1080.f, 1920.f));
        AddGameSystems(t.world);
        t.assets.LoadAll(t.diag);
        std::ifstream file(std::string(IMMUNE_SOURCE_DIR) + "/assets/scenes/game.json");
        t.LoadScene(nlohmann::json::parse(file));
        t.Step(2);
    }

    void Hearts(int n) {
        for (int i = 0; i < n; ++i) t.Asset<Signal>("CollectedHealth").Raise();
        t.Step();
    }
    // "x" for a full pip, "." for an empty one.
    std::string Pips() {
        std::string out;
        for (int i = 1; i <= 5; ++i)
            out += t.world.Find("UI/HealthPips/Pip" + std::to_string(i))
                               ->GetComponent<Image>()
                               ->sprite == "pip_full"
                       ? "x"
                       : ".";
        return out;
    }
    std::string NextProp() { return t.world.Find("UI/NextProp")->GetComponent<Image>()->sprite; }
    int Rung() { return t.Asset<SharedInt>("playerUpgradeLevel").Value(); }

    testing_support::TestWorld t;
};

}  // namespace

TEST_F(RungProgress, PipsCountTheHeartsToTheNextRungAndTheBadgeShowsItsProp) {
    EXPECT_EQ(Pips(), ".....");
    EXPECT_EQ(NextProp(), "prop_mask");
    Hearts(2);
    EXPECT_EQ(Pips(), "xx...");
    Hearts(2);
    EXPECT_EQ(Pips(), "xxxx.");
    // The fifth climbs a rung: the pips start over and the badge shows what the next one adds.
    Hearts(1);
    ASSERT_EQ(Rung(), 1);
    EXPECT_EQ(Pips(), ".....");
    EXPECT_EQ(NextProp(), "prop_shield");
    Hearts(5);
    EXPECT_EQ(NextProp(), "prop_crown");  // the last new prop of the rung with cape and crown
    Hearts(5);
    ASSERT_EQ(Rung(), 3);
    EXPECT_EQ(NextProp(), "rung_top");
}

TEST_F(RungProgress, ARungLostByVirusesShowsThatRungsPropAgain) {
    Hearts(5);
    ASSERT_EQ(NextProp(), "prop_shield");
    for (int i = 0; i < 3; ++i) t.Asset<Signal>("CollectedVirus").Raise();
    t.Step();
    ASSERT_EQ(Rung(), 0);
    EXPECT_EQ(NextProp(), "prop_mask");
}

TEST_F(RungProgress, APropWithoutAnIconLeavesTheBadgeDark) {
    auto* display = t.world.Find("UI/HealthPips")->GetComponent<game::RungProgressDisplay>();
    display->propIcons.clear();
    Hearts(5);  // a change of rung makes it look again
    EXPECT_FALSE(t.world.Find("UI/NextProp")->GetComponent<Image>()->enabled());
    EXPECT_TRUE(display->NextPropSprite(1).empty());
}

TEST(RungProgressWiring, WithoutItsPlayerItSaysSoOnceAndShowsNothing) {
    testing_support::TestWorld t;
    t.LoadScene(nlohmann::json::parse(R"({"scene": "pips", "objects": [
        {"name": "Pips", "components": [{"type": "RungProgressDisplay"}]}]})"));
    t.Step(3);
    EXPECT_EQ(t.log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(t.log.Contains(LogLevel::Error,
                               "the rung progress on 'Pips' needs the player's PlayerManager"));
}
