// The rung props. Each file's root node is named after its rig slot (under Head/Props for the
// mask and crown, Spine/Props for the rest) and its geometry sits in that slot's frame, fitted to
// the runner's head and back.

#include "tools/modelgen/models.h"
#include "tools/modelgen/rig_layout.h"
#include "tools/modelgen/shapes.h"

#include <cmath>
#include <numbers>

namespace modelgen {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
const vec4 kGold = Linear(0xFFC93D);
const vec4 kGoldShade = Linear(0xE3A522);
const vec4 kWhite = Linear(0xFFFFFF);
const vec4 kRed = Linear(0xE8344E);
const vec4 kRuby = Linear(0xFF3D5A);
const vec4 kSapphire = Linear(0x3DC8FF);

// A piece of a ball's surface around +z, `thickness` deep; both faces drawn so it reads as a sheet.
void BallPatch(Mesh& mesh, vec3 centre, float radius, float thickness, float halfWidth,
               float lowest, float highest, int columns, int rows, vec4 colour) {
    for (int face = 0; face < 2; ++face) {
        float r = face == 0 ? radius : radius - thickness;
        Grid(
            mesh, At(centre), rows + 1, columns + 1, false,
            [&](int row, int column) {
                int c = face == 0 ? column : columns - column;
                float azimuth = -kPi / 2.f + halfWidth * (2.f * float(c) / float(columns) - 1.f);
                float elevation = lowest + (highest - lowest) * float(row) / float(rows);
                return r * vec3(std::cos(elevation) * std::cos(azimuth), std::sin(elevation),
                                -std::cos(elevation) * std::sin(azimuth));
            },
            colour);
    }
}

}  // namespace

// A pale surgical mask over the lower face, its straps round the back of the head.
Model BuildMask() {
    vec3 head = JointWorldPosition("Head") - SlotWorldPosition("Mask");
    Mesh mesh;
    BallPatch(mesh, head, kHeadRadius + 0.022f, 0.012f, 1.05f, -0.62f, -0.04f, 8, 3,
              Linear(0xEAF5FF));
    for (float pleat : {-0.42f, -0.25f})
        BallPatch(mesh, head, kHeadRadius + 0.026f, 0.004f, 0.95f, pleat - 0.025f, pleat + 0.025f,
                  8, 1, Linear(0xB9DAF5));
    // Wide straps tied in a big bow at the back, so that the first rung shows from the chase
    // camera behind the runner, and on a masked rival ahead.
    const vec4 strap = Linear(0xB9DAF5), bow = Linear(0xEAF5FF);
    BallBand(mesh, At(head), kHeadRadius + 0.012f, -0.12f, 0.f, 0.02f, 12, strap);
    const vec3 knot = head + vec3(0.f, -0.06f, -(kHeadRadius + 0.03f));
    Ellipsoid(mesh, At(knot), vec3(0.07f, 0.07f, 0.05f), 8, 5, strap);
    for (float side : {-1.f, 1.f}) {
        Ellipsoid(mesh, At(knot + vec3(side * 0.14f, 0.03f, -0.01f), vec3(0.f, 0.f, side * 18.f)),
                  vec3(0.12f, 0.08f, 0.04f), 8, 5, bow);
        Ellipsoid(mesh, At(knot + vec3(side * 0.07f, -0.13f, -0.01f), vec3(0.f, 0.f, side * -25.f)),
                  vec3(0.045f, 0.11f, 0.03f), 6, 4, bow);
    }
    return PaintedModel("Mask", mesh);
}

// A red cape from the shoulders to the knees, flaring back as if in the wind, gold collar.
Model BuildCape() {
    constexpr int kColumns = 8, kRows = 6;
    constexpr float kTop = 0.1f, kLength = 0.9f, kThickness = 0.015f;
    auto point = [&](float u, float v, float offset) {
        float width = 0.46f + 0.36f * v;
        float x = width * (u - 0.5f);
        float wrap = 0.09f * (1.f - (2.f * u - 1.f) * (2.f * u - 1.f));
        float z = 0.05f - 0.26f * v * v - wrap + offset;
        return vec3(x, kTop - kLength * v, z);
    };
    Mesh mesh;
    for (int face = 0; face < 2; ++face) {
        Grid(
            mesh, At(vec3(0.f)), kRows + 1, kColumns + 1, false,
            [&](int row, int column) {
                float u = float(face == 0 ? column : kColumns - column) / float(kColumns);
                return point(u, float(row) / float(kRows), face == 0 ? 0.f : kThickness);
            },
            face == 0 ? kRed : Linear(0xB8243D));
    }
    std::vector<vec3> collar;
    for (int i = 0; i <= kColumns; ++i)
        collar.push_back(point(float(i) / float(kColumns), 0.f, 0.008f));
    Tube(mesh, At(vec3(0.f)), collar, 0.035f, 6, kGold, vec3(0.f, 1.f, 0.f));
    return PaintedModel("Cape", mesh);
}

// A heater shield on the left arm, gold rim, white face with a red cross, turned out and a little
// back so the chase camera sees its face.
Model BuildShield() {
    std::vector<vec2> outline;
    constexpr int kSide = 7;
    // Left edge from the top corner down to the point, then the right edge back up, then the top.
    for (int i = 0; i <= kSide; ++i) {
        float t = float(i) / float(kSide);
        vec2 a(-0.21f, 0.2f), control(-0.2f, -0.14f), b(0.f, -0.28f);
        outline.push_back((1 - t) * (1 - t) * a + 2 * (1 - t) * t * control + t * t * b);
    }
    for (int i = kSide - 1; i >= 0; --i)
        outline.push_back({-outline[size_t(i)].x, outline[size_t(i)].y});
    for (int i = 1; i < 4; ++i)
        outline.push_back(
            {0.21f - 0.42f * float(i) / 4.f, 0.2f + 0.02f * std::sin(kPi * float(i) / 4.f)});

    Mesh mesh;
    mat4 at = At(vec3(-0.09f, -0.04f, 0.f), vec3(0.f, -125.f, 0.f));
    Extrusion(mesh, at, outline, {{0.02f, -0.035f}, {0.f, -0.02f}, {0.f, 0.02f}, {0.012f, 0.03f}},
              kGold);
    std::vector<vec2> face;
    for (vec2 p : outline) face.push_back(p * 0.8f + vec2(0.f, 0.005f));
    Extrusion(mesh, at, face, {{0.f, 0.02f}, {0.f, 0.04f}, {0.012f, 0.05f}}, kWhite);
    Box(mesh, at * At(vec3(0.f, 0.f, 0.055f)), vec3(0.06f, 0.22f, 0.02f), kRuby);
    Box(mesh, at * At(vec3(0.f, 0.01f, 0.055f)), vec3(0.2f, 0.06f, 0.02f), kRuby);
    return PaintedModel("Shield", mesh);
}

// A five-pointed gold crown sitting on top of the head, gems round the band.
Model BuildCrown() {
    constexpr int kPoints = 5, kPerPoint = 6, kColumns = kPoints * kPerPoint;
    vec3 head = JointWorldPosition("Head") - SlotWorldPosition("Crown");
    float base = head.y + kHeadRadius * 0.8f, band = base + 0.1f, peak = 0.15f;
    float innerBase = 0.18f, outerBase = 0.2f, innerTop = 0.21f, outerTop = 0.23f;
    auto height = [&](int column) {
        float t = float(column % kPerPoint) / float(kPerPoint);
        return band + peak * (1.f - std::abs(2.f * t - 1.f));
    };
    auto around = [&](float radius, float y, int column) {
        float angle = 2.f * kPi * (float(column) + 0.5f * float(kPerPoint)) / float(kColumns);
        return vec3(radius * std::sin(angle), y, radius * std::cos(angle));
    };
    // The band's cross-section walked outwards along the bottom, up the outside, in over the top
    // and down the inside; each side its own strip for hard edges.
    struct Side {
        float r0, r1;
        bool top0, top1;
        vec4 colour;
    };
    const Side sides[] = {{innerBase, outerBase, false, false, kGoldShade},
                          {outerBase, outerTop, false, true, kGold},
                          {outerTop, innerTop, true, true, kGold},
                          {innerTop, innerBase, true, false, kGoldShade}};
    Mesh mesh;
    for (const Side& side : sides) {
        Grid(
            mesh, At(vec3(0.f)), 2, kColumns, true,
            [&](int row, int column) {
                float r = row == 0 ? side.r0 : side.r1;
                bool top = row == 0 ? side.top0 : side.top1;
                return around(r, top ? height(column) : base, column);
            },
            side.colour);
    }
    for (int i = 0; i < kPoints; ++i) {
        int tip = i * kPerPoint + kPerPoint / 2;
        Ellipsoid(mesh, At(around(outerTop - 0.01f, band + peak + 0.02f, tip)), vec3(0.03f), 5, 3,
                  kWhite);
        vec3 gem = around(outerBase + 0.018f, (base + band) * 0.5f, i * kPerPoint);
        Ellipsoid(mesh, Along(gem, glm::normalize(vec3(gem.x, 0.f, gem.z))),
                  vec3(0.032f, 0.014f, 0.036f), 5, 2, i % 2 == 0 ? kRuby : kSapphire);
    }
    return PaintedModel("Crown", mesh);
}

}  // namespace modelgen
