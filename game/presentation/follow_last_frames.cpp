/*
 * LateUpdate records the target's pose and the next frame's Update applies it, which makes the
 * one-frame lag.
 */
#include "game/presentation/follow_last_frames.h"

#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/data/codec.h"

namespace game {

void FollowLastFrames::Start() {
    if (!target) {
        // A target missing from the start only disables this component; one lost later destroys
        // the object.
        SetEnabled(false);
        return;
    }
    // Read before detaching, while it is still relative to the parent.
    rotationOffset = transform().LocalRotation();
    object().SetParent(nullptr, true);
}

void FollowLastFrames::Update() {
    if (!recorded_) return;
    transform().SetPosition(lastFramePos);
    transform().SetRotation(lastFrameRot * rotationOffset);
}

void FollowLastFrames::LateUpdate() {
    const engine::Object* followed = target.Get();
    if (!followed) {
        world().Destroy(object());
        return;
    }
    lastFramePos = followed->transform.Position();
    lastFrameRot = followed->transform.Rotation();
    recorded_ = true;
}

}  // namespace game

IMMUNE_REGISTER(game::FollowLastFrames) {
    type.ExecutionOrder(1000).Field("target", &game::FollowLastFrames::target);
}
