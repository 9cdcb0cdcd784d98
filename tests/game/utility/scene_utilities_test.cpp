// The toolbox helpers with a formula or a search order of their own.

#include "game/utility/scene_utilities.h"
#include "game/utility/timer_helper.h"
#include "game/utility/transfom_inspector_adapter.h"

#include "engine/core/transform.h"
#include "engine/prefs/memory_prefs.h"
#include "engine/prefs/prefs.h"
#include "engine/render/camera.h"
#include "engine/vars/signal.h"
#include "tests/support/test_world.h"

#include <gtest/gtest.h>

#include <array>

using engine::vec2;
using engine::vec3;
using game::SceneUtilities;

// The two pairs of checks bracket each tolerance without fixing its exact value: for floats it
// lies between 0.0005 and 0.002.
TEST(SceneUtilities, ToleranceRules) {
    EXPECT_TRUE(SceneUtilities::RoughlyEqual(1.f, 1.0005f));
    EXPECT_FALSE(SceneUtilities::RoughlyEqual(1.f, 1.002f));
    // The tolerance is held against the squared distance: 0.003 apart is 0.000009.
    EXPECT_TRUE(SceneUtilities::V3Equal({0, 0, 0}, {0.003f, 0, 0}));
    // 0.004 apart is 0.000016 squared, already over the limit.
    EXPECT_FALSE(SceneUtilities::V3Equal({0, 0, 0}, {0.004f, 0, 0}));
}

// The bounds are degrees per axis. A turn of 40 about x vanishes under a bound of 0, stops at 25
// under a bound of 25, and passes unchanged under 60.
TEST(SceneUtilities, ClampRotationHoldsEachAxisWithinItsBound) {
    const engine::quat q = engine::EulerDegrees(40.f, 0.f, 0.f);
    const engine::quat none = SceneUtilities::ClampRotation(q, vec3(0.f));
    EXPECT_NEAR(engine::Angle(none, engine::kIdentity), 0.f, 1e-3f);
    const engine::quat clamped = SceneUtilities::ClampRotation(q, vec3(25.f, 90.f, 90.f));
    EXPECT_NEAR(engine::Angle(clamped, engine::EulerDegrees(25.f, 0.f, 0.f)), 0.f, 0.05f);
    const engine::quat inside = SceneUtilities::ClampRotation(q, vec3(60.f));
    EXPECT_NEAR(engine::Angle(inside, q), 0.f, 0.05f);
}

TEST(SceneUtilities, RandomSubRectStaysInsideAndNeverGrows) {
    const engine::Rect rect{{2.f, 3.f}, {10.f, 4.f}};
    engine::Random random(1);
    // A request larger than the rectangle on both axes is cut to its size, which leaves a single
    // possible position: the rectangle itself.
    EXPECT_EQ(SceneUtilities::RandomSubRect(random, rect, 50.f, 50.f), rect);
    for (int i = 0; i < 100; ++i) {
        const engine::Rect r = SceneUtilities::RandomSubRect(random, rect, 3.f, 1.f);
        EXPECT_EQ(r.size, vec2(3.f, 1.f));
        EXPECT_GE(r.min.x, rect.min.x);
        EXPECT_GE(r.min.y, rect.min.y);
        // The far corner is a float sum of position and size, so it may pass the edge by a
        // rounding error; the near corner gets no such slack.
        EXPECT_LE(r.Max().x, rect.Max().x + 1e-5f);
        EXPECT_LE(r.Max().y, rect.Max().y + 1e-5f);
    }
}

TEST(SceneUtilities, Projections) {
    testing_support::TestWorld t;
    auto& camera = t.world.CreateObject("Camera").AddComponent<engine::Camera>();
    camera.fieldOfView = 90.f;
    // The field of view is vertical: at distance 10 the height is 2 * 10 * tan(45°) = 20, and the
    // aspect of 0.5 makes the width 10.
    const vec2 size = SceneUtilities::CalculateViewportWorldSizeAtDistance(camera, 10.f, 0.5f);
    EXPECT_NEAR(size.x, 10.f, 1e-4f);
    EXPECT_NEAR(size.y, 20.f, 1e-4f);
    // A throw at 45 degrees to the same height lands sqrt(g d) fast.
    EXPECT_NEAR(SceneUtilities::CalculateLaunchSpeed(10.f, 0.f, 9.81f, 0.7853982f),
                std::sqrt(9.81f * 10.f), 1e-3f);
}

TEST(SceneUtilities, ScalesAndNames) {
    testing_support::TestWorld t;
    engine::Object& parent = t.world.CreateObject("Parent");
    parent.transform.SetLocalScale({2.f, 4.f, 1.f});
    engine::Object& child = t.world.CreateObject("Cube(Clone)(Clone)", &parent);
    // The empty argument leaves that axis alone. Under the parent's scale of (2, 4, 1), a world x
    // of 1 needs a local x of 0.5, while y stays at 1 * 4 = 4.
    SceneUtilities::SetLossyScale(child.transform, 1.f, {}, 3.f);
    EXPECT_EQ(child.transform.LossyScale(), vec3(1.f, 4.f, 3.f));

    // Back to a scale of one, so that the call below doubles it exactly.
    child.transform.SetLocalScale(vec3(1.f));
    child.transform.SetLocalPosition({3.f, 1.f, 1.f});
    // The pivot is in the parent's space, like the local position. The child is 2 from it along x,
    // and doubling gives 1 + 2 * 2 = 5; y and z already lie on the pivot and don't move.
    SceneUtilities::ScaleAround(child.transform, {1.f, 1.f, 1.f}, vec3(2.f));
    EXPECT_EQ(child.transform.LocalPosition(), vec3(5.f, 1.f, 1.f));

    EXPECT_EQ(SceneUtilities::GetNameWithoutClone(parent), "Parent");
    // Removes the suffix however often it was appended, and renames the object as well as
    // returning the name.
    EXPECT_EQ(SceneUtilities::StripCloneFromName(child), "Cube");
    EXPECT_EQ(child.name, "Cube");
    EXPECT_EQ(SceneUtilities::LayerMaskToInt(1 << 9), 9);
    // As an int this mask is negative, so the highest layer is found only if the sign bit counts
    // as an ordinary bit.
    EXPECT_EQ(SceneUtilities::LayerMaskToInt(int(1u << 31)), 31);
}

TEST(SceneUtilities, RectContainsShrinksByTheMargin) {
    const engine::Rect rect{{0.f, 0.f}, {10.f, 10.f}};
    EXPECT_TRUE(SceneUtilities::Contains(rect, {5.f, 5.f}, 1.f));
    // A margin of 1 leaves the range from 1 to 9 on both axes, so 0.5 is out.
    EXPECT_FALSE(SceneUtilities::Contains(rect, {0.5f, 5.f}, 1.f));
    EXPECT_FALSE(SceneUtilities::Contains(rect, {1.f, 5.f}, 1.f));  // strictly inside
}

TEST(SceneUtilities, RandomElementOfOneDrawsNothing) {
    const std::array<int, 1> one{7};
    // The first value of a fresh generator with the same seed. The later comparison matches it
    // only if picking from a single element has not advanced the sequence.
    const float before = engine::Random(5).Value();
    engine::Random random(5);
    EXPECT_EQ(*SceneUtilities::RandomElement<int>(random, one), 7);
    EXPECT_EQ(random.Value(), before);
    EXPECT_EQ(SceneUtilities::RandomElement<int>(random, std::span<const int>{}), nullptr);
}

TEST(SceneUtilities, CopiesRegisteredFieldsOnlyBetweenTheSameType) {
    testing_support::TestWorld t;
    engine::Object& a = t.world.CreateObject("A");
    auto& source = a.AddComponent<game::TimerHelper>();
    source.duration = 2.5f;
    source.isRealtime = true;
    engine::Object& b = t.world.CreateObject("B");
    // Adds a component of the source's type to B and copies the field values into it.
    game::TimerHelper* copy = SceneUtilities::AddComponent(b, source);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->duration, 2.5f);
    EXPECT_TRUE(copy->isRealtime);
    auto& other = b.AddComponent<game::TransfomInspectorAdapter>();
    // The target is another component type, so nothing is copied and the result is null.
    EXPECT_EQ(SceneUtilities::GetCopyOf<game::TimerHelper>(other, source), nullptr);
}

TEST(SceneUtilities, TagSearchesAndSettingsSwitches) {
    testing_support::TestWorld t;
    engine::Object& root = t.world.CreateObject("Root");
    root.tag = "Track";
    engine::Object& a = t.world.CreateObject("A", &root);
    engine::Object& a1 = t.world.CreateObject("A1", &a);
    engine::Object& b = t.world.CreateObject("B", &root);
    a1.tag = b.tag = "Health";
    // The search climbs past A, which has no tag, up to the root.
    EXPECT_EQ(SceneUtilities::FindParentWithTag(a1, "Track"), &root);
    // It begins at the parent, so an object's own tag doesn't count, and the root has nothing
    // above it.
    EXPECT_EQ(SceneUtilities::FindParentWithTag(root, "Track"), nullptr);
    // The order matters in this comparison: A1 comes before B although it lies a level deeper, so
    // the result is not sorted level by level.
    EXPECT_EQ(SceneUtilities::FindObjectsWithTag(root, "Health"),
              (std::vector<engine::Object*>{&a1, &b}));

    engine::MemoryPrefs prefs;
    EXPECT_TRUE(SceneUtilities::PrefsGetBool(prefs, "audioON", true));
    SceneUtilities::PrefsSetBool(prefs, "audioON", false);
    EXPECT_FALSE(SceneUtilities::PrefsGetBool(prefs, "audioON", true));
    // Switches are stored as ints, false as 0. The odd default of 7 would show up if nothing had
    // been written.
    EXPECT_EQ(prefs.GetInt("audioON", 7), 0);
}

TEST(TransfomInspectorAdapter, HandlersBoundInSceneDataMoveTheTarget) {
    testing_support::TestWorld t;
    // The signals are loaded before the scene, whose bindings refer to them by name.
    t.LoadAssets(
        {{"assets",
          {{{"type", "Signal"}, {"name", "go"}}, {{"type", "Signal"}, {"name", "back"}}}}});
    auto roots = t.LoadScene(
        {{"scene", "adapter"},
         {"objects",
          {{{"name", "Mover"}, {"components", {{{"type", "TransfomInspectorAdapter"}}}}}}},
         {"bindings",
          {{{"signal", "go"},
            {"target", "Mover:TransfomInspectorAdapter"},
            {"handler", "MoveTo"},
            {"arg", {1, 2, 3}}},
           {{"signal", "go"},
            {"target", "Mover:TransfomInspectorAdapter"},
            {"handler", "RotateTo"},
            {"arg", {0, 90, 0}}},
           {{"signal", "back"},
            {"target", "Mover:TransfomInspectorAdapter"},
            {"handler", "ResetStartPosition"}}}}});
    engine::Object& mover = *roots[0];
    // Must come before the first step, because the start position is recorded there and "back"
    // returns to it.
    mover.transform.SetPosition({4.f, 0.f, 0.f});
    t.Step();  // Start remembers (4, 0, 0)
    // Two bindings listen to this signal, so one raise both moves and turns the object.
    t.Asset<engine::Signal>("go").Raise();
    EXPECT_EQ(mover.transform.Position(), vec3(1.f, 2.f, 3.f));
    EXPECT_NEAR(mover.transform.EulerAngles().y, 90.f, 1e-3f);
    t.Asset<engine::Signal>("back").Raise();
    EXPECT_EQ(mover.transform.Position(), vec3(4.f, 0.f, 0.f));
}

// Under a turned parent the world and the local rotation differ: each handler sets its own.
TEST(TransfomInspectorAdapter, RotateToSetsTheWorldRotationAndRotateToLocalTheLocalOne) {
    testing_support::TestWorld t;
    engine::Object& parent = t.world.CreateObject("Parent");
    parent.transform.SetEulerAngles({0.f, 90.f, 0.f});
    engine::Object& child = t.world.CreateObject("Child", &parent);
    auto& adapter = child.AddComponent<game::TransfomInspectorAdapter>();

    adapter.RotateTo({0.f, 30.f, 0.f});
    EXPECT_NEAR(child.transform.EulerAngles().y, 30.f, 1e-3f);
    // The parent already turns 90, so a world angle of 30 needs 30 - 90 = -60 locally, which reads
    // back as 300.
    EXPECT_NEAR(child.transform.LocalEulerAngles().y, 300.f, 1e-3f);

    adapter.RotateToLocal({0.f, 30.f, 0.f});
    EXPECT_NEAR(child.transform.LocalEulerAngles().y, 30.f, 1e-3f);
    // Now the local angle is the one given, and the world angle is the sum 90 + 30.
    EXPECT_NEAR(child.transform.EulerAngles().y, 120.f, 1e-3f);
}
