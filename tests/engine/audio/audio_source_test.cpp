/*
 * Checks how an audio source drives its voices, using a device in memory that records what it was
 * asked to play. A source has one voice for its own clip, which a new Play replaces, and any
 * number of one-shots beside it. History() keeps every voice in the order it was started, so its
 * indexes stay valid after a voice ends, while Playing() lists just those not yet ended, paused
 * ones included. The data test loads scenes instead, to check how clip names are resolved and
 * reported.
 */
#include "engine/audio/audio_source.h"

#include "engine/audio/memory_audio_device.h"
#include "engine/data/scene_loader.h"
#include "tests/support/test_world.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// The samples only have to exist, as a clip without any starts no voice. The name is what
// Playing() reports.
ClipRef Clip(const std::string& name) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = name;
    clip->samples.assign(100, 1000);
    return clip;
}

class AudioSourceTest : public ::testing::Test {
  protected:
    AudioSourceTest() { source = &t.world.CreateObject("Speaker").AddComponent<AudioSource>(); }

    testing_support::TestWorld t;
    // Initialised after t, which it needs, and before the constructor body adds the source. The
    // pointer doesn't own the device.
    MemoryAudioDevice* played = &t.Use(std::make_unique<MemoryAudioDevice>());
    AudioSource* source;
};

}  // namespace

TEST_F(AudioSourceTest, PlayReplacesTheOwnClipAndOneShotsOverlap) {
    source->clip = Clip("music");
    source->Play();
    source->PlayOneShot(Clip("pickup"), 0.5f);
    source->PlayOneShot(Clip("pickup"), 0.5f);
    source->clip = Clip("jingle");
    source->volume = 0.25f;
    source->Play();
    // The second Play ended "music" and left both one-shots alone. In History() the voices are 0
    // music, 1 and 2 pickup, 3 jingle.
    EXPECT_EQ(played->Playing(), (std::vector<std::string>{"pickup", "pickup", "jingle"}));
    EXPECT_FLOAT_EQ(played->History()[1].volume, 0.5f);
    EXPECT_FLOAT_EQ(played->History()[3].volume, 0.25f);
    EXPECT_TRUE(source->IsPlaying());
}

TEST_F(AudioSourceTest, VolumeReachesThePlayingClipButNotTheOneShots) {
    source->clip = Clip("music");
    source->Play();
    source->PlayOneShot(Clip("pickup"), 0.8f);
    // Clamped to 1. The later 0.3 reaches voice 0, while the one-shot keeps the 0.8 it was started
    // with.
    source->SetVolume(1.7f);
    EXPECT_FLOAT_EQ(source->volume, 1.f);
    source->SetVolume(0.3f);
    EXPECT_FLOAT_EQ(played->History()[0].volume, 0.3f);
    EXPECT_FLOAT_EQ(played->History()[1].volume, 0.8f);
}

TEST_F(AudioSourceTest, StoppingDisablingAndDestroyingSilenceEverything) {
    struct Case {
        const char* how;
        std::function<void(AudioSource&, testing_support::TestWorld&)> end;
    };
    const Case cases[] = {
        {"Stop", [](AudioSource& s, testing_support::TestWorld&) { s.Stop(); }},
        {"disable", [](AudioSource& s, testing_support::TestWorld&) { s.SetEnabled(false); }},
        {"deactivate",
         [](AudioSource& s, testing_support::TestWorld&) { s.object().SetActive(false); }},
        {"destroy",
         [](AudioSource& s, testing_support::TestWorld& w) {
             w.world.Destroy(s.object());
             w.Step();
         }},
    };
    for (const Case& c : cases) {
        // Each case gets its own source, since the earlier ones end up stopped, disabled, inactive
        // or destroyed.
        AudioSource& s = t.world.CreateObject(c.how).AddComponent<AudioSource>();
        s.clip = Clip("music");
        // A looping clip doesn't end by itself, so silence can only come from the action under
        // test.
        s.loop = true;
        s.Play();
        s.PlayOneShot(Clip("pickup"), 1.f);
        c.end(s, t);
        // Looks at the device alone, because s no longer refers to a live component after the
        // destroy case.
        EXPECT_TRUE(played->Playing().empty()) << c.how;
    }
}

TEST_F(AudioSourceTest, NothingToPlayStartsNoVoice) {
    // No clip is set yet. This, a clip without samples and a null clip must all stop short of the
    // device, so even the history stays empty.
    source->Play();
    auto empty = std::make_shared<AudioClip>();
    source->PlayOneShot(empty, 1.f);
    source->PlayOneShot(nullptr, 1.f);
    EXPECT_TRUE(played->History().empty());
    EXPECT_FALSE(source->IsPlaying());
}

TEST(AudioSourceData, ClipsComeFromTheSoundsFolderAndBadOnesAreNamed) {
    testing_support::TestWorld t;
    // Builds the smallest scene with a source, with the clip name as the one thing that varies.
    auto scene = [](const nlohmann::json& clip) {
        return nlohmann::json{
            {"scene", "test"},
            {"objects",
             {{{"name", "Speaker"},
               {"components", {{{"type", "AudioSource"}, {"fields", {{"clip", clip}}}}}}}}}};
    };
    t.LoadScene(scene("pickup_1"));
    auto* loaded = t.world.Find("Speaker")->GetComponent<AudioSource>();
    ASSERT_TRUE(loaded->clip);
    EXPECT_EQ(loaded->clip->name, "pickup_1");
    // A real length shows that the samples were read, not just the name.
    EXPECT_GT(loaded->clip->Seconds(), 0.1f);

    // A missing file is a problem of meaning: the source stays silent, its name kept.
    engine::Diagnostics missing;
    testing_support::TestWorld other;
    LoadSceneDocument(other.world, t.assets, scene("no_such_sound"), "scene.json", missing);
    ASSERT_EQ(missing.Problems().size(), 1u);
    EXPECT_EQ(missing.Problems()[0].file, "scene.json");
    EXPECT_EQ(missing.Problems()[0].pointer, "/objects/0/components/0/fields/clip");
    EXPECT_NE(missing.Problems()[0].message.find("assets/sounds/no_such_sound.wav"),
              std::string::npos)
        << missing.Format();

    // A clip is named without folder or extension, so "pickup_1.wav" is refused although
    // "pickup_1" loads. Paths are refused as names, before it matters whether such a file exists.
    for (const char* outside : {"../scenes/game", "/etc/passwd", "pickup_1.wav", ""}) {
        engine::Diagnostics bad;
        LoadSceneDocument(other.world, t.assets, scene(outside), "scene.json", bad);
        EXPECT_TRUE(bad.HasErrors()) << outside;
        EXPECT_NE(bad.Format().find("expected the name of a sound"), std::string::npos)
            << bad.Format();
    }
}

TEST_F(AudioSourceTest, APauseHoldsWhatWasPlayingAndLetsItGoOnAfterwards) {
    source->clip = Clip("music");
    source->volume = 0.6f;
    source->Play();
    source->PlayOneShot(Clip("jingle"), 0.4f);
    t.Step();
    // The pause button stops the game time, then clicks.
    t.world.time.timeScale = 0.f;
    // Started after the time scale became 0 but before a step has run, so the source must tell
    // this click from the voices that were already playing.
    source->PlayOneShot(Clip("click"), 1.f);
    t.Step();
    // A reference, so voices started later show up in it too: 0 music, 1 jingle, 2 and 3 the
    // clicks.
    const auto& h = played->History();
    EXPECT_TRUE(h[0].paused);
    EXPECT_TRUE(h[1].paused);
    EXPECT_FALSE(h[2].paused);
    // Sounds of the pause panel play as usual.
    source->PlayOneShot(Clip("click"), 1.f);
    // Many frames at time scale 0 must neither release the held voices nor catch the new click.
    t.Step(30);
    EXPECT_FALSE(h[3].paused);
    EXPECT_EQ(played->Playing(), (std::vector<std::string>{"music", "jingle", "click", "click"}));

    t.world.time.timeScale = 1.f;
    t.Step();
    EXPECT_FALSE(h[0].paused);
    EXPECT_FALSE(h[1].paused);
    // Each voice comes back at its own volume, 0.6 from the source and 0.4 from the one-shot.
    EXPECT_FLOAT_EQ(h[0].volume, 0.6f);
    EXPECT_FLOAT_EQ(h[1].volume, 0.4f);
}
