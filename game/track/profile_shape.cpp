#include "game/track/profile_shape.h"

namespace game {

engine::vec3 ProfileShape::operator[](int i) const {
    engine::vec2 p = Points.at(static_cast<std::size_t>(i));
    return {p.x, p.y, 0.f};
}

}  // namespace game
