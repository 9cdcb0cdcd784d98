/*
 * Hands out the input's touches as a vector the caller owns.
 */
#include "game/race/touch_helpers.h"

#include "engine/input/input.h"

namespace game {

std::vector<engine::Touch> InputHelper::GetTouches(const engine::Input& input) {
    return input.Touches();
}

}  // namespace game
