#pragma once
// Triangle meshes as the CPU keeps them. The device uploads a mesh once and again only after
// MarkChanged; meshes are shared by handle between every filter that shows them.

#include "engine/core/math.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct Bounds {
    vec3 min{0.f};
    vec3 max{0.f};
    vec3 Center() const { return (min + max) * 0.5f; }
    vec3 Size() const { return max - min; }
};

class Mesh {
  public:
    std::string name;
    std::vector<vec3> positions;
    std::vector<vec3> normals;      // one per position, or empty (drawn as facing up)
    std::vector<vec4> colors;       // linear, one per position, or empty (white)
    std::vector<vec2> uvs;          // one per position, or empty
    std::vector<uint32_t> indices;  // three per triangle

    int VertexCount() const { return int(positions.size()); }
    int TriangleCount() const { return int(indices.size() / 3); }
    Bounds ComputeBounds() const;
    // ComputeBounds, worked out again only after MarkChanged.
    const Bounds& CachedBounds() const;
    // Throws std::invalid_argument naming the mesh when attribute lengths or indices disagree.
    void Validate() const;

    // Tells the device to upload again after an edit.
    void MarkChanged() { ++version_; }
    uint64_t Version() const { return version_; }
    // Unique for the life of the process, so caches never confuse two meshes.
    uint64_t Id() const { return id_; }

    Mesh();

  private:
    uint64_t version_ = 0;
    uint64_t id_;
    mutable Bounds bounds_;
    mutable uint64_t boundsVersion_ = ~0ull;
};

using MeshHandle = std::shared_ptr<const Mesh>;

// Shapes every game needs: "Quad" (1x1 in x/z, facing up), "Cube" (1x1x1), "Sphere"
// (radius 0.5), "Cylinder" (radius 0.5, height 1, base at 0). Null for another name.
MeshHandle BuiltinMesh(std::string_view name);

}  // namespace engine
