#pragma once
// Walks a loaded model's default scene with world matrices: the triangles a viewer would draw,
// optionally posed (joint rotations by node name, as the engine's Euler degrees) and tinted.

#include "tools/modelgen/gltf_io.h"

#include <array>
#include <functional>
#include <map>
#include <string>

namespace modelgen {

struct Pose {
    std::map<std::string, vec3> eulerDegrees;  // replaces the node's rotation
    std::map<std::string, vec3> translation;   // replaces the node's translation
};

struct WorldTriangle {
    std::array<vec3, 3> position;
    std::array<vec3, 3> normal;
    std::array<vec4, 3> colour;  // base colour factor times vertex colour, linear
    vec3 emissive;
    std::string material;
};

struct WalkedNode {
    std::string path;  // names from the root, joined by '/'
    const tinygltf::Node* node;
    mat4 world;
};

// Calls `onNode` for every node (parents first) and `onTriangle` for every triangle. The model
// must have passed FromGlb's checks.
void WalkScene(const tinygltf::Model& model, const mat4& base, const Pose& pose,
               const std::function<void(const WalkedNode&)>& onNode,
               const std::function<void(const WorldTriangle&)>& onTriangle);

}  // namespace modelgen
