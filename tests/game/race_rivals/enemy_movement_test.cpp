/*
 * Checks how far and how fast rivals run: held after a level load, in a burst at high speed once
 * gameplay starts, then at normal speed. Expected distances are a speed factor times kBaseSpeed
 * times seconds, with seconds turned into frame counts through kFramesPerSecond. Race takes a
 * scene without pickups through the load and the start; tests that need the state before or
 * between those calls use RivalScene directly.
 */
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "tests/game/race_rivals/rival_scene.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace rivals_test {
namespace {

// Has to match the frame step of the test world, or every expected distance and the end of the
// burst shift.
constexpr int kFramesPerSecond = 60;

// The unnamed namespace keeps this apart from the struct of the same name in the AI tests, which
// takes pickups.
struct Race : RivalScene {
    explicit Race(int count = 1) : RivalScene({}, count) {
        LoadLevel();
        StartGameplay();
    }
};

struct BurstCase {
    float timeToSlowDown;
};

class Burst : public testing::TestWithParam<BurstCase> {};

TEST_P(Burst, RunsAtHighSpeedForTheBurstThenAtNormalSpeed) {
    RivalScene s({});
    s.t.Asset<engine::SharedFloat>("timeToSlowDown").SetValue(GetParam().timeToSlowDown);
    s.LoadLevel();
    s.StartGameplay();
    const Rival& rival = s.rivals[0];
    // Gives 120 frames for 2 seconds and 30 for 0.5. A length that is not a whole number of frames
    // would be cut down here.
    const int burstFrames = int(GetParam().timeToSlowDown * kFramesPerSecond);
    s.Step(burstFrames - 1);
    EXPECT_EQ(rival.Speed(), kHighSpeed);
    // The last frame of the burst is still run at high speed and the switch comes after it, so the
    // distance is the full burst although the factor already reads normal.
    s.Step();
    const float burst = kHighSpeed * kBaseSpeed * GetParam().timeToSlowDown;
    EXPECT_NEAR(rival.Distance(), burst, 1e-3f);
    EXPECT_EQ(rival.Speed(), kNormalSpeed);
    s.Step(kFramesPerSecond);
    EXPECT_NEAR(rival.Distance(), burst + kNormalSpeed * kBaseSpeed, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Lengths, Burst, testing::Values(BurstCase{2.f}, BurstCase{0.5f}));

TEST(EnemyMovement, HoldsAtHighSpeedFromALevelLoadUntilGameplayStarts) {
    RivalScene s({});
    const Rival& rival = s.rivals[0];
    s.LoadLevel();
    s.Step(30);
    EXPECT_EQ(rival.Speed(), kHighSpeed);
    // The high factor is only set in advance; without the start signal the rival covers no
    // distance.
    EXPECT_EQ(rival.Distance(), 0.f);

    s.StartGameplay();
    // Three seconds outlast the burst, so the next load has a normal speed to reset.
    s.Step(3 * kFramesPerSecond);
    EXPECT_EQ(rival.Speed(), kNormalSpeed);
    s.LoadLevel();
    s.Step(30);
    EXPECT_EQ(rival.Speed(), kHighSpeed);
    EXPECT_EQ(rival.Distance(), 0.f);
}

TEST(EnemyMovement, APauseStopsTheRivalAndItsBurstTimer) {
    Race s;
    const Rival& rival = s.rivals[0];
    s.Step(kFramesPerSecond);
    const float distance = rival.Distance();
    s.t.world.time.timeScale = 0.f;
    // The burst lasts 2 seconds in all, so a timer that ran on during these 5 would end it. One
    // second was used before the pause and the other follows it.
    s.Step(5 * kFramesPerSecond);
    EXPECT_EQ(rival.Distance(), distance);
    EXPECT_EQ(rival.Speed(), kHighSpeed);

    s.t.world.time.timeScale = 1.f;
    s.Step(kFramesPerSecond);
    EXPECT_NEAR(rival.Distance(), kHighSpeed * kBaseSpeed * kTimeToSlowDown, 1e-3f);
    EXPECT_EQ(rival.Speed(), kNormalSpeed);
}

TEST(EnemyMovement, StopsAtItsOwnFinishWhileTheOthersRunOn) {
    Race s(2);
    s.Step(30);
    // Raises the rival's own copy of the signal, which the other rival does not hear.
    s.rivals[0].Own(s.Signal("enemyReachedEndTrackInstancer")).Raise();
    const float finished = s.rivals[0].Distance();
    const float running = s.rivals[1].Distance();
    s.Step(30);
    EXPECT_EQ(s.rivals[0].Distance(), finished);
    // A finished rival is stopped without changing its factor, so zero speed is no test for having
    // finished.
    EXPECT_EQ(s.rivals[0].Speed(), kHighSpeed);
    EXPECT_GT(s.rivals[1].Distance(), running);
}

struct PresetCase {
    std::string name;
    void (game::EnemyMovement::*handler)();
    float factor;
};

class Presets : public testing::TestWithParam<PresetCase> {};

TEST_P(Presets, SwitchOneRivalsFactorAtOnce) {
    Race s(2);
    Rival& switched = s.rivals[0];
    (switched.movement->*GetParam().handler)();
    // Read after the switch but before a frame, so the whole distance measured below is run at the
    // new factor: 30 frames, half a second.
    const float before = switched.Distance();
    s.Step(30);
    EXPECT_EQ(switched.Speed(), GetParam().factor);
    EXPECT_NEAR(switched.Distance() - before, GetParam().factor * kBaseSpeed / 2.f, 1e-3f);
    EXPECT_EQ(s.rivals[1].Speed(), kHighSpeed);
}

INSTANTIATE_TEST_SUITE_P(
    Handlers, Presets,
    testing::Values(PresetCase{"Low", &game::EnemyMovement::SwitchToLowSpeed, kLowSpeed},
                    PresetCase{"Normal", &game::EnemyMovement::SwitchToNormalSpeed, kNormalSpeed},
                    PresetCase{"High", &game::EnemyMovement::SwitchToHighSpeed, kHighSpeed}),
    [](const testing::TestParamInfo<PresetCase>& info) { return info.param.name; });

TEST(EnemyMovement, ARivalWithoutTrackFollowerFailsWithItsNameAndTheOthersRunOn) {
    RivalScene s({}, 2);
    // Removes just the follower and keeps the rest of the rival, so its movement still updates and
    // has to report what is missing.
    s.t.world.Destroy(*s.rivals[0].follow);
    s.LoadLevel();
    s.StartGameplay();
    s.Step(30);
    EXPECT_TRUE(s.t.log.Contains(
        engine::LogLevel::Error,
        "Update on Rival 0 (EnemyMovement) failed: missing reference to TrackFollow"));
    EXPECT_EQ(s.rivals[0].root->transform.Position(), vec3(0.f));
    EXPECT_NEAR(s.rivals[1].Distance(), kHighSpeed * kBaseSpeed / 2.f, 1e-3f);
}

}  // namespace
}  // namespace rivals_test
