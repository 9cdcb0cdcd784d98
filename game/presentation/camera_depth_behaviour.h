#pragma once
// Has the camera on the same object keep the scene depth as a texture, for shaders to sample.

#include "engine/core/component.h"
#include "engine/data/type_registry.h"

namespace game {

class CameraDepthBehaviour : public engine::Component {
  public:
    void Awake() override;
};

}  // namespace game
