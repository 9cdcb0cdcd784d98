// The loop-change hook asks to move on on every update after its state's first full loop.

#include "game/presentation/state_machine_loop_change_bhv.h"

#include "tests/game/presentation/hooked_animator.h"

#include <gtest/gtest.h>

#include <string>

using nlohmann::json;

namespace {

// Frames of a quarter second against a state of one second per cycle: exact normalized times.
constexpr float kQuarter = 0.25f;

// The hook's field names the trigger it sets. Without the transition nothing in the graph uses
// that trigger up, so a test can see each firing; with it, the graph moves to Run with no blend.
json Graph(bool leaveOnTrigger) {
    json intro = {
        {"name", "Intro"},
        {"hooks",
         {{{"type", "StateMachineLoopChangeBhv"}, {"fields", {{"stateAfterLoop", "next"}}}}}}};
    if (leaveOnTrigger)
        intro["transitions"] = {
            {{"to", "Run"}, {"duration", 0}, {"conditions", {{{"parameter", "next"}}}}}};
    return {{"parameters", {{{"name", "next"}, {"type", "Trigger"}}}},
            {"layers", {{{"name", "Body"}, {"states", {intro, {{"name", "Run"}}}}}}}};
}

}  // namespace

TEST(StateMachineLoopChangeBhv, FiresOnEveryUpdateOnlyOnceNormalizedTimePassesOne) {
    presentation_test::HookedAnimator runner(Graph(false), kQuarter);
    engine::Animator& animator = runner.Animator();
    // Eight frames of 0.25 run from 0.25 to 2. Frame 4 lands on exactly 1 and must not fire; frame
    // 5, at 1.25, is the first that does.
    for (int frame = 1; frame <= 8; ++frame) {
        SCOPED_TRACE(frame);
        runner.t.Step();
        const float normalized = animator.NormalizedTime();
        EXPECT_FLOAT_EQ(normalized, kQuarter * float(frame));
        EXPECT_EQ(animator.GetBool("next"), normalized > 1.f);
        // Cleared after each check, so a trigger found set on the next frame comes from a new
        // firing.
        animator.ResetTrigger("next");
    }
}

TEST(StateMachineLoopChangeBhv, StopsOnceTheGraphLeavesTheState) {
    presentation_test::HookedAnimator runner(Graph(true), kQuarter);
    engine::Animator& animator = runner.Animator();
    // Five steps reach 1.25: the trigger is set, but the graph takes the transition only on the
    // following step.
    runner.t.Step(5);
    EXPECT_EQ(animator.CurrentStateName(), "Intro");
    EXPECT_TRUE(animator.GetBool("next"));
    runner.t.Step();
    EXPECT_EQ(animator.CurrentStateName(), "Run");
    // Two more seconds in Run would show a hook that went on firing after its state was left.
    runner.t.Step(8);
    EXPECT_FALSE(animator.GetBool("next"));
    EXPECT_EQ(animator.CurrentStateName(), "Run");
}
