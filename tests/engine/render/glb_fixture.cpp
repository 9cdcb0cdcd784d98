/*
 * Builds a small glTF scene in memory from a list of nodes and writes it as one binary file, so
 * render tests can load models with known shapes and colours. Each node that asks for a mesh gets
 * a box with its own material, centred on the node. Vertex and index data is appended to a single
 * buffer; a view marks its bytes, an accessor gives them a type, and the primitive refers to the
 * accessor by index. Nodes keep the order of the input list, so parent indices carry over
 * unchanged.
 */
#include "tests/engine/render/glb_fixture.h"

#include <tiny_gltf.h>

#include <cstring>
#include <stdexcept>

namespace render_test {

namespace {

// Copies the bytes to the end of the shared buffer and returns the index of the view over them.
// The start is first padded to a multiple of 4, since glTF wants data aligned to its component
// size: a buffer of 6 bytes grows to 8 before the offset is taken.
int AddView(tinygltf::Model& m, const void* data, size_t bytes, int target) {
    auto& buffer = m.buffers[0].data;
    while (buffer.size() % 4) buffer.push_back(0);
    const size_t offset = buffer.size();
    buffer.resize(offset + bytes);
    std::memcpy(buffer.data() + offset, data, bytes);
    tinygltf::BufferView view;
    view.buffer = 0;
    view.byteOffset = offset;
    view.byteLength = bytes;
    view.target = target;
    m.bufferViews.push_back(view);
    return int(m.bufferViews.size() - 1);
}

// The count is in elements, not bytes or floats: 72 position floats are 24 VEC3 elements. The
// accessor starts at the beginning of its view.
int AddAccessor(tinygltf::Model& m, int view, int componentType, size_t count, int type) {
    tinygltf::Accessor a;
    a.bufferView = view;
    a.componentType = componentType;
    a.count = count;
    a.type = type;
    m.accessors.push_back(a);
    return int(m.accessors.size() - 1);
}

}  // namespace

// A parent must come before its children in the list, because its node is looked up while the
// child is being added. A negative parent makes a root of the scene. Throws std::runtime_error
// when the file cannot be written.
void WriteGlb(const std::string& path, const std::vector<GlbNode>& nodes) {
    tinygltf::Model m;
    m.asset.version = "2.0";
    m.buffers.resize(1);
    tinygltf::Scene scene;
    for (size_t i = 0; i < nodes.size(); ++i) {
        const GlbNode& n = nodes[i];
        tinygltf::Node node;
        node.name = n.name;
        node.translation = {n.position.x, n.position.y, n.position.z};
        if (n.hasMesh) {
            std::vector<float> positions, normals, colors;
            std::vector<uint32_t> indices;
            const engine::vec3 h = n.boxSize * 0.5f;
            const engine::vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
            for (int a = 0; a < 3; ++a)
                for (float sign : {1.f, -1.f}) {
                    const engine::vec3 normal = axes[a] * sign;
                    // Only u takes the sign, so u cross v equals the outward normal on both sides
                    // of an axis. Flipping v as well would turn three of the faces inside out.
                    const engine::vec3 u = axes[(a + 1) % 3] * sign, v = axes[(a + 2) % 3];
                    // Faces do not share vertices, as each needs its own flat normal, giving 24
                    // vertices and 36 indices. The second face starts at base 4 and uses 4, 5, 6
                    // and 4, 6, 7.
                    const auto base = uint32_t(positions.size() / 3);
                    for (auto [su, sv] :
                         {std::pair{-1.f, -1.f}, {1.f, -1.f}, {1.f, 1.f}, {-1.f, 1.f}}) {
                        // With boxSize (2, 4, 6), h is (1, 2, 3), and the first corner of the +x
                        // face is (1, -1, -1) * h = (1, -2, -3).
                        const engine::vec3 p = (normal + u * su + v * sv) * h;
                        positions.insert(positions.end(), {p.x, p.y, p.z});
                        normals.insert(normals.end(), {normal.x, normal.y, normal.z});
                        colors.insert(colors.end(), {0.5f, 0.5f, 0.5f, 1.f});
                    }
                    indices.insert(indices.end(),
                                   {base, base + 1, base + 2, base, base + 2, base + 3});
                }
            tinygltf::Primitive prim;
            prim.mode = TINYGLTF_MODE_TRIANGLES;
            const size_t count = positions.size() / 3;
            prim.attributes["POSITION"] = AddAccessor(
                m, AddView(m, positions.data(), positions.size() * 4, TINYGLTF_TARGET_ARRAY_BUFFER),
                TINYGLTF_COMPONENT_TYPE_FLOAT, count, TINYGLTF_TYPE_VEC3);
            // glTF requires bounds on POSITION. This must directly follow the call that adds the
            // accessor, while it is still the last one.
            m.accessors.back().minValues = {-h.x, -h.y, -h.z};
            m.accessors.back().maxValues = {h.x, h.y, h.z};
            prim.attributes["NORMAL"] = AddAccessor(
                m, AddView(m, normals.data(), normals.size() * 4, TINYGLTF_TARGET_ARRAY_BUFFER),
                TINYGLTF_COMPONENT_TYPE_FLOAT, count, TINYGLTF_TYPE_VEC3);
            if (n.withVertexColors)
                prim.attributes["COLOR_0"] = AddAccessor(
                    m, AddView(m, colors.data(), colors.size() * 4, TINYGLTF_TARGET_ARRAY_BUFFER),
                    TINYGLTF_COMPONENT_TYPE_FLOAT, count, TINYGLTF_TYPE_VEC4);
            if (n.shortIndices) {
                // Narrowing loses nothing, as the highest index is 23.
                std::vector<uint16_t> shorts(indices.begin(), indices.end());
                prim.indices = AddAccessor(m,
                                           AddView(m, shorts.data(), shorts.size() * 2,
                                                   TINYGLTF_TARGET_ELEMENT_ARRAY_BUFFER),
                                           TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT, shorts.size(),
                                           TINYGLTF_TYPE_SCALAR);
            } else {
                prim.indices = AddAccessor(m,
                                           AddView(m, indices.data(), indices.size() * 4,
                                                   TINYGLTF_TARGET_ELEMENT_ARRAY_BUFFER),
                                           TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT, indices.size(),
                                           TINYGLTF_TYPE_SCALAR);
            }
            tinygltf::Material material;
            material.name = n.name + "Material";
            material.pbrMetallicRoughness.baseColorFactor = {n.linearColor.x, n.linearColor.y,
                                                             n.linearColor.z, n.linearColor.w};
            m.materials.push_back(material);
            prim.material = int(m.materials.size() - 1);
            tinygltf::Mesh mesh;
            mesh.name = n.name + "Mesh";
            mesh.primitives.push_back(prim);
            m.meshes.push_back(mesh);
            node.mesh = int(m.meshes.size() - 1);
        }
        m.nodes.push_back(node);
        // The index i is valid for the node just pushed because every input node adds exactly one.
        if (n.parent < 0)
            scene.nodes.push_back(int(i));
        else
            m.nodes[size_t(n.parent)].children.push_back(int(i));
    }
    m.scenes.push_back(scene);
    m.defaultScene = 0;
    tinygltf::TinyGLTF writer;
    // The flags embed images and buffers, turn off pretty printing and choose the binary form, so
    // the result is a single file.
    if (!writer.WriteGltfSceneToFile(&m, path, true, true, false, true))
        throw std::runtime_error("cannot write " + path);
}

}  // namespace render_test
