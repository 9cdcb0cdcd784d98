#pragma once
// The player's animation state holder: takes the upgrade level from the shared LevelData.

#include "engine/core/asset.h"
#include "engine/data/type_registry.h"
#include "game/flow/level_data.h"
#include "game/presentation/base_animation_manager.h"

namespace game {

class AnimationManager : public BaseAnimationManager {
  public:
    engine::AssetRef<LevelData> currentLevelData;

    void OnUpgradeLevelChanged() override;

  private:
    IMMUNE_REFLECT(AnimationManager);
};

}  // namespace game
