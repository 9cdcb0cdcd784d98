/*
 * Builds the small race that the rival tests run in: assets, pickup, rival and level are described
 * as JSON, and the constructor loads them into a test world and keeps pointers to the parts of
 * each rival. The rivals live as long as the scene, while the level with its track and pickups
 * exists only from LoadLevel on and is replaced by each further call. Pickup, FreePickups and
 * TargetOf look into the current level by index, so LoadLevel has to come first.
 */
#include "tests/game/race_rivals/rival_scene.h"

#include "engine/tween/tween_system.h"

#include <nlohmann/json.hpp>

namespace rivals_test {

namespace {

using nlohmann::json;

// Holds the assets that the templates name in their fields and bindings, so these names must
// agree. The respawn time of 1 is what the tests count as 60 frames.
json Assets() {
    return {
        {"assets",
         {{{"type", "Signal"}, {"name", "onLevelLoaded"}},
          {{"type", "Signal"}, {"name", "OnGameplayStart"}},
          {{"type", "Signal"}, {"name", "enemyReachedEndTrackInstancer"}},
          {{"type", "SharedFloat"}, {"name", "highSpeed"}, {"fields", {{"value", kHighSpeed}}}},
          {{"type", "SharedFloat"}, {"name", "lowSpeed"}, {"fields", {{"value", kLowSpeed}}}},
          {{"type", "SharedFloat"}, {"name", "normalSpeed"}, {"fields", {{"value", kNormalSpeed}}}},
          {{"type", "SharedFloat"}, {"name", "baseSpeed"}, {"fields", {{"value", kBaseSpeed}}}},
          {{"type", "SharedFloat"},
           {"name", "timeToSlowDown"},
           {"fields", {{"value", kTimeToSlowDown}}}},
          {{"type", "SharedFloat"}, {"name", "enemySpeed"}},
          {{"type", "SharedFloat"}, {"name", "horizontalInput"}},
          {{"type", "SharedFloat"}, {"name", "respawnTime"}, {"fields", {{"value", 1}}}},
          {{"type", "SharedFloat"}, {"name", "rungSpeed"}, {"fields", {{"value", 1}}}},
          {{"type", "ObjectList"}, {"name", "allObstacles"}}}}};
}

// Tag and trigger make the pickup touchable, and the two empty children stand in for its mesh and
// effect so that the manager's references resolve.
const json kPickup = json::parse(R"({"template": "Pickup", "root": {
    "tag": "Health",
    "components": [
        {"type": "BoxCollider", "fields": {"isTrigger": true}},
        {"type": "ObstacleManager", "fields": {"respawnTime": "respawnTime", "mesh": "Mesh",
                                               "fx": "Burst"}}],
    "children": [{"name": "Mesh"}, {"name": "Burst"}]}})");

json RivalTemplate() {
    // The scene's shared signals drive the rival in two stages: onLevelLoaded resets it and
    // OnGameplayStart sets it running and makes the first choice of a pickup. The finish binding
    // is marked local, so it listens to the rival's own copy and one rival can stop alone.
    json rival = json::parse(R"({"template": "Rival", "root": {
    "tag": "Enemy",
    "components": [
        {"type": "TrackFollow", "fields": {"lookSpeed": 1000, "LookForward": true}},
        {"type": "EnemyMovement", "fields": {"highSpeed": "highSpeed", "lowSpeed": "lowSpeed",
                                             "normalSpeed": "normalSpeed", "baseSpeed": "baseSpeed",
                                             "currentSpeed": "enemySpeed",
                                             "timeToSlowDown": "timeToSlowDown"}},
        {"type": "EnemyManager", "fields": {"pivot": "Body",
                                            "playerLevels": [{"speedMultiplier": "rungSpeed"}]}},
        {"type": "EnemyAIManager", "fields": {"allObstacles": "allObstacles",
                                              "horizontalInput": "horizontalInput",
                                              "enemyManager": ":EnemyManager"}}],
    "children": [{"name": "Body", "components": [
        {"type": "HorizontalMovment", "fields": {"useInstancer": true,
                                                 "horizontalInstancer": "horizontalInput"}}]}]},
  "bindings": [
    {"signal": "onLevelLoaded", "target": ":TrackFollow", "handler": "OnLevelLoaded"},
    {"signal": "onLevelLoaded", "target": ":EnemyMovement", "handler": "OnLevelLoaded"},
    {"signal": "onLevelLoaded", "target": "Body:HorizontalMovment", "handler": "OnLevelLoaded"},
    {"signal": "OnGameplayStart", "target": ":EnemyMovement", "handler": "OnGameStarted"},
    {"signal": "OnGameplayStart", "target": "Body:HorizontalMovment", "handler": "OnGameStarted"},
    {"signal": "OnGameplayStart", "target": ":EnemyAIManager", "handler": "ChooseObstacle"},
    {"signal": "enemyReachedEndTrackInstancer", "local": true, "target": ":EnemyMovement",
     "handler": "OnReachedEndTrack"}
  ]})");
    // Set here because the raw string cannot hold a C++ constant. Index 3 is the place of
    // EnemyAIManager in the component list above, so a component added before it moves this line's
    // target.
    rival["root"]["components"][3]["fields"]["horizontalSpeed"] = kHorizontalSpeed;
    return rival;
}

// Along +z with evenly spaced controls: 63 of the 64 table samples span 63 units.
const json kStraightTrack = json::parse(R"({
    "_points": [[0, 0, 0], [0, 0, 21.333334], [0, 0, 42.666668], [0, 0, 64]],
    "_autoSetControlPoints": false,
    "_segmentStatus": [true]})");

json Level(const std::vector<vec3>& pickups) {
    // Made an array from the start, so a level without pickups gets an empty list of children and
    // not null.
    json children = json::array();
    for (size_t i = 0; i < pickups.size(); ++i) {
        // The name carries the index from the constructor's list, and Pickup builds the same name
        // to find the object again.
        children.push_back({{"instance", "Pickup"},
                            {"name", "Pickup " + std::to_string(i)},
                            {"position", {pickups[i].x, pickups[i].y, pickups[i].z}}});
    }
    return {
        {"template", "Level"},
        {"root",
         {{"name", "Level"},
          {"children",
           {{{"name", "Track"},
             {"tag", "Track"},
             {"components", {{{"type", "TrackInfo"}, {"fields", {{"Track", kStraightTrack}}}}}}},
            {{"name", "Pickups"},
             {"components",
              {{{"type", "ObstaclesHandler"}, {"fields", {{"allObstaclesAtom", "allObstacles"}}}}}},
             {"children", children}}}}}}};
}

// Holds the rivals alone. The level is left out because LoadLevel creates it from its template.
json Scene(int rivals) {
    json objects = json::array();
    for (int i = 0; i < rivals; ++i)
        objects.push_back({{"instance", "Rival"}, {"name", "Rival " + std::to_string(i)}});
    return {{"scene", "race"}, {"objects", objects}};
}

}  // namespace

// Gives this rival's copy of a shared signal, so a test can raise it for one rival. The cast is
// not checked at run time and relies on the copy of a Signal being a Signal too.
engine::Signal& Rival::Own(engine::Signal& shared) const {
    return static_cast<engine::Signal&>(root->LocalCopy(shared));
}

// The pickup positions are kept for their number, which bounds the loops in FreePickups and
// TargetOf.
RivalScene::RivalScene(const std::vector<vec3>& pickups, int count) : pickups_(pickups) {
    t.world.AddSystem<engine::TweenSystem>();
    // Assets come first, then the templates that name them, then the scene that makes instances of
    // the templates.
    t.LoadAssets(Assets());
    t.AddTemplate(kPickup);
    t.AddTemplate(RivalTemplate());
    t.AddTemplate(Level(pickups));
    // The roots are taken in the order returned, which makes rivals[i] the object named "Rival i"
    // that the tests look for in the log.
    for (engine::Object* root : t.LoadScene(Scene(count))) {
        Rival rival;
        rival.root = root;
        rival.body = root->Find("Body");
        rival.follow = root->GetComponent<game::TrackFollow>();
        rival.movement = root->GetComponent<game::EnemyMovement>();
        rival.ai = root->GetComponent<game::EnemyAIManager>();
        rivals.push_back(rival);
    }
    Step();
}

engine::Signal& RivalScene::Signal(const std::string& name) {
    return t.Asset<engine::Signal>(name);
}

void RivalScene::LoadLevel() {
    // No level exists on the first call. Later the old one is destroyed and given a frame to go
    // before its successor is made, so two tracks with the same tag never stand side by side when
    // the signal is raised.
    if (level_) t.world.Destroy(*level_);
    Step();
    level_ = &t.world.Instantiate(t.assets.FindTemplate("Level")->Prototype());
    // The new level gets a frame of its own before the signal, so its pickups and track are in
    // place when the rivals' handlers run. Gameplay is not started here.
    Step();
    Signal("onLevelLoaded").Raise();
}

// Needs a loaded level and an index from the constructor's list, since the result of the search is
// used unchecked. The reference is good until the next LoadLevel.
game::ObstacleManager& RivalScene::Pickup(int index) const {
    engine::Object* pickup = level_->Find("Pickups/Pickup " + std::to_string(index));
    return *pickup->GetComponent<game::ObstacleManager>();
}

// Indices come out in rising order, so a test can compare the result with a plain list.
std::vector<int> RivalScene::FreePickups() const {
    std::vector<int> free;
    for (int i = 0; i < int(pickups_.size()); ++i)
        if (Pickup(i).availableForEnemy) free.push_back(i);
    return free;
}

// Compares addresses with the pickups of the current level, so -1 means that the rival's target is
// none of them.
int RivalScene::TargetOf(const Rival& rival) const {
    for (int i = 0; i < int(pickups_.size()); ++i)
        if (rival.ai->targetObstacle == &Pickup(i)) return i;
    return -1;
}

}  // namespace rivals_test
