/*
 * Registers the fields that data can set on the two mesh components, and turns a filter's built-in
 * shape name into its shared mesh on Awake.
 */
#include "engine/render/mesh_filter.h"

#include "engine/data/codec.h"

#include "engine/core/object.h"

#include <stdexcept>

IMMUNE_REGISTER(engine::MeshFilter) {
    type.Field("mesh", &engine::MeshFilter::mesh);
}

IMMUNE_REGISTER(engine::MeshRenderer) {
    type.Field("material", &engine::MeshRenderer::sharedMaterial)
        .Field("castShadows", &engine::MeshRenderer::castShadows);
}

namespace engine {

void MeshFilter::Awake() {
    // A mesh given through SetMesh before this wins over the name.
    if (mesh.empty() || handle_) return;
    handle_ = BuiltinMesh(mesh);
    if (!handle_)
        throw std::invalid_argument("no built-in mesh named '" + mesh +
                                    "' (Quad, Cube, Sphere, Cylinder)");
}

}  // namespace engine
