// The finish: an inflatable striped arch over the road with a chequered banner and balloons.
// Origin on the road's centre line at the finish, the arch spanning x = -4.4 .. 4.4, and a round
// stage 3 m past the line, where the finisher stops.

#include "tools/modelgen/models.h"
#include "tools/modelgen/shapes.h"

#include <cmath>
#include <numbers>

namespace modelgen {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kSpan = 4.4f;       // half the distance between the legs' centres
constexpr float kRise = 0.9f;       // straight legs before the arch starts
constexpr float kTube = 0.42f;      // radius of the inflated tube
constexpr float kStageAhead = 3.f;  // the stage's centre past the line: where the finisher stops
constexpr float kStageRadius = 3.2f;

vec3 ArchPoint(float t) {  // t: 0 at the left foot, 1 at the right foot
    constexpr float kLeg = kRise / (kRise + kPi * kSpan * 0.5f);
    if (t < kLeg) return {-kSpan, t / kLeg * kRise, 0.f};
    if (t > 1.f - kLeg) return {kSpan, (1.f - t) / kLeg * kRise, 0.f};
    float a = kPi * (1.f - (t - kLeg) / (1.f - 2.f * kLeg));
    return {kSpan * std::cos(a), kRise + kSpan * 0.78f * std::sin(a), 0.f};
}

std::vector<vec3> StageEdge() {
    constexpr int kSteps = 40;
    std::vector<vec3> path;
    for (int i = 0; i <= kSteps; ++i) {
        float a = 2.f * kPi * float(i) / float(kSteps);
        path.push_back({kStageRadius * std::cos(a), 0.02f, kStageRadius * std::sin(a)});
    }
    return path;
}

}  // namespace

Model BuildFinishGate() {
    const vec4 stripes[] = {Linear(0xFF5C8A), Linear(0xFFFFFF), Linear(0xFFC93D), Linear(0xFFFFFF)};
    const vec4 ink = Linear(0x2B2250), white = Linear(0xFFFFFF), base = Linear(0xB9A8E6);
    Model model;
    int paint = model.AddMaterial({"paint", vec4(1.f), vec3(0.f)});
    int gate = model.AddNode("FinishGate");
    int arch = model.AddNode("Arch", gate);
    int banner = model.AddNode("Banner", gate, vec3(0.f, kRise + kSpan * 0.78f - 0.95f, 0.f));

    Mesh archMesh;
    constexpr int kStripes = 12, kSteps = 4;
    for (int s = 0; s < kStripes; ++s) {
        std::vector<vec3> path;
        for (int i = 0; i <= kSteps; ++i)
            path.push_back(ArchPoint((float(s) + float(i) / kSteps) / kStripes));
        Tube(archMesh, At(vec3(0.f)), path, kTube, 10, stripes[s % 4]);
    }
    for (float side : {-1.f, 1.f}) {
        Frustum(archMesh, At(vec3(side * kSpan, 0.f, 0.f)), 0.75f, 0.62f, 0.35f, 8, base,
                Shading::Faceted);
        // A bunch of balloons in the runners' colours tied to each foot.
        const uint32_t colours[] = {0xFF8A3D, 0xFFD23D, 0xA65CFF, 0x3DDC97, 0xFF5C8A, 0x3D7BFF};
        for (int b = 0; b < 4; ++b) {
            float a = float(b) * 1.7f + (side > 0 ? 0.9f : 0.f);
            vec3 at(side * (kSpan + 0.85f) + 0.38f * std::cos(a),
                    2.1f + 0.45f * float(b % 2) + 0.2f * float(b / 2), 0.38f * std::sin(a));
            Ellipsoid(archMesh, At(at), vec3(0.38f, 0.45f, 0.38f), 8, 6,
                      Linear(colours[(b + (side > 0 ? 3 : 0)) % 6]));
            Tube(archMesh, At(vec3(0.f)),
                 {at - vec3(0.f, 0.44f, 0.f), vec3(side * (kSpan + 0.5f), 0.35f, 0.f)}, 0.015f, 3,
                 white);
        }
    }
    model.AddPart(arch, paint, archMesh);

    // Chequered banner hung under the top of the arch.
    Mesh bannerMesh;
    constexpr int kCheckColumns = 10, kCheckRows = 2;
    constexpr float kCheck = 0.36f;
    for (int r = 0; r < kCheckRows; ++r)
        for (int c = 0; c < kCheckColumns; ++c)
            Box(bannerMesh,
                At(vec3((float(c) - (kCheckColumns - 1) * 0.5f) * kCheck,
                        (float(r) - 0.5f) * kCheck, 0.f)),
                vec3(kCheck, kCheck, 0.08f), (r + c) % 2 == 0 ? ink : white);
    Box(bannerMesh, At(vec3(0.f, kCheck + 0.05f, 0.f)),
        vec3(kCheck * kCheckColumns + 0.1f, 0.1f, 0.12f), Linear(0xFFC93D));
    Box(bannerMesh, At(vec3(0.f, -kCheck - 0.05f, 0.f)),
        vec3(kCheck * kCheckColumns + 0.1f, 0.1f, 0.12f), Linear(0xFFC93D));
    model.AddPart(banner, paint, bannerMesh);

    // A round stage past the line in the road's colours, where the finisher stops and cheers.
    int stage = model.AddNode("Stage", gate, vec3(0.f, 0.f, kStageAhead));
    Mesh stageMesh;
    SuperEllipsoid(stageMesh, At(vec3(0.f)), vec3(kStageRadius, 0.06f, kStageRadius), 0.25f, 28, 6,
                   Linear(0xF4F1FA), Shading::Faceted);
    Tube(stageMesh, At(vec3(0.f)), StageEdge(), 0.07f, 5, base, vec3(0.f, 1.f, 0.f));
    // Lit white reads grey: a little glow keeps the stage as bright as the road beside it.
    model.AddPart(stage, model.AddMaterial({"stage", vec4(1.f), vec3(0.22f, 0.21f, 0.24f)}),
                  stageMesh);
    return model;
}

}  // namespace modelgen
