#pragma once
// Gives a character its own random start offset in its animation cycle, through the float
// parameter "Offset" of the animator on the same object, then removes itself.

#include "engine/core/component.h"
#include "engine/data/type_registry.h"

namespace game {

class AnimationDelay : public engine::Component {
  public:
    void Start() override;
};

}  // namespace game
