/*
 * Plays presses, drags and releases to the InputHandler and checks the sideways step it writes and
 * the offset the body ends with. Each pointer call takes one frame. In it the pixels travelled, as
 * a fraction of the screen width and times the gain, are smoothed by Snappiness into the shared
 * "horizontal" value, which the body's HorizontalMovment adds up. Race loads a level and starts
 * gameplay first, because the body holds still until then.
 */
#include "engine/vars/signal.h"
#include "tests/game/race_movement/movement_scene.h"

#include <gtest/gtest.h>

#include <vector>

namespace movement_test {
namespace {

// Steering gain of the scene: a drag over the whole screen width moves the runner 5 units.
constexpr float kGain = 5.f;

struct Race : MovementScene {
    Race() {
        LoadLevel();
        StartGameplay();
    }
    float Horizontal() { return Float("horizontal").Value(); }
    void AllowSteering(bool on) { t.Asset<engine::SharedBool>("allowHorizontal").SetValue(on); }
};

TEST(InputHandler, AtFullSnappinessTheOffsetFollowsTheDraggedFractionOfTheScreen) {
    Race s;
    s.Press(500.f);
    EXPECT_EQ(s.Horizontal(), 0.f);
    // The drags are +50, +50, +100 and -50 pixels, 150 in all, and the release adds nothing: 0.15
    // of the screen times 5 is 0.75.
    for (float x : {550.f, 600.f, 700.f, 650.f}) s.DragTo(x);
    s.Release(650.f);
    EXPECT_NEAR(s.Offset(), 150.f / kScreenWidth * kGain, 1e-4f);
}

struct SmoothingCase {
    float snappiness;
    std::vector<float> steps;  // the drag frame, then frames holding still
};

class Smoothing : public testing::TestWithParam<SmoothingCase> {};

// Each frame closes the Snappiness share of the gap to the new target. At 0.25 the drag frame
// gives 0.25 * 0.5 = 0.125, and every still frame keeps three quarters: 0.09375, then 0.0703125.
TEST_P(Smoothing, HoldingStillBringsTheStepToZeroAndLiftingZeroesIt) {
    Race s;
    s.Float("Snappiness").SetValue(GetParam().snappiness);
    s.Press(500.f);
    s.DragTo(600.f);
    // Checked before stepping, because the first expected value belongs to the drag's own frame.
    for (float expected : GetParam().steps) {
        EXPECT_NEAR(s.Horizontal(), expected, 1e-5f);
        s.Step();
    }
    EXPECT_EQ(s.input->inputDelta.z, 1.f);
    s.Release(600.f);
    EXPECT_EQ(s.input->inputDelta.x, 0.f);
    EXPECT_EQ(s.Horizontal(), 0.f);
    const float offset = s.Offset();
    s.Step(30);
    EXPECT_EQ(s.Offset(), offset);
}

// A 100 pixel drag is 0.1 of the screen, 0.5 units at full snappiness.
INSTANTIATE_TEST_SUITE_P(Snappiness, Smoothing,
                         testing::Values(SmoothingCase{1.f, {0.5f, 0.f, 0.f}},
                                         SmoothingCase{0.5f, {0.25f, 0.125f, 0.0625f}},
                                         SmoothingCase{0.25f, {0.125f, 0.09375f, 0.0703125f}}));

TEST(InputHandler, NotTouchingDecaysTheSmoothedDisplacementWithoutSteering) {
    Race s;
    s.Float("Snappiness").SetValue(0.5f);
    s.Press(500.f);
    s.DragTo(600.f);
    s.Release(600.f);
    const float lifted = s.input->lastDeltaX;
    s.Step(60);
    EXPECT_LT(s.input->lastDeltaX, lifted);
    // At 0.5 the value halves each frame; after 60 frames it is tiny but still a float above 0.
    EXPECT_GT(s.input->lastDeltaX, 0.f);
    EXPECT_EQ(s.input->inputDelta.x, 0.f);
}

TEST(InputHandler, MouseDownGoesOutOnTheFirstPressOfEachLevel) {
    Race s;
    int raised = 0;
    s.t.Asset<engine::Signal>("mouseDown").AddListener([&] { ++raised; });
    s.Step(5);
    EXPECT_EQ(raised, 0);
    s.Press(500.f);
    s.Release(500.f);
    s.Press(300.f);
    s.Release(300.f);
    EXPECT_EQ(raised, 1);

    // Loading a level arms the signal again; two presses without a release between them still
    // raise it once.
    s.LoadLevel();
    s.Press(500.f);
    s.Press(500.f);
    EXPECT_EQ(raised, 2);
}

TEST(InputHandler, SteeringSwitchedOffStopsTheRunnerAndADragMustStartAgain) {
    Race s;
    s.Press(500.f);
    s.DragTo(600.f);
    EXPECT_NEAR(s.Horizontal(), 0.5f, 1e-5f);

    s.AllowSteering(false);
    s.DragTo(700.f);
    EXPECT_EQ(s.Horizontal(), 0.f);
    EXPECT_EQ(s.input->inputDelta.x, 0.f);
    const float offset = s.Offset();
    s.DragTo(900.f);
    s.Step(10);
    EXPECT_EQ(s.Offset(), offset);

    // Back on while the finger is still down: the finger's travel meanwhile does not count.
    s.AllowSteering(true);
    // The drag was dropped when steering went off, so moving on from 900 to 950 gives no step.
    // Only a new press gives a starting point: 500 to 400 is -0.1 of the screen, or -0.5 units.
    s.DragTo(950.f);
    EXPECT_EQ(s.Offset(), offset);
    s.Release(950.f);
    s.Press(500.f);
    s.DragTo(400.f);
    EXPECT_NEAR(s.Offset(), offset - 0.5f, 1e-4f);
}

}  // namespace
}  // namespace movement_test
