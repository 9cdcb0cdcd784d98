// The camera fitted to the screen's aspect, and the depth texture for shaders.

#include "engine/camera_rig/virtual_camera.h"
#include "engine/display/screen.h"
#include "game/presentation/camera_auto_fov.h"
#include "tests/game/presentation_camera/camera_world.h"

#include <memory>

using namespace camera_test;
using nlohmann::json;

namespace {

// Screen size in pixels and vertical fields of view in degrees. The minimum defaults to 0, which
// puts no floor under the fit.
struct FitCase {
    float width, height;
    float referenceFov, referenceAspect;
    float expected;
    float minimum = 0.f;
};

class ScreenFit : public testing::TestWithParam<FitCase> {};

// Without a floor, expected is 2 * atan(tan(reference / 2) * referenceAspect / aspect), with
// aspect as width over height. For the square screen: tan(30) * 0.5625 / 1 = 0.3248, whose
// arctangent is 17.99 degrees, doubled to 35.98. The landscape case would come to about 18.7 by
// the same sum, so its floor of 55 wins.
const FitCase kFits[] = {
    {1080, 1920, 60, 0.5625f, 60.f},           // the reference screen itself
    {1200, 1600, 60, 0.5625f, 46.8264f},       // wider: narrower vertically, as wide across
    {920, 2000, 60, 0.5625f, 70.4441f},        // narrower: taller vertically
    {1000, 1000, 60, 0.5625f, 35.9834f},       // square
    {1000, 1000, 40, 1.f, 40.f},               // another reference, met
    {1280, 720, 55, 0.5625f, 55.f, 55.f},      // landscape held at the floor
    {920, 2000, 55, 0.5625f, 64.9586f, 55.f},  // the floor leaves narrower screens alone
};

// The main camera has to exist before this call, because the fit looks for it while the scene
// loads; CameraWorld creates it in its constructor.
void LoadFit(CameraWorld& t, const FitCase& c) {
    json fit = {{"type", "CameraAutoFOV"},
                {"fields",
                 {{"referenceVerticalFOV", c.referenceFov},
                  {"referenceAspectRatio", c.referenceAspect},
                  {"minVerticalFOV", c.minimum}}}};
    t.LoadScene({{"scene", "fit"}, {"objects", {{{"name", "Fit"}, {"components", {fit}}}}}});
}

}  // namespace

TEST_P(ScreenFit, KeepsTheReferenceHorizontalFieldOfView) {
    const FitCase& c = GetParam();
    CameraWorld t;
    // Set before loading, since the first check below runs without a step and so sees the fit made
    // during the load.
    t.services.screen.SetSize(vec2(c.width, c.height));
    LoadFit(t, c);
    EXPECT_NEAR(t.camera->fieldOfView, c.expected, 1e-3f);
    // Shots that keep the camera's own show the fitted one.
    auto& shot = t.world.CreateObject("Shot").AddComponent<VirtualCamera>();
    shot.priority = 1;
    t.Step();
    EXPECT_NEAR(t.camera->fieldOfView, c.expected, 1e-3f);
}

TEST_P(ScreenFit, FollowsAResizeOrARotation) {
    const FitCase& c = GetParam();
    CameraWorld t;
    // Starting from swapped sides means the expected value can only come from refitting after the
    // later resize. The square cases keep their size and simply have to stay put.
    t.services.screen.SetSize(vec2(c.height, c.width));  // the other way round first
    LoadFit(t, c);
    auto& shot = t.world.CreateObject("Shot").AddComponent<VirtualCamera>();
    shot.priority = 1;
    t.Step();
    t.services.screen.SetSize(vec2(c.width, c.height));
    t.Step();
    EXPECT_NEAR(t.camera->fieldOfView, c.expected, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreenFit, testing::ValuesIn(kFits));

TEST(ScreenFitData, ReferenceValuesMustBeAboveZero) {
    CameraWorld t;
    t.LoadScene(json::parse(R"({"scene": "fit", "objects": [{"name": "Fit", "components": [
        {"type": "CameraAutoFOV", "fields": {"referenceAspectRatio": 0}}]}]})"),
                true);
    EXPECT_NE(t.diag.Format().find("fields/referenceAspectRatio: expected a value above 0"),
              std::string::npos)
        << t.diag.Format();
}

TEST(ScreenFit, WithoutAMainCameraTheFitFailsAtCreation) {
    // The plain test world is used because CameraWorld would supply the main camera whose absence
    // is tested here.
    testing_support::TestWorld t;
    t.LoadScene(json::parse(R"({"scene": "fit", "objects": [{"name": "Fit", "components": [
        {"type": "CameraAutoFOV"}]}]})"));
    EXPECT_TRUE(
        t.log.Contains(LogLevel::Error, "Awake on Fit (CameraAutoFOV) failed: no main camera"));
}

TEST(CameraDepth, TheCameraOnTheObjectKeepsADepthTexture) {
    CameraWorld t;
    // The main camera starts without a depth texture, so the same check after loading shows that
    // neither component reached past its own object.
    EXPECT_FALSE(t.camera->depthTexture);
    t.LoadScene(json::parse(R"({"scene": "depth", "objects": [{"name": "Depth", "components": [
        {"type": "Camera"}, {"type": "CameraDepthBehaviour"}]}, {"name": "Bare", "components": [
        {"type": "CameraDepthBehaviour"}]}]})"));
    EXPECT_TRUE(t.Get<Camera>("Depth").depthTexture);
    EXPECT_FALSE(t.camera->depthTexture);
    EXPECT_TRUE(t.log.Contains(LogLevel::Error, "Awake on Bare (CameraDepthBehaviour) failed"));
}
