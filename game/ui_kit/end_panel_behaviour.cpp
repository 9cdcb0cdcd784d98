/*
 * Waits for a configured delay after being asked for the end panel, then raises either the win or
 * the lose signal. The handler only starts a routine, and the outcome is read when the wait is
 * over.
 */
#include "game/ui_kit/end_panel_behaviour.h"

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/data/codec.h"

namespace game {

void EndPanelBehaviour::ShowPanel() {
    StartRoutine(ActivateDelay());
}

engine::Routine EndPanelBehaviour::ActivateDelay() {
    co_await engine::WaitSeconds{delayToShowEndPanel->Value()};
    // IsWin is called after the wait, so a change to gameState during the delay still counts.
    engine::Signal& screen = IsWin() ? *OnActivateWinScreen : *OnActivateLoseScreen;
    screen.Raise();
}

bool EndPanelBehaviour::IsWin() const {
    if (gameState) return gameState->Value();
    engine::LogError(
        "EndPanelBehaviour on {}: connect the SharedBool gameState on the EndGamePanel object; "
        "choosing the end screen at random",
        object().Path());
    // The draw is 0 or 1, and 1 means a win.
    return world().random().Range(0, 2) == 1;
}

}  // namespace game

// The two signals are declared with RaisesLater because they come from the delayed routine, not
// from within ShowPanel.
IMMUNE_REGISTER(game::EndPanelBehaviour) {
    type.Field("winPanel", &game::EndPanelBehaviour::winPanel)
        .Field("losePanel", &game::EndPanelBehaviour::losePanel)
        .Field("gameState", &game::EndPanelBehaviour::gameState)
        .Field("delayToShowEndPanel", &game::EndPanelBehaviour::delayToShowEndPanel)
        .Field("OnActivateWinScreen", &game::EndPanelBehaviour::OnActivateWinScreen)
        .Field("OnActivateLoseScreen", &game::EndPanelBehaviour::OnActivateLoseScreen)
        .Handler("ShowPanel", &game::EndPanelBehaviour::ShowPanel)
        .RaisesLater({"OnActivateWinScreen", "OnActivateLoseScreen"});
}
