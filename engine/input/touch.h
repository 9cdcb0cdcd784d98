#pragma once

#include <glm/vec2.hpp>

namespace engine {

struct Touch {
    enum Phase { Began, Moved, Stationary, Ended };

    int id = 0;
    glm::vec2 position{0.0f};  // pixels from the bottom left
    Phase phase = Began;
};

}  // namespace engine
