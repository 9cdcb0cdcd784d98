#pragma once

#include "engine/physics/collider.h"

namespace engine {

// The local axis a capsule runs along.
enum class CapsuleDirection { X, Y, Z };

class CapsuleCollider : public Collider {
  public:
    // Scaled by the larger of the two scale axes across the capsule.
    float Radius() const { return radius_; }
    void SetRadius(float radius);
    // End to end, caps included; a height below twice the radius leaves a sphere.
    float Height() const { return height_; }
    void SetHeight(float height);
    CapsuleDirection Direction() const { return direction_; }
    void SetDirection(CapsuleDirection direction);

    WorldShape ShapeAt(const WorldPose& pose) const override;
    void OnValidate() override;

  private:
    float radius_ = 0.5f;
    float height_ = 2.f;
    CapsuleDirection direction_ = CapsuleDirection::Y;

    IMMUNE_REFLECT(CapsuleCollider);
};

}  // namespace engine
