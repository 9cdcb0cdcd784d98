/*
 * Raises a signal when the game loses focus during play with the panel closed. Two handlers mark
 * the start and end of play, and the per-frame update checks that mark.
 */
#include "game/ui_kit/focus_loss_pause_behaviour.h"

#include "engine/core/world.h"
#include "engine/data/codec.h"
#include "engine/input/input.h"

IMMUNE_REGISTER(game::FocusLossPauseBehaviour) {
    type.Field("isOpen", &game::FocusLossPauseBehaviour::isOpen)
        .Field("onFocusLost", &game::FocusLossPauseBehaviour::onFocusLost)
        .Handler("OnGameplayStart", &game::FocusLossPauseBehaviour::OnGameplayStart)
        .Handler("OnLevelEnded", &game::FocusLossPauseBehaviour::OnLevelEnded);
}

namespace game {

void FocusLossPauseBehaviour::Update() {
    // A focus loss that arrives outside play or with the panel open is dropped, not remembered for
    // later.
    if (!world().input().FocusLost() || !_inPlay || isOpen->Value()) return;
    onFocusLost->Raise();
}

void FocusLossPauseBehaviour::OnGameplayStart() {
    _inPlay = true;
}

void FocusLossPauseBehaviour::OnLevelEnded() {
    _inPlay = false;
}

}  // namespace game
