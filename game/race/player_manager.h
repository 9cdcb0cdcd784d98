#pragma once
// The player's upgrade ladder. Its rungs go to the shared LevelData, where forward motion and the
// animation read them.

#include "engine/core/asset.h"
#include "engine/data/type_registry.h"
#include "engine/vars/shared_value.h"
#include "engine/vars/signal.h"
#include "game/flow/level_data.h"
#include "game/race/base_runner_manager.h"

namespace game {

class PlayerManager : public BaseRunnerManager {
  public:
    engine::AssetRef<engine::SharedInt> currentLevel;
    engine::AssetRef<LevelData> currentLevelData;
    engine::AssetRef<engine::Signal> onLevelChanged;

    const engine::SharedInt* RungIndex() const override { return currentLevel.Get(); }

  protected:
    void ResetForLevel() override;
    engine::SharedInt& LevelIndex() override { return *currentLevel; }
    void StoreLevels(const PlayerLevel& oldLevel, const PlayerLevel& newLevel) override;
    engine::Signal& LevelChanged() override { return *onLevelChanged; }

  private:
    IMMUNE_REFLECT(PlayerManager);
};

}  // namespace game
