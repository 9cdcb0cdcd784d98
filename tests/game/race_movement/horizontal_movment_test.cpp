/*
 * Drives a sideways mover through a one-runner scene and checks the offset it gives its body. A
 * shared value is the input: each frame its amount is added to the offset, which is kept within
 * two bounds and written to the body's local position. The mover starts out moving, is held by a
 * level load, released by the game start and brought back to the centre by a win, and the tests
 * call those handlers directly. Bad input, such as swapped bounds or a step that is not a number,
 * is expected to be logged while the mover keeps working.
 */
#include "game/race/horizontal_movment.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/tween/tween_system.h"
#include "tests/game/race_movement/movement_scene.h"
#include "tests/support/test_world.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <limits>

namespace movement_test {
namespace {

using nlohmann::json;

// A body under a runner root, stepped by the shared value "step" (or its per-runner copy).
struct Sideways {
    // The fields come from each test, so bounds, start lane and source of the step can vary. The
    // body begins at height 1 and depth 5 so that a test can see the mover clear both.
    explicit Sideways(const json& fields) {
        t.world.AddSystem<engine::TweenSystem>();
        t.LoadAssets(json::parse(R"({"assets": [{"type": "SharedFloat", "name": "step"}]})"));
        json scene = {
            {"scene", "sideways"},
            {"objects",
             {{{"name", "Runner"},
               {"children",
                {{{"name", "Body"},
                  {"position", {0, 1, 5}},
                  {"components", {{{"type", "HorizontalMovment"}, {"fields", fields}}}}}}}}}}};
        body = t.LoadScene(scene).at(0)->Find("Body");
        mover = body->GetComponent<game::HorizontalMovment>();
    }

    // The value persists between frames: set once, it is added again on every step until a test
    // changes it.
    engine::SharedFloat& Step() { return t.Asset<engine::SharedFloat>("step"); }
    float Offset() const { return body->transform.LocalPosition().x; }

    testing_support::TestWorld t;
    engine::Object* body = nullptr;
    game::HorizontalMovment* mover = nullptr;
};

// The offset is the expected result after that many frames with the same step.
struct ClampCase {
    float minRotation;
    float maxRotation;
    float step;
    int frames;
    float offset;
};

class LateralOffset : public testing::TestWithParam<ClampCase> {};

TEST_P(LateralOffset, AddsEachStepAndStaysWithinTheBounds) {
    const ClampCase& c = GetParam();
    Sideways s(
        {{"horizontal", "step"}, {"minRotation", c.minRotation}, {"maxRotation", c.maxRotation}});
    // The step counts per frame and is not scaled by frame time: 0.5 over 4 frames gives 2.
    s.Step().SetValue(c.step);
    s.t.Step(c.frames);
    EXPECT_NEAR(s.Offset(), c.offset, 1e-5f);
    // Along the parent's right axis only, whatever offset the body had before.
    EXPECT_EQ(s.body->transform.LocalPosition().y, 0.f);
    EXPECT_EQ(s.body->transform.LocalPosition().z, 0.f);
}

INSTANTIATE_TEST_SUITE_P(Bounds, LateralOffset,
                         testing::Values(ClampCase{-2.6f, 2.6f, 0.5f, 4, 2.f},
                                         ClampCase{-2.6f, 2.6f, 0.5f, 10, 2.6f},
                                         ClampCase{-2.6f, 2.6f, -1000.f, 1, -2.6f},
                                         ClampCase{-1.f, 3.f, 0.25f, 4, 1.f},
                                         ClampCase{-1.f, 3.f, -0.75f, 2, -1.f}));

TEST(HorizontalMovment, LeavingTheBoundTakesOnlyTheStepBack) {
    Sideways s(json::object({{"horizontal", "step"}}));
    s.Step().SetValue(100.f);
    s.t.Step();
    s.Step().SetValue(-0.5f);
    s.t.Step();
    EXPECT_NEAR(s.Offset(), 2.1f, 1e-5f);
}

// Writing through the mover's own pointer must leave the shared asset of the same name at 0, so
// that runners can be steered separately.
TEST(HorizontalMovment, ReadsItsOwnCopyWhenAskedTo) {
    Sideways s(json::object({{"horizontalInstancer", "step"}, {"useInstancer", true}}));
    s.mover->horizontalInstancer->SetValue(0.25f);
    s.t.Step(2);
    EXPECT_NEAR(s.Offset(), 0.5f, 1e-5f);
    EXPECT_EQ(s.Step().Value(), 0.f);
}

// The step stays at 0.5 throughout, so wherever the body stands still it is the mover's state that
// holds it, not a lack of input.
TEST(HorizontalMovment, MovesFromCreationHoldsAtLevelLoadAndGlidesBackOnAWin) {
    Sideways s(json::object({{"horizontal", "step"}}));
    s.Step().SetValue(0.5f);
    s.t.Step(2);
    EXPECT_NEAR(s.Offset(), 1.f, 1e-5f);

    s.mover->OnLevelLoaded();
    EXPECT_EQ(s.body->transform.LocalPosition(), vec3(0.f));
    s.t.Step(3);
    EXPECT_EQ(s.Offset(), 0.f);

    s.mover->OnGameStarted();
    s.t.Step(3);
    EXPECT_NEAR(s.Offset(), 1.5f, 1e-5f);

    // The return takes several frames: after 3 the body is still on its way, after 7 it has
    // arrived. The last 10 frames show that the step is no longer added after a win.
    s.mover->OnLevelWin();
    s.t.Step(3);
    EXPECT_GT(s.Offset(), 0.f);
    EXPECT_LT(s.Offset(), 1.5f);
    s.t.Step(4);
    EXPECT_EQ(s.body->transform.LocalPosition(), vec3(0.f));
    s.t.Step(10);
    EXPECT_EQ(s.body->transform.LocalPosition(), vec3(0.f));
}

TEST(HorizontalMovment, ALevelLoadPutsTheBodyInItsStartLaneWithinTheBounds) {
    // A start lane outside the bounds is clamped like any other offset, so -3 becomes -2.6.
    for (const auto& [start, placed] : {std::pair{1.1f, 1.1f}, {-3.f, -2.6f}}) {
        SCOPED_TRACE(start);
        Sideways s({{"horizontal", "step"}, {"startOffset", start}});
        // Moves the body away first, so that the placement has something to undo.
        s.Step().SetValue(0.5f);
        s.t.Step(2);
        s.mover->OnLevelLoaded();
        EXPECT_EQ(s.body->transform.LocalPosition(), vec3(placed, 0.f, 0.f));
        s.t.Step(3);
        EXPECT_FLOAT_EQ(s.Offset(), placed) << "held there until gameplay starts";
    }
}

// No level has been loaded yet, so the mover is moving and accepts nudges: 0.5 is taken whole, and
// 10 more ends at the bound of 2.6.
TEST(HorizontalMovment, ANudgeMovesWithinTheBoundsOnlyWhileMoving) {
    Sideways s(json::object({{"horizontal", "step"}}));
    s.mover->Nudge(0.5f);
    EXPECT_FLOAT_EQ(s.Offset(), 0.5f);
    s.mover->Nudge(10.f);
    EXPECT_FLOAT_EQ(s.Offset(), 2.6f);
    s.mover->OnLevelLoaded();
    s.mover->Nudge(1.f);
    EXPECT_FLOAT_EQ(s.Offset(), 0.f) << "held after a level load";
}

// With 2 and -1 exchanged the range is -1 to 2, and a large step each way finds both ends.
TEST(HorizontalMovment, SwappedBoundsAreReportedAndUsedTheRightWayRound) {
    Sideways s(json::object({{"horizontal", "step"}, {"minRotation", 2}, {"maxRotation", -1}}));
    EXPECT_TRUE(s.t.log.Contains(engine::LogLevel::Warning,
                                 "Runner/Body: minRotation 2 is above maxRotation -1"));
    s.Step().SetValue(10.f);
    s.t.Step();
    EXPECT_FLOAT_EQ(s.Offset(), 2.f);
    s.Step().SetValue(-10.f);
    s.t.Step();
    EXPECT_FLOAT_EQ(s.Offset(), -1.f);
}

// The failed update must not store the bad value, since anything added to it later would be not a
// number too. The following 0.25 brings 0.5 to 0.75, which also shows that the mover goes on
// updating after the error.
TEST(HorizontalMovment, AStepThatIsNotANumberIsReportedAndLeavesTheOffset) {
    Sideways s(json::object({{"horizontal", "step"}}));
    s.Step().SetValue(0.5f);
    s.t.Step();
    s.Step().SetValue(std::numeric_limits<float>::quiet_NaN());
    s.t.Step();
    EXPECT_TRUE(s.t.log.Contains(engine::LogLevel::Error,
                                 "Update on Runner/Body (HorizontalMovment) failed"));
    EXPECT_FLOAT_EQ(s.Offset(), 0.5f);
    s.Step().SetValue(0.25f);
    s.t.Step();
    EXPECT_FLOAT_EQ(s.Offset(), 0.75f);
}

}  // namespace
}  // namespace movement_test
