#pragma once
// Base of the collider components: a shape on an object, solid or a trigger volume. Only colliders
// that are enabled on an active object take part in physics steps and queries. Settings change
// through setters, so that the physics system re-reads a collider only when something about it
// changed.

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/data/type_registry.h"
#include "engine/physics/aabb.h"
#include "engine/physics/world_pose.h"
#include "engine/physics/world_shape.h"

namespace engine {

class Rigidbody;

class Collider : public Component {
  public:
    // A trigger reports overlaps and never pushes anything.
    bool IsTrigger() const { return isTrigger_; }
    void SetTrigger(bool trigger);
    // Offset of the shape from the object's origin, in the object's local space.
    vec3 Center() const { return center_; }
    void SetCenter(vec3 center);

    // The body this collider moves with: the first enabled rigid body on its object or a parent.
    Rigidbody* AttachedRigidbody() const;
    // The shape in world space, from the object's position, rotation and lossy scale.
    WorldShape Shape() const;
    Aabb Bounds() const;
    virtual WorldShape ShapeAt(const WorldPose& pose) const = 0;

    void OnValidate() override;

  protected:
    // Tells the physics system to re-read this collider.
    void Changed();

  private:
    friend class PhysicsSystem;

    bool isTrigger_ = false;
    vec3 center_{0.f};
    int physicsId_ = -1;  // the physics system's entry, -1 while it does not track this collider

    IMMUNE_REFLECT(Collider);
};

}  // namespace engine
