// Runners entering the finish in the same physics step: the outcome counts every rival that was
// farther along than the player, whatever order the step delivers the contacts in, and the badge
// shows the same place.

#include "engine/backend/game_systems.h"
#include "engine/ui/image.h"
#include "engine/vars/shared_value.h"
#include "engine/vars/signal.h"
#include "game/flow/level_data.h"
#include "game/race/player_position_manager.h"
#include "game/track/track_follow.h"
#include "tests/support/test_world.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

using nlohmann::json;

namespace {

// The finish volume spans z 79.5 to 80.5; a sensor of radius 0.45 touches it from z 79.05 on.
constexpr float kOutside = 70.f;

// Declares each signal and shared value by the name that the fields and bindings further down look
// it up under, so renaming one here means renaming it there too. Signals need only a name and are
// built in the loop; the other two assets carry their own type.
json Assets() {
    json assets = json::array();
    for (const char* s : {"onLevelLoaded", "OnGameplayStart", "OnLevelWin", "OnLevelFail",
                          "RequestNextLevel", "RequestReloadLevel", "ReachedEndTrack",
                          "enemyReachedEndTrack", "enemyReachedEndTrackInstancer"})
        assets.push_back({{"type", "Signal"}, {"name", s}});
    assets.push_back({{"type", "SharedBool"}, {"name", "gameState"}});
    assets.push_back({{"type", "LevelData"}, {"name", "levelData"}});
    return {{"assets", assets}};
}

// The sensor's centre is lifted 0.9 but not shifted along the track, so only the radius counts
// toward the finish. A runner at distance 79.3 reaches to 79.75 and overlaps a volume that begins
// at 79.5; one at kOutside reaches only 70.45.
const json kSensor = json::parse(R"({"type": "SphereCollider",
    "fields": {"isTrigger": true, "radius": 0.45, "center": [0, 0.9, 0]}})");
// Kinematic and without gravity, so the physics step neither drops nor pushes a runner and it
// stays at the distance a test gave it.
const json kBody = json::parse(R"({"type": "Rigidbody",
    "fields": {"useGravity": false, "isKinematic": true}})");

// One rival as a template, with the follower on the root and the sensor on the child body. The
// sensor names two signals: the one bound with "local" goes to this rival's own EnemyMovement,
// while enemyReachedEndTrack is bound in the scene to the GameManager, which serves all rivals.
json RivalTemplate() {
    return {
        {"template", "Rival"},
        {"root",
         {{"tag", "Enemy"},
          {"components",
           {{{"type", "TrackFollow"}, {"fields", {{"lookSpeed", 1000}}}},
            {{"type", "EnemyMovement"}}}},
          {"children",
           {{{"name", "Body"},
             {"components",
              {kSensor,
               kBody,
               {{"type", "EnemySensor"},
                {"fields",
                 {{"enemyReachedEndTrackInstancer", "enemyReachedEndTrackInstancer"},
                  {"enemyReachedEndTrack", "enemyReachedEndTrack"}}}}}}}}}}},
        {"bindings",
         {{{"signal", "onLevelLoaded"}, {"target", ":TrackFollow"}, {"handler", "OnLevelLoaded"}},
          {{"signal", "enemyReachedEndTrackInstancer"},
           {"local", true},
           {"target", ":EnemyMovement"},
           {"handler", "OnReachedEndTrack"}}}}};
}

// Same shape as a rival, but placed directly in the scene rather than through a template, and its
// sensor raises ReachedEndTrack. That signal is what leads to the decision between win and loss.
json Player() {
    return {
        {"name", "Player"},
        {"tag", "Player"},
        {"components", {{{"type", "TrackFollow"}, {"fields", {{"lookSpeed", 1000}}}}}},
        {"children",
         {{{"name", "Body"},
           {"components",
            {kSensor,
             kBody,
             {{"type", "PlayerSensor"}, {"fields", {{"ReachedEndTrack", "ReachedEndTrack"}}}}}}}}}};
}

// Everything that is not a runner. The finish stands at z 80 and is 1 deep, and the ranking gets
// its badge image by path and its sprites in order of place, so the first entry belongs to place
// 1.
json StaticObjects() {
    json points = json::array();
    // Ten points, 10 apart, make a straight line along z from 0 to 90. The finish at 80 lies on
    // it, and a travelled distance can be read as a z coordinate.
    for (int i = 0; i < 10; ++i) points.push_back({0, 0, 10 * i});
    json track = {{"_points", points},
                  {"_autoSetControlPoints", false},
                  {"_segmentStatus", {true, true, true}}};
    const std::vector<std::string> badges = {"1st", "2nd", "3rd", "4th", "5th", "6th"};
    return json::array(
        {{{"name", "Track"},
          {"tag", "Track"},
          {"components", {{{"type", "TrackInfo"}, {"fields", {{"Track", track}}}}}}},
         {{"name", "Finish"},
          {"tag", "EndTrack"},
          {"position", {0, 0, 80}},
          {"components",
           {{{"type", "BoxCollider"},
             {"fields", {{"isTrigger", true}, {"size", {8, 4, 1}}, {"center", {0, 2, 0}}}}}}}},
         {{"name", "GameManager"},
          {"components",
           {{{"type", "GameManager"},
             {"fields",
              {{"OnGameplayStart", "OnGameplayStart"},
               {"OnLevelWin", "OnLevelWin"},
               {"OnLevelFail", "OnLevelFail"},
               {"RequestNextLevel", "RequestNextLevel"},
               {"RequestReloadLevel", "RequestReloadLevel"},
               {"gameState", "gameState"},
               {"levelData", "levelData"}}}}}}},
         {{"name", "Ranking"},
          {"components",
           {{{"type", "PlayerPositionManager"},
             {"fields",
              {{"positionImage", "Ranking/Badge"}, {"sortedPositionsSprites", badges}}}}}},
          {"children", {{{"name", "Badge"}, {"components", {{{"type", "Image"}}}}}}}}});
}

// The order stays 0 unless given; in this scene only the GameManager's level-load handler is set
// apart from the others, with 1000.
json Bind(const char* signal, const char* target, const char* handler, int order = 0) {
    return {{"signal", signal}, {"target", target}, {"handler", handler}, {"order", order}};
}

// `order` lists the runners in creation order, 'P' the player and 'R' a rival; the colliders are
// created in that order, and the step delivers contacts in it.
class FinishScene {
  public:
    // Builds the scene in the order its parts depend on each other: systems, then assets and the
    // template, then the objects and bindings that refer to them by name. The level load is raised
    // last, when the bindings are there to hear it.
    explicit FinishScene(const std::string& order) {
        engine::AddGameSystems(t.world);
        t.LoadAssets(Assets());
        t.AddTemplate(RivalTemplate());
        json objects = json::array();
        // Rivals are numbered by their own order of appearance, not by their position in the
        // string: "RPRRR" creates Rival0, Player, Rival1, Rival2, Rival3.
        for (char runner : order)
            objects.push_back(runner == 'P' ? Player()
                                            : json{{"instance", "Rival"},
                                                   {"name", "Rival" + std::to_string(rivals++)}});
        for (const json& o : StaticObjects()) objects.push_back(o);
        t.LoadScene({{"scene", "finish"},
                     {"objects", objects},
                     {"bindings",
                      {Bind("onLevelLoaded", "Player:TrackFollow", "OnLevelLoaded"),
                       Bind("onLevelLoaded", "Ranking:PlayerPositionManager", "OnLevelLoaded"),
                       Bind("onLevelLoaded", "GameManager:GameManager", "OnLevelLoaded", 1000),
                       Bind("ReachedEndTrack", "GameManager:GameManager", "OnReachedEnd"),
                       Bind("enemyReachedEndTrack", "GameManager:GameManager", "OnEnemyReachedEnd"),
                       Bind("OnLevelWin", "Ranking:PlayerPositionManager", "OnGameFinished"),
                       Bind("OnLevelFail", "Ranking:PlayerPositionManager", "OnGameFinished")}}});
        t.Asset<engine::Signal>("onLevelLoaded").Raise();
        // Notes the count at the moment the player's finish is signalled. Reading it after the
        // step would not do, because rivals behind the player are added later in the same step.
        // The listener captures this, so the scene must stay where it was built.
        t.Asset<engine::Signal>("ReachedEndTrack").AddListener([this] {
            countAtDecision = t.Asset<game::LevelData>("levelData").countOfEnemiesReachedEnd;
        });
        t.Step();
    }

    // Takes the name of a root object, since the follower sits there and not on the body that
    // carries the collider.
    game::TrackFollow& Follower(const std::string& runner) {
        return *t.world.Find(runner)->GetComponent<game::TrackFollow>();
    }
    // Move takes a change in distance, so the current distance is subtracted to reach an absolute
    // one. Going from 79.6 to kOutside is a move of -9.6, which is how a test takes a rival back
    // out of the finish.
    void Place(const std::string& runner, float distance) {
        game::TrackFollow& f = Follower(runner);
        f.Move(distance - f._dist);
    }
    // Frames enough for one physics step; nothing moves on its own here.
    void Step() { t.Step(2); }

    // Worth reading only after the player has finished, as the outcome is decided then.
    bool Won() { return t.Asset<engine::SharedBool>("gameState").Value(); }
    // The manager's index counts from 0, places count from 1.
    int Place() { return t.world.FindComponent<game::PlayerPositionManager>()->index + 1; }
    const std::string& Badge() {
        return t.world.Find("Ranking/Badge")->GetComponent<engine::Image>()->sprite;
    }

    testing_support::TestWorld t;
    // Serves as the next rival's number during construction and ends as the number of rivals.
    int rivals = 0;
    // Stays -1 until ReachedEndTrack is raised, so a finish that was never signalled cannot pass
    // for one with no rivals ahead.
    int countAtDecision = -1;
};

// One arrangement and its expected outcome. The place is one more than the number of rivals
// farther along than the player, while winning does not need first place: rivals at 79.6, 79.2 and
// 79.5 against a player at 79.3 put two ahead, which is place 3 and still a win. Three ahead is a
// loss.
struct Crossing {
    const char* name;
    std::string order;
    std::vector<float> rivals;  // travelled distances, Rival0 first
    float player;
    bool won;
    int place;
};

// GoogleTest finds this overload by argument lookup and prints the case's name in a failure
// instead of the raw bytes of the struct.
void PrintTo(const Crossing& c, std::ostream* os) {
    *os << c.name;
}

class SameStep : public testing::TestWithParam<Crossing> {};

}  // namespace

TEST_P(SameStep, RivalsFartherThanThePlayerCrossedFirst) {
    const Crossing& c = GetParam();
    FinishScene scene(c.order);
    // All runners are moved before the single step, so that their contacts arrive together. A step
    // in between would settle the order of finish by time rather than by distance.
    for (size_t i = 0; i < c.rivals.size(); ++i)
        scene.Place("Rival" + std::to_string(i), c.rivals[i]);
    scene.Place("Player", c.player);
    scene.Step();
    EXPECT_EQ(scene.Won(), c.won);
    // The rivals ahead are exactly the places above the player's: place 4 needs a count of 3 when
    // the decision falls.
    EXPECT_EQ(scene.countAtDecision, c.place - 1);
    EXPECT_EQ(scene.Place(), c.place);
    EXPECT_EQ(
        scene.Badge(),
        std::vector<std::string>({"1st", "2nd", "3rd", "4th", "5th"}).at(size_t(c.place - 1)));
    // Every rival in the finish is counted once, those behind the player after the decision.
    EXPECT_EQ(scene.t.Asset<game::LevelData>("levelData").countOfEnemiesReachedEnd,
              int(c.rivals.size()));
    // Stricter than a check for errors: a log line of any level fails the case.
    EXPECT_TRUE(scene.t.log.Lines().empty());
}

// Each distance lies beyond 79.05, so every runner touches the finish in the one step. The cases
// vary who was created first and how many rivals lead, down to gaps of 0.05 between a rival and
// the player.
INSTANTIATE_TEST_SUITE_P(
    Orders, SameStep,
    testing::Values(
        Crossing{"PlayerContactFirstThreeRivalsAHairAhead",
                 "PRRR",
                 {79.6f, 79.4f, 79.5f},
                 79.3f,
                 false,
                 4},
        Crossing{
            "PlayerContactFirstTwoAheadOneBehind", "PRRR", {79.6f, 79.2f, 79.5f}, 79.3f, true, 3},
        Crossing{"RivalContactsFirstAllBehind", "RRRP", {79.2f, 79.1f, 79.25f}, 79.3f, true, 1},
        Crossing{"RivalContactsFirstOneAhead", "RRRP", {79.2f, 79.4f, 79.25f}, 79.3f, true, 2},
        Crossing{"InterleavedFourAhead", "RPRRR", {79.8f, 79.5f, 79.9f, 79.6f}, 79.3f, false, 5}),
    [](const testing::TestParamInfo<Crossing>& info) { return std::string(info.param.name); });

// Rival0 enters one step before the others and is still inside when the player arrives. Counting
// it again would give 3 instead of 2, which would show in the badge and turn the win into a loss.
TEST(SameStepFinish, RivalsStandingInTheFinishAreNotCountedAgain) {
    FinishScene scene("PRRR");
    scene.Place("Rival0", 79.6f);
    scene.Step();
    scene.Place("Rival1", 79.5f);
    scene.Place("Rival2", kOutside);
    scene.Place("Player", 79.4f);
    scene.Step();
    EXPECT_TRUE(scene.Won());
    EXPECT_EQ(scene.countAtDecision, 2);
    EXPECT_EQ(scene.Badge(), "3rd");
    EXPECT_EQ(scene.t.Asset<game::LevelData>("levelData").countOfEnemiesReachedEnd, 2);
}

// A rival that leaves the finish volume and comes back in (stepping aside on the line) has
// finished once.
TEST(SameStepFinish, ARivalBackInTheFinishIsNoSecondFinisher) {
    // Entering, leaving and entering again each get a step of their own, because physics has to
    // see the rival outside before a second entry can occur.
    FinishScene scene("PRRR");
    scene.Place("Rival0", 79.6f);
    scene.Step();
    scene.Place("Rival0", kOutside);
    scene.Step();
    scene.Place("Rival0", 79.6f);
    scene.Step();
    // Checked before the player moves, so a double count shows here by itself and not only through
    // the place.
    EXPECT_EQ(scene.t.Asset<game::LevelData>("levelData").countOfEnemiesReachedEnd, 1);
    scene.Place("Rival1", kOutside);
    scene.Place("Rival2", kOutside);
    scene.Place("Player", 79.4f);
    scene.Step();
    EXPECT_EQ(scene.countAtDecision, 1);
    EXPECT_EQ(scene.Badge(), "2nd");
}
