#include "game/flow/game_manager.h"

#include "engine/data/codec.h"

namespace game {

namespace {
// First, second and third place win.
constexpr int kRivalsAheadOnPodium = 2;
}  // namespace

void GameManager::OnLevelLoaded() {
    levelData->countOfEnemiesReachedEnd = 0;
    StartGameplay();
}

void GameManager::OnEnemyReachedEnd() {
    levelData->countOfEnemiesReachedEnd += 1;
}

void GameManager::OnReachedEnd() {
    if (levelData->countOfEnemiesReachedEnd > kRivalsAheadOnPodium)
        LevelFail();
    else
        LevelWin();
}

void GameManager::OnHideEndGamePanel() {
    // Both requests are required wiring: a missing one fails whichever the outcome.
    engine::Signal& next = *RequestNextLevel;
    engine::Signal& reload = *RequestReloadLevel;
    (gameState->Value() ? next : reload).Raise();
}

}  // namespace game

IMMUNE_REGISTER(game::GameManager) {
    type.Base<game::BaseGameManager>()
        .Field("levelData", &game::GameManager::levelData)
        .Handler("OnLevelLoaded", &game::GameManager::OnLevelLoaded)
        .Raises({"OnGameplayStart"})
        .Handler("OnEnemyReachedEnd", &game::GameManager::OnEnemyReachedEnd)
        .Raises({})
        .Handler("OnReachedEnd", &game::GameManager::OnReachedEnd)
        .Raises({"OnLevelWin", "OnLevelFail"})
        .Handler("OnHideEndGamePanel", &game::GameManager::OnHideEndGamePanel)
        .Raises({"RequestNextLevel", "RequestReloadLevel"});
}
