/*
 * Copies the input singleton's touches into a vector the caller owns.
 */
#include "game/race/touch_helpers.h"

#include "engine/input/input.h"

namespace game {

std::vector<engine::Touch> InputHelper::GetTouches() {
    return engine::Input::Instance().Touches();
}

}  // namespace game
