#pragma once
// Authoring data for a level: its track, rivals and pickups. The game itself does not read it.

#include "engine/core/asset.h"
#include "engine/core/object.h"
#include "engine/data/type_registry.h"
#include "game/flow/level_enemies_data.h"
#include "game/flow/level_pickables.h"

#include <vector>

namespace game {

class LevelDataBuilder : public engine::Asset {
  public:
    engine::Ref<engine::Object> levelTrack;
    std::vector<LevelEnemiesData> enemiesData;
    std::vector<LevelPickables> pickablesData;

    IMMUNE_REFLECT(LevelDataBuilder);
};

}  // namespace game
