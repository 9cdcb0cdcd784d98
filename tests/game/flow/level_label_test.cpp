// The level label of the committed game scene: one space between the word and the number.

#include "engine/ui/text.h"
#include "tests/game/flow/flow_scene.h"

#include <gtest/gtest.h>

TEST(LevelLabel, ReadsLevelSpaceNumberFromLevelToLevel) {
    flow_test::FlowScene game;
    game.Boot();
    auto label = [&] {
        return game.t.world.Find("UI/LevelLabel")->GetComponent<engine::Text>()->text;
    };
    EXPECT_EQ(label(), "Level 1");
    game.Win();
    EXPECT_EQ(label(), "Level 2");
    game.Fail();
    EXPECT_EQ(label(), "Level 2");
}
