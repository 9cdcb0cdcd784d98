/*
 * Checks that pointer input written as script text, or recorded from a live run, gives the same
 * pointer state in each frame when played back. A recording goes from live Input to script, to
 * text, and back through the parser before it is replayed. The states of both runs are then
 * compared frame by frame.
 */
#include "engine/display/screen.h"
#include "engine/input/input_recorder.h"
#include "engine/input/scripted_input.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

using Kind = PointerEvent::Kind;

// Must exceed the last event's frame, 9 in the recorded run, or Play would find the script
// unfinished.
constexpr int kFrames = 12;

std::vector<PointerState> Play(ScriptedInput scripted, Input& input) {
    std::vector<PointerState> states;
    for (int frame = 0; frame < kFrames; ++frame) {
        // Feeding comes before BeginFrame, so the events of this frame are already queued when it
        // starts.
        scripted.Feed(input, frame);
        input.BeginFrame(frame);
        states.push_back(input.Pointer());
    }
    EXPECT_TRUE(scripted.Finished());
    return states;
}

TEST(ReplayTest, ScriptedRunFeedsEventsAtTheirFrames) {
    auto script =
        InputScript::Parse("screen 720 1280\n2 press 10 20\n2 move 11 20\n4 release 12 20", "tap");
    ASSERT_TRUE(script);
    Input input;
    auto states = Play(ScriptedInput(*script), input);
    EXPECT_EQ(ScriptedInput(*script).ScreenSize(), glm::vec2(720, 1280));
    EXPECT_EQ(states[1], PointerState{});
    // The press at 10 and the move to 11 share frame 2, so the state shows the press at the later
    // position.
    EXPECT_EQ(states[2], (PointerState{true, true, false, {11, 20}}));
    EXPECT_EQ(states[3], (PointerState{false, true, false, {11, 20}}));
    EXPECT_EQ(states[4], (PointerState{false, false, true, {12, 20}}));
}

TEST(ReplayTest, RecordedRunReplaysFrameForFrame) {
    // A live run whose backend delivers one event late, after its frame began.
    Screen screen;
    screen.SetSize({1080, 1920});
    Input live;
    InputRecorder recorder(live, screen);
    std::vector<PointerState> liveStates;
    // Each entry pairs the frame in which an event arrives with the event itself; the move stamped
    // 2 arrives in 3.
    const std::vector<std::pair<int, PointerEvent>> arrivals = {
        {1, {1, Kind::Press, {100, 200}}}, {3, {2, Kind::Move, {150.5f, 210}}},
        {3, {3, Kind::Move, {160, 220}}},  {6, {6, Kind::Release, {160, 220}}},
        {6, {6, Kind::Press, {300, 300}}}, {9, {9, Kind::Release, {310, 300}}},
    };
    for (int frame = 0; frame < kFrames; ++frame) {
        for (const auto& [arrival, event] : arrivals)
            if (arrival == frame) live.Push(event);
        live.BeginFrame(frame);
        liveStates.push_back(live.Pointer());
    }

    InputScript recorded = recorder.Script();
    auto reread = InputScript::Parse(recorded.Format(), "recorded");
    ASSERT_TRUE(reread);
    Input replay;
    // The late move must replay in frame 3, where it took effect. Replayed at its stamp, it would
    // put frame 2 at (150.5, 210) instead of (100, 200).
    EXPECT_EQ(Play(ScriptedInput(*reread), replay), liveStates);
    EXPECT_EQ(reread->screenSize, glm::vec2(1080, 1920));
}

}  // namespace
}  // namespace engine
