#pragma once
// The player's props and upgrade effect, from the rungs recorded in the shared LevelData.

#include "engine/core/asset.h"
#include "engine/data/type_registry.h"
#include "game/flow/level_data.h"
#include "game/race/base_upgrade_manager.h"

namespace game {

class PlayerUpgradeManager : public BaseUpgradeManager {
  public:
    engine::AssetRef<LevelData> currentLevelData;
    // The effect flag; the player's manager clears it at a level load.
    bool useFX = false;

  protected:
    const PlayerLevel* OldLevel() const override { return currentLevelData->oldPlayerLevel; }
    const PlayerLevel* NewLevel() const override { return currentLevelData->currentPlayerLevel; }
    bool& EffectFlag() override { return useFX; }

  private:
    IMMUNE_REFLECT(PlayerUpgradeManager);
};

}  // namespace game
