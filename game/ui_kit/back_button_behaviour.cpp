/*
 * Turns a press of the back action into a click on the button of the same object, polled once per
 * update.
 */
#include "game/ui_kit/back_button_behaviour.h"

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/input/input.h"

IMMUNE_REGISTER(game::BackButtonBehaviour) {}

namespace game {

void BackButtonBehaviour::Update() {
    if (!world().input().BackPressed()) return;
    // Looked up on the first press and kept for later ones; an empty reference is looked up again.
    if (!_button) _button = object().GetComponent<engine::Button>();
    _button.Require().Click();
}

}  // namespace game
