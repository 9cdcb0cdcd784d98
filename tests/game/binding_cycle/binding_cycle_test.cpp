// A binding cycle the data check cannot see, made at run time: "requestLevel" reaching the handler
// that raises it again. The game names the chain, refuses the raise that closes the loop, and
// goes on: the level still loads and the race runs.

#include "engine/core/log.h"
#include "engine/vars/signal.h"
#include "game/flow/level_manager_debugger.h"
#include "game/track/track_follow.h"
#include "tests/support/game_world.h"

#include <gtest/gtest.h>

namespace {

TEST(BindingCycle, IsRefusedWithItsChainAndTheGameGoesOn) {
    engine::LogCapture log;
    testing_support::GameWorld game(0);
    auto* front = game.world.FindComponent<game::LevelManagerDebugger>(true);
    ASSERT_TRUE(front);
    game.assets.Find<engine::IntSignal>("requestLevel")
        ->AddListener([front](int) { front->ReloadLevelRaise(); }, "cycle", 0, front);
    game.RunIntoRace(1.0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "'requestLevel' raised inside its own dispatch 8 deep, a binding "
                             "cycle (requestLevel > requestLevel"));
    const auto* player = game.world.Find("Player")->GetComponent<game::TrackFollow>();
    EXPECT_GT(player->_dist, 0.f);
}

}  // namespace
