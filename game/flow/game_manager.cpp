#include "game/flow/game_manager.h"

#include "engine/data/codec.h"

#include <limits>

namespace game {

namespace {
// First, second and third place win.
constexpr int kRivalsAheadOnPodium = 2;
}  // namespace

void GameManager::OnLevelLoaded() {
    _raceEnded = false;
    levelData->countOfEnemiesReachedEnd = 0;
    StartGameplay();
}

void GameManager::OnEnemyReachedEnd() {
    int& count = levelData->countOfEnemiesReachedEnd;
    // Saturates: a count authored at the top of int must not overflow.
    if (count < std::numeric_limits<int>::max()) count += 1;
}

void GameManager::OnReachedEnd() {
    _raceEnded = true;
    if (levelData->countOfEnemiesReachedEnd > kRivalsAheadOnPodium)
        LevelFail();
    else
        LevelWin();
}

void GameManager::OnHideEndGamePanel() {
    _raceEnded = false;
    // Both requests are required wiring: a missing one fails whichever the outcome.
    engine::Signal& next = *RequestNextLevel;
    engine::Signal& reload = *RequestReloadLevel;
    (gameState->Value() ? next : reload).Raise();
}

void GameManager::OnApplicationQuit() {
    if (_raceEnded) OnHideEndGamePanel();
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
        .Raises({"RequestNextLevel", "RequestReloadLevel"})
        .Handler("OnApplicationQuit", &game::GameManager::OnApplicationQuit);
}
