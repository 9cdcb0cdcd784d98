#pragma once
// A soft round shadow under an object (runners, pickups): a dark disc that fades at its rim,
// drawn flat below the object. Instanced: all blob shadows of a frame are one draw.

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/data/type_registry.h"

namespace engine {

class BlobShadow : public Component {
  public:
    float radius = 0.5f;
    float opacity = 0.35f;
    // From the object's position to the ground, along world up (negative: below).
    float height = 0.f;

    vec3 GroundPoint() const;
};

}  // namespace engine
