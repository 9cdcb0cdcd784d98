// A random hair variant from the shared generator, seated on the head joint.

#include "game/presentation/hair_randomizer.h"

#include "engine/core/random.h"
#include "tests/support/test_world.h"

#include <gtest/gtest.h>

#include <string>

using nlohmann::json;

namespace {

// The templates, the scene's list and the expected draw share this count, so an index from 0 to 2
// names a loaded template.
constexpr int kVariants = 3;

// The root carries a non-zero pose on purpose: a variant attached without resetting it would fail
// the zero position and identity checks.
json HairTemplate(int i) {
    return {{"template", "Hair" + std::to_string(i)},
            {"root", {{"position", {1, 2, 3}}, {"rotation", {0, 90, 0}}}}};
}

json Character(const json& hair) {
    return {{"scene", "characters"},
            {"objects",
             {{{"name", "Runner"},
               {"components",
                {{{"type", "HairRandomizer"},
                  {"fields", {{"HeadJoint", "Runner/Rig/Head"}, {"Hair", hair}}}}}},
               {"children",
                {{{"name", "Rig"},
                  {"position", {0, 1, 0}},
                  {"children", {{{"name", "Head"}, {"position", {0, 0.5, 0}}}}}}}}}}}};
}

struct HairWorld {
    HairWorld() {
        for (int i = 0; i < kVariants; ++i) t.AddTemplate(HairTemplate(i));
    }
    // Dereferences the lookup directly, so call it only once a scene holding the rig is loaded.
    engine::Object& Head() { return *t.world.Find("Runner/Rig/Head"); }
    testing_support::TestWorld t;
};

}  // namespace

TEST(HairRandomizer, AttachesTheVariantDrawnFromTheWorldsRandomAtTheHeadJoint) {
    json hair = json::array();
    for (int i = 0; i < kVariants; ++i) hair.push_back({{"template", "Hair" + std::to_string(i)}});

    for (uint32_t seed : {1u, 2u, 3u, 4u, 5u}) {
        SCOPED_TRACE(seed);
        // A second generator with the same seed predicts the index, which holds only while the
        // component's pick is the first draw after seeding.
        const int expected = engine::Random(seed).Range(0, kVariants);

        HairWorld w;
        w.t.LoadScene(Character(hair));
        // Seeded after loading, so draws made during the load cannot shift the pick made in the
        // first step.
        w.t.services.random.Seed(seed);
        w.t.Step();
        ASSERT_EQ(w.Head().ChildCount(), 1);
        const engine::Object& piece = w.Head().GetChild(0);
        EXPECT_EQ(piece.name, "Hair" + std::to_string(expected));
        EXPECT_EQ(piece.transform.LocalPosition(), engine::vec3(0.f));
        EXPECT_EQ(piece.transform.LocalRotation(), engine::kIdentity);
        // Rig at 1 plus Head at 0.5 gives 1.5.
        EXPECT_EQ(piece.transform.Position(), engine::vec3(0.f, 1.5f, 0.f));
        // A further step must not attach a second piece.
        w.t.Step();
        EXPECT_EQ(w.Head().ChildCount(), 1);
    }
}

TEST(HairRandomizer, BrokenVariantListsAreLoggedAndAttachNothing) {
    for (const json& hair : {json::array(), json::array({nullptr})}) {
        SCOPED_TRACE(hair.dump());
        HairWorld w;
        w.t.LoadScene(Character(hair));
        w.t.Step();
        EXPECT_EQ(w.Head().ChildCount(), 0);
        EXPECT_TRUE(w.t.log.Contains(engine::LogLevel::Error, "Start on Runner (HairRandomizer)"));
    }
}
