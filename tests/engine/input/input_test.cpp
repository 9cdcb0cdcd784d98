/*
 * Checks how queued pointer events become the pointer state and touch list of a frame. Events are
 * pushed with a frame number and wait until BeginFrame reaches it; those already overdue apply at
 * the next frame begun. Most tests push events first and then hand a table of expected frames to
 * one helper, which begins each frame itself. The table must therefore list frames in rising
 * order.
 */
#include "engine/input/input.h"

#include <gtest/gtest.h>

#include <optional>

namespace engine {
namespace {

using Kind = PointerEvent::Kind;

struct Expected {
    int frame;
    bool pressed, held, released;
    glm::vec2 position;
    std::optional<Touch::Phase> touch;  // none: no touch listed
};

// Begins each listed frame and compares its state. Frames may be skipped, but a second call on the
// same Input has to continue from where the last one ended.
void ExpectFrames(Input& input, const std::vector<Expected>& frames) {
    for (const Expected& e : frames) {
        SCOPED_TRACE(testing::Message() << "frame " << e.frame);
        input.BeginFrame(e.frame);
        const PointerState& p = input.Pointer();
        EXPECT_EQ(p.pressed, e.pressed);
        EXPECT_EQ(p.held, e.held);
        EXPECT_EQ(p.released, e.released);
        // Checked even when no touch is listed, because the pointer keeps its last position and
        // follows moves without a press.
        EXPECT_EQ(p.position, e.position);
        ASSERT_EQ(input.Touches().size(), e.touch ? 1u : 0u);
        if (!e.touch) continue;
        EXPECT_EQ(input.Touches()[0].id, 0);
        EXPECT_EQ(input.Touches()[0].phase, *e.touch);
        EXPECT_EQ(input.Touches()[0].position, e.position);
    }
}

TEST(InputTest, PressAndReleaseShowOnlyInTheirFrameAndHeldInBetween) {
    Input input;
    for (const PointerEvent& e : std::vector<PointerEvent>{{1, Kind::Press, {10, 20}},
                                                           {3, Kind::Move, {30, 20}},
                                                           {5, Kind::Release, {30, 25}},
                                                           {6, Kind::Move, {40, 40}},
                                                           {7, Kind::Press, {5, 5}},
                                                           {7, Kind::Release, {6, 6}}})
        input.Push(e);
    // Frame 7 gets both a press and a release, so both flags are set while held is already false,
    // and the touch is listed once, as Ended. Without the pressed flag, a tap shorter than a frame
    // would be lost.
    ExpectFrames(input, {
                            {0, false, false, false, {0, 0}, std::nullopt},
                            {1, true, true, false, {10, 20}, Touch::Began},
                            {2, false, true, false, {10, 20}, Touch::Stationary},
                            {3, false, true, false, {30, 20}, Touch::Moved},
                            {4, false, true, false, {30, 20}, Touch::Stationary},
                            {5, false, false, true, {30, 25}, Touch::Ended},
                            {6, false, false, false, {40, 40}, std::nullopt},
                            {7, true, false, true, {6, 6}, Touch::Ended},
                            {8, false, false, false, {6, 6}, std::nullopt},
                        });
}

TEST(InputTest, EventsWaitForTheirFrameAndLateOnesTakeEffectAtTheNext) {
    Input input;
    // The press for frame 4 is queued ahead of the move for frame 2 and must not hold it back.
    input.Push({4, Kind::Press, {1, 1}});
    input.Push({2, Kind::Move, {2, 2}});
    ExpectFrames(input, {{0, false, false, false, {0, 0}, std::nullopt},
                         {2, false, false, false, {2, 2}, std::nullopt}});
    input.Push({1, Kind::Move, {3, 3}});  // arrived after its frame began
    // The move stamped 1 came after frame 2 had begun, so it shows in frame 3; the press still
    // waits for frame 4.
    ExpectFrames(input, {{3, false, false, false, {3, 3}, std::nullopt},
                         {4, true, true, false, {1, 1}, Touch::Began}});
}

TEST(InputTest, EventsOfOneFrameApplyInTheOrderTheyCame) {
    Input input;
    input.Push({2, Kind::Press, {1, 1}});
    input.Push({1, Kind::Move, {9, 9}});
    input.Push({2, Kind::Move, {2, 2}});
    // All three events fall due at once. The last one pushed decides the position, and the touch
    // stays Began although it moved in the same frame.
    ExpectFrames(input, {{2, true, true, false, {2, 2}, Touch::Began}});
}

TEST(InputTest, ReleaseWithoutPressIsNotARelease) {
    Input input;
    // The position is still taken from the event, even though the release itself is ignored.
    input.Push({0, Kind::Release, {7, 8}});
    ExpectFrames(input, {{0, false, false, false, {7, 8}, std::nullopt}});
}

TEST(InputTest, ListenerSeesEventsStampedWithTheFrameTheyTookEffectIn) {
    Input input;
    std::vector<PointerEvent> seen;
    input.SetEventListener([&](const PointerEvent& e) { seen.push_back(e); });
    input.Push({1, Kind::Press, {1, 1}});
    input.BeginFrame(3);
    input.SetEventListener(nullptr);
    input.Push({4, Kind::Release, {1, 1}});
    input.BeginFrame(4);
    // The press was stamped 1 but took effect in frame 3, so it is heard with 3. The release is
    // missing because the listener was cleared before frame 4.
    EXPECT_EQ(seen, (std::vector<PointerEvent>{{3, Kind::Press, {1, 1}}}));
}

}  // namespace
}  // namespace engine
