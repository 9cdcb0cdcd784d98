#include "engine/anim/playback_window.h"

#include <gtest/gtest.h>

using engine::PlaybackWindow;

namespace {

struct Case {
    PlaybackWindow window;
    float point;
    float period;
    bool passes;
};

class PlaybackWindowTest : public ::testing::TestWithParam<Case> {};

TEST_P(PlaybackWindowTest, PassesPointsBetweenWhereItWasAndWhereItIs) {
    EXPECT_EQ(GetParam().window.Passes(GetParam().point, GetParam().period), GetParam().passes);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PlaybackWindowTest,
    ::testing::Values(Case{{0.f, 0.5f, false}, 0.5f, 0.f, true},   // the end is included
                      Case{{0.5f, 1.f, false}, 0.5f, 0.f, false},  // the start is not...
                      Case{{0.5f, 1.f, true}, 0.5f, 0.f, true},    // ...on the first frame it is
                      Case{{1.f, 2.f, false}, 0.5f, 0.f, false},   // a one-shot point stays passed
                      Case{{1.9f, 2.1f, false}, 0.f, 1.f, true},   // a loop passes its start again
                      Case{{1.1f, 1.4f, false}, 0.5f, 1.f, false},
                      Case{{1.4f, 1.6f, false}, 0.5f, 1.f, true},
                      Case{{0.f, 0.1f, false}, 0.f, 1.f, false},
                      Case{{0.f, 0.1f, true}, 0.f, 1.f, true},
                      Case{{0.6f, 0.4f, false}, 0.5f, 0.f, true},  // backwards
                      Case{{0.5f, 0.4f, false}, 0.5f, 0.f, false}));

}  // namespace
