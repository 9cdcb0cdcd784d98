/*
 * Restarts an effect by switching its object off, then on.
 */
#include "game/race/one_shot_effect.h"

namespace game {

void OneShotEffect::Play(engine::Object& effect) {
    effect.SetActive(false);
    effect.SetActive(true);
}

}  // namespace game
