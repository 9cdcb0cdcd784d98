/*
 * Builds indexed triangle meshes and prepares them for writing. Positions and colours are parallel
 * arrays that grow together in AddVertex, and sharing or splitting vertices decides how smooth the
 * derived normals are.
 */
#include "tools/modelgen/mesh.h"

#include <cmath>

namespace modelgen {

uint32_t Mesh::AddVertex(vec3 position, vec4 colour) {
    positions.push_back(position);
    colours.push_back(colour);
    return uint32_t(positions.size() - 1);
}

void Mesh::AddTriangle(uint32_t a, uint32_t b, uint32_t c) {
    indices.insert(indices.end(), {a, b, c});
}

void Facet(Mesh& mesh, std::size_t firstIndex) {
    // AddVertex leaves `indices` alone, so the loop bound holds. The old vertices stay in the
    // arrays, even those that no triangle uses any more.
    for (std::size_t i = firstIndex; i < mesh.indices.size(); ++i) {
        uint32_t source = mesh.indices[i];
        mesh.indices[i] = mesh.AddVertex(mesh.positions[source], mesh.colours[source]);
    }
}

float SnapColour(float channel) {
    // Dividing by a power of two adds no rounding error of its own. For example, 0.3 * 65536 =
    // 19660.8 rounds to 19661 and gives about 0.300003.
    return std::round(channel * 65536.f) / 65536.f;
}

void Snap(Mesh& mesh) {
    constexpr float kGrid = 16384.f;
    for (vec3& p : mesh.positions) p = glm::round(p * kGrid) / kGrid;
    for (vec4& c : mesh.colours)
        c = {SnapColour(c.x), SnapColour(c.y), SnapColour(c.z), SnapColour(c.w)};
}

std::vector<vec3> VertexNormals(const Mesh& mesh) {
    std::vector<vec3> sums(mesh.positions.size(), vec3(0.f));
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        uint32_t a = mesh.indices[i], b = mesh.indices[i + 1], c = mesh.indices[i + 2];
        // The cross product is twice as long as the triangle's area, so adding it unnormalised
        // weights larger triangles more.
        vec3 n = glm::cross(mesh.positions[b] - mesh.positions[a],
                            mesh.positions[c] - mesh.positions[a]);
        sums[a] += n;
        sums[b] += n;
        sums[c] += n;
    }
    for (vec3& n : sums) {
        float length = std::sqrt(glm::dot(n, n));
        // The threshold keeps unused vertices and collapsed triangles from dividing by zero.
        n = length > 1e-12f ? n / length : vec3(0.f, 1.f, 0.f);
    }
    return sums;
}

}  // namespace modelgen
