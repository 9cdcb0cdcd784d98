/*
 * Checks the set of services a world runs on. A default set is inspected directly, then a world is
 * built from the set's view and each of its accessors is compared with the object the set holds. A
 * world built without services must throw a logic error naming the one asked for, except for
 * analytics, which may be null.
 */
#include "engine/services/service_set.h"

#include "engine/audio/audio_clip.h"
#include "engine/core/world.h"
#include "engine/haptics/log_haptics.h"
#include "engine/prefs/memory_prefs.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

namespace engine {
namespace {

TEST(ServiceSet, MakesTheDefaultsOfAHeadlessRun) {
    ServiceSet set(42);
    EXPECT_NE(dynamic_cast<MemoryPrefs*>(set.prefs.get()), nullptr);
    EXPECT_EQ(set.analytics, nullptr);
    EXPECT_EQ(set.screen.Size(), vec2(1080, 1920));

    auto clip = std::make_shared<AudioClip>();
    clip->samples.assign(100, 1000);
    // The first sound on a fresh device gets voice 0, so zero is a valid voice and not a sign of
    // failure.
    EXPECT_EQ(set.audio->Play(clip, 1.f, false), AudioDevice::Voice(0));

    set.haptics->PlayPattern(HapticPattern::Selection);
    auto* log = dynamic_cast<LogHaptics*>(set.haptics.get());
    ASSERT_NE(log, nullptr);
    EXPECT_EQ(log->Requests().size(), 1u);

    // A separate generator with the same seed has to give the same five numbers, which shows that
    // the set passes its seed on.
    Random same(42);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(set.random.Range(0, 1000), same.Range(0, 1000));
    EXPECT_EQ(set.assetRoot.Path(), "assets");
}

TEST(ServiceSet, TheViewPointsAtWhatTheSetHoldsNow) {
    ServiceSet set(1);
    // The replacement goes in before View is called. The value written through the world is read
    // back from the replacement itself, so a view still pointing at the old prefs would return the
    // default 0.
    MemoryPrefs& replaced = *set.Use(std::make_unique<MemoryPrefs>());
    World world(set.View());
    world.prefs().SetInt("LevelIndex", 3);
    EXPECT_EQ(replaced.GetInt("LevelIndex", 0), 3);
    EXPECT_EQ(&world.input(), &set.input);
    EXPECT_EQ(&world.screen(), &set.screen);
    EXPECT_EQ(&world.random(), &set.random);
    EXPECT_EQ(&world.runMode(), &set.runMode);
    EXPECT_EQ(&world.audio(), set.audio.get());
    EXPECT_EQ(&world.haptics(), set.haptics.get());
    EXPECT_EQ(world.analytics(), nullptr);
    EXPECT_EQ(&world.assetRoot(), &set.assetRoot);
    EXPECT_EQ(&world.models(), &set.models);
}

// Nothing falls back to a process-wide service: what a world lacks fails with its name.
TEST(World, AServiceItWasNotGivenFailsWithTheServicesName) {
    World world;
    const std::pair<const char*, std::function<void()>> asks[] = {
        {"input", [&] { world.input(); }},        {"screen", [&] { world.screen(); }},
        {"settings", [&] { world.prefs(); }},     {"audio", [&] { world.audio(); }},
        {"haptics", [&] { world.haptics(); }},    {"random", [&] { world.random(); }},
        {"run mode", [&] { world.runMode(); }},   {"asset root", [&] { world.assetRoot(); }},
        {"model cache", [&] { world.models(); }},
    };
    for (const auto& [name, ask] : asks) {
        try {
            ask();
            // Records the failure without leaving the test, so the remaining services are still
            // asked.
            ADD_FAILURE() << name << " was given";
        } catch (const std::logic_error& e) {
            EXPECT_EQ(std::string(e.what()), std::string("this world has no ") + name + " service");
        }
    }
    EXPECT_EQ(world.analytics(), nullptr);  // no analytics is analytics off
}

}  // namespace
}  // namespace engine
