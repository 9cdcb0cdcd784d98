#pragma once

#include "engine/core/math.h"

namespace engine {

class Collider;

struct RaycastHit {
    Collider* collider = nullptr;
    vec3 point{0.f};
    vec3 normal{0.f};  // surface normal at the hit, facing the ray's origin
    float distance = 0.f;
};

}  // namespace engine
