/*
 * Looks up the follower once at the start, then advances it each update by speed times frame time,
 * independent of frame rate.
 */
#include "game/track/player_controller.h"

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/data/codec.h"

namespace game {

void PlayerController::Start() {
    _follow = object().GetComponent<library::TrackFollow>();
}

void PlayerController::Update() {
    _follow->Move(Speed * world().time.deltaTime);
}

}  // namespace game

IMMUNE_REGISTER(game::PlayerController) {
    type.Field("Speed", &game::PlayerController::Speed);
}
