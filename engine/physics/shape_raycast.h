#pragma once
// Ray tests against single world shapes. A ray that starts inside a shape does not hit it, so a
// ray cast from within a body's own collider finds what lies beyond.

#include "engine/core/math.h"
#include "engine/physics/world_shape.h"

#include <optional>

namespace engine {

struct ShapeHit {
    float distance = 0.f;
    vec3 normal{0.f};  // surface normal at the hit, facing the ray's origin
};

// direction must be unit length.
std::optional<ShapeHit> RaycastShape(const WorldShape& shape, vec3 origin, vec3 direction,
                                     float maxDistance);

}  // namespace engine
