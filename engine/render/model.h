#pragma once
// A model read from a glTF 2.0 binary (.glb, see gltf_document.h for what is checked): named nodes
// in a hierarchy, each with its local pose and the meshes it shows. Meshes keep POSITION, NORMAL
// and COLOR_0 (linear) with uint16 or uint32 indices; materials take baseColorFactor and the
// emissive factor (both converted to sRGB material colours, "_Color" and "_EmissionColor").

#include "engine/core/math.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct ModelPart {
    MeshHandle mesh;
    std::shared_ptr<Material> material;
};

struct ModelNode {
    std::string name;
    int parent = -1;  // index into nodes, -1 for a root
    vec3 position{0.f};
    quat rotation = kIdentity;
    vec3 scale{1.f};
    std::vector<ModelPart> parts;
};

struct Model {
    std::string name;
    // Parents come before their children.
    std::vector<ModelNode> nodes;

    const ModelNode* FindNode(std::string_view nodeName) const;
    int64_t TriangleCount() const;
};

// Reads a .glb (its buffers in the file or in files beside it); throws std::runtime_error naming
// the file and what is wrong with it.
std::shared_ptr<const Model> LoadModel(const std::filesystem::path& file);

// Why a model name cannot name a file in models/, or empty: a plain file name ending in ".glb".
std::string ModelNameProblem(std::string_view name);

}  // namespace engine
