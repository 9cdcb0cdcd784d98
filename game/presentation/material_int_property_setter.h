#pragma once
// Sets one int property of a renderer's own material.

#include "engine/core/component.h"
#include "engine/core/lifetime.h"
#include "engine/data/type_registry.h"
#include "engine/render/renderer.h"

#include <string>

namespace game {

class MaterialIntPropertySetter : public engine::Component {
  public:
    std::string propertyName;

    // Ignored without a renderer.
    void SetInt(int value);

  private:
    engine::Ref<engine::Renderer> renderer;

    IMMUNE_REFLECT(MaterialIntPropertySetter);
};

}  // namespace game
