// The committed decor lamp: it swings, its tag hangs level, its glow trails the shade by a frame
// and goes with the lamp.

#include "engine/core/world.h"
#include "engine/data/template_asset.h"
#include "tests/support/test_world.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(DecorLamp, SwingsWithALevelTagAndAGlowOneFrameBehindThatLeavesWithIt) {
    testing_support::TestWorld t;
    // Reads the project's own assets, so an error in them stops the test here before the lamp is
    // built.
    t.assets.LoadAll(t.diag);
    ASSERT_FALSE(t.diag.HasErrors()) << t.diag.Format();
    const TemplateAsset* lampTemplate = t.assets.FindTemplate("DecorLamp");
    ASSERT_NE(lampTemplate, nullptr);
    Object& lamp = lampTemplate->Instantiate(t.world, nullptr);
    lamp.transform.SetPosition(vec3(0, 8, 20));
    // The glow leaves the lamp during this first step, which is why it is looked up from the world
    // afterwards.
    t.Step();
    Object& shade = *lamp.Find("Body/Shade");
    Object* glow = t.world.Find("Glow");
    ASSERT_NE(glow, nullptr) << "the glow detaches from the lamp";

    float swing = 0.f;
    for (int i = 0; i < 120; ++i) {
        // Saved before the step, because the glow should then show where the shade was one frame
        // earlier.
        const vec3 shadeBefore = shade.transform.Position();
        t.Step();
        EXPECT_LT(glm::distance(glow->transform.Position(), shadeBefore), 1e-4f) << "frame " << i;
        EXPECT_NEAR(Angle(lamp.Find("Body/Shade/Tag")->transform.Rotation(), kIdentity), 0.f,
                    1e-2f);
        // The largest value is kept, since the body may be passing through level in a given frame.
        swing = std::max(swing, Angle(lamp.Find("Body")->transform.LocalRotation(), kIdentity));
    }
    EXPECT_GT(swing, 5.f);

    t.world.Destroy(lamp);
    // The detached glow is not destroyed along with the lamp's children, so it gets two frames to
    // follow.
    t.Step(2);
    EXPECT_EQ(t.world.Find("Glow"), nullptr);
    EXPECT_EQ(t.log.Count(LogLevel::Error), 0);
}
