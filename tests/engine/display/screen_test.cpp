/*
 * Checks that a screen takes only sizes with area and that its version tells readers when to fit
 * themselves again. The version stays put when the same size is set or an empty one is ignored. It
 * also differs between two new screens, so it can be compared without knowing which screen it came
 * from.
 */
#include "engine/display/screen.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(Screen, StartsAsAPortraitPhoneAndIgnoresSizesWithoutArea) {
    Screen screen;
    EXPECT_EQ(screen.Size(), vec2(1080, 1920));
    screen.SetSize({720, 1280});
    for (vec2 empty : {vec2(0, 0), vec2(720, -1), vec2(-5, 300), vec2(0, 1280)})
        screen.SetSize(empty);
    EXPECT_EQ(screen.Size(), vec2(720, 1280));
    // Width over height: 720 / 1280 = 0.5625.
    EXPECT_FLOAT_EQ(screen.Aspect(), 0.5625f);
}

TEST(Screen, TheVersionMovesOnlyWhenTheSizeChanges) {
    Screen screen;
    const uint64_t start = screen.Version();
    screen.SetSize({1080, 1920});
    EXPECT_EQ(screen.Version(), start);
    screen.SetSize({1280, 720});  // a rotation
    const uint64_t rotated = screen.Version();
    EXPECT_NE(rotated, start);
    screen.SetSize({0, 0});  // minimised
    EXPECT_EQ(screen.Version(), rotated);
    screen.SetSize({720, 1280});
    EXPECT_NE(screen.Version(), rotated);
}

// A reader that kept a version from another world's screen still fits itself anew.
TEST(Screen, TwoScreensNeverShareAVersion) {
    Screen first;
    Screen second;
    EXPECT_NE(first.Version(), second.Version());
}

}  // namespace
}  // namespace engine
