/*
 * Generates the built-in shapes, and gives a mesh its id, its bounding box and its consistency
 * check. The shapes are made once, on the first BuiltinMesh call, and handed out from a static
 * table as shared handles to const meshes. The cached box is tied to the version counter: code
 * that edits positions must call MarkChanged before the next CachedBounds, or it gets the old box.
 */
#include "engine/render/mesh.h"

#include <atomic>
#include <cmath>
#include <map>
#include <stdexcept>

namespace engine {

namespace {

// Atomic, so meshes constructed on different threads at once still draw different ids.
std::atomic<uint64_t> nextMeshId{1};

// The corners go round the face so that (b - a) x (c - a) points along n; triangles a-b-c and
// a-c-d share the diagonal. Each quad adds its own four vertices, since a corner where cube faces
// meet needs a different normal for each face.
void AddQuad(Mesh& m, vec3 a, vec3 b, vec3 c, vec3 d, vec3 n) {
    const auto base = uint32_t(m.positions.size());
    for (vec3 p : {a, b, c, d}) {
        m.positions.push_back(p);
        m.normals.push_back(n);
    }
    m.uvs.insert(m.uvs.end(), {{0.f, 0.f}, {1.f, 0.f}, {1.f, 1.f}, {0.f, 1.f}});
    m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

MeshHandle MakeQuad() {
    auto m = std::make_shared<Mesh>();
    m->name = "Quad";
    AddQuad(*m, {-0.5f, 0.f, -0.5f}, {-0.5f, 0.f, 0.5f}, {0.5f, 0.f, 0.5f}, {0.5f, 0.f, -0.5f},
            kUp);
    return m;
}

MeshHandle MakeCube() {
    auto m = std::make_shared<Mesh>();
    m->name = "Cube";
    const float h = 0.5f;
    // Each face counter-clockwise seen from outside.
    AddQuad(*m, {h, -h, -h}, {h, h, -h}, {h, h, h}, {h, -h, h}, {1, 0, 0});
    AddQuad(*m, {-h, -h, h}, {-h, h, h}, {-h, h, -h}, {-h, -h, -h}, {-1, 0, 0});
    AddQuad(*m, {-h, h, -h}, {-h, h, h}, {h, h, h}, {h, h, -h}, {0, 1, 0});
    AddQuad(*m, {-h, -h, h}, {-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {0, -1, 0});
    AddQuad(*m, {h, -h, h}, {h, h, h}, {-h, h, h}, {-h, -h, h}, {0, 0, 1});
    AddQuad(*m, {-h, -h, -h}, {-h, h, -h}, {h, h, -h}, {h, -h, -h}, {0, 0, -1});
    return m;
}

// A grid of 13 by 19 vertices. The last column lands on the first again but with u = 1 instead of
// 0, so the texture does not run backwards across the seam.
MeshHandle MakeSphere() {
    auto m = std::make_shared<Mesh>();
    m->name = "Sphere";
    const int rings = 12, sectors = 18;
    for (int r = 0; r <= rings; ++r) {
        float phi = float(M_PI) * float(r) / rings;
        for (int s = 0; s <= sectors; ++s) {
            float theta = 2.f * float(M_PI) * float(s) / sectors;
            vec3 n{std::sin(phi) * std::cos(theta), std::cos(phi), std::sin(phi) * std::sin(theta)};
            m->positions.push_back(n * 0.5f);
            m->normals.push_back(n);
            m->uvs.push_back({float(s) / sectors, 1.f - float(r) / rings});
        }
    }
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < sectors; ++s) {
            // b lies one ring below a; with 19 vertices to a row, r = 1 and s = 2 give a = 21 and
            // b = 40. In the rows touching the poles one triangle of each pair has no area.
            uint32_t a = uint32_t(r * (sectors + 1) + s), b = a + uint32_t(sectors + 1);
            m->indices.insert(m->indices.end(), {a, a + 1, b, b, a + 1, b + 1});
        }
    return m;
}

MeshHandle MakeCylinder() {
    auto m = std::make_shared<Mesh>();
    m->name = "Cylinder";
    const int sectors = 18;
    // Each sector stands alone with 10 vertices: four for the side with outward normals and six
    // for the caps with vertical ones, so the rim shades as a hard edge.
    for (int s = 0; s < sectors; ++s) {
        float t0 = 2.f * float(M_PI) * float(s) / sectors,
              t1 = 2.f * float(M_PI) * float(s + 1) / sectors;
        vec3 a{std::cos(t0) * 0.5f, 0.f, std::sin(t0) * 0.5f},
            b{std::cos(t1) * 0.5f, 0.f, std::sin(t1) * 0.5f};
        vec3 up{0.f, 1.f, 0.f};
        const auto base = uint32_t(m->positions.size());
        m->positions.insert(m->positions.end(), {a, a + up, b + up, b});
        vec3 na = glm::normalize(vec3(a.x, 0, a.z)), nb = glm::normalize(vec3(b.x, 0, b.z));
        m->normals.insert(m->normals.end(), {na, na, nb, nb});
        m->uvs.insert(m->uvs.end(), 4, vec2(0.f));
        m->indices.insert(m->indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
        // Caps: a fan from the centre of each end.
        const auto cap = uint32_t(m->positions.size());
        m->positions.insert(m->positions.end(), {up, b + up, a + up, vec3(0.f), a, b});
        m->normals.insert(m->normals.end(), {up, up, up, -up, -up, -up});
        m->uvs.insert(m->uvs.end(), 6, vec2(0.f));
        m->indices.insert(m->indices.end(), {cap, cap + 1, cap + 2, cap + 3, cap + 4, cap + 5});
    }
    return m;
}

}  // namespace

Mesh::Mesh() : id_(nextMeshId++) {}

const Bounds& Mesh::CachedBounds() const {
    // boundsVersion_ starts at the largest 64-bit value and version_ at 0, so the first call
    // computes.
    if (boundsVersion_ != version_) {
        bounds_ = ComputeBounds();
        boundsVersion_ = version_;
    }
    return bounds_;
}

Bounds Mesh::ComputeBounds() const {
    if (positions.empty()) return {};
    // Starting from the first point keeps the origin out of a box that does not reach it.
    Bounds b{positions[0], positions[0]};
    for (vec3 p : positions) {
        b.min = glm::min(b.min, p);
        b.max = glm::max(b.max, p);
    }
    return b;
}

void Mesh::Validate() const {
    const size_t n = positions.size();
    auto check = [&](size_t count, const char* what) {
        if (count != 0 && count != n)
            throw std::invalid_argument("mesh '" + name + "': " + std::to_string(count) + " " +
                                        what + " for " + std::to_string(n) + " positions");
    };
    check(normals.size(), "normals");
    check(colors.size(), "colours");
    check(uvs.size(), "texture coordinates");
    if (indices.size() % 3 != 0)
        throw std::invalid_argument("mesh '" + name + "': " + std::to_string(indices.size()) +
                                    " indices do not make whole triangles");
    // With 4 positions, index 3 passes and 4 throws.
    for (uint32_t i : indices)
        if (i >= n)
            throw std::invalid_argument("mesh '" + name + "': index " + std::to_string(i) +
                                        " past its " + std::to_string(n) + " positions");
}

MeshHandle BuiltinMesh(std::string_view name) {
    static const std::map<std::string, MeshHandle, std::less<>> meshes = {
        {"Quad", MakeQuad()},
        {"Cube", MakeCube()},
        {"Sphere", MakeSphere()},
        {"Cylinder", MakeCylinder()}};
    auto it = meshes.find(name);
    return it == meshes.end() ? nullptr : it->second;
}

}  // namespace engine
