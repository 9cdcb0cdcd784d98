/*
 * Builds the world the runner's movement tests run in and gives them short verbs to drive it. The
 * constructor loads assets, level templates and the scene in that order, then caches pointers to
 * the components under test. LoadLevel must come before StartGameplay, because the scene's
 * bindings pass on the loaded level through onLevelLoaded and the start through OnGameplayStart.
 * Pointer events and signals are the inputs, while shared values such as horizontal carry the
 * steering from the input handler to the body.
 */
#include "tests/game/race_movement/movement_scene.h"

#include "engine/display/screen.h"
#include "engine/input/input.h"
#include "engine/input/input_system.h"
#include "engine/tween/tween_system.h"
#include "engine/vars/signal.h"

#include <nlohmann/json.hpp>

namespace movement_test {

namespace {

using nlohmann::json;

// Fields that are left out, as for horizontal, keep the asset type's own default. The two rung
// speeds differ, so a test can tell by the speed alone which rung is in effect.
const json kAssets = json::parse(R"({"assets": [
    {"type": "Signal", "name": "onLevelLoaded"},
    {"type": "Signal", "name": "OnGameplayStart"},
    {"type": "Signal", "name": "ReachedEndTrack"},
    {"type": "Signal", "name": "OnLevelWin"},
    {"type": "Signal", "name": "OnLevelFail"},
    {"type": "Signal", "name": "mouseDown"},
    {"type": "SharedFloat", "name": "playerSpeed", "fields": {"value": 6}},
    {"type": "SharedFloat", "name": "rung0Speed", "fields": {"value": 1}},
    {"type": "SharedFloat", "name": "rung1Speed", "fields": {"value": 2}},
    {"type": "SharedFloat", "name": "horizontal"},
    {"type": "SharedFloat", "name": "steeringSpeed", "fields": {"value": 5}},
    {"type": "SharedFloat", "name": "Snappiness", "fields": {"value": 1}},
    {"type": "SharedBool", "name": "allowHorizontal", "fields": {"value": true}},
    {"type": "LevelData", "name": "levelData"}
]})");

// Along +x with evenly spaced controls: 63 of the 64 table samples span 63 units.
const json kStraightTrack = json::parse(R"({
    "_points": [[0, 0, 0], [21.333334, 0, 0], [42.666668, 0, 0], [64, 0, 0]],
    "_autoSetControlPoints": false,
    "_segmentStatus": [true]})");

// Returns a template whose name is also the name of its root object. The track is the first child
// in both variants, and the finish centre is appended only on request.
json Level(const std::string& name, bool withFinish) {
    // The explicit array call matters: nlohmann's braces turn a list of string-keyed pairs into an
    // object, while the children must be a list even when there is only one.
    json children = json::array(
        {{{"name", "Track"},
          {"tag", "Track"},
          {"components", {{{"type", "TrackInfo"}, {"fields", {{"Track", kStraightTrack}}}}}}}});
    if (withFinish) {
        children.push_back({{"name", "Finish"},
                            {"tag", "EndTrackCenter"},
                            {"position", {kFinishCenter.x, kFinishCenter.y, kFinishCenter.z}}});
    }
    return {{"template", name}, {"root", {{"name", name}, {"children", children}}}};
}

// The player's position and rotation repeat kStartPosition and kStartRotation from the header, so
// a change here has to be made there too. Player must stay the first object, as the constructor
// takes it by index. The input handler and the sideways mover are linked only by naming the same
// shared value, horizontal.
const json kScene = json::parse(R"({
  "scene": "race",
  "objects": [
    {"name": "Player", "tag": "Player", "position": [-2, 0, 0], "rotation": [0, -30, 0],
     "components": [
        {"type": "TrackFollow", "fields": {"lookSpeed": 1000, "LookForward": true}},
        {"type": "PlayerTrackMovvement", "fields": {"playerSpeed": "playerSpeed",
                                                    "currentLevelData": "levelData"}}],
     "children": [{"name": "Body", "components": [
        {"type": "HorizontalMovment", "fields": {"horizontal": "horizontal"}}]}]},
    {"name": "Controls", "components": [
        {"type": "InputHandler", "fields": {"horizontal": "horizontal", "speed": "steeringSpeed",
                                            "Snappiness": "Snappiness",
                                            "allowHorizontal": "allowHorizontal",
                                            "mouseDown": "mouseDown"}}]}
  ],
  "bindings": [
    {"signal": "onLevelLoaded", "target": "Player:TrackFollow", "handler": "OnLevelLoaded"},
    {"signal": "onLevelLoaded", "target": "Player:PlayerTrackMovvement", "handler": "OnLevelLoad"},
    {"signal": "onLevelLoaded", "target": "Player/Body:HorizontalMovment", "handler": "OnLevelLoaded"},
    {"signal": "onLevelLoaded", "target": "Controls:InputHandler", "handler": "OnLevelLoaded"},
    {"signal": "OnGameplayStart", "target": "Player:PlayerTrackMovvement", "handler": "OnGameStarted"},
    {"signal": "OnGameplayStart", "target": "Player/Body:HorizontalMovment", "handler": "OnGameStarted"},
    {"signal": "ReachedEndTrack", "target": "Player:PlayerTrackMovvement", "handler": "OnReachedEndTrack"},
    {"signal": "OnLevelFail", "target": "Player:PlayerTrackMovvement", "handler": "OnLose"},
    {"signal": "OnLevelWin", "target": "Player/Body:HorizontalMovment", "handler": "OnLevelWin"}
  ]})");

}  // namespace

// Each axis is checked on its own, so a failure names the axis. With a tolerance of 0.001 on all
// three, a diagonal miss can reach about 0.0017 in length and still pass.
void ExpectNear(vec3 actual, vec3 expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

void ExpectSameRotation(quat actual, quat expected) {
    EXPECT_LT(engine::Angle(actual, expected), 0.01f);
}

// Systems, assets and templates are in place before the scene is loaded, since the scene refers to
// assets by name. The level data then holds a pointer to rung0, a member of this object, so the
// scene must stay where it was built. One frame runs before the test gets control.
MovementScene::MovementScene() {
    t.services.screen.SetSize({kScreenWidth, 2000.f});
    t.world.AddSystem<engine::InputSystem>();
    t.world.AddSystem<engine::TweenSystem>();
    t.LoadAssets(kAssets);
    t.AddTemplate(Level("Level", true));
    t.AddTemplate(Level("LevelWithoutFinish", false));
    player = t.LoadScene(kScene).at(0);
    body = player->Find("Body");
    movement = player->GetComponent<game::PlayerTrackMovvement>();
    follow = player->GetComponent<game::TrackFollow>();
    sideways = body->GetComponent<game::HorizontalMovment>();
    input = t.world.Find("Controls")->GetComponent<game::InputHandler>();
    rung0.speedMultiplier = &Float("rung0Speed");
    rung1.speedMultiplier = &Float("rung1Speed");
    Data().currentPlayerLevel = &rung0;
    Step();
}

void MovementScene::Raise(const std::string& signal) {
    t.Asset<engine::Signal>(signal).Raise();
}

// Every call takes two frames: one after the old level is destroyed and one after the new level is
// created. Only then is the signal raised, so its handlers meet the new level and not the old one.
// On the first call there is nothing to destroy, but the frame still passes.
void MovementScene::LoadLevel(const std::string& level) {
    if (level_) t.world.Destroy(*level_);
    Step();
    level_ = &t.world.Instantiate(t.assets.FindTemplate(level)->Prototype());
    Step();
    Raise("onLevelLoaded");
}

engine::SharedFloat& MovementScene::Float(const std::string& name) {
    return t.Asset<engine::SharedFloat>(name);
}

game::LevelData& MovementScene::Data() {
    return t.Asset<game::LevelData>("levelData");
}

void MovementScene::Press(float x) {
    Pointer(engine::PointerEvent::Press, x);
}

void MovementScene::DragTo(float x) {
    Pointer(engine::PointerEvent::Move, x);
}

void MovementScene::Release(float x) {
    Pointer(engine::PointerEvent::Release, x);
}

void MovementScene::Pointer(engine::PointerEvent::Kind kind, float x) {
    // The event is stamped with the number of the frame that Step is about to run: with frameCount
    // at 7 it carries 8. The height is fixed at 100, so drags made here are purely horizontal.
    t.services.input.Push({t.world.time.frameCount + 1, kind, {x, 100.f}});
    Step();
}

}  // namespace movement_test
