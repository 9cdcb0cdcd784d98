#pragma once
// An axis-aligned box in world space: collider bounds and the broad phase's unit of work.

#include "engine/core/math.h"

namespace engine {

struct Aabb {
    vec3 min{0.f};
    vec3 max{0.f};

    bool operator==(const Aabb&) const = default;

    vec3 Center() const { return (min + max) * 0.5f; }
    vec3 Size() const { return max - min; }
    // Touching boxes overlap: a contact at distance 0 is still a contact.
    bool Overlaps(const Aabb& o) const {
        return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y &&
               min.z <= o.max.z && o.min.z <= max.z;
    }
    void Encapsulate(const Aabb& o) {
        min = glm::min(min, o.min);
        max = glm::max(max, o.max);
    }
    bool IsFinite() const { return engine::IsFinite(min) && engine::IsFinite(max); }
};

}  // namespace engine
