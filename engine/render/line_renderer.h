#pragma once
// A line through points, drawn as a flat band of constant width that faces the camera
// (trajectory previews, guides). Points are in world space, or in the object's space when
// useWorldSpace is off.

#include "engine/core/math.h"
#include "engine/data/type_registry.h"
#include "engine/render/renderer.h"

#include <vector>

namespace engine {

class LineRenderer : public Renderer {
  public:
    std::vector<vec3> positions;
    float width = 0.1f;
    vec4 color{1.f};  // sRGB
    bool useWorldSpace = true;
    bool loop = false;

    // The points in world space, in order (the first again at the end for a loop).
    std::vector<vec3> WorldPoints() const;
    // The same into out, which keeps its storage.
    void WorldPoints(std::vector<vec3>& out) const;
};

}  // namespace engine
