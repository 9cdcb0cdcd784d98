// Moving from one shot to the next: cuts, eased blends over their duration, blends that keep
// both ends moving, blends interrupted by another change, and a shot that goes away mid-blend.

#include "engine/core/log.h"
#include "engine/tween/ease.h"
#include "tests/engine/camera_rig/rig_world.h"

using namespace rig_test;

namespace {

// A at the origin is live; B at (60, 0, 0) takes over in the next step.
struct TwoShots : RigWorld {
    TwoShots(Ease ease, float seconds) {
        brain->defaultBlend.ease = ease;
        brain->defaultBlend.duration = seconds;
        Step();
    }
    void SwitchToB() { b.priority = 2; }

    VirtualCamera& a = Shot("A", vec3(0, 0, 0), 1);
    VirtualCamera& b = Shot("B", vec3(60, 0, 0), 0);
};

struct BlendCase {
    Ease ease;
    float seconds;
    int frames;  // after the switch, at 60 frames per second
    float x;     // where the view stands
    bool blending;
};

class BlendProgress : public testing::TestWithParam<BlendCase> {};

const BlendCase kBlends[] = {
    {Ease::Linear, 0.f, 1, 60.f, false},  // a cut
    {Ease::Linear, 1.f, 1, 1.f, true},    // the first frame already moves
    {Ease::Linear, 1.f, 30, 30.f, true},
    {Ease::Linear, 1.f, 60, 60.f, false},
    {Ease::Linear, 0.5f, 15, 30.f, true},
    {Ease::InOutSine, 1.f, 15, 60.f * EaseValue(Ease::InOutSine, 0.25f), true},
    {Ease::InOutSine, 1.f, 45, 60.f * EaseValue(Ease::InOutSine, 0.75f), true},
    {Ease::InOutSine, 1.f, 90, 60.f, false},
};

}  // namespace

TEST_P(BlendProgress, ViewFollowsTheEaseOverTheDuration) {
    const BlendCase& c = GetParam();
    TwoShots t(c.ease, c.seconds);
    ExpectNear(t.View(), vec3(0));
    t.SwitchToB();
    t.Step(c.frames);
    ExpectNear(t.View(), vec3(c.x, 0, 0), 1e-3f);
    EXPECT_EQ(t.brain->IsBlending(), c.blending);
    EXPECT_EQ(t.brain->ActiveVirtualCamera(), &t.b);
}

INSTANTIATE_TEST_SUITE_P(Cases, BlendProgress, testing::ValuesIn(kBlends));

TEST(Blend, BothEndsKeepMovingWhileTheViewBlends) {
    TwoShots t(Ease::Linear, 1.f);
    t.SwitchToB();
    for (int frame = 1; frame <= 30; ++frame) {
        t.a.transform().Translate(vec3(0, 0, 1));
        t.b.transform().Translate(vec3(0, 1, 0));
        t.Step();
    }
    // Halfway between where A and B stand now, not where they stood at the switch.
    ExpectNear(t.View(), vec3(30, 15, 15), 1e-3f);
}

TEST(Blend, ChangingBackMidBlendStartsFromWhatIsShownWithoutAJump) {
    TwoShots t(Ease::Linear, 1.f);
    t.SwitchToB();
    t.Step(30);
    const vec3 before = t.View();
    t.b.priority = 0;  // back to A
    t.Step();
    EXPECT_LT(glm::length(t.View() - before), 1.5f) << "the view jumped";
    EXPECT_TRUE(t.brain->IsBlending());
    EXPECT_EQ(t.brain->ActiveVirtualCamera(), &t.a);
    t.Step(59);
    ExpectNear(t.View(), vec3(0));
    EXPECT_FALSE(t.brain->IsBlending());
}

TEST(Blend, AShotDestroyedMidBlendHoldsItsLastStateAndTheBlendFinishes) {
    TwoShots t(Ease::Linear, 1.f);
    t.SwitchToB();
    t.Step(30);
    t.world.Destroy(t.a.object());
    t.Step(10);
    ExpectNear(t.View(), vec3(40, 0, 0), 1e-3f);
    t.Step(20);
    ExpectNear(t.View(), vec3(60, 0, 0));
    EXPECT_EQ(t.log.Count(LogLevel::Error), 0);
}

TEST(Blend, APausedGameHoldsTheBlendWhereItIs) {
    TwoShots t(Ease::Linear, 1.f);
    t.SwitchToB();
    t.Step(30);
    t.world.time.timeScale = 0.f;
    t.Step(30);
    ExpectNear(t.View(), vec3(30, 0, 0), 1e-3f);
    t.world.time.timeScale = 1.f;
    t.Step(30);
    ExpectNear(t.View(), vec3(60, 0, 0));
}

TEST(Blend, OrientationTurnsAlongTheShorterArc) {
    TwoShots t(Ease::Linear, 1.f);
    t.b.transform().SetEulerAngles(vec3(0, 90, 0));
    t.SwitchToB();
    t.Step(30);
    EXPECT_NEAR(Angle(t.ViewRotation(), EulerDegrees(0, 45, 0)), 0.f, 0.05f);
}

namespace {

enum class Side { Any, A, B };

struct RuleCase {
    const char* what;
    Side from, to;
    float seconds;  // of the rule
    float x;        // after 15 frames of the change from A to B
};

void PrintTo(const RuleCase& c, std::ostream* os) {
    *os << c.what;
}

class CustomBlend : public testing::TestWithParam<RuleCase> {};

const RuleCase kRules[] = {
    {"a rule for this change cuts", Side::A, Side::B, 0.f, 60.f},
    {"a rule into B from anywhere", Side::Any, Side::B, 0.5f, 30.f},
    {"a rule out of A to anywhere", Side::A, Side::Any, 0.25f, 60.f},
    {"a rule for the way back does not match", Side::B, Side::A, 0.f, 15.f},
};

}  // namespace

TEST_P(CustomBlend, TheFirstMatchingRuleGoesAheadOfTheDefault) {
    const RuleCase& c = GetParam();
    TwoShots t(Ease::Linear, 1.f);
    auto side = [&](Side s) -> VirtualCameraBase* {
        return s == Side::A ? &t.a : s == Side::B ? &t.b : nullptr;
    };
    CameraBlendRule rule;
    rule.from = side(c.from);
    rule.to = side(c.to);
    rule.blend.ease = Ease::Linear;
    rule.blend.duration = c.seconds;
    t.brain->customBlends = {rule};
    t.SwitchToB();
    t.Step(15);
    ExpectNear(t.View(), vec3(c.x, 0, 0), 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Rules, CustomBlend, testing::ValuesIn(kRules));
