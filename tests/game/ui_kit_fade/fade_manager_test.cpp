/*
 * Drives a cover fade through a small test world, one frame at a time, and reads the result from
 * the cover material's _Progress value and from the signals raised. SetUp creates the assets and
 * listeners, Load builds the scene from them, and each test then starts fades and steps frames of
 * 1/60 s. The fader is loaded disabled; starting a fade sets it running and it switches itself off
 * at the end. World, assets and the list of heard signals are shared by all steps within one test,
 * so tests that load twice must destroy the first fader.
 */
#include "game/ui_kit/fade_manager_behaviour.h"

#include "engine/backend/game_systems.h"
#include "engine/input/input.h"
#include "tests/support/test_world.h"

#include <gtest/gtest.h>

using namespace engine;
using nlohmann::json;

namespace {

// A cover image under a FadeManagerBehaviour whose curve runs 0 to 1 over 0.5 s.
class FadeManagerTest : public ::testing::Test {
  protected:
    // The assets must exist before Load, because the scene refers to them by name. The listeners
    // are added once here and stay through repeated loads.
    void SetUp() override {
        AddGameSystems(t.world);
        t.LoadAssets(
            {{"assets",
              {{{"type", "Material"}, {"name", "cover"}, {"fields", {{"shader", "UI/FadeCover"}}}},
               {{"type", "ConstFloat"}, {"name", "coverSpeed"}, {"fields", {{"value", 1}}}},
               {{"type", "SharedBool"}, {"name", "startCovered"}},
               {{"type", "Signal"}, {"name", "coverShown"}},
               {{"type", "Signal"}, {"name", "coverGone"}}}}});
        for (const char* s : {"coverShown", "coverGone"})
            t.Asset<Signal>(s).AddListener([this, s] { heard.push_back(s); });
    }
    void Load(bool startCovered, json curve = json::array({{{"time", 0}, {"value", 0}},
                                                           {{"time", 0.5}, {"value", 1}}})) {
        // Set before the scene is loaded, since the cover takes its starting state during loading,
        // without a frame.
        t.Asset<SharedBool>("startCovered").value = startCovered;
        t.LoadScene(
            {{"scene", "test"},
             {"objects",
              {{{"name", "Fader"},
                {"components",
                 {{{"type", "FadeManagerBehaviour"},
                   {"enabled", false},
                   {"fields",
                    {{"fadeMaterial", "cover"},
                     {"transition", curve},
                     {"timeScale", "coverSpeed"},
                     {"startFaded", "startCovered"}}}}}},
                {"children", {{{"name", "Cover"}, {"components", {{{"type", "Image"}}}}}}}}}}});
        fader = t.world.Find("Fader")->GetComponent<FadeManagerBehaviour>();
        cover = t.world.Find("Fader/Cover");
    }
    float Progress() { return t.Asset<Material>("cover").GetFloat("_Progress"); }
    Signal* S(const char* name) { return &t.Asset<Signal>(name); }

    using FadeManagerBehaviour = game::FadeManagerBehaviour;
    testing_support::TestWorld t;
    // Both point into the scene of the latest Load and must not be used after that object is
    // destroyed.
    FadeManagerBehaviour* fader = nullptr;
    Object* cover = nullptr;
    std::vector<std::string> heard;
};

}  // namespace

TEST_F(FadeManagerTest, TheCoverStartsAsTheSharedSwitchSays) {
    Load(false);
    EXPECT_FALSE(cover->ActiveSelf());
    EXPECT_EQ(cover->GetComponent<Image>()->material.Get(), &t.Asset<Material>("cover"));
    // The old fader has to be gone before the second Load, which finds the new one under the same
    // name.
    t.world.Destroy(fader->object());
    t.Step();
    Load(true);
    EXPECT_TRUE(cover->ActiveSelf());
    EXPECT_EQ(Progress(), 1.f);
}

TEST_F(FadeManagerTest, AFadeInFollowsTheCurveAndAnnouncesItsEnd) {
    Load(false);
    t.Asset<ConstFloat>("coverSpeed").value = 2.f;
    fader->StartFadeIn(S("coverShown"));
    EXPECT_TRUE(cover->ActiveSelf());
    t.Step();
    // One frame moves the clock by 2/60 s, which is 0.0667 of the 0.5 s curve.
    EXPECT_NEAR(Progress(), 2.f / 60.f / 0.5f, 1e-4f);
    // 0.5 s of curve at twice the speed: 0.25 s of game time.
    t.Step(13);
    EXPECT_TRUE(heard.empty());
    // This is frame 15: the clock reaches 15 * 2/60 = 0.5 s, the last key. After 14 frames it
    // stood at 0.467 s, so nothing had been raised.
    t.Step();
    EXPECT_EQ(Progress(), 1.f);
    EXPECT_EQ(heard, std::vector<std::string>{"coverShown"});
    EXPECT_FALSE(fader->enabled());
    // More frames show that the signal is raised once and that a finished fade-in keeps the cover
    // visible.
    t.Step(10);
    EXPECT_EQ(heard.size(), 1u);
    EXPECT_TRUE(cover->ActiveSelf());
}

TEST_F(FadeManagerTest, AFadeOutClearsAndHidesTheCover) {
    Load(true);
    fader->StartFadeOut(S("coverGone"));
    t.Step(15);
    // A fade-out shows 1 minus the curve: 15 frames are 0.25 s, so 1 - 0.5.
    EXPECT_NEAR(Progress(), 0.5f, 1e-4f);
    t.Step(15);
    EXPECT_EQ(Progress(), 0.f);
    EXPECT_FALSE(cover->ActiveSelf());
    // The fade-out's signal is kept for the next fade-in; the fade-out itself raises nothing.
    EXPECT_TRUE(heard.empty());
    fader->StartFade(true);
    t.Step(30);
    EXPECT_EQ(heard, std::vector<std::string>{"coverGone"});
}

TEST_F(FadeManagerTest, StartingCoveredTheFirstFadeInIsOverAFrameLater) {
    Load(true);
    fader->StartFadeIn(S("coverShown"));
    EXPECT_TRUE(heard.empty());
    // The start switch is used up as soon as the fade-in starts, while the signal waits for the
    // next frame.
    EXPECT_FALSE(t.Asset<SharedBool>("startCovered").Value());
    t.Step();
    EXPECT_EQ(heard, std::vector<std::string>{"coverShown"});
    EXPECT_EQ(Progress(), 1.f);
    EXPECT_FALSE(fader->enabled());
    // Only once: the next fade-in animates.
    fader->StartFadeOut(S("coverGone"));
    t.Step(30);
    fader->StartFadeIn(S("coverShown"));
    t.Step();
    // An animated first frame gives about 0.033, where a skipped fade would already show 1.
    EXPECT_LT(Progress(), 0.1f);
}

TEST_F(FadeManagerTest, WithoutGameTimeAFadeEndsOnItsFirstFrame) {
    for (const char* stopped : {"paused", "zero speed"}) {
        // Both passes share one world, so the signals heard in the first must not count in the
        // second.
        heard.clear();
        Load(false);
        if (std::string(stopped) == "paused")
            t.world.time.timeScale = 0.f;
        else
            t.Asset<ConstFloat>("coverSpeed").value = 0.f;
        fader->StartFadeIn(S("coverShown"));
        t.Step();
        EXPECT_EQ(heard, std::vector<std::string>{"coverShown"}) << stopped;
        // The clock cannot advance, so progress stays at the curve's start, yet the signal is
        // still raised and a listener is not left waiting.
        EXPECT_EQ(Progress(), 0.f) << stopped;
        fader->StartFadeOut(S("coverGone"));
        t.Step();
        EXPECT_FALSE(cover->ActiveSelf()) << stopped;
        // Both settings outlive the fader and are put back so that the second pass stops time in
        // one way only.
        t.world.time.timeScale = 1.f;
        t.Asset<ConstFloat>("coverSpeed").value = 1.f;
        t.world.Destroy(fader->object());
        t.Step();
    }
}

TEST_F(FadeManagerTest, TurningBackMidwayRestartsTheClock) {
    // Starting the curve at 0.2 makes the fade-out's first value differ from a full cover: 15
    // frames in, the fade-in is at 0.2 + 0.8 * 0.5 = 0.6.
    Load(false, json::array({{{"time", 0}, {"value", 0.2}}, {{"time", 0.5}, {"value", 1}}}));
    fader->StartFadeIn(S("coverShown"));
    t.Step(15);
    EXPECT_NEAR(Progress(), 0.6f, 1e-4f);
    fader->StartFade(false);
    EXPECT_EQ(fader->Clock(), 0.f);
    t.Step();
    // One frame into the fade-out: 1 minus the curve just after its first key.
    EXPECT_NEAR(Progress(), 1.f - (0.2f + 0.8f / 30.f), 1e-4f);
    t.Step(29);
    EXPECT_EQ(Progress(), 0.f);
    // The fade-in was cut short and the fade-out raises nothing, so its signal is never heard.
    EXPECT_TRUE(heard.empty());
}

// The material is an asset that outlives the fader, so a covered value would otherwise carry over
// to its next user.
TEST_F(FadeManagerTest, DestroyedWhileCoveredItLeavesTheMaterialClear) {
    Load(true);
    EXPECT_EQ(Progress(), 1.f);
    t.world.Destroy(fader->object());
    t.Step();
    EXPECT_EQ(Progress(), 0.f);
}

TEST_F(FadeManagerTest, ACurveWithoutKeysFailsTheFrameWithItsObject) {
    Load(false, json::array());
    fader->StartFadeIn(S("coverShown"));
    // The failure is reported in the log, naming the object, and does not escape from Step.
    t.Step();
    EXPECT_TRUE(t.log.Contains("the fade curve of 'Fader' has no keys"));
    EXPECT_TRUE(heard.empty());
}

TEST_F(FadeManagerTest, ClearingIfCoveredLeavesAHiddenCoverHidden) {
    Load(false);
    // With the cover hidden the call does nothing: the fader stays disabled. After a full fade-in
    // the same call runs an ordinary fade-out.
    fader->StartFadeOutIfCovered(S("coverGone"));
    t.Step();
    EXPECT_FALSE(cover->ActiveSelf());
    EXPECT_FALSE(fader->enabled());
    EXPECT_EQ(Progress(), 0.f);
    fader->StartFadeIn(S("coverShown"));
    t.Step(30);
    fader->StartFadeOutIfCovered(S("coverGone"));
    t.Step(15);
    EXPECT_NEAR(Progress(), 0.5f, 1e-4f);
    t.Step(15);
    EXPECT_FALSE(cover->ActiveSelf());
}
