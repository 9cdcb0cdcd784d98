#include "engine/render/camera.h"

#include "engine/core/world.h"
#include "tests/support/test_world.h"

#include <gtest/gtest.h>

using namespace engine;
using testing_support::TestWorld;

namespace {

Camera& MakeCamera(TestWorld& t, const char* name, float depth) {
    Camera& c = t.world.CreateObject(name).AddComponent<Camera>();
    c.depth = depth;
    return c;
}

// The main camera follows cameras switched, deactivated, destroyed and made, as a scene walk
// would find it: highest depth, and of equal depths the one made last.
TEST(MainCamera, IsTheHighestDepthCameraThatIsEnabledAndNotGoing) {
    TestWorld t;
    EXPECT_EQ(Camera::Main(t.world), nullptr);
    Camera& low = MakeCamera(t, "Low", 0.f);
    Camera& high = MakeCamera(t, "High", 2.f);
    Camera& level = MakeCamera(t, "Level", 2.f);
    EXPECT_EQ(Camera::Main(t.world), &level);
    level.SetEnabled(false);
    EXPECT_EQ(Camera::Main(t.world), &high);
    high.object().SetActive(false);
    EXPECT_EQ(Camera::Main(t.world), &low);
    high.object().SetActive(true);
    EXPECT_EQ(Camera::Main(t.world), &high);
    t.world.Destroy(high.object());
    EXPECT_EQ(Camera::Main(t.world), &low) << "a camera destroyed this frame is not found";
    t.Step();
    level.SetEnabled(true);
    EXPECT_EQ(Camera::Main(t.world), &level);
    t.world.Destroy(level);
    t.Step();
    EXPECT_EQ(Camera::Main(t.world), &low);
}

}  // namespace
