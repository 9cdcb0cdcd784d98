#pragma once
// A development aid: turns its object 120 degrees per second about its own up axis.

#include "engine/core/component.h"
#include "engine/data/type_registry.h"

namespace game {

class DevCameraRotator : public engine::Component {
  public:
    void Update() override;
};

}  // namespace game
