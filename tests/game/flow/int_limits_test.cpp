// Shared ints of the level loop at the top of int: counting on saturates instead of wrapping
// around to the bottom, which would turn a lost race into a win or jump to another level.

#include "engine/vars/shared_value.h"
#include "game/flow/level_data.h"
#include "tests/game/flow/flow_scene.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

TEST(IntLimits, RivalsCountedAtTheTopOfIntStillFailTheRace) {
    flow_test::FlowScene game;
    game.Boot();
    game.t.Asset<game::LevelData>("levelData").countOfEnemiesReachedEnd = INT_MAX;
    game.Finish(1);
    EXPECT_EQ(game.t.Asset<game::LevelData>("levelData").countOfEnemiesReachedEnd, INT_MAX);
    EXPECT_FALSE(game.GameState());
    EXPECT_EQ(game.signals.Count("OnLevelFail"), 1);
}

TEST(IntLimits, NextLevelFromTheTopOfIntStaysThere) {
    flow_test::FlowScene game;
    game.Boot();
    game.t.Asset<engine::SharedInt>("currentLevel").SetValue(INT_MAX);
    game.signals.Clear();
    game.Raise("RequestNextLevel");
    EXPECT_EQ(game.signals.Of({"requestLevel"}),
              std::vector<std::string>{"requestLevel(" + std::to_string(INT_MAX) + ")"});
}
