#pragma once
// Triangle meshes as the shape builders make them: positions and linear colours per vertex,
// counter-clockwise triangles seen from outside. Normals are derived from the final positions,
// so a shape is smooth where its triangles share vertices and faceted where they do not.

#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

namespace modelgen {

using glm::mat4;
using glm::vec2;
using glm::vec3;
using glm::vec4;

struct Mesh {
    std::vector<vec3> positions;
    std::vector<vec4> colours;
    std::vector<uint32_t> indices;

    uint32_t AddVertex(vec3 position, vec4 colour);
    void AddTriangle(uint32_t a, uint32_t b, uint32_t c);
    std::size_t TriangleCount() const { return indices.size() / 3; }
};

// Gives every triangle from `firstIndex` on its own three vertices: a faceted look.
void Facet(Mesh& mesh, std::size_t firstIndex);

// Positions snapped to a 1/16384 m grid and colours to 1/65536, so that the last bits of sin,
// cos and pow on another machine do not change the written bytes.
void Snap(Mesh& mesh);
float SnapColour(float channel);

// Area-weighted vertex normals from the triangles; a vertex on no real triangle points up.
std::vector<vec3> VertexNormals(const Mesh& mesh);

}  // namespace modelgen
