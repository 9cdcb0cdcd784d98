// Timed runs report start, progress and a last progress of exactly their duration; timers and
// delayed destruction keep to their clocks.

#include "game/utility/better_routine.h"
#include "game/utility/destroy_helper.h"
#include "game/utility/timer_helper.h"

#include "engine/core/world.h"
#include "engine/vars/signal.h"
#include "tests/support/test_world.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// An empty component is enough here: a routine needs a host to run on, and the host needs no
// behaviour.
struct Host : engine::Component {};

// Records what a routine reports. The callbacks hold a pointer to this log, so it must stay in
// place and outlive any run made from it.
struct RoutineLog {
    std::vector<std::string> events;
    std::vector<float> progress;

    game::BetterRoutine Make(engine::Component& host, float delay, float step) {
        return game::BetterRoutine(
            host, delay, step, [this] { events.push_back("start"); },
            [this](float t) { progress.push_back(t); }, [this] { events.push_back("end"); });
    }
};

// The member order matters: the object is created in the world and the host on the object, so each
// must be initialised after the one it is built from.
struct TimingScene {
    testing_support::TestWorld t;
    engine::Object& object = t.world.CreateObject("Host");
    Host& host = object.AddComponent<Host>();
};

}  // namespace

TEST(BetterRoutine, PlainCallRunsOnceOnTheFirstFrameBeyondTheDelay) {
    TimingScene s;
    int calls = 0;
    int frameOfCall = 0;
    game::BetterRoutine::CreateRoutine(s.host, 1.f, [&] {
        ++calls;
        frameOfCall = s.t.world.time.frameCount;
    });
    // 120 frames are about twice the delay, so a call that repeated would be counted.
    s.t.Step(120);
    EXPECT_EQ(calls, 1);
    // 60 frames of 1/60 s make 1 s, which still passes the check; the 61st exceeds it.
    EXPECT_EQ(frameOfCall, 61);
}

TEST(BetterRoutine, SteppedRunReportsAboutEveryStepThenExactlyTheDuration) {
    TimingScene s;
    RoutineLog log;
    game::BetterRoutine routine = log.Make(s.host, 1.f, 0.25f);
    routine.Start();
    EXPECT_TRUE(routine.IsRunning());
    s.t.Step(90);
    EXPECT_FALSE(routine.IsRunning());
    EXPECT_EQ(log.events, (std::vector<std::string>{"start", "end"}));
    // Steps of 0.25 in 1 s give reports near 0.25, 0.5 and 0.75, then the closing one. Whether
    // another near 1.0 comes before the closing one depends on how the frames fall, hence 4 or 5.
    ASSERT_GE(log.progress.size(), 4u);
    ASSERT_LE(log.progress.size(), 5u);
    // The last entry is left out because it must equal the duration exactly. The others may be
    // late by up to one frame, as a report can only come on a frame.
    for (size_t i = 0; i + 1 < log.progress.size(); ++i)
        EXPECT_NEAR(log.progress[i], 0.25f * float(i + 1), 1.f / 60.f + 1e-4f);
    EXPECT_EQ(log.progress.back(), 1.f);
}

TEST(BetterRoutine, EveryFrameRunGrowsThenEndsOnTheDuration) {
    TimingScene s;
    RoutineLog log;
    // The routine object is a temporary that is gone after this statement, yet the run goes on to
    // its end, so a run does not depend on the object that started it.
    log.Make(s.host, 0.5f, 0.f).Start();
    s.t.Step(60);
    ASSERT_GT(log.progress.size(), 30u);
    for (size_t i = 1; i + 1 < log.progress.size(); ++i)
        EXPECT_GT(log.progress[i], log.progress[i - 1]);
    // The run ends on the first frame beyond 0.5 s, so the last per-frame report is slightly over
    // the duration. The closing report then steps back to exactly 0.5, which is why the growth
    // check above stops before it.
    EXPECT_GT(log.progress[log.progress.size() - 2], 0.5f);
    EXPECT_EQ(log.progress.back(), 0.5f);
}

TEST(BetterRoutine, TheEndComesRightAfterTheLastProgressReport) {
    for (float step : {0.f, 0.25f}) {
        SCOPED_TRACE(step);
        TimingScene s;
        std::vector<std::string> reports;
        game::BetterRoutine(
            s.host, 0.5f, step, [&] { reports.push_back("start"); },
            [&](float t) { reports.push_back(t == 0.5f ? "last progress" : "progress"); },
            [&] { reports.push_back("end"); })
            .Start();
        s.t.Step(60);
        // The shortest acceptable list is a start, one progress, the last progress and the end.
        ASSERT_GE(reports.size(), 4u);
        EXPECT_EQ(reports.front(), "start");
        EXPECT_EQ(reports[reports.size() - 2], "last progress");
        EXPECT_EQ(reports.back(), "end");
    }
}

TEST(BetterRoutine, NegativeDelayRunsWhollyInsideStartAndZeroWaitsOneFrame) {
    TimingScene s;
    RoutineLog negative;
    negative.Make(s.host, -1.f, 0.f).Start();
    // The world has not been stepped yet, so both events came from inside Start. The only progress
    // report is the closing one, which carries the delay as given, -1.
    EXPECT_EQ(negative.events, (std::vector<std::string>{"start", "end"}));
    EXPECT_EQ(negative.progress, (std::vector<float>{-1.f}));

    RoutineLog zero;
    zero.Make(s.host, 0.f, 0.f).Start();
    // An elapsed time of 0 does not exceed a delay of 0, so the end has to wait for the next
    // frame.
    EXPECT_EQ(zero.events, (std::vector<std::string>{"start"}));
    s.t.Step();
    EXPECT_EQ(zero.events, (std::vector<std::string>{"start", "end"}));
    // That one step brings two reports, the frame's own and then the closing one of exactly 0.
    ASSERT_EQ(zero.progress.size(), 2u);
    EXPECT_EQ(zero.progress.back(), 0.f);
}

TEST(BetterRoutine, StopSilencesTheRunAndAStartBeginsAfresh) {
    TimingScene s;
    RoutineLog log;
    game::BetterRoutine routine = log.Make(s.host, 1.f, 0.f);
    routine.Start();
    s.t.Step(10);
    routine.Stop();
    // 110 frames in total would have carried the run well past its 1 s, so a missing "end" shows
    // that Stop took effect.
    s.t.Step(100);
    EXPECT_EQ(log.events, (std::vector<std::string>{"start"}));
    // IsRunning stays true after Stop: the flag falls when a run reaches its end, so it does not
    // tell whether frames are still being counted.
    EXPECT_TRUE(routine.IsRunning());

    log.progress.clear();
    // The new delay of 0.1 s is about 6 frames, so the restarted run finishes within the 10
    // stepped below. Its first report is one frame long, 1/60 s, which shows that the 10 frames of
    // the stopped run are not carried over.
    routine.UpdateTiming(0.1f);
    routine.Start();
    s.t.Step(10);
    EXPECT_EQ(log.events, (std::vector<std::string>{"start", "start", "end"}));
    EXPECT_NEAR(log.progress.front(), 1.f / 60.f, 1e-5f);
}

TEST(BetterRoutine, DeactivatingTheHostEndsTheRunSilently) {
    TimingScene s;
    RoutineLog log;
    game::BetterRoutine routine = log.Make(s.host, 1.f, 0.f);
    routine.Start();
    s.t.Step(5);
    // As with Stop, the run is cut off without an "end" and IsRunning keeps its value.
    s.object.SetActive(false);
    s.t.Step(100);
    EXPECT_EQ(log.events, (std::vector<std::string>{"start"}));
    EXPECT_TRUE(routine.IsRunning());
}

TEST(BetterRoutine, AThrowingCallbackEndsTheRunThere) {
    TimingScene s;
    std::vector<std::string> events;
    // The start callback is left empty, which a routine accepts. With a step of 0 the progress
    // callback is called on the first frame and throws; the exception does not leave Step, and
    // "end" never comes although 20 frames exceed 0.1 s.
    game::BetterRoutine routine(
        s.host, 0.1f, 0.f, {}, [](float) { throw std::runtime_error("progress broke"); },
        [&] { events.push_back("end"); });
    routine.Start();
    s.t.Step(20);
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(routine.IsRunning());
}

namespace {

// Holds one timer of 0.5 s, which is 30 frames, and notes the frame of each firing. The listener
// captures this scene's address, so the scene must not be moved.
struct TimerScene {
    testing_support::TestWorld t;
    game::TimerHelper* timer = nullptr;
    std::vector<int> fired;

    explicit TimerScene(bool realtime) {
        t.LoadAssets({{"assets", {{{"type", "Signal"}, {"name", "done"}}}}});
        auto roots = t.LoadScene(
            {{"scene", "timer"},
             {"objects",
              {{{"name", "Timer"},
                {"components",
                 {{{"type", "TimerHelper"},
                   {"fields",
                    {{"duration", 0.5}, {"isRealtime", realtime}, {"callback", "done"}}}}}}}}}});
        timer = roots[0]->GetComponent<game::TimerHelper>();
        t.Asset<engine::Signal>("done").AddListener(
            [this] { fired.push_back(t.world.time.frameCount); });
    }
};

}  // namespace

TEST(TimerHelper, GameTimeWaitsOutThePauseRealTimeDoesNot) {
    for (bool realtime : {false, true}) {
        TimerScene s(realtime);
        // Time is stopped before the timer starts. The 60 frames that follow are 1 s of real time
        // but no game time, so only the real-time timer passes its 0.5 s.
        s.t.world.time.timeScale = 0.f;
        s.timer->StartTimer();
        s.t.Step(60);
        EXPECT_EQ(s.fired.size(), realtime ? 1u : 0u) << "realtime " << realtime;
        s.t.world.time.timeScale = 1.f;
        s.t.Step(60);
        // After the pause the game-time timer catches up, while the real-time one must not fire
        // again.
        EXPECT_EQ(s.fired.size(), 1u) << "realtime " << realtime;
    }
}

TEST(TimerHelper, CancelStopsOnlyTheLastTimer) {
    TimerScene s(false);
    s.timer->CancelTimer();  // nothing started: nothing to stop
    s.timer->StartTimer();
    s.t.Step(10);
    s.timer->StartTimer();
    // The cancelled timer, started at frame 10, would have fired at frame 40. A single firing at
    // 30 shows that the earlier one was left running.
    s.timer->CancelTimer();
    s.t.Step(60);
    ASSERT_EQ(s.fired.size(), 1u);
    EXPECT_EQ(s.fired[0], 30);  // the first timer, started at time 0
}

TEST(TimerHelper, TwoTimersBothFire) {
    TimerScene s(false);
    s.timer->StartTimer();
    s.t.Step(10);
    // A second start neither replaces nor restarts the first: they are due around frames 30 and
    // 40, both within the 70 stepped.
    s.timer->StartTimer();
    s.t.Step(60);
    EXPECT_EQ(s.fired.size(), 2u);
}

TEST(DestroyHelper, DestroysItsOwnObjectWithoutATargetAndTheTargetWithOne) {
    testing_support::TestWorld t;
    engine::Object& self = t.world.CreateObject("Self");
    auto& own = self.AddComponent<game::DestroyHelper>();
    engine::Ref<engine::Object> selfRef(&self);
    own.Destroy();
    t.Step();
    EXPECT_FALSE(selfRef);

    engine::Object& holder = t.world.CreateObject("Holder");
    engine::Object& target = t.world.CreateObject("Target");
    engine::Ref<engine::Object> targetRef(&target);
    auto& helper = holder.AddComponent<game::DestroyHelper>();
    helper.target = &target;
    helper.DestroyDelayed(0.5f);
    // 29 frames are 0.483 s, just short of the delay; two more make 0.517 s, just past it.
    t.Step(29);
    EXPECT_TRUE(targetRef);
    t.Step(2);
    EXPECT_FALSE(targetRef);
    EXPECT_EQ(holder.name, "Holder");
}

TEST(DestroyHelper, ADelayedDestroyWaitsOnGameTime) {
    testing_support::TestWorld t;
    engine::Object& target = t.world.CreateObject("Target");
    engine::Ref<engine::Object> targetRef(&target);
    target.AddComponent<game::DestroyHelper>().DestroyDelayed(0.5f);
    // The scale drops to 0 after the request was made, so the wait must follow the game clock as
    // it runs, not a moment fixed in real time.
    t.world.time.timeScale = 0.f;
    t.Step(60);
    EXPECT_TRUE(targetRef);
    t.world.time.timeScale = 1.f;
    t.Step(31);
    EXPECT_FALSE(targetRef);
}
