/*
 * Checks tweens from creation to their end by stepping a test world and reading the values they
 * drive. A tween is made through Tweens, advanced by the world's TweenSystem on each step, and
 * controlled through the handle it returned. The frame counts rest on 60 steps to a second, so a
 * tween of 0.5 seconds takes 30. Completion, killing, destroyed targets and throwing callbacks are
 * each checked for what they leave behind.
 */
#include "engine/tween/tween_system.h"

#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/tween/tweens.h"
#include "tests/support/test_world.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace engine;

namespace {

// Serves as the owner of a Float tween, which ties the tween's life to a component, and as a place
// for its setter to write.
struct Gauge : Component {
    float value = 0.f;
};

// The system has to be in the world before any tween is made, since Tweens throws without it, as a
// later test shows.
struct TweenWorld : testing_support::TestWorld {
    TweenWorld() { world.AddSystem<TweenSystem>(); }
    Object& Make(const char* name) { return world.CreateObject(name); }
};

// Meant for values that went through interpolation or a parent's transform. End values written
// directly are compared exactly in the tests.
void ExpectNear(vec3 a, vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-5f);
    EXPECT_NEAR(a.y, b.y, 1e-5f);
    EXPECT_NEAR(a.z, b.z, 1e-5f);
}

}  // namespace

TEST(TweenSystem, MovesOverItsDurationAndCompletesOnceOnTheLastFrame) {
    TweenWorld t;
    Object& o = t.Make("Box");
    o.transform.SetPosition(vec3(1, 0, 0));
    int completions = 0;
    auto h = Tweens::Move(o, vec3(1, 0, 6), 0.5f).SetEase(Ease::Linear).OnComplete([&] {
        ++completions;
    });
    t.Step(15);  // made before the first frame: that frame already moves it
    ExpectNear(o.transform.Position(), vec3(1, 0, 3));
    // 15 and 14 steps make 29 of the 30 frames, so the tween must still be active here; the next
    // step ends it.
    t.Step(14);
    EXPECT_EQ(completions, 0);
    EXPECT_TRUE(h.IsActive());
    t.Step();
    // Exact on purpose: the last frame has to write the end value itself, not an interpolation
    // that lands close to it.
    EXPECT_EQ(o.transform.Position(), vec3(1, 0, 6));
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(h.IsActive());
    t.Step(5);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(t.world.GetSystem<TweenSystem>()->ActiveCount(), 0);
}

TEST(TweenSystem, EveryTransformKindReachesItsEndValues) {
    TweenWorld t;
    Object& parent = t.Make("Parent");
    // A moved and turned parent makes world and local values differ, so a Move or Rotate that
    // wrote local values would miss its target.
    parent.transform.SetLocalPosition(vec3(10, 0, 0));
    parent.transform.SetLocalEulerAngles(vec3(0, 90, 0));
    Object& o = t.world.CreateObject("Child", &parent);
    Tweens::Move(o, vec3(1, 2, 3), 0.2f);
    Tweens::LocalRotate(o, vec3(0, 0, 45), 0.2f);
    Tweens::Scale(o, vec3(2, 3, 4), 0.2f);
    t.Step(12);
    ExpectNear(o.transform.Position(), vec3(1, 2, 3));
    EXPECT_NEAR(Angle(o.transform.LocalRotation(), EulerDegrees(0, 0, 45)), 0.f, 1e-2f);
    EXPECT_EQ(o.transform.LocalScale(), vec3(2, 3, 4));

    // The first three tweens have finished by now, so these two do not compete with them for the
    // position and rotation.
    Tweens::LocalMove(o, vec3(0, 1, 0), 0.2f);
    Tweens::Rotate(o, EulerDegrees(0, 0, 0), 0.2f);
    t.Step(12);
    EXPECT_EQ(o.transform.LocalPosition(), vec3(0, 1, 0));
    EXPECT_NEAR(Angle(o.transform.Rotation(), kIdentity), 0.f, 1e-2f);
}

TEST(TweenSystem, RotationsTakeTheShortestWay) {
    TweenWorld t;
    Object& o = t.Make("Turner");
    // 270 degrees about y is a quarter turn the other way.
    Tweens::LocalRotate(o, vec3(0, 270, 0), 1.f).SetEase(Ease::Linear);
    t.Step(30);
    // Half of the 90 degrees backwards is -45. Going the long way round, half of 270 would be 135.
    EXPECT_NEAR(Angle(o.transform.LocalRotation(), EulerDegrees(0, -45, 0)), 0.f, 1e-2f);
}

TEST(TweenSystem, DefaultEaseIsOutQuad) {
    TweenWorld t;
    Gauge& g = t.Make("G").AddComponent<Gauge>();
    Tweens::Float(
        g, [&](float v) { g.value = v; }, 0.f, 1.f, 1.f);
    t.Step(30);
    // At half time the curve gives 1 - (1 - 0.5)^2 = 0.75, where a linear one would give 0.5.
    EXPECT_NEAR(g.value, 0.75f, 1e-4f);
}

TEST(TweenSystem, ZeroDurationLandsOnTheNextTickAndCompletes) {
    TweenWorld t;
    Object& o = t.Make("Box");
    bool done = false;
    Tweens::LocalMove(o, vec3(0, 5, 0), 0.f).OnComplete([&] { done = true; });
    // Making the tween must not move the object yet, even with no duration; the write belongs to
    // the next tick.
    EXPECT_EQ(o.transform.LocalPosition(), vec3(0.f));
    t.Step();
    EXPECT_EQ(o.transform.LocalPosition(), vec3(0, 5, 0));
    EXPECT_TRUE(done);
}

TEST(TweenSystem, GameTimeTweensFreezeWhilePausedRealTimeTweensRunOn) {
    TweenWorld t;
    Gauge& game = t.Make("Game").AddComponent<Gauge>();
    Gauge& real = t.Make("Real").AddComponent<Gauge>();
    Tweens::Float(
        game, [&](float v) { game.value = v; }, 0.f, 1.f, 1.f)
        .SetEase(Ease::Linear);
    Tweens::Float(
        real, [&](float v) { real.value = v; }, 0.f, 1.f, 1.f)
        .SetEase(Ease::Linear)
        .SetRealTime();
    t.Step(15);
    t.world.time.timeScale = 0.f;
    // Both stand at 0.25 after the first 15 frames. These 30 add 0.5 to the real-time tween alone,
    // and the 45 after the pause bring the other from 0.25 to 1.
    t.Step(30);
    EXPECT_NEAR(game.value, 0.25f, 1e-4f);
    EXPECT_NEAR(real.value, 0.75f, 1e-4f);
    t.world.time.timeScale = 1.f;
    t.Step(45);
    EXPECT_EQ(game.value, 1.f);
}

TEST(TweenSystem, DelayWaitsAndReadsTheStartValuesWhenItStarts) {
    TweenWorld t;
    Object& o = t.Make("Box");
    Tweens::LocalMove(o, vec3(10, 0, 0), 0.5f).SetEase(Ease::Linear).SetDelay(0.5f);
    t.Step(15);
    EXPECT_EQ(o.transform.LocalPosition(), vec3(0.f));
    o.transform.SetLocalPosition(vec3(4, 0, 0));  // moved by something else during the delay
    t.Step(30);
    // 45 frames have passed: 30 of delay and 15 of the 30 moving, so it is half-way from 4 to 10.
    // A start value read at creation would give 5 here.
    ExpectNear(o.transform.LocalPosition(), vec3(7, 0, 0));
    t.Step(15);
    EXPECT_EQ(o.transform.LocalPosition(), vec3(10, 0, 0));
}

TEST(TweenSystem, CompleteJumpsEveryTweenOfTheObjectToItsEndWithoutCallbacks) {
    TweenWorld t;
    Object& o = t.Make("Camera");
    Object& other = t.Make("Other");
    Gauge& g = o.AddComponent<Gauge>();
    int callbacks = 0;
    Tweens::LocalMove(o, vec3(3, 0, 0), 1.f).OnComplete([&] { ++callbacks; });
    // Its delay outlasts the test, so Complete has to count and finish a tween that has not
    // started yet.
    Tweens::Scale(o, vec3(2.f), 1.f).SetDelay(5.f).OnComplete([&] { ++callbacks; });
    Tweens::Float(
        g, [&](float v) { g.value = v; }, 0.f, 9.f, 1.f)
        .OnComplete([&] { ++callbacks; });
    auto untouched = Tweens::LocalMove(other, vec3(1, 0, 0), 1.f);
    t.Step(10);

    EXPECT_EQ(Tweens::Complete(o), 3);
    EXPECT_EQ(o.transform.LocalPosition(), vec3(3, 0, 0));
    EXPECT_EQ(o.transform.LocalScale(), vec3(2.f));
    EXPECT_EQ(g.value, 9.f);
    // Long enough for the one-second tweens to run out, so one that had survived Complete would
    // call back now. The other object's tween does finish in this time.
    t.Step(70);
    EXPECT_EQ(callbacks, 0);
    EXPECT_EQ(other.transform.LocalPosition(), vec3(1, 0, 0));
    EXPECT_EQ(Tweens::Complete(o), 0);
}

TEST(TweenSystem, KillStopsWhereTheTweenIs) {
    TweenWorld t;
    Object& o = t.Make("Box");
    bool done = false;
    auto a = Tweens::LocalMove(o, vec3(6, 0, 0), 1.f).SetEase(Ease::Linear).OnComplete([&] {
        done = true;
    });
    auto b = Tweens::Scale(o, vec3(3.f), 1.f);
    t.Step(30);
    a.Kill();
    EXPECT_FALSE(a.IsActive());
    // The move was already ended through its handle, so only the scale is left to count.
    EXPECT_EQ(Tweens::Kill(o), 1);
    EXPECT_FALSE(b.IsActive());
    const vec3 at = o.transform.LocalPosition();
    const vec3 scale = o.transform.LocalScale();
    t.Step(60);
    EXPECT_EQ(o.transform.LocalPosition(), at);
    EXPECT_EQ(o.transform.LocalScale(), scale);
    EXPECT_FALSE(done);
    // Settings on a dead handle change nothing.
    a.SetDelay(1.f).SetEase(Ease::InBack).Kill();
    EXPECT_FALSE(TweenHandle().IsActive());
}

TEST(TweenSystem, TweensOfDestroyedTargetsEndQuietly) {
    TweenWorld t;
    Object& moved = t.Make("Moved");
    Object& host = t.Make("Host");
    Gauge& owner = host.AddComponent<Gauge>();
    float written = 0.f;
    int callbacks = 0;
    auto a = Tweens::LocalMove(moved, vec3(1.f), 1.f).OnComplete([&] { ++callbacks; });
    auto b = Tweens::Float(
                 owner, [&](float v) { written = v; }, 0.f, 1.f, 1.f)
                 .OnComplete([&] { ++callbacks; });
    t.Step(10);
    // Two ways for a target to go: here the whole object, next only the component that owns the
    // Float tween while its object stays.
    t.world.Destroy(moved);
    t.world.Destroy(owner);
    EXPECT_FALSE(a.IsActive());  // already, while the object waits for the end of the frame
    t.Step(90);
    // By now the second has long passed. The value is compared over further steps, to catch a
    // setter still being called for the destroyed owner.
    const float after = written;
    t.Step(10);
    EXPECT_EQ(written, after);
    EXPECT_FALSE(b.IsActive());
    EXPECT_EQ(callbacks, 0);
    EXPECT_EQ(t.log.Count(LogLevel::Error), 0);
}

TEST(TweenSystem, AFailingSetterEndsItsTweenAloneAFailingCallbackIsLogged) {
    TweenWorld t;
    Gauge& g = t.Make("Bar").AddComponent<Gauge>();
    int calls = 0;
    auto broken = Tweens::Float(
        g,
        [&](float) {
            // Counts before throwing, so a tween that was tried again on later frames would show
            // more than one call.
            ++calls;
            throw MissingReferenceError("missing reference to Image");
        },
        0.f, 1.f, 1.f);
    // Shares its owner with the failing tween and must still reach its end: 0.1 seconds is 6 of
    // the 10 frames. Its callback throws only after the final value was written.
    Tweens::Float(
        g, [&](float v) { g.value = v; }, 0.f, 1.f, 0.1f)
        .OnComplete([] { throw std::runtime_error("callback broke"); });
    t.Step(10);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(broken.IsActive());
    EXPECT_EQ(g.value, 1.f);
    EXPECT_TRUE(t.log.Contains(LogLevel::Error, "Float tween on Bar"));
    EXPECT_TRUE(t.log.Contains("missing reference to Image"));
    EXPECT_TRUE(t.log.Contains("OnComplete of Float tween on Bar"));
    EXPECT_TRUE(t.log.Contains("callback broke"));
    // One for the setter and one for the callback; neither may be logged again on the frames that
    // follow.
    EXPECT_EQ(t.log.Count(LogLevel::Error), 2);
}

TEST(TweenSystem, ATweenStartedByACallbackBeginsNextFrame) {
    TweenWorld t;
    Object& o = t.Make("Fader");
    Tweens::LocalMove(o, vec3(1, 0, 0), 0.f).OnComplete([&] {
        // Made while the system is ticking. It has no duration either, so without the wait for the
        // next frame both moves would land in the first step and x would already be 2.
        Tweens::LocalMove(o, vec3(2, 0, 0), 0.f);
    });
    t.Step();
    EXPECT_EQ(o.transform.LocalPosition(), vec3(1, 0, 0));
    t.Step();
    EXPECT_EQ(o.transform.LocalPosition(), vec3(2, 0, 0));
}

TEST(TweenSystem, ShakeIsDeterministicAndEndsWhereItStarted) {
    // Every run has a world of its own, so the seed is the only thing that differs between paths.
    auto run = [](uint32_t seed) {
        TweenWorld t;
        t.services.random.Seed(seed);
        Object& cam = t.Make("Camera");
        cam.transform.SetLocalPosition(vec3(0, 5, -10));
        Tweens::ShakePosition(cam, 0.5f, vec3(1, 1, 0), 10, 90.f, true);
        std::vector<vec3> path;
        // 30 frames are the whole 0.5 seconds, so the last entry is the position after the shake
        // has ended.
        for (int i = 0; i < 30; ++i) {
            t.Step();
            path.push_back(cam.transform.LocalPosition());
        }
        return path;
    };
    auto a = run(5), b = run(5), c = run(6);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    EXPECT_EQ(a.back(), vec3(0, 5, -10));
    // The strength has no z part, so the camera's depth must not change by even a rounding error.
    for (vec3 p : a) EXPECT_EQ(p.z, -10.f);
}

TEST(TweenSystem, AWorldWithoutTheSystemSaysHowToAddIt) {
    // The plain test world is used because TweenWorld would add the system.
    testing_support::TestWorld t;
    Object& o = t.world.CreateObject("Box");
    try {
        Tweens::Move(o, vec3(1.f), 1.f);
        FAIL() << "expected a failure";
    } catch (const MissingReferenceError& e) {
        EXPECT_NE(std::string(e.what()).find("world.AddSystem<engine::TweenSystem>()"),
                  std::string::npos);
    }
}

TEST(TweenSystem, AHandleOutlivesItsTweenAndItsWorldWithoutTouchingAnother) {
    // Declared outside the block so that it is still there after the world is destroyed.
    TweenHandle first;
    {
        TweenWorld t;
        Object& a = t.Make("A");
        Object& b = t.Make("B");
        first = Tweens::LocalMove(a, vec3(1, 0, 0), 0.1f);
        t.Step(10);
        EXPECT_FALSE(first.IsActive());
        // The finished tween's place is taken by the next: the old handle leaves it alone.
        auto second = Tweens::LocalMove(b, vec3(0, 0, 5), 0.5f).SetEase(Ease::Linear);
        first.Kill();
        // Would hold the second tween back for ten seconds if the old handle still reached its
        // place; b would then be at 0 and not at 2.5, half of 5 after 15 of 30 frames.
        first.SetDelay(10.f);
        t.Step(15);
        EXPECT_TRUE(second.IsActive());
        ExpectNear(b.transform.LocalPosition(), vec3(0, 0, 2.5f));
    }
    // The world and its system are gone, so the handle has to notice that by itself before it uses
    // either.
    EXPECT_FALSE(first.IsActive());
    first.Kill();
}
