/*
 * Records the world rotation once in Awake and writes it back each Update, undoing whatever turned
 * the object in between.
 */
#include "game/presentation/lock_rotation.h"

#include "engine/core/transform.h"
#include "engine/data/codec.h"

namespace game {

void LockRotation::Awake() {
    initialRotation = transform().Rotation();
}

void LockRotation::Update() {
    transform().SetRotation(initialRotation);
}

}  // namespace game

IMMUNE_REGISTER(game::LockRotation) {}
