// The rig in scene data: every type and field by name, bad values reported in place, the checks
// of meaning, and the camera's own field of view kept for shots that do not set one.

#include "engine/camera_rig/camera_noise.h"
#include "engine/camera_rig/state_driven_camera.h"
#include "engine/data/scene_loader.h"
#include "tests/engine/camera_rig/rig_world.h"

using namespace rig_test;
using nlohmann::json;

TEST(RigData, ScenesNameEveryPartOfTheRig) {
    RigWorld t;
    // The profile is loaded before the scene because the CameraNoise below refers to it by the
    // name "handheld".
    t.LoadAssets(json::parse(R"({"assets": [{"type": "NoiseProfile", "name": "handheld", "fields": {
        "position": [{"amplitude": [0.1, 0.2, 0], "frequency": [1, 2, 3]}],
        "rotation": [{"amplitude": [1, 1, 1], "frequency": [0.5, 0.5, 0.5]}]}}]})"));
    t.LoadScene(json::parse(R"({"scene": "rig", "objects": [
      {"name": "Runner", "position": [0, 0, 10]},
      {"name": "Chase", "components": [
        {"type": "VirtualCamera", "fields": {"priority": 3, "follow": "Runner", "lookAt": "Runner",
          "fieldOfView": 50, "followOffset": [0, 4, -6], "followSpace": "World",
          "positionDamping": [0.1, 0.2, 0.3], "lookAtOffset": [0, 1, 0], "aimDamping": 0.2}},
        {"type": "CameraNoise", "fields": {"profile": "handheld", "amplitudeGain": 0.5,
          "frequencyGain": 2, "seed": 9}}]}]})"));
    auto* chase = t.world.Find("Chase")->GetComponent<VirtualCamera>();
    EXPECT_EQ(chase->priority, 3);
    // The scene gives a name, and loading turns it into a reference to the object itself.
    EXPECT_EQ(chase->follow.Get(), t.world.Find("Runner"));
    EXPECT_EQ(chase->followSpace, FollowSpace::World);
    EXPECT_EQ(chase->positionDamping, vec3(0.1f, 0.2f, 0.3f));
    EXPECT_FLOAT_EQ(chase->aimDamping, 0.2f);
    // Noise() is asked of the virtual camera, though the scene lists CameraNoise as a separate
    // component on the same object.
    CameraNoise* noise = chase->Noise();
    ASSERT_NE(noise, nullptr);
    EXPECT_EQ(noise->profile->name, "handheld");
    EXPECT_EQ(noise->seed, 9);
    // Loading sets the shot's field of view; the real camera takes it over when the brain runs in
    // a step.
    t.Step();
    EXPECT_FLOAT_EQ(t.camera->fieldOfView, 50.f);
}

TEST(RigData, BadValuesAreReportedWithTheirPlace) {
    const struct {
        const char* fields;
        const char* expected;
    } cases[] = {
        {R"({"followSpace": "Orbit"})", "fields/followSpace: 'Orbit' is not one of"},
        {R"({"aimDamping": -1})", "fields/aimDamping: expected a value of 0 or more"},
        {R"({"follow": "Nowhere"})", "fields/follow:"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fields);
        // A new world for each case, so a message from an earlier case cannot satisfy the search
        // in a later one.
        RigWorld t;
        json scene = json::parse(R"({"scene": "rig", "objects": [{"name": "Shot", "components": [
            {"type": "VirtualCamera"}]}]})");
        // The faulty fields are put into the one component of an otherwise good scene, so the
        // place reported is the same up to "components/0/".
        scene["objects"][0]["components"][0]["fields"] = json::parse(c.fields);
        t.LoadScene(scene, true);
        // A place is the document's name followed by a path with indexes from 0, for example
        // "test-scene.json#/objects/0/components/0/fields/aimDamping".
        EXPECT_NE(t.diag.Format().find("test-scene.json#/objects/0/components/0/" +
                                       std::string(c.expected)),
                  std::string::npos)
            << t.diag.Format();
    }
    // A value nested in a struct: the path must go on through defaultBlend to the duration. The
    // ease beside it is valid, which leaves the duration as the value at fault.
    RigWorld t;
    t.LoadScene(json::parse(R"({"scene": "rig", "objects": [{"name": "Main", "components": [
        {"type": "CameraBrain", "fields": {"defaultBlend": {"ease": "Linear", "duration": -2}}}]}]})"),
                true);
    EXPECT_NE(t.diag.Format().find("fields/defaultBlend/duration: expected a value of 0 or more"),
              std::string::npos)
        << t.diag.Format();
}

// These rigs are wrong in how their parts relate, such as a component that lacks its partner. They
// are found by CheckAllData, a pass over the loaded templates, and the messages are read from the
// Diagnostics given to that call.
TEST(RigData, ChecksOfMeaningNameTheObjectAtFault) {
    const struct {
        const char* name;
        const char* root;
        const char* expected;
    } cases[] = {
        {"brain without a camera", R"({"components": [{"type": "CameraBrain"}]})",
         "#/root: a CameraBrain needs a Camera on the same object"},
        {"state camera without an animator", R"({"components": [{"type": "StateDrivenCamera"}]})",
         "#/root: a StateDrivenCamera needs an Animator"},
        {"state camera choosing a camera elsewhere",
         R"({"children": [
              {"name": "Director", "components": [{"type": "Animator"}, {"type": "StateDrivenCamera",
                "fields": {"instructions": [{"state": "Track", "camera": "Elsewhere"}]}}]},
              {"name": "Elsewhere", "components": [{"type": "VirtualCamera"}]}]})",
         "#/root/children/0: the camera for state \"Track\" must be a virtual camera below this "
         "object"},
        {"state camera instruction without a camera",
         R"({"components": [{"type": "Animator"}, {"type": "StateDrivenCamera", "fields": {
              "instructions": [{"state": "Intro"}]}}]})",
         "#/root: the instruction for state \"Intro\" names no camera"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A plain TestWorld is enough, as nothing is stepped or filmed here.
        testing_support::TestWorld t;
        // The template's name becomes part of the document's name in the message,
        // "test-template-Rig.json", and each expected text continues from there with "#/root".
        json doc = {{"template", "Rig"}, {"root", json::parse(c.root)}};
        t.AddTemplate(doc, true);
        engine::Diagnostics diag;
        engine::CheckAllData(t.assets, diag);
        EXPECT_NE(diag.Format().find(std::string("test-template-Rig.json") + c.expected),
                  std::string::npos)
            << diag.Format();
    }
}

// The brain writes to the same field that holds the camera's own value, so it must keep the two
// apart. The test changes that value from outside, lets another shot override it, then goes back.
TEST(FieldOfView, ShotsWithoutOneKeepTheCamerasOwnAndOthersSetIt) {
    RigWorld t;
    t.camera->fieldOfView = 50.f;
    VirtualCamera& own = t.Shot("Own", vec3(0), 1);
    VirtualCamera& wide = t.Shot("Wide", vec3(0), 0);
    wide.fieldOfView = 30.f;
    t.Step();
    EXPECT_FLOAT_EQ(t.camera->fieldOfView, 50.f);

    // Written while a shot without a field of view is live, so it becomes the camera's own value
    // and must not be put back to 50.
    t.camera->fieldOfView = 70.f;  // fitted to a new screen, say
    t.Step();
    EXPECT_FLOAT_EQ(t.camera->fieldOfView, 70.f);

    wide.priority = 2;
    t.Step();
    // A cut, since the default blend still lasts 0 seconds; the 30 now in the camera must not
    // replace the 70 kept as its own.
    EXPECT_FLOAT_EQ(t.camera->fieldOfView, 30.f);

    // Back on the shot without one: the camera's own again, not the last shot's.
    t.brain->defaultBlend.duration = 1.f;
    t.brain->defaultBlend.ease = Ease::Linear;
    own.priority = 3;
    t.Step(30);
    // Halfway from 30 to 70 after 30 of 60 frames, not the 50 set at the start. Had the last
    // shot's value been kept, this would still be 30.
    EXPECT_NEAR(t.camera->fieldOfView, 50.f, 1e-3f);
    t.Step(30);
    EXPECT_FLOAT_EQ(t.camera->fieldOfView, 70.f);
}

TEST(Brain, ACameraBrainWithoutACameraFailsNamingItselfAndLeavesTheRestRunning) {
    RigWorld t;
    Object& lonely = t.world.CreateObject("Lonely");
    // This object has no Camera, so its brain cannot run. The main brain must still cut to the
    // shot in the same step, and the log must name the object and the component.
    lonely.AddComponent<CameraBrain>();
    t.Shot("Shot", vec3(1, 2, 3), 1);
    t.Step();
    EXPECT_TRUE(t.log.Contains(LogLevel::Error, "camera rig on Lonely (CameraBrain) failed"));
    ExpectNear(t.View(), vec3(1, 2, 3));
}
