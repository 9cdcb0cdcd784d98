/*
 * Assembles a model from materials, nodes and mesh parts that refer to each other by index, and
 * converts sRGB colours to the linear values they use.
 */
#include "tools/modelgen/model.h"

#include <algorithm>
#include <cmath>

namespace modelgen {

int Model::AddMaterial(Material material) {
    materials.push_back(std::move(material));
    return int(materials.size() - 1);
}

int Model::AddNode(std::string name, int parent, vec3 translation) {
    Node node;
    node.name = std::move(name);
    node.translation = translation;
    nodes.push_back(std::move(node));
    // The parent is looked up only after the push_back, which may move the nodes in memory.
    int index = int(nodes.size() - 1);
    (parent < 0 ? roots : nodes[size_t(parent)].children).push_back(index);
    return index;
}

void Model::AddPart(int node, int material, const Mesh& mesh) {
    auto& parts = nodes[size_t(node)].parts;
    auto part = std::find_if(parts.begin(), parts.end(),
                             [&](const MeshPart& p) { return p.material == material; });
    if (part == parts.end()) {
        parts.push_back({material, mesh});
        return;
    }
    // Appended indices must skip the vertices already present: if the part holds 4, the new mesh's
    // index 0 becomes 4.
    auto offset = uint32_t(part->mesh.positions.size());
    part->mesh.positions.insert(part->mesh.positions.end(), mesh.positions.begin(),
                                mesh.positions.end());
    part->mesh.colours.insert(part->mesh.colours.end(), mesh.colours.begin(), mesh.colours.end());
    for (uint32_t i : mesh.indices) part->mesh.indices.push_back(i + offset);
}

Model PaintedModel(const std::string& node, const Mesh& mesh) {
    Model model;
    int paint = model.AddMaterial({"paint", vec4(1.f), vec3(0.f)});
    model.AddPart(model.AddNode(node), paint, mesh);
    return model;
}

vec4 Linear(uint32_t srgb, float alpha) {
    // Masking keeps the lowest byte, so the shifts below need no masks. For 0x3D7BFF the red byte
    // is 0x3D = 61, or 0.239 as a fraction, which becomes about 0.047 linear.
    auto channel = [](uint32_t byte) {
        float c = float(byte & 0xFF) / 255.f;
        return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
    };
    return {channel(srgb >> 16), channel(srgb >> 8), channel(srgb), alpha};
}

}  // namespace modelgen
