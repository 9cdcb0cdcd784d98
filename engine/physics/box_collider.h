#pragma once

#include "engine/physics/collider.h"

namespace engine {

class BoxCollider : public Collider {
  public:
    // Full edge lengths in the object's local space.
    vec3 Size() const { return size_; }
    void SetSize(vec3 size);

    WorldShape ShapeAt(const WorldPose& pose) const override;
    void OnValidate() override;

  private:
    vec3 size_{1.f};

    IMMUNE_REFLECT(BoxCollider);
};

}  // namespace engine
