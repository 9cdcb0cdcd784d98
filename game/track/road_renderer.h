#pragma once
// Builds the level's road when the level is made: the profile swept along the TrackInfo's track
// on the same object, drawn by a MeshFilter and a MeshRenderer added next to it (the mesh is in
// the object's own space, as the track is).

#include "engine/core/component.h"
#include "engine/data/type_registry.h"
#include "engine/render/material.h"
#include "game/track/profile_shape.h"

namespace game {

class RoadRenderer : public engine::Component {
  public:
    engine::AssetRef<ProfileShape> profile;
    // Optional: the road shader's defaults without one.
    engine::AssetRef<engine::Material> material;
    // Rings of the outline per track segment.
    int resolution = 12;

    // A missing TrackInfo or profile, or one the mesh cannot be built from, fails here with the
    // object's path and the reason; the level plays on without a road.
    void Start() override;
    int TriangleCount() const { return triangles_; }

  private:
    int triangles_ = 0;
};

}  // namespace game
