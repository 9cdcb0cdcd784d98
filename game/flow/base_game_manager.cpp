/*
 * Moves a level run through its start, win, fail and retry steps by writing the shared gameState
 * flag and then raising the matching signal. LevelWin is the one step here that sets the flag
 * true, so a run in progress and a failed one both read false. The flag is dereferenced without a
 * check, while signals pass through RaiseIfAssigned, which skips an unassigned one.
 */
#include "game/flow/base_game_manager.h"

#include "engine/data/codec.h"

namespace game {

void BaseGameManager::StartGameplay() {
    gameState->SetValue(false);
    RaiseIfAssigned(OnGameplayStart);
}

void BaseGameManager::LevelWin() {
    gameState->SetValue(true);
    RaiseIfAssigned(OnLevelWin);
}

void BaseGameManager::LevelFail() {
    gameState->SetValue(false);
    RaiseIfAssigned(OnLevelFail);
}

void BaseGameManager::LevelRetry() {
    // Leaves gameState untouched, so a retry after a failure still reads false.
    RaiseIfAssigned(OnLevelRetry);
}

void BaseGameManager::RaiseIfAssigned(const engine::AssetRef<engine::Signal>& signal) {
    if (signal) signal->Raise();
}

}  // namespace game

IMMUNE_REGISTER(game::BaseGameManager) {
    type.Abstract()
        .Field("OnGameplayStart", &game::BaseGameManager::OnGameplayStart)
        .Field("OnLevelWin", &game::BaseGameManager::OnLevelWin)
        .Field("OnLevelFail", &game::BaseGameManager::OnLevelFail)
        .Field("OnLevelRetry", &game::BaseGameManager::OnLevelRetry)
        .Field("RequestNextLevel", &game::BaseGameManager::RequestNextLevel)
        .Field("RequestReloadLevel", &game::BaseGameManager::RequestReloadLevel)
        .Field("gameState", &game::BaseGameManager::gameState)
        .Handler("StartGameplay", &game::BaseGameManager::StartGameplay)
        .Raises({"OnGameplayStart"})
        .Handler("LevelWin", &game::BaseGameManager::LevelWin)
        .Raises({"OnLevelWin"})
        .Handler("LevelFail", &game::BaseGameManager::LevelFail)
        .Raises({"OnLevelFail"})
        .Handler("LevelRetry", &game::BaseGameManager::LevelRetry)
        .Raises({"OnLevelRetry"});
}
