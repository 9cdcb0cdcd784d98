/*
 * Registers a line's fields for data and turns its points into world space; the overload that
 * returns a vector wraps the one that fills the caller's.
 */
#include "engine/render/line_renderer.h"

#include "engine/data/codec.h"

#include "engine/core/transform.h"

IMMUNE_REGISTER(engine::LineRenderer) {
    type.Field("material", &engine::LineRenderer::sharedMaterial)
        .Field("positions", &engine::LineRenderer::positions)
        .Field("width", &engine::LineRenderer::width)
        .Field("color", &engine::LineRenderer::color)
        .Field("useWorldSpace", &engine::LineRenderer::useWorldSpace)
        .Field("loop", &engine::LineRenderer::loop);
}

namespace engine {

std::vector<vec3> LineRenderer::WorldPoints() const {
    std::vector<vec3> out;
    WorldPoints(out);
    return out;
}

void LineRenderer::WorldPoints(std::vector<vec3>& out) const {
    out.clear();
    out.reserve(positions.size() + 1);
    for (vec3 p : positions) out.push_back(useWorldSpace ? p : transform().TransformPoint(p));
    // Closing two points would only retrace the same segment, so a loop needs three: A, B, C
    // becomes A, B, C, A.
    if (loop && out.size() > 2) out.push_back(out.front());
}

}  // namespace engine
