#pragma once
// Searches over transform hierarchies.

#include "engine/core/transform.h"

#include <string_view>

namespace game {

class TransformExtension {
  public:
    // Breadth first from parent itself, inactive objects included: of two matches the shallower
    // wins. Null when no object is named exactly `name`.
    static engine::Transform* FindDeep(engine::Transform& parent, std::string_view name);
};

}  // namespace game
