/*
 * Holds what the collider shapes share: change notices to the world, the search for the body they
 * move with, and world shape and bounds, both computed afresh from the current transform through
 * the derived ShapeAt.
 */
#include "engine/physics/collider.h"

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/data/codec.h"
#include "engine/physics/rigidbody.h"

namespace engine {

void Collider::SetTrigger(bool trigger) {
    isTrigger_ = trigger;
    Changed();
}

void Collider::SetCenter(vec3 center) {
    center_ = center;
    Changed();
}

void Collider::Changed() {
    // The world is asked for only once the object is in one; before that a change has nobody to
    // notify.
    World* world = object().IsInWorld() ? &object().world() : nullptr;
    if (world) world->NotifyComponentChanged(*this);
}

void Collider::OnValidate() {
    Changed();
}

Rigidbody* Collider::AttachedRigidbody() const {
    // A disabled body does not stop the walk, so an enabled one on a parent can take over.
    for (const Object* o = &object(); o; o = o->Parent())
        for (Rigidbody* body : o->GetComponents<Rigidbody>())
            if (body->enabled()) return body;
    return nullptr;
}

WorldShape Collider::Shape() const {
    return ShapeAt(PoseOf(transform()));
}

Aabb Collider::Bounds() const {
    return BoundsOf(Shape());
}

}  // namespace engine

IMMUNE_REGISTER(engine::Collider) {
    type.Abstract()
        .Field("isTrigger", &engine::Collider::isTrigger_)
        .Field("center", &engine::Collider::center_);
}
