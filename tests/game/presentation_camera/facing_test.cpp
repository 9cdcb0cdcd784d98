// Objects that turn every frame after the per-frame updates: copying a reference's orientation,
// facing the main camera, facing a target; and the development spin.

#include "game/presentation/camera_facing.h"
#include "game/presentation/dev_camera_rotator.h"
#include "game/presentation/look_at_camera.h"
#include "game/presentation/look_at_target_object.h"
#include "tests/game/presentation_camera/camera_world.h"

using namespace camera_test;
using game::CameraFacing;
using nlohmann::json;

namespace {

// Forward and up together fix a whole orientation, so a wrong roll is caught too. The trace names
// the object, since one test checks several.
void ExpectFacing(const Object& o, vec3 forward, vec3 up) {
    SCOPED_TRACE(o.name);
    ExpectNear(o.transform.Forward(), forward, 1e-4f);
    ExpectNear(o.transform.Up(), up, 1e-4f);
}

struct AxisCase {
    CameraFacing::Axis axis;
    vec3 vector;
};

class FacingAxis : public testing::TestWithParam<AxisCase> {};

// The last row casts 17, which matches none of the named axes above, and expects the fallback to
// up.
const AxisCase kAxes[] = {
    {CameraFacing::Axis::up, vec3(0, 1, 0)},      {CameraFacing::Axis::down, vec3(0, -1, 0)},
    {CameraFacing::Axis::left, vec3(-1, 0, 0)},   {CameraFacing::Axis::right, vec3(1, 0, 0)},
    {CameraFacing::Axis::forward, vec3(0, 0, 1)}, {CameraFacing::Axis::back, vec3(0, 0, -1)},
    {CameraFacing::Axis(17), vec3(0, 1, 0)},
};

}  // namespace

TEST_P(FacingAxis, NamesItsUnitVector) {
    EXPECT_EQ(CameraFacing::GetAxis(GetParam().axis), GetParam().vector);
}

INSTANTIATE_TEST_SUITE_P(Axes, FacingAxis, testing::ValuesIn(kAxes));

// Only the runner's orientation counts. It stands at x = 40 and is yawed 90 degrees, which turns
// its forward from +z to +x; an object that turned toward its position would give other results.
TEST(CameraFacing, CopiesThePlayersOrientationOrItsReverseWhateverWhereItStands) {
    CameraWorld t;
    t.LoadScene(json::parse(R"({"scene": "facing", "objects": [
      {"name": "Runner", "tag": "Player", "position": [40, 0, 0], "rotation": [0, 90, 0]},
      {"name": "Back", "components": [{"type": "CameraFacing"}]},
      {"name": "Front", "position": [3, 1, 2], "components": [{"type": "CameraFacing",
        "fields": {"reverseFace": true}}]},
      {"name": "Sideways", "components": [{"type": "CameraFacing", "fields": {"axis": "forward"}}]}]})"));
    t.Step();
    // The runner faces +x with y up.
    ExpectFacing(*t.world.Find("Back"), vec3(-1, 0, 0), vec3(0, 1, 0));
    // With reverseFace the object takes the runner's own forward, where Back takes the opposite
    // one, and standing at (3, 1, 2) makes no difference.
    ExpectFacing(*t.world.Find("Front"), vec3(1, 0, 0), vec3(0, 1, 0));
    // Up along the runner's forward, which is +x; the facing is the runner's back.
    EXPECT_NEAR(glm::dot(t.world.Find("Sideways")->transform.Forward(), vec3(-1, 0, 0)), 1.f,
                1e-4f);
    // A yaw of 180 degrees points the runner's forward along -z, so Back must now face +z. This
    // shows that the orientation is copied again each frame and not just once at the start.
    t.world.Find("Runner")->transform.SetEulerAngles(vec3(0, 180, 0));
    t.Step();
    ExpectFacing(*t.world.Find("Back"), vec3(0, 0, 1), vec3(0, 1, 0));
}

// A failed Awake does not switch the component off: its LateUpdate still runs, and fails, on each
// of the three steps.
TEST(CameraFacing, WithoutAPlayerCreationAndEveryFrameFailAndTheObjectKeepsItsOrientation) {
    CameraWorld t;
    t.LoadScene(json::parse(R"({"scene": "facing", "objects": [
      {"name": "Sign", "rotation": [0, 30, 0], "components": [{"type": "CameraFacing"}]}]})"));
    t.Step(3);
    EXPECT_TRUE(t.log.Contains(LogLevel::Error,
                               "Awake on Sign (CameraFacing) failed: no object "
                               "tagged \"Player\""));
    int frames = 0;
    // Each comparison adds 1 for a matching line and 0 for another, so the sum is the number of
    // failed frames.
    for (const auto& line : t.log.Lines())
        frames += line.text.find("LateUpdate on Sign (CameraFacing) failed") != std::string::npos;
    EXPECT_EQ(frames, 3);
    EXPECT_NEAR(Angle(t.world.Find("Sign")->transform.Rotation(), EulerDegrees(0, 30, 0)), 0.f,
                1e-3f);
}

TEST(LookAtCamera, FacesTheMainCameraThenKeepsItsStartAndAddsItsExtraRotation) {
    CameraWorld t;
    // Straight ahead of the objects, which stand at the origin, so plain facing is +z. Kept adds
    // its starting yaw of 90 degrees to that and ends up facing +x; Extra adds 180 degrees and
    // faces -z.
    t.camera->transform().SetPosition(vec3(0, 0, 10));
    t.LoadScene(json::parse(R"({"scene": "look", "objects": [
      {"name": "Plain", "components": [{"type": "LookAtCamera"}]},
      {"name": "Kept", "rotation": [0, 90, 0], "components": [{"type": "LookAtCamera",
        "fields": {"KeepOriginalRotation": true}}]},
      {"name": "Extra", "components": [{"type": "LookAtCamera", "fields": {
        "additionalRotation": [0, 180, 0]}}]},
      {"name": "NoUp", "components": [{"type": "LookAtCamera", "fields": {"worldUp": [0, 0, 0]}}]}]})"));
    t.Step();
    ExpectFacing(*t.world.Find("Plain"), vec3(0, 0, 1), vec3(0, 1, 0));
    ExpectFacing(*t.world.Find("Kept"), vec3(1, 0, 0), vec3(0, 1, 0));
    ExpectFacing(*t.world.Find("Extra"), vec3(0, 0, -1), vec3(0, 1, 0));
    ExpectFacing(*t.world.Find("NoUp"), vec3(0, 0, 1), vec3(0, 1, 0));
    // A zero vector gives no up direction, so the component puts (0, 1, 0) into the field itself
    // and does not merely use it for the turn.
    EXPECT_EQ(t.Get<game::LookAtCamera>("NoUp").worldUp, vec3(0, 1, 0));

    // Moving the camera shows that the facing is worked out anew on a later frame, not only at the
    // start.
    t.camera->transform().SetPosition(vec3(10, 0, 0));
    t.Step();
    ExpectFacing(*t.world.Find("Plain"), vec3(1, 0, 0), vec3(0, 1, 0));
}

TEST(LookAtTargetObject, FacesItsTargetWhileItExistsThenStays) {
    CameraWorld t;
    t.LoadScene(json::parse(R"({"scene": "look", "objects": [
      {"name": "Goal", "position": [0, 0, -5]},
      {"name": "Watcher", "components": [{"type": "LookAtTargetObject", "fields": {
        "target": "Goal", "postRotation": [0, 0, 90]}}]},
      {"name": "Idle", "rotation": [0, 45, 0], "components": [{"type": "LookAtTargetObject"}]}]})"));
    // To face -z, Watcher is yawed by 180 degrees, which points its local -x along world +x. The
    // 90 degree roll carries its up from +y to that side.
    t.Step();
    // Facing -z, then rolled a quarter turn about its own forward.
    ExpectFacing(*t.world.Find("Watcher"), vec3(0, 0, -1), vec3(1, 0, 0));
    // Idle has no target at all and must keep its starting yaw.
    EXPECT_NEAR(Angle(t.world.Find("Idle")->transform.Rotation(), EulerDegrees(0, 45, 0)), 0.f,
                1e-3f);

    t.world.Find("Goal")->transform.SetPosition(vec3(5, 0, 0));
    t.Step();
    EXPECT_NEAR(glm::dot(t.world.Find("Watcher")->transform.Forward(), vec3(1, 0, 0)), 1.f, 1e-4f);
    // Taken while the target still exists. The later comparison is exact, without a tolerance,
    // because a watcher whose target is gone must not turn even slightly.
    const quat before = t.world.Find("Watcher")->transform.Rotation();
    t.world.Destroy(*t.world.Find("Goal"));
    // Both steps run with the target destroyed. The error count below covers the whole test, so
    // neither this nor Idle's empty target may log a failure.
    t.Step(2);
    EXPECT_EQ(t.world.Find("Watcher")->transform.Rotation(), before);
    EXPECT_EQ(t.log.Count(LogLevel::Error), 0);
}

TEST(DevCameraRotator, TurnsOneHundredTwentyDegreesASecondAboutItsOwnUp) {
    CameraWorld t;
    Object& o = t.world.CreateObject("Dev");
    o.transform.SetEulerAngles(vec3(0, 0, 90));  // its own up is world -x
    o.AddComponent<game::DevCameraRotator>();
    // Sixty steps have to add up to 120 degrees, which is 2 degrees a step.
    t.Step(60);
    // The turn is multiplied on the right, so it is taken about the object's own up; on the left
    // it would be about the world's. The tolerance is wider than elsewhere because rounding builds
    // up over sixty small turns.
    EXPECT_NEAR(Angle(o.transform.Rotation(), EulerDegrees(0, 0, 90) * AngleAxis(120, kUp)), 0.f,
                0.05f);
}
