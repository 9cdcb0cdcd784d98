#pragma once
// The six planes of a view volume, facing in, from a view-projection matrix (OpenGL clip space).

#include "engine/core/math.h"

#include <array>

namespace engine {

struct Frustum {
    enum Plane { kLeft, kRight, kBottom, kTop, kNear, kFar };
    std::array<vec4, 6> planes;

    explicit Frustum(const mat4& viewProjection) {
        const mat4 t = glm::transpose(viewProjection);
        planes = {t[3] + t[0], t[3] - t[0], t[3] + t[1], t[3] - t[1], t[3] + t[2], t[3] - t[2]};
        for (auto& p : planes) p /= glm::length(vec3(p));
    }
    bool SphereVisible(vec3 c, float r) const {
        for (const auto& p : planes)
            if (glm::dot(vec3(p), c) + p.w < -r) return false;
        return true;
    }
};

}  // namespace engine
