#pragma once
// Exact overlap tests for every pair of world shapes, with the contact data a response needs.

#include "engine/core/math.h"
#include "engine/physics/world_shape.h"

#include <array>
#include <optional>

namespace engine {

struct ContactManifold {
    static constexpr int kMaxPoints = 8;

    vec3 normal{0.f};   // unit, from the first shape toward the second
    float depth = 0.f;  // moving the second shape this far along normal separates them
    std::array<vec3, kMaxPoints> points{};
    int pointCount = 0;

    void AddPoint(vec3 p) {
        if (pointCount < kMaxPoints) points[size_t(pointCount++)] = p;
    }
};

// Empty when the shapes are apart; shapes that only touch overlap with depth 0.
std::optional<ContactManifold> Collide(const WorldShape& a, const WorldShape& b);

}  // namespace engine
