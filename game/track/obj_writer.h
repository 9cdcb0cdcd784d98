#pragma once
// Wavefront OBJ text of a road mesh: one object with positions, texture coordinates, normals
// and triangles (1-based, v/vt/vn).

#include "game/track/road_mesh.h"

#include <ostream>
#include <string_view>

namespace game {

// `material` becomes a usemtl line when not empty.
void WriteObj(std::ostream& out, const RoadMesh& mesh, std::string_view objectName,
              std::string_view material);

}  // namespace game
