#pragma once

#include <glm/vec2.hpp>

namespace engine {

// What a backend saw of the primary pointer, stamped with the frame it belongs to.
struct PointerEvent {
    enum Kind { Press, Move, Release };

    int frame = 0;
    Kind kind = Move;
    glm::vec2 position{0.0f};  // pixels from the bottom left

    bool operator==(const PointerEvent&) const = default;
};

}  // namespace engine
