#pragma once

#include "engine/physics/collider.h"

namespace engine {

class SphereCollider : public Collider {
  public:
    // Scaled by the largest of the object's scale axes, so the sphere stays round.
    float Radius() const { return radius_; }
    void SetRadius(float radius);

    WorldShape ShapeAt(const WorldPose& pose) const override;
    void OnValidate() override;

  private:
    float radius_ = 0.5f;

    IMMUNE_REFLECT(SphereCollider);
};

}  // namespace engine
