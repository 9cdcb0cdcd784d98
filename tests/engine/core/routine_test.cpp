/*
 * Runs coroutines started on a component inside a stepped test world and checks at which frame
 * they resume. Starting one runs its body at once up to the first wait; the rest runs inside later
 * steps. Apart from the one that throws, the host's routines append a label and the current frame
 * number to one list, so the tests read both order and timing from it.
 */
#include "engine/core/routine.h"

#include "engine/core/world.h"
#include "tests/support/test_world.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

struct Host : Component {
    std::vector<std::pair<std::string, int>> marks;

    Routine Frames() {
        marks.push_back({"start", world().time.frameCount});
        co_await NextFrame{};
        marks.push_back({"next", world().time.frameCount});
    }
    Routine GameSeconds(double s) {
        co_await WaitSeconds{s};
        marks.push_back({"game", world().time.frameCount});
    }
    Routine RealSeconds(double s) {
        co_await WaitSecondsRealtime{s};
        marks.push_back({"real", world().time.frameCount});
    }
    Routine Failing() {
        co_await NextFrame{};
        throw std::runtime_error("routine broke");
    }
};

}  // namespace

TEST(Routine, RunsToFirstWaitThenResumesNextFrame) {
    testing_support::TestWorld t;
    auto& h = t.world.CreateObject("H").AddComponent<Host>();
    t.Step();
    h.StartRoutine(h.Frames());
    ASSERT_EQ(h.marks.size(), 1u);
    EXPECT_EQ(h.marks[0].second, 1);
    t.Step();
    ASSERT_EQ(h.marks.size(), 2u);
    EXPECT_EQ(h.marks[1].second, 2);
}

TEST(Routine, GameTimeStopsWhilePausedRealTimeRunsOn) {
    testing_support::TestWorld t;
    auto& h = t.world.CreateObject("H").AddComponent<Host>();
    t.world.time.timeScale = 0.f;
    h.StartRoutine(h.GameSeconds(0.5));
    h.StartRoutine(h.RealSeconds(0.5));
    t.Step(60);
    ASSERT_EQ(h.marks.size(), 1u);
    EXPECT_EQ(h.marks[0].first, "real");
    // Half a second ends on frame 30, so a step advances real time by 1/60 s. The game wait was
    // started first and has still not ended after all 60 frames.
    EXPECT_EQ(h.marks[0].second, 30);
    t.world.time.timeScale = 1.f;
    t.Step(30);
    ASSERT_EQ(h.marks.size(), 2u);
    EXPECT_EQ(h.marks[1].first, "game");
}

TEST(Routine, StopsByHandleWithItsHostAndOnDeactivation) {
    testing_support::TestWorld t;
    Object& o = t.world.CreateObject("H");
    auto& h = o.AddComponent<Host>();
    auto handle = h.StartRoutine(h.GameSeconds(0.1));
    h.StopRoutine(handle);
    h.StartRoutine(h.GameSeconds(0.1));
    // Ends the second wait, as the handle ended the first; switching back on does not revive it. A
    // wait of 0.1 s is about six frames, so 20 steps would have shown a mark.
    o.SetActive(false);
    o.SetActive(true);
    t.Step(20);
    EXPECT_TRUE(h.marks.empty());
    h.StartRoutine(h.GameSeconds(0.1));
    t.world.Destroy(o);
    t.Step(20);
    EXPECT_EQ(t.world.Routines().Count(), 0);
}

TEST(Routine, FailureIsLoggedAndEndsOnlyThatRoutine) {
    testing_support::TestWorld t;
    auto& h = t.world.CreateObject("Loader").AddComponent<Host>();
    h.StartRoutine(h.Failing());
    // About three frames long, so it ends within the five steps, after the other routine has
    // thrown on its first resume.
    h.StartRoutine(h.GameSeconds(0.05));
    t.Step(5);
    EXPECT_TRUE(t.log.Contains(LogLevel::Error, "routine on Loader (Host) failed: routine broke"));
    ASSERT_EQ(h.marks.size(), 1u);
    EXPECT_EQ(h.marks[0].first, "game");
}
