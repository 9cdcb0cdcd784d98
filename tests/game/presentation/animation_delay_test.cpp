// The random cycle offset: "Offset" from the shared random generator, then the component goes.

#include "game/presentation/animation_delay.h"

#include "engine/anim/animation_system.h"
#include "engine/anim/animator.h"
#include "engine/core/random.h"
#include "tests/support/test_world.h"

#include <gtest/gtest.h>

using nlohmann::json;

namespace {

// The outer braces make components an array of one object, so the Animator can be appended to it.
json Character(bool withAnimator) {
    json components = {{{"type", "AnimationDelay"}}};
    if (withAnimator)
        components.push_back({{"type", "Animator"}, {"fields", {{"controller", "Runner"}}}});
    return {{"scene", "characters"},
            {"objects", {{{"name", "Runner"}, {"components", components}}}}};
}

// Loads a single Runner with its controller. Offset defaults to -1, so a delay component that
// never set it would leave -1 to be read.
struct CharacterWorld {
    explicit CharacterWorld(bool withAnimator = true) {
        t.world.AddSystem<engine::AnimationSystem>();
        t.LoadAssets(json::parse(R"({"assets": [{"type": "AnimatorController", "name": "Runner",
            "fields": {"graph": {"parameters": [{"name": "Offset", "type": "Float", "default": -1}],
                                 "layers": [{"name": "Body", "states": [{"name": "Idle"}]}]}}}]})"));
        t.LoadScene(Character(withAnimator));
    }
    engine::Object& Runner() { return *t.world.Find("Runner"); }
    testing_support::TestWorld t;
};

}  // namespace

// A second generator with the same seed gives the expected value, so the component must take the
// first draw after seeding. Another draw made earlier in that step would break the match. One step
// is enough for both the offset and the removal, and only the Animator is left on the living
// object.
TEST(AnimationDelay, SetsTheOffsetFromTheWorldsRandomThenRemovesItself) {
    for (uint32_t seed : {7u, 8u, 9u}) {
        SCOPED_TRACE(seed);
        const float expected = engine::Random(seed).Value();

        CharacterWorld w;
        // Seeding comes after the scene is loaded, so draws made while loading can't shift the
        // sequence.
        w.t.services.random.Seed(seed);
        w.t.Step();
        EXPECT_FLOAT_EQ(w.Runner().GetComponent<engine::Animator>()->GetFloat("Offset"), expected);
        EXPECT_EQ(w.Runner().GetComponent<game::AnimationDelay>(), nullptr);
        EXPECT_TRUE(w.Runner().IsAlive());
        EXPECT_EQ(w.Runner().Components().size(), 1u);
    }
}

// Without an Animator there is nothing to set the offset on: Start fails with a logged error, and
// the component is not removed.
TEST(AnimationDelay, WithoutAnAnimatorFailsLoggedAndStays) {
    CharacterWorld w(false);
    w.t.Step();
    EXPECT_TRUE(
        w.t.log.Contains(engine::LogLevel::Error, "Start on Runner (AnimationDelay) failed"));
    EXPECT_NE(w.Runner().GetComponent<game::AnimationDelay>(), nullptr);
}
