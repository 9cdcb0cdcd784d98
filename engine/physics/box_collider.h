#pragma once

#include "engine/physics/collider.h"

namespace engine {

class BoxCollider : public Collider {
  public:
    // Full edge lengths in the object's local space.
    vec3 size{1.f};

    WorldShape ShapeAt(const WorldPose& pose) const override;
    void OnValidate() override;
};

}  // namespace engine
