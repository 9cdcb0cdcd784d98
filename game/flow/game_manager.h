#pragma once
// Decides the race: counts the rivals that finish before the player and, when the player
// crosses the finish, wins from the podium places and fails from fourth place on.

#include "engine/data/type_registry.h"
#include "game/flow/base_game_manager.h"
#include "game/flow/level_data.h"

namespace game {

class GameManager : public BaseGameManager {
  public:
    engine::AssetRef<LevelData> levelData;

    // Must run after every other level-loaded handler: they stop the runners, and a start
    // raised before them would be undone.
    void OnLevelLoaded();
    void OnEnemyReachedEnd();
    void OnReachedEnd();
    void OnHideEndGamePanel();
    // The game is closing: a race that has ended but whose end panel is still open is settled
    // as if it had been closed, so a won level is kept.
    void OnApplicationQuit();

  private:
    // Between the finish and the closing of the end panel.
    bool _raceEnded = false;

    IMMUNE_REFLECT(GameManager);
};

}  // namespace game
