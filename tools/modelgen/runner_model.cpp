// The runner: one node per rig joint, each carrying the part that joint moves, so the rig's
// animation poses the body without skinning. "body" parts take the runner's colour, "trim"
// parts keep their own.

#include "tools/modelgen/models.h"
#include "tools/modelgen/rig_layout.h"
#include "tools/modelgen/shapes.h"

#include <glm/gtc/matrix_transform.hpp>

namespace modelgen {

namespace {

const vec4 kTintFull = Linear(0xFFFFFF);
const vec4 kTintShade = Linear(0xCDCDD6);  // shorts and legs: a darker take on the runner's colour
const vec4 kWhite = Linear(0xFFFFFF);
const vec4 kInk = Linear(0x2B2250);
const vec4 kSole = Linear(0xC9CEDD);
const vec4 kCheek = Linear(0xFFB7C9);

void Head(Mesh& body, Mesh& trim) {
    Ellipsoid(body, At(vec3(0.f)), vec3(kHeadRadius, kHeadRadius * 0.97f, kHeadRadius), 12, 8,
              kTintFull);
    // A sporty headband, seen from behind as well as from the front.
    BallBand(trim, At(vec3(0.f)), kHeadRadius + 0.012f, 0.1f, 0.18f, 0.03f, 12, kWhite);
    vec3 mouth = glm::normalize(vec3(0.f, -0.14f, 0.3f));
    Ellipsoid(trim, Along(mouth * (kHeadRadius - 0.006f), mouth), vec3(0.055f, 0.014f, 0.022f), 6,
              3, kInk);
    for (float side : {-1.f, 1.f}) {
        vec3 eye = glm::normalize(vec3(0.13f * side, 0.01f, 0.28f));
        Ellipsoid(trim, Along(eye * (kHeadRadius - 0.014f), eye), vec3(0.082f, 0.036f, 0.1f), 7, 4,
                  kWhite);
        Ellipsoid(trim, Along(eye * (kHeadRadius + 0.016f) + vec3(0.f, -0.012f, 0.f), eye),
                  vec3(0.048f, 0.016f, 0.062f), 6, 3, kInk);
        vec3 cheek = glm::normalize(vec3(0.21f * side, -0.13f, 0.22f));
        Ellipsoid(trim, Along(cheek * (kHeadRadius - 0.012f), cheek), vec3(0.052f, 0.02f, 0.036f),
                  6, 3, kCheek);
    }
}

void Torso(Mesh& body, Mesh& trim) {
    SuperEllipsoid(body, At(vec3(0.f, -0.02f, 0.f)), vec3(0.25f, 0.34f, 0.19f), 0.75f, 12, 7,
                   kTintFull);
    SuperEllipsoid(trim, At(vec3(0.f, -0.27f, 0.f)), vec3(0.262f, 0.045f, 0.2f), 0.5f, 12, 3,
                   kWhite);
}

void Pelvis(Mesh& body) {
    SuperEllipsoid(body, At(vec3(0.f, -0.03f, 0.f)), vec3(0.245f, 0.15f, 0.175f), 0.7f, 10, 5,
                   kTintShade);
}

// side: -1 for the left arm (on -x), +1 for the right. The capsule's top is the shoulder.
void Arm(Mesh& body, Mesh& trim, float side) {
    mat4 splay = At(vec3(0.f), vec3(0.f, 0.f, 9.f * side));
    Capsule(body, splay * At(vec3(0.f, -0.5f, 0.f)), 0.1f, 0.6f, 8, kTintFull);
    Ellipsoid(trim, splay * At(vec3(0.f, -0.55f, 0.f)), vec3(0.115f, 0.11f, 0.115f), 7, 4, kWhite);
}

// Shorts swing with the leg; the shoe's sole touches the ground at the rig's y = 0.
void Leg(Mesh& body, Mesh& trim) {
    Lathe(body, At(vec3(0.f)),
          {{0.11f, -0.38f}, {0.14f, -0.34f}, {0.145f, -0.1f}, {0.13f, 0.03f}, {0.f, 0.06f}}, 8,
          kTintShade);
    Lathe(body, At(vec3(0.f)), {{0.f, -0.93f}, {0.1f, -0.9f}, {0.112f, -0.84f}, {0.112f, -0.3f}}, 8,
          kTintFull);
    SuperEllipsoid(trim, At(vec3(0.f, -0.925f, 0.05f)), vec3(0.128f, 0.075f, 0.185f), 0.6f, 8, 4,
                   kWhite);
    SuperEllipsoid(trim, At(vec3(0.f, -0.985f, 0.05f)), vec3(0.132f, 0.015f, 0.19f), 0.4f, 8, 2,
                   kSole);
}

}  // namespace

Model BuildRunner() {
    Model model;
    int body = model.AddMaterial({"body", vec4(1.f), vec3(0.f)});
    int trim = model.AddMaterial({"trim", vec4(1.f), vec3(0.f)});
    std::vector<int> nodes;
    for (const RigJoint& joint : kRigJoints)
        nodes.push_back(model.AddNode(
            joint.name, joint.parent < 0 ? -1 : nodes[size_t(joint.parent)], joint.position));
    // Each joint's part: the builder fills a body and a trim mesh in the joint's frame.
    auto part = [&](int joint, auto build) {
        Mesh bodyMesh, trimMesh;
        build(bodyMesh, trimMesh);
        if (!bodyMesh.indices.empty()) model.AddPart(nodes[size_t(joint)], body, bodyMesh);
        if (!trimMesh.indices.empty()) model.AddPart(nodes[size_t(joint)], trim, trimMesh);
    };
    part(1, [](Mesh& b, Mesh&) { Pelvis(b); });
    part(2, [](Mesh& b, Mesh& t) { Torso(b, t); });
    part(3, [](Mesh& b, Mesh& t) { Head(b, t); });
    part(4, [](Mesh& b, Mesh& t) { Arm(b, t, -1.f); });
    part(5, [](Mesh& b, Mesh& t) { Arm(b, t, 1.f); });
    part(6, [](Mesh& b, Mesh& t) { Leg(b, t); });
    part(7, [](Mesh& b, Mesh& t) { Leg(b, t); });
    return model;
}

}  // namespace modelgen
