/*
 * Builds the road once in Start: the track comes from the TrackInfo on the same object,
 * BuildRoadMesh makes the geometry, and a copy of it goes to the object's filter and renderer. A
 * missing TrackInfo or a refused mesh throws before any component is added.
 */
#include "game/track/road_renderer.h"

#include "engine/core/object.h"
#include "engine/data/codec.h"
#include "engine/render/mesh_filter.h"
#include "game/track/road_mesh.h"
#include "game/track/track_info.h"

#include <stdexcept>

IMMUNE_REGISTER(game::RoadRenderer) {
    type.Field("profile", &game::RoadRenderer::profile)
        .Field("material", &game::RoadRenderer::material)
        .Field("resolution", &game::RoadRenderer::resolution);
}

namespace game {

void RoadRenderer::Start() {
    auto* info = object().GetComponent<TrackInfo>();
    if (!info) throw std::runtime_error("no TrackInfo on this object to build the road from");
    const RoadMesh road = BuildRoadMesh(info->Track, *profile, resolution);
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->name = object().name + " road";
    mesh->positions = road.positions;
    mesh->normals = road.normals;
    mesh->uvs = road.uvs;
    mesh->indices = road.indices;
    // A filter or renderer already on the object is reused; one is added only where none is found.
    auto* filter = object().GetComponent<engine::MeshFilter>();
    if (!filter) filter = &object().AddComponent<engine::MeshFilter>();
    filter->SetMesh(mesh);
    auto* renderer = object().GetComponent<engine::MeshRenderer>();
    if (!renderer) renderer = &object().AddComponent<engine::MeshRenderer>();
    // An assigned material is shared as it is; otherwise this road gets a new one.
    if (material)
        renderer->sharedMaterial = material;
    else
        renderer->SetSharedMaterial(std::make_shared<engine::Material>("Standard/Road"));
    triangles_ = mesh->TriangleCount();
}

}  // namespace game
