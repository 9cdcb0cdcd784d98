// The pickups, centred on their origin (the trigger's centre), about 0.7 m across: a warm puffy
// heart with a white rim, and a cold-green ball with dark spikes.

#include "tools/modelgen/models.h"
#include "tools/modelgen/shapes.h"

#include <cmath>
#include <numbers>

namespace modelgen {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// A heart of two round lobes and straight sides meeting in a point, counter-clockwise from the
// notch between the lobes, about `width` wide and centred on the origin.
std::vector<vec2> HeartOutline(float width) {
    constexpr int kArc = 9;
    constexpr float kLobe = 1.f, kApart = 0.7f, kTip = 2.1f;
    const vec2 centre(-kApart, 0.f), tip(0.f, -kTip);
    float notch = std::acos(kApart / kLobe);
    // Where the left side leaves the left lobe, tangent to it, on the outer side.
    vec2 toTip = tip - centre;
    float tangent =
        std::atan2(toTip.y, toTip.x) - std::acos(kLobe / glm::length(toTip)) + 2.f * kPi;
    std::vector<vec2> left;
    for (int i = 0; i <= kArc; ++i) {
        float a = notch + (tangent - notch) * float(i) / float(kArc);
        left.push_back(centre + kLobe * vec2(std::cos(a), std::sin(a)));
    }
    std::vector<vec2> outline = left;
    outline.push_back(tip);
    for (int i = kArc; i >= 1; --i) outline.push_back({-left[size_t(i)].x, left[size_t(i)].y});
    float scale = width / (2.f * (kApart + kLobe));
    float middle = (kLobe - kTip) * 0.5f;
    for (vec2& p : outline) p = (p - vec2(0.f, middle)) * scale;
    return outline;
}

}  // namespace

Model BuildHealth() {
    // Puffed up like a cushion, red on both faces, so that it reads as a heart from the back too
    // and stays a red blob, not a sliver, when it spins edge-on. A thin white tube rings its edge.
    Mesh mesh;
    std::vector<vec3> rim;
    for (vec2 p : HeartOutline(0.74f)) rim.push_back({p, 0.f});
    rim.push_back(rim.front());
    Tube(mesh, At(vec3(0.f)), rim, 0.035f, 5, Linear(0xFFFFFF));
    Extrusion(mesh, At(vec3(0.f)), HeartOutline(0.72f),
              {{0.09f, -0.19f},
               {0.055f, -0.165f},
               {0.028f, -0.125f},
               {0.008f, -0.07f},
               {0.f, -0.02f},
               {0.f, 0.02f},
               {0.008f, 0.07f},
               {0.028f, 0.125f},
               {0.055f, 0.165f},
               {0.09f, 0.19f}},
              Linear(0xFF3D5A));
    return PaintedModel("Health", mesh);
}

Model BuildVirus() {
    const vec4 green = Linear(0x6BD425), dark = Linear(0x2E5E10);
    constexpr float kBall = 0.24f;
    Mesh mesh;
    Ellipsoid(mesh, At(vec3(0.f)), vec3(kBall), 10, 7, green);
    // Twelve stalks, each with a faceted knob: the spikes read from any side as the ball spins.
    for (vec3 direction : IcosahedronCorners()) {
        Lathe(mesh, Along(direction * (kBall - 0.03f), direction), {{0.05f, 0.f}, {0.026f, 0.13f}},
              5, dark);
        Lathe(mesh, Along(direction * (kBall + 0.09f), direction),
              {{0.f, 0.f}, {0.065f, 0.045f}, {0.f, 0.1f}}, 5, dark, Shading::Faceted);
    }
    return PaintedModel("Virus", mesh);
}

}  // namespace modelgen
