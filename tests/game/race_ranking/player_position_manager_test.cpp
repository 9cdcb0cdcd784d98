// The live place badge: runners ranked by travelled distance after each frame, ties to the
// player, frozen from the end of the race to the next level load.

#include "game/race/player_position_manager.h"

#include "game/race/enemy_movement.h"

#include "engine/core/errors.h"
#include "engine/ui/image.h"
#include "engine/vars/signal.h"
#include "game/track/track.h"
#include "game/track/track_follow.h"
#include "game/track/track_info.h"
#include "tests/support/test_world.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using nlohmann::json;

namespace {

// The position in this list is the zero-based place, so index 2 is "third". A scene with fewer
// badges takes them from the front.
const std::vector<std::string> kBadges = {"first", "second", "third", "fourth", "fifth"};

// Up the z axis for 30, round a bend and back down toward the origin: late on the track a runner
// is nearer to the origin than one still on the way out.
game::Track HairpinTrack() {
    // Ten points make three four-point segments that share their ends, one for each flag below.
    // The bend is 20 long between two straights of 30, so the track measures about 80.
    std::vector<engine::vec3> points = {{0, 0, 0},   {0, 0, 10},  {0, 0, 20},  {0, 0, 30},
                                        {0, 0, 40},  {10, 0, 40}, {10, 0, 30}, {10, 0, 20},
                                        {10, 0, 10}, {10, 0, 0}};
    return game::Track(std::move(points), false, {}, 0.f, {true, true, true});
}

// The ranking is loaded from JSON, then the track and the runners are made in code. Nothing is
// ranked until LoadLevel; after that each call of Race gives one ranked frame.
struct RaceScene {
    // The badge count must lie between 0 and the size of kBadges, as it is added to an iterator. A
    // count below the number of runners leaves some places without a picture.
    explicit RaceScene(int rivalCount, int badgeCount = int(kBadges.size())) {
        t.LoadAssets({{"assets",
                       {{{"type", "Signal"}, {"name", "onLevelLoaded"}},
                        {{"type", "Signal"}, {"name", "OnLevelWin"}},
                        {{"type", "Signal"}, {"name", "OnLevelFail"}}}}});
        const std::vector<std::string> badges(kBadges.begin(), kBadges.begin() + badgeCount);
        t.LoadScene(
            {{"scene", "race"},
             {"objects",
              {{{"name", "Ranking"},
                {"components",
                 {{{"type", "PlayerPositionManager"},
                   {"fields",
                    {{"positionImage", "Ranking/Badge"}, {"sortedPositionsSprites", badges}}}}}},
                {"children", {{{"name", "Badge"}, {"components", {{{"type", "Image"}}}}}}}}}},
             {"bindings",
              {Binding("onLevelLoaded", "OnLevelLoaded"), Binding("OnLevelWin", "OnGameFinished"),
               Binding("OnLevelFail", "OnGameFinished")}}});
        engine::Object& track = t.world.CreateObject("Track");
        track.tag = "Track";
        track.AddComponent<game::TrackInfo>().Track = HairpinTrack();
        for (int i = 0; i < rivalCount; ++i)
            rivals.push_back(&AddRunner("Rival" + std::to_string(i), "Enemy"));
        player = &AddRunner("Player", "Player");
        // Moves made before the first frame see a frame time too.
        t.world.time.deltaTime = t.world.frameStep;
    }

    // Every binding goes to the one ranking component. A win and a failure share the handler
    // OnGameFinished, so both end the ranking in the same way.
    static json Binding(const char* signal, const char* handler) {
        return {
            {"signal", signal}, {"target", "Ranking:PlayerPositionManager"}, {"handler", handler}};
    }

    game::TrackFollow& AddRunner(const std::string& name, const char* tag) {
        engine::Object& runner = t.world.CreateObject(name);
        // The tag decides how the ranking sees an object: "Enemy" makes it a rival even when it
        // has no follower, as the Walker test shows.
        runner.tag = tag;
        auto& follower = runner.AddComponent<game::TrackFollow>();
        // Lands on each new place at once.
        follower.lookSpeed = 1000.f;
        return follower;
    }

    // Runners destroyed since the last level stay out, as with a real level swap.
    void LoadLevel() {
        // The scene binds only the ranking to onLevelLoaded, so the followers are called by hand,
        // and before the signal, so that they are ready when the ranking collects its runners.
        for (auto& rival : rivals)
            if (rival) rival->OnLevelLoaded();
        if (player) player->OnLevelLoaded();
        Raise("onLevelLoaded");
    }
    void Raise(const char* signal) { t.Asset<engine::Signal>(signal).Raise(); }

    // Moves every runner to its travelled distance, rivals first, then runs a frame.
    void Race(const std::vector<float>& rivalDistances, float playerDistance) {
        // Move takes a difference, so the distances passed in are totals: after {10, 20} and 30, a
        // call with {50, 60} and 30 moves each rival by 40 and the player by 0. The list needs a
        // value for each rival, or at() throws, and all runners must still be alive.
        for (size_t i = 0; i < rivals.size(); ++i)
            rivals[i]->Move(rivalDistances.at(i) - rivals[i]->_dist);
        player->Move(playerDistance - player->_dist);
        t.Step();
    }

    game::PlayerPositionManager& Ranking() {
        return *t.world.Find("Ranking")->GetComponent<game::PlayerPositionManager>();
    }
    const std::string& Badge() {
        return t.world.Find("Ranking/Badge")->GetComponent<engine::Image>()->sprite;
    }

    // Declared before the references to the runners, so the world is destroyed after them.
    testing_support::TestWorld t;
    std::vector<engine::Ref<game::TrackFollow>> rivals;
    engine::Ref<game::TrackFollow> player;
};

// Travelled distances and the player's zero-based place: 0 is the lead, and the number of rivals
// is the last place.
struct Standing {
    std::vector<float> rivals;
    float player;
    int place;
};

class Place : public testing::TestWithParam<Standing> {};

}  // namespace

TEST_P(Place, FarthestTravelledIsFirstAndTiesGoToThePlayer) {
    const Standing s = GetParam();
    RaceScene race(int(s.rivals.size()));
    race.LoadLevel();
    race.Race(s.rivals, s.player);
    EXPECT_EQ(race.Ranking().index, s.place);
    EXPECT_EQ(race.Badge(), kBadges[size_t(s.place)]);
    EXPECT_EQ(race.Ranking().allEnemiesAndPlayersSorted.size(), s.rivals.size() + 1);
}

// The place is the number of rivals strictly ahead. Against 10, 20 and 30, a player at 25 has one
// ahead and gets 1; at 20 the tie with the second rival does not count, so it gets 1 again. With
// no rivals it is 0.
INSTANTIATE_TEST_SUITE_P(
    Standings, Place,
    testing::Values(Standing{{10, 20, 30}, 40, 0}, Standing{{10, 20, 30}, 25, 1},
                    Standing{{10, 20, 30}, 5, 3}, Standing{{10, 20, 30}, 20, 1},
                    Standing{{30, 30, 30}, 30, 0}, Standing{{0, 0, 0, 0}, 0, 0}, Standing{{}, 0, 0},
                    Standing{{}, 12, 0}));

TEST(PlayerPositionManager, LeaderOnTheWayBackStaysAheadThoughNearerToTheOrigin) {
    RaceScene race(2);
    race.LoadLevel();
    // At 65 the leader is past the bend, near (10, 0, 15) and about 18 from the origin. The player
    // at 25 is still on the first straight, about 25 away.
    race.Race({65, 5}, 25);
    const float leader = glm::length(race.rivals[0]->transform().Position());
    // Guards the premise: if the track changed so that the leader was also farther from the
    // origin, the place below would prove nothing.
    ASSERT_LT(leader, glm::length(race.player->transform().Position()));
    EXPECT_EQ(race.Ranking().index, 1);
    EXPECT_EQ(race.Badge(), "second");
}

TEST(PlayerPositionManager, CollectsActiveRivalsThenThePlayer) {
    RaceScene race(3);
    // Switched off before the load, because the load is when the runners are collected. Two rivals
    // and the player remain, and the rivals keep their order of creation.
    race.rivals[1]->object().SetActive(false);
    race.LoadLevel();
    const auto& all = race.Ranking().allEnemiesAndPlayers;
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].Get(), &race.rivals[0]->object());
    EXPECT_EQ(all[1].Get(), &race.rivals[2]->object());
    EXPECT_EQ(all[2].Get(), &race.player->object());
}

TEST(PlayerPositionManager, BadgeKeepsThePlaceAtTheFinishUntilTheNextLevel) {
    for (const char* outcome : {"OnLevelWin", "OnLevelFail"}) {
        SCOPED_TRACE(outcome);
        RaceScene race(2);
        race.LoadLevel();
        race.Race({10, 20}, 30);
        race.Raise(outcome);
        // By distance the player would now be third. Two frames are run so that a badge which
        // changes one frame late is caught as well.
        race.Race({50, 60}, 30);
        race.Race({55, 65}, 30);
        EXPECT_EQ(race.Ranking().index, 0);
        EXPECT_EQ(race.Badge(), "first");

        race.LoadLevel();
        race.Race({50, 60}, 30);
        EXPECT_EQ(race.Ranking().index, 2);
        EXPECT_EQ(race.Badge(), "third");
    }
}

TEST(PlayerPositionManager, NothingIsRankedBeforeTheFirstLevelLoad) {
    RaceScene race(2);
    // The frames must pass without an error too, although the ranking has no runners yet.
    race.t.Step(3);
    EXPECT_TRUE(race.Ranking().allEnemiesAndPlayersSorted.empty());
    EXPECT_EQ(race.Badge(), "");
    EXPECT_TRUE(race.t.log.Lines().empty());
}

TEST(PlayerPositionManager, MissingBadgeForThePlaceFailsTheFrameBeforeThePictureIsSet) {
    RaceScene race(2, 2);
    race.LoadLevel();
    race.Race({10, 20}, 30);
    EXPECT_EQ(race.Badge(), "first");
    // Two rivals ahead give index 2, but the list holds only "first" and "second". The index is
    // already updated when the frame fails, while the picture keeps its last value.
    race.Race({40, 50}, 30);
    EXPECT_EQ(race.Ranking().index, 2);
    EXPECT_EQ(race.Badge(), "first");
    EXPECT_TRUE(race.t.log.Contains(engine::LogLevel::Error,
                                    "LateUpdate on Ranking (PlayerPositionManager) failed"));
}

TEST(PlayerPositionManager, LevelWithoutAPlayerFailsTheLoadAndLeavesTheRankingIdle) {
    RaceScene race(2);
    race.LoadLevel();
    race.Race({10, 20}, 30);
    race.t.world.Destroy(race.player->object());
    race.t.Step();
    // Cleared so that only what the next load writes can satisfy the check after it.
    race.t.log.Clear();

    race.LoadLevel();
    EXPECT_TRUE(race.t.log.Contains(engine::LogLevel::Error, "OnLevelLoaded on Ranking"));
    race.t.log.Clear();
    // The failed load must not leave the old list in use: two more frames log nothing and the
    // badge stays as it was.
    race.t.Step(2);
    EXPECT_TRUE(race.t.log.Lines().empty());
    EXPECT_EQ(race.Badge(), "first");
}

TEST(PlayerPositionManager, RivalsGoneWithTheirLevelDropOutOfTheRanking) {
    RaceScene race(2);
    race.LoadLevel();
    race.Race({40, 50}, 30);
    EXPECT_EQ(race.Badge(), "third");
    for (auto& rival : race.rivals) race.t.world.Destroy(rival->object());
    // The rivals go without a new level load, so the ranking itself has to pass over them. Step is
    // used here because Race would reach through the dead references.
    race.t.Step(2);
    EXPECT_EQ(race.Ranking().index, 0);
    EXPECT_EQ(race.Badge(), "first");
    EXPECT_TRUE(race.t.log.Lines().empty());
}

TEST(PlayerPositionManager, RunnerWithoutAFollowerIsNamedInTheFailure) {
    RaceScene race(1);
    // Walker is not in race.rivals, so Race moves only the real rival. The ranking still collects
    // Walker by its tag and fails on it before the first picture is set.
    race.t.world.CreateObject("Walker").tag = "Enemy";
    race.LoadLevel();
    race.Race({10}, 30);
    EXPECT_TRUE(race.t.log.Contains(engine::LogLevel::Error,
                                    "LateUpdate on Ranking (PlayerPositionManager) failed"));
    EXPECT_TRUE(race.t.log.Contains(engine::LogLevel::Error, "Walker has no TrackFollow"));
    EXPECT_EQ(race.Badge(), "");
}

TEST(PlayerPositionManager, RivalsThatFinishedStayAheadOfAPlayerPastTheirStopLine) {
    RaceScene race(2);
    for (auto& rival : race.rivals) rival->object().AddComponent<game::EnemyMovement>();
    race.LoadLevel();
    // Both rivals stop on the finish line; the player runs on a little before its own crossing.
    race.Race({50, 49}, 49.5f);
    race.rivals[1]->object().GetComponent<game::EnemyMovement>()->OnReachedEndTrack();
    race.t.Step();
    race.rivals[0]->object().GetComponent<game::EnemyMovement>()->OnReachedEndTrack();
    // By distance alone the player at 51 would lead 50 and 49. Both rivals have reported the
    // finish, so they count as ahead and the place is 2.
    race.Race({50, 49}, 51.f);
    EXPECT_EQ(race.Ranking().index, 2);
    EXPECT_EQ(race.Badge(), "third");
}

TEST(PlayerPositionManager, AtTheEndThePlayerRanksBehindRivalsOverTheLineAheadOfTheRest) {
    RaceScene race(3);
    for (auto& rival : race.rivals) rival->object().AddComponent<game::EnemyMovement>();
    race.LoadLevel();
    // Two rivals cross in one step, the nearer one's contact first; the third ran farther along a
    // bend without touching the line.
    race.rivals[1]->object().GetComponent<game::EnemyMovement>()->OnReachedEndTrack();
    race.rivals[0]->object().GetComponent<game::EnemyMovement>()->OnReachedEndTrack();
    // Before the end all three rivals are ahead: two by having finished, the third by its 60
    // against 49.5.
    race.Race({50, 49, 60}, 49.5f);
    EXPECT_EQ(race.Badge(), "fourth");

    race.Raise("OnLevelWin");
    // No frame runs between the signal and this check, so the end handler ranks once more itself.
    // The rival at 60 never crossed the line and drops behind the player.
    EXPECT_EQ(race.Ranking().index, 2);
    EXPECT_EQ(race.Badge(), "third");
    // The list runs from last to first, so the player at position 1 of 4 has place 4 - 1 - 1 = 2.
    // Of the two that crossed in one step, the farther one ranks higher, though its contact came
    // second.
    const auto& sorted = race.Ranking().allEnemiesAndPlayersSorted;
    ASSERT_EQ(sorted.size(), 4u);
    EXPECT_EQ(sorted[0].Get(), &race.rivals[2]->object());
    EXPECT_EQ(sorted[1].Get(), &race.player->object());
    EXPECT_EQ(sorted[2].Get(), &race.rivals[1]->object());
    EXPECT_EQ(sorted[3].Get(), &race.rivals[0]->object());
    race.Race({50, 49, 70}, 60);
    EXPECT_EQ(race.Badge(), "third");
}
