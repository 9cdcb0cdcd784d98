/*
 * Checks which haptic requests the behaviour sends, using a backend that records them in place of
 * a device. SetUp installs the recorder and loads a scene with one behaviour tied to a shared
 * on/off switch; the tests call the behaviour directly and read back the recorded list and the
 * log. One-shot patterns obey the switch, continuous requests do not, and the output itself is
 * turned on by the behaviour's first frame.
 */
#include "game/ui_kit/vibration_behaviour.h"

#include "engine/haptics/log_haptics.h"
#include "tests/support/test_world.h"

#include <gtest/gtest.h>

#include <functional>

using namespace engine;

namespace {

using Kind = LogHaptics::Request::Kind;

class VibrationTest : public ::testing::Test {
  protected:
    void SetUp() override {
        auto log = std::make_unique<LogHaptics>();
        // The raw pointer is taken before ownership moves to the world, and is valid only while
        // the world keeps this backend.
        requests = log.get();
        t.Use(std::move(log));
        t.LoadAssets({{"assets",
                       {{{"type", "SharedBool"},
                         {"name", "vibrationStatus"},
                         {"fields", {{"value", true}}}}}}});
        t.LoadScene({{"scene", "test"},
                     {"objects",
                      {{{"name", "Haptics"},
                        {"components",
                         {{{"type", "VibrationBehaviour"},
                           {"fields",
                            {{"vibrationStatus", "vibrationStatus"},
                             {"loopInstensity", 0.4},
                             {"loopDuration", 2}}}}}}}}}});
        front = t.world.Find("Haptics")->GetComponent<game::VibrationBehaviour>();
    }
    void SwitchVibration(bool on) { t.Asset<SharedBool>("vibrationStatus").SetValue(on); }

    testing_support::TestWorld t;
    LogHaptics* requests = nullptr;
    game::VibrationBehaviour* front = nullptr;
};

}  // namespace

// Pairs each call with the pattern it must request. Custom takes a number, so it needs a lambda; 7
// selects RigidImpact.
TEST_F(VibrationTest, EachMomentRequestsItsPatternAndSaysSo) {
    const std::pair<std::function<void(game::VibrationBehaviour&)>, HapticPattern> moments[] = {
        {&game::VibrationBehaviour::Light, HapticPattern::LightImpact},
        {&game::VibrationBehaviour::Soft, HapticPattern::SoftImpact},
        {&game::VibrationBehaviour::Medium, HapticPattern::MediumImpact},
        {&game::VibrationBehaviour::Heavy, HapticPattern::HeavyImpact},
        {&game::VibrationBehaviour::Success, HapticPattern::Success},
        {&game::VibrationBehaviour::Failure, HapticPattern::Failure},
        {[](game::VibrationBehaviour& v) { v.Custom(7); }, HapticPattern::RigidImpact},
    };
    for (const auto& [moment, pattern] : moments) {
        // Clearing both records on each pass keeps an earlier moment from satisfying the checks
        // for this one.
        requests->Clear();
        t.log.Clear();
        moment(*front);
        ASSERT_EQ(requests->Requests().size(), 1u) << HapticPatternName(pattern);
        EXPECT_EQ(requests->Requests()[0].kind, Kind::Pattern);
        EXPECT_EQ(requests->Requests()[0].pattern, pattern);
        EXPECT_TRUE(
            t.log.Contains(LogLevel::Info, std::string("Vibration ") + HapticPatternName(pattern)));
    }
}

TEST_F(VibrationTest, TheSwitchSilencesTheOneShotsButNotTheContinuousBuzz) {
    SwitchVibration(false);
    front->Light();
    front->Soft();
    front->Medium();
    front->Heavy();
    front->Success();
    front->Failure();
    front->Custom(2);
    EXPECT_TRUE(requests->Requests().empty());
    // A silenced one-shot writes no log line either, so the log tells only of vibrations
    // requested.
    EXPECT_FALSE(t.log.Contains("Vibration"));

    front->StartLoop();
    front->CustomLoop(0.9f, 0.1f, 0.5f);
    front->StopLoop();
    // A reference to the recorder's own list, so the request made after switching on again shows
    // up in it as the fourth.
    const auto& r = requests->Requests();
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[0].kind, Kind::Continuous);
    // Strength and duration come from the scene's fields; the scene sets no sharpness, so 0.75 is
    // the behaviour's default.
    EXPECT_FLOAT_EQ(r[0].pulse.strength, 0.4f);
    EXPECT_FLOAT_EQ(r[0].pulse.sharpness, 0.75f);
    EXPECT_FLOAT_EQ(r[0].pulse.seconds, 2.f);
    EXPECT_FLOAT_EQ(r[1].pulse.strength, 0.9f);
    EXPECT_EQ(r[2].kind, Kind::Stop);

    // The switch is read at each request: on again, the next tap vibrates.
    SwitchVibration(true);
    front->Light();
    EXPECT_EQ(r.size(), 4u);
}

TEST_F(VibrationTest, StartSwitchesTheOutputOnAndBadPatternNumbersFail) {
    // No frame has run yet, so the behaviour has not started and the output stays off for the
    // first call.
    t.world.haptics().SetOutputEnabled(false);
    front->Heavy();
    EXPECT_TRUE(requests->Requests().empty());
    t.Step();
    EXPECT_TRUE(t.world.haptics().OutputEnabled());
    // Valid pattern numbers end at 9; the numbers just outside the range, 10 and -1, throw and
    // request nothing.
    EXPECT_THROW(front->Custom(10), std::out_of_range);
    EXPECT_THROW(front->Custom(-1), std::out_of_range);
    front->Custom(9);  // "none" is a pattern of nothing
    EXPECT_EQ(requests->Requests().size(), 0u);
}
