/*
 * Checks when an animator moves between states and how poses mix while it does. Each test loads a
 * small graph, spawns a runner, sets parameters and steps frames of 1/8 s, then reads the state's
 * name, its normalized time and the joints. Parameters are looked at during a step, and the frame
 * that enters a state leaves its clock where it starts, so five steps after a trigger show four
 * frames of play. Transitions with a duration of 0 cut at once; the others fade, and the fade
 * tests follow the weight frame by frame. A table of cases covers the condition modes.
 */
#include "tests/engine/anim/anim_test.h"

#include <functional>

using namespace engine;
using anim_test::AnimTest;
using anim_test::json;

namespace {

// Idle and Walk, with the any-state transition into Walk fired by the trigger "walk".
const json kWalkGraph = json::parse(R"({
  "parameters": [{"name": "walk", "type": "Trigger"}, {"name": "cheer", "type": "Trigger"}],
  "layers": [{"name": "Body", "defaultState": "Idle",
    "states": [{"name": "Idle", "clip": "Left"},
               {"name": "Walk", "clip": "SlideLoop",
                "transitions": [{"to": "Cheer", "conditions": [{"parameter": "cheer"}], "duration": 0}]},
               {"name": "Cheer", "clip": "Right"}],
    "anyStateTransitions": [{"to": "Walk", "conditions": [{"parameter": "walk"}], "duration": 0}]}]})");

class AnimatorTransitions : public AnimTest {};

TEST_F(AnimatorTransitions, ATriggerFiresItsTransitionAndIsConsumedByIt) {
    LoadGraph(kWalkGraph);
    Animator& a = Spawn();
    t.Step();
    EXPECT_EQ(a.CurrentStateName(), "Idle");
    EXPECT_FLOAT_EQ(HipsX(a), -1.f);
    a.SetTrigger("walk");
    t.Step();
    EXPECT_EQ(a.CurrentStateName(), "Walk");
    // GetBool also reads a trigger, so it can show that the transition used it up.
    EXPECT_FALSE(a.GetBool("walk"));
    t.Step(2);
    // The step that entered Walk left it at 0; only these two count, giving 0.25. The slide moves
    // 1 unit in 1 s, so x is the same number.
    EXPECT_FLOAT_EQ(a.NormalizedTime(), 2 * anim_test::kFrame);
    EXPECT_FLOAT_EQ(HipsX(a), 2 * anim_test::kFrame);
}

TEST_F(AnimatorTransitions, AnUnusedTriggerStaysSetUntilUsedOrReset) {
    LoadGraph(kWalkGraph);
    Animator& a = Spawn();
    a.SetTrigger("cheer");  // only Walk leads to Cheer
    t.Step(3);
    EXPECT_EQ(a.CurrentStateName(), "Idle");
    EXPECT_TRUE(a.GetBool("cheer"));
    // Walk has the transition that the trigger was waiting for, so the next step goes straight on
    // to Cheer.
    a.Play("Walk");
    t.Step();
    EXPECT_EQ(a.CurrentStateName(), "Cheer");
    EXPECT_FALSE(a.GetBool("cheer"));

    a.Play("Walk");
    a.SetTrigger("cheer");
    // Cleared before any step could see it, so Walk has no reason to leave.
    a.ResetTrigger("cheer");
    t.Step();
    EXPECT_EQ(a.CurrentStateName(), "Walk");
}

TEST_F(AnimatorTransitions, ReTriggeringTheCurrentStateFromAnyStateRestartsIt) {
    LoadGraph(kWalkGraph);
    Animator& a = Spawn();
    a.SetTrigger("walk");
    t.Step(5);
    // One step to enter Walk and four to play it. The clock must be above 0 here for the restart
    // below to show.
    EXPECT_FLOAT_EQ(a.NormalizedTime(), 4 * anim_test::kFrame);
    a.SetTrigger("walk");
    t.Step();
    EXPECT_EQ(a.CurrentStateName(), "Walk");
    EXPECT_FLOAT_EQ(a.NormalizedTime(), 0.f);
    EXPECT_FALSE(a.GetBool("walk"));
}

TEST_F(AnimatorTransitions, AnyStateTransitionsMayBeBarredFromRestartingTheirState) {
    // A copy is changed, because the other tests share the constant graph.
    json graph = kWalkGraph;
    graph["layers"][0]["anyStateTransitions"][0]["canTransitionToSelf"] = false;
    LoadGraph(graph);
    Animator& a = Spawn();
    a.SetTrigger("walk");
    t.Step(5);
    a.SetTrigger("walk");
    t.Step();
    // Walk plays on: four frames from the first five steps and one more, 0.625. Since no
    // transition fired, the trigger is still set.
    EXPECT_FLOAT_EQ(a.NormalizedTime(), 5 * anim_test::kFrame);
    EXPECT_TRUE(a.GetBool("walk"));
}

// One row of the table: the parameter's type and the condition's mode as the graph spells them,
// the threshold, what to do to the animator before its step, and whether the transition should
// then fire.
struct ConditionCase {
    const char* type;
    const char* mode;
    float threshold;
    std::function<void(Animator&)> set;
    bool fires;
};

class AnimatorConditions : public AnimTest, public ::testing::WithParamInterface<ConditionCase> {};

// Builds two states, A and B, joined by a single condition on the parameter p. The duration is 0,
// so one step decides the result and the state's name alone shows it.
TEST_P(AnimatorConditions, FireTheirTransitionOnlyWhenTheyHold) {
    const ConditionCase& c = GetParam();
    LoadGraph(
        {{"parameters", json::array({{{"name", "p"}, {"type", c.type}}})},
         {"layers",
          json::array(
              {{{"states",
                 json::array({{{"name", "A"},
                               {"transitions",
                                json::array({{{"to", "B"},
                                              {"duration", 0},
                                              {"conditions",
                                               json::array({{{"parameter", "p"},
                                                             {"mode", c.mode},
                                                             {"threshold", c.threshold}}})}}})}},
                              {{"name", "B"}}})}}})}});
    Animator& a = Spawn();
    c.set(a);
    t.Step();
    EXPECT_EQ(a.CurrentStateName(), c.fires ? "B" : "A");
}

// These three make the set function of a row. The value is captured by copy because the row keeps
// the function long after the helper has returned.
auto Float(float v) {
    return [v](Animator& a) { a.SetFloat("p", v); };
}
auto Int(int v) {
    return [v](Animator& a) { a.SetInteger("p", v); };
}
auto Bool(bool v) {
    return [v](Animator& a) { a.SetBool("p", v); };
}

// Modes come in pairs, one row that holds and one that does not. The failing Greater and Less rows
// use the threshold itself, such as 0.5 against 0.5, so both comparisons must be strict. The last
// row sets nothing, since an untouched trigger must not fire.
INSTANTIATE_TEST_SUITE_P(
    Modes, AnimatorConditions,
    ::testing::Values(ConditionCase{"Float", "Greater", 0.5f, Float(0.6f), true},
                      ConditionCase{"Float", "Greater", 0.5f, Float(0.5f), false},
                      ConditionCase{"Float", "Less", 0.5f, Float(0.4f), true},
                      ConditionCase{"Float", "Less", 0.5f, Float(0.5f), false},
                      ConditionCase{"Int", "Equals", 2, Int(2), true},
                      ConditionCase{"Int", "Equals", 2, Int(3), false},
                      ConditionCase{"Int", "NotEqual", 2, Int(3), true},
                      ConditionCase{"Int", "NotEqual", 2, Int(2), false},
                      ConditionCase{"Int", "Greater", 2, Int(3), true},
                      ConditionCase{"Int", "Greater", 2, Int(2), false},
                      ConditionCase{"Int", "Less", 2, Int(1), true},
                      ConditionCase{"Int", "Less", 2, Int(2), false},
                      ConditionCase{"Bool", "If", 0, Bool(true), true},
                      ConditionCase{"Bool", "If", 0, Bool(false), false},
                      ConditionCase{"Bool", "IfNot", 0, Bool(false), true},
                      ConditionCase{"Bool", "IfNot", 0, Bool(true), false},
                      ConditionCase{"Trigger", "If", 0, [](Animator& a) { a.SetTrigger("p"); },
                                    true},
                      ConditionCase{"Trigger", "If", 0, [](Animator&) {}, false}));

TEST_F(AnimatorTransitions, AllConditionsOfATransitionMustHold) {
    LoadGraph(json::parse(R"({
      "parameters": [{"name": "go", "type": "Trigger"}, {"name": "speed", "type": "Float"}],
      "layers": [{"states": [{"name": "A", "transitions": [{"to": "B", "duration": 0, "conditions": [
                    {"parameter": "go"}, {"parameter": "speed", "mode": "Greater", "threshold": 1}]}]},
                  {"name": "B"}]}]})"));
    Animator& a = Spawn();
    a.SetTrigger("go");
    t.Step();
    EXPECT_EQ(a.CurrentStateName(), "A");
    EXPECT_TRUE(a.GetBool("go"));  // not consumed: its transition did not fire
    // The trigger from before the first step is still waiting, so raising speed above 1 completes
    // the pair without setting it again.
    a.SetFloat("speed", 2.f);
    t.Step();
    EXPECT_EQ(a.CurrentStateName(), "B");
    EXPECT_FALSE(a.GetBool("go"));
}

TEST_F(AnimatorTransitions, ExitTimeWaitsForTheEndOfAOneShotClip) {
    LoadGraph(json::parse(R"({"layers": [{"states": [
        {"name": "Once", "clip": "Slide", "transitions": [{"to": "After", "hasExitTime": true, "exitTime": 1, "duration": 0}]},
        {"name": "After", "clip": "Right"}]}]})"));
    Animator& a = Spawn();
    // Seven frames are 0.875 of the clip, short of the exit time of 1; the eighth reaches it
    // exactly. The transition has no conditions, so time alone fires it.
    t.Step(7);
    EXPECT_EQ(a.CurrentStateName(), "Once");
    t.Step();
    EXPECT_EQ(a.CurrentStateName(), "After");
    EXPECT_FLOAT_EQ(HipsX(a), 1.f);
}

TEST_F(AnimatorTransitions, ALoopingStateChecksAnExitTimeBelowOneOncePerLoop) {
    LoadGraph(json::parse(R"({"parameters": [{"name": "tired", "type": "Bool"}],
      "layers": [{"states": [
        {"name": "Run", "clip": "SlideLoop", "transitions": [{"to": "Stop", "hasExitTime": true, "exitTime": 0.5,
                                                              "duration": 0, "conditions": [{"parameter": "tired"}]}]},
        {"name": "Stop"}]}]})"));
    Animator& a = Spawn();
    t.Step(6);  // 0.75: the exit point of the first loop went by while not tired
    // The clock is already past 0.5, so a plain check for a time of at least 0.5 would leave Run
    // on the next frame. The exit point counts only when it is crossed, which next happens at 1.5,
    // after six more frames.
    a.SetBool("tired", true);
    t.Step(5);  // 1.375
    EXPECT_EQ(a.CurrentStateName(), "Run");
    t.Step();  // 1.5
    EXPECT_EQ(a.CurrentStateName(), "Stop");
}

TEST_F(AnimatorTransitions, CrossFadeBlendsThePosesOverItsDuration) {
    LoadGraph(json::parse(R"({"parameters": [{"name": "go", "type": "Trigger"}],
      "layers": [{"states": [
        {"name": "A", "clip": "Left", "transitions": [{"to": "B", "duration": 0.5, "conditions": [{"parameter": "go"}]}]},
        {"name": "B", "clip": "Right"}]}]})"));
    Animator& a = Spawn();
    t.Step();
    a.SetTrigger("go");
    t.Step();
    // The target is the current state from the first frame of the fade, although the pose is still
    // entirely that of A.
    EXPECT_EQ(a.CurrentStateName(), "B");
    // A fade of 0.5 s takes four frames after the one that starts it, so the weight of B goes 0,
    // 0.25, 0.5, 0.75, 1. Between -1 and 1 that gives x = -1 + 2 * weight, for example -0.5 at
    // 0.25.
    const float expected[] = {-1.f, -0.5f, 0.f, 0.5f, 1.f};
    for (int frame = 0; frame < 5; ++frame) {
        SCOPED_TRACE(frame);
        // Frame 0 is the step above that started the fade, so it is not stepped again.
        if (frame > 0) t.Step();
        EXPECT_FLOAT_EQ(HipsX(a), expected[frame]);
        EXPECT_EQ(a.IsInTransition(), frame < 4);
    }
}

TEST_F(AnimatorTransitions, AJointOnlyOneSideAnimatesBlendsAgainstItsRestPose) {
    LoadGraph(json::parse(R"({"parameters": [{"name": "go", "type": "Trigger"}],
      "layers": [{"states": [
        {"name": "Nodding", "clip": "Nod", "transitions": [{"to": "Standing", "duration": 0.5, "conditions": [{"parameter": "go"}]}]},
        {"name": "Standing", "clip": "Right"}]}]})"));
    Animator& a = Spawn();
    t.Step();
    EXPECT_NEAR(HeadPitch(a), 90.f, 1e-3f);
    EXPECT_FLOAT_EQ(HipsX(a), 0.f);  // Nod leaves the hips at rest
    a.SetTrigger("go");
    // The first step starts the fade at weight 0 and two more bring it to 0.5. The head is halfway
    // from 90 degrees to rest and the hips halfway from rest to 1, though each is animated by only
    // one of the two clips.
    t.Step(3);
    EXPECT_NEAR(HeadPitch(a), 45.f, 1e-3f);
    EXPECT_FLOAT_EQ(HipsX(a), 0.5f);
    t.Step(2);
    EXPECT_NEAR(HeadPitch(a), 0.f, 1e-3f);
    EXPECT_FLOAT_EQ(HipsX(a), 1.f);
}

TEST_F(AnimatorTransitions, TransitionsWaitForARunningCrossFade) {
    LoadGraph(json::parse(R"({"parameters": [{"name": "go", "type": "Trigger"}],
      "layers": [{"states": [{"name": "A", "clip": "Left"}, {"name": "B", "clip": "Right"}],
                  "anyStateTransitions": [{"to": "B", "duration": 0.5, "conditions": [{"parameter": "go"}]}]}]})"));
    Animator& a = Spawn();
    a.SetTrigger("go");
    t.Step();
    // Set again while the fade into B is running. It must neither restart that fade nor be lost.
    a.SetTrigger("go");
    // Brings the fade to 0.375 s of its 0.5 s, one frame before its end, with the second trigger
    // still unused.
    t.Step(3);
    EXPECT_TRUE(a.GetBool("go"));
    EXPECT_TRUE(a.IsInTransition());
    t.Step();  // the fade ends, the waiting trigger restarts B
    EXPECT_FALSE(a.GetBool("go"));
    EXPECT_FLOAT_EQ(a.NormalizedTime(), 0.f);
}

}  // namespace
