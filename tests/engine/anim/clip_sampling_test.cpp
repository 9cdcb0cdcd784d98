/*
 * Loads small clips from JSON, samples them at chosen times into a one-joint pose and compares the
 * joint's position, rotation and scale with values worked out by hand. The list passed to Sample
 * gives the joint index for each curve, and -1 stands for a joint that is not there. The pose is
 * cleared before sampling, so its channel bits show what the clip itself wrote.
 */
#include "engine/anim/animation_clip.h"
#include "engine/anim/animation_pose.h"
#include "tests/engine/anim/anim_test.h"

#include <gtest/gtest.h>

using namespace engine;
using anim_test::json;

namespace {

// Position keys 0 -> 2 -> 2 (held) over 1 s, a step at 1.5, yaw 0 -> 90 authored in Euler
// degrees, scale 1 -> 3.
const json kClip = json::parse(R"({"type": "AnimationClip", "name": "Probe", "fields": {
  "length": 2, "curves": [{"path": "J",
    "position": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [2, 0, 0]},
                 {"time": 1.5, "value": [2, 0, 0]}, {"time": 1.5, "value": [5, 0, 0]}],
    "rotation": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [0, 90, 0]}],
    "scale": [{"time": 0, "value": [1, 1, 1]}, {"time": 2, "value": [3, 3, 3]}]}]}})");

// The first two fields are the input, the other three the expected x, yaw in degrees and uniform
// scale at that time.
struct Sample {
    bool loop;
    float time;
    float x;
    float yaw;
    float scale;
};

class ClipSampling : public ::testing::TestWithParam<Sample> {};

TEST_P(ClipSampling, InterpolatesLinearlyAndWrapsOrClamps) {
    testing_support::TestWorld t;
    t.LoadAssets({{"assets", json::array({kClip})}});
    AnimationClip& clip = t.Asset<AnimationClip>("Probe");
    // The JSON does not set loop, so the case sets it on the loaded asset. The world belongs to
    // this one test run, so the change does not reach other cases.
    clip.loop = GetParam().loop;
    AnimationPose pose;
    pose.Clear(1);
    clip.Sample(GetParam().time, {0}, pose);
    EXPECT_NEAR(pose[0].position.x, GetParam().x, 1e-5f);
    EXPECT_NEAR(ToEulerDegrees(pose[0].rotation).y, GetParam().yaw, 1e-3f);
    EXPECT_NEAR(pose[0].scale.x, GetParam().scale, 1e-5f);
    EXPECT_EQ(pose[0].channels, kChannelPosition | kChannelRotation | kChannelScale);
}

// At 0.25 s x is a quarter of the way to 2, yaw a quarter of 90 and scale an eighth of the way
// from 1 to 3: 0.5, 22.5 and 1.25. At exactly 1.5 s two position keys share the time and the later
// one wins, giving 5. Yaw has no key after 1 s and holds at 90.
INSTANTIATE_TEST_SUITE_P(
    Times, ClipSampling,
    ::testing::Values(Sample{false, 0.f, 0.f, 0.f, 1.f}, Sample{false, 0.25f, 0.5f, 22.5f, 1.25f},
                      Sample{false, 1.25f, 2.f, 90.f, 2.25f}, Sample{false, 1.5f, 5.f, 90.f, 2.5f},
                      Sample{false, 2.f, 5.f, 90.f, 3.f},
                      // Clamped: before the start and past the end.
                      Sample{false, -1.f, 0.f, 0.f, 1.f}, Sample{false, 7.f, 5.f, 90.f, 3.f},
                      // Wrapped: 2.5 shows 0.5, -0.5 shows 1.5.
                      Sample{true, 2.5f, 1.f, 45.f, 1.5f}, Sample{true, -0.5f, 5.f, 90.f, 2.5f}));

TEST(Clip, RotationTakesTheShorterArcWhateverTheAuthoredForm) {
    testing_support::TestWorld t;
    // 350 -> 10 degrees of yaw passes through 0, not 180; the second key is a quaternion.
    t.LoadAssets(json::parse(R"({"assets": [{"type": "AnimationClip", "name": "Turn", "fields": {
      "curves": [{"path": "J", "rotation": [{"time": 0, "value": [0, 350, 0]},
                                            {"time": 1, "value": [0, 0.0871557, 0, 0.9961947]}]}]}}]})"));
    AnimationPose pose;
    pose.Clear(1);
    // The quaternion is (0, sin 5°, 0, cos 5°), a yaw of 10 degrees. Halfway from 350, which is
    // -10, to 10 is 0, hence the comparison with the identity.
    t.Asset<AnimationClip>("Turn").Sample(0.5f, {0}, pose);
    EXPECT_LT(Angle(pose[0].rotation, kIdentity), 1e-2f);
    EXPECT_EQ(pose[0].channels, kChannelRotation);
}

TEST(Clip, CurvesOfMissingJointsAreSkipped) {
    testing_support::TestWorld t;
    t.LoadAssets({{"assets", json::array({kClip})}});
    AnimationPose pose;
    pose.Clear(1);
    // The curve's joint index is -1, so sampling must leave joint 0 alone, with no channel bit
    // set.
    t.Asset<AnimationClip>("Probe").Sample(0.5f, {-1}, pose);
    EXPECT_EQ(pose[0].channels, 0);
}

}  // namespace
