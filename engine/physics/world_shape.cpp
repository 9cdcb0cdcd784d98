/*
 * Computes the axis-aligned box around a world shape, with one overload per shape chosen by the
 * variant's visitor.
 */
#include "engine/physics/world_shape.h"

#include <glm/gtc/quaternion.hpp>

namespace engine {

namespace {

Aabb Around(vec3 center, vec3 extent) {
    return {center - extent, center + extent};
}

Aabb BoundsOfShape(const SphereShape& s) {
    return Around(s.center, vec3(s.radius));
}

Aabb BoundsOfShape(const CapsuleShape& c) {
    Aabb box = Around(c.a, vec3(c.radius));
    box.Encapsulate(Around(c.b, vec3(c.radius)));
    return box;
}

Aabb BoundsOfShape(const BoxShape& b) {
    glm::mat3 r = glm::mat3_cast(b.rotation);
    // Each world axis sums the reach of all three box axes: a unit half-extent cube turned 45
    // degrees about z reaches about 1.414 in x and y.
    vec3 extent = glm::abs(r[0]) * b.halfExtents.x + glm::abs(r[1]) * b.halfExtents.y +
                  glm::abs(r[2]) * b.halfExtents.z;
    return Around(b.center, extent);
}

}  // namespace

Aabb BoundsOf(const WorldShape& shape) {
    return std::visit([](const auto& s) { return BoundsOfShape(s); }, shape);
}

}  // namespace engine
