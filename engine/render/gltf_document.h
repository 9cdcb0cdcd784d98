#pragma once
// The part of a glTF 2.0 binary (.glb) that models use, read and checked before anything is
// built from it: every index names something the file holds, every accessor lies inside its
// buffer view and every view inside its buffer (overflow-safe), the node graph is a forest of
// bounded size and depth. Whatever reads a GltfDocument may index and slice it without checks.

#include "engine/core/math.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::gltf {

inline constexpr size_t kMaxNodes = 8192;
inline constexpr int kMaxNodeDepth = 64;

// Component types by their glTF codes.
enum class ComponentType : uint32_t {
    Byte = 5120,
    UnsignedByte = 5121,
    Short = 5122,
    UnsignedShort = 5123,
    UnsignedInt = 5125,
    Float = 5126,
};

struct Accessor {
    ComponentType componentType = ComponentType::Float;
    int components = 1;  // 1 for SCALAR, 3 for VEC3 ...
    bool normalized = false;
    uint64_t count = 0;
    // Inside the buffer: where element 0 starts and how far apart elements are.
    const uint8_t* data = nullptr;
    size_t stride = 0;

    size_t ElementSize() const;
    const uint8_t* Element(uint64_t i) const { return data + i * stride; }
};

struct Primitive {
    std::optional<size_t> position, normal, color;  // accessors
    std::optional<size_t> indices;
    std::optional<size_t> material;
};

struct Mesh {
    std::string name;
    std::vector<Primitive> primitives;
};

struct Material {
    std::string name;
    vec4 baseColorFactor{1.f};  // linear
    vec3 emissiveFactor{0.f};   // linear
};

struct Node {
    std::string name;
    std::optional<size_t> mesh;
    std::vector<size_t> children;
    std::optional<mat4> matrix;
    vec3 translation{0.f};
    quat rotation = kIdentity;
    vec3 scale{1.f};
};

// A node of the default scene, in an order where parents come before their children.
struct SceneNode {
    size_t node;
    int parent;  // position of the parent in Document::scene, -1 for a root
};

// The accessors point into the buffers: a document moves, it is never copied.
struct Document {
    Document() = default;
    Document(Document&&) = default;
    Document& operator=(Document&&) = default;
    Document(const Document&) = delete;
    Document& operator=(const Document&) = delete;

    std::vector<Accessor> accessors;
    std::vector<Mesh> meshes;
    std::vector<Material> materials;
    std::vector<Node> nodes;
    // Depth first from the default scene's roots, children in their order. Without scenes, the
    // roots are the nodes that have no parent.
    std::vector<SceneNode> scene;

    // The buffers' bytes, which the accessors point into.
    std::vector<std::string> buffers;
};

// Reads an external buffer by its uri (a plain relative path); throws std::runtime_error with
// the reason when it may not or cannot be read.
using BufferReader = std::function<std::string(const std::string& uri)>;

// Throws std::runtime_error saying what is wrong and where ("nodes/3/mesh: ..."), without the
// file's name.
Document ReadGlb(std::string_view bytes, const BufferReader& readBuffer);

}  // namespace engine::gltf
