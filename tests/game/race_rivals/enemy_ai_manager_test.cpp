/*
 * Checks how rivals choose, reserve and steer toward pickups, and when they give them back.
 * Creating a Race loads a level and starts gameplay, so targets are already chosen when its
 * constructor returns; tests that must alter pickups, the list or a rival first build a RivalScene
 * and start gameplay themselves. The expected numbers rest on 60 frames a second: 0.1 units
 * forward per frame in the burst and 0.05 sideways while steering. A pickup's availability is
 * shared by all rivals, so one rival's choice changes what the next can take.
 */
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "tests/game/race_rivals/rival_scene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace rivals_test {
namespace {

// A rival runs 6 units a second during its burst.
struct Race : RivalScene {
    explicit Race(const std::vector<vec3>& pickups, int count = 1) : RivalScene(pickups, count) {
        LoadLevel();
        StartGameplay();
    }
};

// One pickup position with the offset and the log text it should lead to.
struct SteeringCase {
    float pickupX;
    // Where the rival ends up sideways, within kLinedUpTolerance.
    float offset;
    // The steering direction as the AI logs it; it is also expected for a rival that needs no step
    // at all.
    const char* logLine;
};

// The rival stops steering less than 0.1 sideways from its target, one step at most past it.
constexpr float kLinedUpTolerance = 0.1f + kHorizontalSpeed / 60.f;

class Steering : public testing::TestWithParam<SteeringCase> {};

// For a pickup at 1.5, steps of 0.05 bring the rival within 0.1 after about 28 frames, so 60 are
// ample. Even at burst speed the 90 frames of the test cover only 9 units, so the pickup at z = 10
// is never passed and no new choice disturbs the result.
TEST_P(Steering, SteersTowardThePickupAheadUntilLinedUpThenRunsStraight) {
    const SteeringCase& c = GetParam();
    // The minimum level is global to the process. It is lowered here so that the debug line can be
    // seen, and set to Info again at the end; EXPECT checks do not leave the test, so that last
    // line is reached even after a failure.
    engine::Log::SetMinLevel(engine::LogLevel::Debug);
    Race s({{c.pickupX, 0.f, 10.f}});
    const Rival& rival = s.rivals[0];
    EXPECT_EQ(s.TargetOf(rival), 0);
    EXPECT_TRUE(s.FreePickups().empty());
    s.Step(60);
    EXPECT_NEAR(rival.Offset(), c.offset, kLinedUpTolerance);
    EXPECT_EQ(rival.Step(), 0.f);
    EXPECT_FALSE(rival.ai->_startChase);
    const float linedUp = rival.Offset();
    s.Step(30);
    // Exact equality is intended: with a step of zero the offset must not drift at all.
    EXPECT_EQ(rival.Offset(), linedUp);
    // Every frame of every rival: kept out of the info lines.
    EXPECT_TRUE(s.t.log.Contains(engine::LogLevel::Debug, c.logLine));
    EXPECT_FALSE(s.t.log.Contains(engine::LogLevel::Info, c.logLine));
    engine::Log::SetMinLevel(engine::LogLevel::Info);
}

INSTANTIATE_TEST_SUITE_P(Sides, Steering,
                         testing::Values(SteeringCase{1.5f, 1.5f, "RIGHT"},
                                         SteeringCase{-2.f, -2.f, "LEFT"},
                                         // Already lined up: no step at all.
                                         SteeringCase{0.05f, 0.f, "RIGHT"}));

// Twelve frames at 3 units a second give 0.6, still well short of the pickup at 2, so the rival is
// steering when time is stopped. The 30 frames at time scale 0 must then add nothing.
TEST(EnemyAIManager, SteersAtItsSidewaysSpeedOnGameTime) {
    Race s({{2.f, 0.f, 10.f}});
    const Rival& rival = s.rivals[0];
    s.Step(12);
    EXPECT_NEAR(rival.Offset(), kHorizontalSpeed * 12.f / 60.f, 1e-4f);
    EXPECT_NEAR(rival.Step(), kHorizontalSpeed / 60.f, 1e-6f);

    s.t.world.time.timeScale = 0.f;
    s.Step(30);
    EXPECT_NEAR(rival.Offset(), kHorizontalSpeed * 12.f / 60.f, 1e-4f);
}

// Both pickups are equally far. Rival 0 chooses first and reserves pickup 0, which leaves pickup 1
// for rival 1.
TEST(EnemyAIManager, RivalsSideBySideChooseDifferentFreePickups) {
    Race s({{-1.5f, 0.f, 10.f}, {1.5f, 0.f, 10.f}}, 2);
    EXPECT_EQ(s.TargetOf(s.rivals[0]), 0);
    EXPECT_EQ(s.TargetOf(s.rivals[1]), 1);
    s.Step(60);
    EXPECT_NEAR(s.rivals[0].Offset(), -1.5f, kLinedUpTolerance);
    EXPECT_NEAR(s.rivals[1].Offset(), 1.5f, kLinedUpTolerance);
}

// Pickup 0 lies behind and does not count although it is free. Rival 0 reserves pickup 1 and
// pickup 2 is blocked by hand, so rival 1 finds nothing free and shares pickup 1. The block comes
// after LoadLevel, which creates the pickups.
TEST(EnemyAIManager, WithNothingFreeAheadARivalFallsBackToTheFirstPickupAhead) {
    RivalScene s({{0.f, 0.f, -5.f}, {1.f, 0.f, 10.f}, {-1.f, 0.f, 20.f}}, 2);
    s.LoadLevel();
    s.Pickup(2).availableForEnemy = false;
    s.StartGameplay();
    EXPECT_EQ(s.TargetOf(s.rivals[0]), 1);
    EXPECT_EQ(s.TargetOf(s.rivals[1]), 1);
    EXPECT_TRUE(s.rivals[1].ai->_startChase);
}

TEST(EnemyAIManager, APickupFallingBehindIsFreedAndTheNextOneChasedInTheSameFrame) {
    Race s({{1.f, 0.f, 3.05f}, {-1.f, 0.f, 8.f}});
    const Rival& rival = s.rivals[0];
    // The AI, running before the rival moves, first sees its pivot past z = 3.05 in frame 32.
    s.Step(31);
    EXPECT_EQ(s.TargetOf(rival), 0);
    s.Step();
    EXPECT_EQ(s.TargetOf(rival), 1);
    // The second pickup is at x = -1, so a negative step shows that steering already follows the
    // new target in this frame.
    EXPECT_LT(rival.Step(), 0.f);
    EXPECT_EQ(s.FreePickups(), std::vector<int>{0});
}

// After 32 frames rival 0 has passed the taken pickup and shares pickup 1 with rival 1. Passing it
// does not make it free while it is gone; it is free again by frame 62, once it has reappeared.
TEST(EnemyAIManager, ATakenPickupIsFreeForEveryRivalOnlyOnceItReappears) {
    Race s({{0.f, 0.f, 3.05f}, {0.f, 0.f, 30.f}}, 2);
    EXPECT_EQ(s.TargetOf(s.rivals[0]), 0);
    s.Pickup(0).Collected();
    s.Step(32);
    EXPECT_EQ(s.TargetOf(s.rivals[0]), 1);
    EXPECT_TRUE(s.FreePickups().empty());
    s.Step(30);
    EXPECT_EQ(s.FreePickups(), std::vector<int>{0});
}

// Rival 0 still chases a pickup that was taken and grew back; rival 1 then reserves it. When
// rival 0 moves on it gives back only what is still its own: rival 1 keeps its reservation.
TEST(EnemyAIManager, MovingOnFreesOnlyAReservationThatIsStillTheRivalsOwn) {
    Race s({{0.f, 0.f, 30.f}, {0.f, 0.f, 40.f}}, 2);
    // ASSERT is used for the setup, because the later steps mean nothing if the reservations are
    // not as described.
    ASSERT_EQ(s.TargetOf(s.rivals[0]), 0);
    ASSERT_EQ(s.TargetOf(s.rivals[1]), 1);
    s.Pickup(0).Collected();
    s.Step(61);  // grown back, still ahead of both
    ASSERT_EQ(s.FreePickups(), std::vector<int>{0});
    // Choosing again makes rival 1 give back pickup 1 and take pickup 0, the nearest free one
    // ahead.
    s.rivals[1].ai->ChooseObstacle();
    ASSERT_EQ(s.TargetOf(s.rivals[1]), 0);
    ASSERT_EQ(s.FreePickups(), std::vector<int>{1});
    s.rivals[0].ai->ChooseObstacle();
    EXPECT_EQ(s.TargetOf(s.rivals[0]), 1);
    EXPECT_EQ(s.TargetOf(s.rivals[1]), 0);
    EXPECT_TRUE(s.FreePickups().empty());
}

// Pickup 0 is behind from the start, and the rival passes pickup 1 within the 20 frames, before it
// is lined up with it. The target becomes -1 and the rival keeps the offset it had reached.
TEST(EnemyAIManager, WithNoPickupAheadTheRivalRunsStraightForTheRestOfTheRace) {
    Race s({{1.f, 0.f, -4.f}, {-1.f, 0.f, 1.f}});
    const Rival& rival = s.rivals[0];
    EXPECT_EQ(s.TargetOf(rival), 1);
    s.Step(20);
    EXPECT_EQ(s.TargetOf(rival), -1);
    const float offset = rival.Offset();
    s.Step(120);
    EXPECT_EQ(rival.Step(), 0.f);
    EXPECT_EQ(rival.Offset(), offset);
}

// Ten frames cover 0.5 of the 3 units sideways, so a step is still pending when the level is
// replaced. It must be zero before gameplay starts again.
TEST(EnemyAIManager, ANewLevelStartsWithoutALeftOverStep) {
    RivalScene s({{3.f, 0.f, 20.f}});
    s.LoadLevel();
    s.StartGameplay();
    s.Step(10);
    ASSERT_GT(s.rivals[0].Step(), 0.f);
    s.LoadLevel();
    EXPECT_EQ(s.rivals[0].Step(), 0.f);
}

TEST(EnemyAIManager, EmptyEntriesOfThePickupListAreSkipped) {
    RivalScene s({{1.f, 0.f, 10.f}});
    s.LoadLevel();
    auto& list = s.t.Asset<engine::ObjectList>("allObstacles");
    // The entry is inserted after LoadLevel, since creating a level rebuilds the list. TargetOf
    // counts pickups and not list entries, so the expected index stays 0.
    list.items.insert(list.items.begin(), nullptr);
    s.StartGameplay();
    EXPECT_EQ(s.TargetOf(s.rivals[0]), 0);
}

struct BrokenEntryCase {
    float z;
    bool fails;
};

class PickupWithoutObstacleManager : public testing::TestWithParam<BrokenEntryCase> {};

// The stray object stands first in the list. At z = 5 it is a candidate, so its missing component
// fails the whole choice and the rival gets no target. At z = -5 it is passed over as lying
// behind, and pickup 0 is chosen.
TEST_P(PickupWithoutObstacleManager, FailsTheChoiceOnlyWhenItLiesAhead) {
    RivalScene s({{1.f, 0.f, 10.f}});
    s.LoadLevel();
    engine::Object& stray = s.t.world.CreateObject("Stray");
    stray.transform.SetPosition({0.f, 0.f, GetParam().z});
    auto& list = s.t.Asset<engine::ObjectList>("allObstacles");
    list.items.insert(list.items.begin(), &stray);
    s.StartGameplay();
    EXPECT_EQ(s.t.log.Contains(engine::LogLevel::Error, "EnemyAIManager.ChooseObstacle on Rival"),
              GetParam().fails);
    EXPECT_EQ(s.t.log.Contains("'Stray' has no ObstacleManager"), GetParam().fails);
    EXPECT_EQ(s.TargetOf(s.rivals[0]), GetParam().fails ? -1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Places, PickupWithoutObstacleManager,
                         testing::Values(BrokenEntryCase{5.f, true}, BrokenEntryCase{-5.f, false}));

// A failed choice must leave no trace: the pickup stays free and the rival does not move sideways
// in the ten frames that follow.
TEST(EnemyAIManager, ARivalWithoutPivotFailsItsChoiceWithItsName) {
    RivalScene s({{1.f, 0.f, 10.f}});
    s.rivals[0].root->GetComponent<game::EnemyManager>()->pivot.Reset();
    s.LoadLevel();
    s.StartGameplay();
    s.Step(10);
    EXPECT_TRUE(
        s.t.log.Contains(engine::LogLevel::Error, "EnemyAIManager.ChooseObstacle on Rival"));
    EXPECT_TRUE(s.t.log.Contains("the EnemyManager of 'Rival 0' has no pivot"));
    EXPECT_EQ(s.FreePickups(), std::vector<int>{0});
    EXPECT_EQ(s.rivals[0].Offset(), 0.f);
}

}  // namespace
}  // namespace rivals_test
