/*
 * Rebuilds the rotation from scratch each LateUpdate: the look rotation first, then optionally the
 * starting rotation taken in Start, then the extra turn.
 */
#include "game/presentation/look_at_camera.h"

#include "engine/core/errors.h"
#include "engine/core/object.h"
#include "engine/data/codec.h"
#include "engine/render/camera.h"
#include "game/presentation/world_up.h"

namespace game {

void LookAtCamera::Start() {
    _original = transform().Rotation();
}

void LookAtCamera::LateUpdate() {
    // Has to come before LookAt, and writes the replacement back into the field itself.
    KeepWorldUp(worldUp);
    engine::Camera* main = engine::Camera::Main(world());
    if (!main) throw engine::MissingReferenceError("no main camera");
    transform().LookAt(main->transform().Position(), worldUp);
    // Multiplied on the right, so it turns about the axes the look rotation left. LookAt has just
    // replaced the old rotation, so nothing accumulates over frames.
    if (KeepOriginalRotation) transform().SetRotation(transform().Rotation() * _original);
    transform().SetRotation(transform().Rotation() * engine::EulerDegrees(additionalRotation));
}

}  // namespace game

IMMUNE_REGISTER(game::LookAtCamera) {
    type.Field("worldUp", &game::LookAtCamera::worldUp)
        .Field("KeepOriginalRotation", &game::LookAtCamera::KeepOriginalRotation)
        .Field("additionalRotation", &game::LookAtCamera::additionalRotation);
}
