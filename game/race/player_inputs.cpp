/*
 * Publishes the primary pointer as shared values, raw and mapped across the track's width, and
 * signals when a touch starts and ends. Update refreshes the cached screen size first, because Map
 * divides by it.
 */
#include "game/race/player_inputs.h"

#include "engine/core/world.h"
#include "engine/data/codec.h"
#include "engine/display/screen.h"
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
    FollowScreen();
}

void PlayerInputs::FollowScreen() {
    const engine::Screen& screen = world().screen();
    if (screen.Version() == screenVersion_) return;
    screenVersion_ = screen.Version();
    width = screen.Size().x;
    height = screen.Size().y;
}

engine::vec2 PlayerInputs::Map(engine::vec2 pointer) const {
    const float half = trackWidth->Value() / 2.f;
    const float s = pointer.x * sensitivity->Value();
    // Screen width maps to -half..half: at width 1000, track width 6 and sensitivity 1, x 750
    // gives 1.5. Nothing clamps the result, so sensitivity 2 gives 6, beyond the edge at 3. y
    // passes through unchanged.
    return {s * (2.f * half) / width - half, pointer.y};
}

void PlayerInputs::Update() {
    FollowScreen();
    const engine::PointerState& pointer = world().input().Pointer();
    if (pointer.pressed) {
        // Written before the signal, so a listener reads this press's position and not the
        // previous touch's.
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
