#pragma once
// Shows a model on an object tree: for every node of the model, the object below this one with
// the node's name (depth first) gets a MeshFilter and a MeshRenderer with the node's meshes, so
// a rig animated by name moves the model without skinning. A node without a matching object
// becomes a new child of its parent node's object (of this object for roots), at the node's
// local pose. Models are shared; materials are shared per model unless recoloured.

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/data/type_registry.h"
#include "engine/render/material.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

// Draws the model's material of that name with another colour (sRGB) on this object only.
struct MaterialRecolor {
    std::string material;
    vec4 color{1.f};
};

class ModelRenderer : public Component {
  public:
    // File below the assets' models/ folder: "runner.glb".
    std::string model;
    std::vector<MaterialRecolor> recolor;
    bool castShadows = false;

    // Attaches the meshes (see AttachModel).
    void Awake() override;
    // Attaches the meshes now, whether the object is active or not; does nothing once attached. A
    // missing or broken file is reported once (see ModelCache) and draws nothing.
    void AttachModel();
    // Objects that received meshes, in node order.
    int AttachedCount() const { return attached_; }

  private:
    int attached_ = 0;
};

// Attaches the models of every renderer in the world, inactive objects included, so that showing a
// hidden prop later builds nothing: the level loader calls it with each new level.
void AttachModels(World& world);

}  // namespace engine
