#pragma once
// Plays an effect object (a particle burst and the like) from its start. The engine has no
// particle emitter yet: an effect is an object whose components start their effect when it is
// switched on, so playing switches it off and on again.

#include "engine/core/object.h"

namespace game {

class OneShotEffect {
  public:
    static void Play(engine::Object& effect);
};

}  // namespace game
