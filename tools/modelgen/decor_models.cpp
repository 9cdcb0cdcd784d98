// Scenery beside and below the road: pastel, faceted, never the virus's green. Each stands on its
// origin (clouds and islands float around theirs).

#include "tools/modelgen/models.h"
#include "tools/modelgen/shapes.h"

#include <cmath>
#include <numbers>

namespace modelgen {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
// Shared by the trunks of both trees and of the island's small pine.
const vec4 kBark = Linear(0xB9826A);

}  // namespace

// A blossom tree: a short trunk under three pink puffs.
Model BuildTreeRound() {
    Mesh mesh;
    // The trunk reaches 1.4 while the largest puff, 0.95 around a height of 2.1, comes down to
    // about 1.15, so the trunk's top is hidden inside it.
    Frustum(mesh, At(vec3(0.f)), 0.22f, 0.15f, 1.4f, 6, kBark, Shading::Faceted);
    Icosphere(mesh, At(vec3(0.f, 2.1f, 0.f)), 0.95f, 1, 0.08f, 11, Linear(0xFF9EC7));
    Icosphere(mesh, At(vec3(0.55f, 1.75f, 0.25f)), 0.6f, 1, 0.1f, 12, Linear(0xFFB5D4));
    Icosphere(mesh, At(vec3(-0.5f, 1.8f, -0.2f)), 0.62f, 1, 0.1f, 13, Linear(0xFF8DBD));
    return PaintedModel("TreeRound", mesh);
}

// A pine of three stacked teal cones.
Model BuildTreePine() {
    Mesh mesh;
    Frustum(mesh, At(vec3(0.f)), 0.18f, 0.13f, 0.8f, 6, kBark, Shading::Faceted);
    const uint32_t shades[] = {0x2FB5A8, 0x3CC4B5, 0x52D2C2};
    for (int i = 0; i < 3; ++i) {
        // Going up, the radii are 1.05, 0.8 and 0.55 and the bases 0.6, 1.35 and 2.1. The lowest
        // cone is 1.3 tall and ends at 1.9, above the next one's base, so the tiers overlap
        // without gaps.
        float radius = 1.05f - 0.25f * float(i), y = 0.6f + 0.75f * float(i);
        Lathe(mesh, At(vec3(0.f, y, 0.f), vec3(0.f, 20.f * float(i), 0.f)),
              {{0.f, 0.f}, {radius, 0.f, true}, {0.f, 1.3f - 0.15f * float(i)}}, 7,
              Linear(shades[i]), Shading::Faceted);
    }
    return PaintedModel("TreePine", mesh);
}

Model BuildRock() {
    Mesh mesh;
    // Flattened to 0.62 of its height, the 0.6 ball reaches about 0.37 below its centre at 0.35,
    // so it dips just under the ground and shows no gap. The smaller stone does the same.
    Icosphere(mesh, At(vec3(0.f, 0.35f, 0.f), vec3(0.f, 15.f, 0.f), vec3(1.f, 0.62f, 0.85f)), 0.6f,
              1, 0.16f, 21, Linear(0xA9A3C9));
    Icosphere(mesh, At(vec3(0.55f, 0.16f, 0.2f), vec3(0.f), vec3(1.f, 0.7f, 1.f)), 0.28f, 0, 0.2f,
              22, Linear(0xBDB8DA));
    return PaintedModel("Rock", mesh);
}

Model BuildBush() {
    Mesh mesh;
    const uint32_t shades[] = {0xC39BF0, 0xB084EA, 0xD2B2F5};
    // Puffs and sizes pair up by index. Each size is larger than its puff's height, so all four
    // sink slightly into the ground.
    const vec3 puffs[] = {
        {0.f, 0.45f, 0.f}, {0.5f, 0.32f, 0.1f}, {-0.45f, 0.34f, -0.05f}, {0.05f, 0.3f, 0.45f}};
    const float sizes[] = {0.55f, 0.38f, 0.4f, 0.34f};
    for (int i = 0; i < 4; ++i)
        Icosphere(mesh, At(puffs[i]), sizes[i], 1, 0.08f, 31u + uint32_t(i), Linear(shades[i % 3]));
    return PaintedModel("Bush", mesh);
}

// A street lamp whose lamp hangs from the arm's end on its own node ("Lamp", the swing pivot).
Model BuildLampPost() {
    const vec4 pole = Linear(0x5A5F96), trim = Linear(0xFFC93D);
    Model model;
    int paint = model.AddMaterial({"paint", vec4(1.f), vec3(0.f)});
    int glow = model.AddMaterial({"glow", vec4(1.f), Linear(0xFFE7A3)});
    constexpr float kHeight = 4.2f, kReach = 1.2f;
    int post = model.AddNode("LampPost");
    // The pivot is in the post's space, 0.1 below the arm's end at (1.2, 4.2). The post node comes
    // first because its index is the lamp's parent.
    int lamp = model.AddNode("Lamp", post, vec3(kReach, kHeight - 0.1f, 0.f));

    Mesh postMesh;
    Frustum(postMesh, At(vec3(0.f)), 0.3f, 0.24f, 0.3f, 8, pole, Shading::Faceted);
    Frustum(postMesh, At(vec3(0.f, 0.3f, 0.f)), 0.09f, 0.07f, kHeight - 0.3f, 8, pole);
    std::vector<vec3> arm;
    for (int i = 0; i <= 6; ++i) {
        float a = kPi * 0.5f * float(i) / 6.f;
        // A quarter ellipse from (0, 3.8) on the pole's axis to (1.2, 4.2): it leaves the pole
        // going straight up and ends level.
        arm.push_back({kReach * (1.f - std::cos(a)), kHeight - 0.4f + 0.4f * std::sin(a), 0.f});
    }
    Tube(postMesh, At(vec3(0.f)), arm, 0.06f, 6, pole);
    // A ball around the spot where the arm leaves the pole, covering the joint.
    Ellipsoid(postMesh, At(vec3(0.f, kHeight - 0.35f, 0.f)), vec3(0.12f), 8, 5, trim);
    model.AddPart(post, paint, postMesh);

    Mesh lampMesh, bulbMesh;
    // From here on coordinates are relative to the Lamp node, with y = 0 at the pivot, so
    // everything hangs below it and swings about it. The cord ends at -0.3, just inside the shade,
    // whose top is at -0.28.
    Frustum(lampMesh, At(vec3(0.f, -0.3f, 0.f)), 0.015f, 0.015f, 0.3f, 4, pole);
    Lathe(lampMesh, At(vec3(0.f, -0.62f, 0.f)),
          {{0.3f, 0.f}, {0.28f, 0.06f}, {0.12f, 0.3f}, {0.05f, 0.34f, true}, {0.f, 0.34f}}, 10,
          trim);
    // Centred on the shade's rim, so its lower half shows beneath. It has its own mesh because it
    // takes the glow material while the shade takes the plain paint.
    Ellipsoid(bulbMesh, At(vec3(0.f, -0.62f, 0.f)), vec3(0.17f, 0.14f, 0.17f), 8, 5,
              Linear(0xFFF3C4));
    model.AddPart(lamp, paint, lampMesh);
    model.AddPart(lamp, glow, bulbMesh);
    return model;
}

// A flat-bottomed puffy cloud, about 4 m long.
Model BuildCloud() {
    Mesh mesh;
    // The first three puffs, scaled to 0.8 in height, all end near y = -0.6, which makes the flat
    // bottom; the last two sit higher and shape the top. Along x they span -1.9 to 1.95.
    const vec3 puffs[] = {{0.f, 0.2f, 0.f},
                          {1.2f, 0.f, 0.1f},
                          {-1.2f, -0.05f, -0.1f},
                          {0.5f, 0.45f, -0.2f},
                          {-0.55f, 0.4f, 0.2f}};
    const float sizes[] = {1.f, 0.75f, 0.7f, 0.7f, 0.65f};
    for (int i = 0; i < 5; ++i)
        Icosphere(mesh, At(puffs[i], vec3(0.f), vec3(1.f, 0.8f, 0.9f)), sizes[i], 1, 0.05f,
                  41u + uint32_t(i), Linear(i % 2 ? 0xF4F1FA : 0xFFFFFF));
    return PaintedModel("Cloud", mesh);
}

// A floating island: a mint top on an upside-down rocky cone, with a tiny pine.
Model BuildIsland() {
    Mesh mesh;
    Lathe(mesh, At(vec3(0.f)),
          {{0.f, -2.4f},
           {0.9f, -1.3f},
           {1.8f, -0.4f},
           {2.1f, -0.15f, true},
           {2.1f, 0.f, true},
           {0.f, 0.f}},
          9, Linear(0xD9A9C0), Shading::Faceted);
    // The mint top starts 0.05 below the cone's upper face and is wider, 2.15 against 2.1, so it
    // covers the edge. Both have 9 sides, which keeps their facets in line.
    Lathe(mesh, At(vec3(0.f)), {{2.15f, -0.05f}, {2.2f, 0.08f, true}, {1.6f, 0.2f}, {0.f, 0.26f}},
          9, Linear(0x8FE0D0), Shading::Faceted);
    // The trunk starts at 0.2, a little under the mint surface at that spot, and ends at 0.6,
    // inside the cone that begins at 0.5.
    Frustum(mesh, At(vec3(0.6f, 0.2f, -0.3f)), 0.1f, 0.08f, 0.4f, 5, kBark, Shading::Faceted);
    Lathe(mesh, At(vec3(0.6f, 0.5f, -0.3f)), {{0.f, 0.f}, {0.5f, 0.f, true}, {0.f, 1.1f}}, 6,
          Linear(0x3CC4B5), Shading::Faceted);
    return PaintedModel("Island", mesh);
}

}  // namespace modelgen
