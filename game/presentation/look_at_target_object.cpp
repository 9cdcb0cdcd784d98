/*
 * Resolves the target anew each LateUpdate, so a target that changes is followed, and leaves the
 * rotation untouched when there is none.
 */
#include "game/presentation/look_at_target_object.h"

#include "engine/core/object.h"
#include "engine/data/codec.h"
#include "game/presentation/world_up.h"

namespace game {

void LookAtTargetObject::LateUpdate() {
    // With no constant in use and no variable assigned there is nothing to read, so this returns
    // before Value() is called.
    if (!target.useConstant && !target.variable) return;
    const engine::Object* aim = target.Value().Get();
    if (!aim) return;
    KeepWorldUp(worldUp);
    transform().LookAt(aim->transform.Position(), worldUp);
    transform().SetRotation(transform().Rotation() * engine::EulerDegrees(postRotation));
}

}  // namespace game

IMMUNE_REGISTER(game::LookAtTargetObject) {
    type.Field("target", &game::LookAtTargetObject::target)
        .Field("worldUp", &game::LookAtTargetObject::worldUp)
        .Field("postRotation", &game::LookAtTargetObject::postRotation);
}
