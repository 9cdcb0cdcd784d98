/*
 * Moves the runner along the track during a race and through a pose at its end. While following is
 * allowed, Update advances the track follower; a win or a loss stops that and starts two tweens,
 * one moving the runner and one turning its body. Start records the pose that OnLevelLoad
 * restores, and OnLevelLoad finds the follower that Update uses, so the order is Start, level
 * load, game start.
 */
#include "game/race/player_track_movvement.h"

#include "engine/core/errors.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/data/codec.h"
#include "engine/tween/tweens.h"

#include <fmt/format.h>

namespace game {

namespace {

constexpr const char* kEndTrackCenterTag = "EndTrackCenter";
constexpr float kPoseSeconds = 1.f;
// The win pose turns the body round to face back down the track.
constexpr engine::vec3 kWinFacing{0.f, 180.f, 0.f};

engine::Object& FindEndTrackCenter(const engine::World& world) {
    engine::Object* center = world.FindWithTag(kEndTrackCenterTag);
    if (!center) {
        throw engine::MissingReferenceError(
            fmt::format("no active object tagged \"{}\"", kEndTrackCenterTag));
    }
    return *center;
}

float SpeedMultiplier(const LevelData& levelData) {
    // The rung is a pointer that may still be null; throwing here names the asset at fault.
    if (!levelData.currentPlayerLevel) {
        throw engine::MissingReferenceError(
            fmt::format("'{}' has no current player level", levelData.name));
    }
    return levelData.currentPlayerLevel->speedMultiplier->Value();
}

}  // namespace

void PlayerTrackMovvement::Start() {
    _originalPosition = transform().Position();
    _originalRotation = transform().Rotation();
}

void PlayerTrackMovvement::Update() {
    if (!allowTrackFollow) return;
    const float speed = playerSpeed->Value() * SpeedMultiplier(*currentLevelData);
    // Scaled by frame time: speed 4 with multiplier 1.5 over 0.02 s moves 0.12 units.
    _trackFollow->Move(speed * world().time.deltaTime);
}

void PlayerTrackMovvement::OnLevelLoad() {
    // Stopped first, so that a runner without a body still waits for the start.
    allowTrackFollow = false;
    // Tweens end before the pose is restored, or a running one would pull the runner away again.
    StopPose();
    _trackFollow = object().GetComponent<TrackFollow>();
    transform().SetPosition(_originalPosition);
    transform().SetRotation(_originalRotation);
    // Undoes the turn a pose left on the body, which has to be the first child here and in
    // BeginPose.
    object().GetChild(0).transform.SetRotation(engine::kIdentity);
}

void PlayerTrackMovvement::OnGameStarted() {
    allowTrackFollow = true;
}

void PlayerTrackMovvement::OnReachedEndTrack() {
    engine::Object& body = BeginPose();
    _poseTurn = engine::Tweens::LocalRotate(body, kWinFacing, kPoseSeconds);
}

void PlayerTrackMovvement::OnLose() {
    // The inverse mirrors the heading: a runner turned 30 degrees about the up axis gives a body
    // target of -30.
    const engine::quat facing = glm::inverse(transform().Rotation());
    engine::Object& body = BeginPose();
    _poseTurn = engine::Tweens::Rotate(body, facing, kPoseSeconds);
}

engine::Object& PlayerTrackMovvement::BeginPose() {
    allowTrackFollow = false;
    StopPose();
    engine::Object& body = object().GetChild(0);
    // Looked up after following and the old tweens have stopped, so if no centre is found the
    // exception leaves the runner standing still.
    const engine::vec3 center = FindEndTrackCenter(world()).transform.Position();
    _poseMove = engine::Tweens::Move(object(), center, kPoseSeconds);
    return body;
}

void PlayerTrackMovvement::StopPose() {
    // Also runs at the first level load, when neither handle has held a tween yet.
    _poseMove.Kill();
    _poseTurn.Kill();
}

}  // namespace game

IMMUNE_REGISTER(game::PlayerTrackMovvement) {
    type.Field("playerSpeed", &game::PlayerTrackMovvement::playerSpeed)
        .Field("currentLevelData", &game::PlayerTrackMovvement::currentLevelData)
        .Field("allowTrackFollow", &game::PlayerTrackMovvement::allowTrackFollow)
        .Handler("OnLevelLoad", &game::PlayerTrackMovvement::OnLevelLoad)
        .Handler("OnGameStarted", &game::PlayerTrackMovvement::OnGameStarted)
        .Handler("OnReachedEndTrack", &game::PlayerTrackMovvement::OnReachedEndTrack)
        .Handler("OnLose", &game::PlayerTrackMovvement::OnLose);
}
