/*
 * Checks the table of haptic pulses and the path from a request to a backend. Requests go through
 * the shared calls for patterns, continuous output and stopping; LogHaptics keeps what arrives, so
 * the tests can read back what was clamped or dropped. SdlHaptics is run without a device, where
 * the same calls must do nothing visible.
 */
#include "engine/haptics/haptics.h"

#include "engine/haptics/log_haptics.h"
#include "engine/haptics/sdl/sdl_haptics.h"

#include <gtest/gtest.h>

#include <string>

using namespace engine;

namespace {

using Kind = LogHaptics::Request::Kind;

}  // namespace

TEST(HapticPatterns, EveryKindHasItsNameAndAFeelThatFitsIt) {
    // Indexed by the enum's value, so the order must match HapticPattern and there must be an
    // entry for each of the kHapticPatternCount values, or the loop reads past the end.
    const char* names[] = {"Selection",   "Success",      "Warning",     "Failure",
                           "LightImpact", "MediumImpact", "HeavyImpact", "RigidImpact",
                           "SoftImpact",  "None"};
    for (int i = 0; i < kHapticPatternCount; ++i) {
        const HapticPulse p = PulseOf(HapticPattern(i));
        EXPECT_STREQ(HapticPatternName(HapticPattern(i)), names[i]);
        // None has a zero pulse, checked further down, so the lower bounds do not apply to it.
        if (HapticPattern(i) == HapticPattern::None) continue;
        EXPECT_GT(p.strength, 0.f) << names[i];
        EXPECT_LE(p.strength, 1.f) << names[i];
        EXPECT_GT(p.seconds, 0.f) << names[i];
        EXPECT_LE(p.seconds, 0.5f) << names[i];
    }
    const auto strength = [](HapticPattern p) { return PulseOf(p).strength; };
    EXPECT_LT(strength(HapticPattern::LightImpact), strength(HapticPattern::MediumImpact));
    EXPECT_LT(strength(HapticPattern::MediumImpact), strength(HapticPattern::HeavyImpact));
    EXPECT_GT(PulseOf(HapticPattern::RigidImpact).sharpness,
              PulseOf(HapticPattern::SoftImpact).sharpness);
    EXPECT_GT(PulseOf(HapticPattern::Failure).seconds, PulseOf(HapticPattern::LightImpact).seconds);
    EXPECT_EQ(PulseOf(HapticPattern::None).strength, 0.f);
    // Numbers outside the table read as no pattern rather than as memory past it.
    EXPECT_STREQ(HapticPatternName(HapticPattern(12)), "None");
}

TEST(Haptics, RequestsReachTheBackendClampedAndOnlyWhileOutputIsOn) {
    LogHaptics haptics;
    haptics.PlayPattern(HapticPattern::HeavyImpact);
    haptics.PlayPattern(HapticPattern::None);
    // Strength 1.5 is cut to 1 and sharpness -1 is raised to 0, while the 2 seconds pass
    // unchanged.
    haptics.StartContinuous(1.5f, -1.f, 2.f);
    haptics.SetOutputEnabled(false);
    haptics.PlayPattern(HapticPattern::Success);
    haptics.StartContinuous(0.2f, 0.75f, 1.f);
    haptics.StopContinuous();  // a stop still gets through

    const auto& r = haptics.Requests();
    // Three of the six calls are logged: None leaves no entry, and the pattern and the continuous
    // request made after output went off are dropped.
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[0].kind, Kind::Pattern);
    EXPECT_EQ(r[0].pattern, HapticPattern::HeavyImpact);
    EXPECT_FLOAT_EQ(r[0].pulse.strength, PulseOf(HapticPattern::HeavyImpact).strength);
    EXPECT_EQ(r[1].kind, Kind::Continuous);
    EXPECT_FLOAT_EQ(r[1].pulse.strength, 1.f);
    EXPECT_FLOAT_EQ(r[1].pulse.sharpness, 0.f);
    EXPECT_FLOAT_EQ(r[1].pulse.seconds, 2.f);
    EXPECT_EQ(r[2].kind, Kind::Stop);
}

TEST(Haptics, TheLogKeepsOnlyTheLatestRequests) {
    LogHaptics haptics;
    // The first five are Failure and exactly kKept LightImpact follow, so the log has pushed out
    // every Failure if its front is a LightImpact.
    for (size_t i = 0; i < LogHaptics::kKept + 5; ++i)
        haptics.PlayPattern(i < 5 ? HapticPattern::Failure : HapticPattern::LightImpact);
    EXPECT_EQ(haptics.Requests().size(), LogHaptics::kKept);
    EXPECT_EQ(haptics.Requests().front().pattern, HapticPattern::LightImpact);
}

TEST(SdlHaptics, WithoutAControllerEveryRequestIsDroppedQuietly) {
    SdlHaptics haptics;
    EXPECT_FALSE(haptics.HasDevice());
    haptics.PlayPattern(HapticPattern::HeavyImpact);
    haptics.StartContinuous(0.5f, 0.5f, 0.1f);
    haptics.StopContinuous();
    EXPECT_FALSE(haptics.HasDevice());
}
