/*
 * Loads a scene from JSON in which a runner carries both a library follower and a controller, and
 * checks the runner's position after each frame, so the controller has to drive the follower
 * through its public movement. A second world leaves the follower out and counts one logged error
 * per frame.
 */
#include "game/track/player_controller.h"
#include "tests/game/track_follow/follow_fixtures.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace follow_test {
namespace {

TEST(PlayerController, SpeedThreeAtSixtyFramesPerSecondAdvancesFiveHundredthsPerFrame) {
    testing_support::TestWorld t;
    nlohmann::json scene = {
        {"scene", "sample"},
        {"objects",
         {{{"name", "Track"},
           {"tag", "Track"},
           {"components",
            {{{"type", "TrackInfo"},
              {"fields",
               {{"Track", {{"_points", {{0, 0, 0}, {0, 0, 4}, {0, 0, 8}, {0, 0, 12}}}}}}}}}}},
          {{"name", "Runner"},
           {"components",
            {{{"type", "LibraryTrackFollow"}, {"fields", {{"TrackInfo", "Track:TrackInfo"}}}},
             {{"type", "PlayerController"}, {"fields", {{"Speed", 3}}}}}}}}}};
    engine::Object* runner = t.LoadScene(scene).at(1);

    // Ten frames reach z = 0.5, far short of the end of a 12-unit track, so the end rule stays out
    // of the result. Checking every frame catches uneven steps that a final check would miss.
    for (int frame = 1; frame <= 10; ++frame) {
        t.Step();
        EXPECT_NEAR(runner->transform.Position().z, 0.05f * static_cast<float>(frame), 1e-5f);
    }
}

TEST(PlayerController, WithoutALibraryFollowerEveryUpdateFails) {
    testing_support::TestWorld t;
    engine::Object& runner = t.world.CreateObject("Runner");
    runner.AddComponent<game::PlayerController>();
    t.Step(2);
    EXPECT_EQ(t.log.Count(engine::LogLevel::Error), 2);
    EXPECT_TRUE(t.log.Contains("Update on Runner (PlayerController) failed: missing reference"));
}

}  // namespace
}  // namespace follow_test
