/*
 * Shifts a caption while its button is held. Start records the caption's resting place and the
 * button, and must run before the handlers; Down and Up both work from that recorded place, so
 * repeated presses do not add up.
 */
#include "game/ui_kit/button_pressed_displacement.h"

#include "engine/core/object.h"
#include "engine/data/codec.h"

IMMUNE_REGISTER(game::ButtonPressedDisplacement) {
    type.Field("offsetX", &game::ButtonPressedDisplacement::offsetX)
        .Field("offsetY", &game::ButtonPressedDisplacement::offsetY)
        .Field("textRect", &game::ButtonPressedDisplacement::textRect)
        .Handler("Down", &game::ButtonPressedDisplacement::Down)
        .Handler("Up", &game::ButtonPressedDisplacement::Up);
}

namespace game {

// A caption's place in its button is its anchored position.
void ButtonPressedDisplacement::Start() {
    button = object().GetComponent<engine::Button>();
    const engine::vec2 at = textRect->anchoredPosition;
    pos = engine::vec3(at, 0.f);
}

bool ButtonPressedDisplacement::Interactable() const {
    return button.Require().IsInteractable();
}

void ButtonPressedDisplacement::Down() {
    if (!Interactable()) return;
    // Subtracting moves the caption down: with the default offsets, one resting at (10, 20) goes
    // to (10, 16).
    textRect->anchoredPosition = engine::vec2(pos.x + float(offsetX), pos.y - float(offsetY));
}

void ButtonPressedDisplacement::Up() {
    if (!Interactable()) return;
    textRect->anchoredPosition = engine::vec2(pos.x, pos.y);
}

}  // namespace game
