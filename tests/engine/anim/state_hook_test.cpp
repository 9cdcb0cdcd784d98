/*
 * Runs animators whose states carry hooks and checks when the hooks are called, with what
 * normalized time, and on which copy. Three small hook classes are registered by type so that
 * graph JSON can create them. The recording one appends a line per call to a global list, which
 * the fixture empties before each test. A test loads a graph, spawns animators, sets triggers and
 * steps the world, then compares that list or the current state with what the frames should have
 * produced.
 */
#include "engine/anim/animator_state_hook_of.h"
#include "engine/data/codec.h"
#include "tests/engine/anim/anim_test.h"

#include <fmt/format.h>

#include <stdexcept>
#include <vector>

using namespace engine;
using anim_test::AnimTest;
using anim_test::json;

namespace anim_test {

// Global because hooks made from graph data are out of the tests' reach: no test holds a pointer
// to them. Calls from all animators land here in the order they happen, so the order between
// animators is compared too.
std::vector<std::string> gHookCalls;

// Notes every call with its own count of updates, so that copies can be told apart.
class RecordingHook : public AnimatorStateHookOf<RecordingHook> {
  public:
    // Tells apart hooks from different sources in the list: the graph sets "data", a test sets
    // "code".
    std::string label = "hook";

    void OnStateEnter(Animator& a, const AnimatorStateInfo& state, int layer) override {
        Note(a, "enter", state, layer);
    }
    void OnStateUpdate(Animator& a, const AnimatorStateInfo& state, int layer) override {
        // Counted before the note is written, so the first update shows #1, while an enter on a
        // fresh copy shows #0.
        ++_updates;
        Note(a, "update", state, layer);
    }
    void OnStateExit(Animator& a, const AnimatorStateInfo& state, int layer) override {
        Note(a, "exit", state, layer);
    }

  private:
    // Writes object name, label, call, state name, normalized time, layer and update count, in
    // that order. The expected strings in the tests depend on this exact format.
    void Note(Animator& a, const char* call, const AnimatorStateInfo& state, int layer) {
        gHookCalls.push_back(fmt::format("{} {} {} {} {} layer {} #{}", a.object().name, label,
                                         call, state.name, state.normalizedTime, layer, _updates));
    }
    int _updates = 0;
};

// Throws on enter and overrides nothing else, so one visit to a state causes one failure.
class FailingHook : public AnimatorStateHookOf<FailingHook> {
  public:
    void OnStateEnter(Animator&, const AnimatorStateInfo&, int) override {
        throw std::runtime_error("no face to cheer with");
    }
};

// Sets a trigger once its state has played through once, on every update from then on.
class AfterLoopHook : public AnimatorStateHookOf<AfterLoopHook> {
  public:
    std::string trigger;
    void OnStateUpdate(Animator& a, const AnimatorStateInfo& state, int) override {
        // Strictly greater: at exactly 1 nothing is set yet. The last test relies on that to tell
        // frame 8 from frame 9.
        if (state.normalizedTime > 1.f) a.SetTrigger(trigger);
    }
};

}  // namespace anim_test

// Registration lets graph JSON name the class, without its namespace, as a hook "type" and fill in
// label through "fields". The base is declared so that it is accepted as a state hook.
IMMUNE_REGISTER(anim_test::RecordingHook) {
    type.Base<engine::AnimatorStateHook>().Field("label", &anim_test::RecordingHook::label);
}
IMMUNE_REGISTER(anim_test::FailingHook) {
    type.Base<engine::AnimatorStateHook>();
}
IMMUNE_REGISTER(anim_test::AfterLoopHook) {
    type.Base<engine::AnimatorStateHook>().Field("trigger", &anim_test::AfterLoopHook::trigger);
}

namespace {

const json kHookedGraph = json::parse(R"({
  "parameters": [{"name": "walk", "type": "Trigger"}, {"name": "stop", "type": "Trigger"}],
  "layers": [{"defaultState": "Idle", "states": [
      {"name": "Idle"},
      {"name": "Walk", "clip": "SlideLoop",
       "hooks": [{"type": "RecordingHook", "fields": {"label": "data"}}],
       "transitions": [{"to": "Idle", "duration": 0.25, "conditions": [{"parameter": "stop"}]}]}],
    "anyStateTransitions": [{"to": "Walk", "duration": 0, "conditions": [{"parameter": "walk"}]}]}]})");

class StateHooks : public AnimTest {
  protected:
    // A new fixture is built for each test, so no calls carry over from the one before.
    StateHooks() { anim_test::gHookCalls.clear(); }
};

// One step moves Walk on by 0.125 of its clip. The state is entered and updated in the same frame
// at 0, then updated at 0.125 and 0.25. The next step takes the stop trigger and calls exit at
// 0.375, with the count still 3 because no update ran in that frame.
TEST_F(StateHooks, AreEnteredUpdatedWithNormalizedTimeAndExited) {
    LoadGraph(kHookedGraph);
    Animator& a = Spawn();
    t.Step();
    a.SetTrigger("walk");
    t.Step(3);
    a.SetTrigger("stop");
    t.Step(3);  // fading out, Walk gets no more updates
    EXPECT_EQ(anim_test::gHookCalls, (std::vector<std::string>{
                                         "Runner data enter Walk 0 layer 0 #0",
                                         "Runner data update Walk 0 layer 0 #1",
                                         "Runner data update Walk 0.125 layer 0 #2",
                                         "Runner data update Walk 0.25 layer 0 #3",
                                         "Runner data exit Walk 0.375 layer 0 #3",
                                     }));
}

// A has two frames in Walk before B enters it. B's count starts again at #0 and its time at 0,
// which a hook instance shared through the graph could not give. A's third update comes before B's
// enter within the last step.
TEST_F(StateHooks, EveryAnimatorPlaysWithItsOwnCopies) {
    LoadGraph(kHookedGraph);
    Animator& a = Spawn("A");
    Animator& b = Spawn("B");
    a.SetTrigger("walk");
    t.Step(2);
    b.SetTrigger("walk");
    t.Step();
    EXPECT_EQ(anim_test::gHookCalls, (std::vector<std::string>{
                                         "A data enter Walk 0 layer 0 #0",
                                         "A data update Walk 0 layer 0 #1",
                                         "A data update Walk 0.125 layer 0 #2",
                                         "A data update Walk 0.25 layer 0 #3",
                                         "B data enter Walk 0 layer 0 #0",
                                         "B data update Walk 0 layer 0 #1",
                                     }));
}

TEST_F(StateHooks, CanBeAttachedToOneAnimatorFromCode) {
    LoadGraph(kHookedGraph);
    Animator& a = Spawn("A");
    Spawn("B");
    auto hook = std::make_unique<anim_test::RecordingHook>();
    hook->label = "code";
    // The hook is handed over to animator A, and before the first step, so the enter call of the
    // default state is still to come. B plays the same graph but gets no hook, hence no lines from
    // it. Unlike a state entered by a transition, the default state has already advanced to 0.125
    // at its first update.
    a.AddStateHook("Idle", std::move(hook));
    t.Step(2);
    EXPECT_EQ(anim_test::gHookCalls, (std::vector<std::string>{
                                         "A code enter Idle 0 layer 0 #0",
                                         "A code update Idle 0.125 layer 0 #1",
                                         "A code update Idle 0.25 layer 0 #2",
                                     }));
}

TEST_F(StateHooks, AFailingHookIsLoggedAndEndsOnlyItsCall) {
    json graph = kHookedGraph;
    // The failing hook comes first in the list, so the recording hook shows that the hooks after
    // it still get their calls.
    graph["layers"][0]["states"][1]["hooks"] =
        json::parse(R"([{"type": "FailingHook"}, {"type": "RecordingHook"}])");
    LoadGraph(graph);
    Animator& a = Spawn();
    a.SetTrigger("walk");
    t.Step(2);
    EXPECT_EQ(a.CurrentStateName(), "Walk");
    // One enter and two updates from the recording hook over two steps. The exception stops
    // neither its calls nor the switch to Walk.
    EXPECT_EQ(anim_test::gHookCalls.size(), 3u);
    EXPECT_TRUE(t.log.Contains(LogLevel::Error,
                               "OnStateEnter of FailingHook in state 'Walk' on Runner (Animator) "
                               "failed: no face to cheer with"));
}

// The hook's trigger is set during an update, after that frame's transitions have been looked at,
// so the switch comes one frame later. Taking the transition also uses up the trigger, which
// GetBool shows by going from true to false.
TEST_F(StateHooks, ATriggerSetAfterTheFirstLoopSwitchesOnlyOnceNormalizedTimePassesOne) {
    LoadGraph(json::parse(R"({"parameters": [{"name": "next", "type": "Trigger"}],
      "layers": [{"states": [
        {"name": "First", "clip": "SlideLoop", "hooks": [{"type": "AfterLoopHook", "fields": {"trigger": "next"}}],
         "transitions": [{"to": "Second", "duration": 0, "conditions": [{"parameter": "next"}]}]},
        {"name": "Second"}]}]})"));
    Animator& a = Spawn();
    t.Step(9);  // normalized time 1.0 exactly after 8 frames: not yet
    EXPECT_EQ(a.CurrentStateName(), "First");
    EXPECT_TRUE(a.GetBool("next"));  // set at 1.125, taken on the next frame
    t.Step();
    EXPECT_EQ(a.CurrentStateName(), "Second");
    EXPECT_FALSE(a.GetBool("next"));
}

}  // namespace
