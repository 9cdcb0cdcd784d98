#pragma once
// Which mesh the MeshRenderer on the same object draws. In data, "mesh" names a built-in shape
// ("Quad", "Cube", "Sphere", "Cylinder"); models set meshes from code.

#include "engine/core/component.h"
#include "engine/data/type_registry.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"

#include <string>

namespace engine {

class MeshFilter : public Component {
  public:
    // A built-in shape's name, or empty.
    std::string mesh;

    const Mesh* GetMesh() const { return handle_.get(); }
    const MeshHandle& Handle() const { return handle_; }
    void SetMesh(MeshHandle mesh) { handle_ = std::move(mesh); }

    // Resolves the built-in name; an unknown one is reported with the object's path.
    void Awake() override;

  private:
    MeshHandle handle_;
};

class MeshRenderer : public Renderer {};

}  // namespace engine
