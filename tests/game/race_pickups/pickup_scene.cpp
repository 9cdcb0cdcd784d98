/*
 * Sets up a small race with pickups and a finish, and moves runners onto things so that real
 * trigger contacts occur. Assets and templates are loaded first, then a copy of the scene that a
 * test may patch, and one frame is run. Touch and Leave work by placing a runner and stepping the
 * world, so sensors react through physics and not by direct calls. RaiseLog records signal names
 * through one global hook, which it holds for its lifetime.
 */
#include "tests/game/race_pickups/pickup_scene.h"

#include "engine/core/world.h"
#include "engine/physics/physics_system.h"
#include "engine/tween/tween_system.h"
#include "engine/vars/shared_value.h"
#include "engine/vars/signal_trace.h"

namespace pickups_test {

using nlohmann::json;

// The hook keeps a pointer to this object, which is why the class cannot be copied.
RaiseLog::RaiseLog() {
    engine::SignalTrace::SetHook(
        [this](const engine::SignalRaise& r) { names.push_back(r.signal); });
}

// Clearing the hook is required: a signal raised after this object is gone would otherwise append
// to a destroyed vector.
RaiseLog::~RaiseLog() {
    engine::SignalTrace::SetHook(nullptr);
}

namespace {

// Names that differ only in their first letter are separate signals: CollectedHealth is wired to
// the player's sensor in the scene, collectedHealth to the rivals' sensor in their template.
const json kAssets = json::parse(R"({"assets": [
    {"type": "Signal", "name": "CollectedHealth"},
    {"type": "Signal", "name": "CollectedVirus"},
    {"type": "Signal", "name": "ReachedEndTrack"},
    {"type": "Signal", "name": "collectedHealth"},
    {"type": "Signal", "name": "collectedVirus"},
    {"type": "Signal", "name": "enemyReachedEndTrackInstancer"},
    {"type": "Signal", "name": "enemyReachedEndTrack"},
    {"type": "SharedFloat", "name": "respawnTime"},
    {"type": "ObjectList", "name": "allObstacles"}
]})");

// The tag is Health by default; the scene overrides it for the virus pickup, so both share one
// template and one respawn time.
const json kPickup = json::parse(R"({"template": "Pickup", "root": {
    "tag": "Health",
    "components": [
        {"type": "BoxCollider", "fields": {"isTrigger": true}},
        {"type": "ObstacleManager", "fields": {"respawnTime": "respawnTime", "mesh": "Mesh", "fx": "Burst"}}],
    "children": [{"name": "Mesh"}, {"name": "Burst"}]}})");

const json kRival = json::parse(R"({"template": "Rival", "root": {
    "tag": "Enemy",
    "components": [
        {"type": "SphereCollider", "fields": {"isTrigger": true, "radius": 0.5}},
        {"type": "Rigidbody", "fields": {"useGravity": false, "isKinematic": true}},
        {"type": "EnemySensor", "fields": {
            "collectedHealth": "collectedHealth", "collectedVirus": "collectedVirus",
            "enemyReachedEndTrackInstancer": "enemyReachedEndTrackInstancer",
            "enemyReachedEndTrack": "enemyReachedEndTrack"}}]}})");

// Runners start ten units apart along x, far from the pickups, so nothing overlaps before a test
// moves something. The finish box is centred at z = 30 and one unit deep, so it covers 29.5 to
// 30.5. Marker is a trigger without a tag, neither pickup nor finish.
const json kScene = json::parse(R"({"scene": "race", "objects": [
    {"name": "Player", "tag": "Player", "position": [-50, 0, 0], "components": [
        {"type": "SphereCollider", "fields": {"isTrigger": true, "radius": 0.5}},
        {"type": "PlayerSensor", "fields": {"CollectedHealth": "CollectedHealth",
            "CollectedVirus": "CollectedVirus", "ReachedEndTrack": "ReachedEndTrack"}},
        {"type": "Rigidbody", "fields": {"useGravity": false, "isKinematic": true}}]},
    {"instance": "Rival", "name": "Rival1", "position": [-60, 0, 0]},
    {"instance": "Rival", "name": "Rival2", "position": [-70, 0, 0]},
    {"name": "Pickups", "components": [
        {"type": "ObstaclesHandler", "fields": {"allObstaclesAtom": "allObstacles"}}],
     "children": [
        {"instance": "Pickup", "name": "Health", "position": [0, 0, 10]},
        {"instance": "Pickup", "name": "Virus", "tag": "Virus", "position": [0, 0, 20]}]},
    {"name": "Finish", "tag": "EndTrack", "position": [0, 0, 30], "components": [
        {"type": "BoxCollider", "fields": {"isTrigger": true, "size": [10, 2, 1]}}]},
    {"name": "Marker", "position": [0, 0, 40], "components": [
        {"type": "BoxCollider", "fields": {"isTrigger": true}}]}
]})");

}  // namespace

// The respawn time is written before the scene is loaded, so the pickups find it from their first
// frame. The patch edits a local copy, which leaves kScene unchanged for the next test.
PickupScene::PickupScene(float respawnTime, const std::function<void(json&)>& patch) {
    t.world.AddSystem<engine::PhysicsSystem>();
    t.world.AddSystem<engine::TweenSystem>();
    t.LoadAssets(kAssets);
    t.Asset<engine::SharedFloat>("respawnTime").value = respawnTime;
    t.AddTemplate(kPickup);
    t.AddTemplate(kRival);
    json scene = kScene;
    if (patch) patch(scene);
    t.LoadScene(scene);
    Step();
}

// Throws with the path in the message, so a mistyped path stops the test by name instead of ending
// in a null dereference.
engine::Object& PickupScene::Get(const std::string& path) const {
    engine::Object* o = t.world.Find(path);
    if (!o) throw std::runtime_error("no object " + path);
    return *o;
}

// The runner is put on the target's centre and stays there after the two frames; call Leave to
// part them before testing a second contact.
void PickupScene::Touch(const std::string& runner, const std::string& target) {
    Get(runner).transform.SetPosition(Get(target).transform.Position());
    Step(2);
}

void PickupScene::Leave(const std::string& runner) {
    Get(runner).transform.SetPosition(engine::vec3(-100.f, 50.f, 0.f));
    Step(2);
}

}  // namespace pickups_test
