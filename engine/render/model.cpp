/*
 * Loads a .glb file into a Model: a list of nodes with poses, each carrying the mesh parts and
 * materials it shows. LoadModel reads the bytes, has them parsed into a document, then walks the
 * scene's nodes; a Builder converts a glTF mesh the first time a node needs it and reuses the
 * result afterwards. The Builder also keeps running totals of vertices, indices and parts, which
 * cap what one model may expand to. Problems found here are raised as std::runtime_error, which
 * LoadModel catches to put the file's path in front.
 */
#include "engine/render/model.h"

#include "engine/data/asset_file.h"
#include "engine/data/json_file.h"
#include "engine/render/gltf_document.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>

namespace engine {

namespace {

// 32 MiB, applied to the model file and to each external buffer separately.
constexpr std::uintmax_t kMaxModelBytes = 32u << 20;
// What one model may decode to, whatever its buffers share between meshes and nodes.
constexpr uint64_t kMaxVertices = 1u << 21;
constexpr uint64_t kMaxIndices = 1u << 23;
constexpr size_t kMaxParts = 4096;

// glTF stores colour factors linear; materials take sRGB.
float LinearToSrgb(float c) {
    // A plain 2.2 power, so 0.5 becomes about 0.73. Negatives are raised to 0 first because pow
    // would give NaN for them; values above 1 stay above 1.
    return float(std::pow(std::max(0.0, double(c)), 1.0 / 2.2));
}

template <class T>
T Load(const uint8_t* at) {
    // Copied rather than cast, since an element in a byte buffer need not be aligned for T.
    T v;
    std::memcpy(&v, at, sizeof v);
    return v;
}

std::shared_ptr<Material> MakeMaterial(const gltf::Material* g, size_t index) {
    auto m = std::make_shared<Material>("Standard/Lit");
    if (!g) {
        m->name = "Default";
        return m;
    }
    m->name = g->name.empty() ? "Material " + std::to_string(index) : g->name;
    const vec4 f = g->baseColorFactor;
    // Alpha is not a colour value, so it goes through unconverted.
    m->SetColor(vec4(LinearToSrgb(f.x), LinearToSrgb(f.y), LinearToSrgb(f.z), f.w));
    const vec3 e = g->emissiveFactor;
    if (e.x > 0 || e.y > 0 || e.z > 0)
        m->SetColor("_EmissionColor",
                    vec4(LinearToSrgb(e.x), LinearToSrgb(e.y), LinearToSrgb(e.z), 1.f));
    return m;
}

// Builds the meshes of a checked document, each glTF mesh once, within the model's budget.
class Builder {
  public:
    explicit Builder(const gltf::Document& doc) : doc_(doc), meshes_(doc.meshes.size()) {
        for (size_t i = 0; i < doc.materials.size(); ++i)
            materials_.push_back(MakeMaterial(&doc.materials[i], i));
    }

    // The reference stays good because meshes_ gets its full size in the constructor and never
    // grows. Parts are counted on every call, reused or not: a mesh of 3 parts shown by 10 nodes
    // spends 30 of the 4096.
    const std::vector<ModelPart>& Parts(size_t meshIndex) {
        auto& parts = meshes_[meshIndex];
        if (!parts) parts = MakeParts(meshIndex);
        partCount_ += parts->size();
        if (partCount_ > kMaxParts)
            throw std::runtime_error(
                fmt::format("the nodes show more than {} mesh parts", kMaxParts));
        return *parts;
    }

  private:
    // Makes one part per primitive. Accessor and material indices are used without a range check
    // and the position is taken as present, so the document must already have been checked.
    std::vector<ModelPart> MakeParts(size_t meshIndex) {
        const gltf::Mesh& gm = doc_.meshes[meshIndex];
        std::vector<ModelPart> parts;
        for (size_t p = 0; p < gm.primitives.size(); ++p) {
            const gltf::Primitive& prim = gm.primitives[p];
            const std::string where = fmt::format("meshes/{}/primitives/{}", meshIndex, p);
            auto mesh = std::make_shared<Mesh>();
            mesh->name = gm.name.empty() ? "Mesh " + std::to_string(meshIndex) : gm.name;
            mesh->positions = Vec3s(*prim.position, where + "/attributes/POSITION");
            if (prim.normal) mesh->normals = Vec3s(*prim.normal, where + "/attributes/NORMAL");
            if (prim.color) mesh->colors = Colors(*prim.color);
            mesh->indices = Indices(prim.indices, mesh->positions.size());
            try {
                mesh->Validate();
            } catch (const std::invalid_argument& e) {
                // std::invalid_argument is a logic_error, which LoadModel's handler would not
                // catch; the new error also says which primitive failed.
                throw std::runtime_error(where + ": " + e.what());
            }
            parts.push_back({std::move(mesh), MaterialFor(prim.material)});
        }
        return parts;
    }

    // Positions, normals and colours all draw on the one vertex total, so 1000 vertices with all
    // three spend 3000.
    const gltf::Accessor& Budgeted(size_t index, uint64_t& used, uint64_t limit, const char* what) {
        const gltf::Accessor& a = doc_.accessors[index];
        // Subtracting avoids the overflow that adding a huge count could cause, and used never
        // exceeds limit, so the difference cannot wrap. With 2,000,000 vertices used, 97,152
        // remain and an accessor of 100,000 is refused before memory is set aside for it.
        if (a.count > limit - used)
            throw std::runtime_error(fmt::format("the meshes need more than {} {}", limit, what));
        used += a.count;
        return a;
    }

    std::vector<vec3> Vec3s(size_t index, const std::string& where) {
        const gltf::Accessor& a = Budgeted(index, vertices_, kMaxVertices, "vertices");
        std::vector<vec3> out(size_t(a.count));
        for (uint64_t i = 0; i < a.count; ++i) {
            vec3& v = out[size_t(i)];
            std::memcpy(&v, a.Element(i), sizeof v);
            if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z))
                throw std::runtime_error(
                    fmt::format("{}: element {} is not a finite number", where, i));
        }
        return out;
    }

    std::vector<vec4> Colors(size_t index) {
        const gltf::Accessor& a = Budgeted(index, vertices_, kMaxVertices, "vertices");
        // Filled with white so that a three-component colour keeps alpha 1.
        std::vector<vec4> out(size_t(a.count), vec4(1.f));
        // Bytes per component: three 16-bit values make 6 bytes, so width is 2.
        const size_t width = a.ElementSize() / size_t(a.components);
        for (uint64_t i = 0; i < a.count; ++i) {
            const uint8_t* e = a.Element(i);
            for (int c = 0; c < a.components; ++c) {
                const uint8_t* at = e + size_t(c) * width;
                float& v = out[size_t(i)][c];
                switch (a.componentType) {
                    case gltf::ComponentType::Float:
                        v = std::clamp(Load<float>(at), 0.f, 1.f);
                        break;
                    case gltf::ComponentType::UnsignedShort:
                        v = float(Load<uint16_t>(at)) / 65535.f;
                        break;
                    default:
                        // Integer colours are normalised by their type's maximum: byte 51 becomes
                        // 0.2.
                        v = float(*at) / 255.f;
                        break;
                }
            }
        }
        return out;
    }

    std::vector<uint32_t> Indices(std::optional<size_t> index, size_t vertexCount) {
        std::vector<uint32_t> out;
        // Without an index list the vertices are taken in order, three to a triangle; these
        // generated indices count against the budget too.
        if (!index) {
            if (vertexCount > kMaxIndices - indices_)
                throw std::runtime_error(
                    fmt::format("the meshes need more than {} indices", kMaxIndices));
            indices_ += vertexCount;
            out.resize(vertexCount);
            for (size_t i = 0; i < vertexCount; ++i) out[i] = uint32_t(i);
            return out;
        }
        const gltf::Accessor& a = Budgeted(*index, indices_, kMaxIndices, "indices");
        out.resize(size_t(a.count));
        for (uint64_t i = 0; i < a.count; ++i) {
            const uint8_t* e = a.Element(i);
            // Narrow types widen to 32 bits; whether an index is in range is left to Validate in
            // MakeParts.
            switch (a.componentType) {
                case gltf::ComponentType::UnsignedShort:
                    out[size_t(i)] = Load<uint16_t>(e);
                    break;
                case gltf::ComponentType::UnsignedInt:
                    out[size_t(i)] = Load<uint32_t>(e);
                    break;
                default:
                    out[size_t(i)] = *e;
                    break;
            }
        }
        return out;
    }

    std::shared_ptr<Material> MaterialFor(std::optional<size_t> index) {
        if (index) return materials_[*index];
        if (!fallback_) fallback_ = MakeMaterial(nullptr, 0);
        return fallback_;
    }

    const gltf::Document& doc_;
    std::vector<std::optional<std::vector<ModelPart>>> meshes_;
    std::vector<std::shared_ptr<Material>> materials_;
    std::shared_ptr<Material> fallback_;
    uint64_t vertices_ = 0, indices_ = 0;
    size_t partCount_ = 0;
};

void ReadPose(const gltf::Node& n, ModelNode& out) {
    if (n.matrix) {
        const mat4& m = *n.matrix;
        out.position = vec3(m[3]);
        // The first three columns are the scaled axes: a column (0, 0, 2) gives scale 2 and unit
        // axis (0, 0, 1). If a scale is zero the division is skipped and the rotation keeps
        // ModelNode's default.
        out.scale = {glm::length(vec3(m[0])), glm::length(vec3(m[1])), glm::length(vec3(m[2]))};
        if (out.scale.x > 0.f && out.scale.y > 0.f && out.scale.z > 0.f) {
            const glm::mat3 r{vec3(m[0]) / out.scale.x, vec3(m[1]) / out.scale.y,
                              vec3(m[2]) / out.scale.z};
            out.rotation = glm::quat_cast(r);
        }
        return;
    }
    out.position = n.translation;
    out.rotation = n.rotation;
    out.scale = n.scale;
}

// An external buffer: a plain relative path beside the model, which stays inside the model's
// folder once links are followed.
gltf::BufferReader BesideModel(const std::filesystem::path& file) {
    return [folder = file.parent_path()](const std::string& uri) {
        const std::filesystem::path relative(uri);
        // A colon can mark a URI scheme or a drive, a backslash can separate folders, and percent
        // escapes are not decoded here, so all three are refused.
        const bool plain = uri.find_first_of(":\\%") == std::string::npos;
        const auto resolved =
            plain ? ResolveInside(folder.empty() ? "." : folder, relative) : std::nullopt;
        if (!resolved) throw std::runtime_error("'" + uri + "' is not a file beside the model");
        AssetFileRead read = ReadAssetFile(*resolved, kMaxModelBytes);
        if (!read.bytes) throw std::runtime_error("'" + uri + "' " + read.error);
        return std::move(*read.bytes);
    };
}

}  // namespace

// An empty result means the name is accepted. Five characters leave at least one before the
// extension: "a.glb" passes, while "sub/a.glb", ".a.glb" and "a.GLB" do not.
std::string ModelNameProblem(std::string_view name) {
    const bool plain =
        !name.empty() && name.front() != '.' && name.find_first_of("/\\") == std::string_view::npos;
    if (!plain || name.size() < 5 || name.substr(name.size() - 4) != ".glb")
        return "'" + std::string(name) + "' is not the file name of a .glb in models/";
    return {};
}

// The first match in node order wins if names repeat. The pointer goes into nodes, so it lasts
// only while that vector is left alone.
const ModelNode* Model::FindNode(std::string_view nodeName) const {
    for (const auto& n : nodes)
        if (n.name == nodeName) return &n;
    return nullptr;
}

int64_t Model::TriangleCount() const {
    int64_t count = 0;
    // Counted per showing: a 100-triangle mesh on two nodes adds 200.
    for (const auto& n : nodes)
        for (const auto& p : n.parts) count += p.mesh->TriangleCount();
    return count;
}

std::shared_ptr<const Model> LoadModel(const std::filesystem::path& file) {
    const std::string name = file.string();
    try {
        AssetFileRead read = ReadAssetFile(file, kMaxModelBytes);
        if (!read.bytes) throw std::runtime_error(read.error);
        const gltf::Document doc = gltf::ReadGlb(*read.bytes, BesideModel(file));
        // builder keeps a reference to doc, so doc must outlive it.
        Builder builder(doc);
        auto model = std::make_shared<Model>();
        model->name = file.filename().string();
        model->nodes.reserve(doc.scene.size());
        for (const gltf::SceneNode& s : doc.scene) {
            const gltf::Node& g = doc.nodes[s.node];
            ModelNode node;
            node.name = g.name.empty() ? "Node " + std::to_string(s.node) : g.name;
            node.parent = s.parent;
            ReadPose(g, node);
            if (g.mesh) node.parts = builder.Parts(*g.mesh);
            model->nodes.push_back(std::move(node));
        }
        return model;
    } catch (const std::runtime_error& e) {
        throw std::runtime_error(name + ": " + e.what());
    }
}

}  // namespace engine
