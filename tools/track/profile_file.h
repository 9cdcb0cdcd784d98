#pragma once
// Road profile files for the OBJ export:
//   {"Material": "Road", "Points": [[x, y], ...], "UV": [u, ...]}
// Points run left to right across the road as seen along the track; one UV entry per point.

#include "game/track/profile_shape.h"

#include <string>

namespace game {

// A flat road 4 units wide.
ProfileShape DefaultProfile();

// Throws ToolError listing every problem with its JSON pointer.
ProfileShape ReadProfileFile(const std::string& path);

}  // namespace game
