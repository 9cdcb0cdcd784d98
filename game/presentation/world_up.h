#pragma once
// Look-at helpers take an authored up direction; a zero one means the world's.

#include "engine/core/math.h"

namespace game {

inline void KeepWorldUp(engine::vec3& up) {
    if (glm::length(up) == 0.f) up = engine::kUp;
}

}  // namespace game
