// The frame without a GPU: image passes run in order on the null device, the back action.

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/input/input_system.h"
#include "engine/render/camera.h"
#include "engine/render/image_effect.h"
#include "engine/render/render_system.h"
#include "tests/support/test_world.h"

#include <gtest/gtest.h>

using namespace engine;
using testing_support::TestWorld;

namespace {

// Source and destination of each pass, in the order they ran. It is shared by the tests here, so a
// test clears it before stepping. The textures are not owned, so the pointers mean something only
// while that test's device lives.
std::vector<std::pair<const RenderTexture*, const RenderTexture*>> passes;

class RecordingPass : public ImageEffect {
  public:
    // The blit carries the picture on to the next pass and is the one draw call per pass that the
    // chain test counts.
    void OnRenderImage(RenderTexture& source, RenderTexture& destination) override {
        passes.push_back({&source, &destination});
        Graphics::Blit(source, destination);
    }
};

TEST(RenderSystem, ImagePassesChainFromTheCameraPictureToTheScreen) {
    // One pass goes straight from the camera target to the screen. Two need a texture between
    // them, and three show that a middle pass does not read and write the same one.
    for (int count : {1, 2, 3}) {
        passes.clear();
        TestWorld t;
        auto& device =
            t.world.AddSystem<RenderSystem>(std::make_unique<NullGraphicsDevice>(t.services.screen))
                .Device();
        Object& cam = t.world.CreateObject("Camera");
        cam.AddComponent<Camera>();
        for (int i = 0; i < count; ++i) cam.AddComponent<RecordingPass>();
        t.Step();
        ASSERT_EQ(int(passes.size()), count);
        EXPECT_EQ(passes.front().first, &device.CameraTarget());
        EXPECT_EQ(passes.back().second, &device.ScreenTarget());
        for (size_t i = 1; i < passes.size(); ++i) {
            EXPECT_EQ(passes[i].first, passes[i - 1].second) << "each pass reads the one before";
            EXPECT_NE(passes[i].first, passes[i].second) << "no pass reads what it writes";
        }
        EXPECT_EQ(device.Stats().drawCalls, count) << "one blit per pass, no extra copy";
    }
}

TEST(RenderSystem, ALastCameraWithoutPassesCostsNoCopy) {
    TestWorld t;
    auto& device =
        t.world.AddSystem<RenderSystem>(std::make_unique<NullGraphicsDevice>(t.services.screen))
            .Device();
    t.world.CreateObject("Camera").AddComponent<Camera>();
    t.Step();
    // Without passes the camera should draw directly to the screen, so even one blit would be a
    // wasted copy.
    EXPECT_EQ(device.Stats().drawCalls, 0);
}

TEST(RenderSystem, DisabledPassesAndCamerasAreSkipped) {
    passes.clear();
    TestWorld t;
    t.world.AddSystem<RenderSystem>(std::make_unique<NullGraphicsDevice>(t.services.screen));
    Object& cam = t.world.CreateObject("Camera");
    cam.AddComponent<Camera>();
    cam.AddComponent<RecordingPass>().SetEnabled(false);
    t.Step();
    EXPECT_TRUE(passes.empty());
    // The pass is enabled again before the camera's object is switched off, so an empty list now
    // can only be due to the inactive object.
    cam.GetComponent<RecordingPass>()->SetEnabled(true);
    cam.SetActive(false);
    t.Step();
    EXPECT_TRUE(passes.empty());
}

TEST(BackAction, IsPressedForOneFrameAndHeardOnceHoweverOftenItCame) {
    TestWorld t;
    t.world.AddSystem<InputSystem>();
    Input& input = t.services.input;
    int heard = 0;
    const int id = input.AddBackListener([&] { ++heard; });
    t.Step();
    EXPECT_FALSE(input.BackPressed());
    // Two presses before one step merge into one: the listener runs once, and BackPressed holds
    // until the next step.
    input.PushBack();
    input.PushBack();
    t.Step();
    EXPECT_TRUE(input.BackPressed());
    EXPECT_EQ(heard, 1);
    t.Step();
    EXPECT_FALSE(input.BackPressed());
    // The id from AddBackListener is what removes it; the later press must leave heard at 1.
    input.RemoveBackListener(id);
    input.PushBack();
    t.Step();
    EXPECT_EQ(heard, 1);
}

}  // namespace
