#pragma once
// Puts the canvas on its object into camera space, in front of the scene's main camera.

#include "engine/core/component.h"
#include "engine/core/lifetime.h"
#include "engine/data/type_registry.h"
#include "engine/ui/canvas.h"

namespace game {

class CanvasRenderMode : public engine::Component {
  public:
    void Awake() override;

  private:
    engine::Ref<engine::Canvas> _canvas;

    IMMUNE_REFLECT(CanvasRenderMode);
};

}  // namespace game
