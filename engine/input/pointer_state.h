#pragma once

#include <glm/vec2.hpp>

namespace engine {

// The primary pointer (touch or mouse button) as the game sees it during one frame.
struct PointerState {
    bool pressed = false;      // went down this frame
    bool held = false;         // is down now
    bool released = false;     // went up this frame
    glm::vec2 position{0.0f};  // pixels from the bottom left

    bool operator==(const PointerState&) const = default;
};

}  // namespace engine
