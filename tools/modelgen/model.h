#pragma once
// A model before it becomes a glTF file: materials and a hierarchy of named nodes, each with at
// most one mesh made of one part per material.

#include "tools/modelgen/mesh.h"

#include <glm/gtc/quaternion.hpp>

#include <string>
#include <vector>

namespace modelgen {

using glm::quat;

struct Material {
    std::string name;
    vec4 baseColour{1.f};  // linear; multiplies the vertex colours
    vec3 emissive{0.f};    // linear
};

struct MeshPart {
    int material = 0;
    Mesh mesh;
};

struct Node {
    std::string name;
    vec3 translation{0.f};
    quat rotation{1.f, 0.f, 0.f, 0.f};
    std::vector<MeshPart> parts;
    std::vector<int> children;
};

struct Model {
    std::vector<Material> materials;
    std::vector<Node> nodes;
    std::vector<int> roots;

    int AddMaterial(Material material);
    // A node under `parent` (-1: a root); returns its index. Indices stay valid, references do not.
    int AddNode(std::string name, int parent = -1, vec3 translation = vec3(0.f));
    // Adds `mesh` to the part of `node` drawn with `material`.
    void AddPart(int node, int material, const Mesh& mesh);
};

// One node named `node` carrying `mesh` in the vertex-coloured material "paint".
Model PaintedModel(const std::string& node, const Mesh& mesh);

// sRGB colour as 0xRRGGBB to linear RGBA.
vec4 Linear(uint32_t srgb, float alpha = 1.f);

}  // namespace modelgen
