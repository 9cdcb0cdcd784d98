/*
 * Walks a glTF scene depth first, multiplying each node's posed local matrix onto its parent's,
 * and reports nodes and world-space triangles through callbacks. A node is reported before its own
 * triangles and before its children. The pose is looked up by node name at each step, so moving a
 * joint carries everything below it.
 */
#include "tools/modelgen/scene_walk.h"

#include <glm/gtc/matrix_transform.hpp>

namespace modelgen {

namespace {

// A posed rotation or translation replaces the node's own value; whichever part the pose does not
// name keeps the node's. The edit is made on a copy, leaving the model untouched for other poses.
mat4 PosedMatrix(const tinygltf::Node& node, const Pose& pose) {
    auto euler = pose.eulerDegrees.find(node.name);
    auto moved = pose.translation.find(node.name);
    if (euler == pose.eulerDegrees.end() && moved == pose.translation.end())
        return LocalMatrix(node);
    tinygltf::Node posed = node;
    if (moved != pose.translation.end())
        posed.translation = {moved->second.x, moved->second.y, moved->second.z};
    if (euler != pose.eulerDegrees.end()) {
        // The engine's order: z first, then x, then y.
        vec3 r = glm::radians(euler->second);
        // Quaternion products apply from right to left, so z stands last to act first.
        quat q = glm::angleAxis(r.y, vec3(0, 1, 0)) * glm::angleAxis(r.x, vec3(1, 0, 0)) *
                 glm::angleAxis(r.z, vec3(0, 0, 1));
        posed.rotation = {q.x, q.y, q.z, q.w};
    }
    return LocalMatrix(posed);
}

void Primitive(const tinygltf::Model& model, const tinygltf::Primitive& primitive,
               const mat4& world, const std::function<void(const WorldTriangle&)>& onTriangle) {
    std::vector<vec4> positions = ReadFloats(model, primitive.attributes.at("POSITION"));
    // Without normals a vertex points up, and without colours it is white. Attributes that are
    // present must have an entry for each position, as one index reads all three arrays.
    std::vector<vec4> normals(positions.size(), vec4(0.f, 1.f, 0.f, 0.f));
    std::vector<vec4> colours(positions.size(), vec4(1.f));
    if (auto n = primitive.attributes.find("NORMAL"); n != primitive.attributes.end())
        normals = ReadFloats(model, n->second);
    if (auto c = primitive.attributes.find("COLOR_0"); c != primitive.attributes.end())
        colours = ReadFloats(model, c->second);
    // These values stand when the primitive has no material: no colour change, no glow and an
    // empty name.
    vec4 base(1.f);
    vec3 emissive(0.f);
    std::string material;
    if (primitive.material >= 0) {
        const tinygltf::Material& m = model.materials.at(size_t(primitive.material));
        const auto& f = m.pbrMetallicRoughness.baseColorFactor;
        base = vec4(float(f[0]), float(f[1]), float(f[2]), float(f[3]));
        emissive = vec3(float(m.emissiveFactor[0]), float(m.emissiveFactor[1]),
                        float(m.emissiveFactor[2]));
        material = m.name;
    }
    std::vector<uint32_t> indices;
    if (primitive.indices >= 0) {
        indices = ReadIndices(model, primitive.indices);
    } else {
        // Unindexed vertices are used in stored order.
        for (uint32_t i = 0; i < positions.size(); ++i) indices.push_back(i);
    }
    // The inverse transpose keeps normals perpendicular under uneven scale. With x doubled, a
    // surface direction (1, 1) becomes (2, 1) and its normal (1, -1) becomes (0.5, -1), still at
    // right angles. The world matrix must be invertible.
    glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(world)));
    // Takes indices in threes and ignores one or two left over.
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        WorldTriangle t;
        for (int k = 0; k < 3; ++k) {
            uint32_t v = indices[i + size_t(k)];
            t.position[size_t(k)] = vec3(world * vec4(vec3(positions[v]), 1.f));
            t.normal[size_t(k)] = glm::normalize(normalMatrix * vec3(normals[v]));
            t.colour[size_t(k)] = base * colours[v];
        }
        t.emissive = emissive;
        t.material = material;
        onTriangle(t);
    }
}

void Walk(const tinygltf::Model& model, int index, const mat4& parent,
          const std::string& parentPath, const Pose& pose,
          const std::function<void(const WalkedNode&)>& onNode,
          const std::function<void(const WorldTriangle&)>& onTriangle) {
    const tinygltf::Node& node = model.nodes.at(size_t(index));
    mat4 world = parent * PosedMatrix(node, pose);
    // Roots have no leading slash, giving paths such as "Rig/Hips/Spine".
    std::string path = parentPath.empty() ? node.name : parentPath + "/" + node.name;
    // Either callback may be empty, so a caller can ask for nodes or triangles alone.
    if (onNode) onNode({path, &node, world});
    if (node.mesh >= 0 && onTriangle)
        for (const tinygltf::Primitive& primitive : model.meshes.at(size_t(node.mesh)).primitives)
            Primitive(model, primitive, world, onTriangle);
    for (int child : node.children) Walk(model, child, world, path, pose, onNode, onTriangle);
}

}  // namespace

void WalkScene(const tinygltf::Model& model, const mat4& base, const Pose& pose,
               const std::function<void(const WalkedNode&)>& onNode,
               const std::function<void(const WorldTriangle&)>& onTriangle) {
    // A negative default scene means none is set, and the first is used. A model with no scenes
    // makes at() throw.
    int scene = model.defaultScene >= 0 ? model.defaultScene : 0;
    // The base matrix sits above each root, which lets a caller place a whole model at a joint.
    for (int root : model.scenes.at(size_t(scene)).nodes)
        Walk(model, root, base, "", pose, onNode, onTriangle);
}

}  // namespace modelgen
