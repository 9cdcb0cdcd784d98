#pragma once
// What an animator tells about the state a layer plays.

#include <string_view>

namespace engine {

struct AnimatorStateInfo {
    std::string_view name;  // empty when the layer has no state
    // Completed loops plus the fraction of the current one: 1.5 is halfway through the second.
    float normalizedTime = 0.f;
    float length = 0.f;  // seconds of one cycle at speed 1
    float speed = 1.f;
    bool loop = false;
};

}  // namespace engine
