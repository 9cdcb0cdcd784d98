#pragma once
// Spins its object about its own axes at Speed degrees per second (x, y, z), on game time.

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/data/type_registry.h"

namespace game {

class AutoRotator : public engine::Component {
  public:
    engine::vec3 Speed{0.f};

    void Update() override;
};

}  // namespace game
