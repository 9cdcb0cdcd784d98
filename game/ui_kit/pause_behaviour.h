#pragma once
// The pause itself: game time stops while paused; real time runs on.

#include "engine/core/component.h"
#include "engine/data/type_registry.h"

namespace game {

class PauseBehaviour : public engine::Component {
  public:
    // Paused: time scale 0. Otherwise exactly 1, whatever it was before the pause.
    void SetPauseState(bool isPaused);
};

}  // namespace game
