/*
 * Drives an Animator frame by frame in a headless world and checks its states, times, parameters
 * and the joints it moves. Most tests load a controller graph as JSON, spawn a runner, set
 * parameters or call Play, step the world and then read the animator and the rig. Play cuts to a
 * state at once, while transitions, poses and a changed controller wait for a step, so the order
 * of calls and steps matters. A step is 1/8 s, so eight of them make one cycle of a clip of 1 s.
 * Problems are checked through the warnings in the world's log.
 */
#include "engine/core/component.h"
#include "engine/data/codec.h"
#include "tests/engine/anim/anim_test.h"

using namespace engine;
using anim_test::AnimTest;
using anim_test::json;

namespace anim_test {

// Counts the animation events it receives.
class StepCounter : public Component {
  public:
    int steps = 0;
    void OnStep() { ++steps; }
};

}  // namespace anim_test

// The string is the name by which a clip's events find the method; the Steps clip below uses the
// same one.
IMMUNE_REGISTER(anim_test::StepCounter) {
    type.Handler("OnStep", &anim_test::StepCounter::OnStep);
}

namespace {

// The trigger leads to Run from any state. Run loops a slide from 0 to 1, so the hips' x shows how
// far it has played, while Idle holds them at -1.
const json kRunGraph = json::parse(R"({
  "parameters": [{"name": "go", "type": "Trigger"}, {"name": "speed", "type": "Float", "default": 1}],
  "layers": [{"states": [{"name": "Idle", "clip": "Left"},
                         {"name": "Run", "clip": "SlideLoop", "speedParameter": "speed"}],
              "anyStateTransitions": [{"to": "Run", "duration": 0, "conditions": [{"parameter": "go"}]}]}]})");

class AnimatorTest : public AnimTest {};

TEST_F(AnimatorTest, APausedGameFreezesPosesTimesAndTransitions) {
    LoadGraph(kRunGraph);
    Animator& a = Spawn();
    a.SetTrigger("go");
    t.Step(3);
    // The first of the three steps enters Run at time 0 and the other two advance it, so x is
    // 0.25.
    const float x = HipsX(a);
    t.world.time.timeScale = 0.f;
    a.Play("Idle");      // a cut from code still happens at once...
    a.SetTrigger("go");  // ...but what the graph does waits
    t.Step(10);
    EXPECT_EQ(a.CurrentStateName(), "Idle");
    EXPECT_FLOAT_EQ(a.NormalizedTime(), 0.f);
    // The state is already Idle, but its pose, with the hips at -1, is not applied while time
    // stands still.
    EXPECT_FLOAT_EQ(HipsX(a), x);
    t.world.time.timeScale = 1.f;
    // The trigger set during the pause was kept, so a single running frame is enough to fire it.
    t.Step();
    EXPECT_EQ(a.CurrentStateName(), "Run");
}

TEST_F(AnimatorTest, ParametersStartAtTheirDefaultsAndScaleStateSpeed) {
    LoadGraph(kRunGraph);
    Animator& a = Spawn();
    EXPECT_FLOAT_EQ(a.GetFloat("speed"), 1.f);
    a.SetFloat("speed", 2.f);
    a.speed = 0.5f;
    a.Play("Run");
    t.Step(2);
    // The state's factor of 2 and the animator's 0.5 multiply to 1, so two frames give 0.25. The
    // state info below reports the state's own factor without the animator's.
    EXPECT_FLOAT_EQ(a.NormalizedTime(), 2 * anim_test::kFrame);
    EXPECT_FLOAT_EQ(a.GetCurrentStateInfo().speed, 2.f);
}

TEST_F(AnimatorTest, StatesCanStartPartWayThroughTheirCycle) {
    // Two different offsets: cycleOffsetParameter shifts where Run samples its clip but not its
    // clock, while a transition's offset sets the clock of the state it enters.
    LoadGraph(json::parse(
        R"({"parameters": [{"name": "Offset", "type": "Float"}, {"name": "go", "type": "Trigger"}],
      "layers": [{"states": [
        {"name": "Run", "clip": "SlideLoop", "cycleOffsetParameter": "Offset",
         "transitions": [{"to": "Jog", "duration": 0, "offset": 0.5, "conditions": [{"parameter": "go"}]}]},
        {"name": "Jog", "clip": "SlideLoop"}]}]})"));
    Animator& a = Spawn();
    a.SetFloat("Offset", 0.5f);
    t.Step();
    EXPECT_FLOAT_EQ(a.NormalizedTime(), anim_test::kFrame);  // the offset moves the pose only
    EXPECT_FLOAT_EQ(HipsX(a), 0.5f + anim_test::kFrame);
    a.SetTrigger("go");
    t.Step();
    // Jog begins at the transition's 0.5 and the entering frame adds nothing. It has no cycle
    // offset, so the pose agrees with the clock.
    EXPECT_FLOAT_EQ(a.NormalizedTime(), 0.5f);
    EXPECT_FLOAT_EQ(HipsX(a), 0.5f);
}

TEST_F(AnimatorTest, AGraphBuiltInCodeIsLinkedWhenFirstPlayed) {
    auto& controller = t.assets.Create<AnimatorController>("Code");
    AnimatorLayer layer;
    layer.name = "Body";
    layer.states.resize(2);
    layer.states[0].name = "Idle";
    // This transition comes first on purpose: its target does not exist, and it must be reported
    // and passed over without keeping the next one from firing.
    layer.states[0].transitions.push_back({.to = "Nowhere", .conditions = {}, .hasExitTime = true});
    layer.states[0].transitions.push_back(
        {.to = "Lean", .conditions = {}, .hasExitTime = true, .duration = 0.f});
    layer.states[1].name = "Lean";
    // Set as a pointer, since no JSON load turns a clip name into one here.
    layer.states[1].clip = &t.Asset<AnimationClip>("Right");
    controller.graph.layers.push_back(std::move(layer));
    Animator& a = Spawn("Runner", "Code");
    t.Step(8);
    EXPECT_EQ(a.CurrentStateName(), "Lean");
    EXPECT_FLOAT_EQ(HipsX(a), 1.f);
    EXPECT_TRUE(t.log.Contains(LogLevel::Warning,
                               "linking on Runner (Animator): controller 'Code' "
                               "/layers/0/states/0/transitions/0/to: unknown state 'Nowhere'"));
}

// Layers apply in order, each over the result so far. Face leaves the hips alone and Top leaves
// the head alone; if Top also pulled the head halfway to rest, the pitch would be 22.5 and not 45.
TEST_F(AnimatorTest, ALaterLayerOverridesTheJointsItAnimatesByItsWeight) {
    LoadGraph(json::parse(R"({"layers": [
        {"name": "Body", "states": [{"name": "Lean", "clip": "Right"}]},
        {"name": "Face", "weight": 0.5, "states": [{"name": "Nodding", "clip": "Nod"}]},
        {"name": "Top", "weight": 0.5, "states": [{"name": "Far", "clip": "Left"}]}]})"));
    Animator& a = Spawn();
    t.Step();
    EXPECT_EQ(a.CurrentStateName(1), "Nodding");
    EXPECT_FLOAT_EQ(HipsX(a), 0.f);          // halfway from Right (1) to Left (-1)
    EXPECT_NEAR(HeadPitch(a), 45.f, 1e-3f);  // halfway from rest
}

TEST_F(AnimatorTest, PlayCutsToAStateInTheLayerThatHasIt) {
    LoadGraph(json::parse(R"({"layers": [
        {"states": [{"name": "Idle"}]},
        {"states": [{"name": "Blink"}, {"name": "Smile", "clip": "Nod"}]}]})"));
    Animator& a = Spawn();
    // No layer is given, so the state is looked for across the layers and found in the second.
    a.Play("Smile");
    t.Step();
    EXPECT_EQ(a.CurrentStateName(1), "Smile");
    EXPECT_NEAR(HeadPitch(a), 90.f, 1e-3f);
    // Here the layer and the starting time are given. Both are read back without a step, which
    // shows that the cut is immediate.
    a.Play("Blink", 1, 0.5f);
    EXPECT_EQ(a.CurrentStateName(1), "Blink");
    EXPECT_FLOAT_EQ(a.NormalizedTime(1), 0.5f);
}

TEST_F(AnimatorTest, AMissingJointIsReportedOnceAndTheRestOfTheClipPlays) {
    t.LoadAssets(
        json::parse(R"({"assets": [{"type": "AnimationClip", "name": "Wag", "fields": {"curves": [
        {"path": "Rig/Tail", "rotation": [{"time": 0, "value": [0, 30, 0]}]},
        {"path": "Rig/Hips", "position": [{"time": 0, "value": [4, 0, 0]}]}]}}]})"));
    LoadGraph(json::parse(R"({"layers": [{"states": [{"name": "Wagging", "clip": "Wag"},
                                                     {"name": "Again", "clip": "Wag"}]}]})"));
    Animator& a = Spawn();
    t.Step(3);
    // A second state with the same clip: the count of one below means that the missing joint is
    // reported neither per frame nor per state.
    a.Play("Again");
    t.Step(3);
    EXPECT_FLOAT_EQ(HipsX(a), 4.f);
    EXPECT_EQ(t.log.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(t.log.Contains(LogLevel::Warning,
                               "binding clips on Runner (Animator): clip 'Wag': it names the joint "
                               "'Rig/Tail', which is missing"));
}

TEST_F(AnimatorTest, AClipWithoutLengthPlaysAsAStillPoseAndIsReported) {
    // The curve still runs from 0 to 1, so hips that stay at 0 show that only its start is used.
    // The clock keeps running at one cycle a second: four frames give 0.5.
    json clip = anim_test::HipsSlide("Flat", true);
    clip["fields"]["length"] = 0;
    t.LoadAssets({{"assets", json::array({clip})}});
    LoadGraph(json::parse(R"({"layers": [{"states": [{"name": "Still", "clip": "Flat"}]}]})"));
    Animator& a = Spawn();
    t.Step(4);
    EXPECT_FLOAT_EQ(HipsX(a), 0.f);
    EXPECT_FLOAT_EQ(a.NormalizedTime(), 4 * anim_test::kFrame);  // a second per cycle
    EXPECT_EQ(t.log.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(
        t.log.Contains("clip 'Flat': its length 0 s is not above 0; it plays as a still pose"));
}

TEST_F(AnimatorTest, UnknownOrMismatchedParametersAreWarnedAboutOncePerName) {
    LoadGraph(kRunGraph);
    Animator& a = Spawn();
    a.SetTrigger("jump");
    a.SetTrigger("jump");
    a.SetInteger("speed", 3);
    a.Play("Fly");
    // The integer 3 was refused, not converted, so the Float keeps its default.
    EXPECT_FLOAT_EQ(a.GetFloat("speed"), 1.f);
    t.Step();
    // One each for jump, speed and Fly; the second call with jump adds none.
    EXPECT_EQ(t.log.Count(LogLevel::Warning), 3);
    EXPECT_TRUE(t.log.Contains(
        "SetTrigger on Runner (Animator): controller 'Graph' has no parameter 'jump'"));
    EXPECT_TRUE(t.log.Contains("SetInteger on Runner (Animator): 'speed' is a Float parameter"));
    EXPECT_TRUE(t.log.Contains("Play on Runner (Animator): controller 'Graph' has no state 'Fly'"));
}

TEST_F(AnimatorTest, WithoutAControllerCallsWarnAndNothingPlays) {
    Animator& a = Spawn("Runner", nullptr);
    a.SetTrigger("go");
    t.Step();
    // Reading the state is allowed without a controller and gives an empty name.
    EXPECT_EQ(a.CurrentStateName(), "");
    EXPECT_TRUE(t.log.Contains(LogLevel::Warning,
                               "SetTrigger on Runner (Animator): the animator has no controller"));
}

TEST_F(AnimatorTest, AnotherControllerTakesOverAtTheNextFrameAndStartsOver) {
    LoadGraph(kRunGraph);
    LoadGraph(json::parse(R"({"parameters": [{"name": "speed", "type": "Float", "default": 3}],
                              "layers": [{"states": [{"name": "Lean", "clip": "Right"}]}]})"),
              "Other");
    Animator& a = Spawn();
    // Both controllers have a parameter called speed, so a value carried over would show as 7
    // where the new default of 3 is expected.
    a.SetFloat("speed", 7.f);
    t.Step();
    a.controller = &t.Asset<AnimatorController>("Other");
    t.Step();
    EXPECT_EQ(a.CurrentStateName(), "Lean");
    EXPECT_FLOAT_EQ(a.GetFloat("speed"), 3.f);
    EXPECT_FLOAT_EQ(HipsX(a), 1.f);
}

TEST_F(AnimatorTest, AnimationEventsRunHandlersOfTheObjectOncePerPass) {
    t.LoadAssets(json::parse(R"({"assets": [{"type": "AnimationClip", "name": "Steps", "fields": {
        "length": 1, "loop": true, "events": [{"time": 0, "handler": "OnStep"}, {"time": 0.5, "handler": "OnStep"}]}}]})"));
    LoadGraph(json::parse(R"({"layers": [{"states": [{"name": "Walk", "clip": "Steps"}]}]})"));
    Animator& a = Spawn();
    auto& counter = a.object().AddComponent<anim_test::StepCounter>();
    t.Step(4);  // 0 (on entering) and 0.5
    EXPECT_EQ(counter.steps, 2);
    t.Step(8);  // 1.0 and 1.5
    EXPECT_EQ(counter.steps, 4);
    // The next four frames reach 2.0, where the event at the start of the clip comes round again.
    // It finds only a disabled component, which gives the one warning and leaves the count at 4.
    counter.SetEnabled(false);
    t.Step(4);
    EXPECT_EQ(counter.steps, 4);
    EXPECT_EQ(t.log.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(t.log.Contains("clip 'Steps' calls 'OnStep', which no enabled component"));
}

TEST_F(AnimatorTest, TriggersCanBeSetFromSceneBindings) {
    LoadGraph(kRunGraph);
    // The signal and the graph are loaded before the scene, which refers to both by name.
    t.LoadAssets({{"assets", json::array({{{"type", "Signal"}, {"name", "start"}}})}});
    auto roots = t.LoadScene(json::parse(R"({"scene": "s", "objects": [
        {"name": "Runner", "components": [{"type": "Animator", "fields": {"controller": "Graph"}}],
         "children": [{"name": "Rig", "children": [{"name": "Hips"}]}]}],
      "bindings": [{"signal": "start", "target": "Runner:Animator", "handler": "SetTrigger", "arg": "go"}]})"));
    Animator& a = *roots[0]->GetComponent<Animator>();
    // Raising the signal only sets the trigger, through the binding's handler and argument; the
    // state changes in the step that follows.
    t.Asset<Signal>("start").Raise();
    t.Step();
    EXPECT_EQ(a.CurrentStateName(), "Run");
}

}  // namespace
