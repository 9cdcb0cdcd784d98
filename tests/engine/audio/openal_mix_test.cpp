// What the OpenAL device really mixes, rendered offline through its loopback device.

#include "engine/audio/openal/openal_audio_device.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

using namespace engine;

namespace {

// Used for both the clips and the device, so tones are mixed without a change of sample rate.
constexpr int kRate = 44100;

// A 1 kHz tone at amplitude (fraction of full scale).
ClipRef Tone(double seconds, double amplitude) {
    // An amplitude of 0.5 gives samples up to about 16384. At 1 kHz a period is 44.1 frames, so a
    // 50 ms window holds 50 periods and its peak comes close to the true amplitude.
    auto clip = std::make_shared<AudioClip>();
    clip->name = "tone";
    clip->sampleRate = kRate;
    const int frames = int(seconds * kRate);
    for (int i = 0; i < frames; ++i)
        clip->samples.push_back(int16_t(std::lround(
            amplitude * 32767.0 * std::sin(2.0 * std::numbers::pi * 1000.0 * i / kRate))));
    return clip;
}

// The largest absolute sample over all channels together, and 0 for an empty mix.
float Peak(const std::vector<float>& mix) {
    float peak = 0.f;
    for (float s : mix) peak = std::max(peak, std::abs(s));
    return peak;
}

class OpenAlMix : public ::testing::Test {
  protected:
    void SetUp() override {
        device = OpenAlAudioDevice::OpenLoopback(kRate);
        // A fatal failure in SetUp keeps the test body from running, so the tests can use device
        // without a check.
        ASSERT_TRUE(device) << "OpenAL Soft without loopback rendering";
    }
    // The mix of the next 50 ms.
    float NextPeak() { return Peak(device->Render(kRate / 20)); }

    std::unique_ptr<OpenAlAudioDevice> device;
};

}  // namespace

TEST_F(OpenAlMix, APlayingClipIsHeardAtItsVolume) {
    EXPECT_EQ(NextPeak(), 0.f);
    const ClipRef tone = Tone(1.0, 0.5);
    auto loud = device->Play(tone, 1.f, false);
    const float full = NextPeak();
    // A centred sound shares its power between the two speakers.
    EXPECT_GT(full, 0.5f * 0.5f);
    EXPECT_LE(full, 0.5f * 1.01f);
    device->Stop(loud);
    EXPECT_FALSE(device->IsPlaying(loud));
    EXPECT_EQ(NextPeak(), 0.f);

    for (float volume : {0.5f, 0.25f}) {
        auto voice = device->Play(tone, volume, false);
        // Dividing by the peak at full volume cancels the panning gain, so the ratio is the volume
        // alone.
        EXPECT_NEAR(NextPeak() / full, volume, 0.01f) << volume;
        device->Stop(voice);
        // Renders one window and drops it, so that the end of the stopped voice is not measured
        // with the next.
        NextPeak();
    }
}

TEST_F(OpenAlMix, VoicesAddUpAndEndWithTheirClip) {
    const ClipRef tone = Tone(0.2, 0.3);
    auto first = device->Play(tone, 1.f, false);
    const float one = NextPeak();
    device->Stop(first);
    NextPeak();

    auto a = device->Play(tone, 1.f, false);
    auto b = device->Play(tone, 1.f, false);
    // Both voices start between two renders and so run in phase, which makes their peaks add up.
    // Two tones of 0.3 stay below full scale, so no clipping spoils the ratio.
    EXPECT_NEAR(NextPeak() / one, 2.f, 0.02f);
    EXPECT_TRUE(device->IsPlaying(a));
    // 0.2 s of clip: gone after 0.25 s, the voices with it.
    for (int i = 0; i < 4; ++i) NextPeak();
    EXPECT_EQ(NextPeak(), 0.f);
    EXPECT_FALSE(device->IsPlaying(a));
    EXPECT_FALSE(device->IsPlaying(b));
}

// The clip is as long as one window. Eleven windows are rendered before the check, so a voice that
// did not loop would have ended long before.
TEST_F(OpenAlMix, LoopingVoicesPlayOnAndVolumeChangesReachThem) {
    auto voice = device->Play(Tone(0.05, 0.4), 1.f, true);
    const float full = NextPeak();
    for (int i = 0; i < 10; ++i) NextPeak();
    EXPECT_TRUE(device->IsPlaying(voice));
    device->SetVolume(voice, 0.5f);
    NextPeak();  // the gain eases over a few milliseconds
    EXPECT_NEAR(NextPeak() / full, 0.5f, 0.01f);
}

TEST_F(OpenAlMix, EmptyClipsAndUnknownVoicesDoNothing) {
    auto empty = std::make_shared<AudioClip>();
    // A voice number of 0 means that nothing was started.
    EXPECT_EQ(device->Play(empty, 1.f, false), 0u);
    EXPECT_EQ(device->Play(nullptr, 1.f, false), 0u);
    // No voice has been started in this test, so 42 belongs to none. Each call must accept it
    // without effect, and the mix stays silent.
    device->Stop(42);
    device->SetVolume(42, 0.5f);
    EXPECT_FALSE(device->IsPlaying(42));
    EXPECT_EQ(NextPeak(), 0.f);
}

TEST_F(OpenAlMix, AHeldVoiceIsSilentAndGoesOnWhereItWasWhenResumed) {
    const ClipRef tone = Tone(0.2, 0.3);
    auto voice = device->Play(tone, 1.f, false);
    const float full = NextPeak();
    device->Pause(voice);
    // Held far longer than the clip lasts: silent, still playing, not given back to OpenAL.
    for (int i = 0; i < 8; ++i) EXPECT_EQ(NextPeak(), 0.f);
    EXPECT_TRUE(device->IsPlaying(voice));
    device->Play(tone, 0.f, false);  // a new voice reclaims ended sources; the held one stays

    device->Resume(voice, 0.5f);
    NextPeak();  // the gain eases over a few milliseconds
    EXPECT_NEAR(NextPeak() / full, 0.5f, 0.02f);
    // 50 ms were heard before the hold and 100 ms since: the last 50 ms play out, then nothing.
    NextPeak();
    NextPeak();
    EXPECT_EQ(NextPeak(), 0.f);
    EXPECT_FALSE(device->IsPlaying(voice));
}

TEST_F(OpenAlMix, ASilencedDeviceIsNotHeardAndItsVoicesGoOn) {
    const ClipRef tone = Tone(1.0, 0.5);
    auto voice = device->Play(tone, 1.f, false);
    const float heard = NextPeak();
    ASSERT_GT(heard, 0.f);
    device->Silence(true);
    NextPeak();  // the gain may glide down over the first few samples
    EXPECT_EQ(NextPeak(), 0.f);
    EXPECT_TRUE(device->IsPlaying(voice));
    device->Silence(false);
    NextPeak();
    EXPECT_NEAR(NextPeak(), heard, heard * 0.05f);
}
