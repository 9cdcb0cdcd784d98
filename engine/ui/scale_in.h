#pragma once
// Eases a UI element in whenever it is switched on: from a fraction of its scale up to its own,
// overshooting a little on the way, so panels never pop. Real time, so a paused game still sees
// its menus arrive.

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/data/limited.h"
#include "engine/data/positive.h"
#include "engine/data/type_registry.h"
#include "engine/tween/tween_handle.h"

namespace engine {

class ScaleIn : public Component {
  public:
    // The starting scale, as a fraction of the element's own.
    Limited<float, Positive> from = 0.8f;
    float duration = 0.3f;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    vec3 restScale_{1.f};
    TweenHandle tween_;
};

}  // namespace engine
