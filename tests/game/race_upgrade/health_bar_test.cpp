// The health bar fills one part in N per step, N being the level's "Health" pickups.

#include "game/race/health_bar.h"
#include "engine/ui/image.h"
#include "tests/game/race_upgrade/ladder_scene.h"

#include <gtest/gtest.h>

using ladder_test::LadderScene;

namespace {

// Frames that finish a 0.3 s fill.
constexpr int kFillFrames = 20;

float Fill(const LadderScene& scene) {
    return scene.Component<engine::Image>("HUD/Bar").fillAmount;
}

}  // namespace

// Three of the scene's five pickups are tagged Health, so a step is worth a third. The fourth step
// expects 1 again: the bar stops at full.
TEST(HealthBar, FillsInStepsOfOnePerHealthPickupAndStaysFull) {
    LadderScene scene;
    scene.LoadLevel();
    EXPECT_EQ(scene.Component<game::HealthBar>("HUD/Bar").maxLevels, 3);
    EXPECT_EQ(Fill(scene), 0.f);
    for (float expected : {1.f / 3.f, 2.f / 3.f, 1.f, 1.f}) {
        scene.Raise("barStep");
        scene.t.Step();
        // A single frame after the step the bar already shows something, so the fill starts at
        // once and then grows.
        EXPECT_GT(Fill(scene), 0.f);
        scene.t.Step(kFillFrames);
        EXPECT_FLOAT_EQ(Fill(scene), expected);
    }
}

// Five frames leave the fill unfinished. The further frames after the reload prove that the old
// fill was stopped, since otherwise it would climb to a third again.
TEST(HealthBar, ALevelLoadEmptiesItAtOnceEvenMidFill) {
    LadderScene scene;
    scene.LoadLevel();
    scene.Raise("barStep");
    scene.t.Step(5);
    scene.LoadLevel();
    EXPECT_EQ(Fill(scene), 0.f);
    scene.t.Step(kFillFrames);
    EXPECT_EQ(Fill(scene), 0.f);
    EXPECT_EQ(scene.Component<game::HealthBar>("HUD/Bar").currentLevel, 0);
}

// Only the tags are changed and the names stay, so the count goes by tag. With N at 0 there is no
// step size, and the step ends in an error.
TEST(HealthBar, ALevelWithoutHealthPickupsReportsTheStepAndLeavesTheBarEmpty) {
    LadderScene scene([](nlohmann::json& s) {
        for (auto& pickup : s["objects"][3]["children"]) pickup["tag"] = "Virus";
    });
    scene.LoadLevel();
    scene.Raise("barStep");
    scene.t.Step(kFillFrames);
    EXPECT_EQ(Fill(scene), 0.f);
    EXPECT_TRUE(
        scene.t.log.Contains(engine::LogLevel::Error, "HealthBar.OnLevelChanged on HUD/Bar"));
    EXPECT_TRUE(scene.t.log.Contains("the level has no \"Health\" pickup"));
}
