#pragma once
// Base of everything that draws in the 3D view with a material (mesh renderers, particles,
// lines). sharedMaterial is the authored material, shared with every renderer that names it:
// changing it changes them all. material() gives this renderer its own copy, made from the
// shared one on the first call, so objects that share a material in data change independently.

#include "engine/core/component.h"
#include "engine/data/type_registry.h"
#include "engine/render/material.h"

#include <memory>

namespace engine {

class Renderer : public Component {
  public:
    // Optional in data; without one (and without an own copy) the renderer draws with the
    // default lit material.
    AssetRef<Material> sharedMaterial;
    // Whether a soft round shadow is drawn under it (see BlobShadow for its size).
    bool castShadows = false;

    // This renderer's own material: a copy of sharedMaterial (or of the default material) made
    // on the first call; later calls return the same copy.
    Material& material();
    // Replaces the own copy (the renderer keeps it alive).
    void SetMaterial(std::shared_ptr<Material> material);
    // Shares a material made in code (models, effects); the renderer keeps it alive.
    void SetSharedMaterial(std::shared_ptr<Material> material);
    bool HasOwnMaterial() const { return own_ != nullptr; }
    // What is drawn with: the own copy, else the shared one, else the default material.
    const Material& DrawMaterial() const;

    // The lit white material every renderer without one uses.
    static const Material& DefaultMaterial();

  private:
    std::shared_ptr<Material> own_;
    std::shared_ptr<Material> sharedKeepAlive_;
};

}  // namespace engine
