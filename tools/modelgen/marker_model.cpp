// The player's marker: a ring on the road round the runner's feet, in the player's blue with a
// white inner edge, so the player's runner stands out among the rivals at a glance.

#include "tools/modelgen/models.h"
#include "tools/modelgen/shapes.h"

#include <cmath>
#include <numbers>

namespace modelgen {

namespace {

std::vector<vec3> Circle(float radius, float height) {
    constexpr int kSteps = 24;
    std::vector<vec3> path;
    for (int i = 0; i <= kSteps; ++i) {
        float a = 2.f * std::numbers::pi_v<float> * float(i) / float(kSteps);
        path.push_back({radius * std::cos(a), height, radius * std::sin(a)});
    }
    return path;
}

}  // namespace

Model BuildPlayerMarker() {
    Mesh mesh;
    // Flattened tubes: a band lying on the road, not a hoop standing on it.
    const mat4 flat = At(vec3(0.f), vec3(0.f), vec3(1.f, 0.35f, 1.f));
    Tube(mesh, flat, Circle(0.66f, 0.05f), 0.08f, 6, Linear(0x3D7BFF), vec3(0.f, 1.f, 0.f));
    Tube(mesh, flat, Circle(0.54f, 0.04f), 0.04f, 6, Linear(0xFFFFFF), vec3(0.f, 1.f, 0.f));
    return PaintedModel("PlayerMarker", mesh);
}

}  // namespace modelgen
