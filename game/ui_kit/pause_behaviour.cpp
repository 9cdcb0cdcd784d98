/*
 * Pauses by setting the world's time scale, which whatever runs on game time then follows.
 */
#include "game/ui_kit/pause_behaviour.h"

#include "engine/core/world.h"

IMMUNE_REGISTER(game::PauseBehaviour) {
    type.Handler("SetPauseState", &game::PauseBehaviour::SetPauseState);
}

namespace game {

void PauseBehaviour::SetPauseState(bool isPaused) {
    world().time.timeScale = isPaused ? 0.f : 1.f;
}

}  // namespace game
