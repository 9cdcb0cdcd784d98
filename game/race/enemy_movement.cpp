/*
 * Moves the rival each frame by its factor times the base speed times the frame time, as long as
 * _allowMove is set. A level load holds the rival and selects the high factor, the game start
 * releases it and sets the burst's deadline, and the finish holds it again. OnLevelLoaded must
 * come before the first moving Update, because it fetches the TrackFollow that Update drives.
 */
#include "game/race/enemy_movement.h"

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/data/codec.h"

namespace game {

void EnemyMovement::Update() {
    if (!_allowMove) return;
    _trackFollow->Move(currentSpeed->Value() * baseSpeed->Value() * world().time.deltaTime);
    // The frame that reaches the deadline has already moved at the old factor. Clearing the flag
    // makes the switch happen once per start, so a later change to another speed is not
    // overwritten.
    if (_checkTimeToSlowDown && world().time.time >= _currentTime) {
        SwitchToNormalSpeed();
        _checkTimeToSlowDown = false;
    }
}

void EnemyMovement::OnLevelLoaded() {
    // Held first, so that broken speed wiring cannot leave a rival running into the next level.
    _allowMove = false;
    _finishedAt.reset();
    _trackFollow = object().GetComponent<TrackFollow>();
    SwitchToHighSpeed();
}

void EnemyMovement::OnGameStarted() {
    // A start at 12 s with timeToSlowDown at 3 ends the burst at 15 s.
    _currentTime = world().time.time + timeToSlowDown->Value();
    _allowMove = true;
    _checkTimeToSlowDown = true;
}

void EnemyMovement::OnReachedEndTrack() {
    _allowMove = false;
    // A repeated finish event keeps the first arrival time.
    if (!_finishedAt) _finishedAt = world().time.time;
}

void EnemyMovement::SwitchToHighSpeed() {
    currentSpeed->SetValue(highSpeed->Value());
}

void EnemyMovement::SwitchToLowSpeed() {
    currentSpeed->SetValue(lowSpeed->Value());
}

void EnemyMovement::SwitchToNormalSpeed() {
    currentSpeed->SetValue(normalSpeed->Value());
}

}  // namespace game

IMMUNE_REGISTER(game::EnemyMovement) {
    type.Field("highSpeed", &game::EnemyMovement::highSpeed)
        .Field("lowSpeed", &game::EnemyMovement::lowSpeed)
        .Field("normalSpeed", &game::EnemyMovement::normalSpeed)
        .Field("baseSpeed", &game::EnemyMovement::baseSpeed)
        .Field("currentSpeed", &game::EnemyMovement::currentSpeed)
        .Field("timeToSlowDown", &game::EnemyMovement::timeToSlowDown)
        .Handler("OnLevelLoaded", &game::EnemyMovement::OnLevelLoaded)
        .Handler("OnGameStarted", &game::EnemyMovement::OnGameStarted)
        .Handler("OnReachedEndTrack", &game::EnemyMovement::OnReachedEndTrack)
        .Handler("SwitchToHighSpeed", &game::EnemyMovement::SwitchToHighSpeed)
        .Handler("SwitchToLowSpeed", &game::EnemyMovement::SwitchToLowSpeed)
        .Handler("SwitchToNormalSpeed", &game::EnemyMovement::SwitchToNormalSpeed);
}
