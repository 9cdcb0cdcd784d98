#pragma once
// Writes small glTF binaries for the tests: named nodes in a hierarchy, each with a box mesh of
// one material colour (linear, as glTF stores it).

#include "engine/core/math.h"

#include <string>
#include <vector>

namespace render_test {

struct GlbNode {
    std::string name;
    int parent = -1;
    engine::vec3 position{0.f};
    bool hasMesh = true;
    engine::vec3 boxSize{0.5f};
    engine::vec4 linearColor{1.f};
    bool withVertexColors = false;  // COLOR_0 of half grey
    bool shortIndices = true;       // uint16, else uint32
};

void WriteGlb(const std::string& path, const std::vector<GlbNode>& nodes);

}  // namespace render_test
