/*
 * Turns a glTF binary into a flat list of nodes with poses, meshes and materials, and keeps the
 * result per file name. LoadModel parses the file, makes all its materials, then walks the
 * hierarchy from the roots, using Reader to copy accessor data into meshes and ReadPose for the
 * local poses. A failed parse and Reader::Fail both throw std::runtime_error with the file's name
 * in front; FindModel turns that into a warning and a null. FindModel and ClearModelCache share
 * one map under one mutex.
 */
#include "engine/render/model.h"

#include "engine/core/log.h"
#include "engine/render/render_assets.h"

#include <tiny_gltf.h>

#include <cmath>
#include <cstring>
#include <map>
#include <mutex>
#include <stdexcept>

namespace engine {

namespace {

// glTF stores colour factors linear; materials take sRGB.
float LinearToSrgb(double c) {
    // A plain 1/2.2 power approximates the sRGB curve: 0.5 becomes about 0.73. Negatives are
    // raised to 0 first, since pow would give NaN for them; values above 1 are not cut off.
    return float(std::pow(std::max(0.0, c), 1.0 / 2.2));
}

struct Reader {
    const tinygltf::Model& gltf;
    const std::string& file;

    [[noreturn]] void Fail(const std::string& what) const {
        throw std::runtime_error(file + ": " + what);
    }

    // The bytes of element i of an accessor, checked against its buffer.
    const unsigned char* Element(const tinygltf::Accessor& a, size_t i, size_t elementSize) const {
        if (a.bufferView < 0 || size_t(a.bufferView) >= gltf.bufferViews.size())
            Fail("an accessor without a buffer view");
        const auto& view = gltf.bufferViews[size_t(a.bufferView)];
        if (view.buffer < 0 || size_t(view.buffer) >= gltf.buffers.size())
            Fail("a buffer view without a buffer");
        const auto& buffer = gltf.buffers[size_t(view.buffer)];
        // A stride of 0 means packed elements, one elementSize apart. With the view at 100, the
        // accessor at 12 and a stride of 24, element 2 starts at 100 + 12 + 48 = 160.
        const size_t stride = view.byteStride ? view.byteStride : elementSize;
        const size_t offset = view.byteOffset + a.byteOffset + i * stride;
        // Tested against the view's end as well, since an offset can lie within the buffer and
        // still be in another view's bytes.
        if (offset + elementSize > buffer.data.size() ||
            offset + elementSize > view.byteOffset + view.byteLength)
            Fail("an accessor reads past the end of its buffer");
        return buffer.data.data() + offset;
    }

    const tinygltf::Accessor& Accessor(int index, const char* what) const {
        if (index < 0 || size_t(index) >= gltf.accessors.size())
            Fail(std::string("no accessor for ") + what);
        return gltf.accessors[size_t(index)];
    }

    std::vector<vec3> Vec3s(int index, const char* what) const {
        const auto& a = Accessor(index, what);
        if (a.type != TINYGLTF_TYPE_VEC3 || a.componentType != TINYGLTF_COMPONENT_TYPE_FLOAT)
            Fail(std::string(what) + " must be float triples");
        std::vector<vec3> out(a.count);
        // Copied with memcpy because the raw bytes need not be aligned for floats.
        for (size_t i = 0; i < a.count; ++i) std::memcpy(&out[i], Element(a, i, 12), 12);
        return out;
    }

    std::vector<vec4> Colors(int index) const {
        const auto& a = Accessor(index, "COLOR_0");
        const int n = a.type == TINYGLTF_TYPE_VEC4 ? 4 : a.type == TINYGLTF_TYPE_VEC3 ? 3 : 0;
        if (n == 0) Fail("COLOR_0 must have 3 or 4 components");
        // Alpha starts at 1, so three-component colours come out opaque.
        std::vector<vec4> out(a.count, vec4(1.f));
        for (size_t i = 0; i < a.count; ++i) {
            for (int c = 0; c < n; ++c) {
                switch (a.componentType) {
                    case TINYGLTF_COMPONENT_TYPE_FLOAT: {
                        float f;
                        std::memcpy(&f, Element(a, i, size_t(n) * 4) + c * 4, 4);
                        out[i][c] = f;
                        break;
                    }
                    // Integer channels are scaled to 0..1: byte 51 gives 51 / 255 = 0.2, and short
                    // 65535 gives 1.
                    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
                        out[i][c] = float(Element(a, i, size_t(n))[c]) / 255.f;
                        break;
                    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
                        uint16_t s;
                        std::memcpy(&s, Element(a, i, size_t(n) * 2) + c * 2, 2);
                        out[i][c] = float(s) / 65535.f;
                        break;
                    }
                    default: Fail("COLOR_0 has an unsupported component type");
                }
            }
        }
        return out;
    }

    // Without an index accessor the vertices are taken in order: 6 vertices give 0 to 5, two
    // triangles. Stored widths are widened to 32 bits; values are not compared with vertexCount
    // here, LoadModel calls Mesh::Validate afterwards.
    std::vector<uint32_t> Indices(int index, size_t vertexCount) const {
        std::vector<uint32_t> out;
        if (index < 0) {
            for (size_t i = 0; i < vertexCount; ++i) out.push_back(uint32_t(i));
            return out;
        }
        const auto& a = Accessor(index, "indices");
        out.resize(a.count);
        for (size_t i = 0; i < a.count; ++i) {
            switch (a.componentType) {
                case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
                    uint16_t s;
                    std::memcpy(&s, Element(a, i, 2), 2);
                    out[i] = s;
                    break;
                }
                case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT:
                    std::memcpy(&out[i], Element(a, i, 4), 4);
                    break;
                case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: out[i] = *Element(a, i, 1); break;
                default: Fail("indices must be unsigned 8, 16 or 32 bit");
            }
        }
        return out;
    }

    // An index outside the file's list gives a plain material named Default, not an error;
    // LoadModel passes -1 to get it.
    std::shared_ptr<Material> MakeMaterial(int index) const {
        auto m = std::make_shared<Material>("Standard/Lit");
        if (index < 0 || size_t(index) >= gltf.materials.size()) {
            m->name = "Default";
            return m;
        }
        const auto& g = gltf.materials[size_t(index)];
        m->name = g.name.empty() ? "Material " + std::to_string(index) : g.name;
        const auto& f = g.pbrMetallicRoughness.baseColorFactor;
        if (f.size() == 4)
            m->SetColor(vec4(LinearToSrgb(f[0]), LinearToSrgb(f[1]), LinearToSrgb(f[2]), float(f[3])));
        const auto& e = g.emissiveFactor;
        if (e.size() == 3 && (e[0] > 0 || e[1] > 0 || e[2] > 0))
            m->SetColor("_EmissionColor", vec4(LinearToSrgb(e[0]), LinearToSrgb(e[1]), LinearToSrgb(e[2]), 1.f));
        return m;
    }
};

// A matrix takes precedence over separate translation, rotation and scale. Whichever of those
// three is absent keeps ModelNode's default.
void ReadPose(const tinygltf::Node& n, ModelNode& out) {
    if (n.matrix.size() == 16) {
        mat4 m;
        // Both sides are column-major, so value 13 lands in column 3, row 1: the y of the
        // translation.
        for (int i = 0; i < 16; ++i) m[i / 4][i % 4] = float(n.matrix[size_t(i)]);
        out.position = vec3(m[3]);
        // Each basis column's length is the scale on that axis. It is divided out below because
        // quat_cast expects a pure rotation.
        out.scale = {glm::length(vec3(m[0])), glm::length(vec3(m[1])), glm::length(vec3(m[2]))};
        const glm::mat3 r{vec3(m[0]) / out.scale.x, vec3(m[1]) / out.scale.y, vec3(m[2]) / out.scale.z};
        out.rotation = glm::quat_cast(r);
        return;
    }
    if (n.translation.size() == 3)
        out.position = {float(n.translation[0]), float(n.translation[1]), float(n.translation[2])};
    // glTF stores x, y, z, w, while the quat constructor takes w first.
    if (n.rotation.size() == 4)
        out.rotation = quat(float(n.rotation[3]), float(n.rotation[0]), float(n.rotation[1]),
                            float(n.rotation[2]));
    if (n.scale.size() == 3) out.scale = {float(n.scale[0]), float(n.scale[1]), float(n.scale[2])};
}

}  // namespace

// Among equal names the first in depth-first order wins. The pointer is valid only while the model
// lives.
const ModelNode* Model::FindNode(std::string_view nodeName) const {
    for (const auto& n : nodes)
        if (n.name == nodeName) return &n;
    return nullptr;
}

// Counts per part, so a glTF mesh shown by two nodes counts twice.
int64_t Model::TriangleCount() const {
    int64_t count = 0;
    for (const auto& n : nodes)
        for (const auto& p : n.parts) count += p.mesh->TriangleCount();
    return count;
}

std::shared_ptr<const Model> LoadModel(const std::filesystem::path& file) {
    const std::string name = file.string();
    tinygltf::TinyGLTF loader;
    tinygltf::Model gltf;
    std::string err, warn;
    if (!loader.LoadBinaryFromFile(&gltf, &err, &warn, name))
        throw std::runtime_error(name + ": " + (err.empty() ? "not a readable glTF binary" : err));
    Reader reader{gltf, name};

    // Kept in the file's order, so a primitive's material number indexes it directly and
    // primitives with the same number share one Material.
    std::vector<std::shared_ptr<Material>> materials;
    for (size_t i = 0; i < gltf.materials.size(); ++i) materials.push_back(reader.MakeMaterial(int(i)));
    std::shared_ptr<Material> fallback;

    auto model = std::make_shared<Model>();
    model->name = file.filename().string();
    // Depth first from the scene's roots, so that parents precede children.
    std::vector<int> roots;
    // A file that names no default scene shows its first one. Nodes that the chosen scene does not
    // reach are left out.
    const int sceneIndex = gltf.defaultScene >= 0 ? gltf.defaultScene : 0;
    if (size_t(sceneIndex) < gltf.scenes.size())
        roots = gltf.scenes[size_t(sceneIndex)].nodes;
    else
        for (size_t i = 0; i < gltf.nodes.size(); ++i) roots.push_back(int(i));
    std::vector<bool> visited(gltf.nodes.size(), false);
    std::function<void(int, int)> visit = [&](int index, int parent) {
        if (index < 0 || size_t(index) >= gltf.nodes.size()) reader.Fail("a node index out of range");
        // Without this a cycle would recurse without end, and a node listed under two parents
        // would be stored twice.
        if (visited[size_t(index)]) reader.Fail("node " + std::to_string(index) + " appears twice in the hierarchy");
        visited[size_t(index)] = true;
        const auto& g = gltf.nodes[size_t(index)];
        ModelNode node;
        node.name = g.name.empty() ? "Node " + std::to_string(index) : g.name;
        node.parent = parent;
        ReadPose(g, node);
        if (g.mesh >= 0) {
            if (size_t(g.mesh) >= gltf.meshes.size()) reader.Fail("node '" + node.name + "' names a missing mesh");
            const auto& gm = gltf.meshes[size_t(g.mesh)];
            for (size_t p = 0; p < gm.primitives.size(); ++p) {
                const auto& prim = gm.primitives[p];
                // A mode of -1 is an unset one, for which glTF's default is triangles.
                if (prim.mode != TINYGLTF_MODE_TRIANGLES && prim.mode != -1)
                    reader.Fail("mesh '" + gm.name + "' has a primitive that is not triangles");
                auto attr = [&](const char* key) {
                    auto it = prim.attributes.find(key);
                    return it == prim.attributes.end() ? -1 : it->second;
                };
                if (attr("POSITION") < 0) reader.Fail("mesh '" + gm.name + "' has no POSITION");
                // Built anew for each node, so two nodes naming the same glTF mesh hold separate
                // copies.
                auto mesh = std::make_shared<Mesh>();
                mesh->name = gm.name.empty() ? node.name : gm.name;
                mesh->positions = reader.Vec3s(attr("POSITION"), "POSITION");
                if (attr("NORMAL") >= 0) mesh->normals = reader.Vec3s(attr("NORMAL"), "NORMAL");
                if (attr("COLOR_0") >= 0) mesh->colors = reader.Colors(attr("COLOR_0"));
                mesh->indices = reader.Indices(prim.indices, mesh->positions.size());
                // Validate throws std::invalid_argument, but callers of LoadModel are promised
                // std::runtime_error naming the file; Fail converts one into the other.
                try {
                    mesh->Validate();
                } catch (const std::invalid_argument& e) {
                    reader.Fail(e.what());
                }
                std::shared_ptr<Material> material;
                if (prim.material >= 0 && size_t(prim.material) < materials.size())
                    material = materials[size_t(prim.material)];
                else {
                    if (!fallback) fallback = reader.MakeMaterial(-1);
                    material = fallback;
                }
                node.parts.push_back({std::move(mesh), std::move(material)});
            }
        }
        // The index in the model, which can differ from the one in the file, so children must be
        // given this one as parent. If root 3 comes first with leaf children 0 and 2, the three
        // are stored as 0, 1 and 2, and both children get parent 0.
        const int self = int(model->nodes.size());
        model->nodes.push_back(std::move(node));
        for (int child : g.children) visit(child, self);
    };
    for (int r : roots) visit(r, -1);
    return model;
}

namespace {

struct ModelCache {
    std::mutex mutex;
    std::map<std::string, std::shared_ptr<const Model>, std::less<>> models;
};

ModelCache& Cache() {
    static ModelCache cache;
    return cache;
}

}  // namespace

std::shared_ptr<const Model> FindModel(std::string_view fileName) {
    ModelCache& cache = Cache();
    // Held through the load as well, so a second thread asking for the same file waits for the
    // cached result instead of reading it again. LoadModel must not call back into FindModel, as
    // std::mutex is not recursive.
    std::lock_guard lock(cache.mutex);
    if (auto it = cache.models.find(fileName); it != cache.models.end()) return it->second;
    std::shared_ptr<const Model> model;
    const auto path = RenderAssets::Resolve(std::filesystem::path("models") / std::string(fileName));
    // A model not made yet is a debug note (tests and tools run without art); a file that is
    // there but broken is a fault.
    if (!std::filesystem::exists(path)) {
        LogDebug("model '{}' is not there ({}); its objects draw nothing", fileName, path.string());
    } else {
        try {
            model = LoadModel(path);
        } catch (const std::exception& e) {
            LogWarning("model '{}' cannot be shown: {}", fileName, e.what());
        }
    }
    // Null is stored too, so a file added or repaired later is not seen until ClearModelCache.
    cache.models.emplace(std::string(fileName), model);
    return model;
}

// Models still held elsewhere live on through their shared_ptr; the next FindModel reads the file
// again and returns a different object.
void ClearModelCache() {
    ModelCache& cache = Cache();
    std::lock_guard lock(cache.mutex);
    cache.models.clear();
}

}  // namespace engine
