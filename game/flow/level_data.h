#pragma once
// The per-run facts several race components share: the player's rung now and before the last
// change, and the rivals that have crossed the finish. Lives for the whole run, across levels.

#include "engine/core/asset.h"
#include "engine/data/type_registry.h"
#include "game/flow/player_level.h"

namespace game {

class LevelData : public engine::Asset {
  public:
    // Rungs held by the player's manager; rewritten at every level load, never authored.
    const PlayerLevel* currentPlayerLevel = nullptr;
    const PlayerLevel* oldPlayerLevel = nullptr;
    int countOfEnemiesReachedEnd = 0;

    IMMUNE_REFLECT(LevelData);
};

}  // namespace game
