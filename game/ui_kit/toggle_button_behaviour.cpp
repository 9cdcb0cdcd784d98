/*
 * Ties a button's picture to a shared bool. Toggle changes just the value; the listener added in
 * Awake then redraws, the same path that a change from elsewhere takes. Start finds the
 * references, sets up the button and draws the first picture.
 */
#include "game/ui_kit/toggle_button_behaviour.h"

#include "engine/core/object.h"
#include "engine/data/codec.h"

IMMUNE_REGISTER(game::ToggleButtonBehaviour) {
    type.Field("onSprite", &game::ToggleButtonBehaviour::onSprite)
        .Field("offSprite", &game::ToggleButtonBehaviour::offSprite)
        .Field("pressedSprite", &game::ToggleButtonBehaviour::pressedSprite)
        .Field("toggleVariable", &game::ToggleButtonBehaviour::toggleVariable)
        .Field("image", &game::ToggleButtonBehaviour::image)
        .Field("button", &game::ToggleButtonBehaviour::button)
        .Handler("Toggle", &game::ToggleButtonBehaviour::Toggle)
        .Handler("UpdateSprite", &game::ToggleButtonBehaviour::UpdateSprite);
}

namespace game {

// Listening starts at creation, before the settings are loaded into the switch by the pause
// manager's own creation or later.
void ToggleButtonBehaviour::Awake() {
    if (toggleVariable)
        toggleVariable->AddChangeListener(
            [this](bool) { UpdateSprite(); },
            "ToggleButtonBehaviour.UpdateSprite on " + object().Path(), 0, this);
}

void ToggleButtonBehaviour::Start() {
    // Comes first because the two steps after it do nothing while the button or image is unset.
    FindReferences();
    PrepareButton();
    UpdateSprite();
}

void ToggleButtonBehaviour::FindReferences() {
    // A reference that is already set is kept; the search on this object fills the gaps.
    if (!image) image = object().GetComponent<engine::Image>();
    if (!button) button = object().GetComponent<engine::Button>();
}

void ToggleButtonBehaviour::PrepareButton() {
    // Without a pressed picture the button keeps the transition it was given.
    if (!button || pressedSprite.empty()) return;
    button->transition = engine::Transition::SpriteSwap;
    button->spriteState.pressedSprite = pressedSprite;
}

void ToggleButtonBehaviour::UpdateSprite() {
    // A change can arrive after Awake but before Start has found the image; it is skipped here,
    // and Start draws the current value.
    if (!toggleVariable || !image) return;
    image->sprite = toggleVariable->Value() ? onSprite : offSprite;
}

void ToggleButtonBehaviour::Toggle() {
    if (toggleVariable) toggleVariable->SetValue(!toggleVariable->Value());
}

}  // namespace game
