// Trailing a target by one frame, and leaving with it.

#include "game/presentation/follow_last_frames.h"
#include "engine/core/world.h"
#include "tests/support/test_world.h"

#include <gtest/gtest.h>

using namespace engine;
using nlohmann::json;

namespace {

// Moves its object one unit along +z and turns it 10 degrees in every Update, at the default
// order, as a runner would.
struct Runner : Component {
    void Update() override {
        transform().Translate(vec3(0, 0, 1));
        transform().Rotate(vec3(0, 10, 0));
    }
};

struct Trail : testing_support::TestWorld {
    Trail() {
        LoadScene(json::parse(R"({"scene": "trail", "objects": [
          {"name": "Target"},
          {"name": "Holder", "position": [0, 3, 0], "children": [
            {"name": "Shadow", "rotation": [0, 0, 45], "components": [{"type": "FollowLastFrames",
              "fields": {"target": "Target"}}]}]}]})"));
        target = world.Find("Target");
        shadow = world.Find("Holder/Shadow");
        target->AddComponent<Runner>();
    }
    Object* target;
    Object* shadow;
};

}  // namespace

TEST(FollowLastFrames, ShowsTheTargetsPoseOfTheFrameBeforeWithItsOwnRotationOnTop) {
    Trail t;
    t.Step();
    // Detached, keeping where it stood; not moved before anything was recorded.
    EXPECT_EQ(t.shadow->Parent(), nullptr);
    EXPECT_EQ(t.shadow->transform.Position(), vec3(0, 3, 0));
    for (int frame = 2; frame <= 5; ++frame) {
        SCOPED_TRACE(frame);
        t.Step();
        // The target stands at z = frame after this frame; the shadow shows frame - 1.
        EXPECT_NEAR(t.target->transform.Position().z, float(frame), 1e-4f);
        EXPECT_NEAR(t.shadow->transform.Position().z, float(frame - 1), 1e-4f);
        const quat expected = EulerDegrees(0, 10.f * float(frame - 1), 0) * EulerDegrees(0, 0, 45);
        EXPECT_NEAR(Angle(t.shadow->transform.Rotation(), expected), 0.f, 1e-2f);
    }
}

TEST(FollowLastFrames, RemovesItsObjectTheFrameAfterTheTargetIsGone) {
    Trail t;
    t.Step(3);
    t.world.Destroy(*t.target);
    t.Step();
    ASSERT_NE(t.world.Find("Shadow"), nullptr);
    t.Step();
    EXPECT_EQ(t.world.Find("Shadow"), nullptr);
}

TEST(FollowLastFrames, WithoutATargetItIsSwitchedOffAndNeverMoves) {
    testing_support::TestWorld t;
    t.LoadScene(
        json::parse(R"({"scene": "trail", "objects": [{"name": "Holder", "position": [1, 1, 1],
        "children": [{"name": "Loose", "components": [{"type": "FollowLastFrames"}]}]}]})"));
    Object& holder = *t.world.Find("Holder");
    t.Step();
    auto* follow = t.world.Find("Holder/Loose")->GetComponent<game::FollowLastFrames>();
    EXPECT_FALSE(follow->enabled());
    holder.transform.SetPosition(vec3(4, 0, 0));
    t.Step(3);
    // Still a child: it moves with its parent and nothing else.
    EXPECT_EQ(t.world.Find("Holder/Loose")->transform.Position(), vec3(4, 0, 0));
}
