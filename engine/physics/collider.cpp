#include "engine/physics/collider.h"

#include "engine/core/object.h"
#include "engine/data/codec.h"
#include "engine/data/type_registry.h"
#include "engine/physics/rigidbody.h"

namespace engine {

Rigidbody* Collider::AttachedRigidbody() const {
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
        .Field("isTrigger", &engine::Collider::isTrigger)
        .Field("center", &engine::Collider::center);
}
