/*
 * Drags the body sideways relative to where the press began. StartMovement records the touch point
 * and the body's local position, and while canMove is set, Update eases the camera rig towards
 * this object and places the body from those two anchors. The body's local z is written back
 * unchanged.
 */
#include "game/race/player_movement.h"

#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/data/codec.h"

IMMUNE_REGISTER(game::PlayerMovement) {
    type.Field("touchPosWorld", &game::PlayerMovement::touchPosWorld)
        .Field("runnerType", &game::PlayerMovement::runnerType)
        .Field("trackWidth", &game::PlayerMovement::trackWidth)
        .Field("camRotationSpeed", &game::PlayerMovement::camRotationSpeed)
        .Field("player", &game::PlayerMovement::player)
        .Field("camRef", &game::PlayerMovement::camRef)
        .Field("bodyHeight", &game::PlayerMovement::bodyHeight)
        .Handler("StartMovement", &game::PlayerMovement::StartMovement)
        .Handler("StopMovement", &game::PlayerMovement::StopMovement);
}

namespace game {

void PlayerMovement::StartMovement() {
    firstTouchPos = touchPosWorld->Value();
    playerBeginPos = player->transform.LocalPosition();
    canMove = true;
}

void PlayerMovement::StopMovement() {
    if (runnerType == RunnerType::TapToMoveForward || runnerType == RunnerType::TapAndHold) return;
    canMove = false;
}

void PlayerMovement::Update() {
    if (!canMove) return;
    engine::Transform& cam = camRef->transform;
    // Clamped so that a long frame reaches the target rotation without overshooting: speed 5 over
    // 0.3 s gives 1.5, used as 1.
    const float t = engine::Clamp01(camRotationSpeed->Value() * world().time.deltaTime);
    cam.SetRotation(engine::Nlerp(cam.Rotation(), transform().Rotation(), t));
    cam.SetPosition(transform().Position());

    engine::Transform& body = player->transform;
    engine::vec3 local = body.LocalPosition();
    if (runnerType == RunnerType::HoldToMove || runnerType == RunnerType::TapAndHold) {
        // Worked out from the anchors, not last frame's x: a body begun at 1 and a touch gone from
        // 0.5 to 2 give 2.5, which a track width of 4 limits to 2.
        const float x = touchPosWorld->Value().x - firstTouchPos.x + playerBeginPos.x;
        const float half = trackWidth->Value() / 2.f;
        local.x = std::abs(x) < half ? x : std::copysign(half, x);
    }
    local.y = bodyHeight;
    body.SetLocalPosition(local);
}

}  // namespace game
