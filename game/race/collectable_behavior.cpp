/*
 * Turns a trigger contact into a signal after requesting the rigid body's destruction; the object
 * itself stays until DestroyCollectable is called.
 */
#include "game/race/collectable_behavior.h"

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/data/codec.h"
#include "engine/physics/rigidbody.h"

namespace game {

void CollectableBehavior::OnTriggerEnter(engine::Collider&) {
    engine::LogInfo("COLIDIU");
    // Later contacts find the body already gone; they are still announced.
    if (auto* body = object().GetComponent<engine::Rigidbody>()) world().Destroy(*body);
    // Raised last, so a listener that calls DestroyCollectable does so after this method has
    // finished using the object.
    eventWhenCollide->Raise();
}

void CollectableBehavior::DestroyCollectable() {
    world().Destroy(object());
}

}  // namespace game

IMMUNE_REGISTER(game::CollectableBehavior) {
    type.Field("eventWhenCollide", &game::CollectableBehavior::eventWhenCollide)
        .Handler("DestroyCollectable", &game::CollectableBehavior::DestroyCollectable);
}
