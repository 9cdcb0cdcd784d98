#pragma once
// The road surface: a ProfileShape outline swept along a track. Built by the authoring tool for
// export and by the renderer when a level loads, from the same data.
//
// Rings of the outline stand at the track's sample times (resolution samples per segment, as in
// the arc-length table) plus one at the end of every run of enabled segments; disabled segments
// leave a gap. Each ring faces along the curve with world up as its up: outline x goes to the
// right of the direction of travel, y up. Normals come from the outline (its left-hand side, so
// a flat left-to-right outline faces up) and triangles wind counter-clockwise seen from that
// side. u is the profile's UV entry, v the distance along the sampled centre line.

#include "engine/core/math.h"
#include "game/track/profile_shape.h"
#include "game/track/track.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace game {

struct RoadMesh {
    std::vector<engine::vec3> positions;
    std::vector<engine::vec3> normals;
    std::vector<engine::vec2> uvs;
    std::vector<std::uint32_t> indices;  // three per triangle
};

// Beyond this a mesh is no longer a road a level could use, and its file runs into gigabytes.
inline constexpr std::size_t kMaxRoadVertices = 1000000;

// Throws std::invalid_argument for a resolution below 1, an outline of fewer than 2 points, a UV
// list of another length than the outline, fewer segment flags than segments, or a mesh of more
// than kMaxRoadVertices vertices (checked before anything is built).
RoadMesh BuildRoadMesh(const Track& track, const ProfileShape& profile, int resolution);

}  // namespace game
