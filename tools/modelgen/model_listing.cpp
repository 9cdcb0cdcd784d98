/*
 * Describes a loaded model as JSON by walking its scene twice, once for nodes and once for
 * triangles in world space. The node pass collects paths, primitives and the triangle total; the
 * triangle pass only widens the bounds. Materials are then listed straight from the model, whether
 * or not a primitive uses them.
 */
#include "tools/modelgen/model_listing.h"

#include "tools/modelgen/scene_walk.h"

#include <limits>

namespace modelgen {

namespace {

nlohmann::json Primitive(const tinygltf::Model& model, const tinygltf::Primitive& primitive) {
    nlohmann::json out;
    // A negative index means that no material is set, which is listed as an empty name.
    out["material"] =
        primitive.material >= 0 ? model.materials.at(size_t(primitive.material)).name : "";
    out["attributes"] = nlohmann::json::array();
    for (const auto& [name, accessor] : primitive.attributes) out["attributes"].push_back(name);
    std::size_t count = 0;
    if (primitive.indices >= 0) {
        const tinygltf::Accessor& indices = model.accessors.at(size_t(primitive.indices));
        out["indices"] = indices.componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT ? "uint16"
                         : indices.componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT ? "uint32"
                                                                                         : "other";
        count = indices.count;
    } else {
        out["indices"] = "none";
        // Without indices, each run of three vertices is a triangle, so the vertex count takes the
        // place of the index count.
        count = model.accessors.at(size_t(primitive.attributes.at("POSITION"))).count;
    }
    // Whole triangles only: 10 indices give 3.
    out["triangles"] = count / 3;
    return out;
}

}  // namespace

nlohmann::json DescribeModel(const tinygltf::Model& model) {
    nlohmann::json out;
    // Set to an array at once, so that an empty list prints as [] and not as null.
    out["nodes"] = nlohmann::json::array();
    std::size_t total = 0;
    WalkScene(
        model, mat4(1.f), {},
        [&](const WalkedNode& walked) {
            const tinygltf::Node& node = *walked.node;
            nlohmann::json entry{{"path", walked.path}};
            // The fourth column of the world matrix is the node's origin in world space.
            vec3 world(walked.world[3]);
            entry["world"] = {world.x, world.y, world.z};
            entry["primitives"] = nlohmann::json::array();
            if (node.mesh >= 0) {
                for (const tinygltf::Primitive& p : model.meshes.at(size_t(node.mesh)).primitives) {
                    entry["primitives"].push_back(Primitive(model, p));
                    // Reads back the count just stored. It is added per visited node, so a mesh
                    // shown by two nodes counts twice.
                    total += entry["primitives"].back()["triangles"].get<std::size_t>();
                }
            }
            out["nodes"].push_back(entry);
        },
        nullptr);
    // Starting from the opposite extremes lets the first corner set both bounds. Without any
    // triangle these start values are what gets listed.
    vec3 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
    WalkScene(model, mat4(1.f), {}, nullptr, [&](const WorldTriangle& t) {
        for (vec3 p : t.position) {
            lo = glm::min(lo, p);
            hi = glm::max(hi, p);
        }
    });
    out["triangles"] = total;
    out["min"] = {lo.x, lo.y, lo.z};
    out["max"] = {hi.x, hi.y, hi.z};
    out["materials"] = nlohmann::json::array();
    for (const tinygltf::Material& m : model.materials) {
        const auto& base = m.pbrMetallicRoughness.baseColorFactor;
        out["materials"].push_back(
            {{"name", m.name}, {"baseColor", base}, {"emissive", m.emissiveFactor}});
    }
    return out;
}

}  // namespace modelgen
