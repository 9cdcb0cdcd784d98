#pragma once
// Cross-section outline swept along a track to build its road mesh.

#include "engine/core/math.h"

#include <string>
#include <vector>

namespace game {

struct ProfileShape {
    std::string Material;              // name of the road material
    std::vector<engine::vec2> Points;  // outline, left to right as seen along the track
    std::vector<float> UV;             // texture coordinate across the road, one per point

    int Count() const { return static_cast<int>(Points.size()); }
    // Outline point i in the profile's own plane (z = 0); bounds-checked.
    engine::vec3 operator[](int i) const;
};

}  // namespace game
