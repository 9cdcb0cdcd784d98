// Shakes: a position shake by tween that completes a running one before it starts, and a noise
// shake through the rig that raises the amplitude gain for a while.

#include "engine/camera_rig/camera_noise.h"
#include "engine/camera_rig/virtual_camera.h"
#include "game/presentation/camera_rig_shake.h"
#include "game/presentation/camera_shake.h"
#include "tests/game/presentation_camera/camera_world.h"

using namespace camera_test;
using nlohmann::json;

namespace {

// Steps a world frame by frame to check two kinds of shake: one displaces an object and must bring
// it back to rest, the other raises the noise gain of a camera and must drop it to zero again. The
// first fixture rests its object away from the origin, so a return to rest can't be mistaken for a
// reset to zero. The second builds camera, noise and shake from scene data and reads both the gain
// and the resulting view. Durations are counted in steps of 1/60 s.
struct Shaker : CameraWorld {
    Shaker() {
        shaken.transform.SetPosition(vec3(1, 2, 3));
        shake.shakeDuration = 0.5f;
        shake.shakeStrenght = vec3(1, 1, 0);
    }
    vec3 At() const { return shaken.transform.Position(); }

    Object& shaken = world.CreateObject("Shaken");
    game::CameraShake& shake = shaken.AddComponent<game::CameraShake>();
};

}  // namespace

// The 0.5 s shake takes 30 steps: the loop covers the 29 in which it runs, and the single step
// after it must land on the end.
TEST(CameraShake, ShakesAroundWhereItStoodAndEndsThere) {
    Shaker t;
    t.shake.Shake();
    float furthest = 0.f;
    for (int i = 0; i < 29; ++i) {
        t.Step();
        furthest = std::max(furthest, glm::length(t.At() - vec3(1, 2, 3)));
        EXPECT_EQ(t.At().z, 3.f) << "no strength on z";
    }
    // Without this lower bound a shake that never moved would pass the return check too.
    EXPECT_GT(furthest, 0.2f);
    t.Step();
    ExpectNear(t.At(), vec3(1, 2, 3));
}

TEST(CameraShake, ASecondShakeCompletesTheFirstBeforeItStarts) {
    Shaker t;
    t.shake.Shake();
    t.Step(7);
    ASSERT_GT(glm::length(t.At() - vec3(1, 2, 3)), 1e-3f);
    t.shake.Shake();
    // The first shake jumped to its end: back at rest before the second moves anything.
    ExpectNear(t.At(), vec3(1, 2, 3));
    // Thirty steps are the whole second shake. Had it started from a displaced position, it would
    // end there and not at (1, 2, 3).
    t.Step(30);
    ExpectNear(t.At(), vec3(1, 2, 3));
}

namespace {

struct NoiseShake : CameraWorld {
    NoiseShake() {
        LoadAssets(json::parse(R"({"assets": [{"type": "NoiseProfile", "name": "bump", "fields": {
            "position": [{"amplitude": [0.4, 0.4, 0], "frequency": [7, 9, 1]}]}}]})"));
        // A time of 0.24 s falls between 14 steps (0.233 s) and 15 steps (0.25 s), so no check
        // sits on the boundary.
        LoadScene(
            json::parse(R"({"scene": "race", "objects": [{"name": "Race", "position": [0, 5, 0],
          "components": [{"type": "VirtualCamera", "fields": {"priority": 1}},
            {"type": "CameraNoise", "fields": {"profile": "bump", "amplitudeGain": 0}},
            {"type": "CameraRigShake", "fields": {"intensity": 2, "time": 0.24}}]}]})"));
    }
    game::CameraRigShake& Shake() { return Get<game::CameraRigShake>("Race"); }
    float Gain() { return Get<CameraNoise>("Race").amplitudeGain; }
};

}  // namespace

TEST(CameraRigShake, RaisesTheNoiseGainForItsTimeThenSilencesIt) {
    NoiseShake t;
    // The scene leaves this reference out; it resolves to the camera on the same object.
    EXPECT_EQ(&t.Shake().rigVirtualCamera.Require(), &t.Get<VirtualCamera>("Race"));
    t.Step();
    ExpectNear(t.View(), vec3(0, 5, 0));

    t.Shake().ShakeCamera();
    EXPECT_EQ(t.Gain(), 2.f);
    t.Step(14);  // 0.233 s
    EXPECT_EQ(t.Gain(), 2.f);
    EXPECT_GT(glm::length(t.View() - vec3(0, 5, 0)), 1e-3f);
    t.Step();  // past 0.24 s
    EXPECT_EQ(t.Gain(), 0.f);
    t.Step();
    ExpectNear(t.View(), vec3(0, 5, 0));
    // The timer keeps what is left of it until the next shake.
    EXPECT_LE(t.Shake().ShakeTimer(), 0.f);
}

TEST(CameraRigShake, AShakeDuringAShakeRestartsTheTimer) {
    NoiseShake t;
    t.Shake().ShakeCamera();
    t.Step(10);
    // After 10 steps 0.073 s are left. A timer left alone would end 5 steps from here, and one
    // that added the times would last 19; a restart gives 15.
    t.Shake().ShakeCamera();
    t.Step(14);
    EXPECT_EQ(t.Gain(), 2.f);
    t.Step();
    EXPECT_EQ(t.Gain(), 0.f);
}

TEST(CameraRigShake, SetAmplitudeSetsTheGainAtOnceAndFailsWithoutANoiseStage) {
    NoiseShake t;
    t.Shake().SetAmplitude(0.7f);
    EXPECT_FLOAT_EQ(t.Gain(), 0.7f);

    t.LoadAssets(json::parse(R"({"assets": [{"type": "Signal", "name": "hit"}]})"));
    t.LoadScene(json::parse(R"({"scene": "bare", "objects": [{"name": "Bare", "components": [
        {"type": "VirtualCamera"}, {"type": "CameraRigShake"}]}],
      "bindings": [{"signal": "hit", "target": "Bare:CameraRigShake", "handler": "ShakeCamera"}]})"));
    t.Raise("hit");
    EXPECT_TRUE(t.log.Contains(LogLevel::Error,
                               "CameraRigShake.ShakeCamera on Bare (CameraRigShake) failed: the "
                               "virtual camera has no noise stage"));
}
