#pragma once

#include "engine/physics/collider.h"

namespace engine {

class SphereCollider : public Collider {
  public:
    // Scaled by the largest of the object's scale axes, so the sphere stays round.
    float radius = 0.5f;

    WorldShape ShapeAt(const WorldPose& pose) const override;
    void OnValidate() override;
};

}  // namespace engine
