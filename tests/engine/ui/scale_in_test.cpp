// A panel easing in: smaller when switched on, past its size on the way, exactly its size at the
// end, and again from the start each time it is switched on.

#include "engine/ui/scale_in.h"

#include "engine/tween/tween_system.h"
#include "tests/support/test_world.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace engine;

namespace {

struct Panel {
    Panel() {
        t.world.AddSystem<TweenSystem>();
        t.LoadScene(
            {{"scene", "ui"},
             {"objects",
              {{{"name", "Panel"},
                {"active", false},
                {"scale", {2, 2, 1}},
                {"components",
                 {{{"type", "ScaleIn"}, {"fields", {{"from", 0.8}, {"duration", 0.3}}}}}}}}}});
        panel = t.world.Find("Panel");
    }
    // The largest x scale seen while stepping frames.
    float Peak(int frames) {
        float peak = 0.f;
        for (int i = 0; i < frames; ++i) {
            t.Step();
            peak = std::max(peak, panel->transform.LocalScale().x);
        }
        return peak;
    }

    testing_support::TestWorld t;
    Object* panel = nullptr;
};

}  // namespace

TEST(ScaleIn, StartsSmallOvershootsAndSettlesAtItsOwnScaleEveryTimeItAppears) {
    Panel p;
    for (int showing = 0; showing < 2; ++showing) {
        p.panel->SetActive(true);
        EXPECT_FLOAT_EQ(p.panel->transform.LocalScale().x, 1.6f) << "showing " << showing;
        EXPECT_GT(p.Peak(30), 2.f) << "overshoots, showing " << showing;
        EXPECT_EQ(p.panel->transform.LocalScale(), vec3(2, 2, 1)) << "showing " << showing;
        p.panel->SetActive(false);
    }
}

TEST(ScaleIn, SwitchedOffHalfWayItIsBackAtItsOwnScale) {
    Panel p;
    p.panel->SetActive(true);
    p.t.Step(3);
    p.panel->SetActive(false);
    EXPECT_EQ(p.panel->transform.LocalScale(), vec3(2, 2, 1));
    p.t.Step(30);
    EXPECT_EQ(p.panel->transform.LocalScale(), vec3(2, 2, 1)) << "no tween runs on";
}

TEST(ScaleIn, RunsWhileTheGameIsPaused) {
    Panel p;
    p.t.world.time.timeScale = 0.f;
    p.panel->SetActive(true);
    p.t.Step(30);
    EXPECT_EQ(p.panel->transform.LocalScale(), vec3(2, 2, 1));
}
