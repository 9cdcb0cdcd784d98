/*
 * Awake settles which object is the reference, and LateUpdate then turns two unit vectors by that
 * object's rotation: one to face along, one to use as up.
 */
#include "game/presentation/camera_facing.h"

#include "engine/core/errors.h"
#include "engine/core/world.h"
#include "engine/data/codec.h"

// The names stand in the order of the enumerators, so both lists have to change together.
IMMUNE_ENUM(game::CameraFacing::Axis, "up", "down", "left", "right", "forward", "back");

namespace game {

engine::vec3 CameraFacing::GetAxis(Axis refAxis) {
    switch (refAxis) {
        case Axis::up:
            return {0.f, 1.f, 0.f};
        case Axis::down:
            return {0.f, -1.f, 0.f};
        case Axis::left:
            return {-1.f, 0.f, 0.f};
        case Axis::right:
            return {1.f, 0.f, 0.f};
        case Axis::forward:
            return {0.f, 0.f, 1.f};
        case Axis::back:
            return {0.f, 0.f, -1.f};
    }
    return {0.f, 1.f, 0.f};
}

void CameraFacing::Awake() {
    // An authored reference wins; the tag is searched only without one.
    if (referenceCamera) return;
    engine::Object* player = world().FindWithTag("Player");
    if (!player) throw engine::MissingReferenceError("no object tagged \"Player\"");
    referenceCamera = player;
}

void CameraFacing::LateUpdate() {
    const engine::quat q = referenceCamera->transform.Rotation();
    const engine::vec3 p = transform().Position();
    const engine::vec3 facing = reverseFace ? GetAxis(Axis::forward) : GetAxis(Axis::back);
    // The point looked at lies one unit from this object's own position, so the reference's
    // position plays no part. With an unrotated reference and reverseFace off it is p + (0, 0,
    // -1).
    transform().LookAt(p + q * facing, q * GetAxis(axis));
}

}  // namespace game

IMMUNE_REGISTER(game::CameraFacing) {
    type.Field("referenceCamera", &game::CameraFacing::referenceCamera)
        .Field("reverseFace", &game::CameraFacing::reverseFace)
        .Field("axis", &game::CameraFacing::axis);
}
