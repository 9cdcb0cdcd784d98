// A shot chosen by an animation graph: the graph's state names the camera below, changes blend
// with the state camera's own blend, and the brain only ever sees the state camera.

#include "engine/camera_rig/state_driven_camera.h"
#include "engine/anim/animator.h"
#include "tests/engine/camera_rig/rig_world.h"

using namespace rig_test;
using nlohmann::json;

namespace {

// One Director object carries the animator and the state camera, with three shots as its children.
// Each trigger, state and child shares a name, so one string can fire the trigger and find the
// camera expected from it.
struct DirectedShots : RigWorld {
    explicit DirectedShots(float blendSeconds = 0.f) {
        // The transitions take no time, so a gradual move in the view comes from the camera blend
        // and not from the graph. "Credits" has no transition into it and no instruction below,
        // which makes it the state without a camera.
        LoadAssets(json::parse(R"({"assets": [{"type": "AnimatorController", "name": "Shots",
          "fields": {"graph": {
            "parameters": [{"name": "Intro", "type": "Trigger"}, {"name": "Track", "type": "Trigger"},
                           {"name": "End", "type": "Trigger"}],
            "layers": [{"name": "Base", "defaultState": "Track",
              "states": [{"name": "Intro"}, {"name": "Track"}, {"name": "End"}, {"name": "Credits"}],
              "anyStateTransitions": [
                {"to": "Intro", "conditions": [{"parameter": "Intro"}], "duration": 0},
                {"to": "Track", "conditions": [{"parameter": "Track"}], "duration": 0},
                {"to": "End", "conditions": [{"parameter": "End"}], "duration": 0}]}]}}}]})"));
        // The controller asset must be loaded by now, as the Animator names it. "End" has priority
        // 100 against the Director's 1, so it would win if the brain could choose it.
        json scene = json::parse(R"({"scene": "shots", "objects": [
          {"name": "Director", "components": [
            {"type": "Animator", "fields": {"controller": "Shots"}},
            {"type": "StateDrivenCamera", "fields": {"priority": 1, "instructions": [
              {"state": "Intro", "camera": "Director/Intro"},
              {"state": "Track", "camera": "Director/Track"},
              {"state": "End", "camera": "Director/End"}]}}],
           "children": [
            {"name": "Intro", "position": [0, 20, 0], "components": [{"type": "VirtualCamera"}]},
            {"name": "Track", "position": [0, 5, -8], "components": [{"type": "VirtualCamera"}]},
            {"name": "End", "position": [30, 5, 0], "components": [
              {"type": "VirtualCamera", "fields": {"priority": 100}}]}]}]})");
        // Index 1 is the StateDrivenCamera, so the order of the components in the text above
        // matters. The blend is added here because its length is a parameter.
        scene["objects"][0]["components"][1]["fields"]["defaultBlend"] = {
            {"ease", "Linear"}, {"duration", blendSeconds}};
        LoadScene(scene);
        director = world.Find("Director")->GetComponent<StateDrivenCamera>();
        animator = world.Find("Director")->GetComponent<Animator>();
    }
    // Looks below the Director by path, so the name is that of a direct child.
    VirtualCameraBase* Child(const char* name) {
        return world.Find(std::string("Director/") + name)->GetComponent<VirtualCameraBase>();
    }

    StateDrivenCamera* director;
    Animator* animator;
};

}  // namespace

TEST(StateDrivenCamera, ShowsTheCameraOfTheGraphsState) {
    DirectedShots t;
    t.Step();
    EXPECT_EQ(t.brain->ActiveVirtualCamera(), t.director);
    EXPECT_EQ(t.director->LiveChild(), t.Child("Track"));
    ExpectNear(t.View(), vec3(0, 5, -8));

    const struct {
        const char* trigger;
        vec3 at;
    } steps[] = {{"Intro", vec3(0, 20, 0)}, {"Track", vec3(0, 5, -8)}, {"End", vec3(30, 5, 0)}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.trigger);
        t.animator->SetTrigger(step.trigger);
        // One step is enough for the graph to take the trigger and for the view to cut to the new
        // camera.
        t.Step();
        EXPECT_EQ(t.director->LiveChild(), t.Child(step.trigger));
        ExpectNear(t.View(), step.at);
    }
}

TEST(StateDrivenCamera, BlendsWithItsOwnBlendWhileTheBrainStaysOnIt) {
    DirectedShots t(1.f);
    t.Step();
    t.animator->SetTrigger("End");
    t.Step(30);
    // Halfway from Track at (0, 5, -8) to End at (30, 5, 0), after 30 of 60 frames.
    ExpectNear(t.View(), vec3(15, 5, -4), 1e-3f);
    EXPECT_TRUE(t.director->IsBlending());
    // For the brain nothing has changed: its active camera is the Director before, during and
    // after the blend.
    EXPECT_FALSE(t.brain->IsBlending());
    t.Step(30);
    ExpectNear(t.View(), vec3(30, 5, 0));
}

TEST(StateDrivenCamera, CamerasBelowItAreNotTheBrainsToChooseWhateverTheirPriority) {
    DirectedShots t;
    t.Step();
    // The managing camera is what keeps End, despite its higher priority, out of the brain's
    // choice.
    EXPECT_EQ(t.Child("End")->Manager(), t.director);
    EXPECT_EQ(t.brain->ActiveVirtualCamera(), t.director);
}

TEST(StateDrivenCamera, AStateWithoutACameraKeepsTheLastShot) {
    DirectedShots t;
    t.animator->SetTrigger("End");
    t.Step();
    // Play enters the state directly, as no trigger leads to it.
    t.animator->Play("Credits");
    t.Step();
    EXPECT_EQ(t.director->LiveChild(), t.Child("End"));
}

TEST(StateDrivenCamera, CamerasWithoutTargetsUseTheStateCamerasTargets) {
    DirectedShots t;
    Object& runner = t.Target("Runner", vec3(5, 0, 50));
    // The targets go on the Director while Track has none of its own, so Track has to take them
    // from its manager.
    t.director->follow = &runner;
    t.director->lookAt = &runner;
    // The cast holds because the scene gives this child a VirtualCamera; followOffset is reached
    // through that type.
    auto* track = static_cast<VirtualCamera*>(t.Child("Track"));
    track->followOffset = vec3(0, 4, -6);
    t.Step();
    // The runner at (5, 0, 50) plus the offset (0, 4, -6). Track's own place at (0, 5, -8) no
    // longer counts once there is a target to follow.
    ExpectNear(t.View(), vec3(5, 4, 44));
    ExpectNear(t.ViewRotation() * kForward, Normalize(vec3(0, -4, 6)));
}
