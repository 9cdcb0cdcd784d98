/*
 * Turns a Model into binary glTF and parses such bytes back into a checked tinygltf model. On the
 * way out, each mesh part is snapped and appended to a single buffer through a BufferWriter, which
 * hands back the accessor indices that its primitive stores. On the way in, the node graph is
 * checked first and then each primitive, by running the same read functions that later callers
 * use, so a problem surfaces at load time as a ModelError that names the source.
 */
#include "tools/modelgen/gltf_io.h"

#include <fmt/format.h>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <cstring>
#include <limits>
#include <sstream>

namespace modelgen {

namespace {

// Appends data to buffer 0 of the model it was given and describes it with views and accessors. It
// keeps a reference, so the model must outlive it. Returned indices stay valid because entries are
// only appended.
class BufferWriter {
  public:
    // The one buffer has to exist before the first View call, which addresses buffers[0] directly.
    explicit BufferWriter(tinygltf::Model& out) : out_(out) { out_.buffers.resize(1); }

    // Copies the bytes in and returns the index of the new view. Zero padding first brings the
    // start to a multiple of 4, as float and uint32 data need: after three uint16 indices the
    // buffer holds 6 bytes, so two zeros are added and the next view starts at 8.
    int View(const void* data, std::size_t bytes, int target) {
        auto& buffer = out_.buffers[0].data;
        while (buffer.size() % 4 != 0) buffer.push_back(0);
        tinygltf::BufferView view;
        view.buffer = 0;
        // Taken after the padding and before the insert, so it points at the first copied byte.
        view.byteOffset = buffer.size();
        view.byteLength = bytes;
        view.target = target;
        const auto* begin = static_cast<const unsigned char*>(data);
        buffer.insert(buffer.end(), begin, begin + bytes);
        out_.bufferViews.push_back(view);
        return int(out_.bufferViews.size() - 1);
    }

    // Writes the items as tightly packed floats, so T must be exactly `components` floats with no
    // padding. With `bounds`, the smallest and largest value per component are stored as well;
    // glTF demands these for POSITION.
    template <class T>
    int Accessor(const std::vector<T>& items, int type, int components, bool bounds) {
        tinygltf::Accessor accessor;
        accessor.bufferView =
            View(items.data(), items.size() * sizeof(T), TINYGLTF_TARGET_ARRAY_BUFFER);
        accessor.componentType = TINYGLTF_COMPONENT_TYPE_FLOAT;
        accessor.count = items.size();
        accessor.type = type;
        if (bounds) {
            // Starting from the opposite extremes lets the first item replace both values.
            accessor.minValues.assign(size_t(components), std::numeric_limits<double>::max());
            accessor.maxValues.assign(size_t(components), std::numeric_limits<double>::lowest());
            for (const T& item : items) {
                for (int i = 0; i < components; ++i) {
                    accessor.minValues[size_t(i)] =
                        std::min(accessor.minValues[size_t(i)], double(item[i]));
                    accessor.maxValues[size_t(i)] =
                        std::max(accessor.maxValues[size_t(i)], double(item[i]));
                }
            }
        }
        out_.accessors.push_back(accessor);
        return int(out_.accessors.size() - 1);
    }

    // Picks the narrower index type by vertex count, not by the indices used. With 65535 vertices
    // the highest index is 65534, which leaves 65535 free: glTF forbids that value in uint16
    // indices because it means primitive restart. From 65536 vertices on, uint32 is used.
    int Indices(const std::vector<uint32_t>& indices, std::size_t vertexCount) {
        tinygltf::Accessor accessor;
        if (vertexCount <= 65535) {
            // Narrowing loses nothing as long as each index is below vertexCount.
            std::vector<uint16_t> shorts(indices.begin(), indices.end());
            accessor.bufferView =
                View(shorts.data(), shorts.size() * 2, TINYGLTF_TARGET_ELEMENT_ARRAY_BUFFER);
            accessor.componentType = TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT;
        } else {
            accessor.bufferView =
                View(indices.data(), indices.size() * 4, TINYGLTF_TARGET_ELEMENT_ARRAY_BUFFER);
            accessor.componentType = TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT;
        }
        accessor.count = indices.size();
        accessor.type = TINYGLTF_TYPE_SCALAR;
        out_.accessors.push_back(accessor);
        return int(out_.accessors.size() - 1);
    }

  private:
    tinygltf::Model& out_;
};

std::vector<double> Doubles(const float* values, int count) {
    return std::vector<double>(values, values + count);
}

tinygltf::Material ToMaterial(const Material& material) {
    tinygltf::Material out;
    out.name = material.name;
    // Snapping works on copies, since the source material is const. It rounds colours to the same
    // grid as the vertex colours.
    vec4 base = material.baseColour;
    vec3 emissive = material.emissive;
    for (int i = 0; i < 4; ++i) base[i] = SnapColour(base[i]);
    for (int i = 0; i < 3; ++i) emissive[i] = SnapColour(emissive[i]);
    out.pbrMetallicRoughness.baseColorFactor = Doubles(glm::value_ptr(base), 4);
    out.pbrMetallicRoughness.metallicFactor = 0.0;
    out.pbrMetallicRoughness.roughnessFactor = 0.9;
    out.emissiveFactor = Doubles(glm::value_ptr(emissive), 3);
    return out;
}

tinygltf::Primitive ToPrimitive(BufferWriter& writer, const MeshPart& part) {
    // The part is const, so a copy is snapped. Snapping comes before VertexNormals so that the
    // normals are computed from the very positions that are written.
    Mesh mesh = part.mesh;
    Snap(mesh);
    tinygltf::Primitive out;
    out.mode = TINYGLTF_MODE_TRIANGLES;
    out.material = part.material;
    out.attributes["POSITION"] = writer.Accessor(mesh.positions, TINYGLTF_TYPE_VEC3, 3, true);
    out.attributes["NORMAL"] = writer.Accessor(VertexNormals(mesh), TINYGLTF_TYPE_VEC3, 3, false);
    out.attributes["COLOR_0"] = writer.Accessor(mesh.colours, TINYGLTF_TYPE_VEC4, 4, false);
    out.indices = writer.Indices(mesh.indices, mesh.positions.size());
    return out;
}

// Returns the address of the accessor's first element, after checking that its last one still lies
// inside the view and the view inside the buffer. A negative index becomes a huge size_t, so at()
// throws std::out_of_range, which FromGlb turns into a ModelError.
const unsigned char* AccessorData(const tinygltf::Model& model, int index,
                                  std::size_t elementBytes) {
    const tinygltf::Accessor& accessor = model.accessors.at(size_t(index));
    const tinygltf::BufferView& view = model.bufferViews.at(size_t(accessor.bufferView));
    const tinygltf::Buffer& buffer = model.buffers.at(size_t(view.buffer));
    // A stride of 0 means that elements are tightly packed.
    std::size_t stride = view.byteStride ? view.byteStride : elementBytes;
    // The last element needs only its own bytes, not a whole stride. Ten float VEC3 with stride 16
    // need 9 * 16 + 12 = 156 bytes after the accessor's offset. An empty accessor needs none,
    // which also keeps count - 1 from wrapping round.
    std::size_t need =
        accessor.count ? accessor.byteOffset + (accessor.count - 1) * stride + elementBytes : 0;
    if (need > view.byteLength || view.byteOffset + view.byteLength > buffer.data.size())
        throw ModelError(fmt::format("accessor {} reaches past its buffer", index));
    return buffer.data.data() + view.byteOffset + accessor.byteOffset;
}

// Requires POSITION and takes its count as the vertex count that the other known attributes must
// match. Attributes with other names are passed over unchecked.
void CheckPrimitive(const tinygltf::Model& model, const tinygltf::Primitive& primitive) {
    auto position = primitive.attributes.find("POSITION");
    if (position == primitive.attributes.end()) throw ModelError("a primitive has no POSITION");
    std::size_t vertices = model.accessors.at(size_t(position->second)).count;
    for (const auto& [name, accessor] : primitive.attributes) {
        if (name == "POSITION" || name == "NORMAL" || name == "COLOR_0") {
            if (model.accessors.at(size_t(accessor)).count != vertices)
                throw ModelError(fmt::format("{} has another vertex count than POSITION", name));
            // The values are discarded; the call is made for the type and range checks that throw.
            ReadFloats(model, accessor);
        }
    }
    if (primitive.indices >= 0) {
        // Reading the indices checks their type and extent, and the loop then checks each value
        // against the vertex count.
        for (uint32_t i : ReadIndices(model, primitive.indices))
            if (i >= vertices)
                throw ModelError(fmt::format("index {} is past the {} vertices", i, vertices));
    }
}

// Every reference in range and the nodes a forest, so that walking the scene cannot fail.
void CheckStructure(const tinygltf::Model& model) {
    auto inRange = [](int index, std::size_t size) {
        return index >= 0 && std::size_t(index) < size;
    };
    // How often each node is listed as a child, over all nodes. A count of 0 marks a possible
    // root.
    std::vector<int> parents(model.nodes.size(), 0);
    for (std::size_t n = 0; n < model.nodes.size(); ++n) {
        const tinygltf::Node& node = model.nodes[n];
        if (node.mesh != -1 && !inRange(node.mesh, model.meshes.size()))
            throw ModelError(
                fmt::format("node '{}' shows mesh {}, which does not exist", node.name, node.mesh));
        for (int child : node.children) {
            if (!inRange(child, model.nodes.size()))
                throw ModelError(
                    fmt::format("node '{}' has child {}, which does not exist", node.name, child));
            // The count rises before it is compared, so the second listing of a child throws. The
            // extra test is for a node that lists itself, whose count would be only 1.
            if (++parents[size_t(child)] > 1 || child == int(n))
                throw ModelError(fmt::format("node '{}' has more than one parent",
                                             model.nodes[size_t(child)].name));
        }
    }
    for (const tinygltf::Mesh& mesh : model.meshes)
        for (const tinygltf::Primitive& primitive : mesh.primitives)
            if (primitive.material != -1 && !inRange(primitive.material, model.materials.size()))
                throw ModelError(fmt::format("mesh '{}' uses material {}, which does not exist",
                                             mesh.name, primitive.material));
    // A scene root must have no parent, otherwise a walk from the roots could reach it by two
    // paths.
    for (const tinygltf::Scene& scene : model.scenes)
        for (int root : scene.nodes)
            if (!inRange(root, model.nodes.size()) || parents[size_t(root)] != 0)
                throw ModelError(fmt::format("scene root {} is no node without a parent", root));
    // With one parent each, the nodes that no parentless node reaches form loops.
    std::vector<bool> reached(model.nodes.size(), false);
    // A depth-first walk from the parentless nodes. It ends without testing `reached`, since a
    // node with at most one parent is pushed at most once. If nodes 0 and 1 are each other's
    // child, both have a parent, neither is pushed, and node 0 is reported below.
    std::vector<int> stack;
    for (std::size_t n = 0; n < model.nodes.size(); ++n)
        if (parents[n] == 0) stack.push_back(int(n));
    while (!stack.empty()) {
        int n = stack.back();
        stack.pop_back();
        reached[size_t(n)] = true;
        stack.insert(stack.end(), model.nodes[size_t(n)].children.begin(),
                     model.nodes[size_t(n)].children.end());
    }
    for (std::size_t n = 0; n < model.nodes.size(); ++n)
        if (!reached[n])
            throw ModelError(fmt::format("node '{}' is part of a loop", model.nodes[n].name));
}

}  // namespace

// Nodes and materials are copied in order, one to one, so the indices in children, roots and
// part.material remain right in the output without any translation.
std::string ToGlb(const Model& model) {
    tinygltf::Model out;
    out.asset.version = "2.0";
    out.asset.generator = "immune-modelgen";
    BufferWriter writer(out);
    for (const Material& material : model.materials) out.materials.push_back(ToMaterial(material));
    for (const Node& node : model.nodes) {
        tinygltf::Node gltfNode;
        gltfNode.name = node.name;
        gltfNode.children = node.children;
        // Defaults are left out: glTF reads an absent translation or rotation as none.
        if (node.translation != vec3(0.f))
            gltfNode.translation = Doubles(glm::value_ptr(node.translation), 3);
        // The quat constructor takes w first, while glTF stores x, y, z, w.
        if (node.rotation != quat(1.f, 0.f, 0.f, 0.f))
            gltfNode.rotation = {node.rotation.x, node.rotation.y, node.rotation.z,
                                 node.rotation.w};
        // A node without parts keeps tinygltf's mesh index of -1. Otherwise its parts become the
        // primitives of one mesh, which gets the node's name.
        if (!node.parts.empty()) {
            tinygltf::Mesh mesh;
            mesh.name = node.name;
            for (const MeshPart& part : node.parts)
                mesh.primitives.push_back(ToPrimitive(writer, part));
            out.meshes.push_back(mesh);
            gltfNode.mesh = int(out.meshes.size() - 1);
        }
        out.nodes.push_back(gltfNode);
    }
    tinygltf::Scene scene;
    scene.nodes = model.roots;
    out.scenes.push_back(scene);
    out.defaultScene = 0;

    std::ostringstream stream;
    tinygltf::TinyGLTF gltf;
    // The two flags turn pretty printing off and binary output on.
    if (!gltf.WriteGltfSceneToStream(&out, stream, false, true))
        throw ModelError("the glTF writer failed");
    return stream.str();
}

tinygltf::Model FromGlb(const std::string& bytes, const std::string& source) {
    tinygltf::Model model;
    tinygltf::TinyGLTF gltf;
    std::string error, warning;
    bool ok = gltf.LoadBinaryFromMemory(&model, &error, &warning,
                                        reinterpret_cast<const unsigned char*>(bytes.data()),
                                        unsigned(bytes.size()));
    // The parser may fail with only a warning set, so that text stands in for an empty error.
    if (!ok)
        throw ModelError(fmt::format("{}: not a binary glTF model: {}", source,
                                     error.empty() ? warning : error));
    if (model.scenes.empty()) throw ModelError(fmt::format("{}: has no scene", source));
    // The structure check runs first, so bad nodes are reported before any vertex data is read.
    // Messages from the checks lack the file name, and the handlers put `source` in front.
    try {
        CheckStructure(model);
        for (const tinygltf::Mesh& mesh : model.meshes)
            for (const tinygltf::Primitive& primitive : mesh.primitives)
                CheckPrimitive(model, primitive);
    } catch (const std::out_of_range&) {
        throw ModelError(fmt::format("{}: refers to a missing accessor, view or buffer", source));
    } catch (const ModelError& e) {
        throw ModelError(fmt::format("{}: {}", source, e.what()));
    }
    return model;
}

// Accepts only float VEC3 and VEC4 and honours the view's stride, so interleaved data can be read
// too.
std::vector<vec4> ReadFloats(const tinygltf::Model& model, int index) {
    const tinygltf::Accessor& accessor = model.accessors.at(size_t(index));
    int components = accessor.type == TINYGLTF_TYPE_VEC3   ? 3
                     : accessor.type == TINYGLTF_TYPE_VEC4 ? 4
                                                           : 0;
    if (components == 0 || accessor.componentType != TINYGLTF_COMPONENT_TYPE_FLOAT)
        throw ModelError(fmt::format("accessor {} is not float VEC3 or VEC4", index));
    std::size_t element = std::size_t(components) * 4;
    const unsigned char* data = AccessorData(model, index, element);
    // Plain indexing is enough here, as AccessorData has already looked up this view with at().
    const auto& view = model.bufferViews[size_t(accessor.bufferView)];
    std::size_t stride = view.byteStride ? view.byteStride : element;
    // A VEC3 overwrites only x, y and z, so w stays 1: a position can be multiplied by a matrix as
    // a point, and a colour is opaque.
    std::vector<vec4> result(accessor.count, vec4(0.f, 0.f, 0.f, 1.f));
    for (std::size_t i = 0; i < accessor.count; ++i)
        std::memcpy(&result[i], data + i * stride, element);
    return result;
}

// Widens uint16 indices to uint32 so that callers handle one type. Other component types, uint8
// included, are refused.
std::vector<uint32_t> ReadIndices(const tinygltf::Model& model, int index) {
    const tinygltf::Accessor& accessor = model.accessors.at(size_t(index));
    std::size_t element = accessor.componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT ? 2
                          : accessor.componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT ? 4
                                                                                           : 0;
    if (element == 0 || accessor.type != TINYGLTF_TYPE_SCALAR)
        throw ModelError(fmt::format("accessor {} is not uint16 or uint32 indices", index));
    const unsigned char* data = AccessorData(model, index, element);
    std::vector<uint32_t> result(accessor.count);
    for (std::size_t i = 0; i < accessor.count; ++i) {
        if (element == 2) {
            uint16_t v;
            // memcpy avoids reading through a pointer that may not be aligned for the type.
            std::memcpy(&v, data + i * 2, 2);
            result[i] = v;
        } else {
            std::memcpy(&result[i], data + i * 4, 4);
        }
    }
    return result;
}

mat4 LocalMatrix(const tinygltf::Node& node) {
    // A full matrix takes precedence over the separate fields. Both glTF and glm store it column
    // by column, so the 16 values copy straight across.
    if (node.matrix.size() == 16) {
        mat4 m;
        for (int i = 0; i < 16; ++i) glm::value_ptr(m)[i] = float(node.matrix[size_t(i)]);
        return m;
    }
    // Builds translation * rotation * scale, so a point is scaled first and moved last. With scale
    // 2 and translation (1, 0, 0), the point (1, 0, 0) goes to (3, 0, 0). An absent field is
    // skipped and acts as the identity.
    mat4 m(1.f);
    if (node.translation.size() == 3)
        m = glm::translate(m, vec3(node.translation[0], node.translation[1], node.translation[2]));
    if (node.rotation.size() == 4)
        m *= glm::mat4_cast(quat(float(node.rotation[3]), float(node.rotation[0]),
                                 float(node.rotation[1]), float(node.rotation[2])));
    if (node.scale.size() == 3)
        m = glm::scale(m, vec3(node.scale[0], node.scale[1], node.scale[2]));
    return m;
}

}  // namespace modelgen
