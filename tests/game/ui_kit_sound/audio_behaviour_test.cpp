/*
 * Checks how sounds asked for by signals reach an audio device, and how the audio switch holds
 * them back. A shared fixture loads the sound sets, the signals and a speaker object whose
 * bindings lead both signals to the PlaySound handler. One derived fixture puts in a device that
 * records clip names and volumes, the other an OpenAL loopback whose samples are measured. Each
 * installs its device before loading the data, and the test world then owns it.
 */
#include "game/ui_kit/audio_behaviour.h"

#include "engine/audio/memory_audio_device.h"
#include "engine/audio/openal/openal_audio_device.h"
#include "tests/support/test_world.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace engine;

namespace {

// The sounds and the switch as the game data has them, and a speaker object to play them on.
class AudioBehaviourTest : public ::testing::Test {
  protected:
    // The signal pickedUp carries nothing, so its binding supplies the pickup set as a fixed
    // argument, while playSound hands over the set it was raised with. Only pickup is a one-shot,
    // and lose gives no volume so that the default is covered.
    void Load() {
        t.LoadAssets(
            {{"assets",
              {{{"type", "SharedBool"}, {"name", "audioStatus"}, {"fields", {{"value", true}}}},
               {{"type", "SoundSetSignal"}, {"name", "playSound"}},
               {{"type", "Signal"}, {"name", "pickedUp"}},
               {{"type", "SoundSet"},
                {"name", "pickup"},
                {"fields",
                 {{"soundsElements", {"pickup_1", "pickup_2"}},
                  {"isOnePlayShoot", true},
                  {"volume", 0.5}}}},
               {{"type", "SoundSet"},
                {"name", "win"},
                {"fields", {{"soundsElements", {"win"}}, {"volume", 0.8}}}},
               {{"type", "SoundSet"},
                {"name", "lose"},
                {"fields", {{"soundsElements", {"lose"}}}}}}}});
        t.LoadScene(
            {{"scene", "test"},
             {"objects",
              {{{"name", "Audio"},
                {"components",
                 {{{"type", "AudioSource"}},
                  {{"type", "AudioBehaviour"},
                   {"fields", {{"audioStatus", "audioStatus"}, {"audioSource", "Audio"}}}}}}}}},
             {"bindings",
              {{{"signal", "playSound"},
                {"target", "Audio:AudioBehaviour"},
                {"handler", "PlaySound"}},
               {{"signal", "pickedUp"},
                {"target", "Audio:AudioBehaviour"},
                {"handler", "PlaySound"},
                {"arg", "pickup"}}}}});
        front = t.world.Find("Audio")->GetComponent<game::AudioBehaviour>();
    }
    void Play(const std::string& set) {
        t.Asset<game::SoundSetSignal>("playSound").Raise(&t.Asset<game::SoundSet>(set));
    }
    void SwitchAudio(bool on) { t.Asset<SharedBool>("audioStatus").SetValue(on); }

    testing_support::TestWorld t;
    game::AudioBehaviour* front = nullptr;
};

class RecordedAudio : public AudioBehaviourTest {
  protected:
    void SetUp() override {
        auto device = std::make_unique<MemoryAudioDevice>();
        // The plain pointer is taken before the move, since the unique_ptr is empty afterwards.
        // The object itself lives on in the world.
        played = device.get();
        t.Use(std::move(device));
        Load();
    }
    MemoryAudioDevice* played = nullptr;
};

}  // namespace

TEST_F(RecordedAudio, OneShotsOverlapAndOtherSetsReplaceWhatThePlayerPlays) {
    t.Asset<Signal>("pickedUp").Raise();
    t.Asset<Signal>("pickedUp").Raise();
    // Two, because one-shots are laid over each other: the second pickup does not cut off the
    // first.
    EXPECT_EQ(played->Playing().size(), 2u);
    EXPECT_FLOAT_EQ(played->History()[0].volume, 0.5f);
    Play("win");
    Play("lose");
    // The win was the player's clip and the lose replaced it; the pickups play on.
    std::vector<std::string> playing = played->Playing();
    // Four sounds were started in the order pickup, pickup, win, lose. Playing holds three of
    // them, without the win, while History keeps all four, which is why win is at index 2 and lose
    // at 3 below.
    EXPECT_EQ(std::count(playing.begin(), playing.end(), "win"), 0);
    EXPECT_EQ(playing.back(), "lose");
    EXPECT_EQ(playing.size(), 3u);
    EXPECT_FLOAT_EQ(played->History()[2].volume, 0.8f);
    EXPECT_FLOAT_EQ(played->History()[3].volume, 1.f);
}

TEST_F(RecordedAudio, TheSwitchOffPlaysNothingAndDrawsNoVariant) {
    SwitchAudio(false);
    t.Asset<Signal>("pickedUp").Raise();
    Play("win");
    // Both ways in were tried, the fixed argument and the carried set, and neither may leave a
    // trace.
    EXPECT_TRUE(played->History().empty());
    // No draw was spent while off: the first pickup after switching on is the set's first draw.
    SwitchAudio(true);
    t.Asset<Signal>("pickedUp").Raise();
    // One entry and not three: requests made while the switch was off are dropped, not kept for
    // later.
    EXPECT_EQ(played->History().size(), 1u);
}

TEST_F(RecordedAudio, BrokenWiringFailsTheCallWithItsObject) {
    game::SoundSet& empty = t.Asset<game::SoundSet>("lose");
    // The reference is to the loaded asset itself, so the set that Play looks up by name is now
    // empty.
    empty.soundsElements.clear();
    Play("lose");
    // The raise returns normally and the failure ends up in the log, named by component, handler
    // and object.
    EXPECT_TRUE(t.log.Contains(LogLevel::Error, "AudioBehaviour.PlaySound on Audio"));
    EXPECT_TRUE(t.log.Contains("sound set 'lose' has no sounds"));
    t.Asset<game::SoundSetSignal>("playSound").Raise(nullptr);
    EXPECT_TRUE(t.log.Contains("no sound set to play"));
}

TEST_F(AudioBehaviourTest, BindingsRefuseAssetsOfAnotherKind) {
    // Load is not called here; this test brings its own small data. Binding 0 passes a Signal
    // asset where a SoundSet is due, and binding 1 passes nothing from a signal that carries
    // nothing.
    t.LoadAssets({{"assets", {{{"type", "Signal"}, {"name", "pickedUp"}}}}});
    t.LoadScene({{"scene", "test"},
                 {"objects", {{{"name", "Audio"}, {"components", {{{"type", "AudioBehaviour"}}}}}}},
                 {"bindings",
                  {{{"signal", "pickedUp"},
                    {"target", "Audio:AudioBehaviour"},
                    {"handler", "PlaySound"},
                    {"arg", "pickedUp"}},
                   {{"signal", "pickedUp"},
                    {"target", "Audio:AudioBehaviour"},
                    {"handler", "PlaySound"}}}}},
                true);
    // Both problems must be reported from one load, each under the index of its binding, so the
    // first does not hide the second.
    const std::string problems = t.diag.Format();
    EXPECT_NE(problems.find("bindings/0/arg: asset 'pickedUp' is a Signal, expected a SoundSet"),
              std::string::npos)
        << problems;
    EXPECT_NE(problems.find("bindings/1/handler: handler 'PlaySound' takes a SoundSet but the "
                            "signal carries nothing"),
              std::string::npos)
        << problems;
}

// What the speakers get, rendered offline through OpenAL's loopback device.
class HeardAudio : public AudioBehaviourTest {
  protected:
    void SetUp() override {
        auto device = OpenAlAudioDevice::OpenLoopback(44100);
        // A fatal failure in SetUp keeps gtest from running the test body, so mixer is not used
        // when no loopback device could be opened.
        ASSERT_TRUE(device);
        mixer = device.get();
        t.Use(std::move(device));
        Load();
    }
    // The loudest sample of the next 100 ms.
    float Loudest() {
        // Rendering moves the sound on by 4410 samples at 44100 a second. Calling this is
        // therefore also how a test lets time pass, and two calls never measure the same stretch.
        float peak = 0.f;
        for (float s : mixer->Render(4410)) peak = std::max(peak, std::abs(s));
        return peak;
    }
    OpenAlAudioDevice* mixer = nullptr;
};

TEST_F(HeardAudio, APickupSoundsAtItsSetsVolumeAndTheSwitchSilencesIt) {
    EXPECT_EQ(Loudest(), 0.f);
    t.Asset<Signal>("pickedUp").Raise();
    const float half = Loudest();
    EXPECT_GT(half, 0.05f);
    // Five discarded stretches are 0.5 s, on top of the 0.1 s already measured, so the clip has
    // run out before the silence is checked.
    for (int i = 0; i < 5; ++i) Loudest();  // the pickup is over after 0.3 s
    EXPECT_EQ(Loudest(), 0.f);

    // The same set at full volume sounds twice as loud (its two variants share one peak).
    t.Asset<game::SoundSet>("pickup").volume = 1.f;
    t.Asset<Signal>("pickedUp").Raise();
    // Volume 1 against 0.5 gives a ratio of 2. Comparing two measurements avoids depending on how
    // loud the clip itself is.
    EXPECT_NEAR(Loudest() / half, 2.f, 0.05f);
    for (int i = 0; i < 5; ++i) Loudest();

    SwitchAudio(false);
    t.Asset<Signal>("pickedUp").Raise();
    Play("win");
    EXPECT_EQ(Loudest(), 0.f);
}
