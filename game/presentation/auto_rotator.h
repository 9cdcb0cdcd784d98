#pragma once
// Spins its object about its own axes at Speed degrees per second (x, y, z), on game time. A
// rotator without speed sits out the frame until its fields are validated again.

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/data/type_registry.h"

namespace game {

class AutoRotator : public engine::Component {
  public:
    engine::vec3 Speed{0.f};

    void OnValidate() override;
    void Update() override;
    // A spin out of sight is not missed; the spinning props are small.
    float OffscreenRadius() const override { return 3.f; }

  private:
    engine::vec3 _turn{0.f};  // degrees of the last frame's step
    engine::quat _step{1.f, 0.f, 0.f, 0.f};
};

}  // namespace game
