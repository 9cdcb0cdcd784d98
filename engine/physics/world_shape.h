#pragma once
// Collider shapes in world space, as the narrow phase and the queries see them.

#include "engine/core/math.h"
#include "engine/physics/aabb.h"

#include <variant>

namespace engine {

struct SphereShape {
    vec3 center{0.f};
    float radius = 0.f;
};

// The points within radius of the segment from a to b.
struct CapsuleShape {
    vec3 a{0.f};
    vec3 b{0.f};
    float radius = 0.f;
};

struct BoxShape {
    vec3 center{0.f};
    quat rotation = kIdentity;
    vec3 halfExtents{0.f};
};

using WorldShape = std::variant<SphereShape, CapsuleShape, BoxShape>;

Aabb BoundsOf(const WorldShape& shape);

}  // namespace engine
