// The deep name search: breadth first from the parent itself, exact names, inactive objects too.

#include "game/presentation/transform_extension.h"

#include "engine/core/world.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A name to look for, starting at Rig, and the path of the object that must come back.
struct Search {
    const char* name;
    const char* foundPath;  // null: nothing found
};

class FindDeepCase : public testing::TestWithParam<Search> {};

}  // namespace

TEST_P(FindDeepCase, FindsTheShallowestExactMatch) {
    // Rig/Spine/Chest/Hand comes first depth first; Rig/Arm/Hand is shallower.
    engine::World world;
    engine::Object& rig = world.CreateObject("Rig");
    engine::Object& spine = world.CreateObject("Spine", &rig);
    engine::Object& chest = world.CreateObject("Chest", &spine);
    world.CreateObject("Hand", &chest);
    engine::Object& arm = world.CreateObject("Arm", &rig);
    world.CreateObject("Hand", &arm);
    engine::Object& hidden = world.CreateObject("Hidden", &arm);
    // Tip stays active itself but sits under an inactive parent, so finding it shows that the
    // search goes down into switched-off branches.
    hidden.SetActive(false);
    world.CreateObject("Tip", &hidden);

    const Search s = GetParam();
    engine::Transform* found = game::TransformExtension::FindDeep(rig.transform, s.name);
    // Cases without a path end here, because the checks below dereference the result.
    if (!s.foundPath) {
        EXPECT_EQ(found, nullptr);
        return;
    }
    ASSERT_NE(found, nullptr);
    // Two objects are called Hand, so only the path tells which one was found.
    EXPECT_EQ(found->object().Path(), s.foundPath);
}

// Rig shows that the parent itself is a candidate; hand and Han show that letter case and the full
// length of the name both count.
INSTANTIATE_TEST_SUITE_P(Names, FindDeepCase,
                         testing::Values(Search{"Rig", "Rig"}, Search{"Hand", "Rig/Arm/Hand"},
                                         Search{"Chest", "Rig/Spine/Chest"},
                                         Search{"Tip", "Rig/Arm/Hidden/Tip"},
                                         Search{"hand", nullptr}, Search{"Han", nullptr},
                                         Search{"", nullptr}));

// Target is a sibling of Left, so a search that climbed to the root or covered the whole world
// would find it and fail here.
TEST(FindDeep, StartsBelowTheGivenParentOnly) {
    engine::World world;
    engine::Object& root = world.CreateObject("Root");
    engine::Object& left = world.CreateObject("Left", &root);
    world.CreateObject("Target", &root);
    EXPECT_EQ(game::TransformExtension::FindDeep(left.transform, "Target"), nullptr);
}
