#pragma once
// Picks which of a runner's rung effects plays next: on every change of the rung the glow is
// switched on for a step up and the puff for a step down, the other one off, so that when the
// runner's upgrade manager plays its effect object (the parent of both) the right one shows. The
// rung is the player's shared value, or a rival's own copy with useInstancer.

#include "engine/core/component.h"
#include "engine/core/lifetime.h"
#include "engine/core/object.h"
#include "engine/data/type_registry.h"
#include "engine/vars/local.h"
#include "engine/vars/shared_value.h"

namespace game {

class RungEffectSwitch : public engine::Component {
  public:
    engine::AssetRef<engine::SharedInt> rung;
    engine::LocalInt rungInstancer;
    bool useInstancer = false;
    // Shown for a step up / a step down.
    engine::Ref<engine::Object> gained;
    engine::Ref<engine::Object> lost;

    void Awake() override;

  private:
    void OnRungChanged(int newRung);

    int _last = 0;

    IMMUNE_REFLECT(RungEffectSwitch);
};

}  // namespace game
