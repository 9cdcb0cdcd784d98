#pragma once
// Cross-section outline swept along a track to build its road mesh. A data asset, so levels
// name the profile their road is built from: {"type": "ProfileShape", "name": "roadProfile",
// "fields": {"Material": "roadMaterial", "Points": [[-3, 0], [3, 0]], "UV": [0, 1]}}.

#include "engine/core/asset.h"
#include "engine/core/math.h"

#include <string>
#include <vector>

namespace game {

struct ProfileShape : engine::Asset {
    ProfileShape() = default;
    ProfileShape(std::string material, std::vector<engine::vec2> points, std::vector<float> uv)
        : Material(std::move(material)), Points(std::move(points)), UV(std::move(uv)) {}

    std::string Material;              // name of the road material
    std::vector<engine::vec2> Points;  // outline, left to right as seen along the track
    std::vector<float> UV;             // texture coordinate across the road, one per point

    int Count() const { return static_cast<int>(Points.size()); }
    // Outline point i in the profile's own plane (z = 0); bounds-checked.
    engine::vec3 operator[](int i) const;
};

}  // namespace game
