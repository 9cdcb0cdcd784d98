/*
 * Polls the engine's pointer once a frame and passes it on through shared values and signals. Map
 * converts pixels with the screen width that Awake stores, so Awake has to run before the first
 * Update.
 */
#include "game/race/player_inputs.h"

#include "engine/data/codec.h"
#include "engine/input/input.h"

IMMUNE_REGISTER(game::PlayerInputs) {
    type.Field("touchStarted", &game::PlayerInputs::touchStarted)
        .Field("touchFinished", &game::PlayerInputs::touchFinished)
        .Field("sensitivity", &game::PlayerInputs::sensitivity)
        .Field("trackWidth", &game::PlayerInputs::trackWidth)
        .Field("touchPosUI", &game::PlayerInputs::touchPosUI)
        .Field("touchPosWorld", &game::PlayerInputs::touchPosWorld);
}

namespace game {

void PlayerInputs::Awake() {
    const engine::vec2 screen = engine::Input::Instance().ScreenSize();
    width = screen.x;
    height = screen.y;
}

engine::vec2 PlayerInputs::Map(engine::vec2 pointer) const {
    const float half = trackWidth->Value() / 2.f;
    const float s = pointer.x * sensitivity->Value();
    // With trackWidth 4, sensitivity 1 and a screen 1000 wide, x 0 gives -2, 500 gives 0 and 1000
    // gives 2. Nothing is clamped here: a higher sensitivity can pass the track's edge.
    return {s * (2.f * half) / width - half, pointer.y};
}

void PlayerInputs::Update() {
    const engine::PointerState& pointer = engine::Input::Instance().Pointer();
    if (pointer.pressed) {
        // Set before the signal, so that a touchStarted handler reads this press and not the
        // previous position.
        touchPosWorld->SetValue(Map(pointer.position));
        touchStarted->Raise();
    }
    if (pointer.held) {
        touchPosUI->SetValue(pointer.position);
        touchPosWorld->SetValue(Map(pointer.position));
    }
    if (pointer.released) touchFinished->Raise();
}

}  // namespace game
