#pragma once

#include "engine/physics/collider.h"

namespace engine {

// The local axis a capsule runs along.
enum class CapsuleDirection { X, Y, Z };

class CapsuleCollider : public Collider {
  public:
    // Scaled by the larger of the two scale axes across the capsule.
    float radius = 0.5f;
    // End to end, caps included; a height below twice the radius leaves a sphere.
    float height = 2.f;
    CapsuleDirection direction = CapsuleDirection::Y;

    WorldShape ShapeAt(const WorldPose& pose) const override;
    void OnValidate() override;
};

}  // namespace engine
