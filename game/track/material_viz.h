#pragma once

namespace game {

// Debug display modes of the road material in the authoring tools.
enum class MaterialViz : int {
    None = 0,
    UV = 1,
    Normal = 2,
    Checker = 3,
};

}  // namespace game
