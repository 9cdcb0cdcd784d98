/*
 * Drives FadeCamera through whole 1/60 s frames and checks the opacity it reports, the signals and
 * callbacks it completes with, and the material of its image pass. Opacity 1 is the full picture
 * and 0 a covered one. The fixture installs a recording graphics device and the game systems
 * first, and each test then calls Load to create the camera. From there Run advances the fades,
 * and calling OnRenderImage by hand leaves its copy in BlitLog.
 */
#include "game/ui_kit/fade_camera.h"

#include "engine/backend/game_systems.h"
#include "engine/input/input.h"
#include "engine/render/graphics_device.h"
#include "engine/tween/tweens.h"
#include "tests/support/test_world.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

using namespace engine;

namespace {

// Remembers the last copy an image pass made: through which material, with which values.
class BlitLog : public NullGraphicsDevice {
  public:
    using NullGraphicsDevice::NullGraphicsDevice;
    // Keeps a copy of the material, so values set on it later do not alter the record. A null
    // material, meaning a plain copy, empties `last`.
    void Blit(RenderTexture&, RenderTexture&, const Material* material) override {
        ++blits;
        last = material ? std::optional<Material>(*material) : std::nullopt;
    }
    int blits = 0;
    std::optional<Material> last;
};

// A camera object with a FadeCamera of 0.5 s fades, in a world with tweens.
class FadeCameraTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The current device is global and `device` belongs to the fixture, so TearDown clears it
        // before the fixture is destroyed.
        GraphicsDevice::SetCurrent(&device);
        AddGameSystems(t.world);
        t.LoadAssets(
            {{"assets",
              {{{"type", "ConstFloat"}, {"name", "fadeDuration"}, {"fields", {{"value", 0.5}}}},
               {{"type", "Signal"}, {"name", "covered"}},
               {{"type", "Signal"}, {"name", "shown"}}}}});
        // Opacity is read inside the listener, which records its value at the moment the signal is
        // raised. `fade` is null until Load, so no signal may be raised before that.
        t.Asset<Signal>("covered").AddListener([this] {
            heard.push_back({"covered", fade->Opacity()});
        });
        t.Asset<Signal>("shown").AddListener([this] {
            heard.push_back({"shown", fade->Opacity()});
        });
    }
    void TearDown() override { GraphicsDevice::SetCurrent(nullptr); }
    // The duration is always wired to the shared asset, which lets a test change it while a fade
    // runs.
    void Load(nlohmann::json fields = nlohmann::json::object()) {
        fields["fadeDuration"] = "fadeDuration";
        t.LoadScene({{"scene", "test"},
                     {"objects",
                      {{{"name", "Camera"},
                        {"components",
                         {{{"type", "Camera"}}, {{"type", "FadeCamera"}, {"fields", fields}}}}}}}});
        fade = t.world.Find("Camera")->GetComponent<game::FadeCamera>();
    }
    // Steps whole 1/60 s frames until `seconds` of frames have passed.
    void Run(double seconds) { t.Step(int(std::lround(seconds * 60.0))); }
    Signal* S(const char* name) { return &t.Asset<Signal>(name); }

    struct Heard {
        std::string signal;
        float opacity;
    };
    testing_support::TestWorld t;
    // Built from the screen in `t`, so it has to be declared after it.
    BlitLog device{t.services.screen};
    game::FadeCamera* fade = nullptr;
    std::vector<Heard> heard;
};

}  // namespace

// After 1 frame the opacity is (1/60) / 0.5 = 1/30, after 16 frames 16/30, and by frame 31 the
// fade has ended at exactly 1.
TEST_F(FadeCameraTest, StartingFadedRevealsThePictureOverTheDuration) {
    Load({{"startFaded", true}});
    EXPECT_EQ(game::FadeCamera::Instance.Get(), fade);
    t.Step();
    EXPECT_NEAR(fade->Opacity(), 1.f / 30.f, 1e-4f);  // one frame of a linear half second in
    Run(0.25);
    EXPECT_NEAR(fade->Opacity(), 0.5f + 1.f / 30.f, 1e-4f);
    Run(0.25);
    EXPECT_FLOAT_EQ(fade->Opacity(), 1.f);
}

// The ease applies to the progress in both directions: half way, the fade-out is at 1 - 0.707 =
// 0.293 and the fade-in at 0.707.
TEST_F(FadeCameraTest, EveryFadeFollowsTheEase) {
    Load({{"fadeEaseType", "OutSine"}});
    fade->FadeOut();
    Run(0.25);
    // Half way in time, out-sine is sin(pi/4) of the way: past the linear half.
    EXPECT_NEAR(fade->Opacity(), 1.f - std::sin(0.25f * 3.14159265f), 1e-3f);
    Run(0.25);
    fade->FadeIn(0.5f);
    Run(0.25);
    EXPECT_NEAR(fade->Opacity(), std::sin(0.25f * 3.14159265f), 1e-3f);
}

// Both fades are half done when the game pauses for 0.5 s. The real-time one finishes during the
// pause; the game-time one holds at 0.5 and needs the last 0.25 s.
TEST_F(FadeCameraTest, GameTimeFadesHoldWhilePausedAndRealTimeOnesRunOn) {
    for (bool realTime : {false, true}) {
        auto& w = t;
        Load({{"unscaledTime", realTime}});
        fade->FadeOut();
        Run(0.25);
        w.world.time.timeScale = 0.f;
        Run(0.5);
        if (realTime)
            EXPECT_FLOAT_EQ(fade->Opacity(), 0.f);
        else
            EXPECT_NEAR(fade->Opacity(), 0.5f, 1e-4f);
        w.world.time.timeScale = 1.f;
        Run(0.25);
        EXPECT_FLOAT_EQ(fade->Opacity(), 0.f) << realTime;
        // Removes this camera and runs a frame, so that the next round's lookup by name finds the
        // new one.
        w.world.Destroy(fade->object());
        w.Step();
    }
}

// Frame 30 completes the fade-out and raises the signal. One frame later the opacity is already
// 1/30, so no frame is lost between the halves.
TEST_F(FadeCameraTest, OutAndInRaisesTheMiddleSignalOnceWhenCoveredAndStartsTheWayBack) {
    Load();
    fade->FadeCompleteWithEventBetween(S("covered"));
    Run(0.5);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].signal, "covered");
    EXPECT_FLOAT_EQ(heard[0].opacity, 0.f);
    // The fade-in was started by the same step, right after the listeners.
    t.Step();
    EXPECT_NEAR(fade->Opacity(), 1.f / 30.f, 1e-4f);
    Run(0.5);
    EXPECT_FLOAT_EQ(fade->Opacity(), 1.f);
    EXPECT_EQ(heard.size(), 1u);
}

// Nothing is heard at 0.5 s, when the screen is covered; the signal comes at 1.0 s, and another
// second brings no repeat.
TEST_F(FadeCameraTest, OutAndInRaisesTheAfterSignalOnceAtFullView) {
    Load();
    fade->FadeCompleteWithEventAfter(S("shown"));
    Run(0.5);
    EXPECT_TRUE(heard.empty());
    Run(0.5);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].signal, "shown");
    EXPECT_FLOAT_EQ(heard[0].opacity, 1.f);
    Run(1.0);
    EXPECT_EQ(heard.size(), 1u);
}

// The fade-out keeps the 0.5 s it started with although the asset changes half way. The fade-in
// then reads 1 s, so it is only half done after another 0.5 s.
TEST_F(FadeCameraTest, EachHalfReadsTheDurationWhenItStarts) {
    Load();
    fade->FadeComplete();
    Run(0.25);
    t.Asset<ConstFloat>("fadeDuration").value = 1.f;
    Run(0.25);
    EXPECT_FLOAT_EQ(fade->Opacity(), 0.f);
    Run(0.5);
    EXPECT_NEAR(fade->Opacity(), 0.5f, 0.02f);
    Run(0.5);
    EXPECT_FLOAT_EQ(fade->Opacity(), 1.f);

    // Given a time, both halves take it.
    fade->FadeComplete(0.25f);
    Run(0.25);
    EXPECT_FLOAT_EQ(fade->Opacity(), 0.f);
    Run(0.25);
    EXPECT_FLOAT_EQ(fade->Opacity(), 1.f);
}

// 1.5 s would be enough for both halves, so an opacity of 0 means the way back was never started.
// The exception goes to the log and does not leave the step.
TEST_F(FadeCameraTest, AFailingMiddleStepLeavesTheScreenCovered) {
    Load();
    fade->FadeCompleteWithEventBetween([] { throw std::runtime_error("level did not load"); });
    Run(1.5);
    EXPECT_FLOAT_EQ(fade->Opacity(), 0.f);
    EXPECT_TRUE(t.log.Contains("level did not load"));
    // The same without a signal to raise: the failure comes at the end of the fade-out.
    fade->FadeIn(0.f);
    // Even a fade of zero length takes effect on a step; without it the second half of the test
    // would not begin at full view.
    t.Step();
    // The cast selects the overload that takes a signal.
    fade->FadeCompleteWithEventBetween(static_cast<Signal*>(nullptr));
    Run(1.0);
    EXPECT_FLOAT_EQ(fade->Opacity(), 0.f);
}

// The fade-out runs from 0 to 0.5 s and the fade-in from 0.25 to 0.75 s. Starting the second does
// not cancel the first, so both callbacks run in order of their ends, and the later fade settles
// the opacity.
TEST_F(FadeCameraTest, FadesOnTheirWayAllEndAndAllCompletionsRun) {
    Load();
    std::vector<std::string> done;
    fade->FadeOut(0.5f, [&] { done.push_back("out"); });
    Run(0.25);
    fade->FadeIn(0.5f, [&] { done.push_back("in"); });
    Run(0.5);
    EXPECT_EQ(done, (std::vector<std::string>{"out", "in"}));
    EXPECT_FLOAT_EQ(fade->Opacity(), 1.f);

    // Fading in while visible changes nothing but still completes after its time.
    fade->FadeIn(S("shown"));
    Run(0.25);
    EXPECT_FLOAT_EQ(fade->Opacity(), 1.f);
    EXPECT_TRUE(heard.empty());
    Run(0.25);
    EXPECT_EQ(heard.size(), 1u);
}

// A null signal for a single fade throws at the call, before the picture changes. An empty
// callback for out-and-in is noticed only when the full second is over, and is then logged.
TEST_F(FadeCameraTest, MissingSignalsFailAtTheCallOrAtTheEnd) {
    Load();
    EXPECT_THROW(fade->FadeIn(static_cast<Signal*>(nullptr)), MissingReferenceError);
    EXPECT_THROW(fade->FadeOut(static_cast<Signal*>(nullptr)), MissingReferenceError);
    Run(0.5);
    EXPECT_FLOAT_EQ(fade->Opacity(), 1.f);  // nothing started
    fade->FadeCompleteWithEventAfter(game::FadeCamera::Callback());
    Run(1.0);
    EXPECT_FLOAT_EQ(fade->Opacity(), 1.f);
    EXPECT_TRUE(t.log.Contains(LogLevel::Error, "OnComplete"));
}

// Full view is copied without a material. One frame of the 1000 s fade lowers the opacity by about
// 0.000017, which the pass treats as full view and sets back to exactly 1.
TEST_F(FadeCameraTest, ThePlainPassCopiesAVisiblePictureAndBlendsACoveredOne) {
    Load({{"color", {0.2, 0.1, 0.4, 1}}});
    RenderTexture source("source", 4, 4), destination("destination", 4, 4);
    fade->OnRenderImage(source, destination);
    EXPECT_EQ(device.blits, 1);
    EXPECT_FALSE(device.last);

    // A hair below full view passes unchanged and becomes exactly full view.
    fade->FadeOut(1000.f);
    t.Step();
    EXPECT_LT(fade->Opacity(), 1.f);
    fade->OnRenderImage(source, destination);
    EXPECT_FALSE(device.last);
    EXPECT_EQ(fade->Opacity(), 1.f);
    // The 1000 s fade would otherwise still be running and drive the opacity along with the next
    // one.
    Tweens::Kill(fade->object());

    fade->FadeOut(1.f);
    Run(0.5);
    fade->OnRenderImage(source, destination);
    ASSERT_TRUE(device.last);
    EXPECT_EQ(device.last->shader().name, "Hidden/FadeCameraShader");
    EXPECT_NEAR(device.last->GetFloat("_opacity"), 0.5f, 1e-4f);
    EXPECT_EQ(device.last->color(), vec4(0.2f, 0.1f, 0.4f, 1.f));
}

// Nothing has faded yet, but unlike the plain pass this one goes through its material at full view
// too.
TEST_F(FadeCameraTest, TheMaskedPassRunsEveryFrameWithItsMask) {
    Load({{"useTexture", true}, {"maskTexture", "textures/wipe.png"}, {"color", {1, 1, 1, 1}}});
    RenderTexture source("source", 4, 4), destination("destination", 4, 4);
    fade->OnRenderImage(source, destination);
    ASSERT_TRUE(device.last);
    EXPECT_EQ(device.last->shader().name, "Hidden/FadeCameraTextureShader");
    EXPECT_EQ(device.last->GetFloat("_MaskValue"), 1.f);
    EXPECT_EQ(device.last->GetColor("_MaskColor"), vec4(1.f));
    EXPECT_EQ(device.last->GetTexture("_MainTex"), &source);
    // Stops the test here on a missing mask, since the next line dereferences it.
    ASSERT_NE(device.last->GetTexture("_MaskTex"), nullptr);
    EXPECT_EQ(device.last->GetTexture("_MaskTex")->Name(), "textures/wipe.png");

    // The shader was chosen at creation: switching the variant later changes the values only.
    fade->useTexture = false;
    fade->FadeOut(0.f);
    t.Step();
    fade->OnRenderImage(source, destination);
    EXPECT_EQ(device.last->shader().name, "Hidden/FadeCameraTextureShader");
    EXPECT_EQ(device.last->GetFloat("_opacity"), 0.f);
}
