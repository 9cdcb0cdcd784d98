/*
 * Streams the mesh as text in one pass: the vertex lists come first and the faces last, referring
 * back to those lists by number.
 */
#include "game/track/obj_writer.h"

#include <fmt/format.h>
#include <fmt/ostream.h>

namespace game {

void WriteObj(std::ostream& out, const RoadMesh& mesh, std::string_view objectName,
              std::string_view material) {
    fmt::print(out, "# road mesh: {} vertices, {} triangles\n", mesh.positions.size(),
               mesh.indices.size() / 3);
    fmt::print(out, "o {}\n", objectName);
    if (!material.empty()) fmt::print(out, "usemtl {}\n", material);
    for (const auto& p : mesh.positions) fmt::print(out, "v {} {} {}\n", p.x, p.y, p.z);
    for (const auto& uv : mesh.uvs) fmt::print(out, "vt {} {}\n", uv.x, uv.y);
    for (const auto& n : mesh.normals) fmt::print(out, "vn {} {} {}\n", n.x, n.y, n.z);
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        // One number serves all three lists because they run in parallel; indices 0, 4, 5 become
        // 1/1/1 5/5/5 6/6/6.
        std::uint32_t a = mesh.indices[i] + 1, b = mesh.indices[i + 1] + 1,
                      c = mesh.indices[i + 2] + 1;
        fmt::print(out, "f {0}/{0}/{0} {1}/{1}/{1} {2}/{2}/{2}\n", a, b, c);
    }
}

}  // namespace game
