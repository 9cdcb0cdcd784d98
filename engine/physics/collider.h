#pragma once
// Base of the collider components: a shape on an object, solid or a trigger volume. Only colliders
// that are enabled on an active object take part in physics steps and queries.

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/physics/aabb.h"
#include "engine/physics/world_pose.h"
#include "engine/physics/world_shape.h"

namespace engine {

class Rigidbody;

class Collider : public Component {
  public:
    // A trigger reports overlaps and never pushes anything.
    bool isTrigger = false;
    // Offset of the shape from the object's origin, in the object's local space.
    vec3 center{0.f};

    // The body this collider moves with: the first enabled rigid body on its object or a parent.
    Rigidbody* AttachedRigidbody() const;
    // The shape in world space, from the object's position, rotation and lossy scale.
    WorldShape Shape() const;
    Aabb Bounds() const;
    virtual WorldShape ShapeAt(const WorldPose& pose) const = 0;
};

}  // namespace engine
